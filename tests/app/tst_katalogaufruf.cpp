#include "app/anwendung.h"
#include "catalogue/frmfdatenbank.h"
#include "main_window/frmveloka.h"
#include "platform/berichtsdaten.h"
#include "platform/dienste.h"
#include "platform/druckausgabe.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "testhilfen/katalog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QStringList hoehen(TfrmFDatenbank& fenster)
{
    QStringList h;
    const QAbstractItemModel* m = fenster.Rahmengitter()->model();
    const int spalte = Tabellenschema::Frahmen().feldnummer(u"Rahmenhoehe"_s);
    for (int z = 0; z < m->rowCount(); ++z)
        h << m->index(z, spalte).data().toString();
    return h;
}

QString seite(TfrmFDatenbank& fenster)
{
    return fenster.findChild<QTabWidget*>(u"TabbedNotebook1"_s)->currentWidget()->objectName();
}

} // namespace

// "Rahmen &Datenbank" and "Rahmen &suchen" through the real main window.
class TestKatalogaufruf : public QObject {
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;

    FesteDateiauswahl m_dateiauswahl;

    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfiguration.path()));
        LegeKatalogAn(m_programm.path(), {
                                             {u"R1"_s, u"Rennrad"_s, u"560.00"_s},
                                             {u"R2"_s, u"Rennrad"_s, u"565"_s},
                                             {u"H1"_s, u"Hardtail MTB"_s, u"565"_s},
                                             {u"R3"_s, u"Rennrad"_s, u"570.00"_s},
                                             {u"R4"_s, u"Rennrad"_s, u"580"_s},
                                         });
        // "Rahmen &Datenbank" reads the frame list's report file.
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            m_programm.filePath(u"RPReport.rav"_s)));
    }

    void sucheUndKatalog()
    {
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        TfrmVELOKA& haupt = anwendung.frmVELOKA();
        TfrmFDatenbank& katalog = anwendung.frmFDatenbank();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        meldungen.leeren(); // the missing logo table of this program directory
        const QString keineSuche = u"Es wurden noch nicht alle Werte berechnet. Eine Rahmensuche ist nicht möglich !"_s;

        // before any calculation
        QLineEdit* koerper = haupt.messfeld(u"Koerperl"_s);
        koerper->setFocus();
        meldungen.leeren(); // its guidance picture is not in this program directory
        haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Information);
        QCOMPARE(meldungen.eintraege().first().text, keineSuche);
        QTRY_COMPARE(QApplication::focusWidget(), haupt.Namen());
        QVERIFY(!katalog.isVisible());
        meldungen.leeren();

        // a calculation, then the search for its frame height (567.51 -> 560.00 .. 570.00)
        const std::pair<const char16_t*, const char16_t*> werte[] = {
            {u"Koerperl", u"1800"},    {u"Arml", u"650"},          {u"Unterarml", u"350"}, {u"Innenbeinl", u"860"},
            {u"Oberschenkel", u"450"}, {u"Unterschenkel", u"440"}, {u"Rumpfl", u"600"},    {u"Schulterl", u"400"},
        };
        for (const auto& [name, wert] : werte)
            haupt.messfeld(QString::fromUtf16(name))->setText(QString::fromUtf16(wert));
        haupt.btnBerechnen()->trigger();
        QCOMPARE(haupt.wertLabel(Ergebnis::rh)->text(), u"567.51 mm"_s);
        haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(meldungen.eintraege().size(), 0);
        QVERIFY(katalog.isVisible());
        QCOMPARE(seite(katalog), u"Tabelle"_s);
        QVERIFY(katalog.istSuchergebnis());
        QCOMPARE(hoehen(katalog), (QStringList{u"560.00"_s, u"565"_s, u"570.00"_s}));
        QCOMPARE(katalog.abfragetext(), u"SELECT * FROM frahmen.db WHERE ( Typ = \"Rennrad\" ) AND ( Rahmenhoehe >= "
                                         "\"560.00\") AND ( Rahmenhoehe <= \"570.00\")"_s);

        // the flag is read from the settings file when the search runs
        anwendung.einstellungen().schreiben(u"DBEinstellung"_s, u"C_rh_Checked"_s, u"FALSE"_s);
        haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(hoehen(katalog), (QStringList{u"560.00"_s, u"565"_s, u"570.00"_s, u"580"_s}));
        anwendung.einstellungen().schreiben(u"DBEinstellung"_s, u"C_rh_Checked"_s, u"TRUE"_s);

        // a measurement changed since: the message, and the shown result stays
        haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        koerper->setFocus();
        koerper->end(false);
        QTest::keyClick(koerper, Qt::Key_Backspace);
        QVERIFY(haupt.ohneErgebnis());
        meldungen.leeren();
        haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().text, keineSuche);
        QCOMPARE(hoehen(katalog).size(), 4);
        meldungen.leeren();

        // "Rahmen &Datenbank": all frames again on page "Eingabe"
        haupt.Action1()->trigger();
        QVERIFY(katalog.isVisible());
        QVERIFY(!katalog.istSuchergebnis());
        QCOMPARE(seite(katalog), u"Eingabe"_s);
        QCOMPARE(hoehen(katalog).size(), 5);
        QCOMPARE(katalog.findChild<QLineEdit*>(u"BestNr"_s)->text(), u"R1"_s);
        QCOMPARE(meldungen.eintraege().size(), 0);
        // not modal: the main window stays usable
        QVERIFY(!katalog.isModal());
        QVERIFY(haupt.isEnabled());

        // "&Drucken" lists the last search's frames although the window shows
        // them all, to the preview while "Druckvorschau" is checked
        AufgezeichneteDruckausgabe druck;
        anwendung.dienste().setzeDruckausgabe(&druck);
        for (const bool vorschau : {true, false}) {
            if (haupt.druckvorschau() != vorschau)
                haupt.optDruckvorschau()->trigger();
            druck.leeren();
            katalog.Action_Drucken_FDatenbank()->trigger();
            QCOMPARE(druck.laeufe().size(), 1);
            QCOMPARE(druck.laeufe().first().bericht, u"Rahmenliste_Query"_s);
            QCOMPARE(druck.laeufe().first().einstellungen.ziel,
                     vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker);
            const auto daten = druck.daten(0, u"RahmenQuery"_s);
            QStringList nummern;
            for (int z = 0; daten && z < daten->anzahl(); ++z)
                nummern << daten->text(z, u"BestNr"_s);
            QCOMPARE(nummern, (QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s}));
        }
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    // As a new user works: the measurements, the frame kind chosen last (the
    // focus stays in its group, the ribbon's buttons take none), "&Berechnen",
    // "Rahmen &suchen", back into the main window and a second search. Neither
    // coming back nor the Tab key into the group changes the frame kind.
    void ergebnisBleibtBeimZurueckkehren()
    {
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        TfrmVELOKA& haupt = anwendung.frmVELOKA();
        TfrmFDatenbank& katalog = anwendung.frmFDatenbank();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        const std::pair<const char16_t*, const char16_t*> werte[] = {
            {u"Koerperl", u"1800"},    {u"Arml", u"650"},          {u"Unterarml", u"350"}, {u"Innenbeinl", u"860"},
            {u"Oberschenkel", u"450"}, {u"Unterschenkel", u"440"}, {u"Rumpfl", u"600"},    {u"Schulterl", u"400"},
        };
        for (const auto& [name, wert] : werte) {
            QLineEdit* feld = haupt.messfeld(QString::fromUtf16(name));
            QTest::mouseClick(feld, Qt::LeftButton);
            QTest::keyClicks(feld, QString::fromUtf16(wert));
        }
        QRadioButton* rennrad = haupt.Rahmen()->knopf(0);
        QTest::mouseClick(rennrad, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), rennrad);
        const auto band = [&](const char* name) { return haupt.findChild<QToolButton*>(QLatin1StringView(name)); };
        QTest::mouseClick(band("tbBerechnen"), Qt::LeftButton);
        QCOMPARE(haupt.wertLabel(Ergebnis::rh)->text(), u"567.51 mm"_s);
        QCOMPARE(QApplication::focusWidget(), rennrad);
        meldungen.leeren(); // the guidance pictures are not in this program directory

        QTest::mouseClick(band("tbRahmenSuchen"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&katalog));
        QVERIFY(katalog.isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(hoehen(katalog).size(), 3);

        // Back: the main window activated again, a click on an empty spot and on the page tab.
        haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        QCOMPARE(QApplication::focusWidget(), rennrad);
        QTest::mouseClick(haupt.findChild<QWidget*>(u"Ergebnispanel"_s), Qt::LeftButton);
        QTabBar* seiten = haupt.findChild<QTabWidget*>(u"ToolBarHaupt"_s)->tabBar();
        QTest::mouseClick(seiten, Qt::LeftButton, {}, seiten->tabRect(0).center());
        QCOMPARE(haupt.wertLabel(Ergebnis::rh)->text(), u"567.51 mm"_s);

        QTest::mouseClick(band("tbRahmenSuchen"), Qt::LeftButton);
        QVERIFY(meldungen.eintraege().isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&katalog));
        QCOMPARE(hoehen(katalog).size(), 3);

        haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        QVERIFY(!haupt.ohneErgebnis());
        // Passing through the frame kind with the keyboard keeps the results too.
        QTest::mouseClick(haupt.Namen(), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), rennrad);
        QVERIFY(!haupt.ohneErgebnis());
    }
};

QTEST_MAIN(TestKatalogaufruf)
#include "tst_katalogaufruf.moc"
