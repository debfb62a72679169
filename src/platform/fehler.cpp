/*
 * Wraps the German message in a runtime_error, and runs commands so that a thrown Fehler becomes a
 * message and false.
 */
#include "platform/fehler.h"

#include "platform/meldungen.h"

Fehler::Fehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

bool AmBefehlsrand(Meldungen& meldungen, const std::function<void()>& befehl)
{
    try {
        befehl();
        return true;
    } catch (const Fehler& fehler) {
        meldungen.fehler(fehler.text());
        return false;
    }
}
