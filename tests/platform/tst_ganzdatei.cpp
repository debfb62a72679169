// A file written whole or not at all: what was there before stays when the
// new one cannot be written, nothing half-written is left behind, and the
// cause is named in German.

#include "platform/ganzdatei.h"
#include "testhilfen/dateigroessengrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void Lege(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// Written in pieces as a PDF writer writes, more than one block in all.
bool Schreibe(Ganzdatei& datei, qsizetype bytes)
{
    const QByteArray stueck(1000, 'p');
    for (qsizetype geschrieben = 0; geschrieben < bytes; geschrieben += stueck.size())
        datei.write(stueck);
    return datei.abschliessen();
}

} // namespace

class TestGanzdatei final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new file and one that replaces an old file; no temporary file stays.
    void schreibtGanz()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"blatt.pdf"_s);
        for (const qsizetype bytes : {qsizetype(10), qsizetype(700'000)}) {
            Ganzdatei datei(pfad);
            QVERIFY(datei.oeffne());
            QVERIFY(Schreibe(datei, bytes));
            QCOMPARE(datei.grund(), QString());
            QCOMPARE(QFileInfo(pfad).size(), (bytes + 999) / 1000 * 1000);
        }
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"blatt.pdf"_s});
    }

    // Until it is finished the old file is what there is; unfinished, it stays so.
    void unvollendetBleibtDasAlte()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"blatt.pdf"_s);
        Lege(pfad, "alt");
        {
            Ganzdatei datei(pfad);
            QVERIFY(datei.oeffne());
            datei.write(QByteArray(600'000, 'n'));
            QCOMPARE(Inhalt(pfad), QByteArray("alt"));
        }
        QCOMPARE(Inhalt(pfad), QByteArray("alt"));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"blatt.pdf"_s});
    }

    void nichtZuBeginnen_data()
    {
        QTest::addColumn<QString>("ziel"); // %1: the temporary folder
        QTest::addColumn<QString>("grund");

        QTest::newRow("Verzeichnis fehlt")
            << u"%1/fehlt/auch/blatt.pdf"_s << u"das Verzeichnis „%1/fehlt/auch“ gibt es nicht"_s;
        QTest::newRow("Datei im Pfad") << u"%1/datei.txt/blatt.pdf"_s << u"„%1/datei.txt“ ist kein Verzeichnis"_s;
        QTest::newRow("Ziel ist ein Verzeichnis") << u"%1/unter"_s << u"das ist ein Verzeichnis"_s;
    }

    void nichtZuBeginnen()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        Lege(ordner.filePath(u"datei.txt"_s), "kein Verzeichnis");
        QVERIFY(QDir(ordner.path()).mkdir(u"unter"_s));
        Ganzdatei datei(ziel.arg(ordner.path()));
        QVERIFY(!datei.oeffne());
        QCOMPARE(datei.grund(), grund.arg(ordner.path()));
        QVERIFY(!datei.abschliessen());
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{u"datei.txt"_s, u"unter"_s}));
    }

    // A name the file system does not take; on Linux the temporary file has
    // no name yet, so this shows only when the file is put in place.
    void nameZuLang()
    {
        QTemporaryDir ordner;
        Ganzdatei datei(ordner.filePath(QString(300, u'n') + u".pdf"_s));
        QVERIFY(!(datei.oeffne() && Schreibe(datei, 10)));
        QCOMPARE(datei.grund(), u"der Dateiname ist zu lang"_s);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The disk fills up half-way: the old file stays whole and nothing else is left.
    void platzGehtAus()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"blatt.pdf"_s);
        Lege(pfad, "alt");
        Ganzdatei datei(pfad);
        QVERIFY(datei.oeffne());
        {
            Dateigroessengrenze grenze(300'000);
            if (!grenze.aktiv())
                QSKIP("Die Dateigröße lässt sich hier nicht begrenzen.");
            QVERIFY(!Schreibe(datei, 1'000'000));
        }
        QCOMPARE(datei.grund(), u"die Datei würde größer, als das System erlaubt"_s);
        QCOMPARE(Inhalt(pfad), QByteArray("alt"));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"blatt.pdf"_s});
    }

    // A device is written in place, and its own fault is named.
    void volleGeraetedatei()
    {
        if (!QFileInfo::exists(u"/dev/full"_s))
            QSKIP("kein /dev/full auf diesem System");
        Ganzdatei datei(u"/dev/full"_s);
        QVERIFY(datei.oeffne());
        QVERIFY(!Schreibe(datei, 10));
        QCOMPARE(datei.grund(), u"kein Platz mehr auf dem Datenträger"_s);
        QVERIFY(!QFileInfo(u"/dev/full"_s).isFile());
    }

    void schreibgeschuetztesVerzeichnis()
    {
        if (geteuid() == 0)
            QSKIP("Für root ist kein Verzeichnis schreibgeschützt.");
        QTemporaryDir ordner;
        QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
        Ganzdatei datei(ordner.filePath(u"blatt.pdf"_s));
        QVERIFY(!datei.oeffne());
        QCOMPARE(datei.grund(), u"keine Berechtigung, im Verzeichnis „%1“ zu schreiben"_s.arg(ordner.path()));
        QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestGanzdatei)
#include "tst_ganzdatei.moc"
