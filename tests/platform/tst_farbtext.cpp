#include "platform/einstellungsdatei.h"
#include "platform/farbtext.h"
#include "platform/meldungen.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr Farbwert sys(unsigned index)
{
    return static_cast<Farbwert>(0xFF000000u | index);
}
} // namespace

class TestFarbtext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Farbwert>("wert");
        QTest::newRow("clBlack") << u"clBlack"_s << Farbwert{0x000000};
        QTest::newRow("clMaroon") << u"clMaroon"_s << Farbwert{0x000080};
        QTest::newRow("clGreen") << u"clGreen"_s << Farbwert{0x008000};
        QTest::newRow("clOlive") << u"clOlive"_s << Farbwert{0x008080};
        QTest::newRow("clNavy") << u"clNavy"_s << Farbwert{0x800000};
        QTest::newRow("clPurple") << u"clPurple"_s << Farbwert{0x800080};
        QTest::newRow("clTeal") << u"clTeal"_s << Farbwert{0x808000};
        QTest::newRow("clGray") << u"clGray"_s << Farbwert{0x808080};
        QTest::newRow("clSilver") << u"clSilver"_s << Farbwert{0xC0C0C0};
        QTest::newRow("clRed") << u"clRed"_s << Farbwert{0x0000FF};
        QTest::newRow("clLime") << u"clLime"_s << Farbwert{0x00FF00};
        QTest::newRow("clYellow") << u"clYellow"_s << Farbwert{0x00FFFF};
        QTest::newRow("clBlue") << u"clBlue"_s << Farbwert{0xFF0000};
        QTest::newRow("clFuchsia") << u"clFuchsia"_s << Farbwert{0xFF00FF};
        QTest::newRow("clAqua") << u"clAqua"_s << Farbwert{0xFFFF00};
        QTest::newRow("clWhite") << u"clWhite"_s << Farbwert{0xFFFFFF};
        QTest::newRow("clMoneyGreen") << u"clMoneyGreen"_s << Farbwert{0xC0DCC0};
        QTest::newRow("clSkyBlue") << u"clSkyBlue"_s << Farbwert{0xF0CAA6};
        QTest::newRow("clCream") << u"clCream"_s << Farbwert{0xF0FBFF};
        QTest::newRow("clMedGray") << u"clMedGray"_s << Farbwert{0xA4A0A0};
        QTest::newRow("clNone") << u"clNone"_s << Farbwert{0x1FFFFFFF};
        QTest::newRow("clDefault") << u"clDefault"_s << Farbwert{0x20000000};
        QTest::newRow("clScrollBar") << u"clScrollBar"_s << sys(0);
        QTest::newRow("clWindow") << u"clWindow"_s << sys(5);
        QTest::newRow("clWindowText") << u"clWindowText"_s << sys(8);
        QTest::newRow("clHighlight") << u"clHighlight"_s << sys(13);
        QTest::newRow("clBtnFace") << u"clBtnFace"_s << sys(15);
        QTest::newRow("clBtnText") << u"clBtnText"_s << sys(18);
        QTest::newRow("clInactiveCaptionText") << u"clInactiveCaptionText"_s << sys(19);
        QTest::newRow("cl3DDkShadow") << u"cl3DDkShadow"_s << sys(21);
        QTest::newRow("clInfoBk") << u"clInfoBk"_s << sys(24);
    }
    void namen()
    {
        QFETCH(QString, name);
        QFETCH(Farbwert, wert);
        QCOMPARE(FarbwertAusText(name), std::optional<Farbwert>(wert));
        QCOMPARE(FarbwertAusText(name.toUpper()), std::optional<Farbwert>(wert));
        QCOMPARE(TextAusFarbwert(wert), name);
    }

    void zahlen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Farbwert>("wert");
        QTest::addColumn<QString>("geschrieben");
        QTest::newRow("dezimal ohne namen") << u"12615744"_s << Farbwert{0xC08040} << u"12615744"_s;
        QTest::newRow("dezimal mit namen") << u"255"_s << Farbwert{0x0000FF} << u"clRed"_s;
        QTest::newRow("hex bbggrr") << u"$00C08040"_s << Farbwert{0xC08040} << u"12615744"_s;
        QTest::newRow("hex kleine ziffern") << u"$f0caa6"_s << Farbwert{0xF0CAA6} << u"clSkyBlue"_s;
        QTest::newRow("systemfarbe dezimal") << u"-16777201"_s << sys(15) << u"clBtnFace"_s;
        QTest::newRow("systemfarbe hex") << u"$FF000005"_s << sys(5) << u"clWindow"_s;
        QTest::newRow("blanks") << u"  clNavy "_s << Farbwert{0x800000} << u"clNavy"_s;
        QTest::newRow("null") << u"0"_s << Farbwert{0} << u"clBlack"_s;
    }
    void zahlen()
    {
        QFETCH(QString, text);
        QFETCH(Farbwert, wert);
        QFETCH(QString, geschrieben);
        QCOMPARE(FarbwertAusText(text), std::optional<Farbwert>(wert));
        QCOMPARE(TextAusFarbwert(wert), geschrieben);
        QCOMPARE(FarbwertAusText(geschrieben), std::optional<Farbwert>(wert));
    }

    void keineFarbe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << QString();
        QTest::newRow("unbekannter name") << u"clHellblau"_s;
        QTest::newRow("name ohne cl") << u"Aqua"_s;
        QTest::newRow("zahl mit rest") << u"12abc"_s;
        QTest::newRow("komma") << u"1,5"_s;
        QTest::newRow("nur dollar") << u"$"_s;
        QTest::newRow("hex mit minus") << u"$-1"_s;
        QTest::newRow("hex zu gross") << u"$1FFFFFFFF"_s;
        QTest::newRow("dezimal zu gross") << u"4294967296"_s;
        QTest::newRow("rgb-text") << u"#FF0000"_s;
    }
    void keineFarbe()
    {
        QFETCH(QString, text);
        QVERIFY(!FarbwertAusText(text).has_value());
    }

    void qtFarben()
    {
        QCOMPARE(QFarbe(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(QFarbe(0x804020), QColor(0x20, 0x40, 0x80));
        QCOMPARE(FarbwertAus(QColor(0x20, 0x40, 0x80)), Farbwert{0x804020});
        for (const Farbwert w : {0x000000, 0xF0CAA6, 0x123456, 0xFFFFFF})
            QCOMPARE(FarbwertAus(QFarbe(w)), w);
        QCOMPARE(QFarbe(0x1FFFFFFF).alpha(), 0);
        QCOMPARE(FarbwertAus(QColor(Qt::transparent)), Farbwert{0x1FFFFFFF});
        QVERIFY(!QFarbe(0x20000000).isValid());
    }

    void systemfarbenFolgenDerPalette()
    {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Button, QColor(1, 2, 3));
        p.setColor(QPalette::Base, QColor(4, 5, 6));
        p.setColor(QPalette::Highlight, QColor(7, 8, 9));
        p.setColor(QPalette::ToolTipBase, QColor(10, 11, 12));
        QApplication::setPalette(p);
        QCOMPARE(QFarbe(sys(15)), QColor(1, 2, 3));
        QCOMPARE(QFarbe(sys(5)), QColor(4, 5, 6));
        QCOMPARE(QFarbe(sys(13)), QColor(7, 8, 9));
        QCOMPARE(QFarbe(sys(24)), QColor(10, 11, 12));
        QVERIFY(!QFarbe(sys(25)).isValid()); // no such system colour
    }

    void farbeLesen()
    {
        QTemporaryDir dir;
        AufgezeichneteMeldungen meldungen;
        Einstellungsdatei datei(dir.filePath(u"VELOKA.INI"_s));
        QCOMPARE(FarbeLesen(datei, u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clAqua"_s, meldungen),
                 std::optional<Farbwert>(0xFFFF00));
        datei.schreiben(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"Quatsch"_s);
        QVERIFY(!FarbeLesen(datei, u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clAqua"_s, meldungen));
        QVERIFY(meldungen.eintraege().isEmpty());

        // A folder in the file's place: the load-error message, then the default.
        Einstellungsdatei verzeichnis(dir.path());
        QCOMPARE(FarbeLesen(verzeichnis, u"Oberflaeche"_s, u"SchriftfarbeBezeichnung_ColorValue"_s, u"clNavy"_s,
                            meldungen),
                 std::optional<Farbwert>(0x800000));
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().front().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().front().text, u"Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden."_s);
    }
};

QTEST_MAIN(TestFarbtext)
#include "tst_farbtext.moc"
