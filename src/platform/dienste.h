#pragma once

#include "platform/aliasregister.h"
#include "platform/einstellungsdatei.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenfehler.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Dateiauswahl;
class Druckausgabe;
class Hilfeanzeige;
class Kennwortabfrage;
class Meldungen;

// What windows and commands reach outside themselves: the settings file, the
// message dialogs, the file dialog, the program directory, the database
// aliases, where the tables lie (files or a database server) with the password
// question, the help viewer and the print output. The application object owns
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

    // Where the three tables lie: the data directory until richteTabellenablageEin()
    // finds a database server in the settings file.
    Tabellenablage& tabellen() { return m_tabellen; }
    // Decides the store from section [Datenbankserver] (servereinstellung.h),
    // once at start; what cannot be read there is said and the files are used.
    void richteTabellenablageEin();
    // Who asks for the server's password; null: nobody, the server's refusal is
    // reported. Asked at most once per run: after a cancel no more.
    void setzeKennwortabfrage(Kennwortabfrage* abfrage) { m_kennwortabfrage = abfrage; }

    // Opens "Frahmen.DB", "KDaten.DB" or "Logo.DB" in the store. Throws Tabellenfehler.
    std::shared_ptr<Tabelle> oeffneTabelle(const QString& tabellenname);
    // Reports a table that could not be opened: a file with the beep and the
    // missing-table message, as ever; on a server the error's own text, which
    // names the server and the cause.
    void meldeNichtGeoeffnet(Meldungen& meldungen, const Tabellenfehler& fehler, const QString& tabellenname);
    // The start opens several tables: while it runs, a server that could not be
    // reached or logged in to is not tried again, and each text is said once.
    void beginneStart();
    void beendeStart();

private:
    Orte m_orte;
    Meldungen& m_meldungen;
    Dateiauswahl& m_dateiauswahl;
    Einstellungsdatei m_einstellungen;
    Aliasregister m_aliase;
    Tabellenablage m_tabellen;
    Kennwortabfrage* m_kennwortabfrage = nullptr;
    bool m_kennwortAbgelehnt = false;
    bool m_start = false;
    std::optional<Tabellenfehler> m_serverfehlerBeimStart;
    QStringList m_gemeldetBeimStart;
    Hilfeanzeige* m_hilfe = nullptr;
    Druckausgabe* m_druckausgabe = nullptr;
};
