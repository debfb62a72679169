// The program by keyboard, through the real start sequence: every command of
// the ribbon on Alt and its letter, Escape on the secondary windows, the frame
// around the focused control.

#include "app/anwendung.h"
#include "app/frminfoueber.h"
#include "catalogue/frmfdatenbank.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/fokusrahmen.h"
#include "platform/meldungen.h"
#include "platform/tabellenerzeugung.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/frmoberflaecheneinstellung.h"
#include "testhilfen/katalog.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class Lauf {
public:
    explicit Lauf(const Dienste::Orte& orte) : anwendung(meldungen, dateiauswahl, orte)
    {
        anwendung.zeigeHauptfenster();
        aktiv = QTest::qWaitForWindowActive(&haupt);
    }

    // A key as the user types it: to whichever control has the focus.
    static void taste(int key, Qt::KeyboardModifiers modifikatoren = Qt::NoModifier)
    {
        QWidget* ziel = QApplication::focusWidget();
        QVERIFY(ziel);
        QTest::keyClick(ziel, static_cast<Qt::Key>(key), modifikatoren);
    }

    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    TVelokaAnwendung anwendung;
    TfrmVELOKA& haupt = anwendung.frmVELOKA();
    bool aktiv = false;
};

} // namespace

class TestTastatur : public QObject {
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;

    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfiguration.path()));
        ErzeugeTabellendatei(m_programm.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        ErzeugeTabellendatei(m_programm.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
        LegeKatalogAn(m_programm.path(), {{u"R1"_s, u"Rennrad"_s, u"560.00"_s}});
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            m_programm.filePath(u"RPReport.rav"_s)));
    }

    // Each command that opens a window does so on Alt and its letter, typed in
    // a measurement field; Escape closes the window again as "&Beenden" does.
    void fensterPerTastatur_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Rahmen Datenbank") << u"Action1"_s << u"frmFDatenbank"_s;
        QTest::newRow("Kunden Datenbank") << u"Kunden_Datenbank_Action"_s << u"frmKunden"_s;
        QTest::newRow("Programm") << u"Programm_Action"_s << u"frmDBEinstellungen"_s;
        QTest::newRow("Oberfläche") << u"Oberflaeche_Action"_s << u"frmOberflaechenEinstellung"_s;
        QTest::newRow("Info") << u"Info_Ueber"_s << u"frmInfoUeber"_s;
    }

    void fensterPerTastatur()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, fenster);
        Lauf l(orte());
        QVERIFY(l.aktiv);
        QWidget* ziel = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == fenster)
                ziel = w;
        QVERIFY(ziel);
        QAction* a = l.haupt.aktion(befehl);
        const QKeySequence buchstabe = a->shortcut();
        QVERIFY2(!buchstabe.isEmpty(), qPrintable(a->text()));

        l.haupt.Namen()->setFocus();
        Lauf::taste(buchstabe[0].key(), buchstabe[0].keyboardModifiers());
        QVERIFY(ziel->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(ziel));

        if (fenster == u"frmInfoUeber"_s)
            return; // it has no "&Beenden"
        Lauf::taste(Qt::Key_Escape);
        QTRY_VERIFY(!ziel->isVisible());
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // Escape in the settings window with a setting that is no number asks for
    // a number and leaves the window open, exactly as "&Beenden" would.
    void escapeWieBeenden()
    {
        Lauf l(orte());
        l.haupt.Programm_Action()->trigger();
        TfrmDBEinstellungen& e = l.anwendung.frmDBEinstellungen();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        auto* alpha = e.findChild<QLineEdit*>(u"E_Alpha"_s);
        alpha->setFocus();
        alpha->setText(u"7x"_s);
        Lauf::taste(Qt::Key_Escape);
        QVERIFY(e.isVisible());
        QCOMPARE(l.meldungen.eintraege().size(), 1);
        QVERIFY(l.meldungen.eintraege().first().text.contains(u"Winkel α: »7x«"_s));
        alpha->setText(u"74,0"_s);
        Lauf::taste(Qt::Key_Escape);
        QVERIFY(!e.isVisible());
    }

    // Escape from a field of the catalogue's form closes the window as
    // "&Beenden" does: what was typed is posted, not put back.
    void escapeAusDemFormular()
    {
        Lauf l(orte());
        l.haupt.Action1()->trigger();
        TfrmFDatenbank& katalog = l.anwendung.frmFDatenbank();
        QVERIFY(QTest::qWaitForWindowActive(&katalog));
        auto* seiten = katalog.findChild<QTabWidget*>(u"TabbedNotebook1"_s);
        seiten->setCurrentWidget(katalog.findChild<QWidget*>(u"Eingabe"_s));
        auto* modell = katalog.findChild<QLineEdit*>(u"Modell"_s);
        modell->setFocus();
        modell->selectAll();
        QTest::keyClicks(modell, u"Strada"_s);
        Lauf::taste(Qt::Key_Escape);
        QVERIFY(!katalog.isVisible());
        QCOMPARE(katalog.TFRahmen().text(u"Modell"_s), u"Strada"_s);
        QCOMPARE(katalog.TFRahmen().zustand(), Datenmenge::Zustand::Anzeigen);
    }

    // The focused control carries a frame that is plain to see, and it follows the focus.
    void fokusrahmen()
    {
        Lauf l(orte());
        QVERIFY(l.aktiv);
        TFokusrahmen& rahmen = l.anwendung.fokusrahmen();
        for (const QString& name : {u"Koerperl"_s, u"Schulterl"_s}) {
            QLineEdit* feld = l.haupt.messfeld(name);
            feld->setFocus(Qt::TabFocusReason);
            QCOMPARE(rahmen.ziel(), feld);
            QWidget* bild = rahmen.rahmen();
            QVERIFY(bild && bild->isVisible());
            QCOMPARE(bild->parentWidget(), feld->parentWidget());
            QVERIFY(bild->geometry().contains(feld->geometry()));
            QVERIFY(bild->geometry() != feld->geometry());
            // Drawn in a colour that stands out from the panel.
            const QImage b = bild->grab().toImage();
            QCOMPARE(QColor(b.pixel(b.width() / 2, 1)).blue() > 150
                         && QColor(b.pixel(b.width() / 2, 1)).red() < 100,
                     true);
        }
        l.haupt.Programm_Action()->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&l.anwendung.frmDBEinstellungen()));
        QVERIFY(rahmen.rahmen());
        QCOMPARE(rahmen.rahmen()->window(), &l.anwendung.frmDBEinstellungen());
    }
};

QTEST_MAIN(TestTastatur)
#include "tst_tastatur.moc"
