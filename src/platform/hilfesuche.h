#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The full-text search of the help as a shop types into it. German words come
// in two spellings, "Körpergröße" and "Koerpergroesse" (field names, keyboards
// without umlauts), and either one finds the pages that use the other. Qt
// Help's index (SQLite FTS5) already takes "ö" as "o" and case as it likes,
// but not "oe" as "ö" nor "ss" as "ß".
namespace Hilfesuche {

// The spellings of a word or phrase: as typed first, then with every ä, ö, ü,
// ß written ae, oe, ue, ss, and with such pairs written as umlauts and ß, in
// every mix up to five pairs ("Strasse", "Straße"). A pair that is none
// ("Feuer", "neue") gives a spelling no page holds, which finds nothing more.
QStringList Schreibweisen(const QString& wort);

// The query for the search engine from what was typed: every word or
// "phrase" in any of its spellings; words are all needed unless OR stands
// between them, NOT excludes the next one, and a trailing * searches for the
// beginning of a word. Signs the engine would stumble on ("E-mail", "560.0")
// are taken as text. Empty when nothing is left to search for.
QString Anfrage(const QString& eingabe);

struct Fundstelle {
    qsizetype anfang = 0;
    qsizetype laenge = 0;
};

// Where in `text` (one paragraph of a page) the first of the searched words
// stands at the beginning of a word, in any of its spellings, case and
// accents aside as the index takes them. Words after NOT are not looked for.
std::optional<Fundstelle> ErsteFundstelle(const QString& text, const QString& eingabe);

} // namespace Hilfesuche
