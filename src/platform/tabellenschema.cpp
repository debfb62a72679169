/*
 * Describes the program's three tables as fixed schemas, each built once on first use and kept
 * until the process ends, and turns them into SQLite statements. Callers reach a schema through
 * NachName or the named accessors and look fields and indexes up by name without regard to case.
 * To create a table file they run erzeugeTabelleSql first, then each statement of
 * erzeugeIndizesSql. Every identifier in those statements goes through SqlBezeichner.
 */
#include "platform/tabellenschema.h"

#include "platform/sortierung.h"

using namespace Qt::StringLiterals;

namespace {

// Shorthand for a text field of `groesse` characters, with an optional column title that differs
// from the name.
Felddefinition text(const QString& name, int groesse, const QString& titel = {})
{
    return {name, Feldart::Text, groesse, titel};
}

} // namespace

QString Felddefinition::gekuerzt(const QString& text) const
{
    // Only text fields with a positive size are cut. A size of 0 or less, and every counter, memo
    // or picture field, keeps the whole text.
    if (art != Feldart::Text || groesse <= 0 || text.size() <= groesse)
        return text;
    qsizetype n = groesse;
    // The cut never splits a surrogate pair. With groesse 4 and a text whose fourth QChar is the
    // first half of a character outside the Basic Multilingual Plane, n drops to 3, so three
    // QChars are kept.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

int Tabellenschema::feldnummer(const QString& feldname) const
{
    // A linear search in field order; the first match wins.
    for (int i = 0; i < felder.size(); ++i)
        if (felder[i].name.compare(feldname, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Felddefinition* Tabellenschema::feld(const QString& feldname) const
{
    const int i = feldnummer(feldname);
    // The pointer points into `felder` and is valid as long as the schema is. The built-in schemas
    // live until the process ends.
    return i < 0 ? nullptr : &felder[i];
}

const Indexdefinition* Tabellenschema::index(const QString& indexname) const
{
    for (const Indexdefinition& i : indizes)
        if (i.name.compare(indexname, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Maps each field type to an SQLite column type. A text field's size becomes its VARCHAR length,
// which SQLite does not enforce, so gekuerzt does the cutting.
QString Tabellenschema::erzeugeTabelleSql() const
{
    QStringList spalten;
    for (const Felddefinition& f : felder) {
        switch (f.art) {
        case Feldart::Text:
            spalten << SqlBezeichner(f.name) + u" VARCHAR(%1)"_s.arg(f.groesse);
            break;
        case Feldart::Zaehler:
            // The counter becomes SQLite's rowid alias. AUTOINCREMENT keeps the numbers of deleted
            // records from being given out again.
            spalten << SqlBezeichner(f.name) + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
            break;
        // A memo's groesse does not reach the SQL.
        case Feldart::Memo:
            spalten << SqlBezeichner(f.name) + u" TEXT"_s;
            break;
        case Feldart::Bild:
            spalten << SqlBezeichner(f.name) + u" BLOB"_s;
            break;
        }
    }
    // Example: Logo() yields CREATE TABLE "Logo" ("Logo" BLOB).
    return u"CREATE TABLE %1 (%2)"_s.arg(SqlBezeichner(name), spalten.join(u", "_s));
}

QStringList Tabellenschema::erzeugeIndizesSql() const
{
    QStringList sql;
    for (const Indexdefinition& i : indizes) {
        QStringList teile;
        // In a German index each column gets its own COLLATE clause naming the quoted
        // DeutscheSortierung. For KDaten's iName this gives CREATE INDEX "iName" ON "KDaten"
        // ("Name" COLLATE ...).
        for (const QString& f : i.felder)
            teile << (i.deutsch ? SqlBezeichner(f) + u" COLLATE "_s + SqlBezeichner(QLatin1StringView(DeutscheSortierung))
                                : SqlBezeichner(f));
        sql << u"CREATE INDEX %1 ON %2 (%3)"_s.arg(SqlBezeichner(i.name), SqlBezeichner(name), teile.join(u", "_s));
    }
    return sql;
}

const Tabellenschema& Tabellenschema::Frahmen()
{
    // A function-local static is built on the first call, with thread-safe initialisation by the
    // language's rules. Every later call returns the same object, so pointers into it stay valid.
    static const Tabellenschema schema{
        u"Frahmen"_s,
        u"Frahmen.DB"_s,
        {
            {u"Zaehler"_s, Feldart::Zaehler, 0},
            text(u"BestNr"_s, 20),
            text(u"Typ"_s, 20),
            text(u"Hersteller"_s, 60),
            text(u"Modell"_s, 60),
            text(u"Rahmenhoehe"_s, 8),
            text(u"Oberrohrlaenge"_s, 8),
            text(u"Rahmenlaenge"_s, 8),
            text(u"Rahmenlaenge1"_s, 8),
            text(u"Steuerrohrlaenge"_s, 8),
            text(u"Laenge"_s, 8),
            text(u"Gabelvorlauf"_s, 4),
            text(u"Abstandvl"_s, 8),
            text(u"Kettenstrebe"_s, 8),
            text(u"GesRahmenlaenge"_s, 8),
            text(u"WinkelA"_s, 6),
            text(u"WinkelB"_s, 6),
            text(u"WinkelD"_s, 6),
            text(u"WinkelG"_s, 6),
            text(u"WinkelE"_s, 6),
            {u"Bild"_s, Feldart::Bild, 120},
            {u"Notizen"_s, Feldart::Memo, 120},
        },
        // Not needed for correctness: it lets the frame search (kind and a text
        // range of heights) read a few index entries instead of the whole catalogue.
        {{u"iTypRahmenhoehe"_s, {u"Typ"_s, u"Rahmenhoehe"_s}, false}},
    };
    return schema;
}

const Tabellenschema& Tabellenschema::KDaten()
{
    // Each KDaten index covers one field and orders it with the German collation.
    static const Tabellenschema schema{
        u"KDaten"_s,
        u"KDaten.DB"_s,
        {
            {u"Zaehler"_s, Feldart::Zaehler, 0},
            text(u"Name"_s, 20),
            text(u"Fahrstil"_s, 1),
            text(u"Geschlecht"_s, 1),
            text(u"Rahmen"_s, 1),
            text(u"Koerpergroesse"_s, 4, u"Körpergröße"_s),
            text(u"Armlaenge"_s, 4, u"Armlänge"_s),
            text(u"Innenbeinlaenge"_s, 4, u"Innenbeinlänge"_s),
            text(u"Rumpflaenge"_s, 4, u"Rumpflänge"_s),
            text(u"Schulterbreite"_s, 4),
            text(u"Oberschlaenge"_s, 4, u"Oberschenkellänge"_s),
            text(u"Unterschlaenge"_s, 4, u"Unterschenkellänge"_s),
            text(u"Unterarmlaenge"_s, 4, u"Unterarmlänge"_s),
            text(u"Namen"_s, 20),
            text(u"Vorname"_s, 20),
            text(u"Strasse"_s, 40),
            text(u"PLZ"_s, 5),
            text(u"Wohnort"_s, 20),
            text(u"Telefon"_s, 30),
            text(u"Telefax"_s, 30),
            text(u"E-mail"_s, 40),
            {u"Bemerkung"_s, Feldart::Memo, 150},
        },
        {
            {u"iName"_s, {u"Name"_s}, true},
            {u"iVorname"_s, {u"Vorname"_s}, true},
            {u"iPLZ"_s, {u"PLZ"_s}, true},
            {u"iWohnort"_s, {u"Wohnort"_s}, true},
        },
    };
    return schema;
}

const Tabellenschema& Tabellenschema::Logo()
{
    static const Tabellenschema schema{
        u"Logo"_s,
        u"Logo.DB"_s,
        {{u"Logo"_s, Feldart::Bild, 0}},
        {},
    };
    return schema;
}

const Tabellenschema* Tabellenschema::NachName(const QString& tabellenname)
{
    // Tries the three schemas in this order, comparing both the table name and the file name.
    for (const Tabellenschema* s : {&Frahmen(), &KDaten(), &Logo()})
        if (tabellenname.compare(s->name, Qt::CaseInsensitive) == 0
            || tabellenname.compare(s->dateiname, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

const QStringList& Rahmentyptexte()
{
    static const QStringList texte{
        u"Rennrad"_s,
        u"Hardtail MTB"_s,
        u"MTB mit Federgabel"_s,
        u"Fullsuspension MTB"_s,
        u"Trekking / Reiserad"_s,
        u"Sportrad / Tourenrad"_s,
    };
    return texte;
}

QString SqlBezeichner(const QString& name)
{
    QString q = name;
    // Embedded double quotes are doubled, so a"b becomes "a""b". The quotes let a name with a
    // hyphen, such as E-mail, stand as one identifier.
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}
