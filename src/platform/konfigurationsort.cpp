/*
 * An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config; VELOKA is appended and
 * the path cleaned.
 */
#include "platform/konfigurationsort.h"

#include <QDir>
#include <QStandardPaths>

QString Konfigurationsverzeichnis()
{
    QString basis = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis))
        basis = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(basis + QStringLiteral("/VELOKA"));
}
