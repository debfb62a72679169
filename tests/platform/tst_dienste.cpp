// The services object: where the program directory and the configuration folder
// are taken from, and that the settings file and the alias registry lie in the latter.

#include "platform/dienste.h"

#include "testhilfen/testdienste.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDienste final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orte_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("konfiguration");
        QTest::addColumn<QString>("programmverzeichnis");
        QTest::addColumn<QString>("ini");
        QTest::addRow("ohne Trenner") << u"/opt/veloka"_s << u"/home/k/.config/VELOKA"_s << u"/opt/veloka/"_s
                                      << u"/home/k/.config/VELOKA/VELOKA.INI"_s;
        QTest::addRow("mit Trenner") << u"/opt/veloka/"_s << u"/home/k/.config/VELOKA/"_s << u"/opt/veloka/"_s
                                     << u"/home/k/.config/VELOKA/VELOKA.INI"_s;
    }

    void orte()
    {
        QFETCH(QString, programm);
        QFETCH(QString, konfiguration);
        QFETCH(QString, programmverzeichnis);
        QFETCH(QString, ini);
        AufgezeichneteMeldungen meldungen;
        FesteDateiauswahl auswahl;
        Dienste dienste({programm, konfiguration}, meldungen, auswahl);
        QCOMPARE(dienste.programmverzeichnis(), programmverzeichnis);
        QCOMPARE(dienste.programmdatei(u"Logo.DB"_s), programmverzeichnis + u"Logo.DB"_s);
        QCOMPARE(dienste.einstellungen().pfad(), ini);
        QCOMPARE(QFileInfo(dienste.aliase().dateipfad()).path(), QFileInfo(ini).path());
        QCOMPARE(&dienste.meldungen(), &meldungen);
        QCOMPARE(&dienste.dateiauswahl(), &auswahl);
        QCOMPARE(dienste.hilfe(), nullptr);
        QCOMPARE(dienste.druckausgabe(), nullptr);
    }

    // Start takes the program file's folder and $XDG_CONFIG_HOME/VELOKA.
    void standardorte()
    {
        const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/tmp/anderswo");
        const Dienste::Orte orte = Dienste::StandardOrte();
        qputenv("XDG_CONFIG_HOME", vorher);
        QCOMPARE(orte.konfigurationsverzeichnis, u"/tmp/anderswo/VELOKA"_s);
        QCOMPARE(orte.programmverzeichnis, QCoreApplication::applicationDirPath() + u'/');
    }

    // Messages of a window open over that window, whatever window asked before.
    void meldungenEinesFensters()
    {
        AufgezeichneteMeldungen alle;
        QWidget katalog;
        QWidget haupt;
        FensterMeldungen ueberKatalog(alle, &katalog);
        FensterMeldungen ueberHaupt(alle, &haupt);
        alle.antwort = false;
        QVERIFY(!ueberKatalog.frage(u"Datensatz löschen?"_s));
        ueberHaupt.tabelleFehlt(u"Logo.DB"_s);
        alle.information(u"ohne Fenster"_s);
        QCOMPARE(alle.eintraege().size(), 3);
        QCOMPARE(alle.eintraege()[0].ueber.data(), &katalog);
        QCOMPARE(alle.eintraege()[1].ueber.data(), &haupt);
        QCOMPARE(alle.eintraege()[1].art, Meldungen::Art::TabelleFehlt);
        QCOMPARE(alle.eintraege()[1].text, Meldungen::TabelleFehltText(u"Logo.DB"_s));
        QCOMPARE(alle.eintraege()[2].ueber.data(), nullptr);
    }
};

QTEST_MAIN(TestDienste)
#include "tst_dienste.moc"
