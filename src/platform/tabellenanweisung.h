#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a Tabellenverbindung (Tabellenverbindung::bereite).
// Values go in as bound parameters, never into the SQL text: integers and bools
// as INTEGER, doubles as REAL, QByteArray as BLOB, anything else as UTF-8 TEXT,
// a null or invalid QVariant as NULL. They come back as qlonglong, double,
// QString, QByteArray, or an invalid QVariant for NULL.
//
// Reset it after use (zuruecksetzen, or a failed step does it), so that no read
// lock outlives a call: another program copy could not commit while we held one.
// Errors throw Tabellenfehler with SQLite's cause in German.
class Tabellenanweisung final {
public:
    Tabellenanweisung(Tabellenanweisung&& andere) noexcept;
    Tabellenanweisung& operator=(Tabellenanweisung&& andere) noexcept;
    ~Tabellenanweisung();
    Tabellenanweisung(const Tabellenanweisung&) = delete;
    Tabellenanweisung& operator=(const Tabellenanweisung&) = delete;

    // What follows the first statement of the SQL text, trimmed ("" or ";" when nothing).
    const QString& rest() const { return m_rest; }

    // Parameter numbers count from 1.
    void binde(int nummer, const QVariant& wert);
    void bindeAlle(const QVariantList& werte);
    // True for a row, false when done. An error resets the statement and throws.
    bool schritt();
    void zuruecksetzen();

    // Column numbers count from 0.
    QVariant wert(int spalte) const;
    qint64 ganzzahl(int spalte) const;
    // The text as SQLite holds it (UTF-8), nothing for NULL; valid until the next step.
    std::optional<std::string_view> utf8(int spalte) const;

    int spaltenzahl() const;
    QString spaltenname(int spalte) const;
    int parameterzahl() const;
    // The statement changes nothing in the file (a SELECT).
    bool nurLesend() const;

private:
    friend class Tabellenverbindung;
    Tabellenanweisung(sqlite3* db, sqlite3_stmt* anweisung, QString rest, QString tabelle);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    QString m_rest;
    QString m_tabelle; // for messages
};
