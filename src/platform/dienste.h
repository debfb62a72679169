#pragma once

#include "platform/aliasregister.h"
#include "platform/einstellungsdatei.h"

#include <QString>

class Dateiauswahl;
class Druckausgabe;
class Hilfeanzeige;
class Meldungen;

// What windows and commands reach outside themselves: the settings file, the
// message dialogs, the file dialog, the program directory, the database
// aliases, the help viewer and the print output. The application object owns
// one and hands it to every window; a test builds one on temporary directories
// with recording dialogs, so nothing reaches the user's real files or blocks.
class Dienste {
public:
    // Where the files lie; decided once at start (StandardOrte) or by a test.
    struct Orte {
        QString programmverzeichnis;       // tables, pictures, reports, help; ends with "/"
        QString konfigurationsverzeichnis; // "VELOKA.INI" and the alias registry
        QString datenverzeichnis = {};     // the tables; empty: the program directory
    };

    // The directory of the program file, the folder "VELOKA" in the user's
    // configuration directory ($XDG_CONFIG_HOME, else ~/.config), and for the
    // tables the program directory, or the user's data folder when the program
    // directory takes no new files (datenverzeichnis.h).
    static Orte StandardOrte();

    Dienste(const Orte& orte, Meldungen& meldungen, Dateiauswahl& dateiauswahl);
    Dienste(const Dienste&) = delete;
    Dienste& operator=(const Dienste&) = delete;

    Einstellungsdatei& einstellungen() { return m_einstellungen; }
    const Einstellungsdatei& einstellungen() const { return m_einstellungen; }
    Aliasregister& aliase() { return m_aliase; }
    Meldungen& meldungen() const { return m_meldungen; }
    Dateiauswahl& dateiauswahl() const { return m_dateiauswahl; }

    // Ends with "/"; a file of the program directory is this followed by its name.
    const QString& programmverzeichnis() const { return m_orte.programmverzeichnis; }
    QString programmdatei(const QString& name) const;
    const QString& konfigurationsverzeichnis() const { return m_orte.konfigurationsverzeichnis; }
    // Where "Frahmen.DB", "KDaten.DB" and "Logo.DB" are opened; ends with "/".
    const QString& datenverzeichnis() const { return m_orte.datenverzeichnis; }

    // Filled by the help and the printing once they exist; null until then.
    Hilfeanzeige* hilfe() const { return m_hilfe; }
    void setzeHilfe(Hilfeanzeige* hilfe) { m_hilfe = hilfe; }
    Druckausgabe* druckausgabe() const { return m_druckausgabe; }
    void setzeDruckausgabe(Druckausgabe* ausgabe) { m_druckausgabe = ausgabe; }

private:
    Orte m_orte;
    Meldungen& m_meldungen;
    Dateiauswahl& m_dateiauswahl;
    Einstellungsdatei m_einstellungen;
    Aliasregister m_aliase;
    Hilfeanzeige* m_hilfe = nullptr;
    Druckausgabe* m_druckausgabe = nullptr;
};
