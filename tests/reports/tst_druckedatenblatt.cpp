// The blank data sheet holder: its project and output settings and the date on
// the recording print output, the measuring pictures it names, and the three
// shipped sheets rendered to PDF by the real engine. The commands through the
// real main window are tested with the application (tests/app).

#include "platform/berichtsausgabe.h"
#include "platform/berichtszeichnungen.h"
#include "platform/druckausgabe.h"
#include "reports/datenblattzeichnungen.h"
#include "reports/druckedatenblatt.h"
#include "settings/record/hilfebilder.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;
using Art = Datenblatt::Art;

// Registering the enum as a metatype lets QTest::addColumn and QFETCH carry Art values in the
// data-driven tests.
Q_DECLARE_METATYPE(Datenblatt::Art)

namespace {

// The share of pixels of a drawing rendered on white that are not white.
double Tintenanteil(const Berichtsbild& bild)
{
    // Each drawing goes onto the same fixed-size RGB32 canvas filled white, so any pixel that is
    // not pure white counts as ink.
    QImage flaeche(228, 287, QImage::Format_RGB32);
    flaeche.fill(Qt::white);
    {
        // The painter lives in its own block so it has finished painting before the pixels are
        // read.
        QPainter maler(&flaeche);
        bild.zeichne(maler, QRectF(0, 0, 228, 287));
    }
    qsizetype tinte = 0;
    for (int y = 0; y < flaeche.height(); ++y)
        for (int x = 0; x < flaeche.width(); ++x)
            tinte += flaeche.pixel(x, y) != qRgb(255, 255, 255);
    // The canvas holds 228 × 287 = 65436 pixels, so 3272 inked pixels give a share of about 0.05.
    return double(tinte) / double(flaeche.width() * flaeche.height());
}

} // namespace

class TestDruckeDatenblatt final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testdienste> m_t;
    // Its address goes to the services in init, and every test starts by emptying it, because the
    // member outlives each test.
    AufgezeichneteDruckausgabe m_ausgabe;
    // Built anew in each init from the services of m_t.
    std::unique_ptr<TdruckeDatenblatt> m_halter;
    // The working directory before the test, restored in cleanup.
    QString m_vorher;
    // Made the current directory in init, so files written to relative paths during a test land in
    // a fresh place.
    std::unique_ptr<QTemporaryDir> m_arbeit;

    // Runs the command of the holder that matches the sheet, passing the preview flag through.
    void drucke(Art art, bool vorschau)
    {
        switch (art) {
        case Art::Standard:
            m_halter->Action_Datenblatt_StandardExecute(vorschau);
            break;
        case Art::Frau:
            m_halter->Action_Datenblatt_FrauExecute(vorschau);
            break;
        case Art::Mann:
            m_halter->Action_Datenblatt_MannExecute(vorschau);
            break;
        }
    }

private Q_SLOTS:
    // The print output is set before the holder is built, and the date is fixed so the Datum
    // parameter is always 03.03.2011.
    void init()
    {
        m_t = std::make_unique<Testdienste>();
        m_t->dienste.setzeDruckausgabe(&m_ausgabe);
        m_ausgabe.leeren();
        m_halter = std::make_unique<TdruckeDatenblatt>(m_t->dienste);
        m_halter->setzeDatum(QDate(2011, 3, 3));
        m_vorher = QDir::currentPath();
        m_arbeit = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_arbeit->path()));
    }

    // The old directory is restored before the temporary one is deleted, and the holder goes
    // before the services it was built from.
    void cleanup()
    {
        QDir::setCurrent(m_vorher);
        m_halter.reset();
        m_arbeit.reset();
        m_t.reset();
    }

    // The two rows with preview expect the preview as target, while the Mann row without preview
    // expects the printer.
    void dreiBlaetter_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<bool>("vorschau");
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<Berichtsziel>("ziel");
        QTest::addColumn<QString>("titel"); // of a PDF saved from it
        QTest::newRow("Standard") << Art::Standard << true << u"Standard_Datenblatt"_s << Berichtsziel::Vorschau
                                  << u"Datenblatt Körpermaße"_s;
        QTest::newRow("Frau") << Art::Frau << true << u"Frau_Datenblatt"_s << Berichtsziel::Vorschau
                              << u"Datenblatt Körpermaße – Frau"_s;
        QTest::newRow("Mann ohne Vorschau")
            << Art::Mann << false << u"Mann_Datenblatt"_s << Berichtsziel::Drucker << u"Datenblatt Körpermaße – Mann"_s;
    }

    // The report of the command, the date, the holder's output settings.
    void dreiBlaetter()
    {
        QFETCH(Art, art);
        QFETCH(bool, vorschau);
        // The holder's name, title and hidden state are checked before anything is printed.
        QCOMPARE(m_halter->objectName(), u"druckeDatenblatt"_s);
        QCOMPARE(m_halter->windowTitle(), u"Leeres Datenblatt..."_s);
        QVERIFY(!m_halter->isVisible());

        drucke(art, vorschau);
        // One command must record exactly one report run.
        QCOMPARE(m_ausgabe.laeufe().size(), 1);
        const Berichtsauftrag& lauf = m_ausgabe.laeufe().first();
        QTEST(lauf.bericht, "bericht");
        // The project file is looked up in the program directory of the test services.
        QCOMPARE(lauf.projektdatei, QDir(m_t->programm.path()).filePath(u"RPReport.rav"_s));
        // Only the name of the second parameter is checked, not the logo path it carries.
        QCOMPARE(lauf.parameter.size(), 2);
        QCOMPARE(lauf.parameter[0].name, u"Datum"_s);
        QCOMPARE(lauf.parameter[0].wert, u"03.03.2011"_s);
        QCOMPARE(lauf.parameter[1].name, u"LogoDatei"_s);
        const Berichtseinstellungen& e = lauf.einstellungen;
        QTEST(e.ziel, "ziel");
        QVERIFY(!e.ausgabeoptionen);
        QCOMPARE(e.statustitel, u"VELOKA Datenblatt Status..."_s);
        QCOMPARE(e.statusErstellen, u"Erstelle Seite %p"_s);
        QCOMPARE(e.statusDrucken, u"Drucke Seite %p"_s);
        QCOMPARE(e.vorschautitel, u"Morvell-Software - VELOKA Datenblatt..."_s);
        QCOMPARE(e.vorschaugroesse, QSize(1000, 800));
        QCOMPARE(e.vorschauzoom, 100);
        QCOMPARE(e.druckauftrag, u"Morvell-Software - VELOKA Datenblatt"_s);
        QTEST(e.dokumenttitel, "titel");
        QCOMPARE(e.druckskalierungX, 100.0);
        QCOMPARE(e.druckskalierungY, 100.0);
        QCOMPARE(e.einheit, Berichtseinheit::Zentimeter);
        // A correct run leaves no messages behind.
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);
    }

    // Each measuring picture is put together with its parts and draws something.
    void messbilder()
    {
        Berichtszeichnungen zeichnungen;
        RegistriereDatenblattZeichnungen(zeichnungen);
        // Each picture set names a file for the standard, the woman's and the man's sheet, and all
        // three must be registered drawings.
        for (const Hilfebildsatz& satz : Hilfebildsaetze) {
            for (std::string_view datei : {satz.standard, satz.frau, satz.mann}) {
                QString name = QString::fromLatin1(datei.data(), qsizetype(datei.size()));
                // The last four characters, the file ending, are dropped, because drawings are
                // registered under the bare name.
                name.chop(4);
                const auto bild = zeichnungen.bild(name);
                QVERIFY2(bild, qPrintable(name));
                // More than 5% of the canvas must be inked, so an empty or nearly empty drawing
                // fails.
                QVERIFY2(Tintenanteil(*bild) > 0.05, qPrintable(name));
            }
        }
    }

    void gedrucktesBlatt_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Standard") << Art::Standard << u"Datenblatt Körpermaße"_s;
        QTest::newRow("Frau") << Art::Frau << u"Datenblatt Körpermaße – Frau"_s;
        QTest::newRow("Mann") << Art::Mann << u"Datenblatt Körpermaße – Mann"_s;
    }

    // One A4 page with its captions, the date, the logo and the eight pictures.
    void gedrucktesBlatt()
    {
        QFETCH(Art, art);
        QFETCH(QString, titel);
        AufgezeichneteMeldungen meldungen;
        FesteSpeicherauswahl speicherauswahl;
        Testdrucker drucker;
        // The real report output, with its own message recorder, a fixed storage choice and a test
        // printer, replaces the recording output of init.
        Berichtsausgabe ausgabe{meldungen, speicherauswahl, drucker, m_t->programm.path()};
        RegistriereDatenblattZeichnungen(ausgabe.zeichnungen());
        ausgabe.setzeStatusverzoegerung(60000);
        m_t->dienste.setzeDruckausgabe(&ausgabe);
        // The shipped project file is copied from the build's program directory, so the engine
        // renders the real sheet.
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            QDir(m_t->programm.path()).filePath(u"RPReport.rav"_s)));
        // A solid dark green 320 × 120 bitmap serves as the logo, the one picture expected as a
        // bitmap in the PDF.
        SchreibeLogotabelle(m_t->programm.path(), EinfarbigesBmp(Qt::darkGreen, QSize(320, 120)));
        // The test printer writes its PDF into the temporary working directory.
        drucker.pdfDatei = QDir(m_arbeit->path()).filePath(u"blatt.pdf"_s);

        // Without preview the report goes to the printer and so into the PDF.
        drucke(art, false);
        QCOMPARE(meldungen.eintraege().size(), 0);
        QCOMPARE(drucker.aufrufe, 1);
        const PdfInfo info = LiesPdfInfo(*drucker.pdfDatei);
        QVERIFY(info.gelesen);
        QCOMPARE(info.seiten, 1);
        // 595.3 × 841.9 points is A4 at 72 points per inch; a tolerance of one point absorbs
        // rounding.
        QVERIFY(qAbs(info.groesse.width() - 595.3) < 1 && qAbs(info.groesse.height() - 841.9) < 1);
        QCOMPARE(info.titel, u"Morvell-Software - VELOKA Datenblatt"_s);
        QCOMPARE(PdfBitmaps(*drucker.pdfDatei), 1); // the logo; the pictures are drawn as vectors

        // The PDF sets "fl" and "fi" as ligatures.
        const QString text = PdfText(*drucker.pdfDatei).normalized(QString::NormalizationForm_KC).simplified();
        // Compatibility normalisation splits the ligatures back into letters and simplified()
        // collapses line breaks, so each caption can be found as one string; on failure the whole
        // text is shown.
        for (const QString& beschriftung :
             {titel, u"Datum: 03.03.2011"_s, u"Name"_s, u"PLZ / Wohnort"_s, u"Fahrstil:"_s, u"gelegentlich"_s,
              u"Geschlecht:"_s, u"männlich"_s, u"Trekking- o. Reiserad"_s, u"Körpergröße"_s, u"Armlänge"_s,
              u"Unterarmlänge"_s, u"Innenbeinlänge"_s, u"Oberschenkellänge"_s, u"Unterschenkellänge"_s, u"Rumpflänge"_s,
              u"Schulterbreite"_s})
            QVERIFY2(text.contains(beschriftung), qPrintable(beschriftung + u"\n"_s + text));
    }
};

QTEST_MAIN(TestDruckeDatenblatt)
#include "tst_druckedatenblatt.moc"
