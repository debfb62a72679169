/*
 * Checks the two filters behind number fields: one maps a single typed character to the character
 * it is accepted as, or to nothing, and the other reduces pasted text to the characters a number
 * field keeps. Each test has a _data table of rows, and its body fetches one row at a time.
 */
#include "platform/zahleneingabe.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestZahleneingabe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Comma and minus come back as a point, while digits and backspace come back unchanged.
    // Control keys, blanks, letters, the exponent sign, plus, umlauts and digits of other scripts
    // are refused.
    void filtertEinzelneZeichen_data()
    {
        QTest::addColumn<QChar>("zeichen");
        QTest::addColumn<QString>("ergebnis"); // empty: discarded

        QTest::newRow("Komma") << QChar(u',') << u"."_s;
        QTest::newRow("Minus") << QChar(u'-') << u"."_s;
        QTest::newRow("Punkt") << QChar(u'.') << u"."_s;
        QTest::newRow("Null") << QChar(u'0') << u"0"_s;
        QTest::newRow("Neun") << QChar(u'9') << u"9"_s;
        QTest::newRow("Rueckschritt") << QChar(u'\b') << u"\b"_s;
        QTest::newRow("Enter") << QChar(u'\r') << QString();
        QTest::newRow("Tabulator") << QChar(u'\t') << QString();
        QTest::newRow("Leerzeichen") << QChar(u' ') << QString();
        QTest::newRow("Buchstabe") << QChar(u'a') << QString();
        QTest::newRow("Exponent") << QChar(u'E') << QString();
        QTest::newRow("Plus") << QChar(u'+') << QString();
        QTest::newRow("Umlaut") << QChar(u'ä') << QString();
        QTest::newRow("arabische Ziffer") << QChar(u'\u0663') << QString();
    }
    void filtertEinzelneZeichen()
    {
        QFETCH(QChar, zeichen);
        QFETCH(QString, ergebnis);
        const auto r = Zahleneingabe_formatieren(zeichen);
        // Compares presence first, so a refused character shows up as a mismatch there before
        // anything is dereferenced.
        QCOMPARE(r.has_value(), !ergebnis.isEmpty());
        if (r)
            QCOMPARE(QString(*r), ergebnis);
    }

    // Pasted text drops refused characters instead of rejecting the whole text, so "860 mm" keeps
    // 860. Points already present stay, even several of them.
    void filtertEingefuegtenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");

        QTest::newRow("Komma") << u"1,5"_s << u"1.5"_s;
        QTest::newRow("Minus") << u"-12"_s << u".12"_s;
        QTest::newRow("Blanks") << u"  1 800 "_s << u"1800"_s;
        QTest::newRow("nur Blanks") << u"   "_s << QString();
        QTest::newRow("Einheit") << u"860 mm"_s << u"860"_s;
        QTest::newRow("Zeilenumbruch") << u"650\r\n"_s << u"650"_s;
        QTest::newRow("Rueckschritt") << u"65\b0"_s << u"650"_s;
        QTest::newRow("schon sauber") << u"1.2.3"_s << u"1.2.3"_s;
    }
    void filtertEingefuegtenText()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        QCOMPARE(Zahleneingabe_filtern(text), ergebnis);
    }
};

// No application object is created, as the filters run without one.
QTEST_APPLESS_MAIN(TestZahleneingabe)
#include "tst_zahleneingabe.moc"
