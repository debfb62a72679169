/*
 * Reads a report project file into a Berichtsprojektinhalt, checking every element and attribute
 * and throwing Fehler with the line and column of the first fault it meets. LeseBerichtsprojekt
 * decodes the file's bytes (UTF-8, else Windows-1252) and hands the text to
 * LeseBerichtsprojektText, which runs one Leser over it. Leser pulls tokens through weiter(),
 * which records where each start tag lies in the text so that messages can point at the tag or at
 * one attribute inside it. kind() walks an element's children, and each element reader consumes
 * its own end tag. Numbers are bounded in the current report's unit, so bericht() sets that unit
 * before any child is read.
 */
#include "platform/berichtsleser.h"

#include "platform/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Qt's own texts of the most common XML faults, in German; others keep Qt's wording.
QString XmlFehlertext(const QXmlStreamReader& xml)
{
    // Checked by error code first, so a premature end gets the German text whatever wording Qt
    // uses for it.
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return u"Die Datei endet, bevor alle Elemente geschlossen sind."_s;
    // The table below matches Qt's English message exactly; a message that differs in any
    // character falls through to the generic wrapper at the end.
    const QString qt = xml.errorString();
    static const QList<std::pair<QString, QString>> uebersetzt{
        {u"Opening and ending tag mismatch."_s, u"Anfangs- und End-Tag passen nicht zusammen."_s},
        {u"Attribute redefined."_s, u"Ein Attribut steht zweimal im selben Element."_s},
        {u"Extra content at end of document."_s, u"Nach dem Ende von <berichtsprojekt> folgt noch etwas."_s},
        {u"Premature end of document."_s, u"Die Datei endet, bevor alle Elemente geschlossen sind."_s},
        {u"Start tag expected."_s, u"Die Datei beginnt nicht mit einem Element."_s},
        {u"Invalid XML character."_s, u"Die Datei enthält ein Zeichen, das in XML nicht stehen darf."_s},
    };
    for (const auto& [englisch, deutsch] : uebersetzt) {
        if (qt == englisch)
            return deutsch;
    }
    return u"Die Datei ist kein gültiges XML (%1)."_s.arg(qt);
}

// UTF-8; a file that is not valid UTF-8 came from an editor that saves
// Windows-1252 ("ANSI"): Latin-1 but for the quotes, dashes and the euro sign.
QString Entschluesselt(const QByteArray& daten)
{
    // Stateless decoding of the whole buffer at once, so hasError() afterwards tells whether any
    // byte sequence was invalid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(daten);
    if (utf8.hasError()) {
        static constexpr char16_t Windows1252[32] = {
            u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
            u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
            u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
            u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};
        // Every byte becomes one character here; only bytes 0x80 to 0x9F are then replaced through
        // the 32-entry table, indexed by the byte minus 0x80. All other bytes keep their Latin-1
        // meaning.
        text = QString::fromLatin1(daten);
        for (QChar& c : text) {
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = QChar(Windows1252[c.unicode() - 0x80]);
        }
    }
    // A leading byte order mark is dropped in either decoding, so it can never reach the XML
    // reader as text before the root element.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// One allowed word of an attribute and the number auswahl() returns for it; the word must be a
// null-terminated literal.
struct Auswahl {
    const char16_t* wort;
    int wert;
};

// What a number of the file measures, and so how large it may be.
enum class Mass {
    Lage,   // x, y: up to a page's length either way
    Laenge, // widths, heights, margins: up to a page's length
    Punkte, // font sizes and line widths in points
};

// The long side of the largest paper a report can have (A3): no length on a
// page needs more, and nothing larger reaches the drawing.
constexpr double GroessteSeiteMm = 420;
// Bound for Mass::Punkte numbers; unlike lengths it does not depend on the report's unit.
constexpr double HoechstePunkte = 1000;

// A text of the file quoted in a message: its beginning only.
QString Anfang(QStringView text)
{
    // For example, a 100-character text becomes its first 80 characters followed by "…"; one of 80
    // or fewer is returned whole.
    constexpr qsizetype Zeichen = 80;
    if (text.size() <= Zeichen)
        return text.toString();
    return text.first(Zeichen).toString() + u"…"_s;
}

QString Zahltext(double zahl)
{
    // Four significant digits with a decimal comma, as the messages are German: 29.7 gives "29,7",
    // 1000 gives "1000".
    return QString::number(zahl, 'g', 4).replace(u'.', u',');
}

QString Einheitenname(Berichtseinheit einheit)
{
    switch (einheit) {
    case Berichtseinheit::Millimeter:
        return u"mm"_s;
    case Berichtseinheit::Zoll:
        return u"Zoll"_s;
    case Berichtseinheit::Zentimeter:
        // Centimetres, and any value not listed above, fall through to "cm".
        break;
    }
    return u"cm"_s;
}

// Reads one project text in a single pass, strictly in document order; it throws at the first
// fault and holds no result of its own besides the names and units it needs for later checks.
class Leser {
public:
    // The XML reader is fed the QString itself, so its character offsets are indices into m_text;
    // the table of line starts turns such an index into a line and column. m_text is a reference,
    // so the caller's string must outlive the reader.
    Leser(const QString& text, const QString& pfad) : m_text(text), m_pfad(pfad), m_xml(text)
    {
        m_zeilenanfaenge.append(0);
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (m_text.at(i) == u'\n')
                m_zeilenanfaenge.append(i + 1);
        }
    }

    Berichtsprojektinhalt lies()
    {
        Berichtsprojektinhalt projekt;
        projekt.datei = m_pfad;
        if (m_text.trimmed().isEmpty())
            fehler({1, 1}, u"Die Datei ist leer."_s);
        // Skips the prolog (declaration, comments, processing instructions) up to the first
        // element; a file with none ends in the message below.
        for (;;) {
            const auto art = weiter();
            if (art == QXmlStreamReader::StartElement)
                break;
            if (art == QXmlStreamReader::EndDocument)
                fehler(ort(m_text.size()), u"Die Datei enthält kein Element <berichtsprojekt>."_s);
        }
        if (m_xml.name() != "berichtsprojekt"_L1)
            fehlerHier(u"Das äußerste Element muss <berichtsprojekt> heißen, nicht <%1>."_s.arg(m_xml.name()));
        pruefeAttribute({u"version", u"einheit"});
        projekt.version = version();
        projekt.einheit = einheit();
        // Reports without an einheit of their own fall back to this; without one on the project,
        // centimetres apply.
        m_projekteinheit = projekt.einheit.value_or(Berichtseinheit::Zentimeter);
        while (kind()) {
            if (m_xml.name() == "bericht"_L1)
                projekt.berichte.append(bericht());
            else
                unbekanntesElement(u"berichtsprojekt"_s);
        }
        // Reads on to the end so that anything malformed after the root element still raises an
        // XML fault in weiter().
        while (!m_xml.atEnd())
            weiter();
        return projekt;
    }

private:
    // One-based line and column, as shown in every message.
    struct Ort {
        qsizetype zeile;
        qsizetype spalte;
    };

    // --- Places and faults ---------------------------------------------------

    Ort ort(qsizetype index) const
    {
        const auto nach = std::upper_bound(m_zeilenanfaenge.cbegin(), m_zeilenanfaenge.cend(), index);
        const qsizetype zeile = nach - m_zeilenanfaenge.cbegin();
        return {zeile, index - m_zeilenanfaenge.at(zeile - 1) + 1};
    }

    // Every fault of the reader ends here; the message names the file, the place and what is
    // wrong.
    [[noreturn]] void fehler(Ort wo, const QString& was) const
    {
        throw Fehler(u"Die Berichtsdatei \"%1\" ist fehlerhaft.\nZeile %2, Spalte %3: %4"_s.arg(m_pfad)
                         .arg(wo.zeile)
                         .arg(wo.spalte)
                         .arg(was));
    }

    // At the "<" of the element just read.
    [[noreturn]] void fehlerHier(const QString& was) const { fehler(ort(m_tagAnfang), was); }

    // At the attribute's name inside the element just read.
    [[noreturn]] void fehlerAmAttribut(const QString& name, const QString& was) const
    {
        // Searches only the text of the last start tag, from its "<" to just behind its ">".
        const QString tag = m_text.mid(m_tagAnfang, m_tagEnde - m_tagAnfang);
        // The lookbehind keeps a name from matching at the tail of a longer one: "hoehe" does not
        // match inside "maxhoehe=". When nothing matches, the message points at the tag's "<".
        const QRegularExpression muster(u"(?<![\\w.:-])"_s + QRegularExpression::escape(name) + u"\\s*="_s);
        const QRegularExpressionMatch treffer = muster.match(tag);
        fehler(ort(m_tagAnfang + (treffer.hasMatch() ? treffer.capturedStart() : 0)), was);
    }

    // At the first letter of the text just read (the reader stands behind it).
    [[noreturn]] void fehlerImText(const QString& was) const
    {
        // The reader's text is decoded, so it may not occur literally in the file (for instance
        // when it holds entity references); then the reader's own line and column are used.
        const QString text = m_xml.text().trimmed().toString();
        // Searches backwards from where the reader stands, so the nearest earlier occurrence is
        // taken.
        const qsizetype stelle = m_text.lastIndexOf(text, m_xml.characterOffset());
        if (stelle < 0)
            fehler({m_xml.lineNumber(), m_xml.columnNumber() + 1}, was);
        fehler(ort(stelle), was);
    }

    [[noreturn]] void unbekanntesElement(const QString& eltern) const
    {
        // Both names are cut to their beginning, as either may come straight from the file.
        fehlerHier(u"Unbekanntes Element <%1> in <%2>."_s.arg(Anfang(m_xml.name()), Anfang(eltern)));
    }

    // --- Reading -------------------------------------------------------------

    QXmlStreamReader::TokenType weiter()
    {
        // Every token of the file passes through here, so no XML fault can go unreported.
        const auto art = m_xml.readNext();
        if (m_xml.hasError())
            fehler({m_xml.lineNumber(), m_xml.columnNumber() + 1}, XmlFehlertext(m_xml));
        if (art == QXmlStreamReader::StartElement) {
            // The reader stands right behind the tag's ">"; no "<" can occur inside a tag.
            m_tagEnde = m_xml.characterOffset();
            // Searching back from the character before the offset finds the tag's own "<"; clamped
            // to 0 when none is found.
            m_tagAnfang = std::max<qsizetype>(0, m_text.lastIndexOf(u'<', m_tagEnde - 1));
            // Remembered because later steps read further tokens and the reader's name then
            // changes.
            m_element = m_xml.name().toString();
        }
        return art;
    }

    // The next child element of the element being read, or false at its end.
    bool kind()
    {
        for (;;) {
            // A child's start tag returns true; an end tag is the end of the element being read,
            // already consumed when false is returned. Comments and processing instructions are
            // skipped.
            switch (weiter()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
                return false;
            case QXmlStreamReader::Characters:
                // Blank text between elements is allowed; anything else is a fault, quoted from
                // its first letter.
                if (!m_xml.isWhitespace())
                    fehlerImText(u"Hier darf kein Text stehen: \"%1\"."_s.arg(Anfang(m_xml.text().trimmed())));
                break;
            default:
                break;
            }
        }
    }

    // An element without content: nothing but blanks up to its end.
    void leer()
    {
        // Saved before kind(), which would overwrite m_element with a child's name.
        const QString name = m_element;
        if (kind())
            unbekanntesElement(name);
    }

    // The text inside <text>...</text>, each line without its indentation.
    QString inhalt()
    {
        // Saved because a child element would change m_element before the message names the
        // parent.
        const QString name = m_element;
        QString text;
        for (;;) {
            const auto art = weiter();
            // CDATA arrives as Characters too and is joined in; comments and processing
            // instructions are skipped.
            if (art == QXmlStreamReader::Characters)
                text += m_xml.text();
            else if (art == QXmlStreamReader::StartElement)
                unbekanntesElement(name);
            else if (art == QXmlStreamReader::EndElement || art == QXmlStreamReader::EndDocument)
                break;
        }
        // For example "\n    Zeile 1\n    Zeile 2\n  " becomes "Zeile 1\nZeile 2": the whole is
        // trimmed, then each line on both sides.
        QStringList zeilen = text.trimmed().split(u'\n');
        for (QString& z : zeilen)
            z = z.trimmed();
        return zeilen.join(u'\n');
    }

    // --- Attributes ----------------------------------------------------------

    void pruefeAttribute(std::initializer_list<const char16_t*> erlaubt) const
    {
        // Compares the qualified name, so an attribute with a namespace prefix counts as unknown
        // even when its local name is allowed.
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            const bool bekannt = std::any_of(erlaubt.begin(), erlaubt.end(),
                                             [&](const char16_t* n) { return a.qualifiedName() == QStringView(n); });
            if (!bekannt)
                fehlerAmAttribut(a.qualifiedName().toString(), u"Unbekanntes Attribut %1 im Element <%2>."_s.arg(
                                                                   Anfang(a.qualifiedName()), Anfang(m_element)));
        }
    }

    bool hat(const QString& name) const { return m_xml.attributes().hasAttribute(name); }
    QString wert(const QString& name) const { return m_xml.attributes().value(name).toString(); }

    // A missing attribute has no place of its own, so the fault points at the element's "<".
    QString pflicht(const QString& name) const
    {
        if (!hat(name))
            fehlerHier(u"Dem Element <%1> fehlt das Attribut %2."_s.arg(m_element, name));
        return wert(name);
    }

    // Decimal comma or point; only a place may be negative, and nothing is
    // larger than a page can hold, so no number overflows the drawing.
    double zahl(const QString& name, Mass mass) const
    {
        // A present but empty attribute fails the number test below rather than the presence test.
        const QString text = pflicht(name).trimmed();
        QString punkt = text;
        punkt.replace(u',', u'.');
        bool ok = false;
        // The comma is made a point and the C locale parses it, so "1,5" and "1.5" both give 1.5,
        // while "1.000,5" becomes "1.000.5" and is rejected.
        const double z = QLocale::c().toDouble(punkt, &ok);
        // Rejects infinities and NaN as well as text that is no number.
        if (!ok || !std::isfinite(z))
            fehlerAmAttribut(name,
                             u"Das Attribut %1 braucht eine Zahl wie 1,5, nicht \"%2\"."_s.arg(name, Anfang(text)));
        // Zero passes here for every kind of number; callers that need more test it themselves.
        if (z < 0 && mass != Mass::Lage)
            fehlerAmAttribut(name, u"Das Attribut %1 darf nicht negativ sein (%2)."_s.arg(name, Anfang(text)));
        if (mass == Mass::Punkte) {
            if (z > HoechstePunkte)
                fehlerAmAttribut(name, u"Das Attribut %1 darf höchstens %2 Punkt sein, nicht \"%3\"."_s.arg(
                                           name, Zahltext(HoechstePunkte), Anfang(text)));
            return z;
        }
        // The bound depends on the unit of the report being read: with a unit of 10 mm it is 420 /
        // 10 = 42, so a width of 43 is rejected and a place may lie between −42 and 42.
        const double grenze = GroessteSeiteMm / MillimeterJe(m_einheit);
        if (std::abs(z) > grenze) {
            const QString bereich = mass == Mass::Lage
                                        ? u"zwischen %1 und %2 liegen"_s.arg(Zahltext(-grenze), Zahltext(grenze))
                                        : u"höchstens %1 sein"_s.arg(Zahltext(grenze));
            fehlerAmAttribut(name, u"Das Attribut %1 muss %2 (so lang ist die größte Seite, A3, in %3), nicht "
                                   u"\"%4\"."_s.arg(name, bereich, Einheitenname(m_einheit), Anfang(text)));
        }
        return z;
    }

    // The default is returned as it is, without the range checks.
    double zahl(const QString& name, double standard, Mass mass) const
    {
        return hat(name) ? zahl(name, mass) : standard;
    }

    bool jaNein(const QString& name, bool standard) const
    {
        if (!hat(name))
            return standard;
        // Only the exact words "ja" and "nein" after trimming, in that case; "Ja" or "1" are
        // faults.
        const QString w = wert(name).trimmed();
        if (w == "ja"_L1)
            return true;
        if (w == "nein"_L1)
            return false;
        fehlerAmAttribut(name, u"Das Attribut %1 braucht ja oder nein, nicht \"%2\"."_s.arg(name, Anfang(w)));
    }

    // Returns the number of the first word that matches exactly; the message lists all allowed
    // words in the given order. Callers check hat() first, as a missing attribute reads as an
    // empty word and fails.
    int auswahl(const QString& name, std::initializer_list<Auswahl> werte) const
    {
        const QString w = wert(name).trimmed();
        QStringList namen;
        for (const Auswahl& a : werte) {
            if (w == QStringView(a.wort))
                return a.wert;
            namen << QString::fromUtf16(a.wort);
        }
        fehlerAmAttribut(name, u"Das Attribut %1 braucht einen dieser Werte: %2; nicht \"%3\"."_s.arg(
                                   name, namen.join(u", "_s), Anfang(w)));
    }

    int version() const
    {
        // Required on <berichtsprojekt>: a whole number from 1 up to the highest version this
        // program reads.
        const QString text = pflicht(u"version"_s).trimmed();
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok || v < 1)
            fehlerAmAttribut(u"version"_s,
                             u"Die Version muss eine ganze Zahl ab 1 sein, nicht \"%1\"."_s.arg(Anfang(text)));
        if (v > BerichtsformatVersion)
            fehlerAmAttribut(u"version"_s,
                             u"Die Datei hat Version %1; dieses Programm liest Dateien bis Version %2."_s.arg(v).arg(
                                 BerichtsformatVersion));
        return v;
    }

    std::optional<Berichtseinheit> einheit() const
    {
        if (!hat(u"einheit"_s))
            return std::nullopt;
        // The words map to the enum's values through int, since auswahl() returns int.
        return static_cast<Berichtseinheit>(auswahl(u"einheit"_s, {{u"cm", int(Berichtseinheit::Zentimeter)},
                                                                   {u"mm", int(Berichtseinheit::Millimeter)},
                                                                   {u"in", int(Berichtseinheit::Zoll)}}));
    }

    // Splits "{...}" pieces off; "{{" and "}}" stand for the braces themselves.
    Textvorlage vorlage(const QString& text, bool felderErlaubt, const std::function<void(const QString&)>& melde) const
    {
        // For example "Seite {#Seite} von {{x}}" gives the text "Seite ", a page number, then the
        // text " von {x}".
        Textvorlage v;
        QString fest;
        // Flushes the literal text gathered so far, so that texts and placeholders keep their
        // order; empty runs add no piece.
        const auto festAbschliessen = [&] {
            if (!fest.isEmpty())
                v.stuecke.append({Textvorlage::Art::Text, fest});
            fest.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Tested before the "{" case so that "}}" stands for one brace; a single "}" is kept
            // as plain text.
            if (c == u'}' && i + 1 < text.size() && text.at(i + 1) == u'}') {
                fest += c;
                ++i;
                continue;
            }
            if (c != u'{') {
                fest += c;
                continue;
            }
            if (i + 1 < text.size() && text.at(i + 1) == u'{') {
                fest += c;
                ++i;
                continue;
            }
            // Both callers pass a melde that throws, so a fault here ends reading the file.
            const qsizetype ende = text.indexOf(u'}', i + 1);
            if (ende < 0)
                melde(u"Eine geschweifte Klammer { ist nicht geschlossen: \"%1\"."_s.arg(text.mid(i, 30)));
            const QString name = text.mid(i + 1, ende - i - 1).trimmed();
            festAbschliessen();
            if (name.isEmpty())
                melde(u"Zwischen { und } fehlt ein Name."_s);
            if (name.startsWith(u'#')) {
                const QString variable = name.mid(1);
                if (variable == "Seite"_L1)
                    v.stuecke.append({Textvorlage::Art::Seite, {}});
                else if (variable == "Seiten"_L1)
                    v.stuecke.append({Textvorlage::Art::Seiten, {}});
                else if (variable == "Heute"_L1)
                    v.stuecke.append({Textvorlage::Art::Heute, {}});
                else
                    melde(u"Unbekannte Variable {%1}; es gibt {#Seite}, {#Seiten} und {#Heute}."_s.arg(name));
            } else if (name.startsWith("Feld:"_L1)) {
                if (!felderErlaubt)
                    melde(u"{%1}: Felder einer Datenverbindung gibt es nur im Band <detail>."_s.arg(name));
                // "{Feld: Name}" gives the field "Name": the prefix is cut and the rest trimmed.
                v.stuecke.append({Textvorlage::Art::Feld, name.mid(5).trimmed()});
            } else {
                // Any other name is a parameter, resolved from the run's parameters.
                v.stuecke.append({Textvorlage::Art::Parameter, name});
            }
            // The loop's increment then steps past the "}".
            i = ende;
        }
        festAbschliessen();
        return v;
    }

    Textvorlage vorlageAus(const QString& attribut, bool felderErlaubt) const
    {
        // Faults in the template point at the attribute inside the tag.
        return vorlage(wert(attribut), felderErlaubt, [&](const QString& was) { fehlerAmAttribut(attribut, was); });
    }

    Farbvorlage farbe(const QString& name, bool felderErlaubt) const
    {
        Farbvorlage f;
        // An absent attribute gives an empty Farbvorlage; callers get neither a fixed colour nor a
        // template.
        if (!hat(name))
            return f;
        const QString text = wert(name);
        // A colour with a placeholder is kept as a template and can only be checked once its text
        // is known; any other value must be a colour now.
        if (text.contains(u'{')) {
            f.ausText = vorlageAus(name, felderErlaubt);
            return f;
        }
        const std::optional<QColor> farbe = BerichtsfarbeAusText(text);
        if (!farbe)
            fehlerAmAttribut(name, u"Das Attribut %1 braucht eine Farbe wie clBlack, clNavy, eine Zahl oder "
                                   u"#rrggbb, nicht \"%2\"."_s.arg(name, Anfang(text)));
        f.fest = *farbe;
        return f;
    }

    // --- Elements ------------------------------------------------------------

    Berichtsvorlage bericht()
    {
        // A report may carry its own unit; its name must be given, not blank, and unique in the
        // file.
        pruefeAttribute({u"name", u"einheit"});
        Berichtsvorlage b;
        b.name = pflicht(u"name"_s).trimmed();
        if (b.name.isEmpty())
            fehlerAmAttribut(u"name"_s, u"Der Bericht braucht einen Namen."_s);
        // A set, not a search through the reports so far: a file of many reports is read in linear time.
        if (m_berichtsnamen.contains(b.name))
            fehlerAmAttribut(u"name"_s, u"Der Bericht \"%1\" steht zweimal in der Datei."_s.arg(Anfang(b.name)));
        // Names are compared after trimming, so " A " and "A" count as the same report.
        m_berichtsnamen.insert(b.name);
        b.einheit = einheit();
        // Without a unit of the file's own the holder's applies, centimetres or inches; the
        // bounds are those of centimetres, the larger numbers.
        m_einheit = b.einheit.value_or(m_projekteinheit);
        // The page element and each band may appear at most once, in any order; every other known
        // element belongs to the sheet itself.
        bool seiteGelesen = false;
        while (kind()) {
            const QString name = m_element;
            const auto einmal = [&](bool schonDa) {
                if (schonDa)
                    fehlerHier(u"Das Element <%1> steht zweimal im Bericht \"%2\"."_s.arg(name, b.name));
            };
            if (name == "seite"_L1) {
                einmal(seiteGelesen);
                seiteGelesen = true;
                seite(b);
            } else if (name == "seitenkopf"_L1) {
                einmal(b.seitenkopf.has_value());
                b.seitenkopf = band(false);
            } else if (name == "berichtskopf"_L1) {
                einmal(b.berichtskopf.has_value());
                b.berichtskopf = band(false);
            } else if (name == "detail"_L1) {
                einmal(b.detail.has_value());
                b.detail = band(true);
            } else if (name == "berichtsfuss"_L1) {
                einmal(b.berichtsfuss.has_value());
                b.berichtsfuss = band(false);
            } else if (name == "seitenfuss"_L1) {
                einmal(b.seitenfuss.has_value());
                b.seitenfuss = band(false);
            } else if (auto e = element(false)) {
                b.blatt.append(*e);
            } else {
                unbekanntesElement(u"bericht"_s);
            }
        }
        return b;
    }

    void seite(Berichtsvorlage& b)
    {
        // Absent format and orientation keep the defaults of Berichtsvorlage.
        pruefeAttribute({u"format", u"lage", u"rand", u"rand-oben", u"rand-unten", u"rand-links", u"rand-rechts"});
        if (hat(u"format"_s))
            b.format = static_cast<QPageSize::PageSizeId>(auswahl(u"format"_s, {{u"A4", QPageSize::A4},
                                                                                {u"A5", QPageSize::A5},
                                                                                {u"A3", QPageSize::A3},
                                                                                {u"Letter", QPageSize::Letter}}));
        if (hat(u"lage"_s))
            b.lage = static_cast<QPageLayout::Orientation>(
                auswahl(u"lage"_s, {{u"hoch", QPageLayout::Portrait}, {u"quer", QPageLayout::Landscape}}));
        // Each side falls back to rand, which falls back to 0: rand="1" rand-links="2" gives
        // margins of 2, 1, 1 and 1.
        const double rand = zahl(u"rand"_s, 0, Mass::Laenge);
        b.rand = QMarginsF(zahl(u"rand-links"_s, rand, Mass::Laenge), zahl(u"rand-oben"_s, rand, Mass::Laenge),
                           zahl(u"rand-rechts"_s, rand, Mass::Laenge), zahl(u"rand-unten"_s, rand, Mass::Laenge));
        // The margins must leave some of the paper to print on.
        QSizeF papier = QPageSize(b.format).size(QPageSize::Millimeter) / MillimeterJe(m_einheit);
        // The paper is measured in the report's unit; for A4 (210 × 297 mm) with a unit of 10 mm,
        // left plus right must stay below 21, and in landscape below 29.7.
        if (b.lage == QPageLayout::Landscape)
            papier.transpose();
        if (b.rand.left() + b.rand.right() >= papier.width() || b.rand.top() + b.rand.bottom() >= papier.height())
            fehlerHier(u"Die Ränder lassen von der Seite (%1 × %2 %3) nichts übrig."_s.arg(
                Zahltext(papier.width()), Zahltext(papier.height()), Einheitenname(m_einheit)));
        leer();
    }

    Berichtsband band(bool detail)
    {
        // Only the detail band carries a data connection, and only it may use fields.
        if (detail)
            pruefeAttribute({u"hoehe", u"daten"});
        else
            pruefeAttribute({u"hoehe"});
        Berichtsband band;
        band.hoehe = zahl(u"hoehe"_s, Mass::Laenge);
        if (detail) {
            band.daten = pflicht(u"daten"_s).trimmed();
            if (band.daten.isEmpty())
                fehlerAmAttribut(u"daten"_s, u"Das Band <detail> braucht den Namen einer Datenverbindung."_s);
        }
        // Saved for the message, as kind() changes m_element.
        const QString name = m_element;
        while (kind()) {
            // Elements inside a band may not have maxhoehe.
            if (auto e = element(detail, true))
                band.elemente.append(*e);
            else
                unbekanntesElement(name);
        }
        return band;
    }

    QRectF kasten() const
    {
        // A braced list evaluates left to right, so the first faulty attribute in x, y, breite,
        // hoehe order is reported.
        return {zahl(u"x"_s, Mass::Lage), zahl(u"y"_s, Mass::Lage), zahl(u"breite"_s, Mass::Laenge),
                zahl(u"hoehe"_s, Mass::Laenge)};
    }

    // The element just started, or nothing when it is none of ours.
    std::optional<Berichtselement> element(bool imDetail, bool imBand = false)
    {
        // Each branch checks its attributes first, so an unknown attribute is reported before any
        // bad value.
        const QString name = m_element;
        Berichtselement e;
        if (name == "text"_L1) {
            pruefeAttribute({u"x", u"y", u"breite", u"hoehe", u"schrift", u"groesse", u"fett", u"kursiv",
                             u"ausrichtung", u"senkrecht", u"farbe", u"umbruch", u"maxhoehe"});
            e.art = Berichtselement::Art::Text;
            e.kasten = kasten();
            if (hat(u"maxhoehe"_s)) {
                // A band keeps its height, so only a text of the sheet itself can take the room below it.
                if (imBand)
                    fehlerAmAttribut(u"maxhoehe"_s, u"Das Attribut maxhoehe gibt es nur für Texte, die direkt im "
                                                    u"Bericht stehen, nicht in einem Band."_s);
                e.maxhoehe = zahl(u"maxhoehe"_s, Mass::Laenge);
                if (e.maxhoehe < e.kasten.height())
                    fehlerAmAttribut(u"maxhoehe"_s, u"Das Attribut maxhoehe darf nicht kleiner sein als hoehe."_s);
            }
            if (hat(u"schrift"_s))
                e.schrift = wert(u"schrift"_s).trimmed();
            // The default comes from the element itself; a size of 0 passes zahl() and is rejected
            // just below.
            e.groesse = zahl(u"groesse"_s, e.groesse, Mass::Punkte);
            if (e.groesse <= 0)
                fehlerAmAttribut(u"groesse"_s, u"Die Schriftgröße muss größer als 0 sein."_s);
            e.fett = jaNein(u"fett"_s, false);
            e.kursiv = jaNein(u"kursiv"_s, false);
            e.umbruch = jaNein(u"umbruch"_s, false);
            int waagerecht = Qt::AlignLeft;
            int senkrecht = Qt::AlignTop;
            if (hat(u"ausrichtung"_s))
                waagerecht = auswahl(u"ausrichtung"_s, {{u"links", Qt::AlignLeft},
                                                        {u"mitte", Qt::AlignHCenter},
                                                        {u"rechts", Qt::AlignRight},
                                                        {u"block", Qt::AlignJustify}});
            if (hat(u"senkrecht"_s))
                senkrecht =
                    auswahl(u"senkrecht"_s,
                            {{u"oben", Qt::AlignTop}, {u"mitte", Qt::AlignVCenter}, {u"unten", Qt::AlignBottom}});
            e.ausrichtung = Qt::Alignment(waagerecht | senkrecht);
            e.farbe = farbe(u"farbe"_s, imDetail);
            // Saved so that faults in the text's template point at the <text> tag, as the text has
            // no attribute to point at.
            const qsizetype anfang = m_tagAnfang;
            const QString text = inhalt();
            e.text = vorlage(text, imDetail, [&](const QString& was) { fehler(ort(anfang), was); });
            // Returns here because inhalt() has already consumed the end tag; the other elements
            // fall through to leer().
            return e;
        }
        if (name == "linie"_L1) {
            pruefeAttribute({u"x1", u"y1", u"x2", u"y2", u"staerke", u"farbe"});
            e.art = Berichtselement::Art::Linie;
            e.linie = QLineF(zahl(u"x1"_s, Mass::Lage), zahl(u"y1"_s, Mass::Lage), zahl(u"x2"_s, Mass::Lage),
                             zahl(u"y2"_s, Mass::Lage));
            e.staerke = zahl(u"staerke"_s, e.staerke, Mass::Punkte);
            e.farbe = farbe(u"farbe"_s, imDetail);
        } else if (name == "rechteck"_L1) {
            pruefeAttribute({u"x", u"y", u"breite", u"hoehe", u"rahmen", u"fuellung", u"staerke"});
            e.art = Berichtselement::Art::Rechteck;
            e.kasten = kasten();
            e.rahmen = farbe(u"rahmen"_s, imDetail);
            e.fuellung = farbe(u"fuellung"_s, imDetail);
            e.staerke = zahl(u"staerke"_s, e.staerke, Mass::Punkte);
        } else if (name == "bild"_L1) {
            pruefeAttribute({u"x", u"y", u"breite", u"hoehe", u"datei", u"zeichnung", u"feld"});
            e.art = Berichtselement::Art::Bild;
            e.kasten = kasten();
            // Counts the sources given; none and two or three are the same fault.
            const int quellen = int(hat(u"datei"_s)) + int(hat(u"zeichnung"_s)) + int(hat(u"feld"_s));
            if (quellen != 1)
                fehlerHier(u"Das Element <bild> braucht genau eines der Attribute datei, zeichnung oder feld."_s);
            if (hat(u"datei"_s)) {
                e.quelle = Berichtselement::Bildquelle::Datei;
                e.bildname = vorlageAus(u"datei"_s, imDetail);
            } else if (hat(u"zeichnung"_s)) {
                e.quelle = Berichtselement::Bildquelle::Zeichnung;
                e.bildname = vorlageAus(u"zeichnung"_s, imDetail);
            } else {
                if (!imDetail)
                    fehlerAmAttribut(u"feld"_s, u"Ein Bild aus einem Feld gibt es nur im Band <detail>."_s);
                e.quelle = Berichtselement::Bildquelle::Feld;
                // A field name is taken as it stands, not as a template.
                e.feld = wert(u"feld"_s).trimmed();
            }
        } else {
            // Nothing is consumed here; the caller decides whether the element is a fault.
            return std::nullopt;
        }
        // Each element reader consumes its end tag, so the caller's kind() loop finds the next
        // sibling.
        leer();
        return e;
    }

    const QString& m_text;
    QString m_pfad;
    QXmlStreamReader m_xml;
    QList<qsizetype> m_zeilenanfaenge;
    // Indices into m_text of the last start tag's "<" and of the position just behind its ">", set
    // by weiter().
    qsizetype m_tagAnfang = 0;
    qsizetype m_tagEnde = 0;
    // Name of the last element started, set by weiter() and overwritten by every start tag after
    // it.
    QString m_element;
    // Names of the reports read so far, for the duplicate check in bericht().
    QSet<QString> m_berichtsnamen;
    Berichtseinheit m_projekteinheit = Berichtseinheit::Zentimeter;
    // Set by bericht() before its children are read; every length and place check divides by it.
    Berichtseinheit m_einheit = Berichtseinheit::Zentimeter; // of the report being read
};

} // namespace

Berichtsprojektinhalt LeseBerichtsprojektText(const QString& text, const QString& pfad)
{
    // The path is used only in messages and stored in the result; nothing is read from it.
    return Leser(text, pfad).lies();
}

Berichtsprojektinhalt LeseBerichtsprojekt(const QString& pfad)
{
    QFile datei(pfad);
    // A directory gets the same message as a file that cannot be opened.
    if (QFileInfo(pfad).isDir() || !datei.open(QIODevice::ReadOnly))
        throw Fehler(u"Die Berichtsdatei \"%1\" kann nicht gelesen werden."_s.arg(pfad));
    // Reads the whole file, then decodes it, so the reader sees one string with its offsets fixed.
    const QString text = Entschluesselt(datei.readAll());
    return LeseBerichtsprojektText(text, pfad);
}
