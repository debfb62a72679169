#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class Meldungen;

// The error of the platform layer: a German sentence that the user reads as it
// stands. Tabellenfehler (tables, data sets, aliases) and DateiFehler (the
// settings file) derive from it, so the edge of a command catches one type.
// what() holds the same sentence in UTF-8.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const QString& text);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Runs a command and reports a Fehler it throws through Meldungen::fehler; true
// when the command ran through. Any other exception goes on to the application's
// last-resort error box.
bool AmBefehlsrand(Meldungen& meldungen, const std::function<void()>& befehl);
