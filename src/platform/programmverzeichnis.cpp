#include "platform/programmverzeichnis.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& ersatz()
{
    static QString verzeichnis;
    return verzeichnis;
}
} // namespace

QString Programmverzeichnis()
{
    QString v = ersatz().isEmpty() ? QCoreApplication::applicationDirPath() : ersatz();
    v = QDir::fromNativeSeparators(v);
    if (!v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('/');
    return v;
}

void SetzeProgrammverzeichnis(const QString& verzeichnis)
{
    ersatz() = verzeichnis;
}
