#pragma once

#include "calc/rahmenmasse.h"

#include <QString>

// What the result sheet reads from the main window, at the moment a command runs.
class Ergebnisblatteingaben {
public:
    virtual ~Ergebnisblatteingaben() = default;

    // The name, the codes and the measurements as typed.
    virtual TFahrerdaten fahrerdaten() const = 0;
    // A result's value label as shown ("567.51 mm", "74.00°"); "mm" or "°" while nothing is computed.
    virtual QString labeltext(Ergebnis ergebnis) const = 0;
    // The option "Druckvorschau": checked sends "&Drucken" to the preview.
    virtual bool druckvorschau() const = 0;
    virtual void fokusAufNamen() = 0;
};
