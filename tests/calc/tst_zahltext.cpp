/*
 * Checks the number texts and number readers of the calculation. Zahltext rounds half away from
 * zero on the decimal value, pads with leading blanks up to a minimum width and never cuts a
 * number short. Three readers are covered: Zahlenwert_lesen returns 0 for any text it rejects,
 * while Zahlenwert_streng and Zahlenwert_gueltig report rejection through an empty optional. A
 * randomized test compares ZahltextOhneBlanks and RundeWieAngezeigt with a slow reference built
 * from the 15-digit scientific text. A last test checks that a German global locale changes
 * neither output nor parsing.
 */
#include "calc/rahmenmasse.h"
#include "calc/zahltext.h"

#include <QTest>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <random>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// Decimal comma and thousands dot, as a German system would have them.
struct DeutscheZahlen : std::numpunct<char> {
    // Overriding these three numpunct hooks is enough to make streams print 1234.5 as "1.234,5"
    // under this facet.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// The number text done the slow, obvious way: the 15-digit scientific text of
// |x|, rounded half away from zero at `nachkomma` decimals on its digits.
std::string referenztext(double x, int nachkomma)
{
    // "%.14e" gives one digit before the point and fourteen after, fifteen significant digits in
    // all. The binary 2.675, which lies just below 2.675, therefore prints as 2.67500000000000e+00
    // and rounds up as a decimal would.
    char wissenschaftlich[64];
    std::snprintf(wissenschaftlich, sizeof wissenschaftlich, "%.14e", std::fabs(x));
    std::string mantisse;
    const char* p = wissenschaftlich;
    // Collects only the digits, skipping the point, and stops at 'e'; p is left on the 'e', so
    // atoi reads the signed exponent after it.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantisse += *p;
    const int exponent = std::atoi(p + 1);
    // |x| = mantisse × 10^(exponent - 14); `schritt` moves the point to the
    // last kept decimal.
    const int schritt = exponent - 14 + nachkomma;
    std::string ziffern;
    bool aufrunden = false;
    // No digits are dropped, so nothing rounds; zeros are appended to reach the last kept decimal.
    if (schritt >= 0) {
        ziffern = mantisse + std::string(std::size_t(schritt), '0');
    } else {
        // Leading zeros keep the cut from running past the start when more digits are dropped than
        // the mantissa has. For 565.625 with 2 decimals, schritt is -10, the kept part is
        // "000000000056562", and the next digit '5' rounds it up to 56563.
        const std::string lang = std::string(std::size_t(-schritt), '0') + mantisse;
        ziffern = lang.substr(0, lang.size() - std::size_t(-schritt));
        aufrunden = lang[ziffern.size()] >= '5';
    }
    if (aufrunden) {
        std::size_t i = ziffern.size();
        // Carries through trailing nines: 999.995 keeps "...99999" followed by '5', which becomes
        // "...100000" and finally "1000.00".
        while (i > 0 && ziffern[i - 1] == '9')
            ziffern[--i] = '0';
        if (i == 0)
            ziffern.insert(ziffern.begin(), '1');
        else
            ++ziffern[i - 1];
    }
    // Strips the leading zeros but keeps at least one digit, then pads back to nachkomma + 1
    // digits: for 0.004 the single "0" becomes "000" and then "0.00".
    while (ziffern.size() > 1 && ziffern.front() == '0')
        ziffern.erase(ziffern.begin());
    if (ziffern.size() < std::size_t(nachkomma) + 1)
        ziffern.insert(0, std::size_t(nachkomma) + 1 - ziffern.size(), '0');
    if (nachkomma > 0)
        ziffern.insert(ziffern.size() - std::size_t(nachkomma), 1, '.');
    // A text of only zeros gets no minus sign, so -0.001 and -0.0 both print as "0.00".
    const bool null = ziffern.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(x) && !null ? "-" : "") + ziffern;
}

} // namespace

class TestZahltext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zahltext_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("nachkomma");
        QTest::addColumn<QString>("text");

        // breite is a minimum width filled with leading blanks: "565.63" plus two blanks makes 8
        // characters.
        QTest::newRow("halbe wird aufgerundet") << 565.625 << 8 << 2 << u"  565.63"_s;
        QTest::newRow("aufgefuellt") << 42.0 << 6 << 2 << u" 42.00"_s;
        QTest::newRow("laenger als Breite, nie gekuerzt") << 74.0 << 4 << 2 << u"74.00"_s;
        QTest::newRow("ohne Nachkomma") << 120.0 << 6 << 0 << u"   120"_s;
        QTest::newRow("negativ mit ASCII-Minus") << -1.5 << 6 << 2 << u" -1.50"_s;
        // -0.125 is exact in binary, so this shows true half-away-from-zero for a negative value.
        QTest::newRow("negative Halbe weg von Null") << -0.125 << 0 << 2 << u"-0.13"_s;
        // 2.675 and 1.005 lie just below the half in binary, yet they round up as their decimal
        // texts do.
        QTest::newRow("Halbe im Dezimalwert 2.675") << 2.675 << 0 << 2 << u"2.68"_s;
        QTest::newRow("Halbe im Dezimalwert 1.005") << 1.005 << 0 << 2 << u"1.01"_s;
        QTest::newRow("knapp unter der Halben") << 0.12499 << 0 << 2 << u"0.12"_s;
        QTest::newRow("Uebertrag ueber alle Stellen") << 999.995 << 0 << 2 << u"1000.00"_s;
        QTest::newRow("kleiner Wert") << 0.004 << 0 << 2 << u"0.00"_s;
        QTest::newRow("kleiner Wert aufgerundet") << 0.005 << 0 << 2 << u"0.01"_s;
        QTest::newRow("negativ gerundet zu null ohne Minus") << -0.001 << 0 << 2 << u"0.00"_s;
        QTest::newRow("null") << 0.0 << 6 << 2 << u"  0.00"_s;
        QTest::newRow("111.6 ohne Nachkomma") << 111.6 << 6 << 0 << u"   112"_s;
        QTest::newRow("halbe ohne Nachkomma") << 0.5 << 0 << 0 << u"1"_s;
        // Output never groups thousands, whatever the locale.
        QTest::newRow("grosse Zahl ohne Tausenderpunkt") << 1234567.891 << 0 << 2 << u"1234567.89"_s;
    }

    void zahltext()
    {
        QFETCH(double, wert);
        QFETCH(int, breite);
        QFETCH(int, nachkomma);
        QFETCH(QString, text);
        QCOMPARE(q(Zahltext(wert, breite, nachkomma)), text);
    }

    void labeltexte()
    {
        // The expected texts show the formats: b uses width 6 and 2 decimals plus " mm", the angle
        // adds "°" with no padding, the stem has no decimals, and the result field has width 8
        // without a unit.
        QCOMPARE(q(Labeltext(Ergebnis::b, 42)), u" 42.00 mm"_s);
        QCOMPARE(q(Labeltext(Ergebnis::alpha, 74)), u"74.00°"_s);
        QCOMPARE(q(Labeltext(Ergebnis::vorbau, 111.6)), u"   112 mm"_s);
        QCOMPARE(q(Ergebnisfeldtext(Ergebnis::ol, 531.25)), u"  531.25"_s);
    }

    void zahlenwertLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");

        QTest::newRow("ganze Zahl") << u"1800"_s << 1800.0;
        QTest::newRow("Dezimalpunkt") << u"185.5"_s << 185.5;
        // Blanks, tabs and control characters are dropped wherever they stand; any other stray
        // character, a comma, inf, nan or hex makes the whole text read as 0.
        QTest::newRow("Blanks und Tabs innen") << u" 1 8\t0 0 "_s << 1800.0;
        QTest::newRow("Steuerzeichen") << u"\r\n565.00\n"_s << 565.0;
        QTest::newRow("zwei Punkte") << u"1.2.3"_s << 0.0;
        QTest::newRow("Komma") << u"1,5"_s << 0.0;
        QTest::newRow("Exponent") << u"1e3"_s << 1000.0;
        QTest::newRow("Exponent gross mit Vorzeichen") << u"2.5E-1"_s << 0.25;
        QTest::newRow("Plus") << u"+5"_s << 5.0;
        QTest::newRow("Minus") << u"-7.5"_s << -7.5;
        QTest::newRow("fuehrender Punkt") << u".5"_s << 0.5;
        QTest::newRow("Punkt am Ende") << u"5."_s << 5.0;
        QTest::newRow("gekuerzte Messung") << u"185."_s << 185.0;
        // A failed read gives 0.0, the same as a valid "0", so callers cannot tell the two apart
        // with this reader.
        QTest::newRow("leer") << QString() << 0.0;
        QTest::newRow("nur Blanks") << u"   "_s << 0.0;
        QTest::newRow("nur Punkt") << u"."_s << 0.0;
        QTest::newRow("Buchstaben") << u"12a"_s << 0.0;
        QTest::newRow("inf") << u"inf"_s << 0.0;
        QTest::newRow("nan") << u"nan"_s << 0.0;
        QTest::newRow("hex") << u"0x10"_s << 0.0;
        QTest::newRow("Exponent ohne Ziffern") << u"1e"_s << 0.0;
        QTest::newRow("Ueberlauf") << u"1e999"_s << 0.0;
        QTest::newRow("Umlaut") << u"5ü"_s << 0.0;
    }

    void zahlenwertLesen()
    {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Zahlenwert_lesen(text.toStdString()), wert);
    }

    void zahlenwertStreng_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("wert");

        QTest::newRow("Zahl") << u"80.00"_s << true << 80.0;
        // The strict reader allows leading blanks only. Empty or all-blank text is valid and gives
        // 0, while a trailing or inner blank is rejected, unlike the lenient reader.
        QTest::newRow("fuehrende Blanks") << u"  80.00"_s << true << 80.0;
        QTest::newRow("leer") << QString() << true << 0.0;
        QTest::newRow("nur Blanks") << u"   "_s << true << 0.0;
        QTest::newRow("Blank am Ende") << u"80.00 "_s << false << 0.0;
        QTest::newRow("Blank innen") << u"8 0"_s << false << 0.0;
        QTest::newRow("Komma") << u"73,5"_s << false << 0.0;
        QTest::newRow("Buchstaben") << u"abc"_s << false << 0.0;
        QTest::newRow("Exponent") << u"-1.5e2"_s << true << -150.0;
    }

    void zahlenwertStreng()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(double, wert);
        const auto ergebnis = Zahlenwert_streng(text.toStdString());
        QCOMPARE(ergebnis.has_value(), gueltig);
        if (gueltig)
            QCOMPARE(*ergebnis, wert);
    }

    // Texts at and near the limits of the doubles: too small gives 0, like
    // any number that rounds to 0; too large is no number.
    void grenzenDerDoubles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("wert");

        QTest::newRow("1e-400") << u"1e-400"_s << true << 0.0;
        QTest::newRow("-1e-400") << u"-1e-400"_s << true << 0.0;
        QTest::newRow("unter der kleinsten") << u"2e-324"_s << true << 0.0;
        // Leading zeros and digits before the point are counted into the magnitude: "100000e-405"
        // is 1e-400, which still rounds to 0.
        QTest::newRow("Nullen vor der Ziffer") << u"0.000001e-395"_s << true << 0.0;
        QTest::newRow("Ziffern vor dem Punkt") << u"100000e-405"_s << true << 0.0;
        QTest::newRow("riesiger negativer Exponent") << u"1e-99999999999999999999"_s << true << 0.0;
        // A subnormal value is kept as it is, not flushed to 0.
        QTest::newRow("subnormal") << u"4e-320"_s << true << 4e-320;
        QTest::newRow("1e999") << u"1e999"_s << false << 0.0;
        // "1000e306" is 1e309, which is too large; "0.0001e312" is exactly 1e308, which still
        // fits.
        QTest::newRow("Ziffern machen zu gross") << u"1000e306"_s << false << 0.0;
        QTest::newRow("Nullen nach dem Punkt, doch zu gross") << u"0.001e312"_s << false << 0.0;
        QTest::newRow("riesiger Exponent") << u"1e99999999999999999999"_s << false << 0.0;
        QTest::newRow("gerade noch") << u"0.0001e312"_s << true << 1e308;
        // Zero stays zero however large its exponent is, and the exponent does not need to fit in
        // an int.
        QTest::newRow("Null mit riesigem Exponenten") << u"0e99999999999999999999"_s << true << 0.0;
    }

    void grenzenDerDoubles()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(double, wert);
        const std::string t = text.toStdString();
        const auto nachsichtig = Zahlenwert_gueltig(t);
        const auto streng = Zahlenwert_streng(t);
        QCOMPARE(nachsichtig.has_value(), gueltig);
        QCOMPARE(streng.has_value(), gueltig);
        QCOMPARE(Zahlenwert_lesen(t), wert);
        if (gueltig) {
            QCOMPARE(*nachsichtig, wert);
            QCOMPARE(*streng, wert);
        }
    }

    // The texts and the rounded values must follow the decimal rule for any
    // value, also next to a half where the binary value lies a hair below or
    // above it.
    void wieDieDezimalregel()
    {
        // The fixed seed makes every run draw the same values, so a reported deviation can be
        // repeated.
        std::mt19937_64 zufall(4711);
        std::uniform_real_distribution<double> rahmen(-2000, 2000);
        std::uniform_real_distribution<double> groessenordnung(-12, 14);
        std::uniform_int_distribution<std::int64_t> ganz(-10'000'000, 10'000'000);
        std::uniform_int_distribution<int> stellen(0, 8);
        std::uniform_int_distribution<int> ulps(-6, 6);
        std::array<char, 400> puffer;
        int abweichungen = 0;
        // ZahltextOhneBlanks writes into the buffer and returns the length it wrote. The expected
        // rounded value is parsed from the reference text with from_chars, which ignores the
        // locale. Only the first five deviations are printed, but all of them are counted.
        const auto pruefe = [&](double x, int k) {
            const std::string soll = referenztext(x, k);
            const std::string ist(puffer.data(), ZahltextOhneBlanks(puffer.data(), x, k));
            double sollWert = 0;
            std::from_chars(soll.data(), soll.data() + soll.size(), sollWert);
            const double istWert = RundeWieAngezeigt(x, k);
            if ((ist != soll || istWert != sollWert) && ++abweichungen <= 5)
                qWarning("x=%.17g, %d Stellen: %s statt %s, gerundet %.17g statt %.17g", x, k, ist.c_str(),
                         soll.c_str(), istWert, sollWert);
        };
        for (int i = 0; i < 100'000; ++i) {
            const int k = stellen(zufall);
            // Frame-sized values are checked with 0 and 2 decimals in turn, the two precisions the
            // result texts use.
            pruefe(rahmen(zufall), i % 2 ? 2 : 0);
            // Magnitudes from 1e-12 to 1e14 with a random sign exercise the reference's exponent
            // arithmetic far from the frame range.
            pruefe(std::copysign(std::pow(10.0, groessenordnung(zufall)), rahmen(zufall)), k);
            // Builds an exact decimal half at k decimals and then moves it up to six ulps up or
            // down; each loop step brings n one closer to zero.
            double nahe = (double(ganz(zufall)) + 0.5) / std::pow(10.0, k);
            for (int n = ulps(zufall); n != 0; n += n > 0 ? -1 : 1)
                nahe = std::nextafter(nahe, n > 0 ? INFINITY : -INFINITY);
            pruefe(nahe, k);
        }
        // The fixed halves are checked with both signs and one ulp toward zero and away from it,
        // at 0 to 3 decimals.
        for (const double halbe : {565.625, 2.675, 1.005, 0.125, 999.995, 0.005, 4.5e-13, 123456789.125})
            for (const double x : {halbe, -halbe, std::nextafter(halbe, 0.0), std::nextafter(halbe, 1e300)})
                for (int k = 0; k <= 3; ++k)
                    pruefe(x, k);
        QCOMPARE(abweichungen, 0);
    }

    // A German global locale must not turn the decimal point into a comma.
    void unabhaengigVomGebietsschema()
    {
        // The locale owns the new facet. The previous global locale is restored before any check,
        // because a failing QVERIFY returns at once and would otherwise leave the German locale
        // set for later tests.
        const std::locale vorher = std::locale::global(std::locale(std::locale::classic(), new DeutscheZahlen));
        std::ostringstream probe;
        probe << 1.5;
        // Confirms that the facet really reaches streams, so that passing texts below actually
        // prove independence from the locale.
        const bool kommaAktiv = probe.str() == "1,5";
        const std::string text = Zahltext(1234.5, 0, 2);
        const double wert = Zahlenwert_lesen("1234.5");
        std::locale::global(vorher);
        QVERIFY(kommaAktiv);
        QCOMPARE(q(text), u"1234.50"_s);
        QCOMPARE(wert, 1234.5);
    }
};

// No application object is needed; only the standard library and QString are used.
QTEST_APPLESS_MAIN(TestZahltext)
#include "tst_zahltext.moc"
