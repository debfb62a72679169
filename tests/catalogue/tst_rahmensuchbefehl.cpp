/*
 * Runs the frame search command Rahmen_suchen against a small catalogue that initTestCase creates
 * once. A test input class answers the search's reads in place of the main window. A settings file
 * is written per case into a temporary folder, and the resulting database window is checked for
 * its query text, rows, status and read-only state. GesetzteSuchfilter is checked on its own for
 * which flags turn on which filters and in what order, and its flag names are matched against the
 * settings record. Every search test clears the recorded messages first, since m_umgebung lives
 * for the whole run.
 */
#include "catalogue/frmfdatenbank.h"
#include "catalogue/rahmensuchbefehl.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/katalog.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets QTest use QList<Suchfeld> as a data column and read it back with QFETCH.
Q_DECLARE_METATYPE(QList<Suchfeld>)

namespace {

// The main window as the search reads it.
class Testeingaben final : public Rahmensucheingaben {
public:
    // Ends in " mm", so the search counts it as computed; only the exact text "mm" stops it. The
    // bounds are taken from felder, not from this text.
    QString rh = u"567.80 mm"_s;
    // Frame type index; the rows use 0 Rennrad, 1 Hardtail MTB, 4 Sportrad / Tourenrad and 5
    // Trekking / Reiserad.
    int typ = 0;
    // Result field texts by field; a field never set reads as an empty string through QMap::value.
    QMap<Ergebnis, QString> felder;
    // Counts calls of fokusAufNamen.
    int fokus = 0;
    // Mutable because ergebnisfeldtext is const; gets one entry per field read, holding the
    // pointer shape at that moment.
    mutable QList<Qt::CursorShape> zeigerBeimLesen;

    QString l_rh() const override { return rh; }
    int rahmentyp() const override { return typ; }
    QString ergebnisfeldtext(Ergebnis e) const override
    {
        // With no override cursor the pointer is null and is recorded as the arrow, so a missing
        // busy pointer shows up in the comparison.
        const QCursor* z = QGuiApplication::overrideCursor();
        zeigerBeimLesen << (z ? z->shape() : Qt::ArrowCursor);
        return felder.value(e);
    }
    void fokusAufNamen() override { ++fokus; }
};

// The stored heights of the road bikes R1 .. R7 compare as text.
const QList<Testrahmen>& katalog()
{
    // The fourth value, where given, is what the Oberrohrlaenge bounds match: R1, R3 and R7 share
    // "530.00", while R4's "530" sorts below it as text.
    static const QList<Testrahmen> k{
        {u"R1"_s, u"Rennrad"_s, u"560"_s, u"530.00"_s},
        {u"R2"_s, u"Rennrad"_s, u"560.00"_s, u"540.00"_s},
        {u"R3"_s, u"Rennrad"_s, u"562"_s, u"530.00"_s},
        {u"R4"_s, u"Rennrad"_s, u"565"_s, u"530"_s},
        {u"R5"_s, u"Rennrad"_s, u"57"_s},
        {u"R6"_s, u"Rennrad"_s, u"5600"_s},
        {u"R7"_s, u"Rennrad"_s, u"570.00"_s, u"530.00"_s},
        {u"H1"_s, u"Hardtail MTB"_s, u"565"_s},
        {u"S1"_s, u"Sportrad / Tourenrad"_s, u"560.00"_s},
        {u"T1"_s, u"Trekking / Reiserad"_s, u"560.00"_s},
        {u"X1"_s, u"Renn-Rad"_s, u"565"_s}, // typed by hand: no search finds it
    };
    return k;
}

// Collects the BestNr column of every grid row from top to bottom, so tests compare both the
// frames found and their order.
QStringList bestellnummern(TfrmFDatenbank& fenster)
{
    QStringList nummern;
    const QAbstractItemModel* m = fenster.Rahmengitter()->model();
    // The column is looked up by name in the Frahmen schema, so the helper follows the table
    // layout.
    const int spalte = Tabellenschema::Frahmen().feldnummer(u"BestNr"_s);
    for (int z = 0; z < m->rowCount(); ++z)
        nummern << m->index(z, spalte).data().toString();
    return nummern;
}

} // namespace

// All slots share one catalogue environment and one temporary settings folder for the whole run.
class TestRahmensuchbefehl : public QObject {
    Q_OBJECT

    Katalogumgebung m_umgebung;
    QTemporaryDir m_einstellungen;

    QString iniPfad() const { return m_einstellungen.filePath(u"VELOKA.INI"_s); }

    // Replaces the settings file; an empty text leaves no file at all. A failed open ends only
    // this helper, because QVERIFY returns from it rather than from the calling test.
    void schreibeIni(const QString& inhalt)
    {
        // Removed first, so a case with no file cannot see the previous case's content.
        QFile::remove(iniPfad());
        if (inhalt.isEmpty())
            return;
        QFile datei(iniPfad());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt.toUtf8());
    }

private Q_SLOTS:
    // Redirects the configuration, then builds the catalogue from katalog() in the program folder
    // before any slot runs.
    void initTestCase()
    {
        UmleitenDerKonfiguration();
        LegeKatalogAn(m_umgebung.programm.path(), katalog());
    }

    // Which flags the search takes from the settings file.
    void gesetzteFilter_data()
    {
        // The rows show the rules. rh is on when its key is absent and off for FALSE or lowercase
        // true. Other flags need exactly TRUE, so YES does not count. c, d and f never appear, and
        // the result follows the clause order rather than the file's.
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QList<Suchfeld>>("gesetzt");
        QTest::newRow("ohne Datei") << QString() << QList<Suchfeld>{Suchfeld::rh};
        QTest::newRow("C_rh FALSE") << u"[DBEinstellung]\nC_rh_Checked=FALSE\n"_s << QList<Suchfeld>{};
        QTest::newRow("C_rh nur exakt TRUE") << u"[DBEinstellung]\nC_rh_Checked=true\n"_s << QList<Suchfeld>{};
        QTest::newRow("weitere fehlen: aus")
            << u"[DBEinstellung]\nC_rh_Checked=TRUE\nC_ol_Checked=FALSE\n"_s << QList<Suchfeld>{Suchfeld::rh};
        QTest::newRow("c, d, f ohne Katalogfeld")
            << u"[DBEinstellung]\nC_c_Checked=TRUE\nC_d_Checked=TRUE\nC_f_Checked=TRUE\n"_s
            << QList<Suchfeld>{Suchfeld::rh};
        QTest::newRow("weitere in Klauselreihenfolge")
            << u"[DBEinstellung]\nC_Epsilon_Checked=TRUE\nC_rh_Checked=FALSE\nC_b_Checked=TRUE\nC_ol_Checked=TRUE\n"
               "C_hl_Checked=YES\n"_s
            << QList<Suchfeld>{Suchfeld::ol, Suchfeld::b, Suchfeld::Epsilon};
        // All seventeen keys are set; fourteen are expected, since d, c and f drop out.
        QString alle = u"[DBEinstellung]\n"_s;
        for (const char* n : {"rh", "ol", "rl", "rl1", "sl", "d", "c", "f", "b", "vl", "Rst", "hl", "Alpha", "Beta",
                              "Delta", "Gamma", "Epsilon"})
            alle += u"C_%1_Checked=TRUE\n"_s.arg(QLatin1StringView(n));
        QTest::newRow("alle")
            << alle
            << QList<Suchfeld>{Suchfeld::rh,  Suchfeld::ol, Suchfeld::rl,    Suchfeld::rl1,  Suchfeld::sl,
                               Suchfeld::b,   Suchfeld::vl, Suchfeld::Rst,   Suchfeld::hl,   Suchfeld::Alpha,
                               Suchfeld::Beta, Suchfeld::Delta, Suchfeld::Gamma, Suchfeld::Epsilon};
    }

    void gesetzteFilter()
    {
        QFETCH(QString, ini);
        QFETCH(QList<Suchfeld>, gesetzt);
        schreibeIni(ini);
        // Reads the same path schreibeIni wrote, so the first row covers a missing file.
        QCOMPARE(GesetzteSuchfilter(Einstellungsdatei(iniPfad())), gesetzt);
    }

    // The flags the search reads are the ones the settings record writes: the
    // same seventeen names, in the record's key form.
    void filterschluesselDesDatensatzes()
    {
        // Record names that start with C_ get _Checked appended to match the search's key form.
        QStringList datensatz;
        for (const auto& s : TBerechnungsParameter::Schalterfelder())
            if (s.name.startsWith(u"C_"))
                datensatz << s.name.toString() + u"_Checked"_s;
        QStringList suche;
        for (const Suchfeldbeschreibung& s : Suchfelder())
            suche << QString::fromUtf16(s.filterschluessel.data(), qsizetype(s.filterschluessel.size()));
        // The count is pinned at 17, so a key added or dropped on both sides still fails.
        QCOMPARE(suche.size(), 17);
        // Both lists are sorted so that only the names are compared, not their order.
        datensatz.sort();
        suche.sort();
        QCOMPARE(suche, datensatz);
    }

    // The command against a real catalogue: the query text, the rows on screen.
    void sucheImKatalog_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("rh");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("abfrage");
        QTest::addColumn<QStringList>("gefunden");

        const QString rennrad = u"SELECT * FROM frahmen.db WHERE ( Typ = \"Rennrad\" )"_s;
        // Lower bound is the value in tens rounded down, upper bound is the value in tens rounded
        // half to even, each written with two decimals. 562.35 is 56.235 tens: down gives 56 and
        // rounding gives 56, so the range is 560.00 to 560.00 and only R2 equals it as text.
        QTest::newRow("562.35: nur 560.00")
            << 0 << u"562.35"_s << QString()
            << rennrad + u" AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"560.00\")"_s
            << QStringList{u"R2"_s};
        // As text, "560" sorts before "560.00" and drops out. "57" is a prefix of "570.00" and
        // "5600" has '0' after "560" where "560.00" has '.', so both lie inside and R2 to R7
        // match.
        QTest::newRow("567.80: als Text zwischen 560.00 und 570.00")
            << 0 << u"567.80"_s << QString()
            << rennrad + u" AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"570.00\")"_s
            << QStringList{u"R2"_s, u"R3"_s, u"R4"_s, u"R5"_s, u"R6"_s, u"R7"_s};
        // 56.5 tens rounds to the even 56, so the upper bound stays 560.00.
        QTest::newRow("565.00: Halbe zur geraden Zahl")
            << 0 << u"565.00"_s << QString()
            << rennrad + u" AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"560.00\")"_s
            << QStringList{u"R2"_s};
        // 57.5 tens rounds to the even 58, giving 570.00 to 580.00; only R7 lies in that text
        // range.
        QTest::newRow("575.00") << 0 << u"575.00"_s << QString()
                                << rennrad + u" AND ( Rahmenhoehe >= \"570.00\") AND ( Rahmenhoehe <= \"580.00\")"_s
                                << QStringList{u"R7"_s};
        // The leading space still parses. 9.99 tens gives 90.00 and 100.00, but "100.00" sorts
        // before "90.00", so nothing can match.
        QTest::newRow("99.90: 100.00 liegt vor 90.00")
            << 0 << u" 99.90"_s << QString()
            << rennrad + u" AND ( Rahmenhoehe >= \"90.00\") AND ( Rahmenhoehe <= \"100.00\")"_s << QStringList{};
        // Text that does not parse gives bounds of 0.00 to 0.00 without any message.
        QTest::newRow("keine Zahl") << 0 << u"56x.5"_s << QString()
                                    << rennrad + u" AND ( Rahmenhoehe >= \"0.00\") AND ( Rahmenhoehe <= \"0.00\")"_s
                                    << QStringList{};
        // With rh off only the type clause remains; X1's "Renn-Rad" does not equal "Rennrad".
        QTest::newRow("Filter aus: alle Rennräder, nicht die von Hand getippten")
            << 0 << u"567.80"_s << u"[DBEinstellung]\nC_rh_Checked=FALSE\n"_s << rennrad
            << QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s, u"R5"_s, u"R6"_s, u"R7"_s};
        QTest::newRow("Hardtail") << 1 << u"567.80"_s << QString()
                                  << u"SELECT * FROM frahmen.db WHERE ( Typ = \"Hardtail MTB\" ) AND ( Rahmenhoehe >= "
                                     "\"560.00\") AND ( Rahmenhoehe <= \"570.00\")"_s
                                  << QStringList{u"H1"_s};
        // Type index 4 queries the catalogue name Sportrad / Tourenrad.
        QTest::newRow("Sport-Tourenbike sucht Sportrad / Tourenrad")
            << 4 << u"562.35"_s << QString()
            << u"SELECT * FROM frahmen.db WHERE ( Typ = \"Sportrad / Tourenrad\" ) AND ( Rahmenhoehe >= \"560.00\") "
               "AND ( Rahmenhoehe <= \"560.00\")"_s
            << QStringList{u"S1"_s};
        QTest::newRow("Trekking sucht Trekking / Reiserad")
            << 5 << u"562.35"_s << u"[DBEinstellung]\nC_rh_Checked=FALSE\n"_s
            << u"SELECT * FROM frahmen.db WHERE ( Typ = \"Trekking / Reiserad\" )"_s << QStringList{u"T1"_s};
        // ol is read from "  531.25": 53.125 tens gives 530.00 to 530.00. R1 has "530.00" but
        // fails on height, and R4's "530" sorts before "530.00".
        QTest::newRow("mit Oberrohrlänge")
            << 0 << u"567.80"_s << u"[DBEinstellung]\nC_ol_Checked=TRUE\n"_s
            << rennrad
                   + u" AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"570.00\") AND ( Oberrohrlaenge >= "
                     "\"530.00\") AND ( Oberrohrlaenge <= \"530.00\")"_s
            << QStringList{u"R3"_s, u"R7"_s};
    }

    void sucheImKatalog()
    {
        QFETCH(int, typ);
        QFETCH(QString, rh);
        QFETCH(QString, ini);
        QFETCH(QString, abfrage);
        QFETCH(QStringList, gefunden);
        schreibeIni(ini);

        AufgezeichneteMeldungen& meldungen = m_umgebung.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(m_umgebung.dienste);
        Testeingaben e;
        e.typ = typ;
        // l_rh only has to differ from "mm"; the bounds come from felder[rh], which is set below
        // without the unit.
        e.rh = rh + u" mm"_s;
        e.felder[Ergebnis::rh] = rh;
        // Set in every row but read only when the ol flag is on.
        e.felder[Ergebnis::ol] = u"  531.25"_s;
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));

        QCOMPARE(meldungen.eintraege().size(), 0);
        // After a successful search there are no messages, the window is shown with a read-only
        // result query, the Tabelle tab is in front, the status line gives the count and the name
        // field is not focused.
        QCOMPARE(fenster.abfragetext(), abfrage);
        QCOMPARE(bestellnummern(fenster), gefunden);
        QVERIFY(fenster.isVisible());
        QVERIFY(fenster.istSuchergebnis());
        QVERIFY(fenster.TFQuery().istNurLesen());
        QCOMPARE(fenster.findChild<QTabWidget*>(u"TabbedNotebook1"_s)->currentWidget()->objectName(), u"Tabelle"_s);
        QCOMPARE(fenster.statustext(), u"Suchergebnis (schreibgeschützt): %1 Rahmen gefunden"_s.arg(gefunden.size()));
        QCOMPARE(e.fokus, 0);
    }

    // Nothing computed yet, or a measurement changed since: l_rh reads "mm".
    void ohneBerechnungKeineSuche()
    {
        schreibeIni({});
        AufgezeichneteMeldungen& meldungen = m_umgebung.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(m_umgebung.dienste);
        Testeingaben e;
        e.rh = u"mm"_s;
        e.felder[Ergebnis::rh] = u"567.80"_s; // the hidden field keeps the last result
        // Stops before reading any field: no pointer is recorded, the window stays hidden with its
        // query unopened and at its default text, and focus goes once to the name field.
        QVERIFY(!Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Information);
        QCOMPARE(meldungen.eintraege().first().text,
                 u"Es wurden noch nicht alle Werte berechnet. Eine Rahmensuche ist nicht möglich !"_s);
        QCOMPARE(e.fokus, 1);
        QVERIFY(e.zeigerBeimLesen.isEmpty());
        QVERIFY(!fenster.isVisible());
        QVERIFY(!fenster.TFQuery().istOffen());
        QCOMPARE(fenster.abfragetext(), u"SELECT * FROM frahmen.db"_s);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // Only exactly "mm" means no result.
        e.rh = u"mm "_s;
        // The count stays at one, because this run adds no message and the list is not cleared.
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        QCOMPARE(meldungen.eintraege().size(), 1);
    }

    // The busy pointer while the search reads and runs, the normal one afterwards,
    // also when the search fails.
    void wartezeiger()
    {
        schreibeIni({});
        AufgezeichneteMeldungen& meldungen = m_umgebung.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(m_umgebung.dienste);
        Testeingaben e;
        e.felder[Ergebnis::rh] = u"562.35"_s;
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        // Only one read, of rh, because without a settings file rh is the only filter; it happens
        // under the busy pointer.
        QCOMPARE(e.zeigerBeimLesen, QList<Qt::CursorShape>{Qt::WaitCursor});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // No catalogue was created in this second environment, so the search fails; the pointer
        // must still be restored.
        Katalogumgebung ohneTabelle;
        TfrmFDatenbank leer(ohneTabelle.dienste);
        QVERIFY(!Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, leer));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Without the catalogue the table layer's error is shown and no window opens.
    void ohneKatalogFehlermeldung()
    {
        schreibeIni({});
        Katalogumgebung ohneTabelle;
        // Messages are recorded by this environment, not by m_umgebung.
        AufgezeichneteMeldungen& meldungen = ohneTabelle.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(ohneTabelle.dienste);
        Testeingaben e;
        e.felder[Ergebnis::rh] = u"562.35"_s;
        QVERIFY(!Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Fehler);
        // Only the mention of Frahmen is checked, ignoring case; the full text is printed on
        // failure.
        QVERIFY2(meldungen.eintraege().first().text.contains(u"Frahmen"_s, Qt::CaseInsensitive),
                 qPrintable(meldungen.eintraege().first().text));
        QVERIFY(!fenster.isVisible());
    }

    // A settings file that cannot be read is reported; the search runs as without one.
    void unlesbareEinstellungen()
    {
        QTemporaryDir d;
        const QString ordnerStattDatei = d.filePath(u"VELOKA.INI"_s);
        // A folder at the settings path makes the file present but unreadable.
        QVERIFY(QDir().mkpath(ordnerStattDatei));
        AufgezeichneteMeldungen& meldungen = m_umgebung.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(m_umgebung.dienste);
        Testeingaben e;
        e.felder[Ergebnis::rh] = u"562.35"_s;
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(ordnerStattDatei), meldungen, fenster));
        // One Problem message, after which the search uses the no-file defaults: rh alone gives R2
        // for 562.35.
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(bestellnummern(fenster), QStringList{u"R2"_s});
    }

    // Each run reads its inputs afresh and replaces the query.
    void wiederholteSuche()
    {
        schreibeIni({});
        AufgezeichneteMeldungen& meldungen = m_umgebung.meldungen;
        meldungen.leeren();
        TfrmFDatenbank fenster(m_umgebung.dienste);
        Testeingaben e;
        e.felder[Ergebnis::rh] = u"567.80"_s;
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        const QString text = fenster.abfragetext();
        const QStringList zeilen = bestellnummern(fenster);
        // The same inputs a second time give the same query and rows, so the first run adds no
        // clause.
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        QCOMPARE(fenster.abfragetext(), text);
        QCOMPARE(bestellnummern(fenster), zeilen);

        e.felder[Ergebnis::rh] = u"562.35"_s;
        // A new Einstellungsdatei per call reads the rewritten file; with rh off and type 1, only
        // H1 remains.
        schreibeIni(u"[DBEinstellung]\nC_rh_Checked=FALSE\n"_s);
        e.typ = 1;
        QVERIFY(Rahmen_suchen(e, Einstellungsdatei(iniPfad()), meldungen, fenster));
        QCOMPARE(bestellnummern(fenster), QStringList{u"H1"_s});
        // None of the three runs reported anything.
        QCOMPARE(meldungen.eintraege().size(), 0);
    }
};

// Provides main, which creates the application object and runs every private slot with its data
// rows.
QTEST_MAIN(TestRahmensuchbefehl)
#include "tst_rahmensuchbefehl.moc"
