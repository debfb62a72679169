#pragma once

#include "platform/dateiauswahl.h"

#include <QString>

#include <optional>

class QWidget;

// The file dialog for saving, behind an interface so tests can answer it.
class Speicherauswahl {
public:
    virtual ~Speicherauswahl() = default;

    // The file to write, or nothing when the user cancels; `vorschlag` is the
    // name offered (a bare name lands in the user's documents folder).
    virtual std::optional<QString> speichern(QWidget* eltern, const Dateiauswahl::Dialog& dialog,
                                             const QString& vorschlag) = 0;
};

// The real, modal save dialog; it asks before it overwrites a file.
class DialogSpeicherauswahl final : public Speicherauswahl {
public:
    std::optional<QString> speichern(QWidget* eltern, const Dateiauswahl::Dialog& dialog,
                                     const QString& vorschlag) override;
};
