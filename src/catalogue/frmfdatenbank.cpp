#include "catalogue/frmfdatenbank.h"

#include "catalogue/masszahlfilter.h"
#include "platform/aliasregister.h"
#include "platform/bilddatei.h"
#include "platform/dateiauswahl.h"
#include "platform/datenformular.h"
#include "platform/datengitter.h"
#include "platform/datenmengebild.h"
#include "platform/dienste.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/tabelle.h"
#include "platform/tabellenspalten.h"
#include "platform/wartezeiger.h"
#include "platform/zahleneingabe.h"

#include "ui_frmfdatenbank.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

using namespace Qt::StringLiterals;

// Resources of a static library are registered only when referenced.
static void LadeKatalogsymbole()
{
    Q_INIT_RESOURCE(katalogsymbole);
}

namespace {

const QString Startabfrage = u"SELECT * FROM frahmen.db"_s;

const Tabellenschema& schema()
{
    return Tabellenschema::Frahmen();
}

} // namespace

QString TfrmFDatenbank::SuchergebnisBildText()
{
    return u"Im Suchergebnis kann kein Bild gespeichert werden. Bitte öffnen Sie dazu die Rahmen-Datenbank."_s;
}

TfrmFDatenbank::TfrmFDatenbank(Dienste& dienste, QWidget* eltern)
    : QMainWindow(eltern, Qt::Window)
    , ui(std::make_unique<Ui::TfrmFDatenbank>())
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
    , m_abfragetext(Startabfrage)
{
    LadeKatalogsymbole();
    ui->setupUi(this);
    m_TFRahmen.setObjectName(u"TFRahmen"_s);
    m_TFQuery.setObjectName(u"TFQuery"_s);
    m_DSFRahmen.setObjectName(u"DSFRahmen"_s);

    m_statuslabel = new QLabel(this);
    m_statuslabel->setObjectName(u"Statustext"_s);
    m_statuslabel->setContentsMargins(6, 0, 6, 0);
    ui->Statuszeile->addWidget(m_statuslabel, 1);
    ui->Statuszeile->setSizeGripEnabled(true);

    richteFormularEin();
    richteGitterEin();

    for (Datennavigator* navigator : {ui->NavigatorEingabe, ui->NavigatorTabelle})
        m_formular->bindeNavigator(navigator);
    connect(ui->NavigatorEingabe, &Datennavigator::ausgefuehrt, this, [this](Datennavigator::Knopf k) {
        if (k == Datennavigator::Knopf::Einfuegen || k == Datennavigator::Knopf::Bearbeiten)
            ui->BestNr->setFocus();
    });

    ui->Bild->setzeDatenquelle(&m_DSFRahmen, u"Bild"_s);
    // At creation the box shows pictures automatically although the check box is
    // clear; its first click therefore leaves automatic display on.
    ui->Bild->setzeAutomatisch(true);
    ui->Bild->setzeStrecken(ui->Bildstrecken->isChecked());
    connect(ui->Bild, &Datenbild::doppelklick, this, &TfrmFDatenbank::btnBildHolenClick);
    connect(ui->btnBildHolen, &QPushButton::clicked, this, &TfrmFDatenbank::btnBildHolenClick);
    connect(ui->Bildstrecken, &QCheckBox::clicked, this, &TfrmFDatenbank::BildstreckenClick);
    connect(ui->autoDarst, &QCheckBox::clicked, this, &TfrmFDatenbank::autoDarstClick);

    connect(ui->Action_Beenden_FDatenbank, &QAction::triggered, this, &QWidget::close);

    connect(&m_DSFRahmen, &Datenquelle::fehler, this, [this](const QString& text) { m_meldungen.fehler(text); });
    QAbstractItemModel* modell = m_DSFRahmen.modell();
    connect(modell, &QAbstractItemModel::modelReset, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(modell, &QAbstractItemModel::rowsInserted, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(&m_DSFRahmen, &Datenquelle::datenmengeGewechselt, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(&m_TFRahmen, &Datenmenge::zustandGeaendert, this, &TfrmFDatenbank::aktualisiereStatus);

    m_DSFRahmen.setzeDatenmenge(&m_TFRahmen);
    aktualisiereStatus();
}

TfrmFDatenbank::~TfrmFDatenbank()
{
    // The views go before the data sets they show.
    m_DSFRahmen.setzeDatenmenge(nullptr);
}

void TfrmFDatenbank::richteFormularEin()
{
    m_formular = new Datenformular(m_DSFRahmen, schema(), m_meldungen, this);
    // The record key is not shown; the picture box reads its field itself.
    const std::pair<QWidget*, FrahmenSpalte::Spalte> felder[] = {
        {ui->BestNr, FrahmenSpalte::BestNr},
        {ui->Typ, FrahmenSpalte::Typ},
        {ui->Hersteller, FrahmenSpalte::Hersteller},
        {ui->Modell, FrahmenSpalte::Modell},
        {ui->Rahmenhoehe, FrahmenSpalte::Rahmenhoehe},
        {ui->Oberrohrlaenge, FrahmenSpalte::Oberrohrlaenge},
        {ui->Rahmenlaenge, FrahmenSpalte::Rahmenlaenge},
        {ui->Rahmenlaenge1, FrahmenSpalte::Rahmenlaenge1},
        {ui->Steuerrohrlaenge, FrahmenSpalte::Steuerrohrlaenge},
        {ui->Laenge, FrahmenSpalte::Laenge},
        {ui->Gabelvorlauf, FrahmenSpalte::Gabelvorlauf},
        {ui->Abstandvl, FrahmenSpalte::Abstandvl},
        {ui->Kettenstrebe, FrahmenSpalte::Kettenstrebe},
        {ui->GesRahmenlaenge, FrahmenSpalte::GesRahmenlaenge},
        {ui->WinkelA, FrahmenSpalte::WinkelA},
        {ui->WinkelB, FrahmenSpalte::WinkelB},
        {ui->WinkelD, FrahmenSpalte::WinkelD},
        {ui->WinkelG, FrahmenSpalte::WinkelG},
        {ui->WinkelE, FrahmenSpalte::WinkelE},
        {ui->Notizen, FrahmenSpalte::Notizen},
    };
    for (const auto& [feld, spalte] : felder)
        m_formular->binde(feld, spalte);
    // After the binding, so that the key filter sees a key first and Enter is
    // swallowed before the form sees it.
    for (const auto& [feld, spalte] : felder)
        if (FrahmenSpalte::IstMassfeld(spalte))
            RichteMassfeldEin(static_cast<QLineEdit*>(feld));
}

void TfrmFDatenbank::richteGitterEin()
{
    m_formular->bindeGitter(ui->Rahmengitter,
                            [this](QTableView* gitter, const Felddefinition& feld, int spalte) -> Zellendelegat* {
                                if (spalte == FrahmenSpalte::Bild)
                                    return new BildDelegat(gitter, [this] { btnBildHolenClick(); });
                                if (spalte == FrahmenSpalte::Typ)
                                    return new AuswahlDelegat(gitter, Rahmentyptexte(), feld.groesse);
                                if (FrahmenSpalte::IstMassfeld(spalte))
                                    return new TextDelegat(gitter, feld.groesse, [](QLineEdit* editor) {
                                        RichteZahlenfeldEin(editor, false);
                                    });
                                return nullptr;
                            });
    passeGitterspaltenAn();
}

void TfrmFDatenbank::passeGitterspaltenAn()
{
    QTableView* gitter = ui->Rahmengitter;
    if (gitter->model()->columnCount() == 0)
        return;
    gitter->setColumnHidden(FrahmenSpalte::Zaehler, true);
    // Every column as wide as its title and the values now shown, for the
    // catalogue and for each search alike; long notes stop at a readable width.
    const int hoechstens = gitter->fontMetrics().averageCharWidth() * 45;
    QHeaderView* kopf = gitter->horizontalHeader();
    // The shown rows and a sample below them: measuring a thousand rows per
    // column (Qt's default) made every search of a large catalogue six times slower.
    kopf->setResizeContentsPrecision(100);
    for (int s = 0; s < kopf->count(); ++s) {
        if (gitter->isColumnHidden(s))
            continue;
        gitter->resizeColumnToContents(s);
        if (kopf->sectionSize(s) > hoechstens)
            kopf->resizeSection(s, hoechstens);
    }
}

Datennavigator* TfrmFDatenbank::NavigatorEingabe() const
{
    return ui->NavigatorEingabe;
}

Datennavigator* TfrmFDatenbank::NavigatorTabelle() const
{
    return ui->NavigatorTabelle;
}

QTableView* TfrmFDatenbank::Rahmengitter() const
{
    return ui->Rahmengitter;
}

QAction* TfrmFDatenbank::Action_Beenden_FDatenbank() const
{
    return ui->Action_Beenden_FDatenbank;
}

QAction* TfrmFDatenbank::Action_Drucken_FDatenbank() const
{
    return ui->Action_Drucken_FDatenbank;
}

QAction* TfrmFDatenbank::Action_Hilfe_FDatenbank() const
{
    return ui->Action_Hilfe_FDatenbank;
}

bool TfrmFDatenbank::istSuchergebnis() const
{
    return m_DSFRahmen.datenmenge() == &m_TFQuery;
}

std::shared_ptr<Tabelle> TfrmFDatenbank::katalogtabelle()
{
    // Opened once and kept open, for the catalogue and every search. The alias
    // names a directory of files; a server holds all three tables itself.
    if (!m_tabelle)
        m_tabelle = m_dienste.tabellen().aufServer()
                        ? m_dienste.oeffneTabelle(schema().dateiname)
                        : Tabelle::OeffnenUeberAlias(m_dienste.aliase(), u"FRahmen"_s, schema().dateiname);
    return m_tabelle;
}

GebundeneAbfrage TfrmFDatenbank::abfrage() const
{
    if (m_letzteSuche)
        return SuchabfrageSqlite(m_letzteSuche->first, m_letzteSuche->second, schema().name);
    return {u"SELECT * FROM \"%1\" ORDER BY Zaehler"_s.arg(schema().name), {}};
}

void TfrmFDatenbank::zeigeNichtModal()
{
    show();
    raise();
    activateWindow();
}

bool TfrmFDatenbank::zeigeKatalog()
{
    uebernehmeEingaben();
    m_TFQuery.schliessen();
    m_DSFRahmen.setzeDatenmenge(&m_TFRahmen);
    setzeNurLesen(false);
    ui->TabbedNotebook1->setCurrentWidget(ui->Eingabe);
    if (!m_TFRahmen.istOffen() && !AmBefehlsrand(m_meldungen, [this] { m_TFRahmen.oeffneTabelle(katalogtabelle()); }))
        return false;
    passeGitterspaltenAn();
    zeigeNichtModal();
    Q_EMIT katalogGezeigt();
    return true;
}

bool TfrmFDatenbank::zeigeSuchergebnis(int rahmentyp, const QList<Suchfilter>& filter)
{
    // What was typed into the catalogue's record stays there; the table keeps its state.
    uebernehmeEingaben();
    m_TFQuery.schliessen();
    // The text is replaced even when the query then fails, as the frame list reads it.
    m_abfragetext = Suchabfragetext(rahmentyp, filter);
    m_letzteSuche.emplace(rahmentyp, filter);
    const bool geoeffnet = AmBefehlsrand(m_meldungen, [&] {
        const std::shared_ptr<Tabelle> tabelle = katalogtabelle();
        const GebundeneAbfrage a = abfrage();
        QVariantList parameter;
        for (const QString& p : a.parameter)
            parameter << p;
        m_TFQuery.oeffneAbfrage(tabelle, a.sql, parameter);
    });
    if (!geoeffnet)
        return false;
    m_DSFRahmen.setzeDatenmenge(&m_TFQuery);
    setzeNurLesen(true);
    passeGitterspaltenAn();
    ui->TabbedNotebook1->setCurrentWidget(ui->Tabelle);
    zeigeNichtModal();
    Q_EMIT suchergebnisGezeigt();
    return true;
}

void TfrmFDatenbank::setzeNurLesen(bool nurLesen)
{
    // Shaded fields tell the search result from the catalogue it came from.
    m_formular->setzeNurLesen(nurLesen);
    aktualisiereStatus();
}

QString TfrmFDatenbank::statustext() const
{
    return m_statuslabel->text();
}

void TfrmFDatenbank::aktualisiereStatus()
{
    const Datenmenge* menge = m_DSFRahmen.datenmenge();
    if (!menge || !menge->istOffen()) {
        m_statuslabel->clear();
        m_statuslabel->setToolTip({});
        return;
    }
    if (istSuchergebnis()) {
        m_statuslabel->setText(u"Suchergebnis (schreibgeschützt): %1 Rahmen gefunden"_s.arg(menge->anzahl()));
        m_statuslabel->setToolTip(m_abfragetext);
    } else {
        // A new record counts once it is posted.
        const int anzahl = menge->anzahl() - (menge->zustand() == Datenmenge::Zustand::Einfuegen ? 1 : 0);
        m_statuslabel->setText(u"Rahmen-Datenbank: %1 Rahmen"_s.arg(anzahl));
        m_statuslabel->setToolTip({});
    }
}

void TfrmFDatenbank::uebernehmeEingaben()
{
    m_formular->uebernehmeEingaben();
}

void TfrmFDatenbank::showEvent(QShowEvent* ereignis)
{
    // A command's hint still standing from the moment the window was closed
    // would hide what the window shows now.
    ui->Statuszeile->clearMessage();
    aktualisiereStatus();
    QMainWindow::showEvent(ereignis);
}

void TfrmFDatenbank::closeEvent(QCloseEvent* ereignis)
{
    // Closing only hides the window; what was typed is posted, not lost.
    uebernehmeEingaben();
    AmBefehlsrand(m_meldungen, [this] { m_TFRahmen.speichern(); });
    QMainWindow::closeEvent(ereignis);
}

void TfrmFDatenbank::BildstreckenClick()
{
    ui->Bild->setzeStrecken(ui->Bildstrecken->isChecked());
}

void TfrmFDatenbank::autoDarstClick()
{
    ui->Bild->setzeAutomatisch(ui->autoDarst->isChecked());
}

void TfrmFDatenbank::btnBildHolenClick()
{
    // The search result is read-only, and its record need not be the table's current one.
    if (istSuchergebnis()) {
        m_meldungen.information(SuchergebnisBildText());
        return;
    }
    if (!m_TFRahmen.istOffen())
        return;
    const std::optional<QString> datei =
        m_dienste.dateiauswahl().oeffnen(this, {u"Bild..."_s, u"Bitmap Dateien (*.BMP *.bmp)"_s, u"BMP"_s});
    if (!datei)
        return;

    const QImage bild = HoleBilddatei(*datei, Bildauswahl::NurBitmap, m_meldungen);
    if (bild.isNull())
        return;
    uebernehmeEingaben();
    // The busy pointer ends with the work, before any message.
    const bool gespeichert = AmBefehlsrand(m_meldungen, [&] {
        Wartezeiger wartezeiger;
        m_TFRahmen.setzeBild(u"Bild"_s, BmpDaten(bild));
        m_TFRahmen.speichern();
    });
    if (gespeichert)
        ui->Bild->zeigeBild();
}
