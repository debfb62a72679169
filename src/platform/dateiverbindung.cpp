/*
 * Backs a table connection with an SQLite file through the C API. The constructor opens the file
 * read-only, read-write or newly created. It then installs a busy handler that retries every
 * millisecond up to a time limit, and registers a German collation. bereite compiles SQL into a
 * Dateianweisung, which binds QVariants, steps through rows and converts columns back; any SQLite
 * failure becomes a Tabellenfehler. lesezugang hands out a factory for further read-only
 * connections to the same file.
 */
#include "platform/dateiverbindung.h"

#include "platform/sortierung.h"
#include "platform/tabellenfehler.h"

#include <QDir>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// SQLite's own busy handler sleeps up to 100 ms between tries; a copy that posts
// record after record then leaves its gaps unseen, and the other copy waits until
// it gives up. Trying again every millisecond finds the gap between two posts.
int warteAufSperre(void* zustand, int versuch)
{
    // zustand is the owning connection's m_warten, registered in the constructor. Returning 0
    // makes the blocked call fail with a busy error instead of waiting on.
    auto* warten = static_cast<Dateiverbindung::Warten*>(zustand);
    // sqlite3_interrupt does not end a wait for a lock; this does.
    if (warten->unterbrochen.load(std::memory_order_relaxed))
        return 0;
    // versuch starts at 0 for each blocked call, so the clock restarts with every new wait and the
    // limit applies per call, not per connection.
    if (versuch == 0)
        warten->seit.start();
    if (warten->seit.elapsed() >= warten->grenzeMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// Wraps one prepared statement. It owns m_st and finalises it, but only borrows m_db;
// sqlite3_close_v2 keeps m_db alive until this statement is finalised.
class Dateianweisung final : public Anweisungskern {
public:
    Dateianweisung(sqlite3* db, sqlite3_stmt* anweisung, QString tabelle)
        : m_db(db), m_st(anweisung), m_tabelle(std::move(tabelle))
    {
    }
    ~Dateianweisung() override { sqlite3_finalize(m_st); }
    Dateianweisung(const Dateianweisung&) = delete;
    Dateianweisung& operator=(const Dateianweisung&) = delete;

    void binde(int nummer, const QVariant& wert) override
    {
        if (!wert.isValid() || wert.isNull()) {
            sqlite3_bind_null(m_st, nummer);
            return;
        }
        switch (wert.typeId()) {
        // Booleans are stored as 0 or 1.
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(m_st, nummer, wert.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(m_st, nummer, wert.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = wert.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b and u are
            // destroyed at the end of their case.
            sqlite3_bind_blob64(m_st, nummer, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = wert.toString().toUtf8();
            sqlite3_bind_text64(m_st, nummer, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
            break;
        }
        }
    }

    bool schritt() override
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // The error code is read first. The reset then readies the statement for another run and
        // drops its bindings before the exception leaves.
        const int code = sqlite3_extended_errcode(m_db);
        zuruecksetzen();
        throw Tabellenfehler::AusSqlite(code, m_tabelle);
    }

    void zuruecksetzen() override
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }

    QVariant wert(int spalte) const override
    {
        // Conversion follows the type stored in this row, not the column's declared type: integers
        // come back as qlonglong, so a bound bool reads as 0 or 1.
        switch (sqlite3_column_type(m_st, spalte)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_st, spalte)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_st, spalte));
        case SQLITE_TEXT:
            // The length comes from sqlite3_column_bytes, so text containing NUL characters is
            // kept whole.
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, spalte)),
                                              sqlite3_column_bytes(m_st, spalte)));
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(m_st, spalte);
            return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_st, spalte)));
        }
        default:
            return QVariant();
        }
    }

    qint64 ganzzahl(int spalte) const override { return sqlite3_column_int64(m_st, spalte); }

    std::optional<std::string_view> utf8(int spalte) const override
    {
        // NULL gives nothing while empty text gives an empty view. The view points into SQLite's
        // buffer and stays valid only until the next step, reset or finalise.
        if (sqlite3_column_type(m_st, spalte) == SQLITE_NULL)
            return std::nullopt;
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, spalte));
        return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(m_st, spalte)));
    }

    int spaltenzahl() const override { return sqlite3_column_count(m_st); }
    QString spaltenname(int spalte) const override { return QString::fromUtf8(sqlite3_column_name(m_st, spalte)); }
    int parameterzahl() const override { return sqlite3_bind_parameter_count(m_st); }
    bool nurLesend() const override { return sqlite3_stmt_readonly(m_st) != 0; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    QString m_tabelle; // for messages
};

} // namespace

Dateiverbindung::Dateiverbindung(const QString& pfad, Oeffnung oeffnung, QString tabelle)
    : Tabellenverbindung(std::move(tabelle)), m_pfad(pfad)
{
    // With NOMUTEX, SQLite takes no lock of its own for this connection, so only one thread may
    // use it at a time.
    int art = (oeffnung == Oeffnung::NurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (oeffnung == Oeffnung::Neu)
        art |= SQLITE_OPEN_CREATE;
    // SQLite takes file names in UTF-8 on every system.
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, art, nullptr);
    if (rc != SQLITE_OK) {
        // On failure sqlite3_open_v2 usually still hands out a handle, which carries the more
        // exact extended code and must be closed either way.
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                             u"Die Tabellendatei „%1“ kann nicht geöffnet werden: %2."_s.arg(
                                 QDir::toNativeSeparators(pfad), Tabellenfehler::SqliteUrsache(code)),
                             code);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &warteAufSperre, &m_warten);
    // The handle is closed here because the destructor does not run when the constructor throws.
    if (!RegistriereDeutscheSortierung(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Die Sortierung für die Tabelle „%1“ kann nicht eingerichtet werden."_s.arg(
                                 QDir::toNativeSeparators(pfad)));
    }
}

Dateiverbindung::~Dateiverbindung()
{
    // Statements still open keep the handle until they are finalised.
    sqlite3_close_v2(m_db);
}

Tabellenanweisung Dateiverbindung::bereite(const QString& sql) const
{
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* rest = nullptr;
    // Passing the byte length lets SQLite stop after the first statement; rest then points to the
    // text that follows it.
    if (sqlite3_prepare_v2(m_db, u.constData(), static_cast<int>(u.size()), &st, &rest) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(st);
        throw Tabellenfehler::AusSqlite(code, tabelle());
    }
    // Only whitespace or a comment: SQLite gives no statement, but "success".
    if (!st)
        throw Tabellenfehler::AusSqlite(SQLITE_ERROR, tabelle());
    return Tabellenanweisung(std::make_unique<Dateianweisung>(m_db, st, tabelle()),
                             rest ? QString::fromUtf8(rest).trimmed() : QString());
}

bool Dateiverbindung::inTransaktion() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

QString Dateiverbindung::beginneSchreiben() const
{
    // IMMEDIATE takes the write lock at once, under the busy handler.
    return u"BEGIN IMMEDIATE"_s;
}

void Dateiverbindung::unterbrechen()
{
    // The flag ends a lock wait in warteAufSperre, and sqlite3_interrupt ends running statements.
    // Nothing shown clears the flag, so later lock waits on this connection give up at once.
    m_warten.unterbrochen.store(true, std::memory_order_relaxed);
    sqlite3_interrupt(m_db);
}

Tabellenverbindung::Verbinden Dateiverbindung::lesezugang() const
{
    // The lambda captures copies of the path, table name and wait time, so it can still open
    // read-only connections after this one is gone.
    return [pfad = m_pfad, name = tabelle(), warten = wartezeit()]() -> std::unique_ptr<Tabellenverbindung> {
        auto v = std::make_unique<Dateiverbindung>(pfad, Oeffnung::NurLesen, name);
        v->setzeWartezeit(warten);
        return v;
    };
}

std::optional<QStringList> Dateiverbindung::tabellenfelder(const QString& name) const
{
    bool gefunden = false;
    // The name is compared case-insensitively against every table, so the caller's spelling need
    // not match sqlite_master's; the field names are returned in lower case.
    for (const QVariantList& zeile : abfragen(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s))
        if (zeile.value(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            gefunden = true;
    if (!gefunden)
        return std::nullopt;
    QStringList felder;
    for (const QVariantList& zeile : abfragen(u"SELECT name FROM pragma_table_info(?)"_s, {name}))
        felder << zeile.value(0).toString().toLower();
    return felder;
}

bool Dateiverbindung::hatIndex(const QString& indexname) const
{
    return !abfragen(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"_s, {indexname})
                .isEmpty();
}
