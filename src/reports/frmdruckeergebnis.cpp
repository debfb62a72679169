/*
 * Prints a rider's result sheet from the main window. Each run reads the font colour and refuses
 * when the name is empty or the frame is not computed. Otherwise it copies the window's labels,
 * the remark, the logo and the frame drawing into the report project and runs the report for the
 * rider's gender and frame kind. Both commands share one path and differ only in whether the
 * preview is forced.
 */
#include "reports/frmdruckeergebnis.h"

#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/firmenlogo.h"
#include "settings/record/oberflaeche.h"
#include "ui_frmdruckeergebnis.h"

#include <QDir>

TfrmDruckeErgebnis::TfrmDruckeErgebnis(Dienste& dienste, const TBerechnungsParameter& parameter, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeErgebnis>())
    , m_dienste(dienste)
    , m_parameter(parameter)
    , m_Ergebnisse(dienste)
{
    ui->setupUi(this);
    m_Ergebnisse.setzeProjektdatei(dienste.programmdatei(Ergebnisblatt::Projektdatei()));
    SystemErgebnisse() = Ergebnisblatt::Ausgabeeinstellungen();
}

TfrmDruckeErgebnis::~TfrmDruckeErgebnis() = default;

void TfrmDruckeErgebnis::Action_PrintExecute(Ergebnisblatteingaben& eingaben, Meldungen& meldungen)
{
    druckeErgebnis(eingaben, meldungen, eingaben.druckvorschau());
}

void TfrmDruckeErgebnis::Druckvorschau_ActionExecute(Ergebnisblatteingaben& eingaben, Meldungen& meldungen)
{
    druckeErgebnis(eingaben, meldungen, true);
}

void TfrmDruckeErgebnis::druckeErgebnis(Ergebnisblatteingaben& eingaben, Meldungen& meldungen, bool vorschau)
{
    Ergebnisblatt::Daten daten;
    // Read at the moment of the run; after a failed read the colour stays empty
    // and the sheet's own default applies.
    try {
        daten.fontColor = m_dienste.einstellungen().lesen(TOberflaeche::Abschnitt(),
                                                          TOberflaeche::Schluessel(TOberflaeche::Farbe::BDaten),
                                                          TOberflaeche::Standard(TOberflaeche::Farbe::BDaten));
    } catch (const DateiFehler&) {
        meldungen.problem(DateiladefehlerText());
        daten.fontColor.clear();
    }

    daten.eintraege = eingaben.fahrerdaten();
    // Checked before any parameter is set, so a refused run leaves the project's parameters from
    // the previous run untouched.
    if (daten.eintraege.Name.empty()) {
        meldungen.information(Ergebnisblatt::NameFehltText());
        eingaben.fokusAufNamen();
        return;
    }
    // Only rh is tested: while it shows just its unit "mm", the frame counts as not computed and
    // nothing is printed.
    if (eingaben.labeltext(Ergebnis::rh) == QLatin1String("mm")) {
        meldungen.information(Ergebnisblatt::NichtBerechnetText());
        return;
    }

    // Every described result is read from its label and stored at its enum index, as Parameter
    // expects.
    for (const ErgebnisBeschreibung& b : Ergebnisbeschreibungen())
        daten.labeltexte[static_cast<std::size_t>(b.ergebnis)] = eingaben.labeltext(b.ergebnis);
    daten.datum = m_datum.isValid() ? m_datum : QDate::currentDate();
    daten.memo = Ergebnisblatt::Memo(m_parameter, daten.eintraege.Rahmentyp);
    for (const auto& [name, wert] : Ergebnisblatt::Parameter(daten))
        m_Ergebnisse.setzeParameter(name, wert);

    // Set on every run: a logo that could not be written this time leaves the
    // sheet without one rather than with the file of an earlier run.
    const QString logo = SchreibeLogodatei(GespeichertesLogo(m_dienste.tabellen()), QDir::currentPath());
    m_Ergebnisse.setzeParameter(Ergebnisblatt::LogodateiParameter(), logo);
    // The drawing is chosen per kind. For example, FullsuspensionMTB shows "Rahmen_Fullsuspension"
    // although its report is the shared MTB one.
    m_Ergebnisse.setzeParameter(Ergebnisblatt::RahmenzeichnungParameter(),
                                Ergebnisblatt::Rahmenzeichnung(daten.eintraege.Rahmentyp));

    Berichtseinstellungen& e = SystemErgebnisse();
    e.ausgabeoptionen = false;
    e.ziel = vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker;
    // The proposed file name comes from the typed name and the date printed on the sheet.
    e.pdfVorschlag = Ergebnisblatt::PdfVorschlag(QString::fromStdString(daten.eintraege.Name), daten.datum);
    e.dokumenttitel = Ergebnisblatt::Ueberschrift(daten);
    m_Ergebnisse.fuehreBerichtAus(Ergebnisblatt::Berichtsname(daten.eintraege.Geschlecht, daten.eintraege.Rahmentyp));
}
