#pragma once

#include "platform/tabellenanweisung.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <memory>
#include <optional>

struct sqlite3;

// A connection to the store of one table: a table file (Dateiverbindung) or a
// database server (Serververbindung). The table layer reads and writes only
// through this class and Tabellenanweisung; the SQL it writes is the common part
// of both stores' dialects (identifiers in double quotes, `?` for every value),
// and the few places where they differ ask the connection.
//
// Errors throw Tabellenfehler in German.
class Tabellenverbindung {
public:
    virtual ~Tabellenverbindung() = default;
    Tabellenverbindung(const Tabellenverbindung&) = delete;
    Tabellenverbindung& operator=(const Tabellenverbindung&) = delete;

    // How long a statement waits for a lock another program copy holds before it
    // fails with Art::Gesperrt.
    virtual void setzeWartezeit(int millisekunden) = 0;
    virtual int wartezeit() const = 0;
    static constexpr int StandardWartezeitMs = 10000;

    // One statement, prepared to be run often.
    virtual Tabellenanweisung bereite(const QString& sql) const = 0;
    // Runs one statement with bound values to its end.
    virtual void ausfuehren(const QString& sql, const QVariantList& werte = {}) const;
    // Every row of one statement with bound values, columns in the statement's order.
    virtual QList<QVariantList> abfragen(const QString& sql, const QVariantList& werte = {}) const;

    // Inside BEGIN ... COMMIT/ROLLBACK.
    virtual bool inTransaktion() const = 0;
    // The statement that opens a write transaction: one that waits for another
    // copy's write lock at its start, never halfway through a post.
    virtual QString beginneSchreiben() const = 0;
    // Appended to a SELECT of one record inside a write transaction, so that no
    // other copy can change the record between that look and our post.
    virtual QString sperreZumAendern() const { return {}; }
    // Appended to each key of an ORDER BY: empty fields come first, as the
    // search by key takes them (a table file does so unasked).
    virtual QString leereZuerst() const { return {}; }

    // From another thread: ends the statement running now (it fails like any
    // error) and makes every later wait for a lock give up at once. For a
    // connection that is about to be closed; the caller keeps it open until
    // this returns.
    virtual void unterbrechen() = 0;

    // Opens a second connection to the same store that only reads, for a thread
    // of its own: made here, called there, it holds copies and never this connection.
    using Verbinden = std::function<std::unique_ptr<Tabellenverbindung>()>;
    virtual Verbinden lesezugang() const = 0;

    // The fields of a table as the store holds them (lower case), nothing when
    // the store has no such table.
    virtual std::optional<QStringList> tabellenfelder(const QString& tabelle) const = 0;
    virtual bool hatIndex(const QString& indexname) const = 0;

    // The table in messages ("KDaten.DB", "KDaten auf dem Datenbankserver „...“").
    const QString& tabelle() const { return m_tabelle; }

    // SQLite's own handle for a table file (tests and benchmarks that need
    // SQLite's C API itself); nullptr on a server.
    virtual sqlite3* sqlite() const { return nullptr; }

protected:
    explicit Tabellenverbindung(QString tabelle) : m_tabelle(std::move(tabelle)) {}

private:
    QString m_tabelle;
};
