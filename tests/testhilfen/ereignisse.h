#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// Handles every event that waits now and the ones those post in turn (a focus
// sent back with a zero timer, a second message), so that a test can check
// that nothing more follows without sleeping for a fixed time.
inline void ArbeiteAnstehendeEreignisseAb()
{
    for (int runde = 0; runde < 10; ++runde) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
