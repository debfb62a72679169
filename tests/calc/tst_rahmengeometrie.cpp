#include "calc/rahmengeometrie.h"
#include "calc/zahltext.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Rahmeneingaben)

namespace {

// The rider of the worked example: a man riding "Profi/Amateur" on a road bike.
Rahmeneingaben beispielfahrer()
{
    Rahmeneingaben e;
    e.Rahmentyp = Rahmentyp::Rennrad;
    e.Fahrstil = 0;
    e.Geschlecht = 1;
    e.Koerpergroesse = 1800;
    e.Armlaenge = 650;
    e.Unterarmlaenge = 350;
    e.Innenbeinlaenge = 860;
    e.Oberschlaenge = 450;
    e.Unterschlaenge = 440;
    e.Rumpflaenge = 600;
    e.Schulterbreite = 400;
    e.alpha = 74;
    e.beta = 73;
    e.b = 42;
    e.f = 80;
    return e;
}

Ergebnis ergebnisNamens(const QString& name)
{
    for (const auto& b : Ergebnisbeschreibungen())
        if (QString::fromUtf8(b.feld.data(), qsizetype(b.feld.size())) == name)
            return b.ergebnis;
    qFatal("unbekanntes Ergebnis");
}

// "rh=567.51 sl=+ vl=-": the trimmed number text, computed with any value, or not computed.
void pruefeTexte(const TRahmenmasse& masse, const QString& erwartet)
{
    const QStringList paare = erwartet.split(u' ', Qt::SkipEmptyParts);
    for (const QString& paar : paare) {
        const QString name = paar.section(u'=', 0, 0);
        const QString text = paar.section(u'=', 1);
        const Ergebnis e = ergebnisNamens(name);
        const auto wert = masse.wert(e);
        if (text == u"-") {
            QVERIFY2(!wert, qPrintable(name + u" wurde berechnet"_s));
            continue;
        }
        QVERIFY2(wert, qPrintable(name + u" fehlt"_s));
        if (text == u"+")
            continue;
        QCOMPARE(QString::fromStdString(Nummerntext(e, *wert)).trimmed(), text);
    }
}

} // namespace

class TestRahmengeometrie : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beispiele_data()
    {
        QTest::addColumn<Rahmeneingaben>("eingaben");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("Rennrad, Mann, Profi")
            << beispielfahrer()
            << u"alpha=74.00 beta=73.00 epsilon=107.00 b=42.00 rh=567.51 sh=761.10 vorbau=120 c=545.53 "
               "ol=531.25 d=156.43 f=80.00 vl=579.84 hl=400.52 sl=132.55 rl=510.67 rl1=512.98 Rst=980.36 "
               "gamma=60.85 delta=62.48"_s;

        Rahmeneingaben frau = beispielfahrer();
        frau.Fahrstil = 2;
        frau.Geschlecht = 0;
        frau.alpha = 73.5;
        QTest::newRow("Rennrad, Frau, gelegentlich")
            << frau << u"ol=501.25 rh=567.51 sh=761.10 rl=480.61 rl1=481.75 Rst=946.58 gamma=58.69 delta=62.01"_s;

        Rahmeneingaben federgabel = beispielfahrer();
        federgabel.Rahmentyp = Rahmentyp::MTBFedergabel;
        federgabel.alpha = 71;
        federgabel.beta = 72;
        federgabel.b = 10;
        federgabel.f = 35;
        federgabel.Federgabel = 30;
        QTest::newRow("MTB Federgabel, Rahmenerhoehung 30")
            << federgabel
            << u"rh=463.67 c=466.78 vl=601.99 hl=412.47 sl=81.69 rl=502.31 rl1=500.88 Rst=1014.47 vorbau=120"_s;

        Rahmeneingaben ohneF = beispielfahrer();
        ohneF.f = 0;
        QTest::newRow("f = 0 ueberspringt vl, hl, Rst, delta")
            << ohneF << u"f=0.00 vl=- hl=- Rst=- delta=- sl=132.55 rl=510.67 rl1=512.98 gamma=60.85"_s;
    }

    void beispiele()
    {
        QFETCH(Rahmeneingaben, eingaben);
        QFETCH(QString, erwartet);
        const Rechenergebnis r = berechneRahmen(eingaben);
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        pruefeTexte(r.masse, erwartet);
    }

    void vorbau_data()
    {
        QTest::addColumn<double>("koerpergroesse");
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("text");

        QTest::newRow("1550") << 1550.0 << 0 << u"80"_s;
        QTest::newRow("1600") << 1600.0 << 0 << u"80"_s;
        QTest::newRow("1755") << 1755.0 << 0 << u"111"_s;
        QTest::newRow("1758 zeigt 112") << 1758.0 << 0 << u"112"_s;
        QTest::newRow("1900") << 1900.0 << 0 << u"140"_s;
        QTest::newRow("1950") << 1950.0 << 0 << u"140"_s;
        QTest::newRow("Trekking 1755") << 1755.0 << 5 << u"111"_s;
        QTest::newRow("Hardtail 1950") << 1950.0 << 1 << u"140"_s;
    }

    void vorbau()
    {
        QFETCH(double, koerpergroesse);
        QFETCH(int, rahmentyp);
        QFETCH(QString, text);
        Rahmeneingaben e = beispielfahrer();
        e.Koerpergroesse = koerpergroesse;
        e.Rahmentyp = rahmentyp;
        const auto r = berechneRahmen(e);
        QVERIFY(r.masse.wert(Ergebnis::vorbau));
        QCOMPARE(QString::fromStdString(Nummerntext(Ergebnis::vorbau, *r.masse.wert(Ergebnis::vorbau))).trimmed(), text);
    }

    // The window shows each result the moment its step computes it, so the order
    // of the calls is the order of the steps; kind 0 gives the stem at step 7.
    void meldetInSchrittfolge_data()
    {
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("folge");
        QTest::newRow("Rennrad") << 0
            << u"alpha beta epsilon b rh sh vorbau c ol d f vl hl sl rl rl1 Rst gamma delta"_s;
        QTest::newRow("Trekking") << 5
            << u"alpha beta epsilon b rh sh c ol d f vl hl sl rl rl1 Rst gamma delta vorbau"_s;
    }

    void meldetInSchrittfolge()
    {
        QFETCH(int, rahmentyp);
        QFETCH(QString, folge);
        Rahmeneingaben e = beispielfahrer();
        e.Rahmentyp = rahmentyp;
        if (rahmentyp != 0) {
            e.alpha = 71;
            e.beta = 72;
            e.b = 10;
            e.f = 35;
        }
        QStringList gemeldet;
        std::vector<std::pair<Ergebnis, double>> werte;
        const auto r = berechneRahmenMit(e, [&](Ergebnis erg, double wert) {
            const auto feld = Beschreibung(erg).feld;
            gemeldet << QString::fromUtf8(feld.data(), qsizetype(feld.size()));
            werte.emplace_back(erg, wert);
        });
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        QCOMPARE(gemeldet.join(u' '), folge);
        for (const auto& [erg, wert] : werte)
            QCOMPARE(*r.masse.wert(erg), wert);
    }

    void fehler_data()
    {
        QTest::addColumn<Rahmeneingaben>("eingaben");
        // alpha equal to beta: sl_d is zero or nearly so, so the division at
        // step 18.5 may meet 0/0 or x/0; either fault is right.
        QTest::addColumn<QList<Rechenfehler>>("fehler");
        QTest::addColumn<QString>("erwartet");

        Rahmeneingaben unterschenkelNull = beispielfahrer();
        unterschenkelNull.Unterschlaenge = 0;
        QTest::newRow("Rennrad mit Unterschenkel 0")
            << unterschenkelNull << QList{Rechenfehler::DivisionDurchNull}
            << u"alpha=74.00 beta=73.00 epsilon=107.00 b=42.00 rh=- sh=- vorbau=- c=- ol=-"_s;

        Rahmeneingaben beinNull = unterschenkelNull;
        beinNull.Oberschlaenge = 0;
        QTest::newRow("0 durch 0 ist ungueltig") << beinNull << QList{Rechenfehler::UngueltigeOperation}
                                                 << u"b=42.00 rh=-"_s;

        const QList beideFehler{Rechenfehler::DivisionDurchNull, Rechenfehler::UngueltigeOperation};
        Rahmeneingaben gleich = beispielfahrer();
        gleich.alpha = 73;
        gleich.beta = 73;
        QTest::newRow("alpha gleich beta")
            << gleich << beideFehler
            << u"rh=567.51 sh=761.10 vorbau=120 ol=531.25 f=80.00 vl=+ hl=+ sl=+ rl=- rl1=- Rst=- gamma=- delta=-"_s;

        Rahmeneingaben gleichMtb = gleich;
        gleichMtb.Rahmentyp = Rahmentyp::HardtailMTB;
        QTest::newRow("alpha gleich beta, MTB: kein Vorbau")
            << gleichMtb << beideFehler << u"sl=+ vorbau=- rl=- rl1=- Rst=- gamma=- delta=-"_s;

        Rahmeneingaben betaNull = beispielfahrer();
        betaNull.beta = 0;
        QTest::newRow("beta 0") << betaNull << QList{Rechenfehler::DivisionDurchNull} << u"f=80.00 vl=- sl=-"_s;

        Rahmeneingaben fLang = beispielfahrer();
        fLang.f = 500;
        QTest::newRow("f laenger als hl") << fLang << QList{Rechenfehler::UngueltigeOperation} << u"vl=+ hl=+ sl=- Rst=-"_s;
    }

    void fehler()
    {
        QFETCH(Rahmeneingaben, eingaben);
        QFETCH(QList<Rechenfehler>, fehler);
        QFETCH(QString, erwartet);
        const auto r = berechneRahmen(eingaben);
        QVERIFY2(fehler.contains(r.fehler), "unerwarteter Fehler");
        pruefeTexte(r.masse, erwartet);
    }

    void fehlertexte()
    {
        QCOMPARE(QString::fromUtf8(Fehlertext(Rechenfehler::DivisionDurchNull).data()),
                 u"Gleitkommadivision durch Null"_s);
        QCOMPARE(QString::fromUtf8(Fehlertext(Rechenfehler::UngueltigeOperation).data()),
                 u"Ungültige Gleitkommaoperation"_s);
    }

    void ohneRahmentypNichts()
    {
        Rahmeneingaben e = beispielfahrer();
        e.Rahmentyp = -1;
        const auto r = berechneRahmen(e);
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        for (const auto& b : Ergebnisbeschreibungen())
            QVERIFY(!r.masse.berechnet(b.ergebnis));
    }
};

QTEST_APPLESS_MAIN(TestRahmengeometrie)
#include "tst_rahmengeometrie.moc"
