#pragma once

#include <QGuiApplication>

// The busy mouse pointer for the length of one command, restored on every way
// out, and earlier with ende() (before a message).
class Wartezeiger {
public:
    Wartezeiger() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartezeiger() { ende(); }
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;

    void ende()
    {
        if (m_aktiv) {
            QGuiApplication::restoreOverrideCursor();
            m_aktiv = false;
        }
    }

private:
    bool m_aktiv = true;
};
