#include "platform/reihenfolgenleser.h"

#include "platform/tabellenfehler.h"
#include "platform/tabellenverbindung.h"

#include <chrono>
#include <new>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

Reihenfolgenleser::Reihenfolgenleser(Verbinden verbinde, QStringList anweisungen, std::size_t anzahlHinweis)
    : m_verbinde(std::move(verbinde)), m_anzahlHinweis(anzahlHinweis)
{
    m_auftraege.reserve(static_cast<std::size_t>(anweisungen.size()));
    for (QString& sql : anweisungen)
        m_auftraege.push_back(Auftrag{std::move(sql), Stand::Wartend, {}});
    m_faden = std::thread([this] { lies(); });
}

Reihenfolgenleser::~Reihenfolgenleser()
{
    anhalten();
}

void Reihenfolgenleser::anhalten()
{
    m_abbrechen.store(true, std::memory_order_relaxed);
    {
        // The thread closes its connection only under the lock, so it is open here.
        std::lock_guard lock(m_sperre);
        if (m_verbindung)
            m_verbindung->unterbrechen();
    }
    if (m_faden.joinable())
        m_faden.join();
}

std::optional<std::vector<qint64>> Reihenfolgenleser::nimm(int nummer)
{
    std::unique_lock lock(m_sperre);
    if (nummer < 0 || static_cast<std::size_t>(nummer) >= m_auftraege.size())
        return std::nullopt;
    Auftrag& a = m_auftraege[static_cast<std::size_t>(nummer)];
    if (a.stand == Stand::Wartend)
        a.stand = Stand::Entfallen;
    m_gemeldet.wait(lock, [&] { return a.stand != Stand::Laeuft; });
    if (a.stand != Stand::Fertig)
        return std::nullopt;
    a.stand = Stand::Entfallen;
    return std::exchange(a.zeilen, {});
}

bool Reihenfolgenleser::warte(int ms)
{
    std::unique_lock lock(m_sperre);
    return m_gemeldet.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_fertig; });
}

void Reihenfolgenleser::lies()
{
    // Makes the connection known to anhalten() and takes it back, under the
    // lock, before the connection closes (also when an exception unwinds).
    struct Bekanntgabe {
        Bekanntgabe(Reihenfolgenleser& l, Tabellenverbindung& v) : leser(l)
        {
            std::lock_guard lock(leser.m_sperre);
            leser.m_verbindung = &v;
        }
        ~Bekanntgabe()
        {
            std::lock_guard lock(leser.m_sperre);
            leser.m_verbindung = nullptr;
        }
        Bekanntgabe(const Bekanntgabe&) = delete;
        Bekanntgabe& operator=(const Bekanntgabe&) = delete;
        Reihenfolgenleser& leser;
    };

#if defined(__linux__)
    // Named for debuggers and process listings, where it shows beside the window's threads.
    pthread_setname_np(pthread_self(), Fadenname);
#endif

    // An exception must not leave this thread: it would end the program for an
    // order nobody has asked for yet.
    try {
        if (m_abbrechen.load(std::memory_order_relaxed))
            throw Tabellenfehler(Tabellenfehler::Art::Datenbank, {});
        const std::unique_ptr<Tabellenverbindung> offen = m_verbinde();
        Tabellenverbindung& verbindung = *offen;
        const Bekanntgabe bekannt(*this, verbindung);
        for (std::size_t i = 0;; ++i) {
            QString sql;
            {
                std::lock_guard lock(m_sperre);
                if (i >= m_auftraege.size() || m_abbrechen.load(std::memory_order_relaxed))
                    break;
                if (m_auftraege[i].stand != Stand::Wartend)
                    continue;
                m_auftraege[i].stand = Stand::Laeuft;
                sql = m_auftraege[i].sql;
            }
            std::vector<qint64> zeilen;
            const bool gelesen = liesAuftrag(verbindung, sql, zeilen);
            {
                std::lock_guard lock(m_sperre);
                m_auftraege[i].stand = gelesen ? Stand::Fertig : Stand::Entfallen;
                m_auftraege[i].zeilen = std::move(zeilen);
            }
            m_gemeldet.notify_all();
        }
    } catch (...) {
        // Not readable here: the data set reads its orders itself.
    }
    {
        std::lock_guard lock(m_sperre);
        for (Auftrag& a : m_auftraege)
            if (a.stand == Stand::Wartend || a.stand == Stand::Laeuft)
                a.stand = Stand::Entfallen;
        m_fertig = true;
    }
    m_gemeldet.notify_all();
}

bool Reihenfolgenleser::liesAuftrag(Tabellenverbindung& verbindung, const QString& sql,
                                    std::vector<qint64>& zeilen) const
{
    try {
        Tabellenanweisung a = verbindung.bereite(sql);
        zeilen.reserve(m_anzahlHinweis);
        while (a.schritt()) {
            // An interruption misses a statement that began just after it.
            if (m_abbrechen.load(std::memory_order_relaxed)) {
                a.zuruecksetzen();
                return false;
            }
            zeilen.push_back(a.ganzzahl(0));
        }
        a.zuruecksetzen();
        return true;
    } catch (const Tabellenfehler&) {
        zeilen.clear();
        return false;
    } catch (const std::bad_alloc&) {
        zeilen.clear();
        return false;
    }
}
