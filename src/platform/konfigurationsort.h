#pragma once

#include <QString>

// The folder "VELOKA" in the user's configuration directory ($XDG_CONFIG_HOME,
// else ~/.config). The settings file and the alias registry live here. Tests
// point XDG_CONFIG_HOME at a temporary directory.
QString Konfigurationsverzeichnis();
