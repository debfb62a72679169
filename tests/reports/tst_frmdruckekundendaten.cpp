// The customer sheet holder: its project and output settings and the 18
// parameters on the recording print output, the logo file of each run, and
// the shipped "Kundenstamm" rendered to a PDF by the real engine. The command
// through the real customer window is tested with the application (tests/app).

#include "platform/berichtsausgabe.h"
#include "platform/druckausgabe.h"
#include "reports/ergebnisblatt.h"
#include "reports/frmdruckekundendaten.h"
#include "reports/kundenstammblatt.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Parameterliste = Kundenstammblatt::Parameterliste;

// A record with every field set to a distinct value, so each expected parameter traces back to one
// input; the eight measurements are millimetre figures the sheet shows with " mm" appended.
Kundenstammblatt::Eingaben Vollstaendig()
{
    Kundenstammblatt::Eingaben e;
    e.name = u"Muster"_s;
    e.namen = u"Anna Muster"_s;
    e.vorname = u"Anna"_s;
    e.strasse = u"Radweg 7"_s;
    e.plz = u"12345"_s;
    e.wohnort = u"Musterstadt"_s;
    e.telefon = u"0711 123456"_s;
    e.telefax = u"0711 123457"_s;
    e.email = u"anna@example.org"_s;
    e.bemerkung = u"Knie links empfindlich.\nFährt im Winter Rolle."_s;
    e.koerpergroesse = u"1700"_s;
    e.armlaenge = u"600"_s;
    e.unterarmlaenge = u"330"_s;
    e.innenbeinlaenge = u"820"_s;
    e.rumpflaenge = u"580"_s;
    e.schulterbreite = u"380"_s;
    e.oberschenkellaenge = u"430"_s;
    e.unterschenkellaenge = u"420"_s;
    return e;
}

// Reduces a run to its name/value pairs in the order the run lists them, so a whole list compares
// in one step and a change of order fails too.
Parameterliste Parameter(const Berichtsauftrag& lauf)
{
    Parameterliste p;
    for (const Berichtsparameter& b : lauf.parameter)
        p.append({b.name, b.wert});
    return p;
}

// A failed open is recorded by QVERIFY but only leaves this helper, so the caller carries on.
void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

// init gives each test function new services, a new holder and a new working directory, so runs,
// messages and files never carry over between tests.
class TestFrmDruckeKundendaten final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testdienste> m_t;
    // Records every run instead of printing; init hands it to the services, and the tests on the
    // real engine swap in their own output.
    AufgezeichneteDruckausgabe m_ausgabe;
    std::unique_ptr<TfrmDruckeKundendaten> m_halter;
    // The working directory from before init, which cleanup makes current again.
    QString m_vorher;
    std::unique_ptr<QTemporaryDir> m_arbeit;

    // Earlier runs are cleared first, so the result holds only what this command issued. Null
    // means zero runs or more than one, so the callers' QVERIFY also checks there was exactly one.
    // The pointer points into the recorder and goes stale with the next call.
    const Berichtsauftrag* drucke(const Kundenstammblatt::Eingaben& e, bool vorschau = true)
    {
        m_ausgabe.leeren();
        m_halter->action_KundenstammblattExecute(e, vorschau);
        return m_ausgabe.laeufe().size() == 1 ? &m_ausgabe.laeufe().first() : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_t = std::make_unique<Testdienste>();
        // The output is set before the holder is built from the services.
        m_t->dienste.setzeDruckausgabe(&m_ausgabe);
        m_halter = std::make_unique<TfrmDruckeKundendaten>(m_t->dienste);
        // A fixed date, so "Datum" is always 03.03.2011 and the suggested PDF name is predictable.
        m_halter->setzeDatum(QDate(2011, 3, 3));
        // "LogoDat.bmp" goes into the working directory of the run.
        m_vorher = QDir::currentPath();
        m_arbeit = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_arbeit->path()));
    }

    void cleanup()
    {
        // The old directory becomes current again before the temporary one is deleted, and the
        // holder goes before the services it was built from.
        QDir::setCurrent(m_vorher);
        m_halter.reset();
        m_arbeit.reset();
        m_t.reset();
    }

    void projektUndAusgabeeinstellungen_data()
    {
        QTest::addColumn<bool>("vorschau");
        QTest::addColumn<Berichtsziel>("ziel");
        // The preview flag alone picks the target: true gives the preview, false the printer.
        QTest::newRow("Druckvorschau") << true << Berichtsziel::Vorschau;
        QTest::newRow("ohne Druckvorschau") << false << Berichtsziel::Drucker;
    }

    void projektUndAusgabeeinstellungen()
    {
        QFETCH(bool, vorschau);
        QCOMPARE(m_halter->objectName(), u"frmDruckeKundendaten"_s);
        QCOMPARE(m_halter->windowTitle(), u"Drucken"_s);
        // Building the holder shows no window; only the run issued by the command is checked.
        QVERIFY(!m_halter->isVisible());

        const Berichtsauftrag* lauf = drucke(Vollstaendig(), vorschau);
        QVERIFY(lauf);
        // The project file is looked up in the program directory of the test services, not in the
        // working directory.
        QCOMPARE(lauf->projektdatei, QDir(m_t->programm.path()).filePath(u"RPReport.rav"_s));
        QCOMPARE(lauf->bericht, u"Kundenstamm"_s);
        const Berichtseinstellungen& e = lauf->einstellungen;
        QTEST(e.ziel, "ziel");
        QVERIFY(!e.ausgabeoptionen);
        QCOMPARE(e.statustitel, u"VELOKA - Report Status"_s);
        QCOMPARE(e.statusErstellen, u"Erstelle Seite %p"_s);
        QCOMPARE(e.statusDrucken, u"Drucke Seite %p"_s);
        QCOMPARE(e.vorschautitel, u"VELOKA - Vorschau Kundenstammblatt..."_s);
        // An invalid size means no preview size is set.
        QVERIFY(!e.vorschaugroesse.isValid());
        QCOMPARE(e.vorschauzoom, 100);
        QCOMPARE(e.druckauftrag, u"VELOKAPro Report"_s);
        QCOMPARE(e.druckskalierungX, 100.0);
        QCOMPARE(e.druckskalierungY, 100.0);
        QCOMPARE(e.einheit, Berichtseinheit::Zoll);
        // Built from the full name and the fixed date in day.month.year form.
        QCOMPARE(e.pdfVorschlag, u"Kundenstamm Anna Muster 03.03.2011.pdf"_s);
        QCOMPARE(e.dokumenttitel, u"Kunde: Anna Muster"_s);
        // A complete record raises no message.
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);
    }

    // The 18 parameters in their order, then the logo file; nothing is checked.
    void parameter_data()
    {
        QTest::addColumn<bool>("leer");
        QTest::addColumn<Parameterliste>("erwartet");
        QTest::newRow("voller Satz") << false
                                     << Parameterliste{
                                            {u"name"_s, u"Muster"_s},
                                            {u"namen"_s, u"Anna Muster"_s},
                                            {u"vorname"_s, u"Anna"_s},
                                            {u"strasse"_s, u"Radweg 7"_s},
                                            {u"plz_wohnort"_s, u"12345 - Musterstadt"_s},
                                            {u"telefon"_s, u"0711 123456"_s},
                                            {u"telefax"_s, u"0711 123457"_s},
                                            {u"email"_s, u"anna@example.org"_s},
                                            {u"bemerkung"_s, u"Knie links empfindlich.\nFährt im Winter Rolle."_s},
                                            {u"koerpergroesse"_s, u"1700 mm"_s},
                                            {u"armlaenge"_s, u"600 mm"_s},
                                            {u"unterarmlaenge"_s, u"330 mm"_s},
                                            {u"innenbeinlaenge"_s, u"820 mm"_s},
                                            {u"rumpflaenge"_s, u"580 mm"_s},
                                            {u"schulterbreite"_s, u"380 mm"_s},
                                            {u"oberschenkellaenge"_s, u"430 mm"_s},
                                            {u"unterschenkellaenge"_s, u"420 mm"_s},
                                            {u"Datum"_s, u"03.03.2011"_s},
                                            {u"LogoDatei"_s, QString()},
                                        };
        Parameterliste leer;
        for (const QString& n : {u"name"_s, u"namen"_s, u"vorname"_s, u"strasse"_s})
            leer.append({n, QString()});
        // With an empty postcode and town only the joining " - " is left, just as the full record
        // gives "12345 - Musterstadt"; each measurement likewise keeps its " mm".
        leer.append({u"plz_wohnort"_s, u" - "_s});
        for (const QString& n : {u"telefon"_s, u"telefax"_s, u"email"_s, u"bemerkung"_s})
            leer.append({n, QString()});
        for (const QString& n :
             {u"koerpergroesse"_s, u"armlaenge"_s, u"unterarmlaenge"_s, u"innenbeinlaenge"_s, u"rumpflaenge"_s,
              u"schulterbreite"_s, u"oberschenkellaenge"_s, u"unterschenkellaenge"_s})
            leer.append({n, u" mm"_s});
        leer.append({u"Datum"_s, u"03.03.2011"_s});
        // These tests write no logo table, so the logo parameter stays empty for both records.
        leer.append({u"LogoDatei"_s, QString()});
        QTest::newRow("leerer Satz") << true << leer;
    }

    void parameter()
    {
        QFETCH(bool, leer);
        // Default-constructed input stands for the empty record.
        const Berichtsauftrag* lauf = drucke(leer ? Kundenstammblatt::Eingaben() : Vollstaendig());
        QVERIFY(lauf);
        QTEST(Parameter(*lauf), "erwartet");
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);
    }

    // Written for each run; a stale file is never named, nor one of an earlier run.
    void logodatei()
    {
        // The path lies in the working directory that init made current.
        const QString datei = QDir(m_arbeit->path()).filePath(u"LogoDat.bmp"_s);
        // A leftover file holding "alt"; it must not be named while no logo table exists.
        Schreibe(datei, "alt");
        const Berichtsauftrag* ohne = drucke(Vollstaendig());
        QVERIFY(ohne);
        QCOMPARE(Parameter(*ohne).last(), std::pair(u"LogoDatei"_s, QString()));

        const QByteArray logo = EinfarbigesBmp(Qt::darkGreen);
        // With a logo table in the program directory, the next run writes its logo bytes into the
        // working directory over the old file and names the full path as the last parameter.
        SchreibeLogotabelle(m_t->programm.path(), logo);
        const Berichtsauftrag* mit = drucke(Vollstaendig());
        QVERIFY(mit);
        QCOMPARE(Parameter(*mit).last(), std::pair(u"LogoDatei"_s, datei));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds exactly the table's logo, not the stale "alt".
        QCOMPARE(f.readAll(), logo);
    }

    // The shipped sheet on the real engine: one A4 page that shows every value
    // and the logo; an empty record prints too.
    void gedrucktesBlatt_data()
    {
        QTest::addColumn<bool>("leer");
        QTest::newRow("voller Satz") << false;
        QTest::newRow("leerer Satz") << true;
    }

    void gedrucktesBlatt()
    {
        QFETCH(bool, leer);
        // Real output with recorded messages, a fixed storage choice and a test printer, so the
        // shipped project runs through the engine and ends in a PDF.
        AufgezeichneteMeldungen meldungen;
        FesteSpeicherauswahl speicherauswahl;
        Testdrucker drucker;
        Berichtsausgabe ausgabe{meldungen, speicherauswahl, drucker, m_t->programm.path()};
        ausgabe.setzeStatusverzoegerung(60000);
        // Replaces the recorder for this test only; init builds new services for the next test.
        m_t->dienste.setzeDruckausgabe(&ausgabe);
        // The shipped project file is copied from the build's program directory into the test
        // program directory, where the engine reads it.
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            QDir(m_t->programm.path()).filePath(u"RPReport.rav"_s)));
        // A 320×120 logo, which must come out as the only bitmap in the PDF.
        SchreibeLogotabelle(m_t->programm.path(), EinfarbigesBmp(Qt::darkGreen, QSize(320, 120)));
        // The test printer writes its page to this path.
        drucker.pdfDatei = QDir(m_arbeit->path()).filePath(u"kunde.pdf"_s);

        const Kundenstammblatt::Eingaben e = leer ? Kundenstammblatt::Eingaben() : Vollstaendig();
        // Without preview the run goes to the printer, so exactly one printer call is expected.
        m_halter->action_KundenstammblattExecute(e, false);
        QCOMPARE(meldungen.eintraege().size(), 0);
        QCOMPARE(drucker.aufrufe, 1);
        const PdfInfo info = LiesPdfInfo(*drucker.pdfDatei);
        QVERIFY(info.gelesen);
        QCOMPARE(info.seiten, 1);
        // 595.3 × 841.9 points is A4 (210 × 297 mm), with one point of slack for rounding.
        QVERIFY(qAbs(info.groesse.width() - 595.3) < 1 && qAbs(info.groesse.height() - 841.9) < 1);
        // The PDF title equals the print job name from the run settings, not the document title.
        QCOMPARE(info.titel, u"VELOKAPro Report"_s);
        QCOMPARE(PdfBitmaps(*drucker.pdfDatei), 1);

        // The PDF sets "fl" and "fi" as ligatures.
        const QString text = PdfText(*drucker.pdfDatei).normalized(QString::NormalizationForm_KC).simplified();
        // The fixed labels of the sheet, plus the date line built from the fixed date.
        for (const QString& beschriftung : {u"Kundenstammblatt"_s, u"Anschrift"_s, u"Körpermaße"_s, u"Innenbeinlänge"_s,
                                            u"Bemerkung"_s, u"Datum: 03.03.2011"_s})
            QVERIFY2(text.contains(beschriftung), qPrintable(beschriftung + u"\n"_s + text));
        // Every value the sheet is given must appear, and a multi-line value such as the remark is
        // checked line by line with its blanks collapsed. For the empty record " - " becomes "-"
        // and an empty line becomes "", which any text contains.
        for (const auto& [name, wert] : Kundenstammblatt::Parameter(e, QDate(2011, 3, 3)))
            for (const QString& zeile : wert.split(u'\n'))
                QVERIFY2(text.contains(zeile.simplified()), qPrintable(name + u": "_s + zeile + u"\n"_s + text));
    }

    // The engine's own message naming what is missing, and nothing printed.
    void fehlendesProjekt_data()
    {
        QTest::addColumn<QByteArray>("projekt"); // empty: no file
        QTest::addColumn<QString>("genannt");
        QTest::newRow("Projektdatei fehlt") << QByteArray() << u"RPReport.rav"_s;
        // A readable project that has no report named "Kundenstamm".
        QTest::newRow("Bericht fehlt")
            << QByteArray(R"(<berichtsprojekt version="1"><bericht name="Anderes"/></berichtsprojekt>)")
            << u"Kundenstamm"_s;
        // Cut off in the middle of a tag, so it cannot be parsed; the message must say
        // "fehlerhaft".
        QTest::newRow("Datei beschädigt") << QByteArray("<berichtsprojekt version=\"1\"><bericht") << u"fehlerhaft"_s;
    }

    void fehlendesProjekt()
    {
        QFETCH(QByteArray, projekt);
        QFETCH(QString, genannt);
        AufgezeichneteMeldungen meldungen;
        FesteSpeicherauswahl speicherauswahl;
        Testdrucker drucker;
        Berichtsausgabe ausgabe{meldungen, speicherauswahl, drucker, m_t->programm.path()};
        m_t->dienste.setzeDruckausgabe(&ausgabe);
        // The first row writes nothing, so no project file exists at all.
        if (!projekt.isEmpty())
            Schreibe(QDir(m_t->programm.path()).filePath(u"RPReport.rav"_s), projekt);
        drucker.pdfDatei = QDir(m_arbeit->path()).filePath(u"kunde.pdf"_s);

        m_halter->action_KundenstammblattExecute(Vollstaendig(), false);
        // Nothing reaches the printer and no PDF is left behind.
        QCOMPARE(drucker.aufrufe, 0);
        QVERIFY(!QFile::exists(*drucker.pdfDatei));
        // Exactly one message, of kind error, that names the missing or faulty part.
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, Meldungen::Art::Fehler);
        QVERIFY2(meldungen.eintraege().first().text.contains(genannt), qPrintable(meldungen.eintraege().first().text));
    }
};

QTEST_MAIN(TestFrmDruckeKundendaten)
#include "tst_frmdruckekundendaten.moc"
