/*
 * Converts between a TFahrerdaten and a customer record held as texts by column, in both
 * directions. Pflichtfelder builds the nine required fields once, with their messages. Both
 * ErstesLeeresFeld overloads walk that list in order. NeuerKundensatz writes the name, then the
 * three codes from the Codefelder table, then the measurements. Einlesen reads them back in the
 * same order and stops at the first code that is not a number. Field sizes, column names and
 * display names all come from the KDaten schema.
 */
#include "customers/kundenabgleich.h"

#include "platform/tabellenschema.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kundenabgleich {

namespace {

QString alsText(const std::string& s)
{
    return QString::fromStdString(s);
}

// Qt's std::string conversion, which uses UTF-8 in both directions.
std::string alsStd(const QString& s)
{
    return s.toStdString();
}

// The schema's fields are indexed by column, so a Spalte selects its own size limit.
QString gekuerzt(KDatenSpalte::Spalte spalte, const QString& text)
{
    return Tabellenschema::KDaten().felder[spalte].gekuerzt(text);
}

// A radio group stored as a number: the record column, the int entry that holds the chosen index,
// and the count of items that Einlesen clamps to.
struct Codefeld {
    KDatenSpalte::Spalte spalte;
    int TFahrerdaten::*eintrag;
    int anzahlItems;
};

// In the order "&Daten einlesen" converts them.
constexpr std::array<Codefeld, 3> Codefelder{{
    {KDatenSpalte::Fahrstil, &TFahrerdaten::Fahrstil, 3},
    {KDatenSpalte::Geschlecht, &TFahrerdaten::Geschlecht, 2},
    {KDatenSpalte::Rahmen, &TFahrerdaten::Rahmentyp, Rahmentyp::Anzahl},
}};

} // namespace

const std::array<Pflichtfeld, AnzahlPflichtfelder>& Pflichtfelder()
{
    // A function-local static is built once, on the first call, even with several threads. The
    // messages need the schema, so they are filled in after the array.
    static const auto felder = [] {
        std::array<Pflichtfeld, AnzahlPflichtfelder> a{{
            {u"Namen"_s, u"eNamen"_s, KDatenSpalte::Name, &TFahrerdaten::Name, {}},
            {u"Koerperl"_s, u"eKoerpergroesse"_s, KDatenSpalte::Koerpergroesse, &TFahrerdaten::Koerpergroesse, {}},
            {u"Arml"_s, u"eArmlaenge"_s, KDatenSpalte::Armlaenge, &TFahrerdaten::Armlaenge, {}},
            {u"Unterarml"_s, u"eUnterarmlaenge"_s, KDatenSpalte::Unterarmlaenge, &TFahrerdaten::Unterarmlaenge, {}},
            {u"Innenbeinl"_s, u"eInnenbeinlaenge"_s, KDatenSpalte::Innenbeinlaenge, &TFahrerdaten::Innenbeinlaenge,
             {}},
            {u"Rumpfl"_s, u"eRumpflaenge"_s, KDatenSpalte::Rumpflaenge, &TFahrerdaten::Rumpflaenge, {}},
            {u"Schulterl"_s, u"eSchulterbreite"_s, KDatenSpalte::Schulterbreite, &TFahrerdaten::Schulterbreite, {}},
            {u"Oberschenkel"_s, u"eOberschenkellaenge"_s, KDatenSpalte::Oberschlaenge, &TFahrerdaten::Oberschlaenge,
             {}},
            {u"Unterschenkel"_s, u"eUnterschenkellaenge"_s, KDatenSpalte::Unterschlaenge,
             &TFahrerdaten::Unterschlaenge, {}},
        }};
        for (Pflichtfeld& f : a) {
            // The name's message speaks of the main window's field, the others
            // name the measurement as the column title does.
            const QString wie = f.spalte == KDatenSpalte::Name
                                    ? u"Namen"_s
                                    : Tabellenschema::KDaten().felder[f.spalte].anzeigename();
            // For the name this gives "Im Feld Namen bitte Wert eingeben !".
            f.meldung = u"Im Feld %1 bitte Wert eingeben !"_s.arg(wie);
        }
        return a;
    }();
    return felder;
}

const Pflichtfeld* ErstesLeeresFeld(const TFahrerdaten& eintraege)
{
    // The pointer points into the static array, so it stays valid for the program's lifetime.
    for (const Pflichtfeld& f : Pflichtfelder())
        if ((eintraege.*f.eintrag).empty())
            return &f;
    return nullptr;
}

const Pflichtfeld* ErstesLeeresFeld(const Kundensatz& satz)
{
    // Only the name and the measurements are checked here; the three code columns may be empty.
    for (const Pflichtfeld& f : Pflichtfelder())
        if (satz[f.spalte].isEmpty())
            return &f;
    return nullptr;
}

QList<std::pair<KDatenSpalte::Spalte, QString>> NeuerKundensatz(const TFahrerdaten& eintraege)
{
    QList<std::pair<KDatenSpalte::Spalte, QString>> werte;
    // The name comes first. The measurement loop below skips Name so that it is not written twice.
    werte.append({KDatenSpalte::Name, gekuerzt(KDatenSpalte::Name, alsText(eintraege.Name))});
    for (const Codefeld& c : Codefelder) {
        const int index = eintraege.*c.eintrag;
        // Gender index 1 is stored as "1". An index of -1, a group with no choice, is stored as an
        // empty text.
        werte.append({c.spalte, index < 0 ? QString() : gekuerzt(c.spalte, QString::number(index))});
    }
    for (const Pflichtfeld& f : Pflichtfelder())
        if (f.spalte != KDatenSpalte::Name)
            werte.append({f.spalte, gekuerzt(f.spalte, alsText(eintraege.*f.eintrag))});
    return werte;
}

QString Umwandlungsfehler(const QString& text, const QString& feld)
{
    return u"„%1“ ist keine gültige ganze Zahl (Feld %2)."_s.arg(text, feld);
}

Einlesung Einlesen(const Kundensatz& satz, const TFahrerdaten& bisher)
{
    // Starting from `bisher` lets the fields after a failing code keep their earlier values;
    // fehlerfeld stays empty unless a code fails.
    Einlesung e{bisher, std::nullopt, {}};
    // The name is taken before any code is checked, so it is kept even when a code fails.
    e.eintraege.Name = alsStd(satz[KDatenSpalte::Name]);
    for (const Codefeld& c : Codefelder) {
        const QString& text = satz[c.spalte];
        bool ok = false;
        // " 2 " trims to "2" and gives 2. "" or "2a" leave ok false.
        const int zahl = text.trimmed().toInt(&ok, 10);
        if (!ok) {
            // Returns at once, so the measurements are not read and keep the values from `bisher`.
            e.fehlerfeld = c.spalte;
            e.fehler = Umwandlungsfehler(text, Tabellenschema::KDaten().felder[c.spalte].name);
            return e;
        }
        // Riding style has 3 items: "7" gives min(7, 2) = 2, "-4" gives -1 (no choice), and "1"
        // stays 1.
        e.eintraege.*c.eintrag = zahl < 0 ? -1 : std::min(zahl, c.anzahlItems - 1);
    }
    // The measurements are taken as text without checks; an empty one is taken as empty.
    for (const Pflichtfeld& f : Pflichtfelder())
        if (f.spalte != KDatenSpalte::Name)
            e.eintraege.*f.eintrag = alsStd(satz[f.spalte]);
    return e;
}

} // namespace Kundenabgleich
