// Where the tables live: beside the program when files can be made there, else
// in the user's data folder, filled once from the samples beside the program.

#include "platform/datenmenge.h"
#include "platform/datenverzeichnis.h"
#include "platform/dienste.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenschema.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList Tabellen{u"Frahmen.DB"_s, u"KDaten.DB"_s, u"Logo.DB"_s};

QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A program directory with the three sample tables, one customer in KDaten.DB
// so a copy can be told from a new empty table.
void legeVorlagenAn(const QString& verzeichnis)
{
    for (const QString& name : Tabellen)
        ErzeugeTabellendatei(QDir(verzeichnis).filePath(name), *Tabellenschema::NachName(name));
    Datenmenge kunden;
    kunden.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
    kunden.anhaengen();
    kunden.setzeWert(u"Name"_s, u"Vorlage"_s);
    kunden.speichern();
}

QStringList eintraege(const QString& verzeichnis)
{
    return QDir(verzeichnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// chmod that the running user cannot override (root can).
bool rechteGreifen(const QString& schreibgeschuetzt)
{
    QFile probe(QDir(schreibgeschuetzt).filePath(u"probe"_s));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        return false;
    }
    return true;
}

} // namespace

class TestDatenverzeichnis final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rule itself, with the file system's answer given.
    void regel_data()
    {
        QTest::addColumn<bool>("beschreibbar");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("entpackte Kopie") << true << u"/home/k/veloka"_s << u"/home/k/veloka/"_s;
        QTest::newRow("Build mit Trenner") << true << u"/home/k/build/bin/"_s << u"/home/k/build/bin/"_s;
        QTest::newRow("Systeminstallation") << false << u"/usr/lib/veloka/"_s << u"/home/k/.local/share/VELOKA/"_s;
    }

    void regel()
    {
        QFETCH(bool, beschreibbar);
        QFETCH(QString, programm);
        QFETCH(QString, erwartet);
        QStringList gefragt;
        const QString daten = Datenverzeichnis(programm, u"/home/k/.local/share/VELOKA"_s, [&](const QString& v) {
            gefragt << v;
            return beschreibbar;
        });
        QCOMPARE(daten, erwartet);
        QCOMPARE(gefragt, QStringList{programm}); // the program directory is what is tried
    }

    void benutzerdatenverzeichnis_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/daten") << u"/srv/daten/VELOKA"_s;
        QTest::newRow("leer") << QByteArray() << QDir::homePath() + u"/.local/share/VELOKA"_s;
        // A relative XDG_DATA_HOME is not a valid base directory and is ignored.
        QTest::newRow("relativ") << QByteArray("daten") << QDir::homePath() + u"/.local/share/VELOKA"_s;
    }

    void benutzerdatenverzeichnis()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QString, erwartet);
        const QByteArray vorher = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", xdg);
        const QString ergebnis = Benutzerdatenverzeichnis();
        qputenv("XDG_DATA_HOME", vorher);
        QCOMPARE(ergebnis, erwartet);
    }

    // The probe makes a file and leaves nothing behind.
    void schreibprobe_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("beschreibbar") << u"beschreibbar"_s;
        QTest::newRow("fehlt") << u"fehlt"_s;
        QTest::newRow("Datei statt Verzeichnis") << u"datei"_s;
        QTest::newRow("schreibgeschützt") << u"schreibgeschuetzt"_s;
        // A file system that takes no new files whatever the user's rights.
        QTest::newRow("/proc") << u"proc"_s;
    }

    void schreibprobe()
    {
        QFETCH(QString, fall);
        QTemporaryDir wurzel;
        QVERIFY(wurzel.isValid());
        QString verzeichnis = wurzel.filePath(fall);
        bool erwartet = false;
        if (fall == u"beschreibbar"_s) {
            QVERIFY(QDir().mkpath(verzeichnis));
            erwartet = true;
        } else if (fall == u"datei"_s) {
            QFile datei(verzeichnis);
            QVERIFY(datei.open(QIODevice::WriteOnly));
        } else if (fall == u"schreibgeschuetzt"_s) {
            QVERIFY(QDir().mkpath(verzeichnis));
            QVERIFY(QFile::setPermissions(verzeichnis, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            if (!rechteGreifen(verzeichnis)) {
                QFile::setPermissions(verzeichnis,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("the user overrides permissions (root); the rule is covered with a given answer");
            }
        } else if (fall == u"proc"_s) {
            verzeichnis = u"/proc"_s;
            if (!QFileInfo(verzeichnis).isDir())
                QSKIP("no /proc here");
        }
        const QStringList vorher = eintraege(verzeichnis);
        const bool ergebnis = KannDateienAnlegen(verzeichnis);
        const QStringList nachher = eintraege(verzeichnis);
        QFile::setPermissions(verzeichnis, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ergebnis, erwartet);
        if (fall != u"proc"_s)
            QCOMPARE(nachher, vorher);
    }

    // A read-only program directory sends the tables to the data folder; the
    // real probe, real directories.
    void schreibgeschuetztesProgrammverzeichnis()
    {
        QTemporaryDir programm;
        QTemporaryDir daten;
        QVERIFY(programm.isValid() && daten.isValid());
        QCOMPARE(Datenverzeichnis(programm.path(), daten.path()), programm.path() + u'/');
        QVERIFY(QFile::setPermissions(programm.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool greifen = rechteGreifen(programm.path());
        const QString ergebnis = Datenverzeichnis(programm.path(), daten.path());
        QFile::setPermissions(programm.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!greifen)
            QSKIP("the user overrides permissions (root); the rule is covered with a given answer");
        QCOMPARE(ergebnis, daten.path() + u'/');
    }

    // First start: the folder is made and gets a copy of every sample, which the
    // user may write; a second start finds them and changes nothing.
    void ersterStartFuelltDatenverzeichnis()
    {
        QTemporaryDir programm;
        QTemporaryDir wurzel;
        QVERIFY(programm.isValid() && wurzel.isValid());
        legeVorlagenAn(programm.path());
        const QString daten = wurzel.filePath(u"share/VELOKA"_s);

        QCOMPARE(LegeFehlendeTabellenAn(programm.path(), daten), QStringList());
        QCOMPARE(eintraege(daten), Tabellen);
        for (const QString& name : Tabellen) {
            QCOMPARE(inhalt(QDir(daten).filePath(name)), inhalt(programm.filePath(name)));
            QVERIFY(QFileInfo(QDir(daten).filePath(name)).permissions() & QFileDevice::WriteOwner);
        }

        // A customer posted into the copy stays there, the sample stays as it was.
        const QByteArray vorlage = inhalt(programm.filePath(u"KDaten.DB"_s));
        {
            Datenmenge kunden;
            kunden.oeffneTabelle(Tabelle::Oeffnen(daten, u"KDaten"_s));
            kunden.anhaengen();
            kunden.setzeWert(u"Name"_s, u"Neukunde"_s);
            kunden.speichern();
        }
        const QByteArray gebucht = inhalt(QDir(daten).filePath(u"KDaten.DB"_s));
        QCOMPARE(LegeFehlendeTabellenAn(programm.path(), daten), QStringList());
        QCOMPARE(inhalt(QDir(daten).filePath(u"KDaten.DB"_s)), gebucht);
        QCOMPARE(inhalt(programm.filePath(u"KDaten.DB"_s)), vorlage);
        Datenmenge kunden;
        kunden.oeffneTabelle(Tabelle::Oeffnen(daten, u"KDaten"_s));
        QCOMPARE(kunden.anzahl(), 2);
        QCOMPARE(eintraege(daten), Tabellen);
    }

    // Only what is missing is copied: a table under another spelling counts as
    // there, a table without a sample is left to its window to report.
    void nurFehlendeTabellen()
    {
        QTemporaryDir programm;
        QTemporaryDir daten;
        QVERIFY(programm.isValid() && daten.isValid());
        legeVorlagenAn(programm.path());
        QVERIFY(QFile::remove(programm.filePath(u"Logo.DB"_s)));
        QFile eigene(daten.filePath(u"kdaten.db"_s));
        QVERIFY(eigene.open(QIODevice::WriteOnly));
        eigene.write("eigene Kundentabelle");
        eigene.close();

        QCOMPARE(LegeFehlendeTabellenAn(programm.path(), daten.path()), QStringList());
        QCOMPARE(eintraege(daten.path()), (QStringList{u"Frahmen.DB"_s, u"kdaten.db"_s}));
        QCOMPARE(inhalt(daten.filePath(u"kdaten.db"_s)), QByteArray("eigene Kundentabelle"));
    }

    // The same directory: nothing to do, nothing made.
    void gleichesVerzeichnis()
    {
        QTemporaryDir programm;
        QVERIFY(programm.isValid());
        legeVorlagenAn(programm.path());
        const QStringList vorher = eintraege(programm.path());
        QCOMPARE(LegeFehlendeTabellenAn(programm.path(), programm.path() + u'/'), QStringList());
        QCOMPARE(eintraege(programm.path()), vorher);
    }

    // The data folder cannot be made: said in German, naming the folder.
    void datenverzeichnisNichtAnlegbar()
    {
        QTemporaryDir programm;
        QTemporaryDir wurzel;
        QVERIFY(programm.isValid() && wurzel.isValid());
        legeVorlagenAn(programm.path());
        QFile imWeg(wurzel.filePath(u"share"_s));
        QVERIFY(imWeg.open(QIODevice::WriteOnly));
        imWeg.close();
        const QString daten = wurzel.filePath(u"share/VELOKA"_s);
        const QStringList fehler = LegeFehlendeTabellenAn(programm.path(), daten);
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().contains(QDir::toNativeSeparators(daten)), qPrintable(fehler.first()));
        QVERIFY(!QFileInfo::exists(daten));
    }

    // The services object hands the data directory to the table openers; a
    // caller that names none keeps the tables beside the program.
    void dienste_data()
    {
        QTest::addColumn<QString>("daten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("keines") << QString() << u"/opt/veloka/"_s;
        QTest::newRow("eigenes") << u"/home/k/.local/share/VELOKA"_s << u"/home/k/.local/share/VELOKA/"_s;
    }

    void dienste()
    {
        QFETCH(QString, daten);
        QFETCH(QString, erwartet);
        AufgezeichneteMeldungen meldungen;
        FesteDateiauswahl auswahl;
        Dienste d({u"/opt/veloka"_s, u"/home/k/.config/VELOKA"_s, daten}, meldungen, auswahl);
        QCOMPARE(d.datenverzeichnis(), erwartet);
        QCOMPARE(d.programmverzeichnis(), u"/opt/veloka/"_s);
    }

    // The start asks about the program file's own folder and takes the data
    // folder from XDG_DATA_HOME: a build the user can write keeps the tables
    // beside the program (run as another user, they go to the data folder).
    void standardorte()
    {
        QTemporaryDir daten;
        QVERIFY(daten.isValid());
        const QByteArray vorher = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", daten.path().toUtf8());
        const Dienste::Orte orte = Dienste::StandardOrte();
        qputenv("XDG_DATA_HOME", vorher);
        const QString programm = QCoreApplication::applicationDirPath() + u'/';
        QCOMPARE(orte.programmverzeichnis, programm);
        QCOMPARE(orte.datenverzeichnis, KannDateienAnlegen(programm) ? programm : daten.path() + u"/VELOKA/"_s);
    }
};

QTEST_MAIN(TestDatenverzeichnis)
#include "tst_datenverzeichnis.moc"
