// The appearance record of section "Oberflaeche": defaults, reading what the
// file holds now, writing the four colours of the appearance window, and a
// settings file that cannot be read.

#include "settings/record/oberflaeche.h"

#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Farbe = TOberflaeche::Farbe;
// Registered so the colour enum can be a QTest data column.
Q_DECLARE_METATYPE(TOberflaeche::Farbe)

class TestOberflaeche final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString pfad() const { return m_dir.filePath(u"VELOKA.INI"_s); }

    // Writes exact bytes, including CRLF line ends and odd case, and closes the file when f goes
    // out of scope.
    void dateiMit(const QByteArray& inhalt)
    {
        QFile f(pfad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

private Q_SLOTS:
    // Runs before each test and each data row, so every case starts without a settings file.
    void init() { QFile::remove(pfad()); }

    void ohneDateiDieStandardfarben_data()
    {
        QTest::addColumn<Farbe>("farbe");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<int>("rgb");
        QTest::addRow("aktiv") << Farbe::Hintergrundaktiv << u"Hintergrundaktiv_ColorValue"_s << u"clAqua"_s
                               << 0x00FFFF;
        QTest::addRow("inaktiv") << Farbe::Hintergrundinaktiv << u"Hintergrundinaktiv_ColorValue"_s
                                 << u"clYellow"_s << 0xFFFF00;
        QTest::addRow("Bezeichnung") << Farbe::SchriftfarbeBezeichnung << u"SchriftfarbeBezeichnung_ColorValue"_s
                                     << u"clNavy"_s << 0x000080;
        QTest::addRow("berechnet") << Farbe::SchriftfarbeberechneteFelder
                                   << u"SchriftfarbeberechneteFelder_ColorValue"_s << u"clTeal"_s << 0x008080;
        QTest::addRow("Blatt") << Farbe::BDaten << u"BDaten_ColorValue"_s << u"clBlack"_s << 0x000000;
    }

    void ohneDateiDieStandardfarben()
    {
        QFETCH(Farbe, farbe);
        QFETCH(QString, schluessel);
        QFETCH(QString, standard);
        QFETCH(int, rgb);
        QCOMPARE(TOberflaeche::Schluessel(farbe), schluessel);
        const Einstellungsdatei datei(pfad());
        const TOberflaeche o = TOberflaeche::Lesen(datei);
        QCOMPARE(o.text(farbe), standard);
        QVERIFY(o.wert(farbe));
        // The top byte is masked off, so only red, green and blue are compared.
        QCOMPARE(QFarbe(*o.wert(farbe)).rgb() & 0xFFFFFF, QRgb(rgb));
        AufgezeichneteMeldungen meldungen;
        // Reading one colour gives the same value as the full record and reports nothing when the
        // file is simply absent.
        QCOMPARE(TOberflaeche::FarbeLesen(datei, farbe, meldungen), o.wert(farbe));
        QVERIFY(meldungen.eintraege().isEmpty());
    }

    void liestWasDieDateiJetztHaelt()
    {
        // The lower-case section and key are still found. A decimal number is read as a colour
        // value: 8421376 is 0x808000. Text that names no colour yields no value rather than the
        // default. The missing inactive key keeps its default.
        dateiMit("[oberflaeche]\r\nhintergrundaktiv_colorvalue=clLime\r\nBDaten_ColorValue=8421376\r\n"
                 "SchriftfarbeBezeichnung_ColorValue=keine Farbe\r\n");
        const Einstellungsdatei datei(pfad());
        const TOberflaeche o = TOberflaeche::Lesen(datei);
        QCOMPARE(o.text(Farbe::Hintergrundaktiv), u"clLime"_s);
        QCOMPARE(o.text(Farbe::Hintergrundinaktiv), u"clYellow"_s);
        QCOMPARE(o.wert(Farbe::BDaten), std::optional<Farbwert>(0x808000)); // clTeal by number
        QVERIFY(!o.wert(Farbe::SchriftfarbeBezeichnung));
        AufgezeichneteMeldungen meldungen;
        QVERIFY(!TOberflaeche::FarbeLesen(datei, Farbe::SchriftfarbeBezeichnung, meldungen));
    }

    void speichernSchreibtDieVierFarbenDesFensters()
    {
        dateiMit("[Oberflaeche]\r\nBDaten_ColorValue=clRed\r\n[Einstellungen]\r\noptDruckvorschau_Checked=FALSE\r\n");
        Einstellungsdatei datei(pfad());
        TOberflaeche o = TOberflaeche::Lesen(datei);
        o.setzeText(Farbe::Hintergrundaktiv, u"clSkyBlue"_s);
        // A colour with no name is written as its textual form and must read back as the same
        // value.
        o.setzeText(Farbe::SchriftfarbeberechneteFelder, TextAusFarbwert(0x123456));
        o.setzeText(Farbe::BDaten, u"clGreen"_s); // not the window's to write
        o.Speichern(datei);

        const TOberflaeche zurueck = TOberflaeche::Lesen(datei);
        QCOMPARE(zurueck.text(Farbe::Hintergrundaktiv), u"clSkyBlue"_s);
        QCOMPARE(zurueck.wert(Farbe::SchriftfarbeberechneteFelder), std::optional<Farbwert>(0x123456));
        QCOMPARE(zurueck.text(Farbe::Hintergrundinaktiv), u"clYellow"_s);
        // BDaten was changed in the record but is not written by Speichern, so the file keeps
        // clRed; the other section also survives the save.
        QCOMPARE(zurueck.text(Farbe::BDaten), u"clRed"_s);
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, {}), u"FALSE"_s);
    }

    void unlesbareDateiMeldetUndNimmtDenStandard()
    {
        QVERIFY(QDir(m_dir.path()).mkdir(u"VELOKA.INI"_s)); // a folder where the file should be
        const Einstellungsdatei datei(pfad());
        // Reading the whole record throws DateiFehler.
        QVERIFY_THROWS_EXCEPTION(DateiFehler, TOberflaeche::Lesen(datei));
        AufgezeichneteMeldungen meldungen;
        // Reading one colour returns the default value and reports one Problem message with the
        // file-load text instead of throwing.
        QCOMPARE(TOberflaeche::FarbeLesen(datei, Farbe::Hintergrundaktiv, meldungen), FarbwertAusText(u"clAqua"_s));
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().first().text, DateiladefehlerText());
        // Removes the directory so later tests can create a file at this path.
        QVERIFY(QDir(m_dir.path()).rmdir(u"VELOKA.INI"_s));
    }
};

// Builds main with a QCoreApplication only; the .moc include serves the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TestOberflaeche)
#include "tst_oberflaeche.moc"
