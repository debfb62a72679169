#include "catalogue/frmdruckerahmenliste.h"

#include "catalogue/frmfdatenbank.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/tabellenfehler.h"

#include "ui_frmdruckerahmenliste.h"

using namespace Qt::StringLiterals;

namespace {

Berichtseinstellungen Ausgabeeinstellungen()
{
    // Status texts, zoom 100 % and printer scale 100 % are every holder's defaults.
    Berichtseinstellungen e;
    e.ausgabeoptionen = false;
    e.statustitel = u"VELOKA - Report Status"_s;
    e.vorschautitel = u"VELOKA - Vorschau Rahmen-Liste..."_s;
    e.vorschaugroesse = QSize(1000, 800);
    e.druckauftrag = u"VELOKAPro Report"_s;
    // The heading of both lists.
    e.dokumenttitel = u"Rahmenliste"_s;
    return e;
}

} // namespace

TfrmDruckeRahmenliste::TfrmDruckeRahmenliste(Dienste& dienste, TfrmFDatenbank& katalog, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeRahmenliste>())
    , m_dienste(dienste)
    , m_katalog(katalog)
    , m_DruckeRahmen(dienste)
{
    ui->setupUi(this);
    m_tabelle.setObjectName(u"RahmenDataSet"_s);
    m_abfrage.setObjectName(u"RahmenQuery"_s);
    SystemDruckeRahmen() = Ausgabeeinstellungen();
    m_DruckeRahmen.setzeDatenverbindung(u"RahmenDataSet"_s, &m_RahmenDataSet);
    m_DruckeRahmen.setzeDatenverbindung(u"RahmenQuery"_s, &m_RahmenQuery);
    // The catalogue table is not opened at start: it is read afresh for every
    // print. Only the report file is looked at, and nothing is said about it yet.
    setzeProjektdatei();
    m_DruckeRahmen.oeffnen(false);
    m_DruckeRahmen.schliessen();
}

TfrmDruckeRahmenliste::~TfrmDruckeRahmenliste() = default;

QString TfrmDruckeRahmenliste::Datumstext(QDate datum)
{
    return datum.toString(u"dd.MM.yyyy"_s);
}

void TfrmDruckeRahmenliste::setzeProjektdatei()
{
    m_DruckeRahmen.setzeProjektdatei(m_dienste.programmdatei(Projektdatei()));
}

void TfrmDruckeRahmenliste::schliesseDaten()
{
    m_tabelle.schliessen();
    m_abfrage.schliessen();
}

void TfrmDruckeRahmenliste::verbinde()
{
    const std::shared_ptr<Tabelle> tabelle = m_katalog.katalogtabelle();
    m_tabelle.oeffneTabelle(tabelle);
    const GebundeneAbfrage abfrage = m_katalog.abfrage();
    QVariantList parameter;
    for (const QString& p : abfrage.parameter)
        parameter << p;
    m_abfrage.oeffneAbfrage(tabelle, abfrage.sql, parameter);
}

void TfrmDruckeRahmenliste::bereiteVorNachKatalog()
{
    setzeProjektdatei();
    m_DruckeRahmen.schliessen();
    // The window has just read the table; its rows are read again by every
    // print, so here only the way to it is made sure of.
    try {
        m_katalog.katalogtabelle();
    } catch (const Tabellenfehler& f) {
        FensterMeldungen(m_dienste.meldungen(), &m_katalog).fehler(f.text());
    }
    // A missing or damaged report file is named now, over the catalogue just shown.
    m_DruckeRahmen.oeffnen();
}

void TfrmDruckeRahmenliste::bereiteVorNachSuche()
{
    setzeProjektdatei();
    // The window has just run the same query; whether the table can be reached
    // is all that is left to find out before a print.
    try {
        m_katalog.katalogtabelle();
    } catch (const Tabellenfehler&) {
        FensterMeldungen(m_dienste.meldungen(), &m_katalog).tabelleFehlt(u"FRahmen.DB"_s);
    }
}

void TfrmDruckeRahmenliste::Action_Drucken_FDatenbankExecute(bool vorschau)
{
    // The alias "FRahmen" was made sure of at start, where the program decides
    // where its tables lie; making it again here could only point it elsewhere.
    FensterMeldungen meldungen(m_dienste.meldungen(), &m_katalog);
    if (!m_DruckeRahmen.oeffnen())
        return;
    schliesseDaten();
    setzeProjektdatei();
    try {
        verbinde();
    } catch (const Tabellenfehler& fehler) {
        // A list printed from what happened to open (nothing, or the whole
        // catalogue instead of the search) would pass for the right one.
        schliesseDaten();
        m_DruckeRahmen.schliessen();
        meldungen.fehler(fehler.text());
        return;
    }
    m_DruckeRahmen.schliessen();

    const QDate datum = m_datum.isValid() ? m_datum : QDate::currentDate();
    m_DruckeRahmen.setzeParameter(u"Datum"_s, Datumstext(datum));

    Berichtseinstellungen& e = SystemDruckeRahmen();
    e.ausgabeoptionen = false;
    e.ziel = vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker;
    const QString bericht = AbfrageBericht();
    e.pdfVorschlag = u"%1 %2.pdf"_s.arg(bericht, Datumstext(datum));
    m_DruckeRahmen.fuehreBerichtAus(bericht);
    // The document keeps its own copy of the rows; the table is read afresh next time.
    schliesseDaten();
}
