/*
 * Runs the command-line frame calculator. RechnerAusfuehren reads all options, then computes one
 * rider from them or hands a CSV file or standard input to CsvStapel. Both paths fill
 * Rahmeneingaben and take parameters from the Parameterquelle, with option values laid over them
 * by mitVorgaben. They compute through rechne or rechneMit and write through an Ausgabepuffer that
 * keeps the first write failure. CsvStapel reads records with CsvLeser, matches header names
 * through Spaltenschluessel and writes one output row per non-blank record. A Blattausgabe, when
 * given, writes a PDF sheet after each successful computation.
 */
#include "rechner/rechner.h"

#include "calc/zahltext.h"
#include "platform/programmversion.h"
#include "platform/zeichenkodierung.h"
#include "reports/ergebnisblatt.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

using namespace std::string_view_literals;

// A coded input: its name serves as option name, header name and message text, and hoechster is
// the highest code accepted, the lowest being 0.
struct Code {
    std::string_view name;
    int hoechster;
};
// The order matters: indexes 0, 1 and 2 map to Rahmentyp, Fahrstil and Geschlecht in codewert,
// spalteCode and codeTexte alike.
constexpr std::array<Code, 3> codes{{{"Rahmentyp"sv, 5}, {"Fahrstil"sv, 2}, {"Geschlecht"sv, 1}}};

int& codewert(Rahmeneingaben& e, std::size_t i)
{
    // Every index above 1 lands on Geschlecht, so callers pass only 0..2.
    return i == 0 ? e.Rahmentyp : (i == 1 ? e.Fahrstil : e.Geschlecht);
}

// Index order is shared with vorgabe, parametertext, parameterherkunft and spalteParameter. Index
// 4, Federgabel, is the only name matched without regard to case, as an option and as a header.
constexpr std::array<std::string_view, 5> parameternamen{"alpha"sv, "beta"sv, "b"sv, "f"sv, "Federgabel"sv};

std::optional<std::string>& vorgabe(Parametervorgaben& v, std::size_t i)
{
    // Maps an index of parameternamen to its member; every index from 4 up gives Federgabel.
    switch (i) {
    case 0: return v.alpha;
    case 1: return v.beta;
    case 2: return v.b;
    case 3: return v.f;
    default: return v.Federgabel;
    }
}

std::string& parametertext(Parametertexte& t, std::size_t i)
{
    // The same index order, on the texts that Parameter_umwandeln converts.
    switch (i) {
    case 0: return t.alpha;
    case 1: return t.beta;
    case 2: return t.b;
    case 3: return t.f;
    default: return t.Federgabel;
    }
}

std::string& parameterherkunft(Parametertexte& t, std::size_t i)
{
    // The origin text beside each parameter; mitVorgaben and CSV cells overwrite it with the
    // option or column that supplied the value.
    switch (i) {
    case 0: return t.alphaHerkunft;
    case 1: return t.betaHerkunft;
    case 2: return t.bHerkunft;
    case 3: return t.fHerkunft;
    default: return t.FedergabelHerkunft;
    }
}

bool gleichOhneGross(std::string_view a, std::string_view b)
{
    // Texts of different lengths never match; otherwise bytes are compared through tolower, so
    // "FEDERGABEL" equals "Federgabel".
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view ohneRandblanks(std::string_view s)
{
    // Every byte up to 32 counts as blank, control characters included; bytes above 32 stay.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

std::optional<int> leseCode(std::string_view text, int hoechster)
{
    // Blanks around the code are dropped first, so " 3 " reads as 3.
    text = ohneRandblanks(text);
    int wert = -1;
    // from_chars must consume the whole text. "3a" stops early and is refused, as are an empty
    // text, "-1" and any value above hoechster, such as 6 for Rahmentyp.
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size() || wert < 0 || wert > hoechster)
        return std::nullopt;
    return wert;
}

// A value pasted whole into a cell would fill the message; cut on a character boundary.
std::string zitiert(std::string_view text)
{
    // A limit in bytes, not characters.
    constexpr std::size_t laenge = 40;
    std::string s = "»";
    if (text.size() <= laenge) {
        s += text;
    } else {
        std::size_t ende = laenge;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back over them puts the
        // cut before the character that straddles byte 40, which is then left out whole.
        while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80)
            --ende;
        s += text.substr(0, ende);
        s += "…";
    }
    s += "«";
    return s;
}

// German words for the failures a reader or writer meets in practice; the C
// library's own text for the rest.
std::string fehlerbeschreibung(int nummer)
{
    // Codes not listed fall through to strerror, whose text comes from the C library.
    switch (nummer) {
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
    case EFBIG: return "die Datei würde zu groß";
    case EPIPE: return "der Empfänger hat die Verbindung geschlossen";
    case EIO: return "Ein-/Ausgabefehler des Geräts";
    case EBADF: return "der Datenstrom ist nicht geöffnet";
    case EISDIR: return "das ist ein Verzeichnis";
    case ENOENT: return "die Datei gibt es nicht";
    case EACCES: return "keine Berechtigung";
    default: return std::strerror(nummer);
    }
}

// Collects the output without a call to the C library per field, and keeps the
// first failure to write: a batch that cannot write must not look successful.
class Ausgabepuffer {
public:
    // The 64 KiB buffer is reserved once, so appends usually do not reallocate.
    explicit Ausgabepuffer(std::FILE* datei) : m_datei(datei) { m_puffer.reserve(Blockgroesse); }
    ~Ausgabepuffer() { leeren(); }
    Ausgabepuffer(const Ausgabepuffer&) = delete;
    Ausgabepuffer& operator=(const Ausgabepuffer&) = delete;

    void text(std::string_view s)
    {
        m_puffer.append(s);
        // Flushes once the buffer passes 61440 bytes (65536 - 4096). Single characters from
        // zeichen never flush; they wait for the next text or leeren.
        if (m_puffer.size() > Blockgroesse - 4096)
            leeren();
    }
    void zeichen(char c) { m_puffer.push_back(c); }
    void csvFeld(std::string_view s)
    {
        // Fields without comma, quote, CR or LF go out bare. Others are quoted, with inner quotes
        // doubled: a"b,c becomes "a""b,c".
        if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
            text(s);
            return;
        }
        zeichen('"');
        for (char c : s) {
            if (c == '"')
                zeichen('"');
            zeichen(c);
        }
        zeichen('"');
    }
    void leeren()
    {
        // After the first failure nothing more is written, but the buffer is still cleared so
        // memory stays bounded.
        if (!m_puffer.empty() && m_fehler == 0) {
            // errno is cleared so an old value is not taken as this write's cause; EIO is recorded
            // when fwrite fails without setting errno.
            errno = 0;
            if (std::fwrite(m_puffer.data(), 1, m_puffer.size(), m_datei) != m_puffer.size())
                m_fehler = errno != 0 ? errno : EIO;
        }
        m_puffer.clear();
    }
    // Writes the rest through to the file; false when any write failed.
    bool abschliessen()
    {
        // Also flushes the stream, so a failure held back by stdio buffering (a full disk, a
        // closed pipe) is caught here; ferror also reports earlier failed writes.
        leeren();
        errno = 0;
        if ((std::fflush(m_datei) != 0 || std::ferror(m_datei)) && m_fehler == 0)
            m_fehler = errno != 0 ? errno : EIO;
        return m_fehler == 0;
    }
    int fehler() const { return m_fehler; }

private:
    // 64 KiB; CsvLeser has its own constant of the same size.
    static constexpr std::size_t Blockgroesse = 1 << 16;
    std::FILE* m_datei;
    std::string m_puffer;
    int m_fehler = 0;
};

// Writes one line to the error output without a prefix; callers add "veloka-rechner: " where they
// want it.
void meldung(std::FILE* fehlerausgabe, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), fehlerausgabe);
    std::fputc('\n', fehlerausgabe);
}

// Reports a failed output and gives status 2, the status shared by read and write failures.
int schreibfehler(std::FILE* fehlerausgabe, int nummer)
{
    meldung(fehlerausgabe, "veloka-rechner: die Ausgabe lässt sich nicht schreiben: " + fehlerbeschreibung(nummer) + ".");
    return 2;
}

// CSV records with standard quoting, read block by block: memory stays the
// same whatever the length of the input. The fields of a record are copied
// into one text and handed out as views once the record is complete, so no
// view points into storage that moves. A record that is not valid UTF-8 is
// read as Windows-1252 and handed out in UTF-8, decided record by record as
// for the settings file, since the input is read only once.
class CsvLeser {
public:
    // The read buffer is allocated once and refilled in place; m_pos and m_ende stay null until
    // the first fuellen.
    explicit CsvLeser(std::FILE* datei) : m_datei(datei), m_puffer(std::make_unique<char[]>(Blockgroesse)) {}

    // Peeks, so it may read the next block; true only when no byte remains.
    bool ende() { return vorschau() < 0; }
    std::size_t zeile() const { return m_zeile; }
    int lesefehler() const { return m_lesefehler; }
    char trenner() const { return m_trenner; }
    // The input began with the byte order mark of UTF-16, which is not read.
    bool utf16() const { return m_utf16; }

    // Before the header: the separator that a line "sep=;" in front of it
    // names (as Excel writes one), else the one of comma, semicolon and tab
    // that the header line holds most often outside quotes; a comma when none.
    void erkenneTrenner()
    {
        // The sep line and the header are examined only in the current block: the first 64 KiB of
        // the input, after any UTF-8 byte order mark.
        if (vorschau() < 0)
            return;
        const std::string_view block(m_pos, static_cast<std::size_t>(m_ende - m_pos));
        // Exactly one character must follow "sep=", then the end or a line break. "SEP=;" matches
        // too; "sep=;;" does not.
        if (block.size() >= 5 && gleichOhneGross(block.substr(0, 4), "sep=") &&
            (block.size() == 5 || block[5] == '\r' || block[5] == '\n')) {
            m_trenner = block[4];
            m_pos += 5;
            if (vorschau() == '\r')
                ++m_pos;
            if (vorschau() == '\n')
                ++m_pos;
            ++m_naechsteZeile;
            return;
        }
        // Counts only up to the first line break outside quotes, that is the header line;
        // separators inside quoted names do not count.
        std::size_t komma = 0, semikolon = 0, tab = 0;
        bool zitiert = false;
        for (const char c : block) {
            if (c == '"')
                zitiert = !zitiert;
            else if (zitiert)
                continue;
            else if (c == '\n' || c == '\r')
                break;
            else if (c == ',')
                ++komma;
            else if (c == ';')
                ++semikolon;
            else if (c == '\t')
                ++tab;
        }
        // On ties, semicolon beats comma and tab, and tab beats comma. For example, 2 commas and 2
        // semicolons give ';', and none of the three keeps ','.
        if (semikolon > 0 && semikolon >= komma && semikolon >= tab)
            m_trenner = ';';
        else if (tab > 0 && tab >= komma)
            m_trenner = '\t';
    }

    // Returns false when the record is malformed (a quote left open).
    bool naechsterDatensatz(std::vector<std::string_view>& felder)
    {
        // Fields collect in one text, with their end offsets in m_grenzen. Views are made only at
        // the end, once the text can no longer grow or be recoded.
        m_text.clear();
        m_grenzen.clear();
        // The record takes the number of the physical line it starts on; m_naechsteZeile runs
        // ahead over line breaks inside quotes and at the record's end.
        m_zeile = m_naechsteZeile;
        bool ok = true;
        for (;;) {
            // A quote opens quoting only as a field's first byte; elsewhere it is plain text, so
            // ab"c stays as it is.
            if (vorschau() == '"') {
                ++m_pos;
                // An unclosed quote can only end at the end of input, so the record is still
                // closed off normally and only flagged.
                ok = zitiertesFeld() && ok;
            }
            // Text after a closing quote up to the separator belongs to the field.
            bisZumTrenner();
            // Every field, empty ones included, gets a boundary; "a,,b" gives three fields with an
            // empty middle one.
            m_grenzen.push_back(m_text.size());
            const int c = vorschau();
            // vorschau returns the byte as unsigned, so the separator is compared in the same
            // form; a separator above 0x7F from a sep line still matches.
            if (c == static_cast<unsigned char>(m_trenner)) {
                ++m_pos;
                continue;
            }
            // CR, CRLF and LF all end the record; at the end of input (-1) the record ends without
            // consuming anything.
            if (c == '\r') {
                ++m_pos;
                if (vorschau() == '\n')
                    ++m_pos;
            } else if (c == '\n') {
                ++m_pos;
            }
            ++m_naechsteZeile;
            break;
        }
        // Validity is judged for the whole record, so one stray byte recodes all its fields. The
        // header and each line decide on their own.
        if (!QByteArrayView(m_text).isValidUtf8())
            alsWindows1252();
        // The views point into m_text and stay valid only until the next call.
        felder.clear();
        std::size_t anfang = 0;
        for (const std::size_t grenze : m_grenzen) {
            felder.emplace_back(m_text.data() + anfang, grenze - anfang);
            anfang = grenze;
        }
        return ok;
    }

private:
    static constexpr std::size_t Blockgroesse = 1 << 16;

    // Overwrites the previous block; only what was appended to m_text survives it.
    bool fuellen()
    {
        errno = 0;
        const std::size_t n = std::fread(m_puffer.get(), 1, Blockgroesse, m_datei);
        // Only the first error is kept, and only when nothing came back; a short or empty read at
        // the end of the file is no error.
        if (n == 0 && std::ferror(m_datei) && m_lesefehler == 0)
            m_lesefehler = errno != 0 ? errno : EIO;
        m_pos = m_puffer.get();
        m_ende = m_pos + n;
        // Only the first block is checked. A UTF-8 byte order mark is skipped; a UTF-16 one is
        // only flagged, and CsvStapel refuses that input.
        if (m_erster && n >= 3 && std::memcmp(m_pos, "\xEF\xBB\xBF", 3) == 0)
            m_pos += 3;
        else if (m_erster && n >= 2 &&
                 (std::memcmp(m_pos, "\xFF\xFE", 2) == 0 || std::memcmp(m_pos, "\xFE\xFF", 2) == 0))
            m_utf16 = true;
        m_erster = false;
        return m_pos < m_ende;
    }

    // Returns the next byte as 0..255 without consuming it, or -1 when the input is exhausted.
    int vorschau()
    {
        if (m_pos == m_ende && !fuellen())
            return -1;
        return static_cast<unsigned char>(*m_pos);
    }

    // After the opening quote; false when the input ends before the closing one.
    bool zitiertesFeld()
    {
        for (;;) {
            // Reaching the end of input inside quotes returns false; what was read so far stays in
            // m_text.
            if (m_pos == m_ende && !fuellen())
                return false;
            const std::size_t rest = static_cast<std::size_t>(m_ende - m_pos);
            // memchr searches only the current block; the text up to the quote, or the whole
            // block, is copied in one step.
            const auto* anfuehrung = static_cast<const char*>(std::memchr(m_pos, '"', rest));
            const char* bis = anfuehrung ? anfuehrung : m_ende;
            // Line breaks inside quotes still count, so later records keep their physical line
            // numbers.
            m_naechsteZeile += static_cast<std::size_t>(std::count(static_cast<const char*>(m_pos), bis, '\n'));
            m_text.append(m_pos, bis);
            m_pos = bis;
            if (!anfuehrung)
                continue;
            ++m_pos;
            // A quote followed by another is an escaped quote, and one quote goes into the field.
            // Any other byte, or the end of input, closes the field. vorschau refills, so a pair
            // split across two blocks is still seen.
            if (vorschau() != '"')
                return true;
            m_text.push_back('"');
            ++m_pos;
        }
    }

    void bisZumTrenner()
    {
        for (;;) {
            if (m_pos == m_ende && !fuellen())
                return;
            const char* p = m_pos;
            // Stops at the separator or a line break within the block; a quote here is ordinary
            // text.
            while (p < m_ende && *p != m_trenner && *p != '\n' && *p != '\r')
                ++p;
            m_text.append(m_pos, p);
            m_pos = p;
            // Refills and goes on only when the block ran out before any stop.
            if (p < m_ende)
                return;
        }
    }

    // Each field decoded on its own, so the field boundaries stay where they were.
    void alsWindows1252()
    {
        std::string text;
        // Each byte from 0x80 up grows to two or three UTF-8 bytes. One eighth more is a first
        // guess, and append grows past it when needed.
        text.reserve(m_text.size() + m_text.size() / 8);
        std::size_t anfang = 0;
        for (std::size_t& grenze : m_grenzen) {
            const QByteArray feld =
                AusWindows1252(QByteArrayView(m_text.data() + anfang, qsizetype(grenze - anfang))).toUtf8();
            anfang = grenze;
            text.append(feld.constData(), static_cast<std::size_t>(feld.size()));
            // Each boundary is rewritten in place to the end of its recoded field in the new text.
            grenze = text.size();
        }
        m_text = std::move(text);
    }

    std::FILE* m_datei;
    std::unique_ptr<char[]> m_puffer;
    const char* m_pos = nullptr;
    const char* m_ende = nullptr;
    bool m_erster = true;
    bool m_utf16 = false;
    // The default separator; erkenneTrenner may change it before the header is read.
    char m_trenner = ',';
    int m_lesefehler = 0;
    // m_zeile is the line of the record last returned; both counters start at 1.
    std::size_t m_zeile = 1;
    std::size_t m_naechsteZeile = 1;
    std::string m_text;
    std::vector<std::size_t> m_grenzen;
};

// The numbers are written into e, so the caller's inputs hold the parameters afterwards. On a
// calculation error the result is still returned, with its text in fehler, and the values it holds
// still go out.
Rechenergebnis rechneMit(Rahmeneingaben& e, const Parameterzahlen* zahlen, std::string& fehler)
{
    ParameterEinsetzen(e, *zahlen);
    Rechenergebnis r = berechneRahmen(e);
    if (r.fehler != Rechenfehler::keiner)
        fehler = Fehlertext(r.fehler);
    return r;
}

Rechenergebnis rechne(Rahmeneingaben& e, const Parametertexte& texte, std::string& fehler, bool& eingabefehler)
{
    // A parameter text that does not convert is an input error. fehler holds Parameter_umwandeln's
    // message, and the empty result gives no values.
    const auto zahlen = Parameter_umwandeln(texte, fehler);
    if (!zahlen) {
        eingabefehler = true;
        return {};
    }
    return rechneMit(e, &*zahlen, fehler);
}

Parametertexte mitVorgaben(Parametertexte t, const Parametervorgaben& v)
{
    // vorgabe needs a mutable reference, so it works on a copy of the options.
    Parametervorgaben kopie = v;
    for (std::size_t i = 0; i < parameternamen.size(); ++i)
        if (const auto& wert = vorgabe(kopie, i)) {
            parametertext(t, i) = *wert;
            // The origin names the option as typed: "Federgabel" becomes "der Option
            // --federgabel".
            std::string option = "--" + std::string(parameternamen[i]);
            for (auto& c : option)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            parameterherkunft(t, i) = "der Option " + option;
        }
    return t;
}

// Its exit statuses and column rules describe what RechnerAusfuehren and CsvStapel below do, so
// they must change together.
constexpr std::string_view hilfetext =
    "veloka-rechner: berechnet Rahmenmaße aus Körpermaßen (VELOKA Professionell)\n"
    "\n"
    "Ein Fahrer:\n"
    "  veloka-rechner --rahmentyp N --fahrstil N --geschlecht N \\\n"
    "      --koerpergroesse MM --armlaenge MM --unterarmlaenge MM --innenbeinlaenge MM \\\n"
    "      --oberschlaenge MM --unterschlaenge MM --rumpflaenge MM --schulterbreite MM \\\n"
    "      [--alpha GRAD] [--beta GRAD] [--b MM] [--f MM] [--federgabel MM] [--json]\n"
    "      [--name TEXT --pdf DATEI]   (schreibt das Ergebnisblatt des Fahrers als PDF)\n"
    "Viele Fahrer:\n"
    "  veloka-rechner --csv DATEI|-   (Kopfzeile mit Name, Rahmentyp, Fahrstil, Geschlecht,\n"
    "      den acht Maßen und wahlweise alpha, beta, b, f, Federgabel; Trennzeichen Komma,\n"
    "      Semikolon oder Tabulator; Dezimalkomma oder -punkt; UTF-8 oder Windows-1252;\n"
    "      unbekannte Spalten werden übergangen)\n"
    "      [--pdf-verzeichnis VERZEICHNIS]   (ein Ergebnisblatt je Fahrer, \"0002 Name.pdf\"\n"
    "      nach der Zeile in der Datei)\n"
    "\n"
    "Rahmentyp: 0 Rennrad, 1 Hardtail MTB, 2 MTB Federgabel, 3 Fullsuspension MTB,\n"
    "           4 Sport-Tourenbike, 5 Trekking- o. Reiserad\n"
    "Fahrstil:  0 Profi/Amateur, 1 Hobby, 2 gelegentlich;  Geschlecht: 0 weiblich, 1 männlich\n"
    "Nicht angegebene Parameter kommen aus den Einstellungen des Händlers, ebenso Bemerkung,\n"
    "Logo und Schriftfarbe der Ergebnisblätter (Berichtsdatei RPRahmen.rav im Programmverzeichnis;\n"
    "das Logo vom Datenbankserver, wenn die Einstellungen einen nennen). Eine CSV-Zeile mit einem\n"
    "Maß außerhalb der Plausibilitätsgrenzen des Hauptfensters wird nicht berechnet.\n"
    "--version zeigt die Version.\n"
    "Exit-Status: 0 berechnet, 1 fehlerhafte Eingabe, 2 Lese- oder Schreibfehler, 3 Rechenfehler.\n";

// A header name as it is compared: lower case, umlauts as ae, oe, ue and ß as
// ss, without a colon or a unit "(mm)" behind it; "Körpergröße (mm):" is
// "koerpergroesse".
std::string Spaltenschluessel(std::string_view name)
{
    std::string s;
    s.reserve(name.size() + 4);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The two-byte UTF-8 sequences starting with 0xC3 that are listed get ASCII spellings,
        // upper and lower case alike; any other byte is only lower-cased.
        if (c == 0xC3 && i + 1 < name.size()) {
            switch (static_cast<unsigned char>(name[i + 1])) {
            case 0xA4:
            case 0x84:
                s += "ae";
                ++i;
                continue;
            case 0xB6:
            case 0x96:
                s += "oe";
                ++i;
                continue;
            case 0xBC:
            case 0x9C:
                s += "ue";
                ++i;
                continue;
            case 0x9F:
                s += "ss";
                ++i;
                continue;
            default:
                break;
            }
        }
        // tolower works on single bytes; the bytes of other multi-byte characters pass through.
        s += static_cast<char>(std::tolower(c));
    }
    // Trims blanks and colons, drops the unit if it is the tail, then trims again. "armlaenge
    // [mm]:" becomes "armlaenge [mm]", then "armlaenge ", then "armlaenge".
    const auto ohneEnde = [&s](std::string_view ende) {
        while (!s.empty() && (s.back() == ' ' || s.back() == ':'))
            s.pop_back();
        if (s.size() >= ende.size() && std::string_view(s).substr(s.size() - ende.size()) == ende)
            s.resize(s.size() - ende.size());
        while (!s.empty() && (s.back() == ' ' || s.back() == ':'))
            s.pop_back();
    };
    // Each unit is removed at most once, and only at the end.
    ohneEnde("(mm)");
    ohneEnde("[mm]");
    return s;
}

// A measurement as the main window's key filter lets it be typed: a decimal
// comma is a full stop. Between commas it stands quoted, as a German
// spreadsheet writes it; a thousands separator ("1.800", "1,800") gives a
// value far below every lower limit, so it is refused, never taken.
std::string Masstext(std::string_view text)
{
    // Every comma becomes a full stop, so "1800,5" reads as 1800.5.
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
}

std::string alsStd(const QString& text)
{
    return text.toStdString();
}

} // namespace

// One line per result the calculation produced: the field name, a tab, and the number with the
// decimals of its description. Results without a value are left out, so a failed calculation may
// print fewer lines.
std::string AusgabeZeilen(const Rechenergebnis& r)
{
    std::string text;
    std::array<char, 400> puffer{};
    for (const auto& b : Ergebnisbeschreibungen()) {
        const auto wert = r.masse.wert(b.ergebnis);
        if (!wert)
            continue;
        text += b.feld;
        text += '\t';
        text.append(puffer.data(), ZahltextOhneBlanks(puffer.data(), *wert, b.nachkomma));
        text += '\n';
    }
    return text;
}

// The same values as AusgabeZeilen, as one JSON object on a single line. A calculation error adds
// a "Fehler" member after them.
std::string AusgabeJson(const Rechenergebnis& r)
{
    std::string text = "{";
    std::array<char, 400> puffer{};
    bool erstes = true;
    for (const auto& b : Ergebnisbeschreibungen()) {
        const auto wert = r.masse.wert(b.ergebnis);
        if (!wert)
            continue;
        if (!erstes)
            text += ", ";
        erstes = false;
        const std::string_view zahl(puffer.data(), ZahltextOhneBlanks(puffer.data(), *wert, b.nachkomma));
        text += '"';
        text += b.feld;
        text += "\": ";
        // INF/NAN are no JSON numbers; they go out as text.
        const bool istZahl = zahl.find_first_of("IN") == std::string_view::npos;
        if (!istZahl)
            text += '"';
        text += zahl;
        if (!istZahl)
            text += '"';
    }
    if (r.fehler != Rechenfehler::keiner) {
        if (!erstes)
            text += ", ";
        text += "\"Fehler\": \"";
        text += Fehlertext(r.fehler);
        text += '"';
    }
    text += "}\n";
    return text;
}

// Returns 1 for an empty input, a UTF-16 input or a faulty header, and 2 when sheets cannot be set
// up. Otherwise every record is processed and the status is decided at the end.
int CsvStapel(std::FILE* eingabe, std::FILE* ausgabe, std::FILE* fehlerausgabe, const Parameterquelle& quelle,
              const Parametervorgaben& vorgaben, Blattausgabe* blatt, const std::string& pdfVerzeichnis)
{
    CsvLeser leser(eingabe);
    std::vector<std::string_view> felder;
    // Reports the first errno that fuellen kept; status 2.
    const auto lesefehler = [&] {
        meldung(fehlerausgabe, "veloka-rechner: die CSV-Eingabe lässt sich nicht lesen: "
                                   + fehlerbeschreibung(leser.lesefehler()) + ".");
        return 2;
    };
    // ende() reads the first block, so an empty input and a failed first read both land here;
    // lesefehler tells them apart.
    if (leser.ende()) {
        if (leser.lesefehler() != 0)
            return lesefehler();
        meldung(fehlerausgabe, "veloka-rechner: die CSV-Eingabe ist leer; erwartet wird eine Kopfzeile.");
        return 1;
    }
    // Checked after the first block is read, because that is where the byte order mark is looked
    // for.
    if (leser.utf16()) {
        meldung(fehlerausgabe, "veloka-rechner: die CSV-Eingabe ist in UTF-16 geschrieben; bitte speichern Sie sie "
                               "als CSV in UTF-8 oder Windows-1252.");
        return 1;
    }
    leser.erkenneTrenner();
    const char trenner = leser.trenner();
    // The header is the first record after any sep line, read like any other.
    leser.naechsterDatensatz(felder);

    // Column of each input; -1 where the header lacks it.
    int spalteName = -1;
    // -1 marks an absent column; 0 or more is its index in the header.
    std::array<int, 3> spalteCode{-1, -1, -1};
    std::array<int, AnzahlMessgroessen> spalteMass{};
    spalteMass.fill(-1);
    std::array<int, 5> spalteParameter{-1, -1, -1, -1, -1};
    bool kopfOk = true;
    // Copied into strings because the views in felder are invalidated by the next
    // naechsterDatensatz.
    const std::vector<std::string> kopf(felder.begin(), felder.end());
    // Empty names after the last named column are a trailing separator.
    std::size_t benannt = kopf.size();
    // For example, "Name;Rahmentyp;" gives three fields, and benannt becomes 2, so the trailing
    // empty one is ignored.
    while (benannt > 0 && ohneRandblanks(kopf[benannt - 1]).empty())
        --benannt;
    std::vector<std::string> unbekannt;
    for (std::size_t i = 0; i < benannt; ++i) {
        const std::string_view name = ohneRandblanks(kopf[i]);
        const std::string schluessel = Spaltenschluessel(name);
        int* ziel = nullptr;
        // Name matching goes through Spaltenschluessel, so "NAME:" and "Namen" match too.
        if (schluessel == "name" || schluessel == "namen")
            ziel = &spalteName;
        // The first match wins, in this order: name, codes, measurements, parameters. Once ziel is
        // set the later loops do not run.
        for (std::size_t k = 0; k < codes.size() && !ziel; ++k)
            if (schluessel == Spaltenschluessel(codes[k].name))
                ziel = &spalteCode[k];
        for (std::size_t k = 0; k < Messgroessen().size() && !ziel; ++k) {
            const Messgroesse& m = Messgroessen()[k];
            // A measurement column may carry any of its three names, each compared in key form.
            if (schluessel == Spaltenschluessel(m.name) || schluessel == Spaltenschluessel(m.leerName) ||
                schluessel == Spaltenschluessel(m.pruefName))
                ziel = &spalteMass[k];
        }
        for (std::size_t k = 0; k < parameternamen.size() && !ziel; ++k)
            if (name == parameternamen[k] || (k == 4 && gleichOhneGross(name, parameternamen[k])))
                ziel = &spalteParameter[k];
        if (!ziel) {
            // An empty name before the last named column is unknown too, and is reported by its
            // 1-based position.
            unbekannt.push_back(name.empty() ? "Spalte " + std::to_string(i + 1) + " ohne Namen" : zitiert(name));
        } else if (*ziel >= 0) {
            meldung(fehlerausgabe, "veloka-rechner: Spalte " + zitiert(name) + " steht zweimal in der Kopfzeile.");
            kopfOk = false;
        } else {
            *ziel = static_cast<int>(i);
        }
    }
    if (!unbekannt.empty()) {
        // One line, however many: a shop's own columns are no fault of the file.
        constexpr std::size_t genannt = 10;
        std::string liste;
        for (std::size_t i = 0; i < unbekannt.size() && i < genannt; ++i)
            liste += (i == 0 ? "" : ", ") + unbekannt[i];
        if (unbekannt.size() > genannt)
            liste += " und " + std::to_string(unbekannt.size() - genannt) + " weitere";
        meldung(fehlerausgabe,
                "veloka-rechner: " + std::string(unbekannt.size() == 1 ? "unbekannte Spalte " : "unbekannte Spalten ") +
                    liste + (unbekannt.size() == 1 ? " wird" : " werden") + " übergangen.");
    }
    // Every missing required column is reported before returning, not only the first.
    for (std::size_t k = 0; k < codes.size(); ++k)
        if (spalteCode[k] < 0) {
            meldung(fehlerausgabe, "veloka-rechner: Spalte " + zitiert(codes[k].name) + " fehlt in der Kopfzeile.");
            kopfOk = false;
        }
    for (std::size_t k = 0; k < Messgroessen().size(); ++k)
        if (spalteMass[k] < 0) {
            meldung(fehlerausgabe,
                    "veloka-rechner: Spalte " + zitiert(Messgroessen()[k].name) + " fehlt in der Kopfzeile.");
            kopfOk = false;
        }
    // The column is required only when a Blattausgabe is present; sheets take their file names
    // from it.
    if (blatt && spalteName < 0) {
        meldung(fehlerausgabe, "veloka-rechner: die Ergebnisblätter brauchen die Spalte »Name« in der Kopfzeile.");
        kopfOk = false;
    }
    // A faulty header stops the batch with status 1 before any output and before the report engine
    // is set up.
    if (!kopfOk)
        return 1;
    if (blatt && !blatt->bereit())
        return 2;
    const std::size_t spalten = kopf.size();
    // RechnerAusfuehren has already created the directory; its limit on name length caps each
    // sheet's file name.
    const std::size_t dateinamenlaenge = LaengsterDateiname(pdfVerzeichnis);

    Ausgabepuffer aus(ausgabe);
    // Output header: Name only when the input has that column, then each result field, then
    // Fehler, always separated by commas whatever the input separator.
    if (spalteName >= 0)
        aus.text("Name,");
    for (const auto& b : Ergebnisbeschreibungen()) {
        aus.text(b.feld);
        aus.zeichen(',');
    }
    aus.text("Fehler\n");

    bool eingabefehler = false;
    bool rechenfehler = false;
    bool blattfehler = false;
    // One slot per frame type and riding style. The index Rahmentyp * 3 + Fahrstil runs from 0 to
    // 5 * 3 + 2 = 17.
    std::array<std::optional<Parametertexte>, 18> parameterJeArt;
    std::array<std::optional<Parameterzahlen>, 18> zahlenJeArt;
    std::array<char, 400> puffer;
    std::string fehler;
    // The row's measurement texts, with commas made full stops; these texts go onto the sheet.
    std::array<std::string, AnzahlMessgroessen> masstexte;
    // Reading stops once a write has failed; the failure is reported after the loop.
    while (!leser.ende() && aus.fehler() == 0) {
        const bool wohlgeformt = leser.naechsterDatensatz(felder);
        // The line the record starts on, counting any sep line and line breaks inside quotes.
        const std::size_t zeile = leser.zeile();
        // A line of nothing but blanks gives no output row.
        if (felder.size() == 1 && ohneRandblanks(felder[0]).empty())
            continue; // blank line
        fehler.clear();
        bool zeilenfehler = false;
        Rechenergebnis r;
        const auto zeilentext = [zeile](std::string_view text) {
            return "Zeile " + std::to_string(zeile) + ": " + std::string(text);
        };
        const auto spaltentext = [zeile, &kopf](int spalte, std::string_view text) {
            return "Zeile " + std::to_string(zeile) + ", Spalte " +
                   zitiert(ohneRandblanks(kopf[static_cast<std::size_t>(spalte)])) + " " + std::string(text);
        };
        // Trailing separators, in the header or in the line, add only empty fields.
        bool zuViele = false;
        // For example, with 12 header fields, a line of 13 fields whose last is empty passes; a
        // non-empty 13th field is refused.
        for (std::size_t k = std::max(spalten, benannt); k < felder.size(); ++k)
            zuViele = zuViele || !felder[k].empty();
        if (!wohlgeformt) {
            fehler = zeilentext("ein Anführungszeichen ist nicht geschlossen");
            zeilenfehler = true;
        } else if (felder.size() < benannt || zuViele) {
            fehler = zeilentext(std::to_string(felder.size()) + " Felder statt " + std::to_string(benannt));
            // With a comma separator, an unquoted decimal comma splits one value into two fields,
            // which shows up here as too many fields.
            if (zuViele && trenner == ',')
                fehler += " (bei Komma als Trennzeichen steht eine Zahl mit Dezimalkomma in Anführungszeichen: "
                          "\"1800,5\")";
            zeilenfehler = true;
        } else {
            Rahmeneingaben e;
            // Each loop stops at the first fault, so a row reports only one error.
            for (std::size_t k = 0; k < codes.size() && !zeilenfehler; ++k) {
                const std::string_view text = felder[static_cast<std::size_t>(spalteCode[k])];
                const auto code = leseCode(text, codes[k].hoechster);
                if (!code) {
                    fehler = zeilentext(std::string(codes[k].name) + " " + zitiert(text) + " liegt nicht zwischen 0 und "
                                        + std::to_string(codes[k].hoechster));
                    zeilenfehler = true;
                } else {
                    codewert(e, k) = *code;
                }
            }
            for (std::size_t k = 0; k < Messgroessen().size() && !zeilenfehler; ++k) {
                const Messgroesse& mass = Messgroessen()[k];
                const int spalte = spalteMass[k];
                const std::string_view text = felder[static_cast<std::size_t>(spalte)];
                // Kept per column, so the sheet shows the value with its full stop, as the main
                // window's key filter would have made it.
                masstexte[k] = Masstext(text);
                std::optional<double> wert;
                // Only a cell with no bytes at all counts as missing; a cell of blanks goes on to
                // the number check.
                if (text.empty()) {
                    fehler = zeilentext(Leermeldung(mass));
                } else if (wert = Zahlenwert_gueltig(masstexte[k]); !wert) {
                    fehler = spaltentext(spalte, "(" + zitiert(text) + "): keine Zahl");
                } else if (!IstPlausibel(mass, *wert)) {
                    // Never computed: a value the main window would not let pass.
                    fehler = spaltentext(spalte, "(" + zitiert(text) + "): " + Plausibilitaetsmeldung(mass));
                } else {
                    // Messgroesse::wert is a member pointer into Rahmeneingaben, so each
                    // measurement lands in its own member.
                    e.*mass.wert = *wert;
                }
                // Any message set above turns the row into an input error.
                zeilenfehler = !fehler.empty();
            }
            if (!zeilenfehler) {
                // The settings and options are the same for every rider of a kind and
                // style; only cells of parameter columns differ from row to row.
                const auto art = static_cast<std::size_t>(e.Rahmentyp * 3 + e.Fahrstil);
                // For example, Rahmentyp 4 and Fahrstil 1 give slot 13. The slot is filled for its
                // first rider and reused for later ones.
                auto& zwischen = parameterJeArt[art];
                if (!zwischen) {
                    zwischen = mitVorgaben(quelle(e.Rahmentyp, e.Fahrstil), vorgaben);
                    std::string unbenutzt;
                    // Converted once per slot. A failure leaves zahlenJeArt empty, and rechne then
                    // produces the message again for each row.
                    zahlenJeArt[art] = Parameter_umwandeln(*zwischen, unbenutzt);
                }
                // texte points at the cached texts until a non-empty parameter cell forces a
                // private copy. Empty cells keep the settings or option value.
                const Parametertexte* texte = &*zwischen;
                Parametertexte mitZellen;
                for (std::size_t k = 0; k < parameternamen.size(); ++k) {
                    if (spalteParameter[k] < 0)
                        continue;
                    const std::string_view zelle = felder[static_cast<std::size_t>(spalteParameter[k])];
                    if (zelle.empty())
                        continue;
                    if (texte != &mitZellen) {
                        mitZellen = *zwischen;
                        texte = &mitZellen;
                    }
                    parametertext(mitZellen, k) = std::string(zelle);
                    // The origin now names the column, in place of the settings or the option.
                    parameterherkunft(mitZellen, k) = "der Spalte " + std::string(parameternamen[k]);
                }
                // Only rows with no parameter cells and a successful cached conversion skip
                // Parameter_umwandeln.
                if (texte == &*zwischen && zahlenJeArt[art])
                    r = rechneMit(e, &*zahlenJeArt[art], fehler);
                else
                    r = rechne(e, *texte, fehler, zeilenfehler);
                // rechne sets zeilenfehler for a parameter that does not convert. A calculation
                // error instead counts towards status 3, and its text goes into the row's Fehler
                // field without a line prefix.
                if (zeilenfehler)
                    fehler = zeilentext(fehler);
                else if (r.fehler != Rechenfehler::keiner)
                    rechenfehler = true;
            }
            if (blatt && !zeilenfehler) {
                // The refusals of the main window's print command, in its order.
                const std::string_view name = felder[static_cast<std::size_t>(spalteName)];
                // An empty name makes the row an input error. A calculation error only adds a
                // notice and writes no sheet.
                if (name.empty()) {
                    fehler = zeilentext(alsStd(Ergebnisblatt::NameFehltText()));
                    zeilenfehler = true;
                } else if (r.fehler != Rechenfehler::keiner) {
                    meldung(fehlerausgabe,
                            "veloka-rechner: " + zeilentext(alsStd(Ergebnisblatt::NichtBerechnetText())));
                } else {
                    TFahrerdaten fahrer;
                    // The name exactly as in the cell, blanks included.
                    fahrer.Name = std::string(name);
                    fahrer.Rahmentyp = e.Rahmentyp;
                    fahrer.Fahrstil = e.Fahrstil;
                    fahrer.Geschlecht = e.Geschlecht;
                    for (std::size_t k = 0; k < Messgroessen().size(); ++k)
                        fahrer.*Messgroessen()[k].text = masstexte[k];
                    const std::string datei = Blattdateiname(zeile, name, dateinamenlaenge);
                    // The writer has said why; the batch goes on with the next rider
                    // and its status reports the sheet at the end.
                    if (!blatt->schreibe(fahrer, r.masse, (std::filesystem::path(pdfVerzeichnis) / datei).string())) {
                        // A failed sheet does not make the row an input error; it makes the batch
                        // end with status 2.
                        blattfehler = true;
                        fehler = zeilentext("das Ergebnisblatt " + zitiert(datei) + " wurde nicht geschrieben");
                        meldung(fehlerausgabe, "veloka-rechner: " + fehler + ".");
                    }
                }
            }
        }
        // Only input errors go to the error output row by row; calculation errors appear only in
        // the output's Fehler column.
        if (zeilenfehler) {
            eingabefehler = true;
            meldung(fehlerausgabe, "veloka-rechner: " + fehler);
        }
        if (spalteName >= 0) {
            // The name is written even for a malformed or short row, as long as that row has the
            // column.
            if (static_cast<std::size_t>(spalteName) < felder.size())
                aus.csvFeld(felder[static_cast<std::size_t>(spalteName)]);
            aus.zeichen(',');
        }
        for (const auto& b : Ergebnisbeschreibungen()) {
            // A missing value leaves its field empty, so every row has the same number of commas.
            // A row refused before calculating has only empty result fields.
            if (const auto wert = r.masse.wert(b.ergebnis))
                aus.text(std::string_view(puffer.data(), ZahltextOhneBlanks(puffer.data(), *wert, b.nachkomma)));
            aus.zeichen(',');
        }
        // Quoted as needed, since messages may contain commas.
        aus.csvFeld(fehler);
        aus.zeichen('\n');
    }
    // Status order: write failure, read failure and sheet failure (all 2), then input errors (1),
    // then calculation errors (3). A batch with one bad row and one calculation error therefore
    // ends with 1.
    if (!aus.abschliessen())
        return schreibfehler(fehlerausgabe, aus.fehler());
    if (leser.lesefehler() != 0)
        return lesefehler();
    if (blattfehler)
        return 2;
    if (eingabefehler)
        return 1;
    return rechenfehler ? 3 : 0;
}

std::string Blattdateiname(std::size_t zeile, std::string_view name, std::size_t hoechstens)
{
    std::array<char, 24> nummer{};
    std::snprintf(nummer.data(), nummer.size(), "%04zu", zeile);
    std::string datei = nummer.data();
    std::string teil =
        alsStd(Ergebnisblatt::Dateinamenteil(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    // The line number stays whole, so a shortened name is still the only one of its line.
    const std::size_t platz = hoechstens > datei.size() + 5 ? hoechstens - datei.size() - 5 : 0;
    // platz keeps room for the space and ".pdf", 5 bytes. With hoechstens 255 and "0002", 246
    // bytes remain for the name; when the number alone leaves no room, platz is 0 and the name is
    // dropped.
    if (teil.size() > platz) {
        std::size_t ende = platz;
        // The cut steps back to the start of a UTF-8 character; then trailing blanks go, so no
        // space stands before ".pdf".
        while (ende > 0 && (static_cast<unsigned char>(teil[ende]) & 0xC0) == 0x80)
            --ende;
        teil.resize(ende);
        while (!teil.empty() && teil.back() == ' ')
            teil.pop_back();
    }
    // A name part that came out empty gives just "0002.pdf".
    if (!teil.empty())
        datei += ' ' + teil;
    return datei + ".pdf";
}

std::size_t LaengsterDateiname(const std::string& verzeichnis)
{
    // The limit is asked of the sheets' directory, or the current one when none is named; a failed
    // or unlimited answer gives 255.
    const long laenge = ::pathconf(verzeichnis.empty() ? "." : verzeichnis.c_str(), _PC_NAME_MAX);
    return laenge > 0 ? static_cast<std::size_t>(laenge) : 255;
}

// Reads every option first, then checks them against each other. Returns 0 on success, 1 for bad
// input, 2 for read, write or sheet failures, and 3 for a calculation error.
int RechnerAusfuehren(const std::vector<std::string>& argumente, const Parameterquelle& quelle, std::FILE* eingabe,
                      std::FILE* ausgabe, std::FILE* fehlerausgabe, Blattausgabe* blatt)
{
    std::optional<std::string> csvDatei;
    std::optional<std::string> fahrername;
    std::optional<std::string> pdfDatei;
    std::optional<std::string> pdfVerzeichnis;
    bool json = false;
    Parametervorgaben vorgaben;
    // Option texts in the order of codes and Messgroessen; they are checked only after all
    // arguments are read.
    std::array<std::optional<std::string>, 3> codeTexte;
    std::array<std::optional<std::string>, AnzahlMessgroessen> massTexte;
    // Every option error returns 1 and adds a pointer to --hilfe on a second line.
    auto fehler = [&](const std::string& text) {
        meldung(fehlerausgabe, "veloka-rechner: " + text);
        meldung(fehlerausgabe, "Aufruf: veloka-rechner --hilfe zeigt alle Optionen.");
        return 1;
    };

    // --hilfe and --version answer at once and ignore the rest; a bad argument before them has
    // already returned.
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        std::string name = argumente[i];
        std::optional<std::string> wert;
        if (name == "--hilfe" || name == "--help" || name == "-h") {
            Ausgabepuffer aus(ausgabe);
            aus.text(hilfetext);
            return aus.abschliessen() ? 0 : schreibfehler(fehlerausgabe, aus.fehler());
        }
        if (name == "--version") {
            Ausgabepuffer aus(ausgabe);
            aus.text("veloka-rechner (VELOKA Professionell) " + alsStd(Programmversion()) + "\n");
            return aus.abschliessen() ? 0 : schreibfehler(fehlerausgabe, aus.fehler());
        }
        // --json is the only option that takes no value.
        if (name == "--json") {
            json = true;
            continue;
        }
        // Anything that does not start with "--" is refused, including "-x" and a stray value.
        if (name.rfind("--", 0) != 0)
            return fehler("unerwartetes Argument " + zitiert(name) + ".");
        // "--alpha=5" and "--alpha 5" both work. In the second form the next argument is taken
        // even if it starts with "--", so "--alpha --beta" sets alpha to "--beta".
        if (const auto gleich = name.find('='); gleich != std::string::npos) {
            wert = name.substr(gleich + 1);
            name.resize(gleich);
        } else if (i + 1 < argumente.size()) {
            wert = argumente[++i];
        } else {
            return fehler("der Option " + name + " fehlt ihr Wert.");
        }
        // After the dashes, fixed names match exactly, codes and measurements in any case, and
        // parameters exactly except Federgabel.
        const std::string_view schluessel = std::string_view(name).substr(2);
        std::optional<std::string>* ziel = nullptr;
        if (schluessel == "csv")
            ziel = &csvDatei;
        else if (schluessel == "name")
            ziel = &fahrername;
        else if (schluessel == "pdf")
            ziel = &pdfDatei;
        else if (schluessel == "pdf-verzeichnis")
            ziel = &pdfVerzeichnis;
        for (std::size_t k = 0; k < codes.size() && !ziel; ++k)
            if (gleichOhneGross(schluessel, codes[k].name))
                ziel = &codeTexte[k];
        for (std::size_t k = 0; k < Messgroessen().size() && !ziel; ++k)
            if (gleichOhneGross(schluessel, Messgroessen()[k].name))
                ziel = &massTexte[k];
        for (std::size_t k = 0; k < parameternamen.size() && !ziel; ++k)
            if (schluessel == parameternamen[k] || (k == 4 && gleichOhneGross(schluessel, parameternamen[k])))
                ziel = &vorgabe(vorgaben, k);
        if (!ziel)
            return fehler("unbekannte Option " + name + ".");
        // Each option may appear once; a repeat is refused even with the same value.
        if (ziel->has_value())
            return fehler("die Option " + name + " steht zweimal.");
        *ziel = std::move(wert);
    }

    // Checked before the mode is known, so a call without a sheet writer fails early either way.
    if ((pdfDatei || pdfVerzeichnis) && !blatt)
        return fehler("Ergebnisblätter kann dieser Aufruf nicht schreiben.");
    if (csvDatei) {
        if (pdfDatei)
            return fehler("--pdf schreibt das Blatt eines Fahrers; "
                          "mit --csv schreibt --pdf-verzeichnis eines je Fahrer.");
        if (fahrername)
            return fehler("--csv nimmt die Namen aus der Spalte Name, nicht aus --name.");
        for (const auto& t : codeTexte)
            if (t)
                return fehler("--csv nimmt die Fahrerdaten aus der Datei; Rahmentyp, Fahrstil und Geschlecht gehören dort in Spalten.");
        for (const auto& t : massTexte)
            if (t)
                return fehler("--csv nimmt die Körpermaße aus der Datei, nicht aus Optionen.");
        if (json)
            return fehler("--json und --csv schließen einander aus.");
        // Only whether a directory exists afterwards decides. When creation gave no error code but
        // the path is no directory, ENOTDIR is reported.
        if (pdfVerzeichnis) {
            std::error_code fehlernummer;
            std::filesystem::create_directories(*pdfVerzeichnis, fehlernummer);
            if (!std::filesystem::is_directory(*pdfVerzeichnis)) {
                meldung(fehlerausgabe, "veloka-rechner: das Verzeichnis " + zitiert(*pdfVerzeichnis)
                                           + " lässt sich nicht anlegen: "
                                           + fehlerbeschreibung(fehlernummer ? fehlernummer.value() : ENOTDIR) + ".");
                return 2;
            }
        }
        // Sheets are written only with --pdf-verzeichnis; without it CsvStapel gets no
        // Blattausgabe and needs no Name column.
        Blattausgabe* blaetter = pdfVerzeichnis ? blatt : nullptr;
        const std::string verzeichnis = pdfVerzeichnis.value_or(std::string());
        // "-" means standard input.
        if (*csvDatei == "-")
            return CsvStapel(eingabe, ausgabe, fehlerausgabe, quelle, vorgaben, blaetter, verzeichnis);
        // Opened in binary mode so CR bytes reach CsvLeser, which handles CR, LF and CRLF itself.
        std::FILE* datei = std::fopen(csvDatei->c_str(), "rb");
        if (!datei)
            return fehler("die Datei " + zitiert(*csvDatei) + " lässt sich nicht lesen: " + fehlerbeschreibung(errno) + ".");
        const int status = CsvStapel(datei, ausgabe, fehlerausgabe, quelle, vorgaben, blaetter, verzeichnis);
        std::fclose(datei);
        return status;
    }
    // --pdf-verzeichnis without --csv is refused.
    if (pdfVerzeichnis)
        return fehler("--pdf-verzeichnis gilt mit --csv; das Blatt eines Fahrers schreibt --pdf DATEI.");

    Rahmeneingaben e;
    // Every code option is required; messages name it in lower case, such as "--rahmentyp".
    for (std::size_t k = 0; k < codes.size(); ++k) {
        std::string option = "--" + std::string(codes[k].name);
        for (auto& c : option)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!codeTexte[k])
            return fehler("die Option " + option + " fehlt.");
        const auto code = leseCode(*codeTexte[k], codes[k].hoechster);
        if (!code)
            return fehler(option + " " + zitiert(*codeTexte[k]) + " liegt nicht zwischen 0 und "
                          + std::to_string(codes[k].hoechster) + ".");
        codewert(e, k) = *code;
    }
    for (std::size_t k = 0; k < Messgroessen().size(); ++k) {
        const Messgroesse& mass = Messgroessen()[k];
        std::string option = "--" + std::string(mass.name);
        for (auto& c : option)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // An option given with an empty value counts as missing. The text goes to
        // Zahlenwert_gueltig as given, without Masstext's comma conversion.
        if (!massTexte[k] || massTexte[k]->empty())
            return fehler("die Option " + option + " fehlt (" + Leermeldung(mass) + ").");
        const auto wert = Zahlenwert_gueltig(*massTexte[k]);
        if (!wert)
            return fehler(option + " " + zitiert(*massTexte[k]) + " ist keine Zahl.");
        e.*mass.wert = *wert;
    }

    // The main window refuses a sheet without a name before anything else.
    if (pdfDatei && fahrername.value_or(std::string()).empty())
        return fehler(alsStd(Ergebnisblatt::NameFehltText()));

    std::string meldungstext;
    bool eingabefehler = false;
    // The settings for the rider's type and style, with any parameter options laid over them.
    const Parametertexte texte = mitVorgaben(quelle(e.Rahmentyp, e.Fahrstil), vorgaben);
    const Rechenergebnis r = rechne(e, texte, meldungstext, eingabefehler);
    // A parameter that does not convert is an input error: status 1, with the usage hint.
    if (eingabefehler)
        return fehler(meldungstext);
    Ausgabepuffer aus(ausgabe);
    // Results are written before a calculation error is reported, so partial values still reach
    // the output.
    aus.text(json ? AusgabeJson(r) : AusgabeZeilen(r));
    if (!aus.abschliessen())
        return schreibfehler(fehlerausgabe, aus.fehler());
    // A calculation error gives status 3, and no sheet is written.
    if (r.fehler != Rechenfehler::keiner) {
        meldung(fehlerausgabe, "veloka-rechner: " + std::string(Fehlertext(r.fehler)));
        if (pdfDatei)
            meldung(fehlerausgabe, "veloka-rechner: " + alsStd(Ergebnisblatt::NichtBerechnetText()));
        return 3;
    }
    if (pdfDatei) {
        TFahrerdaten fahrer;
        fahrer.Name = *fahrername;
        fahrer.Rahmentyp = e.Rahmentyp;
        fahrer.Fahrstil = e.Fahrstil;
        fahrer.Geschlecht = e.Geschlecht;
        for (std::size_t k = 0; k < Messgroessen().size(); ++k)
            fahrer.*Messgroessen()[k].text = *massTexte[k];
        // bereit sets up the report engine on first use; its failure and a failed write both give
        // status 2.
        if (!blatt->bereit() || !blatt->schreibe(fahrer, r.masse, *pdfDatei))
            return 2;
    }
    return 0;
}
