/*
 * Connects to a PostgreSQL server through libpq and offers it as a Tabellenverbindung. Uebersetze
 * rewrites each statement's ? placeholders into $n, lowers quoted names and judges whether the
 * statement only reads. bereite prepares a statement under a generated name and wraps it in a
 * Serveranweisung, while abfragen runs a statement once with its parameters. Results always arrive
 * in binary form and are turned into QVariants, integers or raw UTF-8 by wertAus and its helpers.
 * A session counter shared by the connection and its statements lets a statement see that a
 * reconnect has dropped its prepared form and prepare it again; only reads are retried once over a
 * new connection.
 */
#include "platform/serververbindung.h"

#include "platform/tabellenfehler.h"

#include <QtEndian>

#include <libpq-fe.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Type numbers of the server's built-in types (pg_type.oid), fixed since long.
enum Typ : Oid {
    TypBool = 16,
    TypBytea = 17,
    TypInt8 = 20,
    TypInt2 = 21,
    TypInt4 = 23,
    TypOid = 26,
    TypFloat4 = 700,
    TypFloat8 = 701,
    TypNumeric = 1700,
};

// Each integer type is read big-endian only when its length matches the type's size; a mismatched
// length or any other type gives 0, and bool gives 1 for a non-zero byte.
qint64 ganzzahlAus(Oid typ, const char* p, int laenge)
{
    switch (typ) {
    case TypInt8:
        return laenge == 8 ? qFromBigEndian<qint64>(p) : 0;
    case TypInt4:
        return laenge == 4 ? qFromBigEndian<qint32>(p) : 0;
    case TypInt2:
        return laenge == 2 ? qFromBigEndian<qint16>(p) : 0;
    case TypOid:
        return laenge == 4 ? qFromBigEndian<quint32>(p) : 0;
    case TypBool:
        return laenge == 1 && p[0] ? 1 : 0;
    default:
        return 0;
    }
}

// A numeric in the server's binary form: digits in base 10,000 with a weight.
double zahlAus(const char* p, int laenge)
{
    // The header holds four 16-bit fields (digit count, weight, sign, and a fourth at offset 6
    // that is not read), followed by the digits; fewer than 8 bytes give 0.
    if (laenge < 8)
        return 0;
    const int ziffern = qFromBigEndian<qint16>(p);
    const int gewicht = qFromBigEndian<qint16>(p + 2);
    const quint16 vorzeichen = qFromBigEndian<quint16>(p + 4);
    // A sign of 0xC000 gives NaN, and so does a digit count that would run past the data, so
    // nothing is read beyond it.
    if (vorzeichen == 0xC000 || laenge < 8 + 2 * ziffern)
        return std::nan("");
    double wert = 0;
    // Digit i counts 10000 to the power of (weight − i): the digits {12, 3400} with weight 0 give
    // 12 + 3400 × 0.0001 = 12.34.
    for (int i = 0; i < ziffern; ++i)
        wert += qFromBigEndian<qint16>(p + 8 + 2 * i) * std::pow(10000.0, gewicht - i);
    return vorzeichen == 0x4000 ? -wert : wert;
}

QVariant wertAus(Oid typ, const char* p, int laenge)
{
    switch (typ) {
    case TypBool:
    case TypInt2:
    case TypInt4:
    case TypInt8:
    case TypOid:
        return QVariant(qlonglong(ganzzahlAus(typ, p, laenge)));
    case TypFloat4: {
        // The bytes are put into host order and copied bit for bit into the float, which is
        // widened to double for the QVariant.
        const quint32 bits = qFromBigEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return QVariant(double(f));
    }
    case TypFloat8: {
        const quint64 bits = qFromBigEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case TypNumeric:
        return QVariant(zahlAus(p, laenge));
    case TypBytea:
        return QVariant(QByteArray(p, laenge));
    default:
        // text, varchar, name and the like: their binary form is the UTF-8 text
        return QVariant(QString::fromUtf8(p, laenge));
    }
}

// A bound value in the form the server reads: bytes in binary, anything else as text.
struct Parameterwert {
    // A default-constructed value is SQL NULL, which is why {} is used both to reset parameters
    // and to return a null one.
    bool null = true;
    bool binaer = false;
    QByteArray daten;
};

Parameterwert parameterAus(const QVariant& wert)
{
    // An invalid or null QVariant becomes SQL NULL. Integers and bools go as decimal text (true
    // gives "1"), and doubles as text with 17 significant digits so that the server reads the same
    // double back. Byte arrays go as binary, and everything else goes as UTF-8 text.
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (wert.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {false, false, QByteArray::number(wert.toLongLong())};
    case QMetaType::Double:
    case QMetaType::Float:
        return {false, false, QByteArray::number(wert.toDouble(), 'g', 17)};
    case QMetaType::QByteArray:
        return {false, true, wert.toByteArray()};
    default:
        return {false, false, wert.toString().toUtf8()};
    }
}

struct Parameterfeld {
    std::vector<const char*> werte;
    std::vector<int> laengen;
    std::vector<int> formate;

    // Builds the three parallel arrays that libpq's exec calls take; the pointers point into the
    // Parameterwert data, so that vector must stay alive and unchanged until the call returns.
    // Format 1 is binary and 0 is text.
    explicit Parameterfeld(const std::vector<Parameterwert>& p)
    {
        for (const Parameterwert& w : p) {
            werte.push_back(w.null ? nullptr : w.daten.constData());
            laengen.push_back(static_cast<int>(w.daten.size()));
            formate.push_back(w.binaer ? 1 : 0);
        }
    }
};

// Owns one PGresult and clears it on leaving scope, also when wirfFehler throws.
struct Ergebnis {
    PGresult* r = nullptr;
    explicit Ergebnis(PGresult* e) : r(e) {}
    ~Ergebnis() { PQclear(r); }
    Ergebnis(const Ergebnis&) = delete;
    Ergebnis& operator=(const Ergebnis&) = delete;
    bool ok() const
    {
        const ExecStatusType s = PQresultStatus(r);
        return s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK;
    }
};

class Serveranweisung final : public Anweisungskern {
public:
    // Column names and type numbers are taken once from the description of the prepared statement,
    // and m_sitzung records the session it was prepared in; every parameter starts as NULL.
    Serveranweisung(const Serververbindung& v, std::string name, QByteArray text, int parameter, bool nurLesend,
                    PGresult* beschreibung)
        : m_v(v)
        , m_name(std::move(name))
        , m_text(std::move(text))
        , m_sitzung(v.sitzung())
        , m_nurLesend(nurLesend)
        , m_werte(static_cast<std::size_t>(parameter))
    {
        const int spalten = PQnfields(beschreibung);
        for (int s = 0; s < spalten; ++s) {
            m_spaltennamen << QString::fromUtf8(PQfname(beschreibung, s));
            m_typen.push_back(PQftype(beschreibung, s));
        }
    }
    ~Serveranweisung() override
    {
        zuruecksetzen();
        // Prepared under an earlier connection it is gone already; a failed
        // DEALLOCATE would spoil a transaction running now.
        if (m_sitzung == m_v.sitzung() && PQstatus(m_v.pg()) == CONNECTION_OK
            && PQtransactionStatus(m_v.pg()) != PQTRANS_INERROR)
            PQclear(PQexec(m_v.pg(), ("DEALLOCATE " + m_name).c_str()));
    }
    Serveranweisung(const Serveranweisung&) = delete;
    Serveranweisung& operator=(const Serveranweisung&) = delete;

    // Parameters are numbered from 1, and a number outside 1 to parameterzahl() is ignored without
    // notice.
    void binde(int nummer, const QVariant& wert) override
    {
        if (nummer >= 1 && static_cast<std::size_t>(nummer) <= m_werte.size())
            m_werte[static_cast<std::size_t>(nummer - 1)] = parameterAus(wert);
    }

    bool schritt() override
    {
        // The statement runs on the first step after a reset; later steps only move through rows
        // already fetched, because libpq delivers the whole result at once.
        if (!m_ergebnis) {
            if (m_v.unterbrochen())
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank, u"Der Vorgang wurde abgebrochen."_s);
            if (!m_v.verbunden())
                m_v.verbindeNeu();
            fuehreAus();
            // A read that met a dropped connection is read again on a new one; a
            // write is not repeated (it may have been done), the next one reconnects.
            if (!ok() && !m_v.verbunden() && m_nurLesend && m_v.verbindeNeu()) {
                PQclear(m_ergebnis);
                m_ergebnis = nullptr;
                fuehreAus();
            }
            if (!ok()) {
                // The result is taken out of the member before throwing and the bound values are
                // cleared, so the statement is back in its reset state; the holder frees the
                // failed result after wirfFehler has read its SQLSTATE.
                PGresult* fehler = std::exchange(m_ergebnis, nullptr);
                m_werte.assign(m_werte.size(), {});
                const Ergebnis halter(fehler);
                m_v.wirfFehler(fehler);
            }
            // From -1 the increment below moves to row 0, so for a result with no rows the first
            // step returns false.
            m_zeile = -1;
        }
        ++m_zeile;
        return m_zeile < PQntuples(m_ergebnis);
    }

    void zuruecksetzen() override
    {
        // Clears the result and all bound values, so values must be bound again before the next
        // run.
        PQclear(m_ergebnis);
        m_ergebnis = nullptr;
        m_zeile = -1;
        m_werte.assign(m_werte.size(), {});
    }

    QVariant wert(int spalte) const override
    {
        // Outside a row, for an unknown column or for NULL this gives an invalid QVariant; in the
        // same cases ganzzahl gives 0 and utf8 gives nothing.
        if (!zeileDa(spalte) || PQgetisnull(m_ergebnis, m_zeile, spalte))
            return {};
        return wertAus(m_typen[static_cast<std::size_t>(spalte)], PQgetvalue(m_ergebnis, m_zeile, spalte),
                       PQgetlength(m_ergebnis, m_zeile, spalte));
    }

    qint64 ganzzahl(int spalte) const override
    {
        if (!zeileDa(spalte) || PQgetisnull(m_ergebnis, m_zeile, spalte))
            return 0;
        const Oid typ = m_typen[static_cast<std::size_t>(spalte)];
        // Integer columns are decoded straight from their bytes; any other type goes through
        // wertAus and QVariant's own conversion.
        if (typ == TypInt8 || typ == TypInt4 || typ == TypInt2 || typ == TypOid || typ == TypBool)
            return ganzzahlAus(typ, PQgetvalue(m_ergebnis, m_zeile, spalte), PQgetlength(m_ergebnis, m_zeile, spalte));
        return wert(spalte).toLongLong();
    }

    std::optional<std::string_view> utf8(int spalte) const override
    {
        if (!zeileDa(spalte) || PQgetisnull(m_ergebnis, m_zeile, spalte))
            return std::nullopt;
        // The view points into the result held by this statement and stays valid only until
        // zuruecksetzen, a failing step, a new run or destruction clears that result.
        return std::string_view(PQgetvalue(m_ergebnis, m_zeile, spalte),
                                static_cast<std::size_t>(PQgetlength(m_ergebnis, m_zeile, spalte)));
    }

    int spaltenzahl() const override { return static_cast<int>(m_typen.size()); }
    QString spaltenname(int spalte) const override { return m_spaltennamen.value(spalte); }
    int parameterzahl() const override { return static_cast<int>(m_werte.size()); }
    bool nurLesend() const override { return m_nurLesend; }

private:
    bool ok() const
    {
        const ExecStatusType s = PQresultStatus(m_ergebnis);
        return s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK;
    }

    void fuehreAus()
    {
        // The session counter changes with every reconnect, so a statement prepared under an older
        // session is prepared again under its own name before it runs. A failed prepare becomes an
        // empty fatal result, which wirfFehler, finding no SQLSTATE in it, reports as an
        // interrupted connection.
        if (m_sitzung != m_v.sitzung()) {
            const Ergebnis e(PQprepare(m_v.pg(), m_name.c_str(), m_text.constData(), 0, nullptr));
            if (!e.ok()) {
                m_ergebnis = PQmakeEmptyPGresult(m_v.pg(), PGRES_FATAL_ERROR);
                return;
            }
            m_sitzung = m_v.sitzung();
        }
        const Parameterfeld p(m_werte);
        // The last argument 1 asks for every column in binary form, which wertAus, ganzzahlAus and
        // utf8 depend on.
        m_ergebnis = PQexecPrepared(m_v.pg(), m_name.c_str(), static_cast<int>(m_werte.size()), p.werte.data(),
                                    p.laengen.data(), p.formate.data(), 1);
    }

    bool zeileDa(int spalte) const
    {
        return m_ergebnis && m_zeile >= 0 && m_zeile < PQntuples(m_ergebnis) && spalte >= 0
               && spalte < static_cast<int>(m_typen.size());
    }

    // Held by reference: the connection must outlive every statement it prepared, because the
    // statement's destructor still uses it.
    const Serververbindung& m_v;
    std::string m_name;
    QByteArray m_text;
    unsigned m_sitzung;
    bool m_nurLesend;
    std::vector<Parameterwert> m_werte;
    QStringList m_spaltennamen;
    std::vector<Oid> m_typen;
    PGresult* m_ergebnis = nullptr;
    int m_zeile = -1;
};

// Maps the encryption setting to libpq's sslmode; Bevorzugt, and any value outside the four, fall
// through to "prefer".
QString verschluesselungsart(Serverzugang::Verschluesselung v)
{
    switch (v) {
    case Serverzugang::Verschluesselung::Erforderlich:
        return u"require"_s;
    case Serverzugang::Verschluesselung::Pruefen:
        return u"verify-full"_s;
    case Serverzugang::Verschluesselung::Aus:
        return u"disable"_s;
    case Serverzugang::Verschluesselung::Bevorzugt:
        break;
    }
    return u"prefer"_s;
}

bool enthaelt(const QString& text, std::initializer_list<const char*> teile)
{
    for (const char* t : teile)
        if (text.contains(QLatin1StringView(t), Qt::CaseInsensitive))
            return true;
    return false;
}

// Why a login failed, in German. libpq gives no error code for a refused login;
// its text (and the server's) may come in English or German.
Tabellenfehler anmeldefehler(PGconn* pg, const Serverzugang& z)
{
    const QString text = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    const QString server = z.anzeigename();
    // The checks run from the most specific to the least: missing password, failed authentication,
    // unknown database, refused access, and finally the causes of an unreachable server; the first
    // match decides the Art the caller sees.
    if (PQconnectionNeedsPassword(pg) && z.kennwort.isEmpty())
        return Tabellenfehler(Tabellenfehler::Art::KennwortFehlt,
                              u"Der Datenbankserver „%1“ verlangt für den Benutzer „%2“ ein Kennwort."_s.arg(server, z.benutzer));
    if (enthaelt(text, {"password authentication failed", "Passwort-Authentifizierung", "authentication failed",
                        "Authentifizierung"}))
        return Tabellenfehler(Tabellenfehler::Art::KennwortFalsch,
                              u"Die Anmeldung am Datenbankserver „%1“ als „%2“ ist fehlgeschlagen: das Kennwort ist falsch "
                              u"oder der Benutzer ist dort nicht bekannt."_s.arg(server, z.benutzer));
    // Beyond "does not exist", the text must also contain the configured database name before this
    // message is given.
    if (enthaelt(text, {"does not exist", "existiert nicht"}) && text.contains(z.datenbank))
        return Tabellenfehler(Tabellenfehler::Art::Verbindung,
                              u"Auf dem Datenbankserver „%1“ gibt es die Datenbank „%2“ nicht."_s.arg(server, z.datenbank));
    if (enthaelt(text, {"permission denied", "keine Berechtigung", "not permitted", "no pg_hba.conf entry",
                        "pg_hba.conf"}))
        return Tabellenfehler(Tabellenfehler::Art::Rechte,
                              u"Der Datenbankserver „%1“ lässt den Benutzer „%2“ nicht an die Datenbank „%3“."_s.arg(
                                  server, z.benutzer, z.datenbank));
    // When no known cause matches, only the first line of libpq's text is kept.
    QString ursache;
    if (enthaelt(text, {"Connection refused", "Verbindung verweigert"}))
        ursache = u"an Port %1 nimmt dort kein Datenbankserver Verbindungen an"_s.arg(z.port);
    else if (enthaelt(text, {"could not translate host name", "konnte Hostnamen", "Name or service not known"}))
        ursache = u"der Rechnername „%1“ ist unbekannt"_s.arg(z.server);
    else if (enthaelt(text, {"timeout", "timed out", "Zeitüberschreitung"}))
        ursache = u"er antwortet nicht"_s;
    else if (enthaelt(text, {"SSL", "certificate", "Zertifikat"}))
        ursache = u"die verschlüsselte Verbindung kam nicht zustande (%1)"_s.arg(text.section(u'\n', 0, 0));
    else
        ursache = text.section(u'\n', 0, 0);
    return Tabellenfehler(Tabellenfehler::Art::Verbindung,
                          u"Der Datenbankserver „%1“ ist nicht erreichbar: %2."_s.arg(server, ursache));
}

// Reserved words after which a statement is no longer a plain read.
bool aendert(const QString& wort)
{
    // Uebersetze checks every bare word against this list, so a statement containing one outside
    // literals and quoted names counts as writing even when it begins with SELECT or WITH, as in
    // "SELECT a INTO t FROM b".
    static const QStringList woerter{u"insert"_s, u"update"_s, u"delete"_s,   u"merge"_s, u"into"_s,
                                     u"create"_s, u"drop"_s,   u"alter"_s,    u"truncate"_s, u"grant"_s,
                                     u"revoke"_s, u"copy"_s,   u"lock"_s,     u"call"_s,  u"do"_s};
    return woerter.contains(wort.toLower());
}

} // namespace

// Walks the text once and copies it to u.text. Literals are kept as they are, quoted names are
// lowered, and -- comments are dropped up to the line end. Each other ? becomes $1, $2, … in
// order, and everything from the first bare ; is kept trimmed in u.rest. For example, "SELECT
// \"Name\" FROM t WHERE a = ? AND b = ?; DELETE FROM t" gives the text with "name", $1 and $2,
// parameter 2, nurLesend true and rest "; DELETE FROM t".
Serververbindung::Uebersetzung Serververbindung::Uebersetze(const QString& sql)
{
    Uebersetzung u;
    QString aus;
    aus.reserve(sql.size() + 16);
    QString erstesWort;
    bool aenderndesWort = false;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // A literal that is never closed runs to the end of the text and is copied as it stands.
        if (c == u'\'') {
            // A literal, with '' inside it.
            const qsizetype anfang = i++;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            aus += QStringView(sql).mid(anfang, i - anfang);
        } else if (c == u'"') {
            // The server keeps every name in lower case; a quoted name is taken the same way.
            const qsizetype anfang = i++;
            while (i < n) {
                if (sql[i] == u'"') {
                    if (i + 1 < n && sql[i + 1] == u'"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            aus += QStringView(sql).mid(anfang, i - anfang).toString().toLower();
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'?') {
            aus += u'$' + QString::number(++u.parameter);
            ++i;
        } else if (c == u';') {
            u.rest = sql.mid(i).trimmed();
            break;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype anfang = i;
            // After its first letter or underscore a word keeps digits, _ and $, so it is taken
            // whole both for the first word and for the check against aendert.
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            const QString wort = sql.mid(anfang, i - anfang);
            if (erstesWort.isEmpty())
                erstesWort = wort.toLower();
            if (aendert(wort))
                aenderndesWort = true;
            aus += wort;
        } else {
            aus += c;
            ++i;
        }
    }
    u.text = aus.toUtf8();
    // Only a statement that starts with SELECT, VALUES or WITH and contains no changing word
    // counts as read-only, and only such a statement is retried after a reconnect.
    u.nurLesend = (erstesWort == u"select"_s || erstesWort == u"values"_s || erstesWort == u"with"_s) && !aenderndesWort;
    return u;
}

Serververbindung::Serververbindung(const Serverzugang& zugang, QString tabelle, bool nurLesen)
    : Tabellenverbindung(std::move(tabelle)), m_zugang(zugang), m_nurLesen(nurLesen)
{
    // These byte arrays must live until PQconnectdbParams returns, since the key and value arrays
    // only point into them.
    const QByteArray host = zugang.server.toUtf8();
    const QByteArray port = QByteArray::number(zugang.port);
    const QByteArray db = zugang.datenbank.toUtf8();
    const QByteArray benutzer = zugang.benutzer.toUtf8();
    const QByteArray kennwort = zugang.kennwort.toUtf8();
    const QByteArray tls = verschluesselungsart(zugang.verschluesselung).toUtf8();
    std::vector<const char*> schluessel{"host", "port", "dbname", "user", "sslmode", "connect_timeout",
                                        "client_encoding", "application_name"};
    std::vector<const char*> werte{host.constData(), port.constData(), db.constData(), benutzer.constData(),
                                   tls.constData(), "5", "UTF8", "VELOKA"};
    if (!zugang.kennwort.isEmpty()) {
        schluessel.push_back("password");
        werte.push_back(kennwort.constData());
    }
    // libpq reads keys and values up to a null entry; the password key is added only when a
    // password was given, so otherwise libpq looks for one itself, for example in its password
    // file.
    schluessel.push_back(nullptr);
    werte.push_back(nullptr);
    // With the last argument 0, dbname is taken as a plain name and not expanded as a connection
    // string.
    m_pg = PQconnectdbParams(schluessel.data(), werte.data(), 0);
    if (!m_pg)
        throw Tabellenfehler(Tabellenfehler::Art::Verbindung,
                             u"Der Datenbankserver „%1“ ist nicht erreichbar: der Arbeitsspeicher reicht nicht aus."_s.arg(
                                 zugang.anzeigename()));
    // The error is built before the connection is closed, because anmeldefehler reads libpq's
    // message and password state from it.
    if (PQstatus(m_pg) != CONNECTION_OK) {
        const Tabellenfehler fehler = anmeldefehler(m_pg, zugang);
        PQfinish(m_pg);
        m_pg = nullptr;
        throw fehler;
    }
    // The cancel object lets unterbrechen stop a running statement from another thread.
    m_abbruch = PQgetCancel(m_pg);
    // The server's notices ("already exists, skipping") are for its log, not our stderr.
    PQsetNoticeProcessor(m_pg, [](void*, const char*) {}, nullptr);
    // If the setup fails, both libpq objects are released here, because the destructor does not
    // run for a constructor that throws.
    try {
        richteSitzungEin();
    } catch (...) {
        PQfreeCancel(m_abbruch);
        PQfinish(m_pg);
        throw;
    }
}

void Serververbindung::richteSitzungEin() const
{
    // A reading thread's connection refuses every write.
    abfragen(m_nurLesen ? u"SET default_transaction_read_only = on"_s : u"SET default_transaction_read_only = off"_s);
    // The lock wait is at least 1 ms, because on the server 0 would switch the limit off; false
    // makes it hold for the whole session, not just one transaction.
    abfragen(u"SELECT set_config('lock_timeout', ?, false)"_s, {QString::number(std::max(1, m_wartezeitMs))});
}

bool Serververbindung::verbunden() const
{
    return PQstatus(m_pg) == CONNECTION_OK;
}

bool Serververbindung::verbindeNeu() const
{
    // Setting up the new session runs statements too; those never reconnect again.
    if (m_verbindetNeu)
        return false;
    // PQreset reopens the connection with the same parameters. Only a successful reset goes
    // further: the session number rises so that every statement prepares itself again, the cached
    // index names are dropped, and the read-only setting and lock wait are applied again.
    PQreset(m_pg);
    if (PQstatus(m_pg) != CONNECTION_OK)
        return false;
    m_verbindetNeu = true;
    // The guard clears m_verbindetNeu on every way out, including a failed setup that returns
    // false.
    const struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{m_verbindetNeu};
    PQfreeCancel(m_abbruch);
    m_abbruch = PQgetCancel(m_pg);
    ++m_sitzung;
    m_indizes.reset();
    try {
        richteSitzungEin();
    } catch (const Tabellenfehler&) {
        return false;
    }
    return true;
}

Serververbindung::~Serververbindung()
{
    PQfreeCancel(m_abbruch);
    PQfinish(m_pg);
}

// Names count up per connection as veloka_1, veloka_2, …; verbindeNeu leaves the counter alone, so
// a statement prepared again keeps its name.
std::string Serververbindung::naechsterName() const
{
    return "veloka_" + std::to_string(++m_anweisungen);
}

void Serververbindung::setzeWartezeit(int millisekunden)
{
    m_wartezeitMs = millisekunden;
    // Applies the wait to the current session at once, and m_wartezeitMs carries it into any later
    // reconnect through richteSitzungEin.
    ausfuehren(u"SELECT set_config('lock_timeout', ?, false)"_s, {QString::number(std::max(1, millisekunden))});
}

void Serververbindung::wirfFehler(const void* ergebnis) const
{
    const auto* r = static_cast<const PGresult*>(ergebnis);
    const char* zustand = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    // With no live connection, or no SQLSTATE in the result, the failure is reported as a dropped
    // connection with a request to try again.
    if (PQstatus(m_pg) != CONNECTION_OK || !zustand)
        throw Tabellenfehler(Tabellenfehler::Art::Verbindung,
                             u"Die Verbindung zum Datenbankserver „%1“ ist unterbrochen. Bitte versuchen Sie es noch einmal."_s.arg(
                                 m_zugang.anzeigename()));
    // 57014 is reported as the user's interruption only when unterbrechen has set the flag;
    // otherwise it goes to Tabellenfehler::AusServer like any other state.
    if (m_unterbrochen.load(std::memory_order_relaxed) && std::strcmp(zustand, "57014") == 0)
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank, u"Der Vorgang wurde abgebrochen."_s);
    throw Tabellenfehler::AusServer(QString::fromLatin1(zustand), tabelle(), m_zugang.anzeigename(), m_zugang.benutzer);
}

Tabellenanweisung Serververbindung::bereite(const QString& sql) const
{
    const Uebersetzung u = Uebersetze(sql);
    // u.text holds only the part before any ';', so a statement of nothing but comments, spaces or
    // a leading ';' is refused before anything is sent.
    if (u.text.trimmed().isEmpty())
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Fehler in der Tabelle %1: die Anweisung ist leer."_s.arg(tabelle()));
    const std::string name = naechsterName();
    {
        if (!verbunden())
            verbindeNeu();
        Ergebnis e(PQprepare(m_pg, name.c_str(), u.text.constData(), 0, nullptr));
        // Preparing changes nothing: over a dropped connection it is tried once more on a new one.
        if (!e.ok() && !verbunden() && verbindeNeu()) {
            PQclear(e.r);
            e.r = PQprepare(m_pg, name.c_str(), u.text.constData(), 0, nullptr);
        }
        if (!e.ok())
            wirfFehler(e.r);
    }
    // The description supplies the parameter count and the column names and types the statement
    // keeps; if it fails, the prepared name is deallocated on the server before the error is
    // thrown.
    const Ergebnis beschreibung(PQdescribePrepared(m_pg, name.c_str()));
    if (!beschreibung.ok()) {
        PQclear(PQexec(m_pg, ("DEALLOCATE " + name).c_str()));
        wirfFehler(beschreibung.r);
    }
    // u.rest, the text from the first ';' on, is handed to the caller with the statement.
    return Tabellenanweisung(
        std::make_unique<Serveranweisung>(*this, name, u.text, PQnparams(beschreibung.r), u.nurLesend, beschreibung.r),
        u.rest);
}

void Serververbindung::ausfuehren(const QString& sql, const QVariantList& werte) const
{
    abfragen(sql, werte);
}

QList<QVariantList> Serververbindung::abfragen(const QString& sql, const QVariantList& werte) const
{
    // Once only: no statement to prepare and describe first.
    const Uebersetzung u = Uebersetze(sql);
    // The values are converted before the parameter arrays are built, because those arrays point
    // into them and both tries use them.
    std::vector<Parameterwert> p;
    p.reserve(static_cast<std::size_t>(werte.size()));
    for (const QVariant& w : werte)
        p.push_back(parameterAus(w));
    const Parameterfeld feld(p);
    if (m_unterbrochen.load(std::memory_order_relaxed))
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank, u"Der Vorgang wurde abgebrochen."_s);
    if (!verbunden())
        verbindeNeu();
    auto fuehreAus = [&] {
        return PQexecParams(m_pg, u.text.constData(), static_cast<int>(p.size()), nullptr, feld.werte.data(),
                            feld.laengen.data(), feld.formate.data(), 1);
    };
    Ergebnis e(fuehreAus());
    // The retry happens only for a read-only statement, after the connection was lost and a new
    // session could be set up.
    if (!e.ok() && !verbunden() && u.nurLesend && verbindeNeu()) {
        PQclear(e.r);
        e.r = fuehreAus();
    }
    if (!e.ok())
        wirfFehler(e.r);
    QList<QVariantList> zeilen;
    const int spalten = PQnfields(e.r);
    const int anzahl = PQntuples(e.r);
    zeilen.reserve(anzahl);
    for (int z = 0; z < anzahl; ++z) {
        QVariantList zeile;
        zeile.reserve(spalten);
        // Each cell is decoded by its column's type as in Serveranweisung::wert, and NULL becomes
        // an invalid QVariant.
        for (int s = 0; s < spalten; ++s)
            zeile << (PQgetisnull(e.r, z, s) ? QVariant()
                                             : wertAus(PQftype(e.r, s), PQgetvalue(e.r, z, s), PQgetlength(e.r, z, s)));
        zeilen << std::move(zeile);
    }
    return zeilen;
}

bool Serververbindung::inTransaktion() const
{
    const PGTransactionStatusType s = PQtransactionStatus(m_pg);
    // A statement still running and a failed transaction that is still open both count as being
    // inside a transaction.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

QString Serververbindung::beginneSchreiben() const
{
    return u"BEGIN"_s;
}

QString Serververbindung::sperreZumAendern() const
{
    // Another workstation's post of the same record waits here until ours is done.
    return u" FOR UPDATE"_s;
}

// Appended to ORDER BY terms so that empty fields sort first, in the same order the server's
// indexes keep.
QString Serververbindung::leereZuerst() const
{
    return u" NULLS FIRST"_s;
}

void Serververbindung::unterbrechen()
{
    // The flag is set before the cancel request so that wirfFehler reports a 57014 as an
    // interruption; nothing here clears it, and while it is set, abfragen and schritt refuse to
    // run.
    m_unterbrochen.store(true, std::memory_order_relaxed);
    char puffer[256];
    if (m_abbruch)
        PQcancel(m_abbruch, puffer, sizeof puffer);
}

Tabellenverbindung::Verbinden Serververbindung::lesezugang() const
{
    // The lambda captures copies of the access data, the table name and the wait time, so it can
    // open a read-only connection on another thread without touching this object.
    return [zugang = m_zugang, name = tabelle(), warten = m_wartezeitMs]() -> std::unique_ptr<Tabellenverbindung> {
        auto v = std::make_unique<Serververbindung>(zugang, name, true);
        v->setzeWartezeit(warten);
        return v;
    };
}

std::optional<QStringList> Serververbindung::tabellenfelder(const QString& name) const
{
    // The table is looked up by its lowered name in the current schema, as an ordinary or
    // partitioned table; if none is found the result is nothing, and if it exists but cannot be
    // read a Rechte error is thrown.
    const QList<QVariantList> tabellen = abfragen(
        u"SELECT c.oid, has_table_privilege(c.oid, 'SELECT') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        u"WHERE c.relname = ? AND n.nspname = current_schema() AND c.relkind IN ('r', 'p')"_s,
        {name.toLower()});
    if (tabellen.isEmpty())
        return std::nullopt;
    if (!tabellen.front().value(1).toBool())
        throw Tabellenfehler(Tabellenfehler::Art::Rechte,
                             u"Der Benutzer „%1“ darf die Tabelle %2 auf dem Datenbankserver „%3“ nicht lesen."_s.arg(
                                 m_zugang.benutzer, tabelle(), m_zugang.anzeigename()));
    QStringList felder;
    // Column numbers above 0 leave out the system columns, dropped columns are skipped, and names
    // come back in lower case.
    for (const QVariantList& zeile :
         abfragen(u"SELECT attname FROM pg_attribute WHERE attrelid = CAST(? AS oid) AND attnum > 0 AND NOT attisdropped"_s,
                  {tabellen.front().value(0)}))
        felder << zeile.value(0).toString().toLower();
    return felder;
}

bool Serververbindung::hatIndex(const QString& indexname) const
{
    // Asked on every switch of the order; the indexes do not change while the program runs.
    if (!m_indizes) {
        // The index names are read once per session and compared in lower case; verbindeNeu drops
        // this cache.
        QStringList namen;
        for (const QVariantList& zeile :
             abfragen(u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"_s))
            namen << zeile.value(0).toString();
        m_indizes = namen;
    }
    return m_indizes->contains(indexname.toLower());
}
