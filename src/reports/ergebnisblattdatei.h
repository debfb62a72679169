#pragma once

#include "calc/rahmenmasse.h"
#include "platform/berichtsausgabe.h"
#include "platform/berichtsprojekt.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <memory>

class Einstellungsdatei;
class Meldungen;
class TBerechnungsParameter;

// Result sheets written straight into PDF files, without a window: the
// command-line calculator's. The same project file, reports, parameters and
// output settings as the main window's sheet, and the dealer's remark, logo
// and font colour. Needs a QGuiApplication (the offscreen platform will do).
class Ergebnisblattdatei {
public:
    // The font colour and the logo are read here once, for every sheet that
    // follows. The logo comes from the database server the settings name, or
    // from the logo table in `datenverzeichnis` (empty: beside the project).
    Ergebnisblattdatei(const QString& programmverzeichnis, const Einstellungsdatei& einstellungen,
                       const TBerechnungsParameter& parameter, Meldungen& meldungen,
                       const QString& datenverzeichnis = {});
    ~Ergebnisblattdatei();
    Ergebnisblattdatei(const Ergebnisblattdatei&) = delete;
    Ergebnisblattdatei& operator=(const Ergebnisblattdatei&) = delete;

    // Reads the project file; false when it is missing or damaged (reported).
    bool oeffneProjekt() { return m_projekt.oeffnen(); }

    // The sheet of a rider with a name and a computed frame (the caller has
    // refused the others); false when it was not written, the reason reported.
    bool schreibe(const TFahrerdaten& fahrer, const std::array<QString, AnzahlErgebnisse>& labeltexte,
                  const QString& pdfDatei);

    void setzeDatum(QDate datum) { m_datum = datum; }

private:
    class OhneDialoge;

    const TBerechnungsParameter& m_parameter;
    std::unique_ptr<OhneDialoge> m_ohneDialoge;
    Berichtsausgabe m_ausgabe;
    Berichtsprojekt m_projekt;
    QTemporaryDir m_logoverzeichnis;
    QString m_fontColor;
    QString m_logodatei;
    QDate m_datum;
};
