#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Database aliases: a name that stands for a directory of tables. The frame
// table and the frame search reach "Frahmen.DB" through the alias "FRahmen".
//
// Two kinds of registration:
//  - for this run only (fuerDiesenLaufSicherstellen), kept in this object; the
//    program adds "FRahmen" -> program directory at start when the alias is not
//    registered already;
//  - lasting (dauerhaftRegistrieren), kept in the registry's own small file
//    "Aliase.json" in Konfigurationsverzeichnis(), beside the settings file.
// A lasting registration wins over one of this run. Alias names compare without
// regard to case. The file is read at every lookup and written atomically.
//
// The application object owns one Aliasregister and hands it to the windows.
class Aliasregister {
public:
    // `dateipfad` is the registry file; the program's lies in its configuration
    // folder (PfadIn), given by the services object.
    explicit Aliasregister(QString dateipfad);

    // <verzeichnis>/Aliase.json
    static QString PfadIn(const QString& verzeichnis);
    // PfadIn(Konfigurationsverzeichnis()).
    static QString StandardPfad();

    const QString& dateipfad() const { return m_dateipfad; }

    // The directory of the alias, ending in "/", or nothing when it is unknown.
    // A registry file that cannot be read counts as holding no alias.
    std::optional<QString> verzeichnis(const QString& alias) const;
    bool istBekannt(const QString& alias) const { return verzeichnis(alias).has_value(); }

    // Adds the alias for this run when it is not registered; an alias registered
    // already is left as it is, wherever it points. True when it was added.
    bool fuerDiesenLaufSicherstellen(const QString& alias, const QString& verzeichnis);

    // Writes a lasting registration unless the file holds the alias already (then
    // nothing changes and the result is false). Throws Tabellenfehler (Aliasdatei)
    // when the file cannot be written, or holds something that is not a registry
    // (it is then left untouched rather than overwritten).
    bool dauerhaftRegistrieren(const QString& alias, const QString& verzeichnis);

private:
    QString m_dateipfad;
    QHash<QString, QString> m_diesesLaufs; // lower-case alias -> directory
};
