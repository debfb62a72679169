/*
 * Gives the program directory in the form MitTrenner makes. For example, "C:\prog" becomes
 * "C:/prog/", while "/opt/x/" stays as it is.
 */
#include "platform/programmverzeichnis.h"

#include <QCoreApplication>
#include <QDir>

QString Programmverzeichnis()
{
    return MitTrenner(QCoreApplication::applicationDirPath());
}

QString MitTrenner(QString verzeichnis)
{
    verzeichnis = QDir::fromNativeSeparators(verzeichnis);
    if (!verzeichnis.endsWith(QLatin1Char('/')))
        verzeichnis += QLatin1Char('/');
    return verzeichnis;
}
