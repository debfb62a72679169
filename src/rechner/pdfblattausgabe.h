#pragma once

#include "rechner/rechner.h"

#include <QString>

#include <cstdio>
#include <memory>

class Einstellungsdatei;
class Ergebnisblattdatei;
class QGuiApplication;
class TBerechnungsParameter;

// The calculator's result sheets: the report engine writing PDF files, set
// up only when a run asks for a sheet. Without an application object it makes
// one on the offscreen platform (unless QT_QPA_PLATFORM names another), so no
// display is needed. Messages go to `fehlerausgabe`.
class Pdfblattausgabe final : public Blattausgabe {
public:
    // `programmverzeichnis` holds "RPRahmen.rav" and "Logo.DB"; empty: the
    // directory of the program file, and "Logo.DB" of the program's data
    // directory (datenverzeichnis.h), the dealer's logo of a system installation.
    Pdfblattausgabe(const Einstellungsdatei& einstellungen, const TBerechnungsParameter& parameter,
                    std::FILE* fehlerausgabe, QString programmverzeichnis = {});
    ~Pdfblattausgabe() override;
    Pdfblattausgabe(const Pdfblattausgabe&) = delete;
    Pdfblattausgabe& operator=(const Pdfblattausgabe&) = delete;

    // The calculator's own argv[0]: where /proc/self/exe cannot be read, the
    // toolkit finds the program directory through it.
    void setzeProgrammaufruf(char* argv0) { m_programmaufruf = argv0; }

    bool bereit() override;
    // False when the sheet was not written: its message, with the system's
    // cause in German, has gone to the error output, no part of the file is
    // left, and the next sheet can be written as before.
    bool schreibe(const TFahrerdaten& fahrer, const TRahmenmasse& masse, const std::string& pdfDatei) override;

private:
    class Textmeldungen;

    const Einstellungsdatei& m_einstellungen;
    const TBerechnungsParameter& m_parameter;
    QString m_programmverzeichnis;
    std::unique_ptr<Textmeldungen> m_meldungen;
    std::unique_ptr<QGuiApplication> m_anwendung;
    std::unique_ptr<Ergebnisblattdatei> m_datei;
    bool m_bereit = false;
    char* m_programmaufruf = nullptr;
};
