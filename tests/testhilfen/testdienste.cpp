/*
 * Services for tests, built on temporary directories, recording dialogs and a redirected
 * configuration folder.
 */
#include "testhilfen/testdienste.h"

#include <QFile>

std::optional<QString> FesteDateiauswahl::oeffnen(QWidget* fenster, const Dialog& dialog)
{
    ++aufrufe;
    zuletzt = dialog;
    eltern = fenster;
    return antwort;
}

// This works because programm, konfiguration, meldungen and dateiauswahl are declared before
// dienste.
Testdienste::Testdienste() : dienste({programm.path(), konfiguration.path()}, meldungen, dateiauswahl) {}

void UmleitenDerKonfiguration()
{
    static QTemporaryDir konfiguration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfiguration.path()));
}
