/*
 * Owns one prepared SQLite statement: the constructor takes the sqlite3_stmt, a move hands it on
 * and leaves the source holding null, and the destructor finalizes it. Values are bound by their
 * QVariant type. schritt() turns a failed step into a Tabellenfehler built from the connection's
 * extended error code, and columns are read back by their SQLite storage class.
 */
#include "platform/tabellenanweisung.h"

#include "platform/tabellenfehler.h"

#include <sqlite3.h>

#include <utility>

Tabellenanweisung::Tabellenanweisung(sqlite3* db, sqlite3_stmt* anweisung, QString rest, QString tabelle)
    : m_db(db), m_st(anweisung), m_rest(std::move(rest)), m_tabelle(std::move(tabelle))
{
}

// The source's statement is set to null, so only this object finalizes it; m_db is only copied
// because the connection is not owned here.
Tabellenanweisung::Tabellenanweisung(Tabellenanweisung&& andere) noexcept
    : m_db(andere.m_db)
    , m_st(std::exchange(andere.m_st, nullptr))
    , m_rest(std::move(andere.m_rest))
    , m_tabelle(std::move(andere.m_tabelle))
{
}

Tabellenanweisung& Tabellenanweisung::operator=(Tabellenanweisung&& andere) noexcept
{
    if (this != &andere) {
        // The statement held so far is finalized before taking the other's, so it is not leaked;
        // finalizing a null statement does nothing, so a moved-from object can be assigned to.
        sqlite3_finalize(m_st);
        m_db = andere.m_db;
        m_st = std::exchange(andere.m_st, nullptr);
        m_rest = std::move(andere.m_rest);
        m_tabelle = std::move(andere.m_tabelle);
    }
    return *this;
}

Tabellenanweisung::~Tabellenanweisung()
{
    sqlite3_finalize(m_st);
}

void Tabellenanweisung::binde(int nummer, const QVariant& wert)
{
    // The null check comes before the type switch, so a null QString or null QByteArray binds SQL
    // NULL rather than empty text or an empty blob.
    if (!wert.isValid() || wert.isNull()) {
        sqlite3_bind_null(m_st, nummer);
        return;
    }
    switch (wert.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Bool true binds as the integer 1.
        sqlite3_bind_int64(m_st, nummer, wert.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_st, nummer, wert.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = wert.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local array is destroyed at
        // the end of this case.
        sqlite3_bind_blob64(m_st, nummer, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Every other type goes in as its toString() text; the length is in UTF-8 bytes, so "ä"
        // counts 2.
        const QByteArray u = wert.toString().toUtf8();
        sqlite3_bind_text64(m_st, nummer, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        break;
    }
    }
}

void Tabellenanweisung::bindeAlle(const QVariantList& werte)
{
    // werte[0] goes to ?1, werte[1] to ?2, and so on.
    for (int i = 0; i < werte.size(); ++i)
        binde(i + 1, werte[i]);
}

bool Tabellenanweisung::schritt()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The code is taken before the reset so that the reported cause is the step's. The reset also
    // clears the bindings, so a retry must bind its values again.
    const int code = sqlite3_extended_errcode(m_db);
    zuruecksetzen();
    throw Tabellenfehler::AusSqlite(code, m_tabelle);
}

void Tabellenanweisung::zuruecksetzen()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

QVariant Tabellenanweisung::wert(int spalte) const
{
    // The storage class of this row's value decides the type: an integer 5 comes back as qlonglong
    // 5, and SQLITE_NULL falls to the default as an invalid QVariant.
    switch (sqlite3_column_type(m_st, spalte)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_st, spalte)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_st, spalte));
    case SQLITE_TEXT:
        // The byte count is passed so that text with an embedded NUL is not cut off; the text is
        // fetched before its length is asked for.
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

qint64 Tabellenanweisung::ganzzahl(int spalte) const
{
    // Values are converted by SQLite's rules; NULL gives 0.
    return sqlite3_column_int64(m_st, spalte);
}

std::optional<std::string_view> Tabellenanweisung::utf8(int spalte) const
{
    // NULL is told apart by its type, so empty text comes back as an empty view and not as
    // nullopt.
    if (sqlite3_column_type(m_st, spalte) == SQLITE_NULL)
        return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, spalte));
    // The view points into SQLite's buffer and stays valid only until the next step or reset.
    return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(m_st, spalte)));
}

int Tabellenanweisung::spaltenzahl() const
{
    return sqlite3_column_count(m_st);
}

QString Tabellenanweisung::spaltenname(int spalte) const
{
    return QString::fromUtf8(sqlite3_column_name(m_st, spalte));
}

int Tabellenanweisung::parameterzahl() const
{
    return sqlite3_bind_parameter_count(m_st);
}

bool Tabellenanweisung::nurLesend() const
{
    // Non-zero means the statement does not write to the database itself.
    return sqlite3_stmt_readonly(m_st) != 0;
}
