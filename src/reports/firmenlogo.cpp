#include "reports/firmenlogo.h"

#include "platform/bilddatei.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

QByteArray GespeichertesLogo(Tabellenablage& tabellen)
{
    try {
        return LogoAus(*tabellen.oeffne(u"Logo.DB"_s));
    } catch (const Tabellenfehler&) {
        return {};
    }
}

QByteArray LogoAus(Tabelle& tabelle)
{
    // A logo larger than any picture may be is not read: it would not be drawn.
    const QList<QVariantList> zeilen = tabelle.abfragen(
        u"SELECT CASE WHEN length(\"Logo\") <= %1 THEN \"Logo\" END FROM \"Logo\" ORDER BY rowid LIMIT 1"_s.arg(
            HoechsteBildbytes));
    if (zeilen.isEmpty() || zeilen.first().isEmpty())
        return {};
    return zeilen.first().first().toByteArray();
}

QString Logodateiname()
{
    return u"LogoDat.bmp"_s;
}

QString SchreibeLogodatei(const QByteArray& logo, const QString& verzeichnis)
{
    // A working directory removed under the program has no name: never fall back to another place.
    if (logo.isEmpty() || verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir())
        return {};
    const QString pfad = QDir(verzeichnis).absoluteFilePath(Logodateiname());
    // A new file renamed over the old one: a failed write never leaves half a picture.
    QSaveFile datei(pfad);
    // A directory that takes no new files may still let its old logo file be rewritten.
    datei.setDirectWriteFallback(true);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(logo) != logo.size() || !datei.commit())
        return {};
    return pfad;
}
