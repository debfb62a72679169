/*
 * Checks that a Formularspeicher carries a window's control values, colours, line lists and
 * placement between a settings file and the window. It reads them in once, at the first show or on
 * an explicit wiederherstellen(), and writes them when the window is closed or, if it was never
 * closed, when it is destroyed. Each test writes the file's text by hand through datei_mit and
 * builds a Testfenster whose constructor registers its controls with the store. It then shows and
 * closes the window and reads the stored values back through one shared Einstellungsdatei. init
 * deletes the file before every test, so a test without datei_mit starts from no file at all.
 */
#include "platform/einstellungsdatei.h"
#include "platform/formularspeicher.h"
#include "platform/meldungen.h"
#include "testhilfen/bildschirme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Section for the plain keys, each named after the control's object name plus a suffix such as
// _Text, _Checked or _Color; the memo's lines go to the subsection Einstellungen\Memo1_Lines.
const QString kAbschnitt = u"Einstellungen"_s;

// A small window with one control of each kind; its show handler notes what
// the edit held at that moment.
class Testfenster : public QWidget {
public:
    // meldungen is handed on to the store; the tests that pass an AufgezeichneteMeldungen read
    // from it the messages about an unreadable or unwritable file.
    explicit Testfenster(Einstellungsdatei& datei, Meldungen* meldungen = nullptr)
    {
        setObjectName(u"frmTest"_s);
        auto* layout = new QVBoxLayout(this);
        // The constructor's values, such as 80.00, a checked box and Anfang, are what a test
        // expects back wherever the file has no usable key.
        E_f = new QLineEdit(u"80.00"_s, this);
        E_f->setObjectName(u"E_f"_s);
        C_rh = new QCheckBox(this);
        C_rh->setObjectName(u"C_rh"_s);
        C_rh->setChecked(true);
        Memo1 = new QPlainTextEdit(u"Anfang"_s, this);
        Memo1->setObjectName(u"Memo1"_s);
        Namen = new QLineEdit(this);
        Namen->setObjectName(u"Namen"_s);
        Label2 = new QLabel(u"Körpergröße:"_s, this);
        Label2->setObjectName(u"Label2"_s);
        for (QWidget* w : {static_cast<QWidget*>(E_f), static_cast<QWidget*>(C_rh), static_cast<QWidget*>(Memo1),
                           static_cast<QWidget*>(Namen), static_cast<QWidget*>(Label2)})
            layout->addWidget(w);
        // A checkable action has no widget of its own, yet its checked state is stored like the
        // check box's, under optDruckvorschau_Checked.
        optDruckvorschau = new QAction(u"Druckvorschau"_s, this);
        optDruckvorschau->setObjectName(u"optDruckvorschau"_s);
        optDruckvorschau->setCheckable(true);
        optDruckvorschau->setChecked(true);

        // The store is a child of the window and is destroyed with it; each call registers one
        // control together with the property that is kept for it.
        speicher = new Formularspeicher(datei, kAbschnitt, this, meldungen);
        speicher->text(E_f);
        speicher->haken(C_rh);
        speicher->haken(optDruckvorschau);
        speicher->zeilen(Memo1);
        speicher->hintergrundfarbe(Namen);
        speicher->hintergrundfarbe(Label2);
    }

    QLineEdit* E_f;
    QCheckBox* C_rh;
    QPlainTextEdit* Memo1;
    QLineEdit* Namen;
    QLabel* Label2;
    QAction* optDruckvorschau;
    Formularspeicher* speicher;
    QString textBeimZeigen;

protected:
    void showEvent(QShowEvent* e) override
    {
        // Recorded before the base handler, so a test can tell whether the stored text was already
        // in place when the window's own show handling ran.
        textBeimZeigen = E_f->text();
        QWidget::showEvent(e);
    }
};

// The colour the widget paints its background with, taken from its palette for its background
// role.
QColor hintergrund(const QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

} // namespace

class TestFormularspeicher : public QObject {
    Q_OBJECT

public:
    // QTest calls initMain before the application object is built, which is where the test screens
    // must be set up.
    static void initMain() { RichteTestbildschirmeEin(); }

private:
    // Holds the configuration folder for the whole run; it must live as long as XDG_CONFIG_HOME
    // points at it.
    QTemporaryDir m_konfig;
    QTemporaryDir m_dir;
    // One settings object serves all tests; since init removes the file, each test sees only what
    // it writes itself.
    std::unique_ptr<Einstellungsdatei> m_datei;

    QString pfad() const { return m_dir.filePath(u"VELOKA.INI"_s); }

    // Replaces the whole file with inhalt; a failed QVERIFY here returns only from this helper,
    // not from the calling test.
    void datei_mit(const QByteArray& inhalt)
    {
        QFile f(pfad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
    QByteArray dateiinhalt() const
    {
        QFile f(pfad());
        // An empty array stands for a file that cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default <fehlt> marks an absent key, so a test can tell it from an empty value.
    QString lesen(const QString& schluessel, const QString& abschnitt = kAbschnitt) const
    {
        return m_datei->lesen(abschnitt, schluessel, u"<fehlt>"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_konfig.isValid());
        // Set before the Einstellungsdatei is made, so anything reading this variable sees an
        // empty temporary folder.
        qputenv("XDG_CONFIG_HOME", m_konfig.path().toUtf8());
        m_datei = std::make_unique<Einstellungsdatei>(pfad());
    }

    void init() { QFile::remove(pfad()); }

    void wiederherstellenNurBeimErstenZeigen()
    {
        // The colour $00C08040 is expected back with red 0x40, green 0x80 and blue 0xC0, the
        // lowest byte giving red; the quoted Item1 keeps its trailing space once its quotes are
        // dropped.
        datei_mit("[Einstellungen]\nE_f_Text=90.00\nC_rh_Checked=FALSE\noptDruckvorschau_Checked=NO\n"
                  "Namen_Color=clAqua\nLabel2_Color=$00C08040\n"
                  "[Einstellungen\\Memo1_Lines]\nCount=2\nItem0=erste\nItem1=\"zweite \"\n");
        Testfenster f(*m_datei);
        // Nothing is read at construction; the first show does it.
        QVERIFY(!f.speicher->wiederhergestellt());
        f.show();
        QVERIFY(f.speicher->wiederhergestellt());
        QCOMPARE(f.textBeimZeigen, u"90.00"_s); // restored before the window's own show handling
        QCOMPARE(f.E_f->text(), u"90.00"_s);
        QVERIFY(!f.C_rh->isChecked());
        QVERIFY(!f.optDruckvorschau->isChecked());
        QCOMPARE(f.Memo1->toPlainText(), u"erste\nzweite "_s);
        QCOMPARE(hintergrund(f.Namen), QColor(0, 255, 255));
        QCOMPARE(hintergrund(f.Label2), QColor(0x40, 0x80, 0xC0));
        // A stored colour also turns on automatic background filling for the label.
        QVERIFY(f.Label2->autoFillBackground());

        // A second show does not read the file again: the changed file's 70.00 is ignored and the
        // typed 85.00 stays.
        f.hide();
        datei_mit("[Einstellungen]\nE_f_Text=70.00\n");
        f.E_f->setText(u"85.00"_s);
        f.show();
        QCOMPARE(f.E_f->text(), u"85.00"_s);
    }

    void fehlenderSchluesselLaesstKontrolle()
    {
        // Only a foreign key exists, so each control keeps its constructor value, yet the restore
        // still counts as done.
        datei_mit("[Einstellungen]\nAnderes=1\n");
        Testfenster f(*m_datei);
        const QColor namenVorher = hintergrund(f.Namen);
        f.show();
        QVERIFY(f.speicher->wiederhergestellt());
        QCOMPARE(f.E_f->text(), u"80.00"_s);
        QVERIFY(f.C_rh->isChecked());
        QVERIFY(f.optDruckvorschau->isChecked());
        QCOMPARE(f.Memo1->toPlainText(), u"Anfang"_s);
        QCOMPARE(hintergrund(f.Namen), namenVorher);
    }

    void unbrauchbareWerteLassenKontrolle_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // Switch words count only in capitals: lower case, a number or an empty value leave the
        // checked state as constructed.
        QTest::newRow("schalter klein") << QByteArray("C_rh_Checked=false\noptDruckvorschau_Checked=no\n");
        QTest::newRow("schalter zahl") << QByteArray("C_rh_Checked=0\noptDruckvorschau_Checked=\n");
        QTest::newRow("farbe unbekannt") << QByteArray("Namen_Color=Hellblau\n");
        // A count below zero or one that is not a number leaves the memo's text untouched, even
        // though Item0 is present.
        QTest::newRow("count minus eins") << QByteArray("[Einstellungen\\Memo1_Lines]\nCount=-1\nItem0=x\n");
        QTest::newRow("count keine zahl") << QByteArray("[Einstellungen\\Memo1_Lines]\nCount=zwei\nItem0=x\n");
    }
    void unbrauchbareWerteLassenKontrolle()
    {
        QFETCH(QByteArray, inhalt);
        datei_mit("[Einstellungen]\n" + inhalt);
        Testfenster f(*m_datei);
        const QColor namenVorher = hintergrund(f.Namen);
        f.show();
        QVERIFY(f.C_rh->isChecked());
        QVERIFY(f.optDruckvorschau->isChecked());
        QCOMPARE(hintergrund(f.Namen), namenVorher);
        QCOMPARE(f.Memo1->toPlainText(), u"Anfang"_s);
    }

    void schalterwoerter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("TRUE") << u"TRUE"_s << true;
        QTest::newRow("YES") << u"YES"_s << true;
        QTest::newRow("Y") << u"Y"_s << true;
        QTest::newRow("FALSE") << u"FALSE"_s << false;
        QTest::newRow("NO") << u"NO"_s << false;
        QTest::newRow("N") << u"N"_s << false;
    }
    // Six words are accepted on reading; whatever word was read, the value is written back as TRUE
    // or FALSE.
    void schalterwoerter()
    {
        QFETCH(QString, text);
        QFETCH(bool, erwartet);
        datei_mit("[Einstellungen]\nC_rh_Checked=" + text.toUtf8() + "\n");
        Testfenster f(*m_datei);
        // The box is set to the opposite first, so the comparison shows that the file's word took
        // effect.
        f.C_rh->setChecked(!erwartet);
        f.show();
        QCOMPARE(f.C_rh->isChecked(), erwartet);
        f.close();
        QCOMPARE(lesen(u"C_rh_Checked"_s), erwartet ? u"TRUE"_s : u"FALSE"_s);
    }

    void schreibenBeimSchliessen()
    {
        // A foreign section and a comment line are in the file beforehand; writing must keep both.
        datei_mit("; Kommentar\n[Oberflaeche]\nHintergrundaktiv_ColorValue=clLime\n");
        Testfenster f(*m_datei);
        f.show();
        // The text is stored as it stands, leading space and comma included, with no number
        // conversion.
        f.E_f->setText(u" 73,5"_s);
        f.C_rh->setChecked(false);
        f.optDruckvorschau->setChecked(false);
        f.Memo1->setPlainText(u"Größe\nzweite "_s);
        Formularspeicher::SetzeHintergrundfarbe(f.Namen, 0xC08040);
        f.close();

        QCOMPARE(lesen(u"E_f_Text"_s), u" 73,5"_s);
        QCOMPARE(lesen(u"C_rh_Checked"_s), u"FALSE"_s);
        QCOMPARE(lesen(u"optDruckvorschau_Checked"_s), u"FALSE"_s);
        QCOMPARE(lesen(u"Namen_Color"_s), u"12615744"_s); // no identifier: the number
        QCOMPARE(lesen(u"Label2_Color"_s), u"clBtnFace"_s); // a label's default colour
        QCOMPARE(lesen(u"Count"_s, u"Einstellungen\\Memo1_Lines"_s), u"2"_s);
        QCOMPARE(lesen(u"Item0"_s, u"Einstellungen\\Memo1_Lines"_s), u"Größe"_s);
        QCOMPARE(lesen(u"Item1"_s, u"Einstellungen\\Memo1_Lines"_s), u"zweite "_s);
        // Besides the controls, closing writes the window's state and geometry under Fenster_
        // keys.
        QCOMPARE(lesen(u"Fenster_Zustand"_s), u"Normal"_s);
        QCOMPARE(lesen(u"Fenster_Breite"_s), QString::number(f.geometry().width()));
        QCOMPARE(lesen(u"Hintergrundaktiv_ColorValue"_s, u"Oberflaeche"_s), u"clLime"_s);
        QVERIFY(dateiinhalt().contains("; Kommentar"));

        // ... and it comes back the same in the next run.
        Testfenster g(*m_datei);
        g.show();
        QCOMPARE(g.E_f->text(), u" 73,5"_s);
        // The number written as 12615744 is 0xC08040 and reads back as that colour.
        QCOMPARE(hintergrund(g.Namen), QFarbe(0xC08040));
        QCOMPARE(g.Memo1->toPlainText(), u"Größe\nzweite "_s);
        QVERIFY(!g.Label2->autoFillBackground()); // its default colour left it as it was
    }

    void kuerzereZeilenlisteEntferntAlteItems()
    {
        Testfenster f(*m_datei);
        f.show();
        // Six lines write Item0 to Item5; three later lines must remove Item3 to Item5 rather than
        // only lower Count, and an empty memo leaves Count=0 alone in the subsection.
        f.Memo1->setPlainText(u"1\n2\n3\n4\n5\n6"_s);
        f.close();
        const QString lines = u"Einstellungen\\Memo1_Lines"_s;
        QCOMPARE(lesen(u"Item5"_s, lines), u"6"_s);
        f.show();
        f.Memo1->setPlainText(u"a\nb\nc"_s);
        f.close();
        QCOMPARE(lesen(u"Count"_s, lines), u"3"_s);
        QStringList schluessel = m_datei->schluessel(lines);
        schluessel.sort();
        QCOMPARE(schluessel, (QStringList{u"Count"_s, u"Item0"_s, u"Item1"_s, u"Item2"_s}));

        f.show();
        f.Memo1->clear();
        f.close();
        QCOMPARE(m_datei->schluessel(lines), QStringList{u"Count"_s});
        QCOMPARE(lesen(u"Count"_s, lines), u"0"_s);
    }

    void riesigerCountLiestNurVorhandeneItems()
    {
        // Count claims far more items than exist; reading stops at the items present, here two,
        // and closing then writes the real count 2.
        datei_mit("[Einstellungen\\Memo1_Lines]\nCount=1000000\nItem0=a\nItem1=b\n");
        Testfenster f(*m_datei);
        f.show();
        QCOMPARE(f.Memo1->toPlainText(), u"a\nb"_s);
        f.close();
        QCOMPARE(lesen(u"Count"_s, u"Einstellungen\\Memo1_Lines"_s), u"2"_s);
    }

    void nieWiederhergestelltSchreibtNichts()
    {
        const QByteArray alt = "[Einstellungen]\nE_f_Text=90.00\n";
        // Without a restore the store writes nothing, neither on a close event nor on an explicit
        // speichern(), so the file stays byte for byte as it was.
        datei_mit(alt);
        {
            Testfenster f(*m_datei);
            f.E_f->setText(u"11"_s);
            f.close(); // a hidden window can still get a close event
            f.speicher->speichern();
        }
        QCOMPARE(dateiinhalt(), alt);
    }

    void zerstoerenSchreibtNurOhneVorherigesSchreiben()
    {
        {
            // A window destroyed without being closed writes its values then; once a close has
            // written, later edits are not written at destruction.
            Testfenster f(*m_datei);
            f.show();
            f.E_f->setText(u"beim Zerstoeren"_s);
        }
        QCOMPARE(lesen(u"E_f_Text"_s), u"beim Zerstoeren"_s);

        {
            Testfenster f(*m_datei);
            f.show();
            f.E_f->setText(u"beim Schliessen"_s);
            f.close();
            f.E_f->setText(u"danach"_s);
        }
        QCOMPARE(lesen(u"E_f_Text"_s), u"beim Schliessen"_s);
    }

    void wiederherstellenOhneZeigen()
    {
        // The calculation settings window's storage is restored at program start.
        datei_mit("[Einstellungen]\nE_f_Text=90.00\n");
        Testfenster f(*m_datei);
        // wiederherstellen() reads the file at once; the later show does not read it again, so the
        // typed text survives and is what closing writes.
        f.speicher->wiederherstellen();
        QVERIFY(f.speicher->wiederhergestellt());
        QCOMPARE(f.E_f->text(), u"90.00"_s);
        f.E_f->setText(u"getippt"_s);
        f.show();
        QCOMPARE(f.E_f->text(), u"getippt"_s);
        f.close();
        QCOMPARE(lesen(u"E_f_Text"_s), u"getippt"_s);
    }

    // A stored placement never opens out of reach or cut off. One that a
    // screen shows is kept where it fits, moved in from an edge it hangs over
    // and made smaller where it is too large; one left from a screen that is
    // gone comes onto the current one, centred when it does not fit there.
    // The notebook (1366 x 768) is the current screen; the frame is the
    // offscreen platform's, 2 pixels all round.
    void fensterlage_data()
    {
        QTest::addColumn<QByteArray>("lage");
        QTest::addColumn<QRect>("erwartet"); // null: the window keeps its own placement

        // Builds the four Fenster_ lines of a stored placement; r is the 2-pixel frame that the
        // expected geometries keep clear of the screen edges.
        const auto lage = [](int links, int oben, int breite, int hoehe) {
            return "Fenster_Links=" + QByteArray::number(links) + "\nFenster_Oben=" + QByteArray::number(oben)
                + "\nFenster_Breite=" + QByteArray::number(breite) + "\nFenster_Hoehe=" + QByteArray::number(hoehe)
                + "\n";
        };
        const int r = 2;
        const QRect gross = GrosserBildschirm;
        QTest::newRow("auf dem bildschirm") << lage(50, 60, 300, 200) << QRect(50, 60, 300, 200);
        QTest::newRow("auf dem grossen bildschirm")
            << lage(gross.x() + 900, 800, 900, 350) << QRect(gross.x() + 900, 800, 900, 350);
        // The bottom at 700+200=900 lies past 768, so the window moves up until its frame meets
        // the edge: 768-2-200=566.
        QTest::newRow("ragt unten hinaus") << lage(500, 700, 300, 200) << QRect(500, 768 - r - 200, 300, 200);
        QTest::newRow("ragt links hinaus")
            << lage(gross.x() - 100, 900, 300, 200) << QRect(gross.x() + r, 900, 300, 200);
        // A width of 2000 exceeds 1366, so it shrinks to 1366-2*2=1362 and starts at x=2; the
        // height fits and stays.
        QTest::newRow("zu breit") << lage(100, 50, 2000, 300) << QRect(r, 50, 1366 - 2 * r, 300);
        QTest::newRow("ausserhalb") << lage(-5000, -5000, 300, 200) << QRect(r, r, 300, 200);
        // x=30000 is on no screen; the width fits, so the window lands at the right edge,
        // 1366-2-300=1064, keeping y=60.
        QTest::newRow("weit rechts") << lage(30000, 60, 300, 200) << QRect(1366 - r - 300, 60, 300, 200);
        QTest::newRow("weit rechts, zu gross")
            << lage(30000, 60, 1800, 1000) << QRect(r, r, 1366 - 2 * r, 768 - 2 * r);
        // y=9000 is on no screen and 1800 is too wide, so the width becomes 1362 and the window is
        // centred vertically at (768-300)/2=234.
        QTest::newRow("weit unten, zu breit")
            << lage(400, 9000, 1800, 300) << QRect(r, (768 - 300) / 2, 1366 - 2 * r, 300);
        // A zero width, a value that is no number or a missing key make the placement unusable;
        // the window keeps the geometry it was given.
        QTest::newRow("breite null") << lage(50, 60, 0, 200) << QRect();
        QTest::newRow("keine zahl") << QByteArray("Fenster_Links=links\nFenster_Oben=60\nFenster_Breite=300\nFenster_Hoehe=200\n") << QRect();
        QTest::newRow("unvollstaendig") << QByteArray("Fenster_Links=50\nFenster_Oben=60\n") << QRect();
    }
    void fensterlage()
    {
        QFETCH(QByteArray, lage);
        QFETCH(QRect, erwartet);
        // The expected geometries depend on the test screens from initMain; with any other primary
        // screen the test is skipped.
        if (QGuiApplication::primaryScreen()->geometry() != KleinerBildschirm)
            QSKIP("braucht die Testbildschirme der Offscreen-Plattform");
        datei_mit("[Einstellungen]\n" + lage);
        Testfenster f(*m_datei);
        // The geometry the window keeps when the stored placement is not used.
        f.setGeometry(10, 20, 320, 240);
        f.show();
        QCOMPARE(f.speicher->lageWiederhergestellt(), erwartet.isValid());
        QCOMPARE(f.geometry(), erwartet.isValid() ? erwartet : QRect(10, 20, 320, 240));
    }

    void maximiertBleibtMaximiert()
    {
        // State and normal geometry are both stored; the window opens maximised, and closing
        // writes back the normal size, not the maximised one.
        datei_mit("[Einstellungen]\nFenster_Zustand=Maximiert\nFenster_Links=50\nFenster_Oben=60\n"
                  "Fenster_Breite=300\nFenster_Hoehe=200\n");
        {
            Testfenster f(*m_datei);
            f.show();
            QVERIFY(f.isMaximized());
            f.close();
        }
        QCOMPARE(lesen(u"Fenster_Zustand"_s), u"Maximiert"_s);
        QCOMPARE(lesen(u"Fenster_Breite"_s), u"300"_s); // the normal size, not the maximised one
    }

    void fokusWirdGemerkt()
    {
        Testfenster f(*m_datei);
        // setzeLageteile chooses which parts of the placement are stored and restored; with Lage
        // and Fokus chosen, the window state key stays absent.
        f.speicher->setzeLageteile(Formularspeicher::Lage | Formularspeicher::Fokus);
        f.show();
        // Focus is only reliable in an active window, so the test waits for activation before
        // setting and before checking it.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Namen->setFocus();
        f.close();
        QCOMPARE(lesen(u"Fenster_Fokus"_s), u"Namen"_s);
        QCOMPARE(lesen(u"Fenster_Zustand"_s), u"<fehlt>"_s); // not asked for

        Testfenster g(*m_datei);
        // With only Fokus asked for, the second window puts focus on the control named in
        // Fenster_Fokus.
        g.speicher->setzeLageteile(Formularspeicher::Fokus);
        g.show();
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QCOMPARE(QApplication::focusWidget(), g.Namen);
    }

    void unlesbareDateiWirdGemeldetUndNichtUeberschrieben()
    {
        // A folder at the file's path makes the file unreadable: one Problem message, nothing
        // restored, and closing does not write over it, so the folder is still there.
        QVERIFY(QDir().mkpath(pfad()));
        AufgezeichneteMeldungen meldungen;
        {
            Testfenster f(*m_datei, &meldungen);
            f.show();
            QVERIFY(!f.speicher->wiederhergestellt());
            QCOMPARE(f.E_f->text(), u"80.00"_s);
            f.close();
        }
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().front().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().front().text, u"Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden."_s);
        QVERIFY(QFileInfo(pfad()).isDir());
        // Removed so that the later tests can write a file at this path again.
        QVERIFY(QDir().rmdir(pfad()));
    }

    void schreibfehlerBeimSchliessenWirdGemeldet()
    {
        // The settings file's folder cannot be created: its place is taken by a file.
        const QString blockiert = m_dir.filePath(u"blockiert"_s);
        // A plain file stands where the settings file's folder would be, so writing on close fails
        // and is reported once as an error.
        QFile b(blockiert);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        Einstellungsdatei datei(blockiert + u"/VELOKA.INI"_s);
        AufgezeichneteMeldungen meldungen;
        Testfenster f(datei, &meldungen);
        f.show();
        f.close();
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().front().art, AufgezeichneteMeldungen::Art::Fehler);
    }

    void entfernteKontrolleWirdUebersprungen()
    {
        Testfenster f(*m_datei);
        f.show();
        // Deleting a registered control before closing must not stop the save: the other values
        // are written, and the removed memo's subsection is not written at all.
        delete f.Memo1;
        f.E_f->setText(u"bleibt"_s);
        f.close();
        QCOMPARE(lesen(u"E_f_Text"_s), u"bleibt"_s);
        QCOMPARE(lesen(u"Count"_s, u"Einstellungen\\Memo1_Lines"_s), u"<fehlt>"_s);
    }
};

QTEST_MAIN(TestFormularspeicher)
#include "tst_formularspeicher.moc"
