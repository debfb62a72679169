// The correspondence between the main window's entries and a customer record,
// both ways, without any window.

#include "customers/kundenabgleich.h"
#include "platform/tabellenschema.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Kundenabgleich;

namespace {

// Builds a rider with every required field filled and every code in range. From this state
// ErstesLeeresFeld finds nothing and Einlesen converts without error. Its values come back in the
// expectations below, for example Unterarmlaenge "350" and Oberschlaenge "480".
TFahrerdaten vollstaendig()
{
    TFahrerdaten d;
    d.Name = "Müller";
    d.Fahrstil = 1;
    d.Geschlecht = 1;
    d.Rahmentyp = Rahmentyp::Trekkingrad;
    d.Koerpergroesse = "1850";
    d.Armlaenge = "640";
    d.Unterarmlaenge = "350";
    d.Innenbeinlaenge = "880";
    d.Rumpflaenge = "620";
    d.Schulterbreite = "420";
    d.Oberschlaenge = "480";
    d.Unterschlaenge = "520";
    return d;
}

// Turns entries into a customer record the way the main window would. Each (column, value) pair
// from NeuerKundensatz is written under its column. A column the list does not name stays a null
// QString, and the order test checks exactly that for the address columns.
Kundensatz satzAus(const TFahrerdaten& d)
{
    Kundensatz s;
    for (const auto& [spalte, wert] : NeuerKundensatz(d))
        s[spalte] = wert;
    return s;
}

} // namespace

// Checks Kundenabgleich in both directions: entries to record with NeuerKundensatz, and record
// back to entries with Einlesen. It also checks the table of required fields that ErstesLeeresFeld
// walks in either form.
class TestKundenabgleich : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leeresFeldNenntSeineMeldung_data();
    void leeresFeldNenntSeineMeldung();
    void neuerSatzInDerReihenfolgeDerUebernahme();
    void neuerSatzKuerztAufFeldgroessen_data();
    void neuerSatzKuerztAufFeldgroessen();
    void codesWerdenUmgewandelt_data();
    void codesWerdenUmgewandelt();
    void hinUndZurueckGibtDieEintraege();
};

// Builds one row per required field, keyed by its place in Pflichtfelder(). The four arrays are
// parallel. A field added to the table therefore needs one element at the same position in each
// array, or the rows shift against the table.
void TestKundenabgleich::leeresFeldNenntSeineMeldung_data()
{
    QTest::addColumn<int>("stelle");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("hauptfeld");
    QTest::addColumn<QString>("kundenfeld");
    const char* namen[] = {"Name", "Koerpergroesse", "Armlaenge", "Unterarmlaenge", "Innenbeinlaenge",
                           "Rumpflaenge", "Schulterbreite", "Oberschlaenge", "Unterschlaenge"};
    const QString meldungen[] = {u"Namen"_s,          u"Körpergröße"_s,      u"Armlänge"_s,
                                 u"Unterarmlänge"_s,  u"Innenbeinlänge"_s,   u"Rumpflänge"_s,
                                 u"Schulterbreite"_s, u"Oberschenkellänge"_s, u"Unterschenkellänge"_s};
    const QString haupt[] = {u"Namen"_s,  u"Koerperl"_s,  u"Arml"_s,         u"Unterarml"_s,    u"Innenbeinl"_s,
                             u"Rumpfl"_s, u"Schulterl"_s, u"Oberschenkel"_s, u"Unterschenkel"_s};
    const QString kunde[] = {u"eNamen"_s,          u"eKoerpergroesse"_s,     u"eArmlaenge"_s,
                             u"eUnterarmlaenge"_s, u"eInnenbeinlaenge"_s,    u"eRumpflaenge"_s,
                             u"eSchulterbreite"_s, u"eOberschenkellaenge"_s, u"eUnterschenkellaenge"_s};
    // AnzahlPflichtfelder bounds the loop, so each array must hold at least that many entries. The
    // message is built from the display name; for example, place 1 gives "Im Feld Körpergröße
    // bitte Wert eingeben !".
    for (int i = 0; i < AnzahlPflichtfelder; ++i)
        QTest::newRow(namen[i]) << i << u"Im Feld %1 bitte Wert eingeben !"_s.arg(meldungen[i]) << haupt[i]
                                << kunde[i];
}

void TestKundenabgleich::leeresFeldNenntSeineMeldung()
{
    QFETCH(int, stelle);
    QFETCH(QString, meldung);
    QFETCH(QString, hauptfeld);
    QFETCH(QString, kundenfeld);
    // The result of ErstesLeeresFeld is compared with this entry by address. Pflichtfelder()
    // therefore has to hand out the same storage on every call.
    const Pflichtfeld& feld = Pflichtfelder()[static_cast<std::size_t>(stelle)];

    // Each direction stops at this field, also when every later one is empty too.
    TFahrerdaten eintraege = vollstaendig();
    Kundensatz satz = satzAus(eintraege);
    // eintrag is a pointer to a std::string member of TFahrerdaten, and spalte is the matching
    // record column. One loop can therefore empty the same field in both forms, from this place to
    // the end of the table.
    for (int i = stelle; i < AnzahlPflichtfelder; ++i) {
        const Pflichtfeld& f = Pflichtfelder()[static_cast<std::size_t>(i)];
        (eintraege.*f.eintrag).clear();
        satz[f.spalte].clear();
    }
    // The untouched rider is the baseline: with nothing empty, the search returns nullptr.
    QVERIFY(ErstesLeeresFeld(vollstaendig()) == nullptr);
    QCOMPARE(ErstesLeeresFeld(eintraege), &feld);
    QCOMPARE(ErstesLeeresFeld(satz), &feld);
    QCOMPARE(feld.meldung, meldung);
    QCOMPARE(feld.hauptfeld, hauptfeld);
    QCOMPARE(feld.kundenfeld, kundenfeld);

    // Blanks are an entry.
    (eintraege.*feld.eintrag).assign(1, ' ');
    satz[feld.spalte] = u" "_s;
    // A single blank moves the search past this field. The later fields are still empty, so the
    // result is now one of them, or nullptr when this is the last field; only inequality is
    // therefore checked.
    QVERIFY(ErstesLeeresFeld(eintraege) != &feld);
    QVERIFY(ErstesLeeresFeld(satz) != &feld);
}

// Fixes the order in which NeuerKundensatz lists its columns, and the text form of the codes.
// Trekkingrad is written as "5", and Fahrstil and Geschlecht are written as their numbers.
void TestKundenabgleich::neuerSatzInDerReihenfolgeDerUebernahme()
{
    TFahrerdaten d = vollstaendig();
    d.Geschlecht = 1;
    d.Rahmentyp = Rahmentyp::Trekkingrad;
    const auto werte = NeuerKundensatz(d);
    QList<KDatenSpalte::Spalte> reihenfolge;
    for (const auto& w : werte)
        reihenfolge << w.first;
    using namespace KDatenSpalte;
    const QList<KDatenSpalte::Spalte> erwartet{Name,           Fahrstil,        Geschlecht,     Rahmen,
                                               Koerpergroesse, Armlaenge,       Unterarmlaenge, Innenbeinlaenge,
                                               Rumpflaenge,    Schulterbreite,  Oberschlaenge,  Unterschlaenge};
    QCOMPARE(reihenfolge, erwartet);
    const Kundensatz s = satzAus(d);
    QCOMPARE(s[Fahrstil], u"1"_s);
    QCOMPARE(s[Geschlecht], u"1"_s);
    QCOMPARE(s[Rahmen], u"5"_s);
    QCOMPARE(s[Unterarmlaenge], u"350"_s);
    QCOMPARE(s[Oberschlaenge], u"480"_s);
    // The address block is left to the customer window.
    QVERIFY(s[Namen].isNull() && s[Vorname].isNull() && s[Bemerkung].isNull());
}

// The rows imply the cut widths. The name is cut after 20 UTF-16 units:
// "Leutheusser-Schnarrenberger" keeps 20 characters. The body height is cut after 4: "18500" gives
// "1850" and "185.5" gives "185.". In the emoji row, 19 letters plus a two-unit emoji make 21
// units, so the whole emoji is dropped. "18🚲" is exactly 4 units and stays whole.
void TestKundenabgleich::neuerSatzKuerztAufFeldgroessen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("koerpergroesse");
    QTest::addColumn<QString>("gespeicherterName");
    QTest::addColumn<QString>("gespeicherteGroesse");
    QTest::newRow("ganz") << u"Weiß"_s << u"1850"_s << u"Weiß"_s << u"1850"_s;
    QTest::newRow("Komma abgeschnitten") << u"Müller"_s << u"185.5"_s << u"Müller"_s << u"185."_s;
    QTest::newRow("lang") << u"Leutheusser-Schnarrenberger"_s << u"18500"_s << u"Leutheusser-Schnarre"_s
                          << u"1850"_s;
    // 19 letters and an emoji: the emoji's two halves would straddle the cut.
    QTest::newRow("kein halbes Zeichen") << (QString(19, u'x') + u"🚲"_s) << u"18🚲"_s << QString(19, u'x')
                                         << u"18🚲"_s;
    // Quotes, the semicolon, percent, underscore and backslash all come back unchanged. The record
    // is only cut to length and carries no escaping.
    QTest::newRow("SQL und Zeichen") << u"O'Brien\"; DROP TABLE"_s << u"%_\\'"_s << u"O'Brien\"; DROP TABLE"_s
                                     << u"%_\\'"_s;
}

// toStdString gives UTF-8, so each value passes through the std::string form of TFahrerdaten
// before NeuerKundensatz measures and cuts it.
void TestKundenabgleich::neuerSatzKuerztAufFeldgroessen()
{
    QFETCH(QString, name);
    QFETCH(QString, koerpergroesse);
    TFahrerdaten d = vollstaendig();
    d.Name = name.toStdString();
    d.Koerpergroesse = koerpergroesse.toStdString();
    const Kundensatz s = satzAus(d);
    QTEST(s[KDatenSpalte::Name], "gespeicherterName");
    QTEST(s[KDatenSpalte::Koerpergroesse], "gespeicherteGroesse");
}

// The rows spell out the code conversion in Einlesen. Values in range are taken as they are. A
// value above the last item comes back as the last item: 7 gives Fahrstil 2, Geschlecht 1 and
// Rahmen 5. Negative numbers are kept. An empty or non-integer text stops the conversion with a
// message that names the column.
void TestKundenabgleich::codesWerdenUmgewandelt_data()
{
    QTest::addColumn<QString>("fahrstil");
    QTest::addColumn<QString>("geschlecht");
    QTest::addColumn<QString>("rahmen");
    QTest::addColumn<int>("erwarteterFahrstil");
    QTest::addColumn<int>("erwartetesGeschlecht");
    QTest::addColumn<int>("erwarteterRahmen");
    QTest::addColumn<QString>("fehlerfeld"); // empty: the conversion went through
    QTest::addColumn<QString>("fehler");

    // "bisher" holds Fahrstil 2, Geschlecht 0, Rahmen 3.
    QTest::newRow("0 0 0") << u"0"_s << u"0"_s << u"0"_s << 0 << 0 << 0 << QString() << QString();
    for (int r = 1; r <= 5; ++r)
        QTest::addRow("Rahmen %d", r) << u"1"_s << u"1"_s << QString::number(r) << 1 << 1 << r << QString()
                                      << QString();
    QTest::newRow("jenseits des letzten") << u"7"_s << u"7"_s << u"7"_s << 2 << 1 << 5 << QString() << QString();
    QTest::newRow("negativ") << u"-1"_s << u"0"_s << u"-1"_s << -1 << 0 << -1 << QString() << QString();
    // On failure, codes converted before the bad one keep their new value, and the rest keep the
    // values of bisher. In the Geschlecht row, Fahrstil is already 1 from the record, while
    // Geschlecht and Rahmen stay 0 and 3. The conversion order is therefore Fahrstil, Geschlecht,
    // Rahmen.
    QTest::newRow("Fahrstil leer") << u""_s << u"1"_s << u"1"_s << 2 << 0 << 3 << u"Fahrstil"_s
                                   << u"„“ ist keine gültige ganze Zahl (Feld Fahrstil)."_s;
    QTest::newRow("Geschlecht x") << u"1"_s << u"x"_s << u"1"_s << 1 << 0 << 3 << u"Geschlecht"_s
                                  << u"„x“ ist keine gültige ganze Zahl (Feld Geschlecht)."_s;
    QTest::newRow("Rahmen x") << u"0"_s << u"1"_s << u"x"_s << 0 << 1 << 3 << u"Rahmen"_s
                              << u"„x“ ist keine gültige ganze Zahl (Feld Rahmen)."_s;
    QTest::newRow("Rahmen 1.5") << u"0"_s << u"1"_s << u"1.5"_s << 0 << 1 << 3 << u"Rahmen"_s
                                << u"„1.5“ ist keine gültige ganze Zahl (Feld Rahmen)."_s;
}

void TestKundenabgleich::codesWerdenUmgewandelt()
{
    QFETCH(QString, fahrstil);
    QFETCH(QString, geschlecht);
    QFETCH(QString, rahmen);
    QFETCH(QString, fehlerfeld);

    // bisher stands for the window's current entries and is only partly filled. After a failed
    // conversion, a measurement it lacks, Unterschlaenge, comes back empty. One it holds,
    // Schulterbreite "400", keeps its value instead of the record's "420".
    TFahrerdaten bisher;
    bisher.Name = "Alt";
    bisher.Fahrstil = 2;
    bisher.Geschlecht = 0;
    bisher.Rahmentyp = 3;
    bisher.Koerpergroesse = "1700";
    bisher.Schulterbreite = "400";

    Kundensatz satz = satzAus(vollstaendig());
    satz[KDatenSpalte::Fahrstil] = fahrstil;
    satz[KDatenSpalte::Geschlecht] = geschlecht;
    satz[KDatenSpalte::Rahmen] = rahmen;
    // The body height differs from the one in vollstaendig(), so on success it shows that
    // measurements come from the record and not from bisher.
    satz[KDatenSpalte::Koerpergroesse] = u"185."_s;

    const Einlesung e = Einlesen(satz, bisher);
    // The name is always taken, before any code is converted.
    QCOMPARE(e.eintraege.Name, std::string("Müller"));
    QTEST(e.eintraege.Fahrstil, "erwarteterFahrstil");
    QTEST(e.eintraege.Geschlecht, "erwartetesGeschlecht");
    QTEST(e.eintraege.Rahmentyp, "erwarteterRahmen");
    if (fehlerfeld.isEmpty()) {
        QVERIFY(!e.fehlerfeld);
        QVERIFY(e.fehler.isEmpty());
        QCOMPARE(e.eintraege.Koerpergroesse, std::string("185."));
        QCOMPARE(e.eintraege.Schulterbreite, std::string("420"));
        QCOMPARE(e.eintraege.Unterschlaenge, std::string("520"));
    } else {
        QVERIFY(e.fehlerfeld);
        // fehlerfeld is an index into the KDaten table schema; the field name found there is what
        // each row expects.
        QCOMPARE(Tabellenschema::KDaten().felder[*e.fehlerfeld].name, fehlerfeld);
        QTEST(e.fehler, "fehler");
        // No measurement is copied after a failed conversion.
        QCOMPARE(e.eintraege.Koerpergroesse, bisher.Koerpergroesse);
        QCOMPARE(e.eintraege.Schulterbreite, bisher.Schulterbreite);
        QVERIFY(e.eintraege.Unterschlaenge.empty());
    }
}

// Each frame kind from 0 to Rahmentyp::Anzahl − 1 makes the trip from entries to record and back.
// Fahrstil cycles through 0–2 and Geschlecht through 0–1 along with it. Einlesen starts from an
// empty TFahrerdaten, so a matching value can only have come from the record.
void TestKundenabgleich::hinUndZurueckGibtDieEintraege()
{
    TFahrerdaten d = vollstaendig();
    for (int rahmen = 0; rahmen < Rahmentyp::Anzahl; ++rahmen) {
        d.Rahmentyp = rahmen;
        d.Fahrstil = rahmen % 3;
        d.Geschlecht = rahmen % 2;
        const Einlesung e = Einlesen(satzAus(d), TFahrerdaten{});
        QVERIFY(!e.fehlerfeld);
        QCOMPARE(e.eintraege.Name, d.Name);
        QCOMPARE(e.eintraege.Fahrstil, d.Fahrstil);
        QCOMPARE(e.eintraege.Geschlecht, d.Geschlecht);
        QCOMPARE(e.eintraege.Rahmentyp, d.Rahmentyp);
        for (const Pflichtfeld& f : Pflichtfelder())
            QCOMPARE(e.eintraege.*f.eintrag, d.*f.eintrag);
    }
}

// Runs with a QCoreApplication only, since these conversions need no widget.
QTEST_GUILESS_MAIN(TestKundenabgleich)
#include "tst_kundenabgleich.moc"
