// The folders in which tables are built and the help is copied: removed with
// their owner, and one that a killed run left behind removed by the next.

#include "platform/werkstatt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList ordner(const QString& verzeichnis)
{
    return QDir(verzeichnis).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool legeAn(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write("Tabelle") == 7;
}

} // namespace

class TestWerkstatt final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gehtMitIhremBesitzer()
    {
        QTemporaryDir wurzel;
        QString pfad;
        {
            Werkstatt werkstatt(wurzel.path(), u".tabellen-"_s);
            QVERIFY2(werkstatt.isValid(), qPrintable(werkstatt.errorString()));
            pfad = werkstatt.path();
            QVERIFY(QFileInfo(pfad).fileName().startsWith(u".tabellen-"_s));
            QVERIFY(QDir(pfad).mkdir(u"Suchindex"_s));
            QVERIFY(legeAn(werkstatt.filePath(u"KDaten.DB"_s)));
            QVERIFY(legeAn(werkstatt.filePath(u"Suchindex/teil"_s)));
        }
        QVERIFY(!QFileInfo::exists(pfad));
        QCOMPARE(ordner(wurzel.path()), QStringList());
    }

    // A folder no process holds is what a killed run leaves: the next
    // workshop of that name removes it. One held by a live workshop, one of
    // another name, and a link to a folder stay.
    void verlasseneWerkstattWirdEntfernt()
    {
        QTemporaryDir wurzel;
        QTemporaryDir anderswo;
        QVERIFY(QDir(wurzel.path()).mkpath(u".tabellen-verlassen/innen"_s));
        QVERIFY(legeAn(wurzel.filePath(u".tabellen-verlassen/KDaten.DB"_s)));
        QVERIFY(QDir(wurzel.path()).mkdir(u"Kunden"_s));
        QVERIFY(legeAn(anderswo.filePath(u"bleibt"_s)));
        QVERIFY(QFile::link(anderswo.path(), wurzel.filePath(u".tabellen-verweis"_s)));
        Werkstatt lebend(wurzel.path(), u".tabellen-"_s);
        QVERIFY(lebend.isValid());
        QVERIFY(legeAn(lebend.filePath(u"Frahmen.DB"_s)));

        Werkstatt neu(wurzel.path(), u".tabellen-"_s);
        QVERIFY(neu.isValid());
        QStringList erwartet{u"Kunden"_s, u".tabellen-verweis"_s, QFileInfo(lebend.path()).fileName(),
                             QFileInfo(neu.path()).fileName()};
        erwartet.sort();
        QCOMPARE(ordner(wurzel.path()), erwartet);
        QVERIFY(QFileInfo::exists(lebend.filePath(u"Frahmen.DB"_s)));
        QVERIFY(QFileInfo(wurzel.filePath(u".tabellen-verweis"_s)).isSymLink());
        QVERIFY(QFileInfo::exists(anderswo.filePath(u"bleibt"_s)));
        QCOMPARE(Werkstatt::RaeumeAuf(wurzel.path(), u".tabellen-"_s), 0);
    }

    void ohneSchreibrechtEineDeutscheUrsache()
    {
        if (geteuid() == 0)
            QSKIP("root may write every folder");
        QTemporaryDir wurzel;
        QVERIFY(QFile::setPermissions(wurzel.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Werkstatt werkstatt(wurzel.path(), u".tabellen-"_s);
        QVERIFY(!werkstatt.isValid());
        QCOMPARE(werkstatt.errorString(), u"keine Berechtigung"_s);
        QFile::setPermissions(wurzel.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestWerkstatt)
#include "tst_werkstatt.moc"
