/*
 * Writes result sheets to PDF files without any window. One report project is set up once with the
 * result sheet's project file, output settings and drawings; each call to schreibe fills in one
 * rider's parameters and runs the report. Requests for dialogs from the output layer are answered
 * by a class that declines both saving and printer choice. The font colour and the logo file are
 * read once in the constructor and reused for every sheet.
 */
#include "reports/ergebnisblattdatei.h"

#include "platform/druckerzugang.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "reports/blattlogo.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblattzeichnungen.h"
#include "reports/firmenlogo.h"
#include "settings/record/oberflaeche.h"

#include <QDir>
#include <QPrinter>

// A PDF file is the only destination here: no printer, no save dialog.
class Ergebnisblattdatei::OhneDialoge final : public Speicherauswahl, public Druckerzugang {
public:
    // An empty result declines the save dialog and the printer choice alike.
    std::optional<QString> speichern(QWidget*, const Dateiauswahl::Dialog&, const QString&) override { return {}; }
    Wahl drucker(QWidget*, bool, const QString&) override { return {}; }
};

Ergebnisblattdatei::Ergebnisblattdatei(const QString& programmverzeichnis, const Einstellungsdatei& einstellungen,
                                       const TBerechnungsParameter& parameter, Meldungen& meldungen,
                                       const QString& datenverzeichnis)
    : m_parameter(parameter)
    , m_ohneDialoge(std::make_unique<OhneDialoge>())
    , m_ausgabe(meldungen, *m_ohneDialoge, *m_ohneDialoge, programmverzeichnis)
    , m_projekt(m_ausgabe)
{
    RegistriereErgebnisblattZeichnungen(m_ausgabe.zeichnungen());
    m_projekt.setzeProjektdatei(QDir(programmverzeichnis).absoluteFilePath(Ergebnisblatt::Projektdatei()));
    m_projekt.einstellungen() = Ergebnisblatt::Ausgabeeinstellungen();
    m_projekt.einstellungen().ziel = Berichtsziel::PdfDatei;

    try {
        m_fontColor =
            einstellungen.lesen(TOberflaeche::Abschnitt(), TOberflaeche::Schluessel(TOberflaeche::Farbe::BDaten),
                                TOberflaeche::Standard(TOberflaeche::Farbe::BDaten));
    } catch (const DateiFehler&) {
        // After a failed read m_fontColor stays empty, and every later sheet gets an empty font
        // colour rather than the "clBlack" default of Daten.
        meldungen.problem(DateiladefehlerText());
    }
    // Into a directory of its own rather than the caller's working directory.
    if (m_logoverzeichnis.isValid())
        m_logodatei = SchreibeLogodatei(
            BlattlogoNachEinstellungen(einstellungen,
                                       datenverzeichnis.isEmpty() ? programmverzeichnis : datenverzeichnis, meldungen),
            m_logoverzeichnis.path());
}

Ergebnisblattdatei::~Ergebnisblattdatei() = default;

bool Ergebnisblattdatei::schreibe(const TFahrerdaten& fahrer, const std::array<QString, AnzahlErgebnisse>& labeltexte,
                                  const QString& pdfDatei)
{
    Ergebnisblatt::Daten daten;
    daten.labeltexte = labeltexte;
    daten.eintraege = fahrer;
    daten.datum = m_datum.isValid() ? m_datum : QDate::currentDate();
    daten.memo = Ergebnisblatt::Memo(m_parameter, fahrer.Rahmentyp);
    daten.fontColor = m_fontColor;
    for (const auto& [name, wert] : Ergebnisblatt::Parameter(daten))
        m_projekt.setzeParameter(name, wert);
    // Set on every call after the common parameters, together with the frame drawing, which
    // Parameter does not include.
    m_projekt.setzeParameter(Ergebnisblatt::LogodateiParameter(), m_logodatei);
    m_projekt.setzeParameter(Ergebnisblatt::RahmenzeichnungParameter(),
                             Ergebnisblatt::Rahmenzeichnung(fahrer.Rahmentyp));
    m_projekt.einstellungen().pdfDatei = pdfDatei;
    m_projekt.einstellungen().dokumenttitel = Ergebnisblatt::Ueberschrift(daten);
    // An unknown gender or kind gives an empty report name; the return value is whatever the
    // project reports for that run.
    return m_projekt.fuehreBerichtAus(Ergebnisblatt::Berichtsname(fahrer.Geschlecht, fahrer.Rahmentyp));
}
