/*
 * Tests TBerechnungsParameter against a settings file VELOKA.INI in a temporary directory. The
 * tests check its constructor defaults, its name tables and the lookups built on them, and the
 * Laden/Speichern round trip through Einstellungsdatei, including the key layout written under
 * section DBEinstellung. They also cover the free readers BildvarianteLesen and
 * RahmenhoehenfilterLesen, and the mapping from frame type and riding style to a field name.
 * initTestCase runs once and points XDG_CONFIG_HOME at a second temporary directory. init deletes
 * the settings file before every test function and every data row, so each case starts without a
 * file unless it writes one with datei_mit.
 */
#include "settings/record/berechnungsparameter.h"

#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// These registrations let the enums and ParameterGruppe serve as QTest data columns through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Bildvariante)
Q_DECLARE_METATYPE(ParameterGruppe)
Q_DECLARE_METATYPE(Parameter)

namespace {
// The section that holds all flat keys of the record; the line lists live in subsections named
// after it with a backslash.
const QString kAbschnitt = u"DBEinstellung"_s;
// Marker in data rows meaning "write no key at all" or "no field expected". It differs from
// QString(), which writes the key with an empty value.
const QString kFehlt = u"<fehlt>"_s;
} // namespace

class TestBerechnungsParameter : public QObject {
    Q_OBJECT

private:
    // Scratch directory that serves only as XDG_CONFIG_HOME for the whole run.
    QTemporaryDir m_konfig;
    // Holds the settings file under test; it is deleted with the object at the end of the run.
    QTemporaryDir m_dir;

    QString pfad() const { return m_dir.filePath(u"VELOKA.INI"_s); }

    // Writes raw bytes so a test controls exact key spelling, case and malformed values. The file
    // is closed when f goes out of scope, which puts the bytes on disk before the caller opens the
    // path.
    void datei_mit(const QByteArray& inhalt)
    {
        QFile f(pfad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    // Every parameter field holds its own name, so a lookup shows which field it took.
    static TBerechnungsParameter namensrecord()
    {
        TBerechnungsParameter p;
        // Switch fields are not touched here, so they keep the constructor's values.
        for (const auto& t : TBerechnungsParameter::Textfelder())
            p.*t.feld = t.name.toString();
        for (const auto& z : TBerechnungsParameter::Zeilenfelder())
            p.*z.feld = QStringList{z.name.toString()};
        return p;
    }

private Q_SLOTS:
    // Runs once before any test slot. If the scratch directory could not be created, this check
    // fails the run before the variable is set.
    void initTestCase()
    {
        QVERIFY(m_konfig.isValid());
        qputenv("XDG_CONFIG_HOME", m_konfig.path().toUtf8());
    }

    // QFile::remove on a missing file just returns false. It does not delete a directory, which is
    // why bildvarianteMitLesefehler removes its own directory at the end.
    void init() { QFile::remove(pfad()); }

    void anfangswerte()
    {
        const TBerechnungsParameter p;
        QCOMPARE(p.E_g_Alpha, u"73.50"_s);
        QCOMPARE(p.E_g_Beta, u"73.00"_s);
        QCOMPARE(p.E_hobby_alpha, u"73.50"_s);
        QCOMPARE(p.E_mtb_g_Beta, u"74.00"_s);
        QCOMPARE(p.E_Federgabel, u"0.00"_s);
        QCOMPARE(p.Memo1.size(), 6);
        QVERIFY(p.Memo1[1].endsWith(u"berechnet. "_s));
        QVERIFY(p.Memo1[4].endsWith(u"Rahmenbauer. "_s));
        QVERIFY(!p.Memo1[5].endsWith(u' '));
        // The trekking remark starts out identical to the general one.
        QCOMPARE(p.E_TR_text, p.Memo1);
        QCOMPARE(p.Variante(), Bildvariante::Mensch);
        QVERIFY(p.Variante_Mensch && !p.Variante_Standard && !p.Variante_Messsystem);
        QVERIFY(p.Logo.Center && !p.Logo.Stretch && !p.Logostrecken && !p.Logozentrieren);
        // Only names with prefix C_ are counted, which leaves out the Variante_ flags and the Logo
        // settings; a bool adds as 0 or 1.
        int gesetzt = 0;
        for (const auto& s : TBerechnungsParameter::Schalterfelder())
            gesetzt += s.name.startsWith(u"C_") && p.*s.feld;
        QCOMPARE(gesetzt, 1);
        QVERIFY(p.C_rh);
    }

    // Every one of the 49 number fields with its initial text, row by row as
    // the dealer finds them before changing anything.
    void anfangstexte_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::newRow("E_f") << u"E_f"_s << u"80.00"_s;
        QTest::newRow("E_b") << u"E_b"_s << u"42.00"_s;
        QTest::newRow("E_Alpha") << u"E_Alpha"_s << u"74.00"_s;
        QTest::newRow("E_Beta") << u"E_Beta"_s << u"73.00"_s;
        QTest::newRow("E_hobby_f") << u"E_hobby_f"_s << u"80.00"_s;
        QTest::newRow("E_hobby_b") << u"E_hobby_b"_s << u"42.00"_s;
        QTest::newRow("E_hobby_alpha") << u"E_hobby_alpha"_s << u"73.50"_s;
        QTest::newRow("E_hobby_beta") << u"E_hobby_beta"_s << u"73.00"_s;
        QTest::newRow("E_g_f") << u"E_g_f"_s << u"80.00"_s;
        QTest::newRow("E_g_b") << u"E_g_b"_s << u"42.00"_s;
        QTest::newRow("E_g_Alpha") << u"E_g_Alpha"_s << u"73.50"_s;
        QTest::newRow("E_g_Beta") << u"E_g_Beta"_s << u"73.00"_s;
        QTest::newRow("E_mtb_f") << u"E_mtb_f"_s << u"35.00"_s;
        QTest::newRow("E_mtb_b") << u"E_mtb_b"_s << u"10.00"_s;
        QTest::newRow("E_mtb_Alpha") << u"E_mtb_Alpha"_s << u"71.00"_s;
        QTest::newRow("E_mtb_Beta") << u"E_mtb_Beta"_s << u"72.00"_s;
        QTest::newRow("E_mtb_hobby_f") << u"E_mtb_hobby_f"_s << u"35.00"_s;
        QTest::newRow("E_mtb_hobby_b") << u"E_mtb_hobby_b"_s << u"10.00"_s;
        QTest::newRow("E_mtb_hobby_Alpha") << u"E_mtb_hobby_Alpha"_s << u"72.00"_s;
        QTest::newRow("E_mtb_hobby_Beta") << u"E_mtb_hobby_Beta"_s << u"73.00"_s;
        QTest::newRow("E_mtb_g_f") << u"E_mtb_g_f"_s << u"35.00"_s;
        QTest::newRow("E_mtb_g_b") << u"E_mtb_g_b"_s << u"10.00"_s;
        QTest::newRow("E_mtb_g_Alpha") << u"E_mtb_g_Alpha"_s << u"73.00"_s;
        QTest::newRow("E_mtb_g_Beta") << u"E_mtb_g_Beta"_s << u"74.00"_s;
        QTest::newRow("E_ST_f") << u"E_ST_f"_s << u"35.00"_s;
        QTest::newRow("E_ST_b") << u"E_ST_b"_s << u"10.00"_s;
        QTest::newRow("E_ST_Alpha") << u"E_ST_Alpha"_s << u"71.00"_s;
        QTest::newRow("E_ST_Beta") << u"E_ST_Beta"_s << u"72.00"_s;
        QTest::newRow("E_ST_hobby_f") << u"E_ST_hobby_f"_s << u"35.00"_s;
        QTest::newRow("E_ST_hobby_b") << u"E_ST_hobby_b"_s << u"10.00"_s;
        QTest::newRow("E_ST_hobby_Alpha") << u"E_ST_hobby_Alpha"_s << u"72.00"_s;
        QTest::newRow("E_ST_hobby_Beta") << u"E_ST_hobby_Beta"_s << u"73.00"_s;
        QTest::newRow("E_ST_g_f") << u"E_ST_g_f"_s << u"35.00"_s;
        QTest::newRow("E_ST_g_b") << u"E_ST_g_b"_s << u"10.00"_s;
        QTest::newRow("E_ST_g_Alpha") << u"E_ST_g_Alpha"_s << u"73.00"_s;
        QTest::newRow("E_ST_g_Beta") << u"E_ST_g_Beta"_s << u"74.00"_s;
        QTest::newRow("E_TR_f") << u"E_TR_f"_s << u"35.00"_s;
        QTest::newRow("E_TR_b") << u"E_TR_b"_s << u"10.00"_s;
        QTest::newRow("E_TR_Alpha") << u"E_TR_Alpha"_s << u"71.00"_s;
        QTest::newRow("E_TR_Beta") << u"E_TR_Beta"_s << u"72.00"_s;
        QTest::newRow("E_TR_hobby_f") << u"E_TR_hobby_f"_s << u"35.00"_s;
        QTest::newRow("E_TR_hobby_b") << u"E_TR_hobby_b"_s << u"10.00"_s;
        QTest::newRow("E_TR_hobby_Alpha") << u"E_TR_hobby_Alpha"_s << u"72.00"_s;
        QTest::newRow("E_TR_hobby_Beta") << u"E_TR_hobby_Beta"_s << u"73.00"_s;
        QTest::newRow("E_TR_g_f") << u"E_TR_g_f"_s << u"35.00"_s;
        QTest::newRow("E_TR_g_b") << u"E_TR_g_b"_s << u"10.00"_s;
        QTest::newRow("E_TR_g_Alpha") << u"E_TR_g_Alpha"_s << u"73.00"_s;
        QTest::newRow("E_TR_g_Beta") << u"E_TR_g_Beta"_s << u"74.00"_s;
        QTest::newRow("E_Federgabel") << u"E_Federgabel"_s << u"0.00"_s;
    }

    // textfeld returns a pointer into the record, or null for an unknown name. QVERIFY2 prints the
    // field name and stops before the dereference on the next line.
    void anfangstexte()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        TBerechnungsParameter p;
        const QString* wert = p.textfeld(feld);
        QVERIFY2(wert, qPrintable(feld));
        QCOMPARE(*wert, text);
    }

    void feldtabelle()
    {
        // Collecting into a set collapses duplicates, so a size of 49 proves 49 distinct names in
        // the table.
        QSet<QString> namen;
        for (const auto& t : TBerechnungsParameter::Textfelder())
            namen.insert(t.name.toString());
        QCOMPARE(namen.size(), 49);
        TBerechnungsParameter p;
        // The lookups return the member's own address, so writing through the pointer changes the
        // record. The spellings are irregular (E_hobby_alpha but E_mtb_hobby_Alpha) and must be
        // matched exactly, case included.
        QCOMPARE(p.textfeld(u"E_hobby_alpha"), &p.E_hobby_alpha);
        QCOMPARE(p.textfeld(u"E_mtb_hobby_Alpha"), &p.E_mtb_hobby_Alpha);
        QCOMPARE(p.textfeld(u"E_Federgabel"), &p.E_Federgabel);
        QCOMPARE(p.textfeld(u"E_hobby_Alpha"), nullptr); // names are exact
        QCOMPARE(p.schalter(u"C_Epsilon"), &p.C_Epsilon);
        QCOMPARE(p.schalter(u"Variante_Messsystem"), &p.Variante_Messsystem);
        QCOMPARE(p.zeilen(u"e_mtb_text"), &p.e_mtb_text);
        QCOMPARE(p.zeilen(u"E_MTB_text"), nullptr);
    }

    // With no file, Laden changes nothing and both readers fall back to their defaults, Mensch and
    // filter on. Neither constructing Einstellungsdatei nor reading creates the file.
    void ohneDateiGeltenAlleAnfangswerte()
    {
        Einstellungsdatei datei(pfad());
        TBerechnungsParameter p;
        p.Laden(datei);
        QVERIFY(p == TBerechnungsParameter());
        QCOMPARE(BildvarianteLesen(datei), Bildvariante::Mensch);
        QVERIFY(RahmenhoehenfilterLesen(datei));
        QVERIFY(!QFile::exists(pfad()));
    }

    void ladenNachSpeichern()
    {
        // The values are edge cases for a text round trip. They include a comma decimal, a null
        // string, surrounding spaces, embedded quotes, non-ASCII text, an empty list, a list with
        // an empty line and leading spaces, and a path with a space and an umlaut. Text fields are
        // stored as written, not parsed as numbers.
        TBerechnungsParameter p;
        p.E_Alpha = u"73,5"_s;
        p.E_hobby_beta = QString();
        p.E_mtb_g_f = u"  12 "_s;
        p.E_TR_g_Beta = u"\"71\""_s;
        p.E_Federgabel = u"25.00"_s;
        p.Memo1 = QStringList{u"Größe für Maßrahmen "_s, QString(), u" eingerückt"_s};
        p.e_mtb_text = QStringList{};
        p.E_ST_text = QStringList{u"eine Zeile"_s};
        p.C_rh = false;
        p.C_Gamma = true;
        // SetzeVariante sets the three Variante_ flags together, so Variante_Mensch is written as
        // FALSE below.
        p.SetzeVariante(Bildvariante::Messsystem);
        p.Logostrecken = true;
        p.Logo.Stretch = true;
        p.Logo.Center = false;
        p.OpenDialog1_FileName = u"/home/händler/Logo Firma.bmp"_s;

        Einstellungsdatei datei(pfad());
        p.Speichern(datei);
        TBerechnungsParameter q;
        // A fresh record is loaded so every compared value must come from the file rather than
        // from defaults that happen to match.
        q.Laden(datei);
        QCOMPARE(q.Memo1, p.Memo1);
        QCOMPARE(q.e_mtb_text, p.e_mtb_text);
        QCOMPARE(q.E_TR_g_Beta, p.E_TR_g_Beta);
        QVERIFY(q == p);

        // The keys other readers rely on.
        QCOMPARE(datei.lesen(kAbschnitt, u"E_Alpha_Text"_s, QString()), u"73,5"_s);
        // Key naming as checked here: text fields use "<name>_Text", switches use "<name>_Checked"
        // holding upper-case TRUE or FALSE, the logo uses Logo_Stretch and Logo_Center, and each
        // list has a subsection "DBEinstellung\<name>_Lines" with a Count key.
        QCOMPARE(datei.lesen(kAbschnitt, u"E_Federgabel_Text"_s, QString()), u"25.00"_s);
        QCOMPARE(datei.lesen(kAbschnitt, u"C_rh_Checked"_s, QString()), u"FALSE"_s);
        QCOMPARE(datei.lesen(kAbschnitt, u"Variante_Mensch_Checked"_s, QString()), u"FALSE"_s);
        QCOMPARE(datei.lesen(kAbschnitt, u"Logo_Stretch"_s, QString()), u"TRUE"_s);
        QCOMPARE(datei.lesen(kAbschnitt, u"Logo_Center"_s, QString()), u"FALSE"_s);
        QCOMPARE(datei.lesen(u"DBEinstellung\\Memo1_Lines"_s, u"Count"_s, QString()), u"3"_s);
        // An empty list still writes Count=0, so loading it gives an empty list instead of keeping
        // the old lines.
        QCOMPARE(datei.lesen(u"DBEinstellung\\e_mtb_text_Lines"_s, u"Count"_s, QString()), u"0"_s);
        QCOMPARE(BildvarianteLesen(datei), Bildvariante::Messsystem);
        // The standalone filter reader sees the saved C_rh=FALSE.
        QVERIFY(!RahmenhoehenfilterLesen(datei));
    }

    void kuerzereBemerkungEntferntAlteZeilen()
    {
        Einstellungsdatei datei(pfad());
        TBerechnungsParameter p;
        p.Speichern(datei);
        const QString abschnitt = u"DBEinstellung\\Memo1_Lines"_s;
        // Six default lines give seven keys: Count plus Item0 to Item5.
        QCOMPARE(datei.schluessel(abschnitt).size(), 7);

        p.Memo1 = QStringList{u"a"_s, u"b"_s, u"c"_s};
        p.Speichern(datei);
        // Saving three lines must drop Item3 to Item5. The keys are sorted because the order
        // returned by schluessel is not what is being tested.
        QStringList schluessel = datei.schluessel(abschnitt);
        schluessel.sort();
        QCOMPARE(schluessel, (QStringList{u"Count"_s, u"Item0"_s, u"Item1"_s, u"Item2"_s}));
        QCOMPARE(datei.lesen(abschnitt, u"Count"_s, QString()), u"3"_s);
        QCOMPARE(datei.lesen(abschnitt, u"Item2"_s, QString()), u"c"_s);
        // Other lists are rewritten independently; E_TR_text still has its six default lines.
        QCOMPARE(datei.schluessel(u"DBEinstellung\\E_TR_text_Lines"_s).size(), 7);
    }

    void fehlenderSchluesselBehaeltWert()
    {
        // Only E_f is in the file, so Laden overwrites E_f and nothing else. A list with no _Lines
        // subsection keeps its current lines.
        datei_mit("[DBEinstellung]\nE_f_Text=90.00\n");
        TBerechnungsParameter p;
        p.E_b = u"99"_s;
        p.Memo1 = QStringList{u"eigene"_s};
        p.Laden(Einstellungsdatei(pfad()));
        QCOMPARE(p.E_f, u"90.00"_s);
        QCOMPARE(p.E_b, u"99"_s);
        QCOMPARE(p.Memo1, QStringList{u"eigene"_s});
        QCOMPARE(p.E_mtb_f, u"35.00"_s);
    }

    void schalterwoerter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("erwartet"); // 1 set, 0 clear, -1 unchanged
        QTest::newRow("TRUE") << u"TRUE"_s << 1;
        QTest::newRow("YES") << u"YES"_s << 1;
        QTest::newRow("Y") << u"Y"_s << 1;
        QTest::newRow("FALSE") << u"FALSE"_s << 0;
        QTest::newRow("NO") << u"NO"_s << 0;
        QTest::newRow("N") << u"N"_s << 0;
        QTest::newRow("true") << u"true"_s << -1;
        QTest::newRow("1") << u"1"_s << -1;
        QTest::newRow("leer") << QString() << -1;
    }
    void schalterwoerter()
    {
        QFETCH(QString, text);
        QFETCH(int, erwartet);
        // The same word goes to three switches whose defaults differ (C_rh on, C_ol off,
        // Logo.Center on), so "unchanged" cannot pass by accident as forced on or off.
        datei_mit("[DBEinstellung]\nC_rh_Checked=" + text.toUtf8() + "\nC_ol_Checked=" + text.toUtf8()
                  + "\nLogo_Center=" + text.toUtf8() + "\n");
        TBerechnungsParameter p;
        p.Laden(Einstellungsdatei(pfad()));
        QCOMPARE(p.C_rh, erwartet == -1 ? true : erwartet == 1);
        QCOMPARE(p.C_ol, erwartet == -1 ? false : erwartet == 1);
        QCOMPARE(p.Logo.Center, erwartet == -1 ? true : erwartet == 1);
    }

    void bemerkungsanzahl_data()
    {
        QTest::addColumn<QByteArray>("abschnitt");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList anfang = TBerechnungsParameter::StandardBemerkung();
        QTest::newRow("minus eins") << QByteArray("Count=-1\nItem0=a\n") << anfang;
        QTest::newRow("keine zahl") << QByteArray("Count=viele\nItem0=a\n") << anfang;
        QTest::newRow("ohne count") << QByteArray("Item0=a\n") << anfang;
        QTest::newRow("million") << QByteArray("Count=1000000\nItem0=a\nItem1=b\nItem2=c\n")
                                 << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("null") << QByteArray("Count=0\nItem0=a\n") << QStringList{};
        QTest::newRow("mehr items als count") << QByteArray("Count=2\nItem0=a\nItem1=b\nItem2=c\n")
                                              << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("luecke") << QByteArray("Count=5\nItem0=a\nItem2=c\n") << QStringList{u"a"_s, QString(), u"c"_s};
        QTest::newRow("item gross geschrieben") << QByteArray("count=1\nITEM0=a\n") << QStringList{u"a"_s};
    }
    void bemerkungsanzahl()
    {
        QFETCH(QByteArray, abschnitt);
        QFETCH(QStringList, erwartet);
        // A foreign section follows the list so the test can check that saving leaves it in place.
        datei_mit("[DBEinstellung\\Memo1_Lines]\n" + abschnitt + "[Fremd]\nX=1\n");
        Einstellungsdatei datei(pfad());
        TBerechnungsParameter p;
        p.Laden(datei);
        QCOMPARE(p.Memo1, erwartet);

        // Writing over the bad list leaves a clean one and the rest of the file.
        p.Memo1 = QStringList{u"neu"_s};
        p.Speichern(datei);
        // After saving one line, the section holds exactly Count and Item0; stray items from the
        // malformed list are gone.
        QCOMPARE(datei.schluessel(u"DBEinstellung\\Memo1_Lines"_s).size(), 2);
        QCOMPARE(datei.lesen(u"DBEinstellung\\Memo1_Lines"_s, u"Count"_s, QString()), u"1"_s);
        QCOMPARE(datei.lesen(u"Fremd"_s, u"X"_s, QString()), u"1"_s);
        TBerechnungsParameter q;
        q.Laden(datei);
        QCOMPARE(q.Memo1, QStringList{u"neu"_s});
    }

    void bildvariante_data()
    {
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("mensch");
        QTest::addColumn<Bildvariante>("erwartet");
        QTest::newRow("keine schluessel") << kFehlt << kFehlt << Bildvariante::Mensch;
        QTest::newRow("standard") << u"TRUE"_s << u"FALSE"_s << Bildvariante::Standard;
        QTest::newRow("true klein") << u"true"_s << kFehlt << Bildvariante::Mensch;
        QTest::newRow("true klein, mensch aus") << u"true"_s << u"FALSE"_s << Bildvariante::Messsystem;
        QTest::newRow("messsystem") << u"FALSE"_s << u"FALSE"_s << Bildvariante::Messsystem;
        QTest::newRow("false klein") << u"FALSE"_s << u"false"_s << Bildvariante::Mensch;
        QTest::newRow("mensch") << u"FALSE"_s << u"TRUE"_s << Bildvariante::Mensch;
        QTest::newRow("YES zaehlt hier nicht") << u"YES"_s << u"TRUE"_s << Bildvariante::Mensch;
    }
    void bildvariante()
    {
        QFETCH(QString, standard);
        QFETCH(QString, mensch);
        QFETCH(Bildvariante, erwartet);
        // Section and keys are written in other cases than the record uses, so the reader must
        // match them case-insensitively.
        QByteArray inhalt = "[dbeinstellung]\n";
        if (standard != kFehlt)
            inhalt += "VARIANTE_STANDARD_CHECKED=" + standard.toUtf8() + "\n";
        if (mensch != kFehlt)
            inhalt += "variante_mensch_checked=" + mensch.toUtf8() + "\n";
        datei_mit(inhalt);
        QCOMPARE(BildvarianteLesen(Einstellungsdatei(pfad())), erwartet);
    }

    void bildvarianteMitLesefehler()
    {
        // A directory at the file path makes reading fail.
        QVERIFY(QDir().mkpath(pfad()));
        AufgezeichneteMeldungen meldungen;
        // With a message sink, the reader reports one Problem entry and returns the Mensch default
        // instead of throwing.
        QCOMPARE(BildvarianteLesen(Einstellungsdatei(pfad()), meldungen), Bildvariante::Mensch);
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().front().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().front().text, u"Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden."_s);

        // Laden leaves the record as it was.
        TBerechnungsParameter p;
        p.E_f = u"1"_s;
        // Laden throws DateiFehler instead, and the record keeps the value set before the call.
        QVERIFY_THROWS_EXCEPTION(DateiFehler, p.Laden(Einstellungsdatei(pfad())));
        QCOMPARE(p.E_f, u"1"_s);
        // Removes the directory so later tests can write a file at this path.
        QVERIFY(QDir().rmdir(pfad()));
    }

    void variantenflagsAusDerHand()
    {
        // Three FALSE flags: the record and the main window's rule agree.
        datei_mit("[DBEinstellung]\nVariante_Standard_Checked=FALSE\nVariante_Messsystem_Checked=FALSE\n"
                  "Variante_Mensch_Checked=FALSE\n");
        TBerechnungsParameter p;
        p.Laden(Einstellungsdatei(pfad()));
        QCOMPARE(p.Variante(), Bildvariante::Messsystem);
        QCOMPARE(BildvarianteLesen(Einstellungsdatei(pfad())), Bildvariante::Messsystem);
        // After loading, exactly one of the three flags is set, whatever combination the file
        // held.
        QCOMPARE(int(p.Variante_Standard) + int(p.Variante_Messsystem) + int(p.Variante_Mensch), 1);
    }

    void rahmenhoehenfilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("fehlt") << kFehlt << true;
        QTest::newRow("TRUE") << u"TRUE"_s << true;
        QTest::newRow("true") << u"true"_s << false;
        QTest::newRow("Y") << u"Y"_s << false;
        QTest::newRow("FALSE") << u"FALSE"_s << false;
        QTest::newRow("leer") << QString() << false;
    }
    void rahmenhoehenfilter()
    {
        QFETCH(QString, text);
        QFETCH(bool, erwartet);
        datei_mit(text == kFehlt ? QByteArray("[DBEinstellung]\n") : "[DBEinstellung]\nC_rh_Checked=" + text.toUtf8() + "\n");
        QCOMPARE(RahmenhoehenfilterLesen(Einstellungsdatei(pfad())), erwartet);
    }

    void parameterWert_data()
    {
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<int>("fahrstil");
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<QString>("feld");
        QTest::newRow("rennrad profi f") << 0 << 0 << Parameter::f << u"E_f"_s;
        QTest::newRow("rennrad hobby alpha") << 0 << 1 << Parameter::Alpha << u"E_hobby_alpha"_s;
        QTest::newRow("rennrad gelegenheit beta") << 0 << 2 << Parameter::Beta << u"E_g_Beta"_s;
        QTest::newRow("hardtail hobby alpha") << 1 << 1 << Parameter::Alpha << u"E_mtb_hobby_Alpha"_s;
        QTest::newRow("federgabel b") << 2 << 0 << Parameter::b << u"E_mtb_b"_s;
        QTest::newRow("fullsuspension g f") << 3 << 2 << Parameter::f << u"E_mtb_g_f"_s;
        QTest::newRow("sport-touren hobby f") << 4 << 1 << Parameter::f << u"E_ST_hobby_f"_s;
        QTest::newRow("sport-touren hobby b") << 4 << 1 << Parameter::b << u"E_ST_hobby_b"_s;
        QTest::newRow("sport-touren hobby beta") << 4 << 1 << Parameter::Beta << u"E_ST_hobby_Beta"_s;
        QTest::newRow("trekking g alpha") << 5 << 2 << Parameter::Alpha << u"E_TR_g_Alpha"_s;
        QTest::newRow("kein fahrstil") << 0 << -1 << Parameter::f << kFehlt;
        QTest::newRow("fahrstil 3") << 4 << 3 << Parameter::f << kFehlt;
        QTest::newRow("keine art") << -1 << 0 << Parameter::f << kFehlt;
        QTest::newRow("art 6") << 6 << 0 << Parameter::f << kFehlt;
    }
    void parameterWert()
    {
        QFETCH(int, rahmentyp);
        QFETCH(int, fahrstil);
        QFETCH(Parameter, parameter);
        QFETCH(QString, feld);
        // Because namensrecord fills each field with its own name, the returned text names the
        // field that was read. ParameterName must give the same name without a record.
        const auto wert = namensrecord().ParameterWert(rahmentyp, fahrstil, parameter);
        QCOMPARE(wert, feld == kFehlt ? std::nullopt : std::optional<QString>(feld));
        QCOMPARE(TBerechnungsParameter::ParameterName(rahmentyp, fahrstil, parameter),
                 feld == kFehlt ? std::nullopt : std::optional<QString>(feld));
    }

    void bemerkungUndGruppe()
    {
        const auto p = namensrecord();
        // Remark by frame type: 0 uses Memo1, 1 to 3 share e_mtb_text, 4 uses E_ST_text and 5 uses
        // E_TR_text. A type outside the range gives an empty list.
        const QStringList erwartet{u"Memo1"_s, u"e_mtb_text"_s, u"e_mtb_text"_s, u"e_mtb_text"_s, u"E_ST_text"_s, u"E_TR_text"_s};
        for (int art = 0; art < 6; ++art)
            QCOMPARE(p.BemerkungFuer(art), QStringList{erwartet[art]});
        QVERIFY(p.BemerkungFuer(-1).isEmpty());
        QCOMPARE(TBerechnungsParameter::GruppeFuer(2), std::optional(ParameterGruppe::MountainBike));
        QVERIFY(!TBerechnungsParameter::GruppeFuer(-1));
    }

    void setzeStandard_data()
    {
        QTest::addColumn<ParameterGruppe>("gruppe");
        QTest::addColumn<QStringList>("gesetzt"); // name=text
        QTest::newRow("Rennrad") << ParameterGruppe::Rennrad
                                 << QStringList{u"E_f=80.00"_s, u"E_hobby_f=80.00"_s, u"E_g_f=80.00"_s,
                                                u"E_b=42.00"_s, u"E_hobby_b=42.00"_s, u"E_g_b=42.00"_s,
                                                u"E_Alpha=74.00"_s, u"E_hobby_alpha=73.50"_s, u"E_g_Alpha=73.00"_s,
                                                u"E_Beta=73.00"_s, u"E_hobby_beta=73.00"_s, u"E_g_Beta=72.50"_s};
        // Builds twelve name=text entries for one prefix; the three groups other than the road
        // group share the same numbers.
        auto zwoelf = [](const QString& p) {
            return QStringList{p + u"f=35.00"_s, p + u"hobby_f=35.00"_s, p + u"g_f=35.00"_s,
                               p + u"b=10.00"_s, p + u"hobby_b=10.00"_s, p + u"g_b=10.00"_s,
                               p + u"Alpha=71.00"_s, p + u"hobby_Alpha=72.00"_s, p + u"g_Alpha=73.00"_s,
                               p + u"Beta=72.00"_s, p + u"hobby_Beta=73.00"_s, p + u"g_Beta=74.00"_s};
        };
        QTest::newRow("Mountain-Bike") << ParameterGruppe::MountainBike
                                       << zwoelf(u"E_mtb_"_s) + QStringList{u"E_Federgabel=0.00"_s};
        QTest::newRow("Sport-Touren") << ParameterGruppe::SportTouren << zwoelf(u"E_ST_"_s);
        QTest::newRow("Trekking") << ParameterGruppe::Trekking << zwoelf(u"E_TR_"_s);
    }
    void setzeStandard()
    {
        QFETCH(ParameterGruppe, gruppe);
        QFETCH(QStringList, gesetzt);
        // Starting from namensrecord, a field outside the group still holds its own name
        // afterwards. That is why the expected value defaults to the name at the comparison.
        auto p = namensrecord();
        p.C_ol = true;
        p.SetzeStandard(gruppe);
        QHash<QString, QString> erwartet;
        for (const QString& g : gesetzt)
            erwartet.insert(g.section(u'=', 0, 0), g.section(u'=', 1));
        for (const auto& t : TBerechnungsParameter::Textfelder()) {
            const QString name = t.name.toString();
            QCOMPARE(p.*t.feld, erwartet.value(name, name));
        }
        for (const auto& z : TBerechnungsParameter::Zeilenfelder())
            QCOMPARE(p.*z.feld, QStringList{z.name.toString()});
        // SetzeStandard leaves switches alone; the C_ol set above survives.
        QVERIFY(p.C_ol);
    }
};

// Builds main with a QCoreApplication only. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBerechnungsParameter)
#include "tst_berechnungsparameter.moc"
