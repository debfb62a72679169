#pragma once

#include "platform/dateiauswahl.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"

#include <QTemporaryDir>

#include <optional>

// Answers the file dialog with a prepared file name (or a cancel) and keeps what it was asked.
class FesteDateiauswahl final : public Dateiauswahl {
public:
    std::optional<QString> oeffnen(QWidget* eltern, const Dialog& dialog) override;

    std::optional<QString> antwort;
    int aufrufe = 0;
    Dialog zuletzt;
    QWidget* eltern = nullptr;
};

// The services object of a test: a new, empty program directory and
// configuration folder, recorded messages and a prepared file dialog. Nothing
// reaches the user's real settings and nothing blocks.
struct Testdienste {
    Testdienste();

    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    Dienste dienste;

    Dienste::Orte orte() const { return {programm.path(), konfiguration.path()}; }
    QString ini() const { return dienste.einstellungen().pfad(); }
};

// Sets XDG_CONFIG_HOME to a directory that lives as long as the test program,
// for code that asks for the real configuration folder (the calculator).
void UmleitenDerKonfiguration();
