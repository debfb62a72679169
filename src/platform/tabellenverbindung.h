#pragma once

#include "platform/tabellenanweisung.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariant>

#include <atomic>

struct sqlite3;

// A connection to one SQLite table file. The table layer opens, reads and writes
// its files through this class and Tabellenanweisung alone, on SQLite's C API:
// one SQLite library owns the handle and drives every statement on it.
//
// On every connection: extended result codes, the collation "DEUTSCH"
// (sortierung.h), and a busy handler that retries every millisecond for up to
// wartezeit(), so that two program copies writing the same table wait for each
// other instead of failing. Errors throw Tabellenfehler in German.
class Tabellenverbindung final {
public:
    enum class Oeffnung {
        Bestehend, // an existing file for reading and writing; a missing one is never created
        Neu,       // the file is created when it is missing (the table generator)
        NurLesen,  // an existing file, only read (a reader on a thread of its own); never written, never created
    };

    // `tabelle` names the table in messages ("KDaten.DB"). A file SQLite cannot
    // open throws Art::KeineDatenbank.
    Tabellenverbindung(const QString& pfad, Oeffnung oeffnung, QString tabelle);
    ~Tabellenverbindung();
    Tabellenverbindung(const Tabellenverbindung&) = delete;
    Tabellenverbindung& operator=(const Tabellenverbindung&) = delete;

    // How long a statement waits for a lock another program copy holds before it
    // fails with Art::Gesperrt.
    void setzeWartezeit(int millisekunden) { m_warten.grenzeMs = millisekunden; }
    int wartezeit() const { return m_warten.grenzeMs; }
    static constexpr int StandardWartezeitMs = 10000;

    // One statement, prepared to be run often.
    Tabellenanweisung bereite(const QString& sql) const;
    // Runs one statement with bound values to its end.
    void ausfuehren(const QString& sql, const QVariantList& werte = {}) const;
    // Every row of one statement with bound values, columns in the statement's order.
    QList<QVariantList> abfragen(const QString& sql, const QVariantList& werte = {}) const;

    // Inside BEGIN ... COMMIT/ROLLBACK.
    bool inTransaktion() const;

    // From another thread: ends the statement running now (it fails like any
    // error) and makes every later wait for a lock give up at once. For a
    // connection that is about to be closed; the caller keeps it open until
    // this returns.
    void unterbrechen();

    // SQLite's own handle, for tests and benchmarks that need SQLite's C API
    // itself (tracing statements, filling a table in bulk).
    sqlite3* sqlite() const { return m_db; }

    // State of the busy handler.
    struct Warten {
        QElapsedTimer seit; // since the lock was first found taken
        int grenzeMs = StandardWartezeitMs;
        std::atomic<bool> unterbrochen{false};
    };

private:
    sqlite3* m_db = nullptr;
    QString m_tabelle;
    Warten m_warten;
};
