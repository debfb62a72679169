// The report engine behind a holder's project: failures as messages with
// nothing output, the preview window (paging, zoom, print, save as PDF), the
// printer path, the status window, and the recording substitute.

#include "platform/berichtsausgabe.h"
#include "platform/berichtsdokument.h"
#include "platform/berichtsprojekt.h"
#include "platform/berichtsstatus.h"
#include "platform/berichtsvorschau.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/bildschirme.h"
#include "testhilfen/dateigroessengrenze.h"
#include "testhilfen/testdienste.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using Art = Meldungen::Art;

namespace {

const QString Blatt = u"<bericht name=\"Blatt\"><seite rand=\"1\"/>"
                      "<text x=\"0\" y=\"0\" breite=\"18\" hoehe=\"1\">Blatt für {Text_Namen}</text>"
                      "<bild x=\"0\" y=\"2\" breite=\"4\" hoehe=\"4\" datei=\"LogoDat.bmp\"/></bericht>"_s;

// 24 rows of 1 cm a page between a header of 2 cm and a footer of 1 cm.
const QString Liste =
    u"<bericht name=\"Liste\"><seite rand=\"1\"/>"
    "<seitenkopf hoehe=\"2\"><text x=\"0\" y=\"0\" breite=\"18\" hoehe=\"1\">Rahmenliste</text></seitenkopf>"
    "<detail daten=\"Rahmen\" hoehe=\"1\"><text x=\"0\" y=\"0\" breite=\"18\" hoehe=\"1\">{Feld:Name}</text></detail>"
    "<seitenfuss hoehe=\"1\"><text x=\"0\" y=\"0\" breite=\"18\" hoehe=\"1\">Seite {#Seite} von "
    "{#Seiten}</text></seitenfuss>"
    "</bericht>"_s;

// A data source with one column, Name, holding "Rahmen 1" to "Rahmen n". With Liste's 24 rows a
// page, 60 rows give pages of 24, 24 and 12 rows, which is why the tests expect three pages.
Testberichtsdaten Zeilen(int anzahl)
{
    QList<QStringList> zeilen;
    for (int i = 1; i <= anzahl; ++i)
        zeilen << QStringList{u"Rahmen %1"_s.arg(i)};
    return Testberichtsdaten({u"Name"_s}, zeilen);
}

// The encoded bytes of a 40 x 40 BMP in one colour. These bytes are written as LogoDat.bmp so that
// the colour sampled from a rendered page shows which file was used.
QByteArray Bmp(const QColor& farbe)
{
    QImage bild(40, 40, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

// A holder's project on the engine, in a program directory of its own, with
// recorded messages, a prepared save dialog and a test printer.
struct Umgebung {
    // Testdienste is declared first because the members below take its messages, program directory
    // and services while they are built.
    Testdienste t;
    FesteSpeicherauswahl speicherauswahl;
    Testdrucker drucker;
    Berichtsausgabe ausgabe{t.meldungen, speicherauswahl, drucker, t.programm.path()};
    Berichtsprojekt projekt{t.dienste};
    // 60 rows, which makes Liste three pages long.
    Testberichtsdaten rahmen = Zeilen(60);

    Umgebung()
    {
        // Registers this engine as the services' print output, so every fuehreBerichtAus of
        // projekt runs through ausgabe.
        t.dienste.setzeDruckausgabe(&ausgabe);
        // A fixed date keeps the output the same on every run.
        ausgabe.setzeDatum(QDate(2011, 3, 3));
        projekt.setzeProjektdatei(datei());
        projekt.setzeParameter(u"Text_Namen"_s, u"Anna"_s);
        projekt.setzeDatenverbindung(u"Rahmen"_s, &rahmen);
        Berichtseinstellungen& e = projekt.einstellungen();
        // With the output options turned off no options dialog appears. By default a run writes
        // aus.pdf in the program directory, and the titles set here are the ones the tests
        // compare.
        e.ausgabeoptionen = false;
        e.ziel = Berichtsziel::PdfDatei;
        e.pdfDatei = pfad(u"aus.pdf"_s);
        e.statustitel = u"VELOKA Report Status..."_s;
        e.vorschautitel = u"Morvell-Software - VELOKA Report..."_s;
        e.vorschaugroesse = QSize(1000, 800);
        e.druckauftrag = u"Morvell-Software - VELOKA Report"_s;
        e.pdfVorschlag = u"Anna 03.03.2011.pdf"_s;
    }

    QString pfad(const QString& name) const { return QDir(t.programm.path()).filePath(name); }
    QString datei() const { return pfad(u"RPTest.rav"_s); }

    // By default the project holds both reports. Tests that need a broken or partial project pass
    // their own text instead.
    void schreibeProjekt(const QString& text = u"<berichtsprojekt version=\"1\">"_s + Blatt + Liste +
                                               u"</berichtsprojekt>"_s) const
    {
        QFile f(datei());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    TBerichtsvorschau* vorschau() const
    {
        const QList<TBerichtsvorschau*> offen = ausgabe.vorschauen();
        // Gives null unless exactly one preview is open, so an extra or missing window fails the
        // QVERIFY on the result.
        return offen.size() == 1 ? offen.first() : nullptr;
    }
};

// QToolButton is the default type because most lookups are for the preview's toolbar buttons.
template <class T = QToolButton> T* Kind(QWidget* fenster, const char* name)
{
    return fenster->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class TestBerichtsausgabe final : public QObject {
    Q_OBJECT

public:
    // The test screens must exist before the application does, for the screen-dependent preview
    // tests.
    static void initMain() { RichteTestbildschirmeEin(); }

private Q_SLOTS:
    void fehler_data()
    {
        QTest::addColumn<QString>("projekt"); // null: no file
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QString>("meldung"); // %1: the project file

        const QString gut = u"<berichtsprojekt version=\"1\">"_s + Blatt + Liste + u"</berichtsprojekt>"_s;
        // With a null project no file is written, so the project file is missing.
        QTest::newRow("Projektdatei fehlt")
            << QString() << u"Blatt"_s << u"The following reporting project does not exist:\n\"%1\""_s;
        QTest::newRow("Projektdatei beschaedigt")
            << u"<berichtsprojekt version=\"1\">\n<bericht name=\"Blatt\">\n<text/>\n</bericht></berichtsprojekt>"_s
            << u"Blatt"_s
            << u"Die Berichtsdatei \"%1\" ist fehlerhaft.\nZeile 3, Spalte 1: Dem Element <text> fehlt das Attribut x."_s;
        QTest::newRow("Bericht fehlt")
            << gut << u"Rennrad_Mann"_s
            << u"Die Berichtsdatei \"%1\" enthält keinen Bericht \"Rennrad_Mann\"; es wird nichts ausgegeben."_s;
        // Liste's detail section needs the connection Rahmen, and fehler removes it for every row
        // before the run.
        QTest::newRow("Datenverbindung fehlt")
            << gut << u"Liste"_s
            << u"Der Bericht \"Liste\" braucht die Datenverbindung \"Rahmen\", die das Programm ihm nicht übergeben hat."_s;
    }

    // One message through the general error box, and neither a file nor a window.
    void fehler()
    {
        QFETCH(QString, projekt);
        QFETCH(QString, bericht);
        QFETCH(QString, meldung);
        Umgebung u;
        if (!projekt.isNull())
            u.schreibeProjekt(projekt);
        u.projekt.setzeDatenverbindung(u"Rahmen"_s, nullptr);
        // Each failure is checked for both PDF and preview output. The messages are cleared before
        // each target, so exactly one message is expected each time.
        for (const Berichtsziel ziel : {Berichtsziel::PdfDatei, Berichtsziel::Vorschau}) {
            u.t.meldungen.leeren();
            u.projekt.einstellungen().ziel = ziel;
            QVERIFY(!u.projekt.fuehreBerichtAus(bericht));
            QCOMPARE(u.t.meldungen.eintraege().size(), 1);
            QCOMPARE(u.t.meldungen.eintraege()[0].art, Art::Fehler);
            QCOMPARE(u.t.meldungen.eintraege()[0].text, QString(meldung).replace(u"%1"_s, u.datei()));
        }
        // Nothing may be produced, and the busy pointer must be restored even though the run
        // failed.
        QVERIFY(!QFile::exists(u.pfad(u"aus.pdf"_s)));
        QVERIFY(u.ausgabe.vorschauen().isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The file is read once and serves later runs; parameters keep their values.
    void zwischenLaeufen()
    {
        Umgebung u;
        u.schreibeProjekt();
        QVERIFY(u.projekt.fuehreBerichtAus(u"Blatt"_s));
        QVERIFY(u.projekt.istOffen());
        QVERIFY(PdfText(u.pfad(u"aus.pdf"_s)).contains(u"Blatt für Anna"_s));

        // The project file is deleted after the first run. The second run still succeeds because
        // the project stays open with the content it has already read.
        QVERIFY(QFile::remove(u.datei()));
        u.projekt.einstellungen().pdfDatei = u.pfad(u"zwei.pdf"_s);
        QVERIFY(u.projekt.fuehreBerichtAus(u"Blatt"_s));
        QVERIFY(PdfText(u.pfad(u"zwei.pdf"_s)).contains(u"Blatt für Anna"_s));

        // Changing a parameter takes effect on the next run without reading the file again.
        u.projekt.setzeParameter(u"Text_Namen"_s, u"Berta"_s);
        u.projekt.einstellungen().pdfDatei = u.pfad(u"drei.pdf"_s);
        QVERIFY(u.projekt.fuehreBerichtAus(u"Blatt"_s));
        QVERIFY(PdfText(u.pfad(u"drei.pdf"_s)).contains(u"Blatt für Berta"_s));
        QVERIFY(u.t.meldungen.eintraege().isEmpty());

        // Closed, the project is read again: now it is missing.
        u.projekt.schliessen();
        QVERIFY(!u.projekt.fuehreBerichtAus(u"Blatt"_s));
        QCOMPARE(u.t.meldungen.eintraege().size(), 1);
        QVERIFY(u.t.meldungen.eintraege()[0].text.startsWith(u"The following reporting project does not exist:"_s));

        // Another file closes the open one.
        u.schreibeProjekt();
        // The file is rewritten and opened again. Setting another project path then closes it.
        // Opening the missing RPReport.rav with false fails without a new message: the count stays
        // at the one message from before.
        QVERIFY(u.projekt.oeffnen());
        u.projekt.setzeProjektdatei(u.pfad(u"RPReport.rav"_s));
        QVERIFY(!u.projekt.istOffen());
        QVERIFY(!u.projekt.oeffnen(false));
        QCOMPARE(u.t.meldungen.eintraege().size(), 1);
    }

    void logoDatei_data()
    {
        // An invalid colour means no logo file is written in that place. With no file at all the
        // sampled point stays white.
        QTest::addColumn<QColor>("imProgramm"); // invalid: no file there
        QTest::addColumn<QColor>("imArbeitsverzeichnis");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("im Arbeitsverzeichnis") << QColor() << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("Programmverzeichnis zuerst") << QColor(Qt::blue) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("keine Datei") << QColor() << QColor() << QColor(Qt::white);
    }

    // "LogoDat.bmp" is looked for in the program directory, then the working directory.
    void logoDatei()
    {
        QFETCH(QColor, imProgramm);
        QFETCH(QColor, imArbeitsverzeichnis);
        QFETCH(QColor, farbe);
        Umgebung u;
        u.schreibeProjekt();
        QTemporaryDir arbeit;
        // The working directory is changed for this test. The scope guard restores it even when a
        // QVERIFY returns early.
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(arbeit.path()));
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(vorher); });
        // Returns false when the file cannot be opened or nothing is written.
        const auto schreibe = [](const QString& pfad, const QColor& c) {
            QFile f(pfad);
            return f.open(QIODevice::WriteOnly) && f.write(Bmp(c)) > 0;
        };
        if (imProgramm.isValid())
            QVERIFY(schreibe(u.pfad(u"LogoDat.bmp"_s), imProgramm));
        if (imArbeitsverzeichnis.isValid())
            QVERIFY(schreibe(arbeit.filePath(u"LogoDat.bmp"_s), imArbeitsverzeichnis));

        u.projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Blatt"_s));
        QVERIFY(u.vorschau());
        // The 4 cm box 1 cm from the corner and 2 cm down: its centre at 3 cm, 5 cm.
        const QImage seite = u.vorschau()->dokument().seitenbild(0, 50);
        // The page is rendered with 50 pixels per inch, so millimetres are converted as mm / 25.4
        // * 50. The centre at 30 mm and 50 mm becomes pixel (59, 98).
        QCOMPARE(seite.pixelColor(qRound(30 / 25.4 * 50), qRound(50 / 25.4 * 50)), farbe);
        QVERIFY(u.t.meldungen.eintraege().isEmpty());
    }

    // No printer on the machine: a message, then the preview, from which the sheet is saved as PDF.
    void keinDrucker()
    {
        Umgebung u;
        u.schreibeProjekt();
        u.projekt.einstellungen().ziel = Berichtsziel::Drucker;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        // The test printer has no PDF file set, and the run ends with an information message
        // instead of output. fuehreBerichtAus still returns true because the preview opens in its
        // place.
        QCOMPARE(u.drucker.aufrufe, 1);
        QCOMPARE(u.t.meldungen.eintraege().size(), 1);
        QCOMPARE(u.t.meldungen.eintraege()[0].art, Art::Information);
        QVERIFY(u.t.meldungen.eintraege()[0].text.startsWith(u"Es ist kein Drucker eingerichtet."_s));

        TBerichtsvorschau* v = u.vorschau();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QCOMPARE(v->windowTitle(), u"Morvell-Software - VELOKA Report..."_s);
        // The preview opens at 100 % and is not modal, so no modal widget is left. The busy
        // pointer is already gone.
        QCOMPARE(v->zoom(), 100.0);
        QVERIFY(!v->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(Kind<QLabel>(v, "lblSeite")->text(), u"Seite 1 von 3"_s);

        // Cancelled: nothing written.
        Kind(v, "btnAlsPdfSpeichern")->click();
        QCOMPARE(u.speicherauswahl.aufrufe, 1);
        QCOMPARE(u.speicherauswahl.vorschlag, u"Anna 03.03.2011.pdf"_s);
        QCOMPARE(u.speicherauswahl.zuletzt.titel, u"Als PDF speichern"_s);
        QCOMPARE(QDir(u.t.programm.path()).entryList({u"*.pdf"_s}), QStringList());

        const QString gespeichert = u.pfad(u"gespeichert.pdf"_s);
        u.speicherauswahl.antwort = gespeichert;
        Kind(v, "btnAlsPdfSpeichern")->click();
        const PdfInfo info = LiesPdfInfo(gespeichert);
        // The saved PDF has three pages and the print job's name as its title, because no document
        // title is set.
        QCOMPARE(info.seiten, 3);
        QCOMPARE(info.titel, u"Morvell-Software - VELOKA Report"_s);
        QVERIFY(PdfText(gespeichert, 3).contains(u"Seite 3 von 3"_s));

        // Printing from the preview still finds no printer.
        Kind(v, "btnDrucken")->click();
        // The second message is tied to the preview window through ueber.
        QCOMPARE(u.t.meldungen.eintraege().size(), 2);
        QCOMPARE(u.t.meldungen.eintraege()[1].art, Art::Information);
        QCOMPARE(u.t.meldungen.eintraege()[1].ueber.data(), v);
    }

    void drucker_data()
    {
        QTest::addColumn<bool>("ausgabeoptionen");
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("ohne Ausgabeoptionen") << false << false;
        QTest::newRow("mit Ausgabeoptionen") << true << false;
        QTest::newRow("Ausgabeoptionen abgebrochen") << true << true;
    }

    // The printer path, through a QPrinter that writes a PDF.
    void drucker()
    {
        QFETCH(bool, ausgabeoptionen);
        QFETCH(bool, abbrechen);
        Umgebung u;
        u.schreibeProjekt();
        const QString gedruckt = u.pfad(u"drucker.pdf"_s);
        // The test printer writes its pages into this PDF. With abbrechen set, the options dialog
        // is cancelled.
        u.drucker.pdfDatei = gedruckt;
        u.drucker.abbrechen = abbrechen;
        u.projekt.einstellungen().ziel = Berichtsziel::Drucker;
        u.projekt.einstellungen().ausgabeoptionen = ausgabeoptionen;
        // A cancelled options dialog makes the run return false and write no file.
        QCOMPARE(u.projekt.fuehreBerichtAus(u"Liste"_s), !abbrechen);
        QCOMPARE(u.drucker.mitOptionen, ausgabeoptionen);
        QVERIFY(u.t.meldungen.eintraege().isEmpty());
        QVERIFY(u.ausgabe.vorschauen().isEmpty());
        QCOMPARE(QFile::exists(gedruckt), !abbrechen);
        if (abbrechen)
            return;
        const PdfInfo info = LiesPdfInfo(gedruckt);
        QCOMPARE(info.seiten, 3);
        // The page size is A4 in points, 595.28 x 841.89, allowing half a point either way.
        QVERIFY(std::abs(info.groesse.width() - 595.28) < 0.5 && std::abs(info.groesse.height() - 841.89) < 0.5);
        QCOMPARE(info.titel, u"Morvell-Software - VELOKA Report"_s);
        // Page 2 starts at row 25, after the 24 rows of page 1.
        QVERIFY(PdfText(gedruckt, 2).contains(u"Rahmen 25"_s));
    }

    void vorschauBlaettertUndZoomt()
    {
        Umgebung u;
        u.schreibeProjekt();
        u.projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        TBerichtsvorschau* v = u.vorschau();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        auto* seite = Kind<QLabel>(v, "lblSeite");
        auto* zoom = Kind<QLabel>(v, "lblZoom");

        // On page 1 the buttons for the first and previous page are disabled. On page 3 the
        // buttons for the next and last page are disabled.
        QVERIFY(!Kind(v, "btnErsteSeite")->isEnabled() && !Kind(v, "btnVorigeSeite")->isEnabled());
        Kind(v, "btnNaechsteSeite")->click();
        QCOMPARE(seite->text(), u"Seite 2 von 3"_s);
        QVERIFY(Kind(v, "btnVorigeSeite")->isEnabled());
        Kind(v, "btnLetzteSeite")->click();
        QCOMPARE(v->seite(), 3);
        QVERIFY(!Kind(v, "btnNaechsteSeite")->isEnabled() && !Kind(v, "btnLetzteSeite")->isEnabled());
        QTest::keyClick(v->windowHandle(), Qt::Key_PageUp);
        QTRY_COMPARE(v->seite(), 2); // a button's shortcut clicks it a moment later
        Kind(v, "btnErsteSeite")->click();
        QCOMPARE(seite->text(), u"Seite 1 von 3"_s);

        QCOMPARE(zoom->text(), u"100 %"_s);
        Kind(v, "btnVergroessern")->click();
        // One step up from 100 % gives 125 %, and two steps down from there give 100 % and then 80
        // %.
        QCOMPARE(zoom->text(), u"125 %"_s);
        Kind(v, "btnVerkleinern")->click();
        Kind(v, "btnVerkleinern")->click();
        QCOMPARE(zoom->text(), u"80 %"_s);

        auto* flaeche = Kind<QScrollArea>(v, "flaeche");
        Kind(v, "btnGanzeSeite")->click();
        QCOMPARE(v->einpassung(), TBerichtsvorschau::Einpassung::GanzeSeite);
        const double ganz = v->zoom();
        // Fitting the whole page makes the page no taller than the viewport and at most 2 pixels
        // shorter.
        QVERIFY(flaeche->widget()->height() <= flaeche->viewport()->height());
        QVERIFY(flaeche->widget()->height() >= flaeche->viewport()->height() - 2);
        v->resize(1000, 500); // a fitted page follows the window
        // The fitted zoom is computed again after the resize, so it must drop below the whole-page
        // value taken at the old height.
        QTRY_VERIFY(v->zoom() < ganz);

        Kind(v, "btnSeitenbreite")->click();
        QCOMPARE(v->einpassung(), TBerichtsvorschau::Einpassung::Seitenbreite);
        QVERIFY(flaeche->widget()->width() <= flaeche->viewport()->width());
        // Fitting the page width needs more zoom than fitting the whole page did.
        QVERIFY(v->zoom() > ganz);
        Kind(v, "btnOriginalgroesse")->click();
        QCOMPARE(v->zoom(), 100.0);
        QCOMPARE(v->einpassung(), TBerichtsvorschau::Einpassung::Fest);

        // Printed from the preview: the same three pages.
        u.drucker.pdfDatei = u.pfad(u"aus-vorschau.pdf"_s);
        Kind(v, "btnDrucken")->click();
        QCOMPARE(LiesPdfInfo(*u.drucker.pdfDatei).seiten, 3);
        QVERIFY(u.t.meldungen.eintraege().isEmpty());

        Kind(v, "btnSchliessen")->click();
        // The list of previews empties only once the closed window is gone, so the test waits for
        // it.
        QTRY_VERIFY(u.ausgabe.vorschauen().isEmpty());
    }

    // The preview opens in the middle of the screen the program works on, at
    // its size of 1000 x 800 where there is room and no larger than the free
    // area where there is not; "Ganze Seite" then shows the whole page.
    void vorschauImBildschirm_data()
    {
        QTest::addColumn<QRect>("bildschirm");
        QTest::addColumn<bool>("passt");
        QTest::newRow("Notebook") << KleinerBildschirm << false;
        QTest::newRow("großer Bildschirm") << GrosserBildschirm << true;
    }
    void vorschauImBildschirm()
    {
        QFETCH(QRect, bildschirm);
        QFETCH(bool, passt);
        // The test needs the two test screens, with the small one as the primary screen.
        if (QGuiApplication::screens().size() < 2 || QGuiApplication::primaryScreen()->geometry() != KleinerBildschirm)
            QSKIP("braucht die zwei Testbildschirme der Offscreen-Plattform");
        // The window whose command runs the report.
        QWidget hauptfenster;
        // The main window is placed 40, 60 inside the screen under test, which makes that screen
        // the one the program works on.
        hauptfenster.setGeometry(QRect(bildschirm.topLeft() + QPoint(40, 60), QSize(400, 300)));
        hauptfenster.show();
        hauptfenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&hauptfenster));

        Umgebung u;
        u.schreibeProjekt();
        u.projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Blatt"_s));
        TBerichtsvorschau* v = u.vorschau();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        // The frame, decorations included, must lie inside the screen, and its centre may be at
        // most 2 pixels (Manhattan distance) from the screen's centre.
        const QRect rahmen = v->frameGeometry();
        QVERIFY2(bildschirm.contains(rahmen), qPrintable(u"%1,%2 %3x%4"_s.arg(rahmen.x()).arg(rahmen.y())
                                                              .arg(rahmen.width()).arg(rahmen.height())));
        const QPoint abstand = rahmen.center() - bildschirm.center();
        QVERIFY2(abstand.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
        // The large screen gives exactly the 1000 x 800 set in Umgebung. On the notebook the frame
        // takes the full height of the screen.
        if (passt)
            QCOMPARE(v->size(), QSize(1000, 800));
        else
            QCOMPARE(rahmen.height(), bildschirm.height());
        QCOMPARE(v->zoom(), 100.0);

        auto* flaeche = Kind<QScrollArea>(v, "flaeche");
        Kind(v, "btnGanzeSeite")->click();
        // After fitting the whole page neither scroll bar has any range, and the whole page lies
        // inside the window.
        QVERIFY(flaeche->verticalScrollBar()->maximum() == 0 && flaeche->horizontalScrollBar()->maximum() == 0);
        const QRect blatt(flaeche->widget()->mapTo(v, QPoint(0, 0)), flaeche->widget()->size());
        QVERIFY(v->rect().contains(blatt));
        // Most of the height goes to the page.
        QVERIFY(flaeche->widget()->height() >= flaeche->viewport()->height() - 2);
    }

    // While a long list is printed: the busy pointer and the status window
    // counting pages (each is filled as it goes out, so its rows are read under
    // the count of the page before).
    void statusfenster()
    {
        Umgebung u;
        u.schreibeProjekt();
        // The status delay is set to 0, so the status window is already there while the first page
        // is filled.
        u.ausgabe.setzeStatusverzoegerung(0);
        u.drucker.pdfDatei = u.pfad(u"gedruckt.pdf"_s);
        u.projekt.einstellungen().ziel = Berichtsziel::Drucker;
        QStringList gesehen;
        bool wartend = true;
        // Runs for each row read. It checks that the wait cursor is active and collects each
        // distinct title-and-text pair of a visible status window.
        u.rahmen.beimLesen = [&](int) {
            wartend = wartend && QGuiApplication::overrideCursor() &&
                      QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* status = qobject_cast<TBerichtsstatus*>(w);
                if (status && status->isVisible()) {
                    const QString text = status->windowTitle() + u": "_s + status->text();
                    if (!gesehen.contains(text))
                        gesehen << text;
                }
            }
        };
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        QVERIFY(wartend);
        QCOMPARE(gesehen, (QStringList{u"VELOKA Report Status...: Drucke Seite 1"_s,
                                       u"VELOKA Report Status...: Drucke Seite 2"_s}));
        QCOMPARE(LiesPdfInfo(*u.drucker.pdfDatei).seiten, 3);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // After the run no status window remains among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TBerichtsstatus*>(w));
    }

    // The substitute for tests of the commands keeps what each run passes.
    void pdfNichtGeschrieben_data()
    {
        QTest::addColumn<QString>("ziel");  // %1: the program directory
        QTest::addColumn<qint64>("grenze"); // bytes a file may grow to while it is written; 0: any
        QTest::addColumn<QString>("grund"); // %1 likewise

        QTest::newRow("Verzeichnis fehlt")
            << u"%1/fehlt/aus.pdf"_s << qint64(0) << u"das Verzeichnis „%1/fehlt“ gibt es nicht"_s;
        // RPTest.rav is the project file, so the path runs through a file as if it were a
        // directory.
        QTest::newRow("Datei im Pfad") << u"%1/RPTest.rav/aus.pdf"_s << qint64(0)
                                       << u"„%1/RPTest.rav“ ist kein Verzeichnis"_s;
        QTest::newRow("Ziel ist ein Verzeichnis") << u"%1"_s << qint64(0) << u"das ist ein Verzeichnis"_s;
        // Writing to /dev/full fails because the device has no space left.
        QTest::newRow("Datenträger voll") << u"/dev/full"_s << qint64(0) << u"kein Platz mehr auf dem Datenträger"_s;
        // The file may grow to only 4096 bytes while it is written, which is too small for the
        // three-page list.
        QTest::newRow("Platz geht aus") << u"%1/aus.pdf"_s << qint64(4096)
                                        << u"die Datei würde größer, als das System erlaubt"_s;
    }

    // A PDF that could not be written is never reported as written: one message
    // with the cause, from the run and from the preview's "Als PDF speichern",
    // and whatever file was there before stays as it was.
    void pdfNichtGeschrieben()
    {
        QFETCH(QString, ziel);
        QFETCH(qint64, grenze);
        QFETCH(QString, grund);
        if (ziel == "/dev/full"_L1 && !QFile::exists(ziel))
            QSKIP("kein /dev/full auf diesem System");
        Umgebung u;
        u.schreibeProjekt();
        const QString programm = u.t.programm.path();
        const QString pfad = QString(ziel).replace(u"%1"_s, programm);
        // For the size-limit row an old file with the content "alt" is written first, so the test
        // can check that it survives.
        if (grenze > 0) {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
        }
        // Hidden entries are included so that a leftover hidden file from the failed write would
        // show up in the comparison.
        const QStringList vorher = QDir(programm).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString meldung = u"Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2."_s.arg(
            pfad, QString(grund).replace(u"%1"_s, programm));
        const auto schreibe = [&](const std::function<void()>& lauf) {
            // The size limit exists only while lauf runs, since the optional ends with the lambda.
            // Setup and checks therefore run without it.
            std::optional<Dateigroessengrenze> begrenzt;
            if (grenze > 0) {
                begrenzt.emplace(grenze);
                QVERIFY(begrenzt->aktiv());
            }
            lauf();
        };

        u.projekt.einstellungen().pdfDatei = pfad;
        schreibe([&] { QVERIFY(!u.projekt.fuehreBerichtAus(u"Liste"_s)); });
        QCOMPARE(u.t.meldungen.eintraege().size(), 1);
        QCOMPARE(u.t.meldungen.eintraege()[0].art, Art::Fehler);
        QCOMPARE(u.t.meldungen.eintraege()[0].text, meldung);

        u.projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        // Opening the preview succeeds because it writes no file. Only its "Als PDF speichern"
        // with the same path fails.
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        TBerichtsvorschau* v = u.vorschau();
        QVERIFY(v);
        u.speicherauswahl.antwort = pfad;
        schreibe([&] { Kind(v, "btnAlsPdfSpeichern")->click(); });
        QCOMPARE(u.t.meldungen.eintraege().size(), 2);
        QCOMPARE(u.t.meldungen.eintraege()[1].art, Art::Fehler);
        QCOMPARE(u.t.meldungen.eintraege()[1].text, meldung);
        QCOMPARE(u.t.meldungen.eintraege()[1].ueber.data(), v);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The directory must list exactly what it held before the runs, and the old file must keep
        // its content.
        QCOMPARE(QDir(programm).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        if (grenze > 0) {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::ReadOnly));
            QCOMPARE(alt.readAll(), QByteArray("alt"));
        }
    }

    // Every PDF carries its sheet's own title; without one, the print job's.
    void pdfTitel()
    {
        Umgebung u;
        u.schreibeProjekt();
        // The document title replaces the print job's name as the PDF title. The creator is the
        // program's own fixed name.
        u.projekt.einstellungen().dokumenttitel = u"Rahmenliste"_s;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        PdfInfo info = LiesPdfInfo(u.pfad(u"aus.pdf"_s));
        QCOMPARE(info.titel, u"Rahmenliste"_s);
        QCOMPARE(info.ersteller, u"VELOKA Professionell"_s);
        // No company line in the settings: no author.
        QCOMPARE(info.autor, QString());

        u.projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        QVERIFY(u.projekt.fuehreBerichtAus(u"Liste"_s));
        u.speicherauswahl.antwort = u.pfad(u"gespeichert.pdf"_s);
        Kind(u.vorschau(), "btnAlsPdfSpeichern")->click();
        // A PDF saved from the preview carries the same title as one written directly.
        QCOMPARE(LiesPdfInfo(u.pfad(u"gespeichert.pdf"_s)).titel, u"Rahmenliste"_s);
        QVERIFY(u.t.meldungen.eintraege().isEmpty());
    }

    void aufgezeichneteAusgabe()
    {
        Testdienste t;
        // No print output is registered with these services, so a run only produces the message
        // about it and returns false.
        Berichtsprojekt ohne(t.dienste);
        ohne.setzeProjektdatei(u"/opt/veloka/RPRahmen.rav"_s);
        QVERIFY(!ohne.fuehreBerichtAus(u"Rennrad_Mann"_s));
        QCOMPARE(t.meldungen.eintraege().size(), 1);
        QCOMPARE(t.meldungen.eintraege()[0].text, u"Die Druckausgabe des Programms ist nicht eingerichtet."_s);

        // The recording output keeps each job instead of printing it, so the project file does not
        // need to exist.
        AufgezeichneteDruckausgabe aufnahme;
        t.dienste.setzeDruckausgabe(&aufnahme);
        Berichtsprojekt projekt(t.dienste);
        const Testberichtsdaten daten = Zeilen(2);
        projekt.setzeProjektdatei(u"/opt/veloka/RPRahmen.rav"_s);
        projekt.setzeParameter(u"rh"_s, u"567.51 mm"_s);
        projekt.setzeParameter(u"Datum"_s, u"03.03.2011"_s);
        // Setting rh a second time replaces its value but keeps its place, so the recorded list is
        // rh with 570.00 mm followed by Datum.
        projekt.setzeParameter(u"rh"_s, u"570.00 mm"_s);
        projekt.setzeDatenverbindung(u"RahmenQuery"_s, &daten);
        projekt.einstellungen().ziel = Berichtsziel::Drucker;
        projekt.einstellungen().ausgabeoptionen = false;
        QVERIFY(projekt.fuehreBerichtAus(u"Rennrad_Mann"_s));
        // The connection is removed before the second run, so the second job has no connections.
        projekt.setzeDatenverbindung(u"RahmenQuery"_s, nullptr);
        projekt.einstellungen().ziel = Berichtsziel::Vorschau;
        QVERIFY(projekt.fuehreBerichtAus(u"MTB_Frau"_s));

        // Both runs share one opening of the project file.
        QCOMPARE(aufnahme.geoeffnet(), QStringList{u"/opt/veloka/RPRahmen.rav"_s});
        QCOMPARE(aufnahme.laeufe().size(), 2);
        const Berichtsauftrag& erster = aufnahme.laeufe()[0];
        QCOMPARE(erster.projektdatei, u"/opt/veloka/RPRahmen.rav"_s);
        QCOMPARE(erster.bericht, u"Rennrad_Mann"_s);
        QCOMPARE(erster.parameter,
                 (QList<Berichtsparameter>{{u"rh"_s, u"570.00 mm"_s}, {u"Datum"_s, u"03.03.2011"_s}}));
        QCOMPARE(erster.verbindungen.size(), 1);
        QCOMPARE(erster.verbindungen[0].name, u"RahmenQuery"_s);
        // The job holds the address of the data object itself, which is compared with a pointer
        // comparison.
        QCOMPARE(erster.verbindungen[0].daten, &daten);
        QCOMPARE(erster.einstellungen.ziel, Berichtsziel::Drucker);
        QVERIFY(!erster.einstellungen.ausgabeoptionen);
        const Berichtsauftrag& zweiter = aufnahme.laeufe()[1];
        QCOMPARE(zweiter.bericht, u"MTB_Frau"_s);
        QVERIFY(zweiter.verbindungen.isEmpty());
        QCOMPARE(zweiter.einstellungen.ziel, Berichtsziel::Vorschau);
        // The only message is still the one from the run without any print output.
        QCOMPARE(t.meldungen.eintraege().size(), 1);
    }
};

QTEST_MAIN(TestBerichtsausgabe)
#include "tst_berichtsausgabe.moc"
