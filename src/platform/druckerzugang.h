#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// Where the printer of a run comes from, behind an interface: the real one asks
// the system, a test hands out a QPrinter that writes a PDF, or none at all.
class Druckerzugang {
public:
    struct Wahl {
        std::unique_ptr<QPrinter> drucker; // null: no printer is set up
        bool abgebrochen = false;          // the user cancelled the options dialog
    };

    virtual ~Druckerzugang() = default;

    // The default printer; with `optionen` the user first chooses printer and
    // copies in a dialog titled `titel`.
    virtual Wahl drucker(QWidget* eltern, bool optionen, const QString& titel) = 0;
};

// The system's default printer (or its first one), with the print dialog as
// the output options.
class SystemDrucker final : public Druckerzugang {
public:
    Wahl drucker(QWidget* eltern, bool optionen, const QString& titel) override;
};
