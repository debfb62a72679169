#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Tabellenverbindung;

// Reads orders of record keys on a thread of its own, so that the data set can
// later switch its order without reading it: one SELECT per order, whose first
// column is the record key, read one after the other over a read-only
// connection of its own to the table's store (never the data set's, which stays
// free for the window). Each statement holds a read lock only while it runs,
// as any read of the table does.
//
// Nothing it meets is reported: an order it could not read (file gone, table
// locked past the wait) is simply not there, and the caller reads it itself.
// The destructor stops the thread and waits for it.
class Reihenfolgenleser final {
public:
    // `verbinde` opens the reading connection on the thread (Tabellenverbindung::lesezugang);
    // `anzahlHinweis`: the records expected, so an order is read without regrowing.
    using Verbinden = std::function<std::unique_ptr<Tabellenverbindung>()>;
    Reihenfolgenleser(Verbinden verbinde, QStringList anweisungen, std::size_t anzahlHinweis);
    ~Reihenfolgenleser();
    Reihenfolgenleser(const Reihenfolgenleser&) = delete;
    Reihenfolgenleser& operator=(const Reihenfolgenleser&) = delete;

    // Ends the reading now (also a statement halfway, or one waiting for a
    // lock) and waits for the thread. Orders read completely stay to be taken.
    void anhalten();

    // The order of anweisungen[nummer], taken once. While it is being read,
    // waits for it; one not begun yet is dropped from the work (the caller
    // reads it now itself, reading it twice helps nobody); one that failed or
    // was taken gives nothing.
    std::optional<std::vector<qint64>> nimm(int nummer);

    // Waits until every order is read or given up, at most `ms`; true when so.
    bool warte(int ms);

    // The name of the reading thread where the system shows thread names.
    static constexpr char Fadenname[] = "Reihenfolgen";

private:
    enum class Stand { Wartend, Laeuft, Fertig, Entfallen };
    struct Auftrag {
        QString sql;
        Stand stand = Stand::Wartend;
        std::vector<qint64> zeilen;
    };

    void lies();
    bool liesAuftrag(Tabellenverbindung& verbindung, const QString& sql, std::vector<qint64>& zeilen) const;

    const Verbinden m_verbinde;
    const std::size_t m_anzahlHinweis;

    std::mutex m_sperre;
    std::condition_variable m_gemeldet;
    std::vector<Auftrag> m_auftraege;           // under m_sperre
    Tabellenverbindung* m_verbindung = nullptr; // under m_sperre; the thread's, while it is open
    bool m_fertig = false;                      // under m_sperre
    std::atomic<bool> m_abbrechen{false};

    std::thread m_faden; // last: starts when everything above is ready
};
