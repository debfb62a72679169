/*
 * Copies the three tables between a directory of table files and the database server, then checks
 * the copy. KopiereTabellen opens each source and target first, refuses the whole run when a
 * target holds records and overwriting is off, then hands each table to KopiereTabelle, creating
 * server tables or building new files in a working folder. KopiereTabelle works in one target
 * transaction: it empties the target, reads the source in key order through Stapelleser, inserts
 * batchwise, moves the number sequence past every used number, and compares both sides with
 * vergleiche before the transaction ends.
 */
#include "tabellenkopie.h"

#include "platform/serverschema.h"
#include "platform/serververbindung.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenfehler.h"
#include "platform/tabellenschema.h"
#include "platform/werkstatt.h"
#include "platform/zeichenkodierung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Records per INSERT and per read; pictures make a record large.
constexpr int ZeilenProStapel = 100;
// Used by Spalten once any field holds a picture; the check reads five times these counts per
// statement.
constexpr int ZeilenProStapelMitBild = 10;

QString zahl(qint64 n)
{
    // German digit grouping, e.g. 1234567 as "1.234.567".
    return QLocale(QLocale::German, QLocale::Germany).toString(qlonglong(n));
}

QString datensaetze(qint64 n)
{
    return n == 1 ? u"1 Datensatz"_s : zahl(n) + u" Datensätze"_s;
}

QString datensaetzen(qint64 n)
{
    // Same as datensaetze, in the form the progress line "von …" needs.
    return n == 1 ? u"1 Datensatz"_s : zahl(n) + u" Datensätzen"_s;
}

// The columns as both stores read and write them: the table's fields, and for a
// table without `Zaehler` (the logo) its hidden record number in front, so that
// every record keeps its number and both sides read in the same key order.
struct Spalten {
    // sql holds quoted identifiers for statements, namen the plain names for messages; the four
    // lists run in parallel, one entry per column.
    QStringList sql;
    QList<Feldart> arten;
    QStringList namen;
    QList<int> groessen;
    // Index of the key column: the Zaehler field, or 0 for the added rowid; with several Zaehler
    // fields the last one wins.
    int schluessel = 0;
    QString schluesselSql;
    // Lowered to ZeilenProStapelMitBild as soon as any field is a picture.
    int stapel = ZeilenProStapel;

    explicit Spalten(const Tabellenschema& schema)
    {
        const bool mitZaehler = std::any_of(schema.felder.begin(), schema.felder.end(),
                                            [](const Felddefinition& f) { return f.art == Feldart::Zaehler; });
        // rowid goes in front, so the logo's key sits at index 0 and keeps schluessel's default.
        if (!mitZaehler) {
            sql << u"rowid"_s;
            arten << Feldart::Zaehler;
            namen << u"rowid"_s;
            groessen << 0;
        }
        for (const Felddefinition& f : schema.felder) {
            if (f.art == Feldart::Zaehler)
                schluessel = static_cast<int>(sql.size());
            if (f.art == Feldart::Bild)
                stapel = ZeilenProStapelMitBild;
            sql << SqlBezeichner(f.name);
            arten << f.art;
            namen << f.name;
            groessen << f.groesse;
        }
        schluesselSql = sql[schluessel];
    }

    int anzahl() const { return static_cast<int>(sql.size()); }
};

// A value in the form its field holds it, whatever type the store gave. A text
// stays the bytes the store holds: decoded, a text that is not valid UTF-8 (an
// old file may hold one) would read the same on both sides after the copy had
// changed it.
QVariant normiert(const QVariant& wert, Feldart art)
{
    // Null or missing values become an invalid QVariant, which gleich and alsText treat as NULL.
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (art) {
    case Feldart::Text:
    case Feldart::Memo:
        // A text the store already decoded is turned back into UTF-8 bytes, so both sides compare
        // as bytes.
        return QVariant(wert.typeId() == QMetaType::QString ? wert.toString().toUtf8() : wert.toByteArray());
    case Feldart::Bild:
        return wert.typeId() == QMetaType::QByteArray ? wert : QVariant(wert.toByteArray());
    case Feldart::Zaehler:
        // Counters become qlonglong whatever integer type the store returned.
        return QVariant(qlonglong(wert.toLongLong()));
    }
    return wert;
}

QString seite(const Tabelle& tabelle)
{
    return tabelle.aufServer() ? u"auf dem Datenbankserver"_s : u"in der Tabellendatei"_s;
}

QString ort(Tabelle& tabelle)
{
    // Only a server connection can name its server; any other connection is described by its file
    // path.
    if (const auto* server = dynamic_cast<const Serververbindung*>(&tabelle.verbindung()))
        return u"Die Tabelle %1 auf dem Datenbankserver „%2“"_s.arg(tabelle.schema().name,
                                                                    server->zugang().anzeigename());
    return u"Die Tabellendatei „%1“"_s.arg(QDir::toNativeSeparators(tabelle.dateipfad()));
}

// Keeps the source (or a target that is only read) at one state while it is
// read twice, for the copy and for the check.
class Lesetransaktion {
public:
    explicit Lesetransaktion(Tabelle& tabelle) : m_tabelle(tabelle)
    {
        // Inside a running transaction (the target during the check in KopiereTabelle) it opens
        // nothing and later rolls nothing back.
        if (tabelle.verbindung().inTransaktion())
            return;
        // On the server REPEATABLE READ READ ONLY gives both reads one snapshot; a file gets a
        // plain BEGIN.
        tabelle.ausfuehren(tabelle.aufServer() ? u"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"_s : u"BEGIN"_s);
        m_offen = true;
    }
    ~Lesetransaktion()
    {
        // Rolls back only a transaction this object opened and that is still open; nothing was
        // written in it, so nothing is lost.
        if (!m_offen || !m_tabelle.verbindung().inTransaktion())
            return;
        try {
            m_tabelle.ausfuehren(u"ROLLBACK"_s);
        } catch (const Tabellenfehler&) {
            // Nothing was written; the connection ends with the table anyway.
        }
    }
    Lesetransaktion(const Lesetransaktion&) = delete;
    Lesetransaktion& operator=(const Lesetransaktion&) = delete;

private:
    Tabelle& m_tabelle;
    bool m_offen = false;
};

qint64 anzahlIn(Tabelle& tabelle)
{
    const QList<QVariantList> zeilen =
        tabelle.abfragen(u"SELECT count(*) FROM %1"_s.arg(SqlBezeichner(tabelle.schema().name)));
    // An empty result counts as 0.
    return zeilen.value(0).value(0).toLongLong();
}

// Reads a table in key order, one batch per statement, so that a million
// records never lie in memory at once.
class Stapelleser {
public:
    // The statement is prepared once and rebound per batch: key greater than the last one read,
    // limit the batch size.
    Stapelleser(Tabelle& tabelle, const Spalten& spalten, int stapel)
        : m_spalten(spalten)
        , m_stapel(stapel)
        , m_anweisung(tabelle.verbindung().bereite(u"SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3 LIMIT ?"_s.arg(
              spalten.sql.join(u", "_s), SqlBezeichner(tabelle.schema().name), spalten.schluesselSql)))
    {}

    // The next records; empty at the end.
    QList<QVariantList> stapel()
    {
        // Keyset paging: each batch starts after the last key of the one before, so no record is
        // skipped or read twice.
        QList<QVariantList> zeilen;
        if (m_ende)
            return zeilen;
        // m_letzter starts at the lowest qint64, so the first batch begins at the smallest key,
        // negative ones included.
        m_anweisung.binde(1, QVariant(qlonglong(m_letzter)));
        m_anweisung.binde(2, QVariant(qlonglong(m_stapel)));
        while (m_anweisung.schritt()) {
            QVariantList zeile;
            zeile.reserve(m_spalten.anzahl());
            for (int s = 0; s < m_spalten.anzahl(); ++s) {
                const Feldart art = m_spalten.arten[s];
                if (art == Feldart::Text || art == Feldart::Memo) {
                    // Text is taken as the raw stored bytes, not decoded, so an invalid UTF-8 text
                    // reaches alsText unchanged.
                    const std::optional<std::string_view> bytes = m_anweisung.utf8(s);
                    zeile << (bytes ? QVariant(QByteArray(bytes->data(), qsizetype(bytes->size()))) : QVariant());
                } else {
                    zeile << normiert(m_anweisung.wert(s), art);
                }
            }
            zeilen << std::move(zeile);
        }
        m_anweisung.zuruecksetzen();
        // A short batch ends the walk without another query; a table of exactly 200 records with
        // batches of 100 still needs a third, empty read.
        if (zeilen.size() < m_stapel)
            m_ende = true;
        if (!zeilen.isEmpty())
            m_letzter = zeilen.back()[m_spalten.schluessel].toLongLong();
        return zeilen;
    }

    // One record after the other, across the batches.
    std::optional<QVariantList> naechste()
    {
        // Refills from the next batch once the buffer is used up; an empty batch ends the walk.
        if (m_pos >= m_puffer.size()) {
            m_puffer = stapel();
            m_pos = 0;
            if (m_puffer.isEmpty())
                return std::nullopt;
        }
        // Moves the record out; each buffered record is handed out once.
        return std::move(m_puffer[m_pos++]);
    }

private:
    const Spalten& m_spalten;
    int m_stapel;
    Tabellenanweisung m_anweisung;
    qint64 m_letzter = std::numeric_limits<qint64>::min();
    bool m_ende = false;
    QList<QVariantList> m_puffer;
    qsizetype m_pos = 0;
};

// Reports progress at most once per abstandMs, the first time only after abstandMs have passed, so
// a short copy prints no progress line. It keeps a reference to the message function, which must
// outlive it; an empty one silences it.
class Fortschritt {
public:
    Fortschritt(const Kopiermeldung& meldung, int abstandMs, QString tabelle, qint64 gesamt, QString tun)
        : m_meldung(meldung)
        , m_abstandMs(abstandMs)
        , m_tabelle(std::move(tabelle))
        , m_gesamt(gesamt)
        , m_tun(std::move(tun))
    {
        m_uhr.start();
    }

    void weiter(qint64 erledigt)
    {
        if (!m_meldung || m_uhr.elapsed() < m_abstandMs)
            return;
        m_meldung(u"%1: %2 von %3 %4"_s.arg(m_tabelle, zahl(erledigt), datensaetzen(m_gesamt), m_tun));
        m_uhr.restart();
    }

private:
    const Kopiermeldung& m_meldung;
    int m_abstandMs;
    QString m_tabelle;
    qint64 m_gesamt;
    QString m_tun;
    QElapsedTimer m_uhr;
};

// One INSERT with a row of placeholders per record: three columns and two rows give "INSERT INTO t
// (a, b, c) VALUES (?, ?, ?), (?, ?, ?)", the parameters numbered straight across the rows.
QString insertSql(const Tabellenschema& schema, const Spalten& spalten, int zeilen)
{
    QStringList platzhalter;
    for (int s = 0; s < spalten.anzahl(); ++s)
        platzhalter << u"?"_s;
    const QString zeile = u'(' + platzhalter.join(u", "_s) + u')';
    QStringList alle;
    for (int z = 0; z < zeilen; ++z)
        alle << zeile;
    return u"INSERT INTO %1 (%2) VALUES %3"_s.arg(SqlBezeichner(schema.name), spalten.sql.join(u", "_s),
                                                  alle.join(u", "_s));
}

// A text as the target takes it. Its bytes go over unchanged or not at all: a
// text that is not valid UTF-8, or holds a NUL byte, no server's text field
// takes as it is, and a decoded one would come back different.
QVariant alsText(const Tabellenschema& schema, const Spalten& spalten, const QVariantList& zeile, int s)
{
    // NULL stays NULL.
    if (!zeile[s].isValid())
        return {};
    const QByteArray bytes = zeile[s].toByteArray();
    const bool utf8 = QByteArrayView(bytes).isValidUtf8();
    if (utf8 && !bytes.contains('\0'))
        return QVariant(QString::fromUtf8(bytes));
    // For the message only: the bytes are shown decoded, NUL as "·", cut to 59 characters and an
    // ellipsis.
    QString gelesen = AusUtf8OderWindows1252(bytes);
    gelesen.replace(QChar(0), u'·');
    if (gelesen.size() > 60)
        gelesen = gelesen.left(59) + u'…';
    throw Tabellenfehler(
        Tabellenfehler::Art::Datenbank,
        u"%1, Datensatz %2, Feld „%3“: %4 („%5“). So kann ihn der Datenbankserver nicht unverändert aufnehmen; die "
        u"Tabelle wurde nicht kopiert. Bitte geben Sie den Text im Programm neu ein."_s.arg(
            schema.dateiname, zahl(zeile[spalten.schluessel].toLongLong()), spalten.namen[s],
            utf8 ? u"der Text enthält ein Nullzeichen"_s : u"der Text ist kein gültiges UTF-8, wohl Windows-1252"_s,
            gelesen));
}

// Counts code points: a surrogate pair counts once, so "a😀" is 2 though its QString size is 3.
qsizetype zeichenzahl(const QString& text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

// A server's text field refuses a longer text (a file takes it); say which one.
void pruefeLaengen(const Tabellenschema& schema, const Spalten& spalten, const QVariantList& zeile)
{
    for (int s = 0; s < spalten.anzahl(); ++s) {
        // Only Text fields with a size are checked; Memo fields and NULL values pass.
        if (spalten.arten[s] != Feldart::Text || spalten.groessen[s] <= 0 || !zeile[s].isValid())
            continue;
        const QString text = zeile[s].toString();
        if (zeichenzahl(text) > spalten.groessen[s])
            throw Tabellenfehler(
                Tabellenfehler::Art::Datenbank,
                u"%1, Datensatz %2: der Text „%3“ im Feld „%4“ ist länger als die %5 Zeichen, die das Feld auf dem "
                u"Datenbankserver fasst. Bitte kürzen Sie ihn in der Tabellendatei."_s.arg(
                    schema.dateiname, zeile[spalten.schluessel].toString(), text, spalten.namen[s],
                    QString::number(spalten.groessen[s])));
    }
}

// The highest record number the store ever gave, deleted records included; 0
// when it keeps no such count (a file's logo table, a sequence not yet used).
qint64 hoechsteVergebeneNummer(Tabelle& tabelle, const Spalten& spalten)
{
    // The server's sequence is found by lowercased table and column names; a sequence never used
    // has a NULL last_value, which reads as 0.
    if (tabelle.aufServer())
        return tabelle
            .abfragen(u"SELECT s.last_value FROM pg_sequences s WHERE quote_ident(s.schemaname) || '.' || "
                      u"quote_ident(s.sequencename) = pg_get_serial_sequence(?, ?)"_s,
                      {tabelle.schema().name.toLower(), spalten.namen[spalten.schluessel].toLower()})
            .value(0)
            .value(0)
            .toLongLong();
    // sqlite_sequence exists only once the file has a table with AUTOINCREMENT; without it the
    // answer is 0.
    if (tabelle.abfragen(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"_s).isEmpty())
        return 0;
    return tabelle.abfragen(u"SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"_s, {tabelle.schema().name})
        .value(0)
        .value(0)
        .toLongLong();
}

// New records get numbers above `nummer`. A file's AUTOINCREMENT has followed
// the inserted numbers by itself and only learns of a higher one given before.
void setzeNummernfolge(Tabelle& ziel, const Spalten& spalten, qint64 nummer)
{
    const QString& tabelle = ziel.schema().name;
    if (ziel.aufServer()) {
        const QVariantList namen{tabelle.toLower(), spalten.namen[spalten.schluessel].toLower()};
        // setval with nummer makes the next new record nummer + 1; with nothing numbered,
        // setval(…, 1, false) makes the next one 1.
        if (nummer > 0)
            ziel.abfragen(u"SELECT setval(pg_get_serial_sequence(?, ?), ?)"_s, namen + QVariantList{qlonglong(nummer)});
        else
            ziel.abfragen(u"SELECT setval(pg_get_serial_sequence(?, ?), 1, false)"_s, namen);
        return;
    }
    // Without `Zaehler` (the logo) the file numbers by its rowid alone.
    if (nummer <= 0 || spalten.namen[spalten.schluessel] == u"rowid"_s)
        return;
    // The file's counter is only ever raised: a row is added when the table has none, and an
    // existing seq below nummer is lifted.
    const QList<QVariantList> zeile =
        ziel.abfragen(u"SELECT rowid, seq FROM sqlite_sequence WHERE lower(name) = lower(?)"_s, {tabelle});
    if (zeile.isEmpty())
        ziel.ausfuehren(u"INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"_s, {tabelle, qlonglong(nummer)});
    else if (zeile[0].value(1).toLongLong() < nummer)
        ziel.ausfuehren(u"UPDATE sqlite_sequence SET seq = ? WHERE rowid = ?"_s,
                        {qlonglong(nummer), zeile[0].value(0)});
}

// Describes a value for a difference message: NULL, the picture's size, or the text decoded and
// cut to 60 characters.
QString wertText(const QVariant& wert, Feldart art)
{
    constexpr int Hoechstens = 60;
    if (!wert.isValid())
        return u"kein Wert (NULL)"_s;
    if (art == Feldart::Bild)
        return u"ein Bild von %1 Bytes"_s.arg(zahl(wert.toByteArray().size()));
    QString text = AusUtf8OderWindows1252(wert.toByteArray());
    if (text.isEmpty())
        return u"ein leerer Text"_s;
    if (text.size() > Hoechstens)
        text = text.left(Hoechstens - 1) + u'…';
    return u"„%1“"_s.arg(text);
}

bool gleich(const QVariant& a, const QVariant& b, Feldart art)
{
    // Both NULL counts as equal, one NULL as different.
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // A text byte for byte, as a picture.
    if (art == Feldart::Zaehler)
        return a.toLongLong() == b.toLongLong();
    // Texts and pictures compare as bytes, counters by number, so one stored as int equals the
    // same number as qlonglong.
    return a.toByteArray() == b.toByteArray();
}

QString unterschied(const QVariant& a, const QVariant& b, Feldart art)
{
    // Adds the first differing byte only where the two descriptions would otherwise read alike:
    // for pictures, and for texts whose shown forms match, such as two differing beyond the shown
    // part. "abc" and "abd" show their difference already and get nothing.
    if (art == Feldart::Zaehler || !a.isValid() || !b.isValid())
        return {};
    if (art != Feldart::Bild && wertText(a, art) != wertText(b, art))
        return {};
    const QByteArray x = a.toByteArray();
    const QByteArray y = b.toByteArray();
    qsizetype i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    // i is the first differing byte, or the shorter length when one is a prefix of the other: "ab"
    // and "abc" give 2.
    return u" (verschieden ab Byte %1)"_s.arg(zahl(i));
}

qint64 vergleiche(Tabelle& quelle, Tabelle& ziel, const Spalten& spalten, const Kopiermeldung& meldung,
                  int fortschrittMs)
{
    const Tabellenschema& schema = quelle.schema();
    const qint64 anzahlQuelle = anzahlIn(quelle);
    const qint64 anzahlZiel = anzahlIn(ziel);
    // Counts are compared first; equal counts still need the record walk.
    if (anzahlQuelle != anzahlZiel)
        throw Kopierabweichung(u"%1: %2 %3, aber %4 %5."_s.arg(
            schema.dateiname, seite(quelle), datensaetze(anzahlQuelle), seite(ziel), datensaetze(anzahlZiel)));

    // Fewer statements than for the copy: nothing is written in between.
    Stapelleser a(quelle, spalten, spalten.stapel * 5);
    Stapelleser b(ziel, spalten, spalten.stapel * 5);
    Fortschritt fortschritt(meldung, fortschrittMs, schema.dateiname, anzahlQuelle, u"geprüft"_s);
    qint64 geprueft = 0;
    // Walks both sides in key order like a merge; a side that has ended counts as the highest key,
    // so any record left on the other side shows as missing there.
    for (;;) {
        const std::optional<QVariantList> x = a.naechste();
        const std::optional<QVariantList> y = b.naechste();
        if (!x && !y)
            break;
        const qint64 nx = x ? x->at(spalten.schluessel).toLongLong() : std::numeric_limits<qint64>::max();
        const qint64 ny = y ? y->at(spalten.schluessel).toLongLong() : std::numeric_limits<qint64>::max();
        if (nx != ny) {
            // The smaller number is the record the other side lacks.
            const bool fehltImZiel = nx < ny;
            throw Kopierabweichung(u"%1: den Datensatz %2 gibt es %3, aber nicht %4."_s.arg(
                schema.dateiname, zahl(std::min(nx, ny)), seite(fehltImZiel ? quelle : ziel),
                seite(fehltImZiel ? ziel : quelle)));
        }
        // Keys match, so the records line up column by column.
        for (int s = 0; s < spalten.anzahl(); ++s)
            if (!gleich(x->at(s), y->at(s), spalten.arten[s]))
                throw Kopierabweichung(u"%1, Datensatz %2, Feld „%3“: %4 %5, %6 %7%8."_s.arg(
                    schema.dateiname, zahl(nx), spalten.namen[s], seite(quelle), wertText(x->at(s), spalten.arten[s]),
                    seite(ziel), wertText(y->at(s), spalten.arten[s]),
                    unterschied(x->at(s), y->at(s), spalten.arten[s])));
        fortschritt.weiter(++geprueft);
    }
    return geprueft;
}

QString belegtText(Tabelle& ziel, qint64 anzahl)
{
    return u"%1 enthält bereits %2."_s.arg(ort(ziel), datensaetze(anzahl));
}

const QString UeberschreibenHinweis = u"Mit --ueberschreiben werden ihre Datensätze durch die kopierten ersetzt."_s;

} // namespace

bool SetzeDateiEin(const QString& neu, const QString& ziel)
{
    // link fails when the target exists, so an existing file is never replaced; the new file also
    // stays at its working path.
    if (::link(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) == 0)
        return true;
    // Where link does not work, a rename is tried only if nothing lies at the target.
    return !QFile::exists(ziel) && QFile::rename(neu, ziel);
}

// Check only: both sides are read in read transactions and compared; a difference throws
// Kopierabweichung.
qint64 PruefeKopie(Tabelle& quelle, Tabelle& ziel, const Kopiermeldung& meldung, int fortschrittMs)
{
    const Spalten spalten(quelle.schema());
    const Lesetransaktion lesenQuelle(quelle);
    const Lesetransaktion lesenZiel(ziel);
    const qint64 n = vergleiche(quelle, ziel, spalten, meldung, fortschrittMs);
    if (meldung)
        meldung(u"%1: geprüft: %2 gleich"_s.arg(quelle.schema().dateiname, datensaetze(n)));
    return n;
}

qint64 KopiereTabelle(Tabelle& quelle, Tabelle& ziel, bool ueberschreiben, const Kopiermeldung& meldung,
                      int fortschrittMs)
{
    const Tabellenschema& schema = quelle.schema();
    // Schemas are compared by address, so source and target must share one Tabellenschema object.
    if (&ziel.schema() != &schema)
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"%1 kann nicht in die Tabelle %2 kopiert werden."_s.arg(schema.name, ziel.schema().name));
    const Spalten spalten(schema);
    // The source stays at one state for the count, the copy and the check.
    const Lesetransaktion lesen(quelle);
    const qint64 gesamt = anzahlIn(quelle);
    qint64 kopiert = 0;

    // Everything below runs in one target transaction; a throw inside, a refused overwrite or a
    // difference, leaves the target as it was.
    ziel.inTransaktion([&] {
        // No workstation posts into the table while it is being replaced: its
        // record would be deleted, or take a number the copy is about to bring.
        if (ziel.aufServer())
            ziel.ausfuehren(u"LOCK TABLE %1 IN EXCLUSIVE MODE"_s.arg(SqlBezeichner(schema.name)));
        // Counted inside the transaction, and on the server under the lock, so the count is the
        // one the delete acts on.
        if (const qint64 vorher = anzahlIn(ziel); vorher > 0) {
            if (!ueberschreiben)
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                     belegtText(ziel, vorher) + u' ' + UeberschreibenHinweis);
            ziel.ausfuehren(u"DELETE FROM %1"_s.arg(SqlBezeichner(schema.name)));
        }
        // No number either side ever gave goes to a new record again.
        qint64 nummer = std::max(hoechsteVergebeneNummer(quelle, spalten), hoechsteVergebeneNummer(ziel, spalten));

        Stapelleser leser(quelle, spalten, spalten.stapel);
        // The full-size INSERT is prepared once; only a last, shorter batch gets its own: 250
        // records in batches of 100 use it twice, then one of 50.
        Tabellenanweisung voll = ziel.verbindung().bereite(insertSql(schema, spalten, spalten.stapel));
        Fortschritt fortschritt(meldung, fortschrittMs, schema.dateiname, gesamt, u"kopiert"_s);
        for (QList<QVariantList> stapel = leser.stapel(); !stapel.isEmpty(); stapel = leser.stapel()) {
            std::optional<Tabellenanweisung> rest;
            if (stapel.size() < spalten.stapel)
                rest = ziel.verbindung().bereite(insertSql(schema, spalten, static_cast<int>(stapel.size())));
            Tabellenanweisung& einfuegen = rest ? *rest : voll;
            // Parameter numbers restart for each batch's statement.
            int parameter = 1;
            // Each row is a copy, so converting its texts leaves the batch, and the key read from
            // stapel.back() below, untouched.
            for (QVariantList zeile : std::as_const(stapel)) {
                for (int s = 0; s < spalten.anzahl(); ++s)
                    if (spalten.arten[s] == Feldart::Text || spalten.arten[s] == Feldart::Memo)
                        zeile[s] = alsText(schema, spalten, zeile, s);
                // Lengths matter only on the server; a file takes longer texts.
                if (ziel.aufServer())
                    pruefeLaengen(schema, spalten, zeile);
                for (const QVariant& wert : std::as_const(zeile))
                    einfuegen.binde(parameter++, wert);
            }
            einfuegen.schritt();
            einfuegen.zuruecksetzen();
            kopiert += stapel.size();
            // Keys above every sequence value still push the next number past them.
            nummer = std::max(nummer, stapel.back()[spalten.schluessel].toLongLong());
            fortschritt.weiter(kopiert);
        }
        setzeNummernfolge(ziel, spalten, nummer);
        if (meldung)
            meldung(u"%1: %2 kopiert"_s.arg(schema.dateiname, datensaetze(kopiert)));

        // Checked before the commit: a copy that differs never replaces the target.
        const qint64 geprueft = vergleiche(quelle, ziel, spalten, meldung, fortschrittMs);
        if (meldung)
            meldung(u"%1: geprüft: %2 gleich"_s.arg(schema.dateiname, datensaetze(geprueft)));
    });
    return kopiert;
}

void KopiereTabellen(Kopierrichtung richtung, const QString& verzeichnis, Tabellenablage& server, bool ueberschreiben,
                     const Kopiermeldung& meldung, int fortschrittMs)
{
    const bool aufServer = richtung == Kopierrichtung::AufServer;
    // Reading from the server needs the directory; copying to it creates none.
    if (!aufServer && !QDir().mkpath(verzeichnis))
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank, u"Das Verzeichnis „%1“ kann nicht angelegt werden."_s.arg(
                                                                 QDir::toNativeSeparators(verzeichnis)));
    // What a run that was killed left half built.
    if (!aufServer)
        Werkstatt::RaeumeAuf(verzeichnis, u".tabellen-"_s);
    // One table's job; sources and targets stay open until all targets were checked for records.
    struct Auftrag {
        const Tabellenschema* schema = nullptr;
        std::shared_ptr<Tabelle> quelle;
        std::shared_ptr<Tabelle> ziel; // nullptr: to be created
    };
    std::vector<Auftrag> auftraege;
    for (const Tabellenschema* schema :
         {&Tabellenschema::Frahmen(), &Tabellenschema::KDaten(), &Tabellenschema::Logo()}) {
        Auftrag a;
        a.schema = schema;
        a.quelle = aufServer ? Tabelle::Oeffnen(verzeichnis, schema->name) : server.oeffne(schema->name);
        // A target that does not exist yet stays null for creation; any other failure to open ends
        // the run.
        try {
            a.ziel = aufServer ? server.oeffne(schema->name) : Tabelle::Oeffnen(verzeichnis, schema->name);
        } catch (const Tabellenfehler& fehler) {
            const auto fehlt = aufServer ? Tabellenfehler::Art::TabelleFehlt : Tabellenfehler::Art::DateiFehlt;
            if (fehler.art() != fehlt)
                throw;
        }
        auftraege.push_back(std::move(a));
    }

    // All targets are checked before anything is copied, so an occupied one stops the run with
    // nothing changed, and the message names every occupied table.
    QStringList belegt;
    for (Auftrag& a : auftraege)
        if (a.ziel && !ueberschreiben)
            if (const qint64 n = anzahlIn(*a.ziel); n > 0)
                belegt << belegtText(*a.ziel, n);
    if (!belegt.isEmpty())
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             belegt.join(u'\n') + u"\nNichts wurde kopiert. "_s + UeberschreibenHinweis);

    for (Auftrag& a : auftraege) {
        // Existing targets and every server table are copied into directly; only a missing file
        // takes the working-folder path below.
        if (a.ziel || aufServer) {
            if (!a.ziel) {
                Serververbindung verbindung(server.zugang(), a.schema->name);
                ErzeugeServertabelle(verbindung, *a.schema);
                a.ziel = server.oeffne(a.schema->name);
                if (meldung)
                    meldung(u"%1: auf dem Datenbankserver angelegt"_s.arg(a.schema->dateiname));
            }
            KopiereTabelle(*a.quelle, *a.ziel, ueberschreiben, meldung, fortschrittMs);
            // Closes the target's connection before the next table.
            a.ziel.reset();
            continue;
        }
        // A new file is built beside its place and put there whole once checked,
        // so that no half-copied file is ever taken for the shop's table.
        Werkstatt werkstatt(verzeichnis, u".tabellen-"_s);
        if (!werkstatt.isValid())
            throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                 u"Kein Arbeitsverzeichnis in „%1“: %2"_s.arg(QDir::toNativeSeparators(verzeichnis),
                                                                              werkstatt.errorString()));
        // The file is made new and empty, so ueberschreiben plays no part in its copy.
        const QString neu = werkstatt.filePath(a.schema->dateiname);
        ErzeugeTabellendatei(neu, *a.schema);
        {
            // Opened in its own scope so the table is closed before its rights are set and it is
            // linked into place.
            const std::shared_ptr<Tabelle> ziel = Tabelle::Oeffnen(werkstatt.path(), a.schema->name);
            KopiereTabelle(*a.quelle, *ziel, ueberschreiben, meldung, fortschrittMs);
        }
        // The shop's customers: for its owner only, as the program keeps its own copies.
        if (!QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                 u"Die Rechte der neuen Tabellendatei „%1“ lassen sich nicht setzen."_s.arg(
                                     QDir::toNativeSeparators(neu)));
        const QString zielpfad = QDir(verzeichnis).filePath(a.schema->dateiname);
        // Fails when a file of that name appeared in the directory during the copy; that file is
        // not replaced.
        if (!SetzeDateiEin(neu, zielpfad))
            throw Tabellenfehler(
                Tabellenfehler::Art::Datenbank,
                u"%1 konnte nicht nach „%2“ gelegt werden: dort liegt inzwischen eine andere Datei."_s.arg(
                    a.schema->dateiname, QDir::toNativeSeparators(verzeichnis)));
        if (meldung)
            meldung(u"%1: als Datei angelegt"_s.arg(a.schema->dateiname));
    }
}
