#include "platform/tabellenverbindung.h"

#include "platform/sortierung.h"
#include "platform/tabellenfehler.h"

#include <QDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// SQLite's own busy handler sleeps up to 100 ms between tries; a copy that posts
// record after record then leaves its gaps unseen, and the other copy waits until
// it gives up. Trying again every millisecond finds the gap between two posts.
int warteAufSperre(void* zustand, int versuch)
{
    auto* warten = static_cast<Tabellenverbindung::Warten*>(zustand);
    // sqlite3_interrupt does not end a wait for a lock; this does.
    if (warten->unterbrochen.load(std::memory_order_relaxed))
        return 0;
    if (versuch == 0)
        warten->seit.start();
    if (warten->seit.elapsed() >= warten->grenzeMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

} // namespace

Tabellenverbindung::Tabellenverbindung(const QString& pfad, Oeffnung oeffnung, QString tabelle)
    : m_tabelle(std::move(tabelle))
{
    int art = (oeffnung == Oeffnung::NurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (oeffnung == Oeffnung::Neu)
        art |= SQLITE_OPEN_CREATE;
    // SQLite takes file names in UTF-8 on every system.
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, art, nullptr);
    if (rc != SQLITE_OK) {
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
    if (!RegistriereDeutscheSortierung(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Die Sortierung für die Tabelle „%1“ kann nicht eingerichtet werden."_s.arg(
                                 QDir::toNativeSeparators(pfad)));
    }
}

Tabellenverbindung::~Tabellenverbindung()
{
    // Statements still open keep the handle until they are finalised.
    sqlite3_close_v2(m_db);
}

Tabellenanweisung Tabellenverbindung::bereite(const QString& sql) const
{
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(m_db, u.constData(), static_cast<int>(u.size()), &st, &rest) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(st);
        throw Tabellenfehler::AusSqlite(code, m_tabelle);
    }
    // Only whitespace or a comment: SQLite gives no statement, but "success".
    if (!st)
        throw Tabellenfehler::AusSqlite(SQLITE_ERROR, m_tabelle);
    return Tabellenanweisung(m_db, st, rest ? QString::fromUtf8(rest).trimmed() : QString(), m_tabelle);
}

void Tabellenverbindung::ausfuehren(const QString& sql, const QVariantList& werte) const
{
    Tabellenanweisung a = bereite(sql);
    a.bindeAlle(werte);
    while (a.schritt()) {
    }
    a.zuruecksetzen();
}

QList<QVariantList> Tabellenverbindung::abfragen(const QString& sql, const QVariantList& werte) const
{
    Tabellenanweisung a = bereite(sql);
    a.bindeAlle(werte);
    const int spalten = a.spaltenzahl();
    QList<QVariantList> zeilen;
    while (a.schritt()) {
        QVariantList zeile;
        zeile.reserve(spalten);
        for (int s = 0; s < spalten; ++s)
            zeile << a.wert(s);
        zeilen << std::move(zeile);
    }
    a.zuruecksetzen();
    return zeilen;
}

bool Tabellenverbindung::inTransaktion() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void Tabellenverbindung::unterbrechen()
{
    m_warten.unterbrochen.store(true, std::memory_order_relaxed);
    sqlite3_interrupt(m_db);
}
