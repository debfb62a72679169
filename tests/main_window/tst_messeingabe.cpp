/*
 * Checks the measurement-entry helpers with Qt Test data-driven cases. Each field is looked up by
 * name with MessfeldNamens, and its lower and upper limits are passed with the entered text to
 * IstPlausibel, whose result is compared with the expected flag. The message tests cover the
 * implausibility text and the empty-entry text. The empty-entry text is found by the field's index
 * in Messfelder(), used as an index into Messgroessen(). The button-rule tests pass one text per
 * field and compare the two optional<bool> decisions.
 */
#include "main_window/messeingabe.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMesseingabe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plausibilitaet_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plausibel");

        // Body length rejects 500 and 3000 yet accepts 500.1 and 2999.9, so values sitting exactly
        // on those ends count as implausible.
        QTest::newRow("Koerperl 500") << u"Koerperl"_s << u"500"_s << false;
        QTest::newRow("Koerperl 500.1") << u"Koerperl"_s << u"500.1"_s << true;
        QTest::newRow("Koerperl 2999.9") << u"Koerperl"_s << u"2999.9"_s << true;
        QTest::newRow("Koerperl 3000") << u"Koerperl"_s << u"3000"_s << false;
        QTest::newRow("Koerperl Blanks") << u"Koerperl"_s << u"   "_s << false;
        QTest::newRow("Koerperl 1.2.3") << u"Koerperl"_s << u"1.2.3"_s << false;
        QTest::newRow("Koerperl 1,5") << u"Koerperl"_s << u"1,5"_s << false;
        // Blanks around and between digits are accepted, while a comma decimal or a second point
        // is rejected.
        QTest::newRow("Koerperl mit Blanks") << u"Koerperl"_s << u" 1 800 "_s << true;
        QTest::newRow("Arml 200") << u"Arml"_s << u"200"_s << false;
        QTest::newRow("Arml 1999") << u"Arml"_s << u"1999"_s << true;
        QTest::newRow("Unterarml 150") << u"Unterarml"_s << u"150"_s << false;
        QTest::newRow("Unterarml 999") << u"Unterarml"_s << u"999"_s << true;
        QTest::newRow("Innenbeinl 2000") << u"Innenbeinl"_s << u"2000"_s << false;
        QTest::newRow("Oberschenkel 1500") << u"Oberschenkel"_s << u"1500"_s << false;
        QTest::newRow("Unterschenkel 201") << u"Unterschenkel"_s << u"201"_s << true;
        QTest::newRow("Rumpfl 300") << u"Rumpfl"_s << u"300"_s << false;
        QTest::newRow("Schulterl 1499.99") << u"Schulterl"_s << u"1499.99"_s << true;
    }
    void plausibilitaet()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(bool, plausibel);
        const Messfeld* m = MessfeldNamens(feld);
        // Ends the row before m is dereferenced if the name is unknown.
        QVERIFY(m);
        QCOMPARE(IstPlausibel(text, m->untergrenze, m->obergrenze), plausibel);
    }

    void meldungstexte()
    {
        QCOMPARE(Plausibilitaetsmeldung(*MessfeldNamens(u"Arml"_s)),
                 u"Bitte prüfen Sie Ihre Eingabe im Feld Armlänge, die Eingabe ist nicht plausibel !"_s);
        // The two messages name body height differently.
        QCOMPARE(Plausibilitaetsmeldung(*MessfeldNamens(u"Koerperl"_s)),
                 u"Bitte prüfen Sie Ihre Eingabe im Feld Körperlänge, die Eingabe ist nicht plausibel !"_s);
        // The calculation finds a field's empty-entry message by the field's place in the panel.
        const auto leermeldung = [](const QString& name) {
            // The pointer difference gives the field's index. This works only because
            // MessfeldNamens returns a pointer into the Messfelder() storage and Messgroessen()
            // follows the same order.
            const auto platz = static_cast<std::size_t>(MessfeldNamens(name) - Messfelder().data());
            return QString::fromStdString(Leermeldung(Messgroessen()[platz]));
        };
        QCOMPARE(leermeldung(u"Koerperl"_s), u"Im Feld Körpergröße bitte Wert eingeben !"_s);
        QCOMPARE(leermeldung(u"Schulterl"_s), u"Im Feld Schulterbreite bitte Wert eingeben !"_s);
        // A name that is not a measurement field yields a null pointer.
        QVERIFY(!MessfeldNamens(u"Namen"_s));
    }

    void kundenknopfregeln_data()
    {
        QTest::addColumn<QStringList>("texte"); // in the order of Messfelder()
        QTest::addColumn<int>("nachMessfeld");  // -1 unchanged, 0 off, 1 on
        QTest::addColumn<int>("nachNamensfeld");

        const QString x = u"1"_s;
        QTest::newRow("alles leer") << QStringList(8, QString()) << 0 << 0;
        QTest::newRow("alles voll") << QStringList(8, x) << 1 << 1;
        QTest::newRow("nur Koerperl leer") << QStringList{QString(), x, x, x, x, x, x, x} << 0 << 0;
        // Forearm, thigh and lower leg missing: the name field's rule enables.
        QTest::newRow("fuenf Felder") << QStringList{x, x, QString(), x, QString(), QString(), x, x} << -1 << 1;
        // With only the shoulder text missing, neither rule decides, so the button stays as it
        // was.
        QTest::newRow("Schulter fehlt") << QStringList{x, x, x, x, x, x, x, QString()} << -1 << -1;
    }
    void kundenknopfregeln()
    {
        QFETCH(QStringList, texte);
        QFETCH(int, nachMessfeld);
        QFETCH(int, nachNamensfeld);
        std::array<QString, AnzahlMessfelder> a;
        // Each row supplies eight texts in Messfelder() order, copied into the fixed-size array
        // the rules take.
        std::copy(texte.begin(), texte.end(), a.begin());
        // An empty optional becomes -1, and false and true become 0 and 1, matching the columns'
        // encoding.
        const auto alsZahl = [](std::optional<bool> r) { return r ? int(*r) : -1; };
        QCOMPARE(alsZahl(KundenknopfNachMessfeld(a)), nachMessfeld);
        QCOMPARE(alsZahl(KundenknopfNachNamensfeld(a)), nachNamensfeld);
    }
};

// The tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestMesseingabe)
#include "tst_messeingabe.moc"
