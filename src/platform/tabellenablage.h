#pragma once

#include "platform/serverzugang.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Tabelle;

// Where the program's three tables lie: files in a directory (as ever), or a
// database server that several workstations share. Everything that opens a
// table asks this, so a window never knows which of the two it works on.
//
// On a server the password is asked at most once per run, when the server
// wants one that neither the settings nor the database client's password file
// gives; the answer is kept in memory only. A wrong one is asked again on the
// next opening.
class Tabellenablage {
public:
    explicit Tabellenablage(QString verzeichnis);
    explicit Tabellenablage(Serverzugang zugang);

    bool aufServer() const { return m_server.has_value(); }
    // The directory of the files (ends with "/"); empty on a server.
    const QString& verzeichnis() const { return m_verzeichnis; }
    // Only on a server.
    const Serverzugang& zugang() const { return *m_server; }

    // Asks for the password for `zugang`; nothing when the user cancels.
    // `hinweis` says why (first time, or the last one was refused).
    using Kennwortfrage = std::function<std::optional<QString>(const Serverzugang& zugang, const QString& hinweis)>;
    void setzeKennwortfrage(Kennwortfrage frage) { m_frage = std::move(frage); }

    // Opens "Frahmen.DB", "KDaten.DB" or "Logo.DB" (any spelling Tabelle takes).
    // Throws Tabellenfehler as Tabelle::Oeffnen / OeffnenAufServer do; a
    // cancelled password question throws the server's Art::KennwortFehlt.
    std::shared_ptr<Tabelle> oeffne(const QString& tabellenname);

private:
    QString m_verzeichnis;
    std::optional<Serverzugang> m_server;
    Kennwortfrage m_frage;
};
