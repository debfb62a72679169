/*
 * Tests that giving a measurement field the focus in the main window shows how to measure it, and
 * that leaving the field hides this again. The guidance is a large picture chosen by field,
 * picture variant and gender, the field's small pictures, and one or two info texts. Each test
 * builds a fresh Lauf on the same temporary program directory and on the configuration directory,
 * with recorded messages. initTestCase fills the program directory with one coloured BMP per
 * guidance picture, so the colour in the middle of the shown picture tells which file was loaded.
 * init deletes the settings file before every test, so only settings that a test writes before it
 * builds its Lauf take effect.
 */
#include "main_window/frmveloka.h"
#include "main_window/messeingabe.h"
#include "main_window/messpunktanzeige.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "settings/record/berechnungsparameter.h"
#include "settings/record/hilfebilder.h"
#include "testhilfen/bildschirme.h"
#include "testhilfen/testdienste.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Art = AufgezeichneteMeldungen::Art;

// Each picture file gets a colour of its own, so the shown picture tells which
// file was loaded.
QColor farbeFuer(const QString& datei)
{
    // The hue is the file name's hash modulo 360, with saturation and value fixed at 200. Passing
    // the colour through rgb() gives a plain RGB QColor, so it compares equal to the QColor that
    // gezeigteFarbe builds from a pixel.
    return QColor(QColor::fromHsv(int(qHash(datei) % 360), 200, 200).rgb());
}

void schreibeBild(const QString& verzeichnis, const QString& datei)
{
    // A 40 x 50 image of one colour is enough for the test: the colour read back from its middle
    // identifies the file.
    QImage bild(40, 50, QImage::Format_RGB32);
    bild.fill(farbeFuer(datei));
    QVERIFY(bild.save(verzeichnis + u'/' + datei, "BMP"));
}

// One start of the main window on recorded services. Members are built in declaration order, so
// meldungen and dateiauswahl exist before dienste takes them, and parameter exists before the
// constructor body hands it to the window.
class Lauf {
public:
    explicit Lauf(const Dienste::Orte& orte) : dienste(orte, meldungen, dateiauswahl)
    {
        fenster = std::make_unique<TfrmVELOKA>(dienste, parameter);
        // The display is kept as a raw pointer, and Lauf never deletes it. The tests call its
        // methods directly, for example schalteGroesse.
        anzeige = new TMesspunktanzeige(*fenster, dienste);
        fenster->show();
        fenster->activateWindow();
        // Tests that depend on focus check aktiv first, because focus changes only arrive once the
        // window is active. Putting the focus on the name field makes every later betrete a real
        // change of focus.
        aktiv = QTest::qWaitForWindowActive(fenster.get());
        fenster->fokusAufNamen();
    }

    QLineEdit* feld(const QString& name) const { return fenster->findChild<QLineEdit*>(name); }
    QWidget* widget(const QString& name) const { return fenster->findChild<QWidget*>(name); }
    QLabel* label(const QString& name) const { return fenster->findChild<QLabel*>(name); }

    void betrete(const QString& name)
    {
        // TabFocusReason makes the focus arrive as if the user had tabbed in. QTRY_COMPARE waits
        // because focus is delivered through events, and the display only updates when it reacts
        // to that change.
        QLineEdit* f = feld(name);
        f->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), f);
    }

    // The colour in the middle of the large picture, or invalid when it holds none.
    QColor gezeigteFarbe() const
    {
        // A label that never received a picture returns a null pixmap. The invalid QColor returned
        // then differs from every colour made by farbeFuer, so a comparison against any file
        // fails.
        const QPixmap bild = label(u"Bild"_s)->pixmap();
        if (bild.isNull())
            return {};
        return QColor(bild.toImage().pixel(bild.width() / 2, bild.height() / 2));
    }

    qsizetype problemmeldungen() const
    {
        // Only Problem entries with exactly the load-failure text are counted. Other messages do
        // not change the result, which lets tests ask about failed loads alone.
        qsizetype n = 0;
        for (const auto& e : meldungen.eintraege())
            if (e.art == Art::Problem && e.text == u"Dateiladefehler. Konnte Bild nicht laden."_s)
                ++n;
        return n;
    }

    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    Dienste dienste;
    // The reference is bound after dienste has been built, because it is declared below it.
    Einstellungsdatei& datei = dienste.einstellungen();
    TBerechnungsParameter parameter;
    std::unique_ptr<TfrmVELOKA> fenster;
    TMesspunktanzeige* anzeige = nullptr;
    bool aktiv = false;
};

} // namespace

class TestMesspunktanzeige : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application, so the test screens are in
    // place before any window is shown.
    static void initMain() { RichteTestbildschirmeEin(); }

private:
    // Both directories live as long as the test object: the pictures written once in initTestCase
    // serve every test, and each Lauf writes its settings under the configuration directory.
    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;

    // The program location is the picture directory, and the configuration lives in a subdirectory
    // of the temporary configuration root. einstellungspfad names the INI file inside that
    // subdirectory.
    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }
    QString einstellungspfad() const { return m_konfiguration.filePath(u"VELOKA/VELOKA.INI"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programm.isValid() && m_konfiguration.isValid());
        // Pointing XDG_CONFIG_HOME at the temporary directory keeps any lookup of the
        // configuration home away from the user's real one.
        qputenv("XDG_CONFIG_HOME", m_konfiguration.path().toUtf8());
        // The names come as string_views, so their data is read with an explicit length and is not
        // treated as a terminated string.
        for (const std::string_view name : AlleHilfebilder())
            schreibeBild(m_programm.path(), QString::fromLatin1(name.data(), qsizetype(name.size())));
    }

    // Deleting the settings file before every test makes each test start with default settings, so
    // the picture variant is Mensch.
    void init() { QFile::remove(einstellungspfad()); }

    // On the notebook (1366 x 768, also with the window lowered by a panel of
    // the desktop) the whole guidance is in view together with the field while
    // a measurement field has the focus, wherever the column stood before: the
    // user never scrolls to see how to measure.
    void messpunkteImBild_data()
    {
        QTest::addColumn<int>("hoehe"); // of the window; 0: as it opens
        QTest::addColumn<bool>("untenGerollt");
        // Here hoehe is 0, so the window keeps the height it opened with on the notebook screen;
        // 690 stands for a window shortened by a panel.
        QTest::newRow("Notebook") << 0 << false;
        QTest::newRow("Notebook mit Leiste") << 690 << false;
        QTest::newRow("Notebook mit Leiste, unten gerollt") << 690 << true;
    }
    void messpunkteImBild()
    {
        QFETCH(int, hoehe);
        QFETCH(bool, untenGerollt);
        // The expected sizes only hold on the small test screen, so the test is skipped on any
        // other primary screen.
        if (QGuiApplication::primaryScreen()->geometry() != KleinerBildschirm)
            QSKIP("braucht die Testbildschirme der Offscreen-Plattform");
        Lauf l(orte());
        QVERIFY(l.aktiv);
        TfrmVELOKA& f = *l.fenster;
        if (hoehe > 0) {
            // QTRY_COMPARE waits because the window system may apply the new height only later.
            f.resize(f.width(), hoehe);
            QTRY_COMPARE(f.height(), hoehe);
        }
        auto* spalte = f.findChild<QScrollArea*>(u"Panel_Gruppe_Rollbereich"_s);
        QVERIFY(spalte);
        // The widget's origin is mapped into both the column's viewport and the window, and its
        // full size must fit in both. A widget that is cut off at any edge, or that is hidden,
        // counts as out of view.
        const auto imBild = [&](const QWidget* w) {
            const QRect inSpalte(w->mapTo(spalte->viewport(), QPoint(0, 0)), w->size());
            const QRect imFenster(w->mapTo(&f, QPoint(0, 0)), w->size());
            return w->isVisible() && spalte->viewport()->rect().contains(inSpalte) && f.rect().contains(imFenster);
        };
        for (const Messfeld& m : Messfelder()) {
            const QString name = m.name;
            QScrollBar* leiste = spalte->verticalScrollBar();
            // Before each field the column is set back to its top, or to its bottom in the third
            // row, so the field must be brought into view from either end.
            leiste->setValue(untenGerollt ? leiste->maximum() : 0);
            l.betrete(name);
            QVERIFY2(imBild(l.feld(name)), qPrintable(name));
            QVERIFY2(imBild(l.widget(u"Inhalt_Messpunkte"_s)), qPrintable(name));
            // Panel1, Bild, Info and lInfoText are checked for every field, and the field's own
            // small pictures from Messfelder are added to them.
            QStringList gezeigt{u"Panel1"_s, u"Bild"_s, u"Info"_s, u"lInfoText"_s};
            gezeigt << m.kleineBilder;
            for (const QString& teil : std::as_const(gezeigt))
                QVERIFY2(imBild(l.widget(teil)), qPrintable(name + u": "_s + teil));
        }
        // Every field's picture must have loaded during the walk through all fields.
        QCOMPARE(l.problemmeldungen(), 0);
    }

    void bilddateien_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<QString>("datei");
        // The variant is stored as an int because the test data holds no Bildvariante column.
        // Under Standard, gender 1 and gender -1 give the same file. Under Mensch, gender -1 gives
        // a null QString, meaning no file at all.
        QTest::newRow("Standard, Mann") << u"Koerperl"_s << int(Bildvariante::Standard) << 1 << u"kgroesse1.bmp"_s;
        QTest::newRow("Standard, kein Geschlecht") << u"Koerperl"_s << int(Bildvariante::Standard) << -1 << u"kgroesse1.bmp"_s;
        QTest::newRow("Messsystem") << u"Innenbeinl"_s << int(Bildvariante::Messsystem) << 0 << u"Innenbeinlaenge.bmp"_s;
        QTest::newRow("Mensch, Frau") << u"Unterarml"_s << int(Bildvariante::Mensch) << 0 << u"Frau_ual_k.bmp"_s;
        QTest::newRow("Mensch, Mann") << u"Schulterl"_s << int(Bildvariante::Mensch) << 1 << u"Mann_sb_k.bmp"_s;
        QTest::newRow("Mensch ohne Geschlecht") << u"Arml"_s << int(Bildvariante::Mensch) << -1 << QString();
    }

    void bilddateien()
    {
        QFETCH(QString, feld);
        QFETCH(int, variante);
        QFETCH(int, geschlecht);
        QFETCH(QString, datei);
        QCOMPARE(TMesspunktanzeige::Bilddatei(feld, Bildvariante(variante), geschlecht), datei);
    }

    // No settings file: the variant is Mensch, so the gender picks the picture.
    void ohneEinstellungenMannArm()
    {
        Lauf lauf(orte());
        QVERIFY(lauf.aktiv);
        // Index 1 is the male gender, so with Mensch the arm picture is Mann_al_k.bmp.
        lauf.fenster->Geschlecht()->setItemIndex(1);
        lauf.betrete(u"Arml"_s);
        QCOMPARE(lauf.gezeigteFarbe(), farbeFuer(u"Mann_al_k.bmp"_s));
        QVERIFY(lauf.widget(u"Panel1"_s)->isVisible());
        QVERIFY(lauf.widget(u"Bild_Arm1"_s)->isVisible());
        QVERIFY(lauf.widget(u"Bild_Arm2"_s)->isVisible());
        QCOMPARE(lauf.label(u"lInfoText"_s)->text(), u"Handgelenk bis Gelenkspalt des Oberarmknochen"_s);

        // Leaving hides it all again.
        lauf.betrete(u"Namen"_s);
        QVERIFY(!lauf.widget(u"Panel1"_s)->isVisible());
        QVERIFY(!lauf.widget(u"Info"_s)->isVisible());
        QVERIFY(!lauf.widget(u"Bild_Arm1"_s)->isVisible());
        // No message of any kind may appear, not only no load failure.
        QCOMPARE(lauf.meldungen.eintraege().size(), 0);
    }

    void standardOhneGeschlecht()
    {
        // The Standard variant is written before the Lauf is built, so the window reads it when it
        // starts. The male gender set afterwards still gives the gender-free file kgroesse1.bmp.
        Einstellungsdatei(einstellungspfad()).schreiben(u"DBEinstellung"_s, u"Variante_Standard_Checked"_s, u"TRUE"_s);
        Lauf lauf(orte());
        lauf.fenster->Geschlecht()->setItemIndex(1);
        lauf.betrete(u"Koerperl"_s);
        QCOMPARE(lauf.gezeigteFarbe(), farbeFuer(u"kgroesse1.bmp"_s));
    }

    // Mensch without a gender loads nothing; the previous picture stays.
    void menschOhneGeschlechtBehaeltBild()
    {
        Lauf lauf(orte());
        lauf.fenster->Geschlecht()->setItemIndex(0);
        lauf.betrete(u"Koerperl"_s);
        QCOMPARE(lauf.gezeigteFarbe(), farbeFuer(u"Frau_kg_k.bmp"_s));
        // Index -1 leaves no gender. Under Mensch this makes Bilddatei return no file for Arml, so
        // nothing is loaded and the female body-height picture stays. Loading nothing does not
        // count as a failed load.
        lauf.fenster->Geschlecht()->setItemIndex(-1);
        lauf.betrete(u"Arml"_s);
        QCOMPARE(lauf.gezeigteFarbe(), farbeFuer(u"Frau_kg_k.bmp"_s));
        QVERIFY(lauf.widget(u"Panel1"_s)->isVisible());
        QCOMPARE(lauf.problemmeldungen(), 0);
    }

    void rumpfZeigtZweiTexte()
    {
        Lauf lauf(orte());
        lauf.fenster->Geschlecht()->setItemIndex(0);
        // Rumpfl is the field that uses the second text label lInfoText1 as well as lInfoText.
        lauf.betrete(u"Rumpfl"_s);
        QVERIFY(lauf.widget(u"Info"_s)->isVisible());
        QVERIFY(lauf.label(u"lInfoText1"_s)->isVisible());
        QVERIFY(lauf.label(u"lInfoText"_s)->text().startsWith(u"Trochanter Major bis Gelenkspalt"_s));
        QVERIFY(lauf.label(u"lInfoText1"_s)->text().startsWith(u"Der Trochanter Major sitzt"_s));
        // Moving to a field with one text hides lInfoText1 again and overwrites lInfoText.
        lauf.betrete(u"Arml"_s);
        QVERIFY(lauf.label(u"lInfoText"_s)->isVisible());
        QVERIFY(!lauf.label(u"lInfoText1"_s)->isVisible());
        QCOMPARE(lauf.label(u"lInfoText"_s)->text(), u"Handgelenk bis Gelenkspalt des Oberarmknochen"_s);
    }

    // Bild_Fuss belongs to body height, inside leg and lower leg.
    void fussbildBleibtVergroessert()
    {
        Lauf lauf(orte());
        lauf.fenster->Geschlecht()->setItemIndex(0);
        lauf.betrete(u"Koerperl"_s);
        QWidget* fuss = lauf.widget(u"Bild_Fuss"_s);
        // Both sizes end at the same bottom edge: 207 + 86 and 143 + 150 are both 293. The panel
        // grows upward from y 207 to y 143.
        QCOMPARE(fuss->geometry(), QRect(243, 207, 114, 86));
        QTest::mouseClick(lauf.widget(u"pictFuss"_s), Qt::LeftButton);
        QCOMPARE(fuss->geometry(), QRect(243, 143, 200, 150));
        // The enlarged size stays when the next field uses the same panel, and it is not reset to
        // normal.
        lauf.betrete(u"Innenbeinl"_s);
        QVERIFY(fuss->isVisible());
        QCOMPARE(fuss->geometry(), QRect(243, 143, 200, 150));
        lauf.betrete(u"Unterschenkel"_s);
        QCOMPARE(fuss->geometry(), QRect(243, 143, 200, 150));
        // A second click shrinks the panel back to its normal rectangle.
        QTest::mouseClick(lauf.widget(u"pictFuss"_s), Qt::LeftButton);
        QCOMPARE(fuss->geometry(), QRect(243, 207, 114, 86));

        // A panel of any other height stays as it is.
        fuss->setGeometry(243, 150, 114, 90);
        QTest::mouseClick(lauf.widget(u"pictFuss"_s), Qt::LeftButton);
        QCOMPARE(fuss->geometry(), QRect(243, 150, 114, 90));
    }

    void vergroesserungstabelle_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<QRect>("gross");
        // Kopf and Schulter keep their top at y 8 and grow downward. Arm2 and Rumpf2 keep their
        // bottom at 293 and grow upward: 173 + 120 and 53 + 240 are both 293, and 184 + 109 and 75
        // + 218 are both 293.
        QTest::newRow("Kopf bleibt oben") << u"Bild_Kopf"_s << QRect(242, 8, 103, 111) << QRect(242, 8, 180, 195);
        QTest::newRow("Arm2 waechst nach oben") << u"Bild_Arm2"_s << QRect(243, 173, 106, 120) << QRect(243, 53, 212, 240);
        QTest::newRow("Rumpf2 waechst nach oben") << u"Bild_Rumpf2"_s << QRect(244, 184, 141, 109) << QRect(244, 75, 282, 218);
        QTest::newRow("Schulter") << u"Bild_SB"_s << QRect(241, 8, 146, 58) << QRect(241, 8, 292, 116);
    }

    void vergroesserungstabelle()
    {
        QFETCH(QString, panel);
        QFETCH(QRect, normal);
        QFETCH(QRect, gross);
        Lauf lauf(orte());
        QWidget* w = lauf.widget(panel);
        QCOMPARE(w->geometry(), normal);
        // The method is called directly on the display, and a second call must return exactly to
        // the normal rectangle.
        lauf.anzeige->schalteGroesse(w);
        QCOMPARE(w->geometry(), gross);
        lauf.anzeige->schalteGroesse(w);
        QCOMPARE(w->geometry(), normal);
    }

    // A picture that cannot be loaded: the message, the later steps skipped, and
    // the field keeps the focus and its active colour.
    void bildNichtLadbar_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // An empty content means the file is deleted and nothing is written in its place, because
        // bildNichtLadbar only writes non-empty content.
        QTest::newRow("fehlt") << QByteArray();
        QTest::newRow("kein Bitmap") << QByteArray("Das ist kein Bild, nur Text.");
        QImage png(10, 10, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray pngDaten;
        {
            QBuffer puffer(&pngDaten);
            puffer.open(QIODevice::WriteOnly);
            png.save(&puffer, "PNG");
        }
        QTest::newRow("PNG unter BMP-Namen") << pngDaten;
        QByteArray bmp;
        {
            QBuffer puffer(&bmp);
            puffer.open(QIODevice::WriteOnly);
            // A complete 200 x 200 BMP, of which the row below keeps only the first third.
            QImage(200, 200, QImage::Format_RGB32).save(&puffer, "BMP");
        }
        QTest::newRow("abgeschnitten") << bmp.left(bmp.size() / 3);
        // A header that claims 60000 x 60000 pixels.
        QByteArray riesig = bmp.left(54);
        const qint32 seite = 60000;
        std::memcpy(riesig.data() + 18, &seite, 4);
        std::memcpy(riesig.data() + 22, &seite, 4);
        QTest::newRow("riesiger Kopf") << riesig;
    }

    void bildNichtLadbar()
    {
        QFETCH(QByteArray, inhalt);
        // This is the picture that Innenbeinl uses under the default Mensch variant with the male
        // gender set at index 1. Each row replaces the file that initTestCase wrote.
        const QString pfad = m_programm.filePath(u"Mann_ib_k.bmp"_s);
        QFile::remove(pfad);
        if (!inhalt.isEmpty()) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        }
        // The active background is set to clLime before the Lauf is built, so the field's colour
        // can be checked as pure green (0, 255, 0).
        Einstellungsdatei(einstellungspfad()).schreiben(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clLime"_s);
        Lauf lauf(orte());
        lauf.fenster->Geschlecht()->setItemIndex(1);
        lauf.betrete(u"Innenbeinl"_s);
        QCOMPARE(lauf.problemmeldungen(), 1);
        QLineEdit* feld = lauf.feld(u"Innenbeinl"_s);
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(feld->palette().color(feld->backgroundRole()), QColor(0, 255, 0));
        QVERIFY(!lauf.widget(u"Panel1"_s)->isVisible());
        QVERIFY(!lauf.widget(u"Info"_s)->isVisible());
        QVERIFY(!lauf.widget(u"Bild_IB1"_s)->isVisible());
        // The broken file is removed again, so the row leaves no damaged picture behind.
        QFile::remove(pfad);
    }
};

QTEST_MAIN(TestMesspunktanzeige)
#include "tst_messpunktanzeige.moc"
