// The six result sheets of the shipped "RPRahmen.rav", rendered by the report
// engine through the holder's "&Drucken" onto a printer that writes a PDF:
// every value the sheet shows is in the PDF's text, the page is A4, the font
// colour and the logo reach the sheet; and the holder's path shows the
// engine's failures.

#include "calc/zahltext.h"
#include "platform/berichtsausgabe.h"
#include "platform/berichtsvorschau.h"
#include "platform/einstellungsdatei.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/ergebnisblattzeichnungen.h"
#include "reports/frmdruckeergebnis.h"
#include "settings/record/berechnungseingabe.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using Art = Meldungen::Art;

namespace {

// A rider as the main window holds her after "&Berechnen", computed as the window computes.
class Fahrer final : public Ergebnisblatteingaben {
public:
    // Each measure string is stored as text in the rider data and parsed as a number into the
    // frame inputs. Parameters for this frame type and riding style are then applied, the frame is
    // computed, and its label texts are kept the way the holder will read them.
    Fahrer(int geschlecht, int rahmentyp, const TBerechnungsParameter& parameter)
    {
        daten.Name = "Anna Muster";
        daten.Fahrstil = 1;
        daten.Geschlecht = geschlecht;
        daten.Rahmentyp = rahmentyp;
        // One string per entry of Messgroessen(), in its order; the loop reads masse at every
        // index of that list.
        const char* masse[] = {"1700", "600", "330", "820", "430", "420", "580", "380"};
        Rahmeneingaben e;
        e.Rahmentyp = rahmentyp;
        e.Fahrstil = daten.Fahrstil;
        e.Geschlecht = geschlecht;
        for (std::size_t k = 0; k < Messgroessen().size(); ++k) {
            daten.*Messgroessen()[k].text = masse[k];
            // Both dereferences rely on each string parsing as a valid number.
            e.*Messgroessen()[k].wert = *Zahlenwert_gueltig(masse[k]);
        }
        std::string fehler;
        // Parameter_umwandeln is dereferenced directly; its error text in fehler is not checked.
        ParameterEinsetzen(e, *Parameter_umwandeln(ParametertexteFuer(parameter, rahmentyp, daten.Fahrstil), fehler));
        label = Ergebnisblatt::Labeltexte(berechneRahmen(e).masse);
    }

    TFahrerdaten fahrerdaten() const override { return daten; }
    QString labeltext(Ergebnis e) const override { return label[static_cast<std::size_t>(e)]; }
    // False makes "&Drucken" print instead of opening a preview.
    bool druckvorschau() const override { return vorschau; }
    void fokusAufNamen() override {}

    TFahrerdaten daten;
    std::array<QString, AnzahlErgebnisse> label;
    bool vorschau = false;
};

// The program directory with the shipped report file, the engine with a test
// printer, and the holder.
struct Umgebung {
    // Declaration order is construction order: ausgabe needs t, speicherauswahl and drucker, and
    // halter needs t.dienste and parameter.
    Testdienste t;
    FesteSpeicherauswahl speicherauswahl;
    Testdrucker drucker;
    Berichtsausgabe ausgabe{t.meldungen, speicherauswahl, drucker, t.programm.path()};
    TBerechnungsParameter parameter;
    TfrmDruckeErgebnis halter{t.dienste, parameter};

    // Pass false to leave the program directory without RPRahmen.rav.
    explicit Umgebung(bool mitBerichtsdatei = true)
    {
        if (mitBerichtsdatei)
            QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPRahmen.rav"), datei(u"RPRahmen.rav"_s));
        RegistriereErgebnisblattZeichnungen(ausgabe.zeichnungen());
        ausgabe.setzeStatusverzoegerung(60000);
        // Routes the holder's print runs through this engine.
        t.dienste.setzeDruckausgabe(&ausgabe);
        // A fixed date makes the Datum value and the PDF text predictable.
        halter.setzeDatum(QDate(2026, 3, 7));
        // A set pdfDatei stands for an installed printer; resetting it makes the run behave as if
        // none exists.
        drucker.pdfDatei = datei(u"blatt.pdf"_s);
    }

    QString datei(const QString& name) const { return QDir(t.programm.path()).filePath(name); }
    // Dereferences the optional, so call it only while a printer is set.
    QString pdf() const { return *drucker.pdfDatei; }
};

// The share of the page's pixels in `farbe`, from a coarse raster of the PDF.
double Farbanteil(const QString& pdf, QRgb farbe)
{
    QTemporaryDir ordner;
    // pdftoppm renders the first page at 50 dpi into the single file s.png.
    QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-png"_s, u"-singlefile"_s, pdf, ordner.filePath(u"s"_s)});
    const QImage bild(ordner.filePath(u"s.png"_s));
    // -1 means no raster was produced, so callers can tell a failed render from zero matches.
    if (bild.isNull())
        return -1;
    qsizetype treffer = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            // A pixel counts when every channel is within 40 of the target.
            treffer += qAbs(qRed(p) - qRed(farbe)) < 40 && qAbs(qGreen(p) - qGreen(farbe)) < 40 &&
                       qAbs(qBlue(p) - qBlue(farbe)) < 40;
        }
    // Matches divided by the total pixel count give a share from 0 to 1.
    return double(treffer) / double(bild.width() * bild.height());
}

} // namespace

class TestErgebnisblattbericht final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The build puts both project files beside the program; the result sheets are the six reports.
    void mitgelieferteProjekte()
    {
        Umgebung u;
        // Both shipped projects are opened directly from the build's program directory; neither
        // may raise a message.
        const auto rahmen = u.ausgabe.oeffne(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPRahmen.rav"), true);
        const auto report = u.ausgabe.oeffne(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"), true);
        QCOMPARE(u.t.meldungen.eintraege().size(), 0);
        QVERIFY(rahmen && report);
        QStringList namen;
        for (const Berichtsvorlage& b : rahmen->berichte)
            namen << b.name;
        // The report order in the file is part of the check.
        QCOMPARE(namen, (QStringList{u"Rennrad_Frau"_s, u"Rennrad_Mann"_s, u"MTB_Frau"_s, u"MTB_Mann"_s,
                                     u"Trekking_Frau"_s, u"Trekking_Mann"_s}));
    }

    void sechsBlaetter_data()
    {
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<int>("rahmentyp");
        QTest::newRow("Rennrad_Frau") << 0 << 0;
        QTest::newRow("Rennrad_Mann") << 1 << 0;
        QTest::newRow("MTB_Frau") << 0 << 1;
        // The male rows use types 2 and 4, the female rows 1 and 5, so every report group is
        // reached from more than one frame type.
        QTest::newRow("MTB_Mann") << 1 << 2;
        QTest::newRow("Trekking_Frau") << 0 << 5;
        QTest::newRow("Trekking_Mann") << 1 << 4;
    }

    // One A4 page that carries every parameter's value but the colour and the
    // logo, which it shows as colour and picture.
    void sechsBlaetter()
    {
        QFETCH(int, geschlecht);
        QFETCH(int, rahmentyp);
        Umgebung u;
        SchreibeLogotabelle(u.t.programm.path(), EinfarbigesBmp(Qt::darkGreen, QSize(320, 120)));
        // Only type 4 reads E_ST_text, so only the Trekking_Mann row prints these two lines.
        u.parameter.E_ST_text = QStringList{u"Sport und Touren:"_s, u"Mit Gepäck eine Nummer größer wählen."_s};
        Fahrer fahrer(geschlecht, rahmentyp, u.parameter);
        u.halter.Action_PrintExecute(fahrer, u.t.meldungen);

        QCOMPARE(u.t.meldungen.eintraege().size(), 0);
        QCOMPARE(u.drucker.aufrufe, 1);
        // No output-options dialog is requested for a plain print.
        QVERIFY(!u.drucker.mitOptionen);
        const PdfInfo info = LiesPdfInfo(u.pdf());
        QVERIFY(info.gelesen);
        QCOMPARE(info.seiten, 1);
        // A4 in PDF points, allowing 1 point of tolerance.
        QVERIFY2(qAbs(info.groesse.width() - 595.3) < 1 && qAbs(info.groesse.height() - 841.9) < 1,
                 qPrintable(u"%1 x %2"_s.arg(info.groesse.width()).arg(info.groesse.height())));
        QCOMPARE(info.titel, u"Morvell-Software - VELOKA Report"_s);

        // Rebuilds the holder's data from the same rider, so Parameter yields the values the sheet
        // must show.
        Ergebnisblatt::Daten daten;
        daten.labeltexte = fahrer.label;
        daten.eintraege = fahrer.daten;
        daten.datum = QDate(2026, 3, 7);
        daten.memo = Ergebnisblatt::Memo(u.parameter, rahmentyp);
        // simplified() collapses the PDF's whitespace, and each line of a multi-line value is then
        // searched separately.
        const QString text = PdfText(u.pdf()).simplified();
        for (const auto& [name, wert] : Ergebnisblatt::Parameter(daten)) {
            // The font colour is checked as pixels in schriftfarbe, not as text.
            if (name == "FontColor"_L1)
                continue;
            for (const QString& zeile : wert.split(u'\n'))
                QVERIFY2(text.contains(zeile.simplified()), qPrintable(name + u": "_s + zeile + u"\n"_s + text));
        }
        // Exactly one bitmap: the logo.
        QCOMPARE(PdfBitmaps(u.pdf()), 1);
    }

    // The values of the table stand in the dealer's font colour.
    void schriftfarbe_data()
    {
        QTest::addColumn<QString>("farbe"); // null: no key
        QTest::addColumn<bool>("gruen");
        QTest::newRow("ohne Eintrag schwarz") << QString() << false;
        QTest::newRow("clLime") << u"clLime"_s << true;
        // The value form must reach the sheet just as the colour name does.
        QTest::newRow("als Zahl") << u"$0000FF00"_s << true;
    }

    void schriftfarbe()
    {
        QFETCH(QString, farbe);
        QFETCH(bool, gruen);
        Umgebung u;
        if (!farbe.isNull())
            Einstellungsdatei(u.t.ini()).schreiben(u"Oberflaeche"_s, u"BDaten_ColorValue"_s, farbe);
        Fahrer fahrer(1, 0, u.parameter);
        u.halter.Action_PrintExecute(fahrer, u.t.meldungen);
        QCOMPARE(u.t.meldungen.eintraege().size(), 0);
        const double anteil = Farbanteil(u.pdf(), qRgb(0, 255, 0));
        QVERIFY(anteil >= 0);
        if (gruen)
            QVERIFY2(anteil > 0.002, qPrintable(QString::number(anteil)));
        else
            QCOMPARE(anteil, 0.0);
    }

    // The sheet shows the logo only when this run wrote it: not the file an
    // earlier run left, in the program directory or anywhere else.
    void logo_data()
    {
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<bool>("arbeitsverzeichnisEntfernt");
        QTest::addColumn<int>("bitmaps");
        QTest::newRow("geschrieben") << true << false << 1;
        QTest::newRow("nicht schreibbar") << true << true << 0;
        QTest::newRow("kein Logo gespeichert") << false << false << 0;
    }

    void logo()
    {
        QFETCH(bool, gespeichert);
        QFETCH(bool, arbeitsverzeichnisEntfernt);
        Umgebung u;
        // An empty byte array writes a table without a stored logo.
        SchreibeLogotabelle(u.t.programm.path(), gespeichert ? EinfarbigesBmp(Qt::blue) : QByteArray());
        // An earlier run with the program directory as working directory.
        QFile alt(u.datei(u"LogoDat.bmp"_s));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write(EinfarbigesBmp(Qt::red));
        alt.close();

        const QString vorher = QDir::currentPath();
        QTemporaryDir arbeit;
        // The logo is written to the working directory, so a fresh temporary one is used; removing
        // it makes the write fail.
        QVERIFY(QDir::setCurrent(arbeit.path()));
        if (arbeitsverzeichnisEntfernt)
            QVERIFY(arbeit.remove());
        Fahrer fahrer(0, 1, u.parameter);
        u.halter.Action_PrintExecute(fahrer, u.t.meldungen);
        // Restored before any QVERIFY can return early and leave the process in a removed folder.
        QDir::setCurrent(vorher);

        QCOMPARE(u.t.meldungen.eintraege().size(), 0);
        QTEST(PdfBitmaps(u.pdf()), "bitmaps");
    }

    // What the engine reports comes through the holder's commands, and nothing is printed then.
    void fehlerDesHalters_data()
    {
        QTest::addColumn<QString>("projekt"); // null: the shipped file; empty: none
        QTest::addColumn<bool>("drucker");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("meldung"); // %1: the project file
        QTest::addColumn<int>("vorschauen");

        QTest::newRow("kein Drucker eingerichtet")
            << QString() << false << int(Art::Information)
            << u"Es ist kein Drucker eingerichtet. Der Bericht wird deshalb in der Vorschau gezeigt; von dort können "
               "Sie ihn drucken, sobald ein Drucker eingerichtet ist, oder als PDF-Datei speichern."_s
            << 1;
        // An empty project means no file: Umgebung skips the copy and nothing is written.
        QTest::newRow("Projektdatei fehlt")
            << u""_s << true << int(Art::Fehler) << u"The following reporting project does not exist:\n\"%1\""_s << 0;
        // The file ends inside a <text> element that lacks y; the parser's line and column show up
        // in the message.
        QTest::newRow("Projektdatei beschaedigt")
            << u"<berichtsprojekt version=\"1\">\n  <bericht name=\"MTB_Mann\">\n    <text x=\"1\"/>"_s << true
            << int(Art::Fehler)
            << u"Die Berichtsdatei \"%1\" ist fehlerhaft.\nZeile 3, Spalte 5: Dem Element <text> fehlt das Attribut y."_s
            << 0;
        // A valid project that only holds Rennrad_Mann, while sex 1 with type 2 asks for MTB_Mann.
        QTest::newRow("Bericht fehlt")
            << u"<berichtsprojekt version=\"1\"><bericht name=\"Rennrad_Mann\"/></berichtsprojekt>"_s << true
            << int(Art::Fehler)
            << u"Die Berichtsdatei \"%1\" enthält keinen Bericht \"MTB_Mann\"; es wird nichts ausgegeben."_s << 0;
    }

    void fehlerDesHalters()
    {
        QFETCH(QString, projekt);
        QFETCH(bool, drucker);
        QFETCH(int, art);
        QFETCH(QString, meldung);
        QFETCH(int, vorschauen);
        // The shipped file is copied only for a null project; other rows either write their own
        // content or leave no file.
        Umgebung u(projekt.isNull());
        if (!projekt.isEmpty() && !projekt.isNull()) {
            QFile f(u.datei(u"RPRahmen.rav"_s));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(projekt.toUtf8());
        }
        if (!drucker)
            u.drucker.pdfDatei.reset();

        Fahrer fahrer(1, 2, u.parameter);
        u.halter.Action_PrintExecute(fahrer, u.t.meldungen);
        QCOMPARE(u.t.meldungen.eintraege().size(), 1);
        QCOMPARE(int(u.t.meldungen.eintraege().first().art), art);
        if (meldung.contains(u"%1"_s))
            meldung = meldung.arg(QDir::toNativeSeparators(u.datei(u"RPRahmen.rav"_s)));
        QCOMPARE(u.t.meldungen.eintraege().first().text, meldung);
        // No row may produce a PDF.
        QVERIFY(!QFile::exists(u.datei(u"blatt.pdf"_s)));
        QCOMPARE(u.ausgabe.vorschauen().size(), vorschauen);
        // The preview carries the holder's preview title.
        if (vorschauen)
            QCOMPARE(u.ausgabe.vorschauen().first()->windowTitle(), u"Morvell-Software - VELOKA Report..."_s);
    }
};

QTEST_MAIN(TestErgebnisblattbericht)
#include "tst_ergebnisblattbericht.moc"
