#pragma once

#include "platform/serverzugang.h"
#include "platform/tabellenverbindung.h"

#include <QByteArray>

#include <atomic>

struct pg_conn;
struct pg_cancel;

// A connection to a PostgreSQL server that holds the tables, on libpq.
//
// The table layer's SQL comes in as for a table file and is translated here:
// `?` becomes `$1`, `$2`, ...; identifiers in double quotes are taken in lower
// case, as the server keeps the tables' names and fields (ServerSchema), so
// that quoted and bare names find the same field. Values go as bound
// parameters, results come in the server's binary form.
//
// Errors throw Tabellenfehler with a German text that names the server and the
// cause; a refused login throws Art::Verbindung, Art::KennwortFalsch for a
// refused password, or Art::KennwortFehlt when the server wants a password that
// was not given (the caller asks for one).
class Serververbindung final : public Tabellenverbindung {
public:
    // `tabelle` names the table in messages ("KDaten").
    Serververbindung(const Serverzugang& zugang, QString tabelle, bool nurLesen = false);
    ~Serververbindung() override;

    void setzeWartezeit(int millisekunden) override;
    int wartezeit() const override { return m_wartezeitMs; }

    Tabellenanweisung bereite(const QString& sql) const override;
    void ausfuehren(const QString& sql, const QVariantList& werte = {}) const override;
    QList<QVariantList> abfragen(const QString& sql, const QVariantList& werte = {}) const override;
    bool inTransaktion() const override;
    QString beginneSchreiben() const override;
    QString sperreZumAendern() const override;
    QString leereZuerst() const override;
    void unterbrechen() override;
    Verbinden lesezugang() const override;
    std::optional<QStringList> tabellenfelder(const QString& tabelle) const override;
    bool hatIndex(const QString& indexname) const override;

    const Serverzugang& zugang() const { return m_zugang; }
    pg_conn* pg() const { return m_pg; }

    // The statement as the server takes it; exposed for tests.
    struct Uebersetzung {
        QByteArray text;  // the first statement, without its ";"
        int parameter = 0;
        QString rest;     // what follows it, trimmed, as Tabellenanweisung::rest()
        bool nurLesend = false;
    };
    static Uebersetzung Uebersetze(const QString& sql);

    // Throws the error of the last result on this connection (for the statement kernel).
    [[noreturn]] void wirfFehler(const void* ergebnis) const;

    // After the server dropped the connection (a restart, the network): a new
    // one with the same settings, outside any transaction; statements
    // prepared before are prepared again on their next run. False while the
    // server is still gone.
    bool verbindeNeu() const;
    // Counts the new connections; a statement prepared under another one is prepared again.
    unsigned sitzung() const { return m_sitzung; }
    bool verbunden() const;
    bool unterbrochen() const { return m_unterbrochen.load(std::memory_order_relaxed); }
    std::string naechsterName() const;

private:
    void richteSitzungEin() const;

    Serverzugang m_zugang;
    bool m_nurLesen;
    pg_conn* m_pg = nullptr;
    mutable pg_cancel* m_abbruch = nullptr;
    mutable unsigned m_sitzung = 0;
    mutable bool m_verbindetNeu = false;
    int m_wartezeitMs = StandardWartezeitMs;
    std::atomic<bool> m_unterbrochen{false};
    mutable unsigned m_anweisungen = 0;
    mutable std::optional<QStringList> m_indizes;
};
