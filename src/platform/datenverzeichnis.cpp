#include "platform/datenverzeichnis.h"

#include "platform/programmverzeichnis.h"
#include "platform/tabellenschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The file of that name in the directory, under any spelling (tables copied
// from a Windows installation); empty when there is none.
QString vorhandeneDatei(const QDir& verzeichnis, const QString& dateiname)
{
    const QStringList eintraege =
        verzeichnis.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : eintraege)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0)
            return verzeichnis.filePath(e);
    return {};
}

// A hard link takes the finished copy into place and fails when a file of that
// name appeared meanwhile (another copy of the program starting at once).
bool einsetzen(const QString& neu, const QString& ziel)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) == 0)
        return true;
#endif
    if (QFile::exists(ziel))
        return true; // the other copy's table is as good as ours
    return QFile::rename(neu, ziel);
}

} // namespace

bool KannDateienAnlegen(const QString& verzeichnis)
{
    if (!QFileInfo(verzeichnis).isDir())
        return false;
    const QString name = u".veloka-schreibprobe-%1-%2"_s.arg(QCoreApplication::applicationPid())
                             .arg(uint(QRandomGenerator::global()->generate()), 8, 16, QChar(u'0'));
    QFile probe(QDir(verzeichnis).filePath(name));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

QString Benutzerdatenverzeichnis()
{
    QString basis = qEnvironmentVariable("XDG_DATA_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis))
        basis = QDir::homePath() + u"/.local/share"_s;
    return QDir::cleanPath(basis + u"/VELOKA"_s);
}

QString Datenverzeichnis(const QString& programmverzeichnis, const QString& benutzerdaten,
                         const Schreibprobe& beschreibbar)
{
    return MitTrenner(beschreibbar(programmverzeichnis) ? programmverzeichnis : benutzerdaten);
}

QStringList LegeFehlendeTabellenAn(const QString& programmverzeichnis, const QString& datenverzeichnis)
{
    const QDir programm(programmverzeichnis);
    const QDir daten(datenverzeichnis);
    if (programm.absolutePath() == daten.absolutePath())
        return {};

    QStringList fehler;
    for (const Tabellenschema* schema :
         {&Tabellenschema::Frahmen(), &Tabellenschema::KDaten(), &Tabellenschema::Logo()}) {
        const QString name = schema->dateiname;
        if (!vorhandeneDatei(daten, name).isEmpty())
            continue;
        const QString vorlage = vorhandeneDatei(programm, name);
        if (vorlage.isEmpty())
            continue;
        if (!QDir().mkpath(daten.absolutePath())) {
            fehler << u"Das Datenverzeichnis „%1“ kann nicht angelegt werden."_s.arg(
                QDir::toNativeSeparators(daten.absolutePath()));
            break;
        }
        // Copied beside the target and put in place whole: an interrupted copy
        // never leaves half a table that the next start would take for a real one.
        QTemporaryDir werkstatt(daten.filePath(u".tabellen-XXXXXX"_s));
        const QString kopie = werkstatt.filePath(name);
        QFile quelle(vorlage);
        if (!werkstatt.isValid() || !quelle.copy(kopie) ||
            !QFile::setPermissions(kopie, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            !einsetzen(kopie, daten.filePath(name))) {
            const QString ursache = !werkstatt.isValid() ? werkstatt.errorString() : quelle.errorString();
            fehler << u"Die Tabelle %1 konnte nicht nach „%2“ kopiert werden%3."_s.arg(
                name, QDir::toNativeSeparators(daten.absolutePath()),
                ursache.isEmpty() ? QString() : u": "_s + ursache);
        }
    }
    return fehler;
}
