/*
 * Checks the frame calculation against expected number texts. Each data row builds a
 * Rahmeneingaben, either from the worked-example rider or from per-row codes and measurements, and
 * runs berechneRahmen or berechneRahmenMit. The expected results are written as "name=text" pairs,
 * which pruefeTexte maps to Ergebnis values through the names in Ergebnisbeschreibungen. A pair
 * either compares the trimmed Nummerntext of a computed value or only checks whether the value was
 * computed. Further tests cover the fault kind after a failed step, the order in which results are
 * reported, the stem length, the fault texts, and the empty result for an unknown frame kind.
 */
#include "calc/rahmengeometrie.h"
#include "calc/zahltext.h"

#include <QTest>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

// Lets Rahmeneingaben be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Rahmeneingaben)

namespace {

// The rider of the worked example: a man riding "Profi/Amateur" on a road bike.
Rahmeneingaben beispielfahrer()
{
    Rahmeneingaben e;
    // The data rows pair style 0 with "Profi" and gender 0 with "Frau", so this is the man riding
    // at the first style; Federgabel keeps its default here, unlike in fahrer.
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

// A rider by codes, the eight measurements in entry order (body height, arm,
// forearm, inside leg, thigh, lower leg, torso, shoulders) and the dealer's
// f, b, alpha, beta and fork raise.
Rahmeneingaben fahrer(int art, int stil, int geschlecht, std::array<double, 8> m, std::array<double, 5> p)
{
    // The parameter array p is not in field order: p[0] is f, p[1] is b, p[2] and p[3] are alpha
    // and beta, and p[4] is the fork raise, matching the column order of the rows below.
    Rahmeneingaben e;
    e.Rahmentyp = art;
    e.Fahrstil = stil;
    e.Geschlecht = geschlecht;
    e.Koerpergroesse = m[0];
    e.Armlaenge = m[1];
    e.Unterarmlaenge = m[2];
    e.Innenbeinlaenge = m[3];
    e.Oberschlaenge = m[4];
    e.Unterschlaenge = m[5];
    e.Rumpflaenge = m[6];
    e.Schulterbreite = m[7];
    e.f = p[0];
    e.b = p[1];
    e.alpha = p[2];
    e.beta = p[3];
    e.Federgabel = p[4];
    return e;
}

// Searches linearly by field name. An unknown name calls qFatal and stops the whole run, so a typo
// in an expected string cannot pass silently as a failed row.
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
    // Skipping empty parts keeps doubled blanks harmless; the trailing blank in each joined string
    // literal is what separates the last pair of one piece from the first pair of the next.
    const QStringList paare = erwartet.split(u' ', Qt::SkipEmptyParts);
    for (const QString& paar : paare) {
        // Everything before the first '=' is the name and the rest is the text, so a text
        // containing '=' would still arrive whole.
        const QString name = paar.section(u'=', 0, 0);
        const QString text = paar.section(u'=', 1);
        const Ergebnis e = ergebnisNamens(name);
        const auto wert = masse.wert(e);
        // "-" asserts that the step never stored a value, which is how the fault rows show where a
        // run stopped.
        if (text == u"-") {
            QVERIFY2(!wert, qPrintable(name + u" wurde berechnet"_s));
            continue;
        }
        QVERIFY2(wert, qPrintable(name + u" fehlt"_s));
        if (text == u"+")
            continue;
        // Compares the rounded display text rather than the raw double, so "rh=567.51" passes for
        // any value that prints as 567.51 once the leading blanks are trimmed.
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

        // The worked example lists all nineteen results, in the same order as the step order
        // checked in meldetInSchrittfolge for kind 0.
        QTest::newRow("Rennrad, Mann, Profi")
            << beispielfahrer()
            << u"alpha=74.00 beta=73.00 epsilon=107.00 b=42.00 rh=567.51 sh=761.10 vorbau=120 c=545.53 "
               "ol=531.25 d=156.43 f=80.00 vl=579.84 hl=400.52 sl=132.55 rl=510.67 rl1=512.98 Rst=980.36 "
               "gamma=60.85 delta=62.48"_s;

        // Only style, gender and alpha change here; rh and sh keep 567.51 and 761.10 while ol
        // drops by 30.00, from 531.25 to 501.25.
        Rahmeneingaben frau = beispielfahrer();
        frau.Fahrstil = 2;
        frau.Geschlecht = 0;
        frau.alpha = 73.5;
        QTest::newRow("Rennrad, Frau, gelegentlich")
            << frau << u"ol=501.25 rh=567.51 sh=761.10 rl=480.61 rl1=481.75 Rst=946.58 gamma=58.69 delta=62.01"_s;

        // Switches to the suspension-fork kind with the dealer values used for mountain bikes,
        // plus a fork raise of 30.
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

        // With f = 0 the four results that depend on f are never stored, while sl, rl, rl1 and
        // gamma keep the worked example's values, so those do not use f.
        Rahmeneingaben ohneF = beispielfahrer();
        ohneF.f = 0;
        QTest::newRow("f = 0 ueberspringt vl, hl, Rst, delta")
            << ohneF << u"f=0.00 vl=- hl=- Rst=- delta=- sl=132.55 rl=510.67 rl1=512.98 gamma=60.85"_s;
    }

    void beispiele()
    {
        QFETCH(Rahmeneingaben, eingaben);
        QFETCH(QString, erwartet);
        // A zero fault code is required before any text is checked, so a row can never pass on
        // partial results.
        const Rechenergebnis r = berechneRahmen(eingaben);
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        pruefeTexte(r.masse, erwartet);
    }

    // One rider per kind and riding style with the dealer's initial parameters
    // (fork raise 30 and 45 for kinds 2 and 3), all nineteen texts worked out
    // from the formulas by handrechnung.py beside this file, which shares no
    // code with the program. The riders' arms make ol longer than its two
    // decimals, so rl from ol instead of ol_r shows.
    void handgerechneteRahmen_data()
    {
        QTest::addColumn<Rahmeneingaben>("eingaben");
        QTest::addColumn<QString>("erwartet");

        // The stems in these rows follow body height alone: 1800 gives 120, 1655 gives 91 and 1874
        // gives 135 for every kind.
        QTest::newRow("Rennrad, Profi") << fahrer(0, 0, 1, {1800, 651, 350, 862, 452, 438, 600, 403}, {80, 42, 74, 73, 0})
            << u"rh=568.84 sh=762.87 ol=532.81 rl=512.17 rl1=514.50 sl=133.88 d=156.79 c=546.81 f=80.00 b=42.00 "
               "vl=581.41 hl=400.52 Rst=981.93 vorbau=120 alpha=74.00 beta=73.00 delta=62.48 gamma=60.96 epsilon=107.00"_s;
        QTest::newRow("Rennrad, Hobby") << fahrer(0, 1, 0, {1655, 598, 320, 781, 410, 405, 545, 371}, {80, 42, 73.5, 73, 0})
            << u"rh=515.36 sh=691.19 ol=469.69 rl=450.35 rl1=451.03 sl=78.76 d=146.37 c=494.14 f=80.00 b=42.00 "
               "vl=513.40 hl=401.54 Rst=914.93 vorbau=91 alpha=73.50 beta=73.00 delta=62.01 gamma=56.15 epsilon=107.00"_s;
        QTest::newRow("Rennrad, gelegentlich") << fahrer(0, 2, 1, {1874, 702, 371, 915, 488, 472, 640, 437}, {80, 42, 73.5, 73, 0})
            << u"rh=603.82 sh=809.78 ol=560.31 rl=537.24 rl1=538.70 sl=167.45 d=171.50 c=578.96 f=80.00 b=42.00 "
               "vl=603.82 hl=401.54 Rst=1005.36 vorbau=135 alpha=73.50 beta=73.00 delta=62.01 gamma=62.90 epsilon=107.00"_s;
        QTest::newRow("Hardtail MTB, Profi") << fahrer(1, 0, 1, {1800, 652, 350, 865, 452, 438, 600, 403}, {35, 10, 71, 72, 0})
            << u"rh=496.54 sh=772.45 ol=533.44 rl=504.38 rl1=502.90 sl=84.54 d=161.66 c=469.49 f=35.00 b=10.00 "
               "vl=604.13 hl=412.47 Rst=1016.60 vorbau=120 alpha=71.00 beta=72.00 delta=66.13 gamma=64.45 epsilon=108.00"_s;
        QTest::newRow("Hardtail MTB, Hobby") << fahrer(1, 1, 0, {1655, 599, 320, 784, 410, 405, 545, 371}, {35, 10, 72, 73, 0})
            << u"rh=450.05 sh=700.11 ol=470.31 rl=447.29 rl1=446.58 sl=40.83 d=139.07 c=428.02 f=35.00 b=10.00 "
               "vl=542.72 hl=410.07 Rst=952.79 vorbau=91 alpha=72.00 beta=73.00 delta=67.10 gamma=59.33 epsilon=107.00"_s;
        QTest::newRow("Hardtail MTB, gelegentlich") << fahrer(1, 2, 1, {1874, 703, 371, 918, 488, 472, 640, 437}, {35, 10, 73, 74, 0})
            << u"rh=526.97 sh=819.77 ol=560.94 rl=536.43 rl1=534.33 sl=119.71 d=154.07 c=503.94 f=35.00 b=10.00 "
               "vl=632.45 hl=407.82 Rst=1040.27 vorbau=135 alpha=73.00 beta=74.00 delta=68.08 gamma=65.28 epsilon=106.00"_s;
        QTest::newRow("MTB Federgabel, Profi") << fahrer(2, 0, 1, {1800, 653, 350, 868, 452, 438, 600, 403}, {35, 10, 71, 72, 30})
            << u"rh=468.27 sh=775.12 ol=534.06 rl=504.96 rl1=503.45 sl=86.25 d=162.22 c=471.12 f=35.00 b=10.00 "
               "vl=604.71 hl=412.47 Rst=1017.19 vorbau=120 alpha=71.00 beta=72.00 delta=66.13 gamma=64.49 epsilon=108.00"_s;
        QTest::newRow("MTB Federgabel, Hobby") << fahrer(2, 1, 0, {1655, 600, 320, 787, 410, 405, 545, 371}, {35, 10, 72, 73, 30})
            << u"rh=421.77 sh=702.79 ol=470.94 rl=447.89 rl1=447.15 sl=42.54 d=139.60 c=429.66 f=35.00 b=10.00 "
               "vl=543.32 hl=410.07 Rst=953.39 vorbau=91 alpha=72.00 beta=73.00 delta=67.10 gamma=59.38 epsilon=107.00"_s;
        QTest::newRow("MTB Federgabel, gelegentlich") << fahrer(2, 2, 1, {1874, 704, 371, 921, 488, 472, 640, 437}, {35, 10, 73, 74, 30})
            << u"rh=498.69 sh=822.45 ol=561.56 rl=537.02 rl1=534.90 sl=121.42 d=154.57 c=505.59 f=35.00 b=10.00 "
               "vl=633.03 hl=407.82 Rst=1040.85 vorbau=135 alpha=73.00 beta=74.00 delta=68.08 gamma=65.31 epsilon=106.00"_s;
        QTest::newRow("Fullsuspension MTB, Profi") << fahrer(3, 0, 1, {1800, 654, 350, 871, 452, 438, 600, 403}, {35, 10, 71, 72, 45})
            << u"rh=452.78 sh=777.80 ol=534.69 rl=505.56 rl1=504.06 sl=85.76 d=162.06 c=470.66 f=35.00 b=10.00 "
               "vl=605.35 hl=412.47 Rst=1017.82 vorbau=120 alpha=71.00 beta=72.00 delta=66.13 gamma=64.54 epsilon=108.00"_s;
        QTest::newRow("Fullsuspension MTB, Hobby") << fahrer(3, 1, 0, {1655, 601, 320, 790, 410, 405, 545, 371}, {35, 10, 72, 73, 45})
            << u"rh=406.49 sh=705.47 ol=471.56 rl=448.48 rl1=447.74 sl=42.26 d=139.52 c=429.39 f=35.00 b=10.00 "
               "vl=543.94 hl=410.07 Rst=954.01 vorbau=91 alpha=72.00 beta=73.00 delta=67.10 gamma=59.43 epsilon=107.00"_s;
        QTest::newRow("Fullsuspension MTB, gelegentlich") << fahrer(3, 2, 1, {1874, 705, 371, 924, 488, 472, 640, 437}, {35, 10, 73, 74, 45})
            << u"rh=483.07 sh=825.13 ol=562.19 rl=537.62 rl1=535.51 sl=120.80 d=154.39 c=504.99 f=35.00 b=10.00 "
               "vl=633.67 hl=407.82 Rst=1041.49 vorbau=135 alpha=73.00 beta=74.00 delta=68.08 gamma=65.35 epsilon=106.00"_s;
        QTest::newRow("Sport-Tourenbike, Profi") << fahrer(4, 0, 1, {1800, 655, 350, 874, 452, 438, 600, 403}, {35, 10, 71, 72, 0})
            << u"rh=533.14 sh=780.48 ol=535.31 rl=506.15 rl1=504.03 sl=120.92 d=173.57 c=504.09 f=35.00 b=10.00 "
               "vl=605.32 hl=412.47 Rst=1017.79 vorbau=120 alpha=71.00 beta=72.00 delta=66.13 gamma=64.49 epsilon=108.00"_s;
        QTest::newRow("Sport-Tourenbike, Hobby") << fahrer(4, 1, 0, {1655, 602, 320, 793, 410, 405, 545, 371}, {35, 10, 72, 73, 0})
            << u"rh=483.73 sh=708.15 ol=472.19 rl=449.08 rl1=447.78 sl=74.32 d=149.48 c=460.05 f=35.00 b=10.00 "
               "vl=543.98 hl=410.07 Rst=954.05 vorbau=91 alpha=72.00 beta=73.00 delta=67.10 gamma=59.38 epsilon=107.00"_s;
        QTest::newRow("Sport-Tourenbike, gelegentlich") << fahrer(4, 2, 1, {1874, 706, 371, 927, 488, 472, 640, 437}, {35, 10, 73, 74, 0})
            << u"rh=565.47 sh=827.81 ol=562.81 rl=538.22 rl1=535.45 sl=158.01 d=165.33 c=540.76 f=35.00 b=10.00 "
               "vl=633.61 hl=407.82 Rst=1041.43 vorbau=135 alpha=73.00 beta=74.00 delta=68.08 gamma=65.31 epsilon=106.00"_s;
        QTest::newRow("Trekkingrad, Profi") << fahrer(5, 0, 1, {1800, 656, 350, 877, 452, 438, 600, 403}, {35, 10, 71, 72, 0})
            << u"rh=578.82 sh=783.16 ol=535.94 rl=506.74 rl1=503.83 sl=166.34 d=188.45 c=547.29 f=35.00 b=10.00 "
               "vl=525.11 hl=412.47 Rst=937.59 vorbau=120 alpha=71.00 beta=72.00 delta=66.13 gamma=64.42 epsilon=108.00"_s;
        QTest::newRow("Trekkingrad, Hobby") << fahrer(5, 1, 0, {1655, 603, 320, 796, 410, 405, 545, 371}, {35, 10, 72, 73, 0})
            << u"rh=525.36 sh=710.83 ol=472.81 rl=449.67 rl1=447.64 sl=115.72 d=162.35 c=499.65 f=35.00 b=10.00 "
               "vl=463.84 hl=410.07 Rst=873.91 vorbau=91 alpha=72.00 beta=73.00 delta=67.10 gamma=59.32 epsilon=107.00"_s;
        QTest::newRow("Trekkingrad, gelegentlich") << fahrer(5, 2, 1, {1874, 707, 371, 930, 488, 472, 640, 437}, {35, 10, 73, 74, 0})
            << u"rh=613.80 sh=830.49 ol=563.44 rl=538.82 rl1=535.21 sl=206.09 d=179.46 c=586.98 f=35.00 b=10.00 "
               "vl=553.37 hl=407.82 Rst=961.19 vorbau=135 alpha=73.00 beta=74.00 delta=68.08 gamma=65.25 epsilon=106.00"_s;
    }

    void handgerechneteRahmen()
    {
        QFETCH(Rahmeneingaben, eingaben);
        QFETCH(QString, erwartet);
        // Requires each row to name every result, so all AnzahlErgebnisse texts are checked; a row
        // with a forgotten pair fails here.
        QCOMPARE(erwartet.split(u' ', Qt::SkipEmptyParts).size(), qsizetype(AnzahlErgebnisse));
        const Rechenergebnis r = berechneRahmen(eingaben);
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        pruefeTexte(r.masse, erwartet);
    }

    void vorbau_data()
    {
        QTest::addColumn<double>("koerpergroesse");
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("text");

        // The expected stems fit a line from 80 at 1600 to 140 at 1900, held flat outside that
        // range: 1550 stays 80, 1950 stays 140, and 1758 gives 111.6, which prints without
        // decimals as 112.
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
        // Only body height and frame kind change from the worked example, so any difference in the
        // stem comes from these two inputs.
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
        // Non-road kinds get the mountain-bike dealer values, as in the hand-computed rows, so
        // that the run does not stop at a fault before the end.
        if (rahmentyp != 0) {
            e.alpha = 71;
            e.beta = 72;
            e.b = 10;
            e.f = 35;
        }
        QStringList gemeldet;
        std::vector<std::pair<Ergebnis, double>> werte;
        // The callback sees each result as its step finishes; its name goes into the reported
        // order and its value is kept for the later comparison.
        const auto r = berechneRahmenMit(e, [&](Ergebnis erg, double wert) {
            const auto feld = Beschreibung(erg).feld;
            gemeldet << QString::fromUtf8(feld.data(), qsizetype(feld.size()));
            werte.emplace_back(erg, wert);
        });
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        QCOMPARE(gemeldet.join(u' '), folge);
        // Exact equality shows that a reported value is the one finally stored, so no step changes
        // a result after reporting it.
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

        // A zero lower leg stops the run at rh; only alpha, beta, epsilon and b, which come before
        // it, are stored.
        Rahmeneingaben unterschenkelNull = beispielfahrer();
        unterschenkelNull.Unterschlaenge = 0;
        QTest::newRow("Rennrad mit Unterschenkel 0")
            << unterschenkelNull << QList{Rechenfehler::DivisionDurchNull}
            << u"alpha=74.00 beta=73.00 epsilon=107.00 b=42.00 rh=- sh=- vorbau=- c=- ol=-"_s;

        // With thigh and lower leg both zero the same division becomes 0/0, which floating point
        // counts as an invalid operation rather than a division by zero.
        Rahmeneingaben beinNull = unterschenkelNull;
        beinNull.Oberschlaenge = 0;
        QTest::newRow("0 durch 0 ist ungueltig") << beinNull << QList{Rechenfehler::UngueltigeOperation}
                                                 << u"b=42.00 rh=-"_s;

        // Rows where rounding decides between x/0 and 0/0 accept either fault.
        const QList beideFehler{Rechenfehler::DivisionDurchNull, Rechenfehler::UngueltigeOperation};
        Rahmeneingaben gleich = beispielfahrer();
        gleich.alpha = 73;
        gleich.beta = 73;
        // With alpha equal to beta, everything up to sl is computed and the run stops before rl,
        // so nothing after it is stored.
        QTest::newRow("alpha gleich beta")
            << gleich << beideFehler
            << u"rh=567.51 sh=761.10 vorbau=120 ol=531.25 f=80.00 vl=+ hl=+ sl=+ rl=- rl1=- Rst=- gamma=- delta=-"_s;

        Rahmeneingaben gleichMtb = gleich;
        gleichMtb.Rahmentyp = Rahmentyp::HardtailMTB;
        // For this kind the stem comes after the failing step, so it stays uncomputed as well.
        QTest::newRow("alpha gleich beta, MTB: kein Vorbau")
            << gleichMtb << beideFehler << u"sl=+ vorbau=- rl=- rl1=- Rst=- gamma=- delta=-"_s;

        // beta = 0 fails before vl, while f, which comes before it, is still stored.
        Rahmeneingaben betaNull = beispielfahrer();
        betaNull.beta = 0;
        QTest::newRow("beta 0") << betaNull << QList{Rechenfehler::DivisionDurchNull} << u"f=80.00 vl=- sl=-"_s;

        // A seat-tube length far above hl lets vl and hl finish but makes the next step invalid,
        // so sl and Rst are missing.
        Rahmeneingaben fLang = beispielfahrer();
        fLang.f = 500;
        QTest::newRow("f laenger als hl") << fLang << QList{Rechenfehler::UngueltigeOperation} << u"vl=+ hl=+ sl=- Rst=-"_s;

        // A value beyond the largest double ends the run where it arises.
        Rahmeneingaben bRiesig = beispielfahrer();
        // d keeps its normal 156.43, so it does not depend on b; the overflow hits at vl and ends
        // the run there.
        bRiesig.b = 1e308;
        QTest::newRow("vl laeuft ueber") << bRiesig << QList{Rechenfehler::Ueberlauf}
                                         << u"b=+ f=80.00 d=156.43 vl=- hl=- sl=- rl=- Rst=- gamma=- delta=-"_s;

        Rahmeneingaben beinRiesig = beispielfahrer();
        // rh, c and d still get some finite value from the huge inside leg; the overflow arises in
        // a step that stores no result of its own, and vl is the first result missing.
        beinRiesig.Innenbeinlaenge = 1e308;
        QTest::newRow("s_kopf laeuft ueber, ohne Ergebnis") << beinRiesig << QList{Rechenfehler::Ueberlauf}
                                                            << u"rh=+ c=+ d=+ f=80.00 vl=- sl=- rl=-"_s;

        Rahmeneingaben betaWinzig = beispielfahrer();
        // A subnormal beta leaves epsilon at 180.00, as 180 minus beta, which fits 107 for beta
        // 73; dividing by it overflows instead of counting as a division by zero.
        betaWinzig.beta = 1e-310;
        QTest::newRow("Teilen durch beinahe Null") << betaWinzig << QList{Rechenfehler::Ueberlauf}
                                                   << u"epsilon=180.00 f=80.00 vl=- sl=-"_s;

        // The huge inside leg and the hugely negative fork raise together make the shown frame
        // height overflow, so rh and everything after it are missing.
        Rahmeneingaben gabelRiesig = beispielfahrer();
        gabelRiesig.Rahmentyp = Rahmentyp::MTBFedergabel;
        gabelRiesig.Innenbeinlaenge = 1e308;
        gabelRiesig.Federgabel = -1.7e308;
        QTest::newRow("gezeigte Rahmenhoehe laeuft ueber") << gabelRiesig << QList{Rechenfehler::Ueberlauf}
                                                           << u"b=42.00 rh=- sh=-"_s;
    }

    void fehler()
    {
        QFETCH(Rahmeneingaben, eingaben);
        QFETCH(QList<Rechenfehler>, fehler);
        QFETCH(QString, erwartet);
        const auto r = berechneRahmen(eingaben);
        // The row passes only if the reported fault is one of those listed for it.
        QVERIFY2(fehler.contains(r.fehler), "unerwarteter Fehler");
        pruefeTexte(r.masse, erwartet);
    }

    void fehlertexte()
    {
        // Each fault code has a fixed German text; these are the texts the program shows to the
        // user.
        QCOMPARE(QString::fromUtf8(Fehlertext(Rechenfehler::DivisionDurchNull).data()),
                 u"Gleitkommadivision durch Null"_s);
        QCOMPARE(QString::fromUtf8(Fehlertext(Rechenfehler::UngueltigeOperation).data()),
                 u"Ungültige Gleitkommaoperation"_s);
        QCOMPARE(QString::fromUtf8(Fehlertext(Rechenfehler::Ueberlauf).data()), u"Gleitkommaüberlauf"_s);
    }

    void ohneRahmentypNichts()
    {
        Rahmeneingaben e = beispielfahrer();
        // An unknown frame kind is no fault: the run returns no fault code and stores no result at
        // all.
        e.Rahmentyp = -1;
        const auto r = berechneRahmen(e);
        QCOMPARE(r.fehler, Rechenfehler::keiner);
        for (const auto& b : Ergebnisbeschreibungen())
            QVERIFY(!r.masse.berechnet(b.ergebnis));
    }
};

// No application object is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestRahmengeometrie)
#include "tst_rahmengeometrie.moc"
