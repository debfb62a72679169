/*
 * Implements German dictionary order on UTF-8 bytes in three levels, together with the prefix
 * tests built on it. Utf8Leser decodes code points. falte maps each code point to one or two
 * lower-case base characters, from a table built once below 0x250 and by simple case folding above
 * it. FaltLeser streams those base characters so that one ß can meet two s. VergleicheDeutsch
 * compares base characters first, then case-folded code points, then raw bytes, and
 * sqliteVergleich hands that same order to SQLite as the "DEUTSCH" collation.
 */
#include "platform/sortierung.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace {

// Reads UTF-8 code points; a broken sequence yields U+FFFD per byte, so any byte
// string has a place in the order.
class Utf8Leser {
public:
    explicit Utf8Leser(std::string_view text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_ende(m_p + text.size())
    {
    }

    bool fertig() const { return m_p >= m_ende; }

    // Requires !fertig(), because the first byte is read without a check. Example: for C3 A9 the
    // lead has the form 110xxxxx, so there is one follow byte; c starts as 0x03 and becomes (0x03
    // << 6) | 0x29 = 0xE9 (é).
    char32_t naechster()
    {
        const unsigned char b0 = *m_p++;
        if (b0 < 0x80)
            return b0;
        int folgebytes = 0;
        char32_t c = 0;
        if ((b0 & 0xE0) == 0xC0) {
            folgebytes = 1;
            c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            folgebytes = 2;
            c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            folgebytes = 3;
            c = b0 & 0x07;
        } else {
            // A continuation byte (10xxxxxx) or a byte of the form 11111xxx gives U+FFFD after
            // consuming only that one byte.
            return 0xFFFD;
        }
        // On a cut-off or broken sequence only the lead byte is consumed. The bytes after it are
        // then read as leads of their own, which is why each broken byte gets its own U+FFFD.
        if (m_ende - m_p < folgebytes)
            return 0xFFFD;
        for (int i = 0; i < folgebytes; ++i) {
            if ((m_p[i] & 0xC0) != 0x80)
                return 0xFFFD;
            c = (c << 6) | (m_p[i] & 0x3F);
        }
        m_p += folgebytes;
        return c;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_ende;
};

struct Faltung {
    char32_t erster = 0;
    char32_t zweiter = 0; // 0: the letter folds to one character
};

constexpr char32_t TabellenEnde = 0x250; // Latin-1 Supplement and Latin Extended-A/B

// Builds one table entry. The listed letters have no Unicode decomposition to a base letter, so
// they are mapped by hand; every other code point goes through decomposition below.
Faltung berechneFaltung(char32_t c)
{
    switch (c) {
    case U'ß':
    case 0x1E9E: // capital sharp s
        return {U's', U's'};
    case U'æ':
    case U'Æ':
        return {U'a', U'e'};
    case U'œ':
    case U'Œ':
        return {U'o', U'e'};
    case U'ø':
    case U'Ø':
        return {U'o', 0};
    case U'ð':
    case U'Ð':
    case 0x0111: // đ
    case 0x0110:
        return {U'd', 0};
    case U'þ':
    case U'Þ':
        return {U't', U'h'};
    case 0x0141: // Ł
    case 0x0142:
        return {U'l', 0};
    case 0x0131: // dotless i
        return {U'i', 0};
    default:
        break;
    }
    // Compatibility decomposition drops accents (é -> e + accent) and splits
    // ligatures (ĳ -> ij); the marks are left out.
    const QString zerlegt = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    // At most two non-mark characters are kept, each one case-folded; any further ones are
    // dropped.
    Faltung f;
    for (const char32_t z : zerlegt.toUcs4()) {
        const QChar::Category kategorie = QChar::category(z);
        if (kategorie == QChar::Mark_NonSpacing || kategorie == QChar::Mark_SpacingCombining
            || kategorie == QChar::Mark_Enclosing)
            continue;
        const char32_t klein = QChar::toCaseFolded(z);
        if (f.erster == 0)
            f.erster = klein;
        else if (f.zweiter == 0)
            f.zweiter = klein;
    }
    // When only marks were left, the code point's own case fold is used.
    if (f.erster == 0)
        f.erster = QChar::toCaseFolded(c);
    return f;
}

// Built on the first call and kept for the rest of the process. C++ initialises a function-local
// static only once, even when several threads make the first call at the same time.
const std::array<Faltung, TabellenEnde>& faltungstabelle()
{
    static const std::array<Faltung, TabellenEnde> tabelle = [] {
        std::array<Faltung, TabellenEnde> t{};
        for (char32_t c = 0; c < TabellenEnde; ++c) {
            // ASCII only needs A–Z lowered (0x41 + 32 = 0x61, 'a'), and its entries have no second
            // character.
            if (c < 0x80)
                t[c] = {(c >= U'A' && c <= U'Z') ? c + 32 : c, 0};
            else
                t[c] = berechneFaltung(c);
        }
        return t;
    }();
    return tabelle;
}

// Above the table only capital ẞ expands. Every other code point maps to its simple case fold, so
// accents above U+024F are not removed on the first level.
Faltung falte(char32_t c)
{
    if (c < TabellenEnde)
        return faltungstabelle()[c];
    if (c == 0x1E9E)
        return {U's', U's'};
    return {QChar::toCaseFolded(c), 0};
}

// Yields the first-level characters of a text, one expansion at a time.
class FaltLeser {
public:
    explicit FaltLeser(std::string_view text) : m_leser(text) {}

    // Not finished while the second half of an expansion is still pending.
    bool fertig() const { return m_offen == 0 && m_leser.fertig(); }

    char32_t naechster()
    {
        if (m_offen != 0) {
            const char32_t c = m_offen;
            m_offen = 0;
            return c;
        }
        // The second character of an expansion waits in m_offen and is returned on the next call,
        // so ß yields 's' twice.
        const Faltung f = falte(m_leser.naechster());
        m_offen = f.zweiter;
        return f.erster;
    }

private:
    Utf8Leser m_leser;
    char32_t m_offen = 0;
};

// Example, "Straße" against "strasse": the ASCII loop matches "stra" and stops at ß's lead byte (i
// = 4). Folding then gives s,s,e against s,s,e, so the result is 0.
int vergleicheStufe1(std::string_view a, std::string_view b)
{
    // Plain ASCII letters and digits are the common case; compare them without decoding.
    std::size_t i = 0;
    const std::size_t n = std::min(a.size(), b.size());
    while (i < n) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Stopping at the first non-ASCII byte leaves i on a code-point boundary in both texts,
        // because every earlier byte was a whole character.
        if (x >= 0x80 || y >= 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
    }
    FaltLeser la(a.substr(i));
    FaltLeser lb(b.substr(i));
    while (!la.fertig() && !lb.fertig()) {
        const char32_t x = la.naechster();
        const char32_t y = lb.naechster();
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (la.fertig() && lb.fertig())
        return 0;
    // A text that runs out while everything before matched sorts first, so "mu" comes before
    // "muller".
    return la.fertig() ? -1 : 1;
}

// Second level: code points are only case-folded, not reduced to base letters, so accents now
// decide while case still does not. "Muller" against "Müller" gives -1, since u (0x75) < ü (0xFC);
// "Strasse" comes before "Straße", since s (0x73) < ß (0xDF).
int vergleicheStufe2(std::string_view a, std::string_view b)
{
    Utf8Leser la(a);
    Utf8Leser lb(b);
    while (!la.fertig() && !lb.fertig()) {
        const char32_t x = QChar::toCaseFolded(la.naechster());
        const char32_t y = QChar::toCaseFolded(lb.naechster());
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (la.fertig() && lb.fertig())
        return 0;
    return la.fertig() ? -1 : 1;
}

int vergleicheBytes(std::string_view a, std::string_view b)
{
    // This is the last tie-break. The result is clamped to -1, 0 or 1, and 0 comes only for
    // byte-equal texts.
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// A letter whose first-level form is not just its lower case: ä (a), ß (ss), é (e).
bool istUeberGrundbuchstabe(char32_t c)
{
    // Example: 'A' folds to a, which is also its case fold, so the result is false. 'Ä' folds to a
    // but its case fold is ä, so true; 'ß' has a second character, so true.
    const Faltung f = falte(c);
    return f.zweiter != 0 || f.erster != QChar::toCaseFolded(c);
}

// The user-data pointer goes unused because it is registered as nullptr. The lengths are byte
// counts of UTF-8 text, since the collation is registered with SQLITE_UTF8.
int sqliteVergleich(void*, int laengeA, const void* a, int laengeB, const void* b)
{
    return VergleicheDeutsch(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(laengeA)),
                             std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(laengeB)));
}

} // namespace

int VergleicheDeutschGrob(std::string_view a, std::string_view b)
{
    return vergleicheStufe1(a, b);
}

int VergleicheDeutsch(std::string_view a, std::string_view b)
{
    // Each level runs only when the one before found both texts equal.
    if (const int r = vergleicheStufe1(a, b))
        return r;
    if (const int r = vergleicheStufe2(a, b))
        return r;
    return vergleicheBytes(a, b);
}

int VergleicheDeutsch(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return VergleicheDeutsch(std::string_view(x.constData(), x.size()), std::string_view(y.constData(), y.size()));
}

int VergleicheDeutschGrob(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return VergleicheDeutschGrob(std::string_view(x.constData(), x.size()), std::string_view(y.constData(), y.size()));
}

bool BeginntDeutschGrobMit(std::string_view text, std::string_view anfang)
{
    // Each character of anfang must equal the next first-level character of text. This lets "ss"
    // in anfang match an ß in text, and an ß in anfang match "ss" in text.
    FaltLeser lt(text);
    FaltLeser la(anfang);
    while (!la.fertig()) {
        if (lt.fertig() || lt.naechster() != la.naechster())
            return false;
    }
    return true;
}

bool BeginntDeutschMit(std::string_view text, std::string_view anfang)
{
    Utf8Leser lt(text);
    Utf8Leser la(anfang);
    char32_t offen = 0; // the second first-level character of a text letter (ß: the second s)
    while (!la.fertig()) {
        const char32_t a = la.naechster();
        // Example: for text "Straße" and anfang "Straß", the letters S,t,r,a pass on the first
        // level. Then the typed ß must meet ß itself after case folding, which "Straße" gives and
        // "Strasse" (which has 's') does not.
        if (istUeberGrundbuchstabe(a)) {
            // Only the letter itself, in either case, and not half of an ß.
            if (offen != 0 || lt.fertig() || QChar::toCaseFolded(lt.naechster()) != QChar::toCaseFolded(a))
                return false;
            continue;
        }
        // A plain letter uses the pending half of the last text expansion first. For text "Straße"
        // and anfang "Strass", the two s pair with the two halves of ß.
        char32_t t = offen;
        offen = 0;
        if (t == 0) {
            if (lt.fertig())
                return false;
            const Faltung f = falte(lt.naechster());
            t = f.erster;
            offen = f.zweiter;
        }
        if (t != falte(a).erster)
            return false;
    }
    return true;
}

bool HatZeichenUeberGrundbuchstaben(std::string_view anfang)
{
    Utf8Leser l(anfang);
    while (!l.fertig())
        if (istUeberGrundbuchstabe(l.naechster()))
            return true;
    return false;
}

QString ZeichenUeberGrundbuchstaben(const QString& anfang)
{
    QString zeichen;
    for (const char32_t c : anfang.toUcs4())
        if (istUeberGrundbuchstabe(c))
            zeichen += QString::fromUcs4(&c, 1);
    return zeichen;
}

QString DeutscheGrundform(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The text goes through UTF-8 so that the same reader and folding serve here as in the
    // comparisons.
    FaltLeser leser(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    QString form;
    while (!leser.fertig()) {
        const char32_t c = leser.naechster();
        form += QString::fromUcs4(&c, 1);
    }
    return form;
}

bool RegistriereDeutscheSortierung(sqlite3* verbindung)
{
    if (!verbindung)
        return false;
    faltungstabelle(); // built once here rather than inside the first comparison
    // True only when SQLite answers SQLITE_OK. The collation has no user data and no destructor.
    return sqlite3_create_collation_v2(verbindung, DeutscheSortierung, SQLITE_UTF8, nullptr, &sqliteVergleich, nullptr)
        == SQLITE_OK;
}
