// The blank data sheets from the main window's three commands and the customer
// sheet from the customer window's "&Drucken", as the application wires them:
// the report, the date, the texts the customer window shows (typed but
// unposted ones included), and the destination by the main window's option
// "Druckvorschau". The print output is the recording substitute; the sheets
// themselves are rendered in tests/reports.

#include "app/anwendung.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/druckausgabe.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenschema.h"
#include "reports/druckedatenblatt.h"
#include "reports/frmdruckekundendaten.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Goes through the run's parameters in order and returns the value of the first one with that
// name. If none has the name, it returns the marker "<fehlt>", so a missing parameter fails every
// comparison below, including the one that expects LogoDatei to hold no text.
QString Wert(const Berichtsauftrag& lauf, const QString& name)
{
    for (const Berichtsparameter& p : lauf.parameter)
        if (p.name == name)
            return p.wert;
    return u"<fehlt>"_s;
}

using Kundenwerte = QList<std::pair<KDatenSpalte::Spalte, QString>>;

// A customer with some fields left empty.
const Kundenwerte& Kundin()
{
    // Built once, on the first call, and kept for the whole program, so the reference stays valid.
    // Columns not listed here, such as Telefon and Armlaenge, stay empty; druckenZeigtDieFelder
    // relies on that when it expects " mm" for armlaenge.
    static const Kundenwerte werte{
        {KDatenSpalte::Name, u"Anna Muster"_s},
        {KDatenSpalte::Namen, u"Muster"_s},
        {KDatenSpalte::Vorname, u"Anna"_s},
        {KDatenSpalte::Strasse, u"Radweg 7"_s},
        {KDatenSpalte::PLZ, u"12345"_s},
        {KDatenSpalte::Wohnort, u"Musterstadt"_s},
        {KDatenSpalte::Koerpergroesse, u"1700"_s},
        {KDatenSpalte::Innenbeinlaenge, u"820"_s},
        {KDatenSpalte::Bemerkung, u"Zeile eins\nZeile zwei"_s},
    };
    return werte;
}

// One customer in "KDaten.DB", stored as the window would post it.
void LegeKundinAn(const QString& verzeichnis, const Kundenwerte& werte = Kundin())
{
    const Tabellenschema& schema = Tabellenschema::KDaten();
    // Creates the table file with its schema before opening it. Tabelle::Oeffnen takes the
    // directory and the file name separately.
    ErzeugeTabellendatei(QDir(verzeichnis).filePath(schema.dateiname), schema);
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, schema.dateiname);
    QStringList felder;
    QStringList platzhalter;
    QVariantList daten;
    // Builds three lists in the same order: the column names, one "?" for each column, and the
    // values. With Kundin() that is nine columns, so nine placeholders and nine values.
    for (const auto& [spalte, wert] : werte) {
        felder << SqlBezeichner(schema.felder[spalte].name);
        platzhalter << u"?"_s;
        daten << wert;
    }
    // The values are bound to the placeholders rather than pasted into the statement text, so
    // texts such as the two-line Bemerkung are stored exactly as given.
    tabelle->ausfuehren(u"INSERT INTO KDaten (%1) VALUES (%2)"_s.arg(felder.join(u", "_s), platzhalter.join(u", "_s)),
                        daten);
}

// The program started on fresh directories with its tables (the customer
// table holding one customer), the main window shown, the print output recorded.
struct Programm {
    // Each temporary directory is removed, with its tables and settings, when the Programm is
    // destroyed.
    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    AufgezeichneteDruckausgabe druck;
    // Declared last so that it is destroyed first, before the recorded print output, the messages
    // and the directories it refers to.
    std::unique_ptr<TVelokaAnwendung> anwendung;

    explicit Programm(const Kundenwerte& kundin = Kundin())
    {
        // All three table files must exist before the application is built. Its windows open the
        // tables while it is being constructed, and a missing table records a message that breaks
        // the tests' check for zero messages.
        LegeKundinAn(programm.path(), kundin);
        for (const Tabellenschema* s : {&Tabellenschema::Frahmen(), &Tabellenschema::Logo()})
            ErzeugeTabellendatei(programm.filePath(s->dateiname), *s);
        // The configuration directory is used directly, with no "VELOKA" subfolder.
        anwendung = std::make_unique<TVelokaAnwendung>(meldungen, dateiauswahl,
                                                       Dienste::Orte{programm.path(), konfiguration.path()});
        anwendung->zeigeHauptfenster();
        // The recording output is set before any command runs, so every report run lands in
        // druck.laeufe().
        anwendung->dienste().setzeDruckausgabe(&druck);
        // Both printing paths get the same fixed date, so the "Datum" parameter is always the text
        // 03.03.2011.
        anwendung->druckeDatenblatt().setzeDatum(QDate(2011, 3, 3));
        anwendung->frmDruckeKundendaten().setzeDatum(QDate(2011, 3, 3));
    }

    // A shorthand for the main window of the running application.
    TfrmVELOKA& haupt() const { return anwendung->frmVELOKA(); }
};

} // namespace

class TestBlattdruck final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The preview option starts switched on. Rows with druckvorschau false switch it off once and
    // expect the printer as the destination.
    void datenblaetter_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<bool>("druckvorschau");
        QTest::addColumn<bool>("berechnet");
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<Berichtsziel>("ziel");
        QTest::newRow("Standard") << u"Standard"_s << true << false << u"Standard_Datenblatt"_s
                                  << Berichtsziel::Vorschau;
        QTest::newRow("Frau nach einer Berechnung")
            << u"Frau"_s << true << true << u"Frau_Datenblatt"_s << Berichtsziel::Vorschau;
        QTest::newRow("Mann ohne Vorschau auf den Drucker")
            << u"Mann"_s << false << false << u"Mann_Datenblatt"_s << Berichtsziel::Drucker;
    }

    // Only the date (and the logo file of the run), computed or not.
    void datenblaetter()
    {
        QFETCH(QString, befehl);
        QFETCH(bool, druckvorschau);
        QFETCH(bool, berechnet);
        Programm p;
        QCOMPARE(p.meldungen.eintraege().size(), 0);
        TfrmVELOKA& haupt = p.haupt();
        // Triggering the checkable option toggles it, here from preview to printer.
        if (!druckvorschau)
            haupt.optDruckvorschau()->trigger();
        if (berechnet) {
            haupt.Namen()->setText(u"Anna"_s);
            // Eight measurements, each written into the entry field that messfeld returns for the
            // given name.
            const std::pair<const char16_t*, const char16_t*> werte[] = {
                {u"Koerperl", u"1700"},    {u"Arml", u"600"},          {u"Unterarml", u"330"}, {u"Innenbeinl", u"820"},
                {u"Oberschenkel", u"430"}, {u"Unterschenkel", u"420"}, {u"Rumpfl", u"580"},    {u"Schulterl", u"380"},
            };
            for (const auto& [feld, wert] : werte)
                haupt.messfeld(QString::fromUtf16(feld))->setText(QString::fromUtf16(wert));
            // The sheet is blank either way: a completed calculation must not add parameters to
            // the run.
            haupt.btnBerechnen()->trigger();
            QVERIFY(!haupt.ohneErgebnis());
        }
        // Picks the command from the row's text. Any text other than "Standard" or "Frau" leads to
        // the Mann sheet.
        QAction* aktion = befehl == "Standard"_L1 ? haupt.Action_Datenblatt_Standard()
                          : befehl == "Frau"_L1   ? haupt.Action_Datenblatt_Frau()
                                                  : haupt.Action_Datenblatt_Mann();
        aktion->trigger();

        QCOMPARE(p.meldungen.eintraege().size(), 0);
        QCOMPARE(p.druck.laeufe().size(), 1);
        const Berichtsauftrag& lauf = p.druck.laeufe().first();
        QTEST(lauf.bericht, "bericht");
        // The report project is taken from the program directory, not from the working directory.
        QCOMPARE(lauf.projektdatei, QDir(p.programm.path()).filePath(u"RPReport.rav"_s));
        QTEST(lauf.einstellungen.ziel, "ziel");
        QVERIFY(!lauf.einstellungen.ausgabeoptionen);
        // Exactly Datum and LogoDatei, whether or not a frame was computed.
        QCOMPARE(lauf.parameter.size(), 2);
        QCOMPARE(Wert(lauf, u"Datum"_s), u"03.03.2011"_s);
        QCOMPARE(Wert(lauf, u"LogoDatei"_s), QString()); // no logo stored
    }

    void druckenZeigtDieFelder_data()
    {
        QTest::addColumn<bool>("druckvorschau");
        QTest::addColumn<Berichtsziel>("ziel");
        QTest::newRow("mit Vorschau") << true << Berichtsziel::Vorschau;
        QTest::newRow("ohne Vorschau auf den Drucker") << false << Berichtsziel::Drucker;
    }

    // The stored record with one measurement typed over and not posted.
    void druckenZeigtDieFelder()
    {
        QFETCH(bool, druckvorschau);
        Programm p;
        QCOMPARE(p.meldungen.eintraege().size(), 0);
        if (!druckvorschau)
            p.haupt().optDruckvorschau()->trigger();
        p.haupt().Kunden_Datenbank_Action()->trigger();
        TfrmKunden& kunden = p.anwendung->frmKunden();
        QVERIFY(kunden.isVisible());

        // steuerelement gives the widget bound to a column. The cast fails, and the test stops, if
        // that widget is not a line edit.
        auto* koerper = qobject_cast<QLineEdit*>(kunden.steuerelement(KDatenSpalte::Koerpergroesse));
        QVERIFY(koerper);
        QCOMPARE(koerper->text(), u"1700"_s);
        koerper->setFocus();
        // Selecting all and then typing replaces 1700 with 1911 without posting it. The sheet must
        // show the typed text, while the table keeps the stored value.
        koerper->selectAll();
        QTest::keyClicks(koerper, u"1911"_s);
        kunden.action_Kundenstammblatt()->trigger();

        QCOMPARE(p.meldungen.eintraege().size(), 0);
        QCOMPARE(p.druck.laeufe().size(), 1);
        const Berichtsauftrag& lauf = p.druck.laeufe().first();
        QCOMPARE(lauf.bericht, u"Kundenstamm"_s);
        QCOMPARE(lauf.projektdatei, QDir(p.programm.path()).filePath(u"RPReport.rav"_s));
        QTEST(lauf.einstellungen.ziel, "ziel");
        QCOMPARE(Wert(lauf, u"name"_s), u"Muster"_s);
        QCOMPARE(Wert(lauf, u"namen"_s), u"Anna Muster"_s);
        // PLZ and Wohnort are joined into one parameter with " - " between them.
        QCOMPARE(Wert(lauf, u"plz_wohnort"_s), u"12345 - Musterstadt"_s);
        QCOMPARE(Wert(lauf, u"bemerkung"_s), u"Zeile eins\nZeile zwei"_s);
        QCOMPARE(Wert(lauf, u"koerpergroesse"_s), u"1911 mm"_s);
        QCOMPARE(Wert(lauf, u"innenbeinlaenge"_s), u"820 mm"_s);
        // An empty measurement still gets the unit suffix, which leaves only " mm".
        QCOMPARE(Wert(lauf, u"armlaenge"_s), u" mm"_s);
        QCOMPARE(Wert(lauf, u"Datum"_s), u"03.03.2011"_s);
        // Printing posts nothing.
        QCOMPARE(kunden.TKDaten().wertIn(kunden.TKDaten().aktuelleZeile(), KDatenSpalte::Koerpergroesse).toString(),
                 u"1700"_s);
    }

    // A record whose every printed field holds a value of its own: each
    // parameter carries its own field's value, none another's.
    void jederWertAnSeinemPlatz()
    {
        // Every field holds a distinct value, so a parameter filled from the wrong column shows up
        // at once. The parameter "name" gets the Namen column and "namen" gets the Name column.
        Programm p({
            {KDatenSpalte::Name, u"Fahrer-Name"_s},
            {KDatenSpalte::Namen, u"Nachname"_s},
            {KDatenSpalte::Vorname, u"Vorname"_s},
            {KDatenSpalte::Strasse, u"Straße 1"_s},
            {KDatenSpalte::PLZ, u"11111"_s},
            {KDatenSpalte::Wohnort, u"Wohnort"_s},
            {KDatenSpalte::Telefon, u"0711-1"_s},
            {KDatenSpalte::Telefax, u"0711-2"_s},
            {KDatenSpalte::Email, u"a@b.de"_s},
            {KDatenSpalte::Bemerkung, u"Bemerkung"_s},
            {KDatenSpalte::Koerpergroesse, u"1801"_s},
            {KDatenSpalte::Armlaenge, u"602"_s},
            {KDatenSpalte::Unterarmlaenge, u"303"_s},
            {KDatenSpalte::Innenbeinlaenge, u"804"_s},
            {KDatenSpalte::Rumpflaenge, u"505"_s},
            {KDatenSpalte::Schulterbreite, u"406"_s},
            {KDatenSpalte::Oberschlaenge, u"407"_s},
            {KDatenSpalte::Unterschlaenge, u"408"_s},
        });
        p.haupt().Kunden_Datenbank_Action()->trigger();
        p.anwendung->frmKunden().action_Kundenstammblatt()->trigger();

        QCOMPARE(p.meldungen.eintraege().size(), 0);
        QCOMPARE(p.druck.laeufe().size(), 1);
        // The list comparison is ordered, so this checks the count of 19, each name, each value
        // and the sequence of the parameters.
        const QList<Berichtsparameter> erwartet{
            {u"name"_s, u"Nachname"_s},
            {u"namen"_s, u"Fahrer-Name"_s},
            {u"vorname"_s, u"Vorname"_s},
            {u"strasse"_s, u"Straße 1"_s},
            {u"plz_wohnort"_s, u"11111 - Wohnort"_s},
            {u"telefon"_s, u"0711-1"_s},
            {u"telefax"_s, u"0711-2"_s},
            {u"email"_s, u"a@b.de"_s},
            {u"bemerkung"_s, u"Bemerkung"_s},
            {u"koerpergroesse"_s, u"1801 mm"_s},
            {u"armlaenge"_s, u"602 mm"_s},
            {u"unterarmlaenge"_s, u"303 mm"_s},
            {u"innenbeinlaenge"_s, u"804 mm"_s},
            {u"rumpflaenge"_s, u"505 mm"_s},
            {u"schulterbreite"_s, u"406 mm"_s},
            {u"oberschenkellaenge"_s, u"407 mm"_s},
            {u"unterschenkellaenge"_s, u"408 mm"_s},
            {u"Datum"_s, u"03.03.2011"_s},
            {u"LogoDatei"_s, QString()},
        };
        QCOMPARE(p.druck.laeufe().first().parameter, erwartet);
    }
};

// Creates the application object the widgets need and runs every private slot of the class as a
// test.
QTEST_MAIN(TestBlattdruck)
#include "tst_blattdruck.moc"
