#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The three tables of the program as they lie in the program directory, one
// SQLite file each with its one table. Code and tests read the field lists from
// here; the generator builds the files from them.

enum class Feldart {
    Text,    // text of at most `groesse` characters; longer texts are cut when stored
    Zaehler, // auto-increment record number, given by the database on posting a new record
    Memo,    // text of any length (`groesse` is the block kept in the record, no limit)
    Bild,    // the bytes of a BMP file, read only when asked for
};

struct Felddefinition {
    Felddefinition() = default;
    Felddefinition(QString name_, Feldart art_ = Feldart::Text, int groesse_ = 0, QString titel_ = {})
        : name(std::move(name_)), art(art_), groesse(groesse_), titel(std::move(titel_))
    {
    }

    QString name;
    Feldart art = Feldart::Text;
    int groesse = 0;
    QString titel; // column title where it differs from the name

    QString anzeigename() const { return titel.isEmpty() ? name : titel; }
    // The text as the field stores it: a text field keeps its first `groesse`
    // characters (never half of one), other fields all of it.
    QString gekuerzt(const QString& text) const;
};

// A secondary index. German ones order with the collation "DEUTSCH"
// (sortierung.h), the others byte by byte, as text literals compare in queries.
struct Indexdefinition {
    QString name;
    QStringList felder;
    bool deutsch = true;
};

struct Tabellenschema {
    QString name;      // table name inside the file: "Frahmen", "KDaten", "Logo"
    QString dateiname; // "Frahmen.DB", "KDaten.DB", "Logo.DB"
    QList<Felddefinition> felder;
    QList<Indexdefinition> indizes;

    // Field number (column) by name, without regard to case; -1 when missing.
    int feldnummer(const QString& feldname) const;
    const Felddefinition* feld(const QString& feldname) const;
    const Indexdefinition* index(const QString& indexname) const;

    // The CREATE TABLE statement and one CREATE INDEX per index (identifiers quoted,
    // so "E-mail" keeps its hyphen).
    QString erzeugeTabelleSql() const;
    QStringList erzeugeIndizesSql() const;

    static const Tabellenschema& Frahmen();
    static const Tabellenschema& KDaten();
    static const Tabellenschema& Logo();

    // By table or file name, without regard to case: "KDaten", "KDaten.DB",
    // "kdaten.db" all give KDaten(). nullptr for any other name.
    static const Tabellenschema* NachName(const QString& tabellenname);
};

// The six type texts of the catalogue's field `Typ`, in the order of its choice list.
const QStringList& Rahmentyptexte();

// A name as an SQL identifier in double quotes.
QString SqlBezeichner(const QString& name);
