/*
 * Drives the main window TfrmVELOKA through its layout, key filter, field checks, colours, ribbon
 * keyboard, calculation and stored settings; each slot builds a fresh Lauf through starte(). All
 * runs share one temporary directory, which serves as program directory, configuration folder and
 * XDG_CONFIG_HOME. init() deletes VELOKA.INI before every slot, so a slot that needs stored
 * settings writes them itself before it calls starte(). Messages go to an AufgezeichneteMeldungen
 * recorder instead of boxes, so slots can count and read them; two slots plug in other Meldungen
 * to see a real loss of activation. The placement slots rely on the two test screens that initMain
 * sets up, and skip without them.
 */
#include "main_window/bandtastatur.h"
#include "main_window/frmveloka.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/farbtext.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "platform/svgansicht.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/bildschirme.h"
#include "testhilfen/ereignisse.h"
#include "testhilfen/meldungsfenster.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTabBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Art = AufgezeichneteMeldungen::Art;

// One program run: the settings file, the calculation settings, the recorder
// and the main window, shown and active as after the start sequence. `start`
// places the window before it is shown, as the window system would.
struct Lauf {
    // Program directory and configuration folder are both `verzeichnis`.
    explicit Lauf(const QString& verzeichnis, std::optional<QPoint> start = {})
        : dienste({verzeichnis, verzeichnis}, meldungen, dateiauswahl)
    {
        // The window is built in the body, after every member it is handed exists, so the optional
        // start position can be applied before show().
        fenster = std::make_unique<TfrmVELOKA>(dienste, parameter);
        if (start)
            fenster->move(*start);
        fenster->show();
        fenster->activateWindow();
        // aktiv records whether activation arrived, rather than failing here; slots that need
        // focus or the keyboard check it first. After the three calls below, startzustand expects
        // the focus in Namen and the standard status text.
        aktiv = QTest::qWaitForWindowActive(fenster.get());
        fenster->zeigeZeichnung();
        fenster->fokusAufNamen();
        fenster->wendeSchriftfarbenAn();
    }

    // Both search all descendants by object name and return nullptr when no child of that type has
    // the name.
    QLineEdit* feld(const QString& name) const { return fenster->findChild<QLineEdit*>(name); }
    QLabel* label(const QString& name) const { return fenster->findChild<QLabel*>(name); }
    // Result values sit in labels, while the hidden result fields are line edits. This reads
    // either kind by name, trying the label first.
    QString text(const QString& name) const
    {
        if (auto* l = label(name))
            return l->text();
        return feld(name)->text();
    }

    // Fills the eight measurement fields with one fixed rider and picks style 0, gender 1 and
    // frame kind 0. Expected texts such as "567.51 mm" for l_rh throughout the file come from
    // these values.
    void tragBeispielEin()
    {
        const std::pair<const char16_t*, const char16_t*> werte[] = {
            {u"Koerperl", u"1800"}, {u"Arml", u"650"},         {u"Unterarml", u"350"},     {u"Innenbeinl", u"860"},
            {u"Oberschenkel", u"450"}, {u"Unterschenkel", u"440"}, {u"Rumpfl", u"600"}, {u"Schulterl", u"400"},
        };
        for (const auto& [name, wert] : werte)
            feld(QString::fromUtf16(name))->setText(QString::fromUtf16(wert));
        fenster->Fahrstil()->setItemIndex(0);
        fenster->Geschlecht()->setItemIndex(1);
        fenster->Rahmen()->setItemIndex(0);
    }

    // Counts recorded messages of every kind. Slots compare it before and after an action to see
    // whether the window reported anything.
    qsizetype anzahlMeldungen() const { return meldungen.eintraege().size(); }

    // Declared before dienste, as is dateiauswahl, because members are built in declaration order
    // and dienste receives both in the initialiser list. fenster is declared last, so it is
    // destroyed first, while the services and parameters it was given still exist.
    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    Dienste dienste;
    // Bound after dienste is built. Slots write through it while the window runs, for example to
    // change background colours between two focus changes.
    Einstellungsdatei& datei = dienste.einstellungen();
    // Handed to the window by reference. Slots change its fields between two calculations, and the
    // next calculation takes the new values.
    TBerechnungsParameter parameter;
    std::unique_ptr<TfrmVELOKA> fenster;
    bool aktiv = false;
};

// The colour the palette gives the widget's background role; the focus-colour checks read field
// backgrounds this way.
QColor grundfarbe(const QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

// The 14 length and 5 angle result labels. When the panel is empty, each shows only its unit, "mm"
// or "°", and panelLeer tests exactly that.
const QStringList kLaengen{u"l_rh"_s, u"l_sh"_s, u"l_ol"_s, u"l_rl"_s, u"l_rl1"_s, u"l_sl"_s, u"l_d"_s,
                           u"l_c"_s,  u"Lf"_s,   u"L_b"_s,  u"L_vl"_s, u"L_hl"_s,  u"L_Rst"_s, u"l_vorbau"_s};
const QStringList kWinkel{u"W_a"_s, u"W_b"_s, u"W_d"_s, u"W_g"_s, u"W_e"_s};

} // namespace

// Each slot gets a new Lauf from starte(), and cleanup() destroys it. A slot that restarts calls
// starte() a second time.
class TestFrmVELOKA : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this before the QApplication exists, so the two test screens are in place
    // before any window is made.
    static void initMain() { RichteTestbildschirmeEin(); }

private:
    // Lives for the whole run of the test object; its path is the program and configuration
    // directory of every Lauf.
    QTemporaryDir m_verzeichnis;
    QString m_ini;
    std::unique_ptr<Lauf> m_lauf;

    // The new Lauf is built while the previous one still exists; the assignment then destroys the
    // old one. The returned reference stays valid until the next starte() or cleanup().
    Lauf& starte(std::optional<QPoint> start = {})
    {
        m_lauf = std::make_unique<Lauf>(m_verzeichnis.path(), start);
        return *m_lauf;
    }

    // True only when all 19 result labels show just their unit; a single computed value anywhere
    // makes it false.
    bool panelLeer(const Lauf& l) const
    {
        for (const QString& n : kLaengen)
            if (l.text(n) != u"mm"_s)
                return false;
        for (const QString& n : kWinkel)
            if (l.text(n) != u"°"_s)
                return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_verzeichnis.isValid());
        // Points the XDG configuration folder at the temporary directory, so configuration lookups
        // land there and not in the user's real folder.
        qputenv("XDG_CONFIG_HOME", m_verzeichnis.path().toUtf8());
        m_ini = m_verzeichnis.filePath(u"VELOKA.INI"_s);
    }

    void init()
    {
        // Every slot starts without a settings file, that is, with the window's defaults.
        // QFile::remove simply returns false when the file is already absent.
        QFile::remove(m_ini);
    }

    void cleanup()
    {
        // The window is destroyed before the check. An override cursor it pushed and never
        // restored therefore fails the slot here, not a later one.
        m_lauf.reset();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // --- layout and start state ---------------------------------------------

    void startzustand()
    {
        Lauf& l = starte();
        QVERIFY(l.aktiv);
        QCOMPARE(l.fenster->objectName(), u"frmVELOKA"_s);
        QCOMPARE(l.fenster->Fahrstil()->itemIndex(), 0);
        QCOMPARE(l.fenster->Geschlecht()->itemIndex(), 0);
        QCOMPARE(l.fenster->Rahmen()->itemIndex(), 0);
        QCOMPARE(l.fenster->Rahmen()->knopf(5)->text(), u"Trekking- o. Reiserad"_s);
        QVERIFY(panelLeer(l));
        QVERIFY(l.fenster->ohneErgebnis());
        QVERIFY(l.fenster->druckvorschau());
        QVERIFY(l.fenster->btnDatenKunden()->isVisible());
        QVERIFY(l.fenster->btnDatenKunden()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), l.fenster->Namen());
        QCOMPARE(l.fenster->statustext(), TfrmVELOKA::Standardstatustext());
        // The body height field takes 7 characters and the shoulder field 5. The "Hoechstlaenge"
        // row of tastenfilter relies on the 7.
        QCOMPARE(l.feld(u"Koerperl"_s)->maxLength(), 7);
        QCOMPARE(l.feld(u"Schulterl"_s)->maxLength(), 5);

        // Hidden result fields: never visible, with their initial texts.
        for (QLineEdit* e : l.fenster->findChild<QWidget*>(u"Ergebnispanel"_s)->findChildren<QLineEdit*>())
            QVERIFY2(!e->isVisible(), qPrintable(e->objectName()));
        // The hidden result fields start with different texts: some with a single blank, others
        // with their own object name.
        QCOMPARE(l.text(u"l_rh_erg"_s), u" "_s);
        QCOMPARE(l.text(u"l_b_erg"_s), u" "_s);
        QCOMPARE(l.text(u"l_hl_erg"_s), u"l_hl_erg"_s);
        QCOMPARE(l.text(u"W_e_erg"_s), u"W_e_erg"_s);

        // The drawings and the small guidance pictures come from the resources.
        for (const QString& n : {u"rennrad_zn"_s, u"mtb_zn"_s, u"trekking_zn"_s, u"pictKopf"_s, u"pictSB"_s})
            QVERIFY2(l.fenster->findChild<TSvgAnsicht*>(n)->geladen(), qPrintable(n));

        // The guidance area is hidden until a field is entered.
        for (const QString& n : {u"Panel1"_s, u"Info"_s, u"Bild_Kopf"_s, u"Bild_SB"_s, u"pictRumpf2"_s})
            QVERIFY2(!l.fenster->findChild<QWidget*>(n)->isVisible(), qPrintable(n));

        // Without a stored placement the window sits in the middle of the screen
        // (give or take the width of the window frame).
        const QPoint abstand = l.fenster->geometry().center() - l.fenster->screen()->availableGeometry().center();
        // Up to 6 px of Manhattan distance between the centre of the client area and the centre of
        // the free area allow for the frame, which shifts the client area against the frame.
        QVERIFY2(abstand.manhattanLength() <= 6, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
    }

    // The window with its frame lies in the free area of its screen: the size
    // of its form where there is room, otherwise smaller; a stored placement is
    // kept where it fits and brought back onto the screen where it does not.
    void lageImBildschirm_data()
    {
        QTest::addColumn<QRect>("gespeichert"); // none when null
        QTest::addColumn<QPoint>("start");      // where the window lies before it is shown
        QTest::addColumn<QRect>("bildschirm");
        QTest::addColumn<QRect>("erwartet"); // the client area; only its size when `zentriert`
        QTest::addColumn<bool>("zentriert");

        // When nothing is stored, the rows expect the window on the screen that holds its start
        // position. aufKlein lies on the small screen; aufGross lies 50 px inside the large one.
        const QPoint aufKlein(0, 0);
        const QPoint aufGross = GrosserBildschirm.topLeft() + QPoint(50, 50);
        // On the small screen the form's height does not fit, so the client area becomes 768 − 4
        // high and stays 1025 wide. On the large screen the form keeps 1025 × 878. Both are
        // centred.
        QTest::newRow("Notebook, erster Start") << QRect() << aufKlein << KleinerBildschirm
                                                << QRect(0, 0, 1025, 768 - 4) << true;
        QTest::newRow("großer Bildschirm, erster Start") << QRect() << aufGross << GrosserBildschirm
                                                         << QRect(0, 0, 1025, 878) << true;
        const QRect passt(GrosserBildschirm.x() + 20, 30, 1040, 900);
        QTest::newRow("gespeichert, passt") << passt << aufKlein << GrosserBildschirm << passt << false;
        // The rows take the frame as 2 px on each side. A stored area taller than the screen keeps
        // its x and width, is cut to 768 − 4, and moves to y = 2, so the frame touches the top and
        // bottom of the screen.
        QTest::newRow("gespeichert, zu hoch") << QRect(300, 200, 1025, 878) << aufKlein << KleinerBildschirm
                                              << QRect(300, 2, 1025, 768 - 4) << false;
        // The stored area would end at 500 + 600 = 1100, below the screen. It moves up to 768 − 2
        // − 600 = 166 and keeps its size.
        QTest::newRow("gespeichert, ragt unten hinaus") << QRect(200, 500, 1000, 600) << aufKlein << KleinerBildschirm
                                                        << QRect(200, 768 - 2 - 600, 1000, 600) << false;
        // Coordinates beyond the top left are brought to 2,2, just inside the frame; the size
        // stays.
        QTest::newRow("gespeichert, ragt links oben hinaus")
            << QRect(-300, -100, 1000, 600) << aufKlein << KleinerBildschirm << QRect(2, 2, 1000, 600) << false;
        const int rechts = GrosserBildschirm.right() + 1;
        // Right and bottom both overhang here. x becomes the screen's right edge minus frame and
        // width, and y is taken from 1200 minus frame and height in the same way.
        QTest::newRow("gespeichert, ragt rechts hinaus")
            << QRect(rechts - 420, 900, 1000, 600) << aufKlein << GrosserBildschirm
            << QRect(rechts - 2 - 1000, 1200 - 2 - 600, 1000, 600) << false;
    }
    void lageImBildschirm()
    {
        QFETCH(QRect, gespeichert);
        QFETCH(QPoint, start);
        QFETCH(QRect, bildschirm);
        QFETCH(QRect, erwartet);
        QFETCH(bool, zentriert);
        // The rows depend on the offscreen platform's two screens, with the small one as primary.
        // Without them the slot is skipped, not failed.
        if (QGuiApplication::screens().size() < 2 || QGuiApplication::primaryScreen()->geometry() != KleinerBildschirm)
            QSKIP("braucht die zwei Testbildschirme der Offscreen-Plattform");
        // Written before starte(), so the window can take the placement when it starts. An invalid
        // QRect writes nothing and stands for the first start.
        if (gespeichert.isValid()) {
            Einstellungsdatei datei(m_ini);
            datei.schreiben(u"Einstellungen"_s, u"Fenster_Links"_s, QString::number(gespeichert.x()));
            datei.schreiben(u"Einstellungen"_s, u"Fenster_Oben"_s, QString::number(gespeichert.y()));
            datei.schreiben(u"Einstellungen"_s, u"Fenster_Breite"_s, QString::number(gespeichert.width()));
            datei.schreiben(u"Einstellungen"_s, u"Fenster_Hoehe"_s, QString::number(gespeichert.height()));
        }
        Lauf& l = starte(start);
        QVERIFY(l.aktiv);
        const QRect rahmen = l.fenster->frameGeometry();
        // The whole frame, not just the client area, must lie inside the screen.
        QVERIFY2(bildschirm.contains(rahmen), qPrintable(u"%1,%2 %3x%4"_s.arg(rahmen.x()).arg(rahmen.y())
                                                              .arg(rahmen.width()).arg(rahmen.height())));
        if (zentriert) {
            QCOMPARE(l.fenster->size(), erwartet.size());
            const QPoint abstand = rahmen.center() - bildschirm.center();
            QVERIFY2(abstand.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
        } else {
            QCOMPARE(l.fenster->geometry(), erwartet);
        }
    }

    // A placement stored on a screen that is gone (a second monitor, a larger
    // desktop) comes onto the screen the program starts on, at its size where
    // that fits, made smaller and centred where it does not.
    void lageVonAnderemBildschirm_data()
    {
        QTest::addColumn<QRect>("gespeichert");
        QTest::addColumn<bool>("passt");
        const int rechts = GrosserBildschirm.right() + 1;
        // The first two rows fit the small screen and come in from their side. The last two are
        // larger than it and must shrink.
        QTest::newRow("rechts daneben") << QRect(rechts + 500, 100, 1000, 600) << true;
        QTest::newRow("links daneben") << QRect(-4000, 150, 1000, 600) << true;
        QTest::newRow("darunter, zu groß") << QRect(200, 5000, 1040, 900) << false;
        QTest::newRow("weit weg, zu groß") << QRect(rechts + 9000, 9000, 1900, 1100) << false;
    }
    void lageVonAnderemBildschirm()
    {
        QFETCH(QRect, gespeichert);
        QFETCH(bool, passt);
        if (QGuiApplication::screens().size() < 2 || QGuiApplication::primaryScreen()->geometry() != KleinerBildschirm)
            QSKIP("braucht die zwei Testbildschirme der Offscreen-Plattform");
        Einstellungsdatei datei(m_ini);
        datei.schreiben(u"Einstellungen"_s, u"Fenster_Links"_s, QString::number(gespeichert.x()));
        datei.schreiben(u"Einstellungen"_s, u"Fenster_Oben"_s, QString::number(gespeichert.y()));
        datei.schreiben(u"Einstellungen"_s, u"Fenster_Breite"_s, QString::number(gespeichert.width()));
        datei.schreiben(u"Einstellungen"_s, u"Fenster_Hoehe"_s, QString::number(gespeichert.height()));
        // The window starts on the small screen, and none of the stored areas lies on either
        // screen.
        Lauf& l = starte(QPoint(0, 0));
        QVERIFY(l.aktiv);
        const QRect rahmen = l.fenster->frameGeometry();
        const QString lage = u"%1,%2 %3x%4"_s.arg(rahmen.x()).arg(rahmen.y()).arg(rahmen.width()).arg(rahmen.height());
        QVERIFY2(KleinerBildschirm.contains(rahmen), qPrintable(lage));
        if (passt) {
            // Moved in from the side it came from, at its height.
            QCOMPARE(l.fenster->size(), gespeichert.size());
            QCOMPARE(l.fenster->geometry().y(), gespeichert.y());
            QVERIFY2(gespeichert.x() < 0 ? rahmen.left() == KleinerBildschirm.left()
                                         : rahmen.right() == KleinerBildschirm.right(),
                     qPrintable(lage));
        } else {
            // Width may stay where it fits, but height must shrink, and the frame then fills the
            // screen's full height.
            QVERIFY(l.fenster->width() <= gespeichert.width() && l.fenster->height() < gespeichert.height());
            QCOMPARE(rahmen.height(), KleinerBildschirm.height());
            const QPoint abstand = rahmen.center() - KleinerBildschirm.center();
            QVERIFY2(abstand.manhattanLength() <= 2, qPrintable(lage));
        }
    }

    // On the notebook nothing is out of reach: the ribbon, the results with their
    // drawing and the status bar lie in the window, and the left column scrolls
    // down to the guidance pictures. On the large screen nothing needs to scroll.
    void allesErreichbar_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<bool>("rollt");
        QTest::newRow("Notebook") << QPoint(0, 0) << true;
        QTest::newRow("großer Bildschirm") << GrosserBildschirm.topLeft() + QPoint(50, 50) << false;
    }
    void allesErreichbar()
    {
        QFETCH(QPoint, start);
        QFETCH(bool, rollt);
        if (QGuiApplication::screens().size() < 2)
            QSKIP("braucht die zwei Testbildschirme der Offscreen-Plattform");
        Lauf& l = starte(start);
        TfrmVELOKA& f = *l.fenster;
        // True when the named widget exists, is visible, and its rectangle, mapped to window
        // coordinates, lies wholly inside the window. A widget that is partly cut off counts as
        // out of reach.
        const auto imFenster = [&](const char* name) {
            const auto* w = f.findChild<QWidget*>(QLatin1StringView(name));
            return w && w->isVisible() && f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
        };
        for (const char* name : {"ToolBarHaupt", "AdvShapeButton1", "tbRibbonHilfe", "tbBerechnen", "tbDrucken",
                                 "Statuszeile", "BLabel1", "l_vorbau", "W_e", "Panel3", "rennrad_zn"})
            QVERIFY2(imFenster(name), name);
        // The drawing panel keeps at least 120 px of height, even on the small screen.
        QVERIFY(f.findChild<QWidget*>(u"Panel3"_s)->height() >= 120);

        auto* spalte = f.findChild<QScrollArea*>(u"Panel_Gruppe_Rollbereich"_s);
        QVERIFY(spalte);
        // The left column scrolls only on the notebook. Its content keeps a width of 565 px on
        // both screens.
        QCOMPARE(spalte->verticalScrollBar()->isVisible(), rollt);
        QCOMPARE(spalte->widget()->width(), 565);
        auto* messpunkte = f.findChild<QWidget*>(u"Inhalt_Messpunkte"_s);
        // With zero margins, the measurement section must fit wholly into the viewport after
        // scrolling, so it can be reached and is not cut off.
        spalte->ensureWidgetVisible(messpunkte, 0, 0);
        const QRect sichtbar(messpunkte->mapTo(spalte->viewport(), QPoint(0, 0)), messpunkte->size());
        QVERIFY(spalte->viewport()->rect().contains(sichtbar));
        QVERIFY(imFenster("Panel_Gruppe_Rollbereich"));
    }

    void befehle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QString>("hinweis");

        // Rows with an empty hint expect no status tip. Where a hint is given, the tooltip must
        // carry the same text.
        QTest::newRow("btnBerechnen") << u"btnBerechnen"_s << u"&Berechnen"_s << u"Rahmenberechnung wird durchgeführt..."_s;
        QTest::newRow("Rahmen_suchen_Action") << u"Rahmen_suchen_Action"_s << u"Rahmen &suchen"_s << QString();
        QTest::newRow("Action1") << u"Action1"_s << u"Rahmen &Datenbank"_s << QString();
        QTest::newRow("Kunden_Datenbank_Action") << u"Kunden_Datenbank_Action"_s << u"&Kunden Datenbank"_s << QString();
        QTest::newRow("Action_Print") << u"Action_Print"_s << u"&Drucken"_s << QString();
        QTest::newRow("Druckvorschau_Action") << u"Druckvorschau_Action"_s << u"Druck&vorschau"_s << QString();
        QTest::newRow("optDruckvorschau") << u"optDruckvorschau"_s << u"Druckvorschau"_s
                                          << u"Druckvorschau aktivieren / deaktivieren..."_s;
        QTest::newRow("Action_Datenblatt_Standard") << u"Action_Datenblatt_Standard"_s << u"St&andard"_s << QString();
        QTest::newRow("Action_Datenblatt_Frau") << u"Action_Datenblatt_Frau"_s << u"&Frau"_s << QString();
        QTest::newRow("Action_Datenblatt_Mann") << u"Action_Datenblatt_Mann"_s << u"&Mann"_s << QString();
        QTest::newRow("Programm_Action") << u"Programm_Action"_s << u"&Programm"_s << QString();
        QTest::newRow("Oberflaeche_Action") << u"Oberflaeche_Action"_s << u"Oberfläche"_s << QString();
        QTest::newRow("Hilfe") << u"Hilfe"_s << u"Hilfe"_s << u"Hilfe wird aufgerufen..."_s;
        QTest::newRow("Info_Ueber") << u"Info_Ueber"_s << u"Info Über..."_s << u"Informationen zum Programm..."_s;
        QTest::newRow("Beenden") << u"Beenden"_s << u"Beenden"_s << u"VELOKA Professionell wird beendet..."_s;
    }
    void befehle()
    {
        QFETCH(QString, name);
        QFETCH(QString, beschriftung);
        QFETCH(QString, hinweis);
        Lauf& l = starte();
        // aktion() must return the very child action the window owns under that name.
        QAction* a = l.fenster->aktion(name);
        QVERIFY(a);
        QCOMPARE(l.fenster->findChild<QAction*>(name), a);
        QCOMPARE(a->text(), beschriftung);
        QCOMPARE(a->statusTip(), hinweis);
        if (!hinweis.isEmpty())
            QCOMPARE(a->toolTip(), hinweis);
    }

    void anwendungsmenue()
    {
        Lauf& l = starte();
        QMenu* menue = l.fenster->Menu_Button();
        QVERIFY(menue);
        QCOMPARE(menue->objectName(), u"Menu_Button"_s);
        // Only entries with a submenu count as groups. The plain Beenden entry is therefore
        // checked apart, as the last action.
        QStringList gruppen;
        for (QAction* a : menue->actions())
            if (a->menu())
                gruppen << a->text();
        QCOMPARE(gruppen, (QStringList{u"&Daten"_s, u"Datenblätter"_s, u"Einstellungen"_s, u"Hilfe"_s}));
        QCOMPARE(menue->actions().last(), l.fenster->Beenden());
        // The Daten submenu holds the same QAction objects as the ribbon, so checked state,
        // shortcuts and triggers are shared between the two places.
        QCOMPARE(menue->actions().first()->menu()->actions(),
                 (QList<QAction*>{l.fenster->btnBerechnen(), l.fenster->Rahmen_suchen_Action(), l.fenster->Action1(),
                                  l.fenster->Kunden_Datenbank_Action(), l.fenster->Druckvorschau_Action(),
                                  l.fenster->Action_Print()}));
        QCOMPARE(menue->actions().first()->statusTip(), u"Menü Daten wird geöffnet..."_s);
        // Submenu items carry their tip in the dynamic property menuTipp; the text is compared
        // exactly as stored there.
        QCOMPARE(l.fenster->Action_Datenblatt_Frau()->property("menuTipp").toString(), u"Datnblatt Frau wird geöffnet..."_s);

        // "Beenden" closes the main window.
        l.fenster->Beenden()->trigger();
        QVERIFY(!l.fenster->isVisible());
    }

    void kategorienKlappen()
    {
        Lauf& l = starte();
        QWidget* personen = l.fenster->findChild<QWidget*>(u"Kategorie_Personen"_s);
        QWidget* messpunkte = l.fenster->findChild<QWidget*>(u"Kategorie_Messpunkte"_s);
        // The y position of the next category before folding. It must move up while Personen is
        // folded and return to exactly this value.
        const int obenVorher = messpunkte->y();
        l.fenster->btnDatenKunden()->setVisible(false);

        // A click near the top left of the category header toggles it. The position is checked
        // with QTRY because the layout settles through later events.
        QTest::mouseClick(personen, Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(!l.feld(u"Koerperl"_s)->isVisible());
        QTRY_VERIFY(messpunkte->y() < obenVorher);

        QTest::mouseClick(personen, Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(l.feld(u"Koerperl"_s)->isVisible());
        // What was hidden inside stays hidden when the panel opens again.
        QVERIFY(!l.fenster->btnDatenKunden()->isVisible());
        QTRY_COMPARE(messpunkte->y(), obenVorher);
    }

    void zeichnungNachRahmen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("zeichnung");
        QTest::newRow("Rennrad") << 0 << u"rennrad_zn"_s;
        QTest::newRow("Hardtail MTB") << 1 << u"mtb_zn"_s;
        QTest::newRow("MTB Federgabel") << 2 << u"mtb_zn"_s;
        QTest::newRow("Fullsuspension MTB") << 3 << u"mtb_zn"_s;
        QTest::newRow("Sport-Tourenbike") << 4 << u"trekking_zn"_s;
        QTest::newRow("Trekking- o. Reiserad") << 5 << u"trekking_zn"_s;
    }
    void zeichnungNachRahmen()
    {
        QFETCH(int, index);
        QFETCH(QString, zeichnung);
        Lauf& l = starte();
        // From another kind, so the drawing really has to change.
        l.fenster->Rahmen()->setItemIndex(index == 5 ? 0 : 5);
        QTest::mouseClick(l.fenster->Rahmen()->knopf(index), Qt::LeftButton);
        QCOMPARE(l.fenster->Rahmen()->itemIndex(), index);
        // Exactly one drawing is visible. Kinds 1 to 3 share mtb_zn, and kinds 4 and 5 share
        // trekking_zn.
        for (const QString& z : {u"rennrad_zn"_s, u"mtb_zn"_s, u"trekking_zn"_s})
            QCOMPARE(l.fenster->findChild<QWidget*>(z)->isVisible(), z == zeichnung);
    }

    // --- key filter -----------------------------------------------------------

    void tastenfilter_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("nachher");
        // Comma and minus both come out as a decimal point. Letters and blanks are dropped, and
        // the field's maxLength of 7 cuts "123456789" to "1234567".
        QTest::newRow("Komma") << QString() << u"1,5"_s << u"1.5"_s;
        QTest::newRow("Minus") << QString() << u"-"_s << u"."_s;
        QTest::newRow("Buchstaben") << u"12"_s << u"abc"_s << u"12"_s;
        QTest::newRow("gemischt") << QString() << u"6x5 0"_s << u"650"_s;
        QTest::newRow("Hoechstlaenge") << QString() << u"123456789"_s << u"1234567"_s;
    }
    void tastenfilter()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, getippt);
        QFETCH(QString, nachher);
        Lauf& l = starte();
        QLineEdit* k = l.feld(u"Koerperl"_s);
        k->setFocus(Qt::MouseFocusReason);
        k->setText(vorher);
        // end(false) puts the cursor after vorher without selecting it, so getippt is appended and
        // does not replace the preset text.
        k->end(false);
        QTest::keyClicks(k, getippt);
        QCOMPARE(k->text(), nachher);
    }

    void tastenfilterEnterUndRueckschritt()
    {
        Lauf& l = starte();
        QLineEdit* a = l.feld(u"Arml"_s);
        a->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(a, u"650"_s);
        // Return and Enter must insert nothing, so the field keeps "650".
        QTest::keyClick(a, Qt::Key_Return);
        QTest::keyClick(a, Qt::Key_Enter);
        QCOMPARE(a->text(), u"650"_s);
        QTest::keyClick(a, Qt::Key_Backspace);
        QCOMPARE(a->text(), u"65"_s);
        // Left places the cursor between 6 and 5, so the comma turns into a point in the middle:
        // "65" becomes "6.5".
        QTest::keyClick(a, Qt::Key_Left);
        QTest::keyClick(a, Qt::Key_Comma);
        QCOMPARE(a->text(), u"6.5"_s);
        // The name field takes everything.
        l.fenster->Namen()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(l.fenster->Namen(), u"Jan-1,5"_s);
        QCOMPARE(l.fenster->Namen()->text(), u"Jan-1,5"_s);
    }

    void eingefuegterTextWirdGefiltert()
    {
        Lauf& l = starte();
        QLineEdit* a = l.feld(u"Innenbeinl"_s);
        a->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(a, u"8"_s);
        // Pasted text goes through the same filter. "6,5 mm" inserts "6.5" after the typed 8.
        QApplication::clipboard()->setText(u"6,5 mm"_s);
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(a->text(), u"86.5"_s);
        // The cursor stays behind what was pasted.
        QTest::keyClicks(a, u"1"_s);
        QCOMPARE(a->text(), u"86.51"_s);

        // Blanks alone filter to nothing. Pasted over a full selection, they leave the field empty
        // instead of keeping the old text.
        QApplication::clipboard()->setText(u"   "_s);
        a->selectAll();
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(a->text(), QString());
    }

    // --- leaving a field --------------------------------------------------------

    void plausibilitaet_data()
    {
        // The body height is plausible strictly between 500 and 3000: both bounds raise a message,
        // while 500.1 and 2999.9 do not. Blanks and a second point raise one too; an empty field
        // is not checked.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("500") << u"500"_s << true;
        QTest::newRow("500.1") << u"500.1"_s << false;
        QTest::newRow("2999.9") << u"2999.9"_s << false;
        QTest::newRow("3000") << u"3000"_s << true;
        QTest::newRow("nur Blanks") << u"   "_s << true;
        QTest::newRow("1.2.3") << u"1.2.3"_s << true;
        QTest::newRow("leer") << QString() << false;
    }
    void plausibilitaet()
    {
        QFETCH(QString, text);
        QFETCH(bool, meldung);
        Lauf& l = starte();
        // All other fields hold values: an empty field is still not checked.
        l.tragBeispielEin();
        QLineEdit* k = l.feld(u"Koerperl"_s);
        k->setFocus(Qt::MouseFocusReason);
        k->setText(text); // as a customer record could; typing cannot give blanks
        // Tab leaves the field. The message may come only after the key event has been handled,
        // hence QTRY in one branch and the pending events in the other.
        QTest::keyClick(k, Qt::Key_Tab);
        if (meldung) {
            QTRY_COMPARE(l.anzahlMeldungen(), 1);
            QCOMPARE(l.meldungen.eintraege().first().art, Art::Information);
            QCOMPARE(l.meldungen.eintraege().first().text,
                     u"Bitte prüfen Sie Ihre Eingabe im Feld Körperlänge, die Eingabe ist nicht plausibel !"_s);
            QTRY_COMPARE(QApplication::focusWidget(), k);
        } else {
            ArbeiteAnstehendeEreignisseAb();
            QCOMPARE(l.anzahlMeldungen(), 0);
            // Without a message, Tab moves the focus on to the next field, Arml.
            QCOMPARE(QApplication::focusWidget(), l.feld(u"Arml"_s));
        }
        // The text is never corrected or cleared, with or without a message.
        QCOMPARE(k->text(), text);
    }

    void zweiUnplausibleFelderMeldenEinmal()
    {
        Lauf& l = starte();
        QLineEdit* k = l.feld(u"Koerperl"_s);
        QLineEdit* a = l.feld(u"Arml"_s);
        // Arml is made implausible before it ever has the focus, so nothing checks it yet.
        a->setText(u"5"_s);
        k->setFocus(Qt::MouseFocusReason);
        k->setText(u"50"_s);
        a->setFocus(Qt::MouseFocusReason);
        // Moving the focus to Arml makes Körperlänge complain and take the focus back. Arml loses
        // the focus on that return but reports nothing, so only one message is recorded.
        QTRY_COMPARE(QApplication::focusWidget(), k);
        ArbeiteAnstehendeEreignisseAb();
        QCOMPARE(l.anzahlMeldungen(), 1);
        QVERIFY(l.meldungen.eintraege().first().text.contains(u"Körperlänge"_s));
        QCOMPARE(k->text(), u"50"_s);
        QCOMPARE(a->text(), u"5"_s);

        // Corrected, the field lets the focus go; the other one is checked in turn.
        k->setText(u"1800"_s);
        // With the body height now plausible, leaving it raises nothing, and the focus stays in
        // Arml.
        a->setFocus(Qt::MouseFocusReason);
        ArbeiteAnstehendeEreignisseAb();
        QCOMPARE(l.anzahlMeldungen(), 1);
        QCOMPARE(QApplication::focusWidget(), a);
        k->setFocus(Qt::MouseFocusReason);
        // Now Arml itself is left. It reports its own value and takes the focus back.
        QTRY_COMPARE(l.anzahlMeldungen(), 2);
        QVERIFY(l.meldungen.eintraege().last().text.contains(u"Armlänge"_s));
        QTRY_COMPARE(QApplication::focusWidget(), a);
    }

    void meldungInEigenemFenster()
    {
        // A real message box takes the activation away from the main window
        // while it is open; the focus then comes back by another road.
        Lauf& l = starte();
        // Only the window goes. The recorder, file dialog and parameters of the Lauf stay; the
        // last two are reused for the window built below.
        l.fenster.reset();
        QWidget dialog;
        dialog.resize(200, 100);
        int meldungen = 0;
        TfrmVELOKA* haupt = nullptr;
        // melde shows, activates and hides another window for each message except questions, so
        // the main window really loses activation. It returns true for every kind.
        struct Fenstermeldungen final : Meldungen {
            std::function<void()> zeige;
            bool melde(Art art, const QString&, QWidget*) override
            {
                if (art != Art::Frage)
                    zeige();
                return true;
            }
        } fenstermeldungen;
        // haupt is assigned right after the window is built and before any field loses focus,
        // which is the first time melde can reach this lambda.
        fenstermeldungen.zeige = [&] {
            ++meldungen;
            dialog.show();
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.hide();
            haupt->activateWindow();
        };
        // Declared after fenstermeldungen and before fenster. The window is therefore destroyed
        // before the services it holds, and they before the message object.
        Dienste dienste({m_verzeichnis.path(), m_verzeichnis.path()}, fenstermeldungen, l.dateiauswahl);
        TfrmVELOKA fenster(dienste, l.parameter);
        haupt = &fenster;
        fenster.show();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QLineEdit* k = fenster.messfeld(u"Koerperl"_s);
        QLineEdit* a = fenster.messfeld(u"Arml"_s);
        a->setText(u"5"_s);
        k->setFocus(Qt::MouseFocusReason);
        k->setText(u"50"_s);
        a->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), k);
        ArbeiteAnstehendeEreignisseAb();
        QCOMPARE(meldungen, 1);
        QCOMPARE(QApplication::focusWidget(), k);
        // Arml shows the inactive yellow and Körperlänge the focus colour, so the colours follow
        // the returned focus, not the attempted move.
        QCOMPARE(grundfarbe(a), QColor(Qt::yellow));
        QCOMPARE(grundfarbe(k), QColor(Qt::cyan));
    }

    // A real message: its own title, its one button, centred over the window
    // that asked, not over the window the messages were first given.
    void meldungUeberDemFragendenFenster()
    {
        QWidget anderes;
        anderes.setGeometry(GrosserBildschirm.x() + 100, 100, 300, 200);
        anderes.show();
        // The messages are handed the other window, yet the box must open over the window whose
        // field asked.
        DialogMeldungen dialoge(&anderes);
        FesteDateiauswahl dateiauswahl;
        Dienste dienste({m_verzeichnis.path(), m_verzeichnis.path()}, dialoge, dateiauswahl);
        TBerechnungsParameter parameter;
        TfrmVELOKA fenster(dienste, parameter);
        fenster.show();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));

        GezeigteMeldung gesehen;
        // Prepared before the focus change, since leaving Arml is what opens the box; gesehen
        // receives what the box showed.
        BeantworteMeldung(u"&Ja"_s, gesehen);
        QLineEdit* a = fenster.messfeld(u"Arml"_s);
        a->setFocus(Qt::MouseFocusReason);
        a->setText(u"5"_s);
        fenster.messfeld(u"Koerperl"_s)->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(gesehen.gezeigt);
        QCOMPARE(gesehen.titel, u"Informationen"_s);
        QCOMPARE(gesehen.text, u"Bitte prüfen Sie Ihre Eingabe im Feld Armlänge, die Eingabe ist nicht plausibel !"_s);
        QCOMPARE(gesehen.symbol, QMessageBox::Information);
        QCOMPARE(gesehen.knoepfe, QStringList{u"&Ja"_s});
        // The box's parent is the asking window, and the box's centre must lie within 20 px of
        // that window's frame centre.
        QCOMPARE(gesehen.eltern.data(), &fenster);
        const QPoint abstand = gesehen.lage.center() - fenster.frameGeometry().center();
        QVERIFY2(abstand.manhattanLength() <= 20, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
        // The window system gives the activation back; the focus is in the field.
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QCOMPARE(QApplication::focusWidget(), a);
    }

    void kundenknopfNachMessfeld()
    {
        Lauf& l = starte();
        QPushButton* knopf = l.fenster->btnDatenKunden();
        l.tragBeispielEin();
        // Disabled by hand first, so only leaving Rumpfl with every field filled can enable it
        // again.
        knopf->setEnabled(false);
        l.feld(u"Rumpfl"_s)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(l.feld(u"Rumpfl"_s), Qt::Key_Tab);
        QVERIFY(knopf->isEnabled());

        // Emptying the body height and leaving it switches the button off at once.
        QLineEdit* k = l.feld(u"Koerperl"_s);
        k->setFocus(Qt::MouseFocusReason);
        k->clear();
        QTest::keyClick(k, Qt::Key_Tab);
        QVERIFY(!knopf->isEnabled());
        // The empty body height raises no plausibility message, since empty fields are not
        // checked.
        QCOMPARE(l.anzahlMeldungen(), 0);
    }

    void kundenknopfNachNamensfeld()
    {
        Lauf& l = starte();
        QPushButton* knopf = l.fenster->btnDatenKunden();
        // Only Koerperl, Arml, Innenbeinl, Rumpfl and Schulterl get values. Unterarml,
        // Oberschenkel and Unterschenkel stay empty.
        for (const QString& n : {u"Koerperl"_s, u"Arml"_s, u"Innenbeinl"_s, u"Rumpfl"_s, u"Schulterl"_s})
            l.feld(n)->setText(u"700"_s);
        l.feld(u"Koerperl"_s)->setText(u"1800"_s);

        // A measurement field in the same state leaves the button as it was.
        l.feld(u"Arml"_s)->setFocus(Qt::MouseFocusReason);
        knopf->setEnabled(false);
        l.fenster->Namen()->setFocus(Qt::MouseFocusReason);
        QVERIFY(!knopf->isEnabled());

        // The name field looks at five fields only.
        l.feld(u"Arml"_s)->setFocus(Qt::MouseFocusReason);
        // Leaving Namen enables the button, although three measurements are still empty.
        QVERIFY(knopf->isEnabled());
        ArbeiteAnstehendeEreignisseAb();
        QCOMPARE(l.anzahlMeldungen(), 0);
    }

    void hintergrundfarbenAusDerDatei()
    {
        Lauf& l = starte();
        QLineEdit* n = l.fenster->Namen();
        QLineEdit* k = l.feld(u"Koerperl"_s);
        // Defaults without a settings file: aqua while focused, yellow after.
        QCOMPARE(grundfarbe(n), QColor(Qt::cyan));
        QCOMPARE(grundfarbe(k), QColor(Qt::yellow));
        k->setFocus(Qt::MouseFocusReason);
        QCOMPARE(grundfarbe(k), QColor(Qt::cyan));
        QCOMPARE(grundfarbe(n), QColor(Qt::yellow));

        // A colour changed in the file counts at the very next focus change.
        l.datei.schreiben(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clRed"_s);
        l.datei.schreiben(u"Oberflaeche"_s, u"Hintergrundinaktiv_ColorValue"_s, u"$00FF00"_s);
        QLineEdit* a = l.feld(u"Arml"_s);
        a->setFocus(Qt::MouseFocusReason);
        // Arml, which just received the focus, takes the new active colour "clRed" as red.
        // Koerperl, just left, takes "$00FF00" as green.
        QCOMPARE(grundfarbe(a), QColor(Qt::red));
        QCOMPARE(grundfarbe(k), QColor(Qt::green));
        l.datei.schreiben(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clBlue"_s);
        n->setFocus(Qt::MouseFocusReason);
        // Only the active colour changed. Arml, losing the focus, keeps the inactive green from
        // the file.
        QCOMPARE(grundfarbe(n), QColor(Qt::blue));
        QCOMPARE(grundfarbe(a), QColor(Qt::green));
    }

    void schriftfarben()
    {
        {
            Lauf& l = starte();
            // The default caption colour (0,0,0x80) covers labels and radio items alike. Computed
            // labels get (0,0x80,0x80).
            QCOMPARE(l.label(u"Label2"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
            QCOMPARE(l.fenster->Rahmen()->knopf(3)->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
            QCOMPARE(l.label(u"l_rh"_s)->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));
            QCOMPARE(l.label(u"BLabel46"_s)->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));
        }
        // Both keys are written before the second run starts. The new window is then expected to
        // show them: clMaroon as (0x80,0,0) and clPurple as (0x80,0,0x80).
        Einstellungsdatei(m_ini).schreiben(u"Oberflaeche"_s, u"SchriftfarbeBezeichnung_ColorValue"_s, u"clMaroon"_s);
        Einstellungsdatei(m_ini).schreiben(u"Oberflaeche"_s, u"SchriftfarbeberechneteFelder_ColorValue"_s, u"clPurple"_s);
        Lauf& l = starte();
        QCOMPARE(l.label(u"Label11"_s)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        QCOMPARE(l.fenster->Fahrstil()->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        QCOMPARE(l.label(u"BLabel1"_s)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0x80));
        QCOMPARE(l.label(u"W_e"_s)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0x80));
    }

    // The appearance window's "Beenden": the 20 controls of the caption group
    // and the 49 labels of the result group take the colours, nothing else does.
    void schriftfarbenDerGruppen()
    {
        Lauf& l = starte();
        const QColor rot(Qt::red), blau(Qt::blue);
        l.fenster->setzeSchriftfarben(*FarbwertAusText(u"clRed"_s), *FarbwertAusText(u"clBlue"_s));
        QStringList rote, blaue;
        for (const QWidget* w : l.fenster->findChildren<QWidget*>()) {
            // Only named widgets with a palette of their own count, so the lists hold exactly the
            // widgets the two colours were set on.
            if (!w->testAttribute(Qt::WA_SetPalette) || w->objectName().isEmpty())
                continue;
            const QColor farbe = w->palette().color(QPalette::WindowText);
            if (farbe == rot)
                rote << w->objectName();
            else if (farbe == blau)
                blaue << w->objectName();
        }
        rote.sort();
        blaue.sort();
        QStringList bezeichnungen{u"Fahrstil"_s, u"Geschlecht"_s, u"Rahmen"_s,  u"Label23"_s, u"Label2"_s,
                                  u"Label3"_s,   u"Label5"_s,     u"Label4"_s,  u"Label18"_s, u"Label19"_s,
                                  u"Label6"_s,   u"Label7"_s,     u"Label12"_s, u"Label15"_s, u"Label14"_s,
                                  u"Label16"_s,  u"Label8"_s,     u"Label9"_s,  u"Label10"_s, u"Label11"_s};
        QStringList ergebnisse{u"BLabel1"_s, u"BLabel24"_s, u"BLabel25"_s, u"BLabel26"_s, u"BLabel27"_s,
                               u"BLabel12"_s, u"BLabel28"_s, u"BLabel29"_s, u"BLabel14"_s, u"BLabel30"_s,
                               u"BLabel31"_s, u"BLabel32"_s, u"BLabel33"_s, u"BLabel48"_s, u"BLabel17"_s,
                               u"BLabel34"_s, u"BLabel35"_s, u"Label36"_s,  u"BLabel37"_s, u"BLabelWb"_s,
                               u"BLabel38"_s, u"BLabel39"_s, u"BLabel40"_s, u"BLabel41"_s, u"BLabel42"_s,
                               u"BLabel43"_s, u"BLabel44"_s, u"BLabel45"_s, u"BLabel46"_s, u"BLabel47"_s};
        ergebnisse << kLaengen << kWinkel;
        // The sizes pin the counts: 20 captions, and 30 result captions plus the 19 result labels.
        QCOMPARE(bezeichnungen.size(), 20);
        QCOMPARE(ergebnisse.size(), 49);
        bezeichnungen.sort();
        ergebnisse.sort();
        // Both sides are sorted, so only membership counts, not order.
        QCOMPARE(rote, bezeichnungen);
        QCOMPARE(blaue, ergebnisse);
        // The items of a radio group follow its caption.
        QCOMPARE(l.fenster->Rahmen()->knopf(5)->palette().color(QPalette::WindowText), rot);
    }

    void statustexte()
    {
        Lauf& l = starte();
        // Hovering an input field shows "Eingabefeld..."; other areas restore the standard text.
        // QTRY waits for the hover events.
        QTest::mouseMove(l.feld(u"Unterarml"_s));
        QTRY_COMPARE(l.fenster->statustext(), u"Eingabefeld..."_s);
        QWidget* ergebnis = l.fenster->findChild<QWidget*>(u"Ergebnispanel"_s);
        QTest::mouseMove(ergebnis, QPoint(ergebnis->width() - 5, 5));
        QTRY_COMPARE(l.fenster->statustext(), TfrmVELOKA::Standardstatustext());
        QTest::mouseMove(l.fenster->Namen());
        QTRY_COMPARE(l.fenster->statustext(), u"Eingabefeld..."_s);
        QWidget* zeichnung = l.fenster->findChild<QWidget*>(u"Panel3"_s);
        QTest::mouseMove(zeichnung, QPoint(3, 3));
        QTRY_COMPARE(l.fenster->statustext(), TfrmVELOKA::Standardstatustext());
    }

    // --- keyboard ----------------------------------------------------------------

    // Every command of the ribbon runs on Alt and the letter its caption marks,
    // from any page and from inside a measurement field; no two share a letter.
    void befehleMitAlt()
    {
        Lauf& l = starte();
        QVERIFY(l.aktiv);
        QSet<QKeySequence> vergeben;
        int befehle = 0;
        // Walks each tool button that has a default action. AdvShapeButton1 is left out of the
        // count and the letter checks.
        for (QToolButton* knopf : l.fenster->findChildren<QToolButton*>()) {
            QAction* a = knopf->defaultAction();
            if (!a || knopf == l.fenster->findChild<QToolButton*>(u"AdvShapeButton1"_s))
                continue;
            ++befehle;
            const QKeySequence buchstabe = a->shortcut();
            // Each shortcut is a single chord, with Alt as its only modifier.
            QCOMPARE(buchstabe.count(), 1);
            QCOMPARE(buchstabe[0].keyboardModifiers(), Qt::AltModifier);
            // Where the caption marks a letter, it is that one, but for the D of "&Drucken".
            if (a != l.fenster->Action1() && !QKeySequence::mnemonic(a->text()).isEmpty())
                QCOMPARE(buchstabe, QKeySequence::mnemonic(a->text()));
            QVERIFY2(!vergeben.contains(buchstabe), qPrintable(a->objectName()));
            vergeben.insert(buchstabe);

            // The key is sent to a measurement field, so the shortcut has to reach the action
            // while that filtered field has the focus.
            QLineEdit* feld = l.feld(u"Innenbeinl"_s);
            feld->setFocus();
            QSignalSpy ausgeloest(a, &QAction::triggered);
            QTest::keyClick(feld, buchstabe[0].key(), Qt::AltModifier);
            QCOMPARE(ausgeloest.size(), 1);
            // No measurements are filled here, so a command such as the calculation may record a
            // message. Clearing keeps each round independent of the one before.
            l.meldungen.leeren();
        }
        // Twelve ribbon commands besides the application button.
        QCOMPARE(befehle, 12);
        QCOMPARE(l.fenster->Action1()->shortcut(), QKeySequence(u"Alt+R"_s));
        QCOMPARE(l.fenster->Action_Print()->shortcut(), QKeySequence(u"Alt+D"_s));
        // The preview box of the ribbon is a command too.
        QVERIFY(!vergeben.contains(l.fenster->optDruckvorschau()->shortcut()));
        // The preview box has its own Alt+U, outside the twelve, and each press toggles
        // druckvorschau().
        const bool vorher = l.fenster->druckvorschau();
        QTest::keyClick(l.feld(u"Innenbeinl"_s), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(l.fenster->druckvorschau(), !vorher);
    }

    // Alt alone or F10 takes the keyboard to the ribbon, with each command's
    // letter on view; the arrows go through pages and buttons, Enter runs one,
    // and the focus is back in the field, which was never left.
    void bandPerTastatur()
    {
        Lauf& l = starte();
        QVERIFY(l.aktiv);
        auto* band = l.fenster->findChild<QTabWidget*>(u"ToolBarHaupt"_s);
        QLineEdit* feld = l.feld(u"Koerperl"_s);
        feld->setFocus(Qt::TabFocusReason);
        feld->setText(u"12"_s); // implausible: leaving the field would say so
        // Sends each key to whatever has the focus at that moment, as a real keyboard would.
        const auto taste = [](int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); };

        // Alt pressed and released with no other key enters ribbon mode.
        QTest::keyPress(feld, Qt::Key_Alt);
        QTest::keyRelease(feld, Qt::Key_Alt);
        QVERIFY(l.fenster->bandtastatur()->aktiv());
        QCOMPARE(QApplication::focusWidget(), band->tabBar());
        QStringList buchstaben;
        for (const QLabel* tipp : l.fenster->bandtastatur()->tipps())
            buchstaben << tipp->text();
        // One tip per command on the first page, in button order.
        QCOMPARE(buchstaben, (QStringList{u"B"_s, u"S"_s, u"R"_s, u"K"_s, u"D"_s, u"U"_s}));

        taste(Qt::Key_Right);
        QCOMPARE(band->currentIndex(), 1);
        // Page 1 holds three commands, so it shows three tips.
        QCOMPARE(l.fenster->bandtastatur()->tipps().size(), 3);
        taste(Qt::Key_Left);
        // Left returns to page 0, and Down enters its buttons at tbBerechnen. The following Right
        // reaches Rahmen suchen.
        taste(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), l.fenster->findChild<QToolButton*>(u"tbBerechnen"_s));
        taste(Qt::Key_Right);
        QSignalSpy suchen(l.fenster->Rahmen_suchen_Action(), &QAction::triggered);
        taste(Qt::Key_Return);
        QCOMPARE(suchen.size(), 1);
        QVERIFY(!l.fenster->bandtastatur()->aktiv());
        QCOMPARE(QApplication::focusWidget(), feld);
        QVERIFY(l.fenster->bandtastatur()->tipps().isEmpty());
        // The field was never left, so its implausible "12" raises no message, even after pending
        // events.
        QCoreApplication::processEvents();
        QCOMPARE(l.anzahlMeldungen(), 0);

        // F10, a letter of another page, and Escape.
        taste(Qt::Key_F10);
        QVERIFY(l.fenster->bandtastatur()->aktiv());
        QSignalSpy programm(l.fenster->Programm_Action(), &QAction::triggered);
        // P belongs to a command on another page, yet it runs from the tab bar, and the focus goes
        // back to the field.
        taste(Qt::Key_P);
        QCOMPARE(programm.size(), 1);
        QCOMPARE(QApplication::focusWidget(), feld);
        taste(Qt::Key_F10);
        taste(Qt::Key_Escape);
        QVERIFY(!l.fenster->bandtastatur()->aktiv());
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(feld->text(), u"12"_s);
        // Out of ribbon mode the ribbon takes no focus: Tab never lands there.
        QCOMPARE(band->tabBar()->focusPolicy(), Qt::NoFocus);
    }

    // Tab follows the page: kind, riding style, gender, name, the eight
    // measurements in the panel's order, then the three buttons.
    void tabReihenfolge()
    {
        Lauf& l = starte();
        QVERIFY(l.aktiv);
        l.tragBeispielEin();
        // Kind 4 is chosen and its button focused, so the walk starts inside the frame group.
        l.fenster->Rahmen()->setItemIndex(4);
        l.fenster->Rahmen()->knopf(4)->setFocus(Qt::TabFocusReason);
        QStringList weg;
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            // Radio buttons are named by group and caption, other widgets by object name.
            weg << (qobject_cast<QRadioButton*>(w) ? w->parentWidget()->objectName() + u"/"_s + w->property("text").toString()
                                                    : w->objectName());
        }
        // Fourteen steps: two groups, Namen, eight measurements and three buttons. btnBerechne is
        // the push button, not the btnBerechnen action. The example values are plausible, so no
        // step raises a message.
        QCOMPARE(weg, (QStringList{u"Fahrstil/Profi/Amateur"_s, u"Geschlecht/weiblich"_s, u"Namen"_s, u"Koerperl"_s,
                                   u"Arml"_s, u"Unterarml"_s, u"Innenbeinl"_s, u"Oberschenkel"_s, u"Unterschenkel"_s,
                                   u"Rumpfl"_s, u"Schulterl"_s, u"btnBerechne"_s, u"btnLeeren"_s,
                                   u"btnDatenKunden"_s}));
        QCOMPARE(l.anzahlMeldungen(), 0);
    }

    // A focus colour stored when the program ended stays with no field: only
    // the one that has the focus shows it.
    void fokusfarbeNurImFokus()
    {
        Einstellungsdatei(m_ini).schreiben(u"Einstellungen"_s, u"Koerperl_Color"_s, u"clAqua"_s);
        Lauf& l = starte();
        QVERIFY(l.aktiv);
        QCOMPARE(QApplication::focusWidget(), l.fenster->Namen());
        QCOMPARE(grundfarbe(l.fenster->Namen()), QColor(Qt::cyan));
        // Koerperl shows the inactive yellow, despite the clAqua stored under its key.
        QCOMPARE(grundfarbe(l.feld(u"Koerperl"_s)), QColor(Qt::yellow));
    }

    // --- emptying the result panel --------------------------------------------

    void aenderungenLeerenDasPanel()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        // Each check below starts from a filled panel, so emptying it is always a real change.
        const auto rechne = [&] {
            l.fenster->btnBerechnen()->trigger();
            QVERIFY(!l.fenster->ohneErgebnis());
        };

        rechne();
        // Changing style and gender keeps the results.
        QTest::mouseClick(l.fenster->Fahrstil()->knopf(1), Qt::LeftButton);
        QTest::mouseClick(l.fenster->Geschlecht()->knopf(0), Qt::LeftButton);
        QCOMPARE(l.fenster->Fahrstil()->itemIndex(), 1);
        QVERIFY(!l.fenster->ohneErgebnis());
        l.fenster->Namen()->setText(u"Neu"_s);
        QVERIFY(!l.fenster->ohneErgebnis());

        // Typing into a measurement empties the panel; the hidden fields stay.
        QLineEdit* r = l.feld(u"Rumpfl"_s);
        r->setFocus(Qt::MouseFocusReason);
        // A single keystroke is enough, so the panel empties on change and not only when the field
        // is left.
        QTest::keyClick(r, Qt::Key_1);
        QVERIFY(panelLeer(l));
        // 567.51 and 107.00 are the example's results from the first calculation.
        QCOMPARE(l.text(u"l_rh_erg"_s), u"567.51"_s);
        QCOMPARE(l.text(u"W_e_erg"_s), u"107.00"_s);

        // Another frame kind empties the panel; the one already chosen changes nothing.
        r->setText(u"600"_s);
        rechne();
        // Clicking kind 0, already chosen, keeps the results; kind 5 then empties the panel.
        QTest::mouseClick(l.fenster->Rahmen()->knopf(0), Qt::LeftButton);
        QVERIFY(!panelLeer(l));
        QTest::mouseClick(l.fenster->Rahmen()->knopf(5), Qt::LeftButton);
        QVERIFY(panelLeer(l));
        QTest::mouseClick(l.fenster->Rahmen()->knopf(0), Qt::LeftButton);

        // Kinds 1 to 3 in turn: the mountain-bike drawing stays, the panel empties each time.
        for (int art : {1, 2, 3}) {
            // Each kind from 1 to 3 is reached from the previous one, so every click is a real
            // change.
            l.fenster->btnBerechnen()->trigger();
            QVERIFY(!l.fenster->ohneErgebnis());
            QTest::mouseClick(l.fenster->Rahmen()->knopf(art), Qt::LeftButton);
            QVERIFY(panelLeer(l));
            QVERIFY(l.fenster->findChild<QWidget*>(u"mtb_zn"_s)->isVisible());
        }

        // Passing through the frame kind with the keyboard keeps the results;
        // an arrow key that chooses another kind empties the panel.
        rechne();
        l.fenster->Namen()->setFocus(Qt::MouseFocusReason);
        // Three Backtabs from Namen pass through gender and style into the frame group.
        QTest::keyClick(l.fenster->Namen(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(l.fenster->Rahmen()->isAncestorOf(QApplication::focusWidget()));
        // Tab onto style lands on its chosen item, index 1 from the click above, and the results
        // stay.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), l.fenster->Fahrstil()->knopf(1));
        QVERIFY(!panelLeer(l));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        const int art = l.fenster->Rahmen()->itemIndex();
        QCOMPARE(QApplication::focusWidget(), l.fenster->Rahmen()->knopf(art));
        // Down chooses the next kind, a real change, so the panel empties.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(l.fenster->Rahmen()->itemIndex() != art);
        QVERIFY(panelLeer(l));
    }

    // Results belong to the frame kind chosen; they stay when the focus only
    // comes back to the group: from another window, or from a menu.
    void rueckkehrInDieGruppeLeertNicht()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        // The click both chooses kind 0 and gives its button the focus; that focus is what must
        // come back.
        QTest::mouseClick(l.fenster->Rahmen()->knopf(0), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), l.fenster->Rahmen()->knopf(0));
        QTest::mouseClick(l.fenster->findChild<QToolButton*>(u"tbBerechnen"_s), Qt::LeftButton);
        QVERIFY(!l.fenster->ohneErgebnis());

        QWidget anderes;
        // The field is owned by anderes and is deleted together with it at the end of the slot.
        auto* feld = new QLineEdit(&anderes);
        anderes.show();
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        QCOMPARE(QApplication::focusWidget(), feld);
        l.fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(l.fenster.get()));
        // Reactivation returns the focus to the kind button; receiving focus alone must not empty
        // the panel.
        QCOMPARE(QApplication::focusWidget(), l.fenster->Rahmen()->knopf(0));
        QVERIFY(!l.fenster->ohneErgebnis());

        QMenu* menue = l.fenster->Menu_Button();
        // Opening and then closing the application menu returns the focus the same way.
        menue->popup(l.fenster->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menue->isVisible());
        menue->close();
        QTRY_COMPARE(QApplication::focusWidget(), l.fenster->Rahmen()->knopf(0));
        QVERIFY(!l.fenster->ohneErgebnis());
        // The example's road-bike value for l_rh is still on view.
        QCOMPARE(l.text(u"l_rh"_s), u"567.51 mm"_s);

    }

    void leeren()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        l.fenster->Namen()->setText(u"Müller"_s);
        // Style 2 and kind 4 differ from the defaults, so the reset to index 0 is visible.
        l.fenster->Fahrstil()->setItemIndex(2);
        l.fenster->Rahmen()->setItemIndex(4);
        l.fenster->btnBerechnen()->trigger();
        QVERIFY(!l.fenster->ohneErgebnis());

        // After the click, only the visible panel must be empty. The hidden l_rh_erg keeps 524.60
        // from the kind 4, style 2 calculation just run.
        QTest::mouseClick(l.fenster->findChild<QPushButton*>(u"btnLeeren"_s), Qt::LeftButton);
        QVERIFY(panelLeer(l));
        // The customer button must be both hidden and disabled.
        QVERIFY(l.fenster->btnDatenKunden()->isHidden());
        QVERIFY(!l.fenster->btnDatenKunden()->isEnabled());
        QVERIFY(l.fenster->Namen()->text().isEmpty());
        for (const QString& n : {u"Koerperl"_s, u"Arml"_s, u"Unterarml"_s, u"Innenbeinl"_s, u"Oberschenkel"_s,
                                 u"Unterschenkel"_s, u"Rumpfl"_s, u"Schulterl"_s})
            QVERIFY2(l.feld(n)->text().isEmpty(), qPrintable(n));
        QCOMPARE(l.fenster->Fahrstil()->itemIndex(), 0);
        QCOMPARE(l.fenster->Geschlecht()->itemIndex(), 0);
        QCOMPARE(l.fenster->Rahmen()->itemIndex(), 0);
        QVERIFY(l.fenster->findChild<QWidget*>(u"rennrad_zn"_s)->isVisible());
        QVERIFY(!l.fenster->findChild<QWidget*>(u"trekking_zn"_s)->isVisible());
        // The hidden result fields are no part of the empty state.
        QCOMPARE(l.text(u"l_rh_erg"_s), u"524.60"_s);
        QCOMPARE(l.anzahlMeldungen(), 0);

        // A successful calculation shows the button again.
        l.tragBeispielEin();
        l.fenster->btnBerechnen()->trigger();
        QVERIFY(!l.fenster->btnDatenKunden()->isHidden());
    }

    void fahrerdatenHinUndZurueck()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        l.fenster->btnBerechnen()->trigger();
        // fahrerdaten() returns the measurements as typed text and the codes as indices;
        // Geschlecht 1 comes from tragBeispielEin.
        TFahrerdaten d = l.fenster->fahrerdaten();
        QCOMPARE(d.Koerpergroesse, std::string("1800"));
        QCOMPARE(d.Schulterbreite, std::string("400"));
        QCOMPARE(d.Geschlecht, 1);

        // The same rider again changes nothing, so the result stays.
        l.fenster->setzeFahrerdaten(d);
        QVERIFY(!l.fenster->ohneErgebnis());

        // Another frame kind set by code empties the panel and changes the drawing.
        d.Name = "Jürgen Weiß";
        // The kind changes from 0 to 5, and style and one measurement change as well. The name
        // holds non-ASCII letters, so both conversions between the window text and std::string are
        // checked.
        d.Rahmentyp = 5;
        d.Fahrstil = 2;
        d.Unterarmlaenge = "355";
        l.fenster->setzeFahrerdaten(d);
        QVERIFY(panelLeer(l));
        QVERIFY(l.fenster->findChild<QWidget*>(u"trekking_zn"_s)->isVisible());
        const TFahrerdaten zurueck = l.fenster->fahrerdaten();
        QCOMPARE(zurueck.Name, d.Name);
        QCOMPARE(zurueck.Rahmentyp, 5);
        QCOMPARE(zurueck.Fahrstil, 2);
        QCOMPARE(zurueck.Unterarmlaenge, std::string("355"));
        QCOMPARE(l.fenster->Namen()->text(), u"Jürgen Weiß"_s);
    }

    // --- calculation ----------------------------------------------------------

    void berechnung_data()
    {
        QTest::addColumn<int>("rahmen");
        QTest::addColumn<int>("fahrstil");
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<QString>("federgabel");
        QTest::addColumn<QStringList>("erwartet"); // name, text, name, text, ...

        // Expected texts keep their leading blanks, which pad numbers to a fixed width, as in "
        // 80.00 mm" and "  531.25 mm". QCOMPARE checks them character for character.
        QTest::newRow("Rennrad, Beispiel")
            << 0 << 0 << 1 << QString()
            << QStringList{u"l_rh"_s,  u"567.51 mm"_s,   u"l_sh"_s,     u"761.10 mm"_s, u"l_ol"_s,  u"  531.25 mm"_s,
                           u"l_rl"_s,  u"510.67 mm"_s,   u"l_rl1"_s,    u"512.98 mm"_s, u"l_sl"_s,  u"132.55 mm"_s,
                           u"l_d"_s,   u"156.43 mm"_s,   u"l_c"_s,      u"545.53 mm"_s, u"Lf"_s,    u" 80.00 mm"_s,
                           u"L_b"_s,   u" 42.00 mm"_s,   u"L_vl"_s,     u"579.84 mm"_s, u"L_hl"_s,  u"400.52 mm"_s,
                           u"L_Rst"_s, u"980.36 mm"_s,   u"l_vorbau"_s, u"   120 mm"_s, u"W_a"_s,   u"74.00°"_s,
                           u"W_b"_s,   u"73.00°"_s,      u"W_d"_s,      u" 62.48°"_s,   u"W_g"_s,   u" 60.85°"_s,
                           u"W_e"_s,   u"107.00°"_s,     u"l_rh_erg"_s, u"567.51"_s,    u"l_ol_erg"_s, u"  531.25"_s,
                           u"l_f_erg"_s, u" 80.00"_s,    u"W_d_erg"_s,  u" 62.48"_s,    u"l_Rst_erg"_s, u"980.36"_s};
        // Style 2 and gender 0 change the top tube, reach, seat tube and angles; only the fields
        // listed are checked.
        QTest::newRow("Rennrad, gelegentlich, weiblich")
            << 0 << 2 << 0 << QString()
            << QStringList{u"l_ol"_s, u"  501.25 mm"_s, u"l_rh"_s,  u"567.51 mm"_s, u"l_sh"_s, u"761.10 mm"_s,
                           u"l_rl"_s, u"480.61 mm"_s,   u"l_rl1"_s, u"481.75 mm"_s, u"L_Rst"_s, u"946.58 mm"_s,
                           u"W_g"_s,  u" 58.69°"_s,     u"W_d"_s,   u" 62.01°"_s,   u"W_a"_s,  u"73.50°"_s};
        // E_Federgabel "30" is set on the parameters before the click, so this calculation already
        // uses it.
        QTest::newRow("MTB Federgabel")
            << 2 << 0 << 1 << u"30"_s
            << QStringList{u"l_rh"_s,  u"463.67 mm"_s, u"l_c"_s,  u"466.78 mm"_s, u"L_vl"_s,     u"601.99 mm"_s,
                           u"L_hl"_s,  u"412.47 mm"_s, u"l_sl"_s, u" 81.69 mm"_s, u"l_rl"_s,     u"502.31 mm"_s,
                           u"l_rl1"_s, u"500.88 mm"_s, u"L_Rst"_s, u"1014.47 mm"_s, u"l_rh_erg"_s, u"463.67"_s};
    }
    void berechnung()
    {
        QFETCH(int, rahmen);
        QFETCH(int, fahrstil);
        QFETCH(int, geschlecht);
        QFETCH(QString, federgabel);
        QFETCH(QStringList, erwartet);
        Lauf& l = starte();
        l.tragBeispielEin();
        if (!federgabel.isEmpty())
            l.parameter.E_Federgabel = federgabel;
        l.fenster->Rahmen()->setItemIndex(rahmen);
        l.fenster->Fahrstil()->setItemIndex(fahrstil);
        l.fenster->Geschlecht()->setItemIndex(geschlecht);
        // Hidden first, so finding it visible afterwards shows that a successful calculation shows
        // it again.
        l.fenster->btnDatenKunden()->setVisible(false);
        QTest::mouseClick(l.fenster->findChild<QPushButton*>(u"btnBerechne"_s), Qt::LeftButton);
        // Pairs are read two at a time, and i + 1 < size stops before a trailing name that has no
        // text.
        for (qsizetype i = 0; i + 1 < erwartet.size(); i += 2)
            QCOMPARE(l.text(erwartet[i]), erwartet[i + 1]);
        QCOMPARE(l.anzahlMeldungen(), 0);
        QVERIFY(l.fenster->btnDatenKunden()->isVisible());
    }

    void parameterGeltenSofort()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.text(u"W_a"_s), u"74.00°"_s);
        // A value changed while the program runs counts at the next calculation,
        // typed with a decimal comma or with blanks around it.
        l.parameter.E_Alpha = u"73,5"_s;
        l.parameter.E_f = u"  79.5 "_s;
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.text(u"W_a"_s), u"73.50°"_s);
        QCOMPARE(l.text(u"Lf"_s), u" 79.50 mm"_s);
        QCOMPARE(l.anzahlMeldungen(), 0);

        // A setting that is still no number computes nothing: the results on
        // view stay, and the message names the field and where it stands.
        const QString rh = l.text(u"l_rh"_s);
        l.parameter.E_Beta = u"73.5.1"_s;
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.anzahlMeldungen(), 1);
        QCOMPARE(l.meldungen.eintraege().last().text,
                 u"Der Wert »73.5.1« der Einstellung E_Beta_Text (Seite »Rennrad«, Amateur/Profi Fahrer, Winkel β) "
                 "ist keine gültige Zahl. Es wurde nichts berechnet."_s);
        QCOMPARE(l.text(u"l_rh"_s), rh);
        // W_b still shows 73.00, not 73.5, because nothing was computed.
        QCOMPARE(l.text(u"W_b"_s), u"73.00°"_s);
    }

    void leereFelderWerdenGemeldet_data()
    {
        QTest::addColumn<QStringList>("leer");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("meldung");
        // Each row clears some fields. The message and the focus go to the first empty field in
        // panel order, so Oberschenkel comes before Rumpfl and Unterschenkel before Schulterl.
        QTest::newRow("alle leer") << QStringList{u"Koerperl"_s, u"Arml"_s, u"Unterarml"_s, u"Innenbeinl"_s,
                                                  u"Oberschenkel"_s, u"Unterschenkel"_s, u"Rumpfl"_s, u"Schulterl"_s}
                                   << u"Koerperl"_s << u"Im Feld Körpergröße bitte Wert eingeben !"_s;
        QTest::newRow("Oberschenkel vor Rumpf") << QStringList{u"Rumpfl"_s, u"Oberschenkel"_s} << u"Oberschenkel"_s
                                                << u"Im Feld Oberschenkellänge bitte Wert eingeben !"_s;
        QTest::newRow("Schulterbreite") << QStringList{u"Schulterl"_s} << u"Schulterl"_s
                                        << u"Im Feld Schulterbreite bitte Wert eingeben !"_s;
        // Each field of the panel gets its own message and the focus.
        QTest::newRow("Armlaenge") << QStringList{u"Arml"_s} << u"Arml"_s << u"Im Feld Armlänge bitte Wert eingeben !"_s;
        QTest::newRow("Unterarmlaenge") << QStringList{u"Unterarml"_s} << u"Unterarml"_s
                                        << u"Im Feld Unterarmlänge bitte Wert eingeben !"_s;
        QTest::newRow("Innenbeinlaenge") << QStringList{u"Innenbeinl"_s} << u"Innenbeinl"_s
                                         << u"Im Feld Innenbeinlänge bitte Wert eingeben !"_s;
        QTest::newRow("Unterschenkel vor Schulter") << QStringList{u"Schulterl"_s, u"Unterschenkel"_s}
                                                    << u"Unterschenkel"_s
                                                    << u"Im Feld Unterschenkellänge bitte Wert eingeben !"_s;
        QTest::newRow("Rumpflaenge") << QStringList{u"Rumpfl"_s} << u"Rumpfl"_s
                                     << u"Im Feld Rumpflänge bitte Wert eingeben !"_s;
    }
    void leereFelderWerdenGemeldet()
    {
        QFETCH(QStringList, leer);
        QFETCH(QString, feld);
        QFETCH(QString, meldung);
        Lauf& l = starte();
        l.tragBeispielEin();
        for (const QString& n : leer)
            l.feld(n)->clear();
        l.fenster->btnDatenKunden()->setVisible(false);
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.anzahlMeldungen(), 1);
        QCOMPARE(l.meldungen.eintraege().first().art, Art::Information);
        QCOMPARE(l.meldungen.eintraege().first().text, meldung);
        // The focus is put into the field the message names.
        QCOMPARE(QApplication::focusWidget(), l.feld(feld));
        QVERIFY(panelLeer(l));
        QVERIFY(l.fenster->btnDatenKunden()->isHidden());
        // Giving that field the focus must not raise a second message later on.
        ArbeiteAnstehendeEreignisseAb();
        QCOMPARE(l.anzahlMeldungen(), 1);
    }

    void blanksSindNichtLeer()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        l.feld(u"Rumpfl"_s)->setText(u"  "_s); // counts as 0 and enters no formula
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.anzahlMeldungen(), 0);
        QCOMPARE(l.text(u"l_rh"_s), u"567.51 mm"_s);
    }

    void rechenfehler()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        l.parameter.E_Alpha = u"73.00"_s; // equal to beta
        l.fenster->btnDatenKunden()->setVisible(false);
        l.fenster->btnBerechnen()->trigger();

        QCOMPARE(l.anzahlMeldungen(), 1);
        QCOMPARE(l.meldungen.eintraege().first().art, Art::Fehler);
        // Either of the two floating-point messages is accepted.
        QVERIFY2(QStringList({u"Gleitkommadivision durch Null"_s, u"Ungültige Gleitkommaoperation"_s})
                     .contains(l.meldungen.eintraege().first().text),
                 qPrintable(l.meldungen.eintraege().first().text));
        // Everything up to the head tube is on view ...
        for (const QString& n : {u"W_a"_s, u"W_b"_s, u"W_e"_s, u"L_b"_s, u"l_rh"_s, u"l_sh"_s, u"l_vorbau"_s, u"l_c"_s,
                                 u"l_ol"_s, u"l_d"_s, u"Lf"_s, u"L_vl"_s, u"L_hl"_s, u"l_sl"_s})
            QVERIFY2(l.text(n) != u"mm"_s && l.text(n) != u"°"_s, qPrintable(n));
        // ... the rest keeps its earlier texts.
        for (const QString& n : {u"l_rl"_s, u"l_rl1"_s, u"L_Rst"_s})
            QCOMPARE(l.text(n), u"mm"_s);
        QCOMPARE(l.text(u"W_g"_s), u"°"_s);
        QCOMPARE(l.text(u"W_d"_s), u"°"_s);
        // The hidden l_rl_erg keeps its initial single blank.
        QCOMPARE(l.text(u"l_rl_erg"_s), u" "_s);
        QVERIFY(l.fenster->btnDatenKunden()->isHidden());
    }

    void ungueltigesFWirdGemeldet()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        // Style 1 makes the calculation read E_hobby_f, which is set to a non-number here.
        l.fenster->Fahrstil()->setItemIndex(1);
        l.parameter.E_hobby_f = u"abc"_s;
        l.fenster->btnDatenKunden()->setVisible(false);
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.anzahlMeldungen(), 1);
        QCOMPARE(l.meldungen.eintraege().first().art, Art::Fehler);
        QCOMPARE(l.meldungen.eintraege().first().text,
                 u"Der Wert »abc« der Einstellung E_hobby_f_Text (Seite »Rennrad«, Hobby Fahrer, Tretlagerhöhe (f)) ist "
                 "keine gültige Zahl. Es wurde nichts berechnet."_s);
        // Unlike the computing error, this one leaves the whole panel empty.
        QVERIFY(panelLeer(l));
        QVERIFY(l.fenster->btnDatenKunden()->isHidden());
    }

    void ohneRahmentyp()
    {
        Lauf& l = starte();
        l.tragBeispielEin();
        // Index −1 means no kind is chosen. The calculation then reports nothing and fills no
        // result, yet the customer button is shown.
        l.fenster->Rahmen()->setItemIndex(-1);
        QCOMPARE(l.fenster->Rahmen()->itemIndex(), -1);
        l.fenster->btnDatenKunden()->setVisible(false);
        l.fenster->btnBerechnen()->trigger();
        QCOMPARE(l.anzahlMeldungen(), 0);
        QVERIFY(panelLeer(l));
        QVERIFY(l.fenster->btnDatenKunden()->isVisible());
    }

    // --- what is stored -------------------------------------------------------

    void druckvorschau()
    {
        Lauf& l = starte();
        auto* box = l.fenster->findChild<QCheckBox*>(u"chkDruckvorschau"_s);
        // The checkbox and the action stay in step both ways: triggering the action unticks the
        // box, and clicking the box sets the action again.
        QVERIFY(box->isChecked());
        l.fenster->optDruckvorschau()->trigger();
        QVERIFY(!l.fenster->druckvorschau());
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(l.fenster->druckvorschau());
        QVERIFY(box->isChecked());
    }

    void zustandUeberlebtNeustart()
    {
        // A placement on the large screen that fits, so the restart is expected to keep it
        // unchanged.
        const QRect lage(GrosserBildschirm.x() + 20, 30, 1040, 900);
        {
            Lauf& l = starte();
            l.fenster->optDruckvorschau()->trigger();
            l.fenster->Rahmen()->setItemIndex(3);
            l.fenster->Fahrstil()->setItemIndex(2);
            l.fenster->Geschlecht()->setItemIndex(1);
            l.fenster->setGeometry(lage);
            // QTRY waits until the window system has applied the geometry, before Beenden stores
            // it.
            QTRY_COMPARE(l.fenster->geometry(), lage);
            l.fenster->Beenden()->trigger();
        }
        const Einstellungsdatei datei(m_ini);
        // The preview setting is stored as the text "FALSE".
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, QString()), u"FALSE"_s);
        const QStringList schluessel = datei.schluessel(u"Einstellungen"_s);
        // Ending the program writes 99 keys ending in _Color; Koerperl_Color holds clYellow and
        // Label2_Color clSkyBlue.
        QCOMPARE(schluessel.filter(QRegularExpression(u"_Color$"_s)).size(), 99);
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"Koerperl_Color"_s, QString()), u"clYellow"_s);
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"Label2_Color"_s, QString()), u"clSkyBlue"_s);
        QVERIFY(!datei.lesen(u"Einstellungen"_s, u"Label20_Color"_s, QString()).isEmpty());

        Lauf& l = starte();
        QVERIFY(!l.fenster->druckvorschau());
        QVERIFY(!l.fenster->findChild<QCheckBox*>(u"chkDruckvorschau"_s)->isChecked());
        QCOMPARE(l.fenster->geometry(), lage);
        // Kind, style and gender are not restored: the restart is back at index 0 with the
        // road-bike drawing.
        QCOMPARE(l.fenster->Rahmen()->itemIndex(), 0);
        QCOMPARE(l.fenster->Fahrstil()->itemIndex(), 0);
        QCOMPARE(l.fenster->Geschlecht()->itemIndex(), 0);
        QVERIFY(l.fenster->findChild<QWidget*>(u"rennrad_zn"_s)->isVisible());
    }

    // The form storage writes its own section only: the calculation settings
    // and the appearance colours have writers of their own.
    void schreibtNurEinstellungen()
    {
        {
            // Scoped, so this file object is gone before the window starts.
            Einstellungsdatei datei(m_ini);
            datei.schreiben(u"DBEinstellung"_s, u"E_f_Text"_s, u"91.00"_s);
            datei.schreiben(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clRed"_s);
        }
        {
            Lauf& l = starte();
            l.fenster->optDruckvorschau()->trigger();
            l.fenster->close();
        }
        const Einstellungsdatei datei(m_ini);
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, QString()), u"FALSE"_s);
        // Only the key written above remains in each foreign section, with its value unchanged.
        QCOMPARE(datei.schluessel(u"DBEinstellung"_s), QStringList{u"E_f_Text"_s});
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"E_f_Text"_s, QString()), u"91.00"_s);
        QCOMPARE(datei.schluessel(u"Oberflaeche"_s), QStringList{u"Hintergrundaktiv_ColorValue"_s});
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, QString()), u"clRed"_s);
    }

    void gespeicherteFarbenKommenZurueck()
    {
        {
            Einstellungsdatei datei(m_ini);
            // Stored colours for a field and a result label are applied at start, unlike the focus
            // colour in fokusfarbeNurImFokus.
            datei.schreiben(u"Einstellungen"_s, u"Unterarml_Color"_s, u"clLime"_s);
            datei.schreiben(u"Einstellungen"_s, u"l_rh_Color"_s, u"clWhite"_s);
            datei.schreiben(u"Einstellungen"_s, u"e_l_ol_Color"_s, u"$00123456"_s);
        }
        {
            Lauf& l = starte();
            QCOMPARE(grundfarbe(l.feld(u"Unterarml"_s)), QColor(Qt::green));
            QCOMPARE(grundfarbe(l.label(u"l_rh"_s)), QColor(Qt::white));
            l.fenster->close();
        }
        // A key of a control this window does not have is carried through unchanged.
        QCOMPARE(Einstellungsdatei(m_ini).lesen(u"Einstellungen"_s, u"e_l_ol_Color"_s, QString()),
                 TextAusFarbwert(*FarbwertAusText(u"$00123456"_s)));
    }
};

// Widgets need a QApplication, so QTEST_MAIN is used here; it calls initMain first.
QTEST_MAIN(TestFrmVELOKA)
#include "tst_frmveloka.moc"
