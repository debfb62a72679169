#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can be written beyond `bytes`: a
// settings file (or any file) that is rewritten fails half-way and the old one
// stays. Unlike a read-only file this holds for root too.
class Dateigroessengrenze {
public:
    explicit Dateigroessengrenze(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_vorher) != 0)
            return;
        rlimit eng = m_vorher;
        eng.rlim_cur = bytes;
        m_aktiv = setrlimit(RLIMIT_FSIZE, &eng) == 0;
    }
    ~Dateigroessengrenze()
    {
        if (m_aktiv)
            setrlimit(RLIMIT_FSIZE, &m_vorher);
    }
    Dateigroessengrenze(const Dateigroessengrenze&) = delete;
    Dateigroessengrenze& operator=(const Dateigroessengrenze&) = delete;

    bool aktiv() const { return m_aktiv; }

private:
    rlimit m_vorher{};
    bool m_aktiv = false;
};
