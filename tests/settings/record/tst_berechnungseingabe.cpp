// The input of a calculation as the main window and the calculator both take
// it: the parameter fields of each bike kind and riding style, the fork raise,
// the strict f with its message, and the first empty measurement.

#include "settings/record/berechnungseingabe.h"

#include "settings/record/berechnungsparameter.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Every parameter field holds its own name, so the texts show which fields were taken.
TBerechnungsParameter namensrecord()
{
    // Textfelder pairs each member pointer with its name, and each field is filled with that name.
    TBerechnungsParameter p;
    for (const auto& t : TBerechnungsParameter::Textfelder())
        p.*t.feld = t.name.toString();
    return p;
}

// The parsing functions work on std::string; this turns their texts into QString for comparison.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// All eight measurements are set, so leeresMass empties only the ones a row names.
TFahrerdaten vollstaendig()
{
    TFahrerdaten d;
    d.Koerpergroesse = "1800";
    d.Armlaenge = "650";
    d.Unterarmlaenge = "350";
    d.Innenbeinlaenge = "860";
    d.Oberschlaenge = "450";
    d.Unterschlaenge = "440";
    d.Rumpflaenge = "600";
    d.Schulterbreite = "400";
    return d;
}

} // namespace

class TestBerechnungseingabe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parameterwahl_data()
    {
        // The row names give the frame types as 0 road bike, 1 to 3 the mountain bikes (which
        // share one set of fields), 4 sport-touring and 5 trekking; riding style 0 is
        // professional, 1 hobby and 2 occasional.
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<int>("fahrstil");
        QTest::addColumn<QString>("felder"); // f b alpha beta; "-" for none

        QTest::newRow("Rennrad Profi") << 0 << 0 << u"E_f E_b E_Alpha E_Beta"_s;
        QTest::newRow("Rennrad Hobby") << 0 << 1 << u"E_hobby_f E_hobby_b E_hobby_alpha E_hobby_beta"_s;
        QTest::newRow("Rennrad gelegentlich") << 0 << 2 << u"E_g_f E_g_b E_g_Alpha E_g_Beta"_s;
        for (int art = 1; art <= 3; ++art) {
            const QByteArray n = "MTB " + QByteArray::number(art);
            QTest::newRow(n + " Profi") << art << 0 << u"E_mtb_f E_mtb_b E_mtb_Alpha E_mtb_Beta"_s;
            QTest::newRow(n + " Hobby") << art << 1
                                        << u"E_mtb_hobby_f E_mtb_hobby_b E_mtb_hobby_Alpha E_mtb_hobby_Beta"_s;
            QTest::newRow(n + " gelegentlich") << art << 2 << u"E_mtb_g_f E_mtb_g_b E_mtb_g_Alpha E_mtb_g_Beta"_s;
        }
        QTest::newRow("Sport-Touren Profi") << 4 << 0 << u"E_ST_f E_ST_b E_ST_Alpha E_ST_Beta"_s;
        QTest::newRow("Sport-Touren Hobby")
            << 4 << 1 << u"E_ST_hobby_f E_ST_hobby_b E_ST_hobby_Alpha E_ST_hobby_Beta"_s;
        QTest::newRow("Sport-Touren gelegentlich") << 4 << 2 << u"E_ST_g_f E_ST_g_b E_ST_g_Alpha E_ST_g_Beta"_s;
        QTest::newRow("Trekking Profi") << 5 << 0 << u"E_TR_f E_TR_b E_TR_Alpha E_TR_Beta"_s;
        QTest::newRow("Trekking Hobby") << 5 << 1 << u"E_TR_hobby_f E_TR_hobby_b E_TR_hobby_Alpha E_TR_hobby_Beta"_s;
        QTest::newRow("Trekking gelegentlich") << 5 << 2 << u"E_TR_g_f E_TR_g_b E_TR_g_Alpha E_TR_g_Beta"_s;
        // A style or type outside these ranges selects no field at all.
        QTest::newRow("kein Fahrstil") << 0 << -1 << u"-"_s;
        QTest::newRow("Fahrstil 3") << 4 << 3 << u"-"_s;
        QTest::newRow("keine Art") << -1 << 0 << u"-"_s;
        QTest::newRow("Art 6") << 6 << 1 << u"-"_s;
    }

    void parameterwahl()
    {
        QFETCH(int, rahmentyp);
        QFETCH(int, fahrstil);
        QFETCH(QString, felder);
        const Parametertexte t = ParametertexteFuer(namensrecord(), rahmentyp, fahrstil);
        // For "-" four empty strings are expected, otherwise the four field names in the order f,
        // b, alpha, beta.
        const QStringList erwartet = felder == u"-"_s ? QStringList{{}, {}, {}, {}} : felder.split(u' ');
        QCOMPARE(text(t.f), erwartet[0]);
        QCOMPARE(text(t.b), erwartet[1]);
        QCOMPARE(text(t.alpha), erwartet[2]);
        QCOMPARE(text(t.beta), erwartet[3]);
        // The message about a faulty value names the key it came from and the
        // place of its field in the settings window.
        if (felder == u"-"_s) {
            QVERIFY(t.fHerkunft.empty() && t.alphaHerkunft.empty() && t.FedergabelHerkunft.empty());
        } else {
            // The origin is the field name followed by "_Text", e.g. "der Einstellung E_ST_f_Text
            // (Seite »".
            QVERIFY2(text(t.fHerkunft).startsWith(u"der Einstellung %1_Text (Seite »"_s.arg(erwartet[0])),
                     t.fHerkunft.c_str());
            QVERIFY2(text(t.betaHerkunft).endsWith(u", Winkel β)"_s), t.betaHerkunft.c_str());
            // Only types 2 and 3 name an origin for the fork raise.
            QCOMPARE(t.FedergabelHerkunft.empty(), rahmentyp != 2 && rahmentyp != 3);
        }

        // Without a field every parameter counts as 0 and nothing is reported.
        if (felder == u"-"_s) {
            std::string fehler;
            // Texts that are empty because no field was selected are not an error, unlike an empty
            // selected field (row "leer" in umwandlung_data).
            const auto z = Parameter_umwandeln(t, fehler);
            QVERIFY(z);
            QCOMPARE(z->f, 0.0);
            QVERIFY(fehler.empty());
        }
    }

    // The fork raise counts for "MTB Federgabel" and "Fullsuspension MTB" only.
    void gabelerhoehung_data()
    {
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<double>("erhoehung");
        QTest::newRow("Rennrad") << 0 << 0.0;
        QTest::newRow("Hardtail MTB") << 1 << 0.0;
        QTest::newRow("MTB Federgabel") << 2 << 30.0;
        QTest::newRow("Fullsuspension MTB") << 3 << 30.0;
        QTest::newRow("Sport-Tourenbike") << 4 << 0.0;
        QTest::newRow("Trekkingrad") << 5 << 0.0;
    }

    void gabelerhoehung()
    {
        QFETCH(int, rahmentyp);
        QFETCH(double, erhoehung);
        TBerechnungsParameter p;
        // The leading blank is dropped when read, so the value becomes 30.
        p.E_Federgabel = u" 30"_s;
        std::string fehler;
        const auto zahlen = Parameter_umwandeln(ParametertexteFuer(p, rahmentyp, 1), fehler);
        QVERIFY(zahlen);
        Rahmeneingaben e;
        e.Rahmentyp = rahmentyp;
        e.Federgabel = 99; // a value left from before must not stay
        // Copies the converted values into the frame input; the fork raise becomes 30 for types 2
        // and 3 and 0 for the rest, replacing the 99.
        ParameterEinsetzen(e, *zahlen);
        QCOMPARE(e.Federgabel, erhoehung);
        QCOMPARE(e.alpha, zahlen->alpha);
        QCOMPARE(e.beta, zahlen->beta);
        QCOMPARE(e.b, zahlen->b);
        QCOMPARE(e.f, zahlen->f);
        // With hobby style, the record's defaults give f as 80 for the road bike and 35 for every
        // other type.
        QCOMPARE(e.f, rahmentyp == 0 ? 80.0 : 35.0);
    }

    // Every parameter is read as a setting the dealer typed: a decimal comma
    // counts, blanks around it are dropped, and anything that is still no
    // number computes nothing and names the key and the field.
    void umwandlung_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<double>("zahl");      // when taken
        QTest::addColumn<QString>("meldung");  // empty: taken
        // Template for the origin of a Sport-Touren hobby value: %1 is the key part and %2 the
        // field's label.
        const QString st = u"der Einstellung E_ST_hobby_%1_Text (Seite »Sport-Touren-Bike«, Hobby Fahrer, %2)"_s;
        const QString alpha = st.arg(u"Alpha"_s, u"Winkel α"_s);
        const auto falsch = [](const QString& wert, const QString& herkunft) {
            return u"Der Wert »%1« %2 ist keine gültige Zahl. Es wurde nichts berechnet."_s.arg(wert, herkunft);
        };
        // Dot and comma both count as the decimal separator, so "73,5" gives 73.5.
        QTest::newRow("Punkt") << u"alpha"_s << u"73.50"_s << 73.5 << QString();
        QTest::newRow("Komma") << u"alpha"_s << u"73,5"_s << 73.5 << QString();
        QTest::newRow("Komma in f") << u"f"_s << u"85,5"_s << 85.5 << QString();
        QTest::newRow("Blanks davor und danach") << u"f"_s << u"  80.00 "_s << 80.0 << QString();
        // Exponent notation is accepted: "8e1" gives 80.
        QTest::newRow("Exponent") << u"f"_s << u"8e1"_s << 80.0 << QString();
        // "-0" is taken as zero, and umwandlung also checks that the sign bit is cleared.
        QTest::newRow("minus Null") << u"b"_s << u"-0"_s << 0.0 << QString();
        // More than one separator, or a thousands dot together with a decimal comma, is rejected.
        QTest::newRow("zwei Trenner") << u"alpha"_s << u"73.5.1"_s << 0.0 << falsch(u"73.5.1"_s, alpha);
        QTest::newRow("Punkt und Komma") << u"alpha"_s << u"1.073,5"_s << 0.0 << falsch(u"1.073,5"_s, alpha);
        QTest::newRow("leer") << u"alpha"_s << QString() << 0.0 << falsch(QString(), alpha);
        QTest::newRow("Buchstaben") << u"beta"_s << u"abc"_s << 0.0
                                    << falsch(u"abc"_s, st.arg(u"Beta"_s, u"Winkel β"_s));
        QTest::newRow("Blank mitten drin") << u"alpha"_s << u"7 3"_s << 0.0 << falsch(u"7 3"_s, alpha);
        // A value outside the double range is rejected.
        QTest::newRow("zu groß") << u"f"_s << u"1e400"_s << 0.0
                                 << falsch(u"1e400"_s, st.arg(u"f"_s, u"Tretlagerhöhe (f)"_s));
        // The message quotes only the first 40 characters, followed by an ellipsis.
        QTest::newRow("10000 Zeichen") << u"b"_s << QString(10000, u'9') << 0.0
                                       << falsch(QString(40, u'9') + u"…"_s, st.arg(u"b"_s, u"Gabelvorlauf (b)"_s));
    }

    void umwandlung()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(double, zahl);
        QFETCH(QString, meldung);
        // A fresh record: every field except the one under test keeps its default.
        TBerechnungsParameter p;
        *p.textfeld(u"E_ST_hobby_"_s + (feld == u"alpha"_s ? u"Alpha"_s : feld == u"beta"_s ? u"Beta"_s : feld)) =
            eingabe;
        std::string fehler;
        // Frame type 4 with style 1 selects the E_ST_hobby_ fields; in the key alpha and beta are
        // capitalized, f and b are not.
        const auto zahlen = Parameter_umwandeln(ParametertexteFuer(p, 4, 1), fehler);
        QCOMPARE(text(fehler), meldung);
        // A value comes back exactly when no message was written.
        QCOMPARE(zahlen.has_value(), meldung.isEmpty());
        if (!zahlen)
            return;
        // Values expected from the defaults of the untouched fields; only the tested one is
        // replaced before the whole set is compared.
        const Parameterzahlen standard{72.0, 73.0, 10.0, 35.0, 0.0};
        Parameterzahlen erwartet = standard;
        (feld == u"alpha"_s ? erwartet.alpha : feld == u"beta"_s ? erwartet.beta : feld == u"b"_s ? erwartet.b : erwartet.f) =
            zahl;
        QVERIFY(*zahlen == erwartet);
        // The "-0" row must yield positive zero.
        QVERIFY(!std::signbit(zahlen->b));
    }

    // The fork raise is read only where it counts: a faulty one stops a
    // suspension-fork frame, never a road bike.
    void gabelerhoehungNurWoSieZaehlt()
    {
        TBerechnungsParameter p;
        p.E_Federgabel = u"3O"_s; // a letter O
        std::string fehler;
        // The road bike never reads the fork raise, so "3O" passes; type 2 reads it and fails.
        QVERIFY(Parameter_umwandeln(ParametertexteFuer(p, 0, 0), fehler));
        QVERIFY(!Parameter_umwandeln(ParametertexteFuer(p, 2, 0), fehler));
        QCOMPARE(text(fehler), u"Der Wert »3O« der Einstellung E_Federgabel_Text (Seite »Mountain-Bike«, "
                               "Rahmenerhöhung durch Federgabel) ist keine gültige Zahl. Es wurde nichts berechnet."_s);
    }

    void leeresMass_data()
    {
        QTest::addColumn<QStringList>("leer"); // measurements holding `inhalt`
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("meldung"); // empty: none reported
        // Listed in the order in which the first empty measurement is searched for.
        const QStringList alle{u"Koerpergroesse"_s, u"Armlaenge"_s,      u"Unterarmlaenge"_s, u"Innenbeinlaenge"_s,
                               u"Oberschlaenge"_s,  u"Unterschlaenge"_s, u"Rumpflaenge"_s,    u"Schulterbreite"_s};
        QTest::newRow("alle leer") << alle << QString() << u"Im Feld Körpergröße bitte Wert eingeben !"_s;
        QTest::newRow("Arml") << QStringList{u"Armlaenge"_s} << QString()
                              << u"Im Feld Armlänge bitte Wert eingeben !"_s;
        QTest::newRow("Unterarml") << QStringList{u"Unterarmlaenge"_s} << QString()
                                   << u"Im Feld Unterarmlänge bitte Wert eingeben !"_s;
        QTest::newRow("Innenbeinl") << QStringList{u"Innenbeinlaenge"_s} << QString()
                                    << u"Im Feld Innenbeinlänge bitte Wert eingeben !"_s;
        // With both empty, the thigh length comes before the trunk length in that order, so it is
        // the one reported.
        QTest::newRow("Oberschenkel vor Rumpf") << QStringList{u"Rumpflaenge"_s, u"Oberschlaenge"_s} << QString()
                                                << u"Im Feld Oberschenkellänge bitte Wert eingeben !"_s;
        QTest::newRow("Unterschenkel vor Schulter")
            << QStringList{u"Schulterbreite"_s, u"Unterschlaenge"_s} << QString()
            << u"Im Feld Unterschenkellänge bitte Wert eingeben !"_s;
        QTest::newRow("Rumpfl") << QStringList{u"Rumpflaenge"_s} << QString()
                                << u"Im Feld Rumpflänge bitte Wert eingeben !"_s;
        QTest::newRow("Schulterl") << QStringList{u"Schulterbreite"_s} << QString()
                                   << u"Im Feld Schulterbreite bitte Wert eingeben !"_s;
        QTest::newRow("keins leer") << QStringList{} << QString() << QString();
        // Blanks count as input: only an empty text is a missing measurement.
        QTest::newRow("Blanks sind eine Eingabe") << alle << u"  "_s << QString();
    }

    void leeresMass()
    {
        QFETCH(QStringList, leer);
        QFETCH(QString, inhalt);
        QFETCH(QString, meldung);
        TFahrerdaten d = vollstaendig();
        for (const Messgroesse& m : Messgroessen())
            if (leer.contains(QString::fromLatin1(m.name.data(), qsizetype(m.name.size()))))
                d.*m.text = inhalt.toStdString();
        // Null when no measurement is empty; then no message is expected.
        const Messgroesse* gefunden = ErstesLeeresMass(d);
        QCOMPARE(gefunden ? text(Leermeldung(*gefunden)) : QString(), meldung);
    }

    // Each measurement fills its own field of the calculation's input.
    void messwerte()
    {
        const TFahrerdaten d = vollstaendig();
        Rahmeneingaben e;
        // Each measurement links a text member of the rider data to a number member of the frame
        // input, and std::stod parses the text.
        for (const Messgroesse& m : Messgroessen())
            e.*m.wert = std::stod(d.*m.text);
        QCOMPARE(e.Koerpergroesse, 1800.0);
        QCOMPARE(e.Armlaenge, 650.0);
        QCOMPARE(e.Unterarmlaenge, 350.0);
        QCOMPARE(e.Innenbeinlaenge, 860.0);
        QCOMPARE(e.Oberschlaenge, 450.0);
        QCOMPARE(e.Unterschlaenge, 440.0);
        QCOMPARE(e.Rumpflaenge, 600.0);
        QCOMPARE(e.Schulterbreite, 400.0);
    }
};

QTEST_GUILESS_MAIN(TestBerechnungseingabe)
#include "tst_berechnungseingabe.moc"
