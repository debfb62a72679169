#pragma once

#include "platform/tabellenverbindung.h"

#include <QElapsedTimer>

#include <atomic>

// A connection to one SQLite table file, on SQLite's C API: one SQLite library
// owns the handle and drives every statement on it.
//
// On every connection: extended result codes, the collation "DEUTSCH"
// (sortierung.h), and a busy handler that retries every millisecond for up to
// wartezeit(), so that two program copies writing the same table wait for each
// other instead of failing.
class Dateiverbindung final : public Tabellenverbindung {
public:
    enum class Oeffnung {
        Bestehend, // an existing file for reading and writing; a missing one is never created
        Neu,       // the file is created when it is missing (the table generator)
        NurLesen,  // an existing file, only read (a reader on a thread of its own); never written, never created
    };

    // `tabelle` names the table in messages ("KDaten.DB"). A file SQLite cannot
    // open throws Art::KeineDatenbank.
    Dateiverbindung(const QString& pfad, Oeffnung oeffnung, QString tabelle);
    ~Dateiverbindung() override;

    void setzeWartezeit(int millisekunden) override { m_warten.grenzeMs = millisekunden; }
    int wartezeit() const override { return m_warten.grenzeMs; }

    Tabellenanweisung bereite(const QString& sql) const override;
    bool inTransaktion() const override;
    QString beginneSchreiben() const override;
    void unterbrechen() override;
    Verbinden lesezugang() const override;
    std::optional<QStringList> tabellenfelder(const QString& tabelle) const override;
    bool hatIndex(const QString& indexname) const override;
    sqlite3* sqlite() const override { return m_db; }

    const QString& pfad() const { return m_pfad; }

    // State of the busy handler.
    struct Warten {
        QElapsedTimer seit; // since the lock was first found taken
        int grenzeMs = StandardWartezeitMs;
        std::atomic<bool> unterbrochen{false};
    };

private:
    sqlite3* m_db = nullptr;
    QString m_pfad;
    Warten m_warten;
};
