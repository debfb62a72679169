/*
 * Turns what the user types into a query for Qt Help's full-text search, and finds in one
 * paragraph where a searched word stands. Both paths start with zerlege, which splits the input
 * into words, phrases and the operators AND, OR and NOT. Anfrage writes each word as an OR of its
 * spellings from Schreibweisen, while ErsteFundstelle folds the paragraph and each spelling with
 * falte, compares them and maps a hit back to the paragraph's own characters. Schreibweisen writes
 * every umlaut and ß as two letters and then chooses, for each such pair, the pair or the letter.
 */
#include "platform/hilfesuche.h"

#include <QList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Hilfesuche {

namespace {

// More pairs than this are written all one way or all the other, not mixed.
constexpr int HoechstensGemischt = 5;

// One piece of the input: a word or phrase with art Wort and its text cleaned of "*", or an
// operator whose text is not used later.
struct Teil {
    enum class Art { Wort, Und, Oder, Nicht };
    Art art = Art::Wort;
    QString text;
    bool anfang = false; // a trailing *: the beginning of a word
};

bool istWort(const Teil& t)
{
    return t.art == Teil::Art::Wort;
}

// True when at least one character is a letter or digit; an empty text gives false.
bool hatBuchstabenOderZiffer(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Words, "phrases" and the operators, each operator only between two words;
// two words side by side are joined by AND.
QList<Teil> zerlege(const QString& eingabe)
{
    // First pass: one Teil per word, phrase or operator, in order. Blanks and parentheses only
    // separate; no grouping is kept.
    QList<Teil> roh;
    const qsizetype n = eingabe.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = eingabe.at(i);
        if (c.isSpace() || c == u'(' || c == u')') {
            ++i;
            continue;
        }
        Teil t;
        if (c == u'"') {
            // A phrase runs to the next quote; an unclosed one runs to the end, and i then lies
            // past n, which ends the loop.
            qsizetype ende = eingabe.indexOf(u'"', i + 1);
            if (ende < 0)
                ende = n;
            t.text = eingabe.mid(i + 1, ende - i - 1);
            i = ende + 1;
            // A * right after the closing quote makes the phrase a word beginning.
            if (i < n && eingabe.at(i) == u'*') {
                t.anfang = true;
                ++i;
            }
        } else {
            qsizetype ende = i;
            while (ende < n && !eingabe.at(ende).isSpace() && eingabe.at(ende) != u'"' && eingabe.at(ende) != u'(' &&
                   eingabe.at(ende) != u')')
                ++ende;
            t.text = eingabe.mid(i, ende - i);
            i = ende;
            // Only the upper-case forms are operators; "and" or "Or" stay words to search for.
            if (t.text == u"AND"_s)
                t.art = Teil::Art::Und;
            else if (t.text == u"OR"_s)
                t.art = Teil::Art::Oder;
            else if (t.text == u"NOT"_s)
                t.art = Teil::Art::Nicht;
            else
                t.anfang = t.text.endsWith(u'*');
        }
        // Every * is dropped wherever it stood and inner blanks are collapsed; a word with no
        // letter or digit left, such as "-" or "*", is not kept.
        if (istWort(t)) {
            t.text.remove(u'*');
            t.text = t.text.simplified();
            if (!hatBuchstabenOderZiffer(t.text))
                continue;
        }
        roh << t;
    }

    QList<Teil> teile;
    // Second pass: an operator is kept only between a kept word and a following word, so "NOT Rad"
    // loses its NOT and "Rad OR OR Sattel" its first OR; two words in a row get an AND between
    // them, so "Rad Sattel" becomes Rad AND Sattel.
    for (qsizetype k = 0; k < roh.size(); ++k) {
        const Teil& t = roh.at(k);
        if (!istWort(t)) {
            if (!teile.isEmpty() && istWort(teile.last()) && k + 1 < roh.size() && istWort(roh.at(k + 1)))
                teile << t;
            continue;
        }
        if (!teile.isEmpty() && istWort(teile.last()))
            teile << Teil{Teil::Art::Und, {}, false};
        teile << t;
    }
    return teile;
}

QString umschrieben(const QString& wort)
{
    // Each of ä, ö, ü, ß and the capital umlauts becomes two letters, a capital only in the first:
    // "Größe" gives "Groesse".
    QString text;
    text.reserve(wort.size() + 4);
    for (const QChar c : wort) {
        switch (c.unicode()) {
        case u'ä':
            text += u"ae"_s;
            break;
        case u'ö':
            text += u"oe"_s;
            break;
        case u'ü':
            text += u"ue"_s;
            break;
        case u'Ä':
            text += u"Ae"_s;
            break;
        case u'Ö':
            text += u"Oe"_s;
            break;
        case u'Ü':
            text += u"Ue"_s;
            break;
        case u'ß':
            text += u"ss"_s;
            break;
        case 0x1E9E:
            text += u"SS"_s;
            break;
        default:
            text += c;
            break;
        }
    }
    return text;
}

// The letter a pair stands for, in the case of its first letter; null for no pair.
QChar alsBuchstabe(QChar erster, QChar zweiter)
{
    // Case only matters for the first letter: "Ae" and "AE" both give "Ä", "aE" gives "ä"; "ss",
    // "Ss" and "SS" all give the lower-case "ß".
    const QChar a = erster.toLower();
    const QChar b = zweiter.toLower();
    const bool gross = erster.isUpper();
    if (b == u'e') {
        if (a == u'a')
            return gross ? u'Ä' : u'ä';
        if (a == u'o')
            return gross ? u'Ö' : u'ö';
        if (a == u'u')
            return gross ? u'Ü' : u'ü';
    }
    if (a == u's' && b == u's')
        return u'ß';
    return {};
}

QString alsAusdruck(const Teil& t)
{
    // Each spelling becomes a quoted string, an inner quote doubled as a quoted string needs it,
    // with * after it for a word beginning; several are joined by OR in parentheses, so Strasse
    // gives ("Strasse" OR "Straße").
    QStringList formen;
    for (QString s : Schreibweisen(t.text)) {
        s.replace(u'"', u"\"\""_s);
        formen << u'"' + s + u'"' + (t.anfang ? u"*"_s : QString());
    }
    return formen.size() == 1 ? formen.constFirst() : u'(' + formen.join(u" OR "_s) + u')';
}

// A text as the comparison sees it: lower case, accents dropped, ß as ss, and
// every run of signs between words as one blank. `von` and `bis` give for
// each character the part of the original it stands for.
struct Gefaltet {
    // von[k] and bis[k] bound the original characters behind text[k]; all three lists have one
    // entry per folded character.
    QString text;
    QList<qsizetype> von;
    QList<qsizetype> bis;
};

Gefaltet falte(const QString& text)
{
    Gefaltet g;
    // Set when the last character written was a blank, so a run of signs gives one blank, mapped
    // to the first sign of the run.
    bool zwischenraum = false;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character and is taken as its two units together.
        const qsizetype laenge = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString zeichen = text.mid(i, laenge);
        QString teil;
        // Decomposition splits e.g. "ö" into "o" and a combining mark, which is dropped; the rest
        // is case-folded. "Größe!" folds to "grosse ", both s mapping to the ß at 3 to 4 and the
        // blank to the "!".
        for (const QChar z : zeichen.normalized(QString::NormalizationForm_KD)) {
            if (z.category() == QChar::Mark_NonSpacing || z.category() == QChar::Mark_SpacingCombining ||
                z.category() == QChar::Mark_Enclosing)
                continue;
            teil += z.toCaseFolded();
        }
        // ß is written ss as in umschrieben, so "Straße" and "Strasse" fold to the same text.
        teil.replace(u'ß', u"ss"_s);
        // A character that leaves nothing, or nothing with a letter or digit, such as a blank, a
        // dash or a lone combining mark, counts as a separator.
        const bool zeichenDesWortes = !teil.isEmpty() && hatBuchstabenOderZiffer(teil);
        if (!zeichenDesWortes) {
            if (!zwischenraum) {
                g.text += u' ';
                g.von << i;
                g.bis << i + laenge;
                zwischenraum = true;
            }
        } else {
            for (const QChar z : std::as_const(teil)) {
                g.text += z;
                g.von << i;
                g.bis << i + laenge;
            }
            zwischenraum = false;
        }
        i += laenge;
    }
    return g;
}

} // namespace

QStringList Schreibweisen(const QString& wort)
{
    // Pairs are looked for in the long form, left to right without overlap: in "Strasse" the only
    // pair is "ss" at 4, in "Feuer" it is "ue" at 2.
    const QString lang = umschrieben(wort);
    QList<qsizetype> paare;
    for (qsizetype i = 0; i + 1 < lang.size();) {
        if (!alsBuchstabe(lang.at(i), lang.at(i + 1)).isNull()) {
            paare << i;
            i += 2;
        } else {
            ++i;
        }
    }
    QList<quint32> auswahlen; // bit k set: pair k written as its letter
    const qsizetype anzahl = paare.size();
    // Up to five pairs give every mix, two to the power of the pairs, e.g. three pairs give eight
    // selections; beyond that only all pairs and all letters, so six pairs give two forms instead
    // of 64.
    if (anzahl <= HoechstensGemischt) {
        for (quint32 a = 0; a < (quint32(1) << anzahl); ++a)
            auswahlen << a;
    } else {
        auswahlen << 0 << ~quint32(0);
    }
    // The word as typed comes first and removeDuplicates keeps the first of equal forms, so it
    // stays first: "Straße" gives "Straße" and "Strasse".
    QStringList formen{wort};
    for (const quint32 auswahl : std::as_const(auswahlen)) {
        QString form;
        qsizetype weiter = 0;
        for (qsizetype k = 0; k < anzahl; ++k) {
            const qsizetype stelle = paare.at(k);
            form += lang.mid(weiter, stelle - weiter);
            // The shift is capped at 31 so it stays within 32 bits; only the all-ones selection
            // reaches k above 4, and in it bit 31 is set, so every later pair is written as its
            // letter too.
            if (auswahl & (quint32(1) << std::min<qsizetype>(k, 31)))
                form += alsBuchstabe(lang.at(stelle), lang.at(stelle + 1));
            else
                form += lang.mid(stelle, 2);
            weiter = stelle + 2;
        }
        form += lang.mid(weiter);
        formen << form;
    }
    formen.removeDuplicates();
    return formen;
}

// Operators become the engine's words AND, OR and NOT between the expressions; an input with no
// word left gives an empty list and so an empty string.
QString Anfrage(const QString& eingabe)
{
    QStringList teile;
    for (const Teil& t : zerlege(eingabe)) {
        switch (t.art) {
        case Teil::Art::Wort:
            teile << alsAusdruck(t);
            break;
        case Teil::Art::Und:
            teile << u"AND"_s;
            break;
        case Teil::Art::Oder:
            teile << u"OR"_s;
            break;
        case Teil::Art::Nicht:
            teile << u"NOT"_s;
            break;
        }
    }
    return teile.join(u' ');
}

std::optional<Fundstelle> ErsteFundstelle(const QString& text, const QString& eingabe)
{
    // The paragraph is folded once; each spelling is folded too before comparing, so case and
    // accents do not count.
    const Gefaltet seite = falte(text);
    std::optional<Fundstelle> erste;
    // Starting past the end, any hit is taken; later hits must start no later than the best so
    // far.
    qsizetype ersteStelle = seite.text.size();
    qsizetype ersteLaenge = 0;
    bool ausgeschlossen = false;
    for (const Teil& t : zerlege(eingabe)) {
        if (!istWort(t)) {
            // Only NOT sets the flag, so just the next word is skipped; exchange clears it when
            // that word is reached.
            ausgeschlossen = t.art == Teil::Art::Nicht;
            continue;
        }
        if (std::exchange(ausgeschlossen, false))
            continue;
        for (const QString& form : Schreibweisen(t.text)) {
            // trimmed drops the blank that signs at either end fold to: "-Rad" folds to " rad" and
            // is searched as "rad".
            const QString gesucht = falte(form).text.trimmed();
            if (gesucht.isEmpty())
                continue;
            // Occurrences are tried left to right until past the best start; only one at the start
            // of the paragraph or after a blank counts, and the first such ends the search for
            // this spelling.
            for (qsizetype p = seite.text.indexOf(gesucht); p >= 0 && p <= ersteStelle;
                 p = seite.text.indexOf(gesucht, p + 1)) {
                if (p > 0 && seite.text.at(p - 1) != u' ')
                    continue; // inside a word
                // At the same start the longer word wins: for "Rad Radweg" in a paragraph
                // "Radweg", "rad" is found at 0 first and "radweg" then replaces it.
                if (p < ersteStelle || gesucht.size() > ersteLaenge) {
                    ersteStelle = p;
                    ersteLaenge = gesucht.size();
                    // The range runs from the original start of the first folded character to the
                    // original end of the last: "strasse" in "Die Straße" gives anfang 4 and
                    // laenge 6.
                    erste = Fundstelle{seite.von.at(p), seite.bis.at(p + gesucht.size() - 1) - seite.von.at(p)};
                }
                break;
            }
        }
    }
    return erste;
}

} // namespace Hilfesuche
