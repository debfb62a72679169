#pragma once

#include <QString>

// The folder "VELOKA" in the user's configuration directory ($XDG_CONFIG_HOME,
// else ~/.config). The settings file and the alias registry live here. Asked
// once at start (and by the calculator); windows take it from the services object.
QString Konfigurationsverzeichnis();
