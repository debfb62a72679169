#pragma once

#include <QString>

#include <optional>

class QWidget;

// The file dialog for opening a file, behind an interface so tests can answer it.
class Dateiauswahl {
public:
    struct Dialog {
        QString titel;
        QString filter;         // "Bitmap Dateien (*.BMP *.bmp)"
        QString standardendung; // appended when the typed name has none: "BMP"
        QString startdatei = {}; // the dialog opens on this file (its folder, the name chosen)
    };

    virtual ~Dateiauswahl() = default;

    // The chosen existing file, or nothing when the user cancels.
    virtual std::optional<QString> oeffnen(QWidget* eltern, const Dialog& dialog) = 0;
};

// The real, modal file dialog.
class DialogDateiauswahl final : public Dateiauswahl {
public:
    std::optional<QString> oeffnen(QWidget* eltern, const Dialog& dialog) override;
};
