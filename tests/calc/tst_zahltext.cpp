#include "calc/rahmenmasse.h"
#include "calc/zahltext.h"

#include <QTest>

#include <locale>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// Decimal comma and thousands dot, as a German system would have them.
struct DeutscheZahlen : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

QString q(const std::string& s) { return QString::fromStdString(s); }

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

        QTest::newRow("halbe wird aufgerundet") << 565.625 << 8 << 2 << u"  565.63"_s;
        QTest::newRow("aufgefuellt") << 42.0 << 6 << 2 << u" 42.00"_s;
        QTest::newRow("laenger als Breite, nie gekuerzt") << 74.0 << 4 << 2 << u"74.00"_s;
        QTest::newRow("ohne Nachkomma") << 120.0 << 6 << 0 << u"   120"_s;
        QTest::newRow("negativ mit ASCII-Minus") << -1.5 << 6 << 2 << u" -1.50"_s;
        QTest::newRow("negative Halbe weg von Null") << -0.125 << 0 << 2 << u"-0.13"_s;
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

    // A German global locale must not turn the decimal point into a comma.
    void unabhaengigVomGebietsschema()
    {
        const std::locale vorher = std::locale::global(std::locale(std::locale::classic(), new DeutscheZahlen));
        std::ostringstream probe;
        probe << 1.5;
        const bool kommaAktiv = probe.str() == "1,5";
        const std::string text = Zahltext(1234.5, 0, 2);
        const double wert = Zahlenwert_lesen("1234.5");
        std::locale::global(vorher);
        QVERIFY(kommaAktiv);
        QCOMPARE(q(text), u"1234.50"_s);
        QCOMPARE(wert, 1234.5);
    }
};

QTEST_APPLESS_MAIN(TestZahltext)
#include "tst_zahltext.moc"
