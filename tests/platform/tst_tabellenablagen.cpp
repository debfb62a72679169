// The table layer over both stores: table files and a database server. Each
// behaviour runs once per store (the data column "ablage").

#include "testhilfen/testserver.h"

#include "platform/datenmenge.h"
#include "platform/sortierung.h"
#include "platform/serverschema.h"
#include "platform/serververbindung.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenerzeugung.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Selects which store an Ablage builds and opens; each data-driven test receives it through the
// "ablage" column.
enum class Art { Datei, Server };

// The three tables, empty, in one store; every oeffne() is a connection of its
// own, as another workstation's would be.
struct Ablage {
    Art art;
    // The table files are created here, and the directory is removed with the Ablage, so every
    // test starts from empty files.
    QTemporaryDir dir;

    // Defaults to all three schemas; fehlendeTabelle passes only Logo so that KDaten is absent
    // from the store.
    explicit Ablage(Art a, const QList<const Tabellenschema*>& tabellen = {&Tabellenschema::KDaten(),
                                                                          &Tabellenschema::Frahmen(),
                                                                          &Tabellenschema::Logo()})
        : art(a)
    {
        // For files, each schema becomes a table file named by its dateiname inside the temporary
        // directory, and no server is touched.
        if (art == Art::Datei) {
            for (const Tabellenschema* t : tabellen)
                ErzeugeTabellendatei(dir.filePath(t->dateiname), *t);
            return;
        }
        // The server is shared by all tests, so its database is emptied first; without that,
        // records and counters from an earlier test would carry over.
        Testserver& s = Testserver::gemeinsam();
        // A server that failed to start marks the test failed, with the server's own error text as
        // the message.
        if (!s.laeuft())
            QTest::qFail(qPrintable(s.fehler()), __FILE__, __LINE__);
        s.leereDatenbank();
        // The tables are created over one connection of their own; the connection is closed when
        // the constructor returns.
        Serververbindung v(s.zugang(), u"Einrichtung"_s);
        for (const Tabellenschema* t : tabellen)
            ErzeugeServertabelle(v, *t);
    }

    // Each call opens a new Tabelle for the named table, so two Datenmengen on two calls act like
    // two workstations.
    std::shared_ptr<Tabelle> oeffne(const QString& name)
    {
        return art == Art::Datei ? Tabelle::Oeffnen(dir.path(), name)
                                 : Tabelle::OeffnenAufServer(Testserver::gemeinsam().zugang(), name);
    }
};

// Collects one field of every row as text, in the Datenmenge's current row order, so a test can
// compare a whole column at once.
QStringList spalte(const Datenmenge& dm, const QString& feld)
{
    QStringList werte;
    const int f = dm.feldnummer(feld);
    for (int z = 0; z < dm.anzahl(); ++z)
        werte << dm.wertIn(z, f).toString();
    return werte;
}

// Appends and posts one record; an empty vorname is never written, so that field stays unset
// rather than becoming an empty text.
void neuerKunde(Datenmenge& dm, const QString& name, const QString& vorname = {})
{
    dm.anhaengen();
    dm.setzeWert(u"Name"_s, name);
    if (!vorname.isEmpty())
        dm.setzeWert(u"Vorname"_s, vorname);
    dm.speichern();
}

// Fills n bytes from the global generator; the data differs on each run, so the round trip is
// checked on arbitrary bytes.
QByteArray zufallsbytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    b[0] = 0; // a NUL byte must survive as well
    return b;
}

} // namespace

class TestTabellenablagen : public QObject {
    Q_OBJECT

private:
    // Every *_data slot calls this, so each such test runs twice, as row "Dateien" and row
    // "Server".
    static void beideAblagen()
    {
        QTest::addColumn<Art>("ablage");
        QTest::newRow("Dateien") << Art::Datei;
        QTest::newRow("Server") << Art::Server;
    }

private Q_SLOTS:
    // PGPASSFILE is read by the PostgreSQL client library; pointing it at a path that does not
    // exist keeps the "ohne" login case from being answered by a local file.
    void initTestCase()
    {
        // No password file of the user's may log us in.
        qputenv("PGPASSFILE", QByteArray("/nonexistent/pgpass"));
    }

    void speichernUndLesen_data() { beideAblagen(); }
    void speichernUndLesen()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        // Holds quotes, a semicolon, a comment marker and a question mark; it must arrive as plain
        // text, not change the statement.
        const QString boese = u"O'Brien\"; DROP TABLE KDaten; -- ?"_s;
        {
            Datenmenge dm;
            // The records are written inside this block, and this Datenmenge is gone before the
            // table is read again below.
            dm.oeffneTabelle(a.oeffne(u"KDaten"_s));
            neuerKunde(dm, u"Müller"_s, u"Jürgen"_s);
            dm.anhaengen();
            dm.setzeWert(u"Name"_s, boese);
            // The test expects only "185." to be stored, so the field keeps four characters.
            dm.setzeWert(u"Koerpergroesse"_s, u"185.5"_s); // four characters
            // 5000 characters are expected back in full below, unlike Name, which the test expects
            // cut to its first 20.
            dm.setzeWert(u"Bemerkung"_s, QString(5000, u'x'));
            dm.speichern();
            neuerKunde(dm, u"Ärger"_s);
            // Counters start at 1 in a fresh store, so the third record gets 3.
            QCOMPARE(dm.wert(u"Zaehler"_s).toLongLong(), 3);
        }
        Datenmenge dm;
        // Opened by file name with its extension; the test expects the same table as "KDaten" on
        // both stores.
        dm.oeffneTabelle(a.oeffne(u"KDaten.DB"_s));
        QCOMPARE(dm.anzahl(), 3);
        QCOMPARE(spalte(dm, u"Zaehler"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Müller"_s, boese.left(20), u"Ärger"_s}));
        // Row 1 is the record with the unsafe name, Zaehler 2.
        dm.geheZu(1);
        QCOMPARE(dm.text(u"Koerpergroesse"_s), u"185."_s);
        QCOMPARE(dm.text(u"Bemerkung"_s).size(), 5000);
        // An empty field is stored as nothing at all, on both stores.
        QVERIFY(!dm.tabelle()->abfragen(u"SELECT \"Vorname\" FROM \"KDaten\" WHERE \"Zaehler\" = ?"_s, {2}).value(0).value(0).isValid());
        QCOMPARE(dm.wert(u"Zaehler"_s).typeId(), QMetaType::LongLong);

        // Deletes the current row (Zaehler 2); the highest remaining counter is still 3.
        dm.loeschen();
        neuerKunde(dm, u"Neu"_s);
        // A number is never given twice, also not the last one deleted.
        QCOMPARE(dm.wert(u"Zaehler"_s).toLongLong(), 4);
    }

    void deutscheOrdnungUndSuche_data() { beideAblagen(); }
    void deutscheOrdnungUndSuche()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        // Case, umlaut, ß and ss variants of the same letters, inserted in no particular order.
        const QStringList namen{u"Zimmer"_s, u"müller"_s, u"Muller"_s, u"Mueller"_s, u"Straße"_s, u"Strasse"_s,
                                u"Öztürk"_s, u"Ober"_s, u"abel"_s, u"Abel"_s, u"Müller"_s, u"muller"_s};
        Datenmenge dm;
        dm.oeffneTabelle(a.oeffne(u"KDaten"_s));
        for (const QString& n : namen)
            neuerKunde(dm, n);
        // Only Vorname is set, so Name stays empty on this record.
        dm.anhaengen(); // a customer without a name sorts first
        dm.setzeWert(u"Vorname"_s, u"Ohne"_s);
        dm.speichern();

        // Read from the expected order: ü first compares like u ("Mueller" before "Muller",
        // because e comes before l). The tie-break then puts the plain letter before the umlaut
        // and upper case before lower case. ss comes before ß, and the empty name comes first.
        const QStringList erwartet{u""_s,       u"Abel"_s,   u"abel"_s,    u"Mueller"_s, u"Muller"_s,
                                   u"muller"_s, u"Müller"_s, u"müller"_s,  u"Ober"_s,    u"Öztürk"_s,
                                   u"Strasse"_s, u"Straße"_s, u"Zimmer"_s};
        dm.setzeIndex(u"iName"_s);
        QCOMPARE(spalte(dm, u"Name"_s), erwartet);

        // "Mueller" sorts earlier but does not begin with "mul", so the first name that begins
        // with it, ignoring case, is "Muller".
        dm.sucheNaechsten(u"MUL"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Muller"_s);
        // An umlaut or ß typed lands on a name with it, not on the one before it in the order.
        dm.sucheNaechsten(u"MÜL"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Müller"_s);
        // Plain o also matches Ö, so "oz" finds "Öztürk".
        dm.sucheNaechsten(u"oz"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Öztürk"_s);
        dm.sucheNaechsten(u"strass"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Strasse"_s);
        dm.sucheNaechsten(u"Straß"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Straße"_s);
        // No name begins with "zz" and every name sorts before it, so the search ends on the last
        // row.
        dm.sucheNaechsten(u"zz"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Zimmer"_s);

        // The orders read in the background on a connection of their own are the same.
        Datenmenge vorbereitet;
        vorbereitet.oeffneTabelle(a.oeffne(u"KDaten"_s));
        // Starts reading the indexes on another connection; the orders must be ready before
        // setzeIndex, which is why the wait result is checked.
        vorbereitet.bereiteIndizesVor();
        QVERIFY(vorbereitet.wartenAufVorbereitung(10000));
        vorbereitet.setzeIndex(u"iVorname"_s);
        // Every record but the last was added without a Vorname, so the empty value sorts first
        // and "Ohne" last.
        QCOMPARE(spalte(vorbereitet, u"Vorname"_s).first(), u""_s);
        QCOMPARE(spalte(vorbereitet, u"Vorname"_s).last(), u"Ohne"_s);
        vorbereitet.setzeIndex(u"iName"_s);
        QCOMPARE(spalte(vorbereitet, u"Name"_s), erwartet);
    }

    // Enough records that a search reads its keys in several steps.
    void sucheUeberVieleDatensaetze_data() { beideAblagen(); }
    void sucheUeberVieleDatensaetze()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        // Records are inserted through the Tabelle directly, not through a Datenmenge, so the
        // 20000 inserts need no post each.
        auto tabelle = a.oeffne(u"KDaten"_s);
        const QStringList silben{u"Mü"_s, u"mu"_s, u"Schä"_s, u"sch"_s, u"Ö"_s, u"o"_s, u"Weiß"_s, u"weiss"_s, u"Ab"_s};
        // A fixed seed gives the same names on every run, so a failure can be repeated.
        QRandomGenerator z(7);
        tabelle->inTransaktion([&] {
            // Every 97th index (0, 97, ... 19982) gets no name, 207 records in all. The others
            // join two syllables, the second in lower case, and a number from 0 to 99, for example
            // "Schä" + "weiß" + "42".
            for (int i = 0; i < 20000; ++i) {
                const QString name = i % 97 == 0 ? QString()
                                                 : silben[z.bounded(silben.size())] + silben[z.bounded(silben.size())].toLower()
                                                       + QString::number(z.bounded(100));
                // The index goes into Vorname, so each record differs even when two names are the
                // same.
                tabelle->ausfuehren(u"INSERT INTO \"KDaten\" (\"Name\", \"Vorname\") VALUES (?, ?)"_s,
                                    {name.isEmpty() ? QVariant() : QVariant(name), QString::number(i)});
            }
        });
        Datenmenge dm;
        dm.oeffneTabelle(tabelle);
        dm.setzeIndex(u"iName"_s);
        // namen is the order the index gives; the expected rows below are derived from it with the
        // library's own comparison helpers.
        const QStringList namen = spalte(dm, u"Name"_s);
        for (const QString& gesucht : {u""_s, u"A"_s, u"mü"_s, u"MUE"_s, u"schae"_s, u"SCHÄ"_s, u"ö5"_s, u"weiß1"_s,
                                       u"WEISS"_s, u"zz"_s, u"Mümü9"_s, u"Ö"_s, u"abü"_s, u"Weiß"_s}) {
            dm.sucheNaechsten(gesucht);
            // The first record whose name begins as typed; else the first whose
            // name is not before the text, else the last one.
            const QByteArray g = gesucht.toUtf8();
            // First pass: the first name that BeginntDeutschMit accepts for the typed text, both
            // handed over as UTF-8.
            qsizetype erwartet = 0;
            while (erwartet < namen.size() && !BeginntDeutschMit(namen[erwartet].toUtf8().toStdString(), g.toStdString()))
                ++erwartet;
            // No name begins that way, so a second pass finds the first name that
            // VergleicheDeutschGrob does not place before the typed text.
            if (erwartet == namen.size()) {
                erwartet = 0;
                while (erwartet < namen.size() && VergleicheDeutschGrob(namen[erwartet], gesucht) < 0)
                    ++erwartet;
            }
            // If every name sorts before the text, erwartet equals the count and is clamped to the
            // last row, matching the "else the last one" rule.
            QVERIFY2(dm.aktuelleZeile() == std::min(int(erwartet), int(namen.size()) - 1),
                     qPrintable(u"%1: %2 statt %3"_s.arg(gesucht, dm.text(u"Name"_s), namen.value(erwartet))));
        }
    }

    void umlautHinterVielenAehnlichen_data() { beideAblagen(); }
    // "Ö" behind a long run of names that hold an ö but begin with O: more of
    // them than a server is asked for at once.
    void umlautHinterVielenAehnlichen()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        auto tabelle = a.oeffne(u"KDaten"_s);
        tabelle->inTransaktion([&] {
            // The names run from "Oberhöfer 000" to "Oberhöfer 299"; the zero-padded number keeps
            // their order equal to the insert order.
            for (int i = 0; i < 300; ++i)
                tabelle->ausfuehren(u"INSERT INTO \"KDaten\" (\"Name\") VALUES (?)"_s, {u"Oberhöfer %1"_s.arg(i, 3, 10, QChar(u'0'))});
            for (const QString& name : {u"Ölmann"_s, u"Otto"_s, u"Alt"_s})
                tabelle->ausfuehren(u"INSERT INTO \"KDaten\" (\"Name\") VALUES (?)"_s, {name});
        });
        Datenmenge dm;
        dm.oeffneTabelle(tabelle);
        dm.setzeIndex(u"iName"_s);
        // "Ö" must skip all 300 Oberhöfer rows and find "Ölmann". "Öt" finds "Otto", as no name
        // begins with Öt. Plain "O" finds the first Oberhöfer, and "Ä" lands on "Alt".
        const QList<std::pair<QString, QString>> faelle{
            {u"Ö"_s, u"Ölmann"_s}, {u"öl"_s, u"Ölmann"_s}, {u"Öt"_s, u"Otto"_s}, {u"O"_s, u"Oberhöfer 000"_s}, {u"Ä"_s, u"Alt"_s}};
        for (const auto& [gesucht, erwartet] : faelle) {
            dm.sucheNaechsten(gesucht);
            QVERIFY2(dm.text(u"Name"_s) == erwartet, qPrintable(gesucht + u": "_s + dm.text(u"Name"_s)));
        }
    }

    void rahmensucheVergleichtTexte_data() { beideAblagen(); }
    void rahmensucheVergleichtTexte()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        Datenmenge katalog;
        katalog.oeffneTabelle(a.oeffne(u"Frahmen"_s));
        // Heights are given as differing texts of similar numbers; "560.0" and "560.00" differ
        // only in length.
        const QList<std::pair<QString, QString>> rahmen{{u"Rennrad"_s, u"560.00"_s}, {u"Rennrad"_s, u"565.50"_s},
                                                        {u"Rennrad"_s, u"560.0"_s},  {u"Rennrad"_s, u"57"_s},
                                                        {u"Hardtail MTB"_s, u"565.00"_s}};
        for (const auto& [typ, hoehe] : rahmen) {
            katalog.anhaengen();
            katalog.setzeWert(u"Typ"_s, typ);
            katalog.setzeWert(u"Rahmenhoehe"_s, hoehe);
            katalog.speichern();
        }
        // Heights compare as texts, byte by byte, as the files always did.
        Datenmenge treffer;
        // Worked as texts: "560.0" is a prefix of "560.00" and so below the lower bound. "57" is
        // above "560.00" because 7 comes after 6, and below "570.00" as a prefix of it. The
        // Hardtail row fails the type test, which leaves three rows.
        treffer.oeffneAbfrage(a.oeffne(u"Frahmen"_s),
                              u"SELECT * FROM \"Frahmen\" WHERE ( Typ = ? ) AND ( Rahmenhoehe >= ? ) AND ( Rahmenhoehe <= ? ) "
                              u"ORDER BY Zaehler"_s,
                              {u"Rennrad"_s, u"560.00"_s, u"570.00"_s});
        QCOMPARE(spalte(treffer, u"Rahmenhoehe"_s), (QStringList{u"560.00"_s, u"565.50"_s, u"57"_s}));
        // A query result cannot be edited; setting a field must throw rather than be kept.
        QVERIFY(treffer.istNurLesen());
        QVERIFY_THROWS_EXCEPTION(Tabellenfehler, treffer.setzeWert(u"Typ"_s, u"x"_s));

        // A statement that writes is never taken as a query.
        Datenmenge schreibend;
        try {
            // The statement must be refused with NurLesen before it runs; the count of 5 below
            // shows that nothing was deleted.
            schreibend.oeffneAbfrage(a.oeffne(u"Frahmen"_s), u"DELETE FROM \"Frahmen\""_s);
            QFAIL("a DELETE was run as a query");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::NurLesen);
        }
        QCOMPARE(a.oeffne(u"Frahmen"_s)->abfragen(u"SELECT count(*) FROM \"Frahmen\""_s).value(0).value(0).toInt(), 5);
    }

    void bilder_data() { beideAblagen(); }
    void bilder()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        // 300 KiB is 307200 bytes, far larger than the 5000-byte logo.
        const QByteArray gross = zufallsbytes(300 * 1024);
        const QByteArray logo = zufallsbytes(5000);
        {
            Datenmenge katalog;
            katalog.oeffneTabelle(a.oeffne(u"Frahmen"_s));
            katalog.anhaengen();
            katalog.setzeWert(u"BestNr"_s, u"A1"_s);
            katalog.setzeBild(u"Bild"_s, gross);
            katalog.speichern();
            katalog.anhaengen();
            // This record gets no image, to check that an unset image reads back as empty.
            katalog.setzeWert(u"BestNr"_s, u"ohne Bild"_s);
            katalog.speichern();

            Datenmenge logos;
            logos.oeffneTabelle(a.oeffne(u"Logo"_s));
            logos.anhaengen();
            logos.setzeBild(u"Logo"_s, logo);
            logos.speichern();
        }
        Datenmenge katalog;
        katalog.oeffneTabelle(a.oeffne(u"Frahmen"_s));
        const int bild = katalog.feldnummer(u"Bild"_s);
        // The model reports the image size through its own role, which must equal the byte count
        // written.
        QCOMPARE(katalog.data(katalog.index(0, bild), Datenmenge::BildgroesseRolle).toLongLong(), gross.size());
        QCOMPARE(katalog.bild(u"Bild"_s), gross);
        katalog.naechster();
        QVERIFY(katalog.bild(u"Bild"_s).isEmpty());

        Datenmenge logos;
        logos.oeffneTabelle(a.oeffne(u"Logo"_s));
        QCOMPARE(logos.anzahl(), 1);
        QCOMPARE(logos.bild(u"Logo"_s), logo);
        // The report reads the first logo the same way on both stores.
        QCOMPARE(a.oeffne(u"Logo"_s)->abfragen(u"SELECT \"Logo\" FROM \"Logo\" ORDER BY rowid LIMIT 1"_s).value(0).value(0)
                     .toByteArray(),
                 logo);
    }

    void zweiArbeitsplaetze_data() { beideAblagen(); }
    void zweiArbeitsplaetze()
    {
        QFETCH(Art, ablage);
        Ablage a(ablage);
        Datenmenge theke;
        Datenmenge werkstatt;
        // Two Datenmengen on two separate opens of KDaten, each on its own connection.
        theke.oeffneTabelle(a.oeffne(u"KDaten"_s));
        werkstatt.oeffneTabelle(a.oeffne(u"KDaten"_s));

        // Appends never collide: every record arrives, each with its own number.
        for (int i = 0; i < 20; ++i) {
            neuerKunde(theke, u"Theke %1"_s.arg(i));
            neuerKunde(werkstatt, u"Werkstatt %1"_s.arg(i));
        }
        // theke refreshes to see werkstatt's records too; then 40 distinct counters prove that no
        // number was handed out twice.
        theke.aktualisieren();
        QCOMPARE(theke.anzahl(), 40);
        const QStringList nummern = spalte(theke, u"Zaehler"_s);
        QCOMPARE(std::set<QString>(nummern.begin(), nummern.end()).size(), std::size_t(40));

        // Both edit the first record; the later post is refused, never lost silently.
        theke.erster();
        // werkstatt refreshes first so that both sides hold the same first record and its stored
        // values before either edits it.
        werkstatt.aktualisieren();
        werkstatt.erster();
        theke.setzeWert(u"Wohnort"_s, u"Köln"_s);
        werkstatt.setzeWert(u"Wohnort"_s, u"Bonn"_s);
        // theke posts first and wins; werkstatt's later post must fail with Geaendert. The message
        // must name the other workstation and the value that was refused.
        theke.speichern();
        try {
            werkstatt.speichern();
            QFAIL("the second post of one record went through");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::Geaendert);
            QVERIFY2(f.text().contains(u"anderen Arbeitsplatz"_s) && f.text().contains(u"Bonn"_s), qPrintable(f.text()));
        }
        // After the refusal werkstatt shows the stored "Köln", while its own "Bonn" waits among
        // the rejected entries.
        QCOMPARE(werkstatt.text(u"Wohnort"_s), u"Köln"_s);
        QCOMPARE(werkstatt.verworfeneEingaben().value(0).wert.toString(), u"Bonn"_s);
        // Puts the rejected entries back into the record, so the next post writes "Bonn" over the
        // newer value on purpose.
        werkstatt.verworfeneEingabenUebernehmen();
        werkstatt.speichern();
        theke.aktualisieren();
        QCOMPARE(theke.text(u"Wohnort"_s), u"Bonn"_s);

        // Shown again, a window sees the other's new records and changed values.
        neuerKunde(werkstatt, u"Später"_s);
        werkstatt.erster();
        werkstatt.setzeWert(u"Telefon"_s, u"0228 1"_s);
        werkstatt.speichern();
        theke.erster();
        // Before auffrischen, theke still holds the old value of the first record.
        QCOMPARE(theke.text(u"Telefon"_s), QString());
        theke.auffrischen();
        // auffrischen also picks up werkstatt's new record: 40 + 1 = 41.
        QCOMPARE(theke.anzahl(), 41);
        QCOMPARE(theke.text(u"Telefon"_s), u"0228 1"_s);
        werkstatt.erster();
        werkstatt.setzeWert(u"Telefon"_s, u"0228 2"_s);
        werkstatt.speichern();
        theke.auffrischen(); // no new record: only the rows are read afresh
        QCOMPARE(theke.text(u"Telefon"_s), u"0228 2"_s);

        // A record the other workstation deleted meanwhile is reported as such.
        werkstatt.letzter();
        theke.letzter();
        theke.loeschen();
        werkstatt.setzeWert(u"Wohnort"_s, u"Trier"_s);
        try {
            werkstatt.speichern();
            QFAIL("a post of a deleted record went through");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::KeinDatensatz);
        }
    }

    void fehlendeTabelle_data() { beideAblagen(); }
    void fehlendeTabelle()
    {
        QFETCH(Art, ablage);
        // Only the Logo table exists, so opening KDaten must fail.
        Ablage a(ablage, {&Tabellenschema::Logo()});
        try {
            a.oeffne(u"KDaten"_s);
            QFAIL("a missing table was opened");
        } catch (const Tabellenfehler& f) {
            // Both stores must mark this as the table being unavailable; only the server case also
            // checks the kind and that the text names the table and the port.
            QVERIFY(f.tabelleNichtVerfuegbar());
            if (ablage == Art::Server) {
                QCOMPARE(f.art(), Tabellenfehler::Art::TabelleFehlt);
                QVERIFY2(f.text().contains(u"KDaten"_s) && f.text().contains(QString::number(Testserver::gemeinsam().port())),
                         qPrintable(f.text()));
            }
        }
    }

    // --- The server alone ------------------------------------------------------

    void uebersetzung_data()
    {
        // Each row gives the input SQL, the expected translated text, the placeholder count, the
        // split-off rest and whether the statement only reads.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("nurLesend");
        // Each ? becomes $1, $2 in order. Quoted identifiers are lowered ("KDaten" becomes
        // "kdaten"), while unquoted Name stays as written.
        QTest::newRow("Parameter") << u"SELECT * FROM \"KDaten\" WHERE Name = ? AND \"Zaehler\" > ?"_s
                                   << u"SELECT * FROM \"kdaten\" WHERE Name = $1 AND \"zaehler\" > $2"_s << 2 << u""_s
                                   << true;
        // The question marks inside the string literal, including the doubled quotes, are not
        // counted as parameters; only the last ? becomes $1.
        QTest::newRow("Fragezeichen im Text") << u"SELECT 'wer? ''du?''' , \"E-mail\" FROM t WHERE a = ?"_s
                                              << u"SELECT 'wer? ''du?''' , \"e-mail\" FROM t WHERE a = $1"_s << 1 << u""_s
                                              << true;
        // Only the first statement is translated, and the rest from the semicolon on is returned
        // apart.
        QTest::newRow("zweite Anweisung") << u"SELECT 1; DELETE FROM t"_s << u"SELECT 1"_s << 0 << u"; DELETE FROM t"_s
                                          << true;
        QTest::newRow("Einfügen") << u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s
                                  << u"INSERT INTO \"logo\" (\"logo\") VALUES ($1)"_s << 1 << u""_s << false;
        // The statement begins with WITH and ends in a SELECT, but the DELETE inside makes it a
        // writing statement.
        QTest::newRow("schreibende Teilabfrage") << u"WITH x AS (DELETE FROM t RETURNING *) SELECT * FROM x"_s
                                                 << u"WITH x AS (DELETE FROM t RETURNING *) SELECT * FROM x"_s << 0 << u""_s
                                                 << false;
        // A SELECT that locks rows with FOR UPDATE does not count as reading only.
        QTest::newRow("Sperre") << u"SELECT * FROM t FOR UPDATE"_s << u"SELECT * FROM t FOR UPDATE"_s << 0 << u""_s
                                << false;
        // The comment, with its ?, is removed up to the line end; the newline stays and no
        // parameter is counted.
        QTest::newRow("Kommentar") << u"SELECT 1 -- und ?\n"_s << u"SELECT 1 \n"_s << 0 << u""_s << true;
    }
    void uebersetzung()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(int, parameter);
        QFETCH(QString, rest);
        QFETCH(bool, nurLesend);
        // u.text holds UTF-8 bytes, hence the conversion before comparing.
        const Serververbindung::Uebersetzung u = Serververbindung::Uebersetze(sql);
        QCOMPARE(QString::fromUtf8(u.text), text);
        QCOMPARE(u.parameter, parameter);
        QCOMPARE(u.rest, rest);
        QCOMPARE(u.nurLesend, nurLesend);
    }

    void anmeldefehler_data()
    {
        QTest::addColumn<QString>("fall");
        // The kind is carried as int so the column can hold values of Tabellenfehler::Art.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("ursache");
        QTest::newRow("nicht erreichbar") << u"port"_s << int(Tabellenfehler::Art::Verbindung) << u"nicht erreichbar"_s;
        QTest::newRow("falsches Kennwort") << u"kennwort"_s << int(Tabellenfehler::Art::KennwortFalsch)
                                           << u"Kennwort ist falsch"_s;
        QTest::newRow("ohne Kennwort") << u"ohne"_s << int(Tabellenfehler::Art::KennwortFehlt) << u"verlangt"_s;
        QTest::newRow("unbekannte Datenbank") << u"datenbank"_s << int(Tabellenfehler::Art::Verbindung)
                                              << u"die Datenbank „gibtsnicht“ nicht"_s;
        QTest::newRow("ohne Rechte") << u"gast"_s << int(Tabellenfehler::Art::Rechte) << u"„gast“"_s;
        QTest::newRow("Verschlüsselung verlangt") << u"tls"_s << int(Tabellenfehler::Art::Verbindung)
                                                  << u"verschlüsselte Verbindung"_s;
    }
    void anmeldefehler()
    {
        QFETCH(QString, fall);
        QFETCH(int, art);
        QFETCH(QString, ursache);
        // Empties the database and checks that the server runs before the access data is changed.
        Ablage a(Art::Server);
        Testserver& s = Testserver::gemeinsam();
        Serverzugang z = s.zugang();
        // Each case changes exactly one part of the working access data, so the error can come
        // only from that part.
        if (fall == u"port"_s)
            z.port = Testserver::freierPort();
        else if (fall == u"kennwort"_s)
            z.kennwort = u"Xq7-unbekannt"_s;
        else if (fall == u"ohne"_s)
            z.kennwort.clear();
        else if (fall == u"datenbank"_s)
            z.datenbank = u"gibtsnicht"_s;
        else if (fall == u"gast"_s) {
            z.benutzer = s.gastBenutzer();
            z.kennwort = s.gastKennwort();
        } else if (fall == u"tls"_s)
            z.verschluesselung = Serverzugang::Verschluesselung::Erforderlich;
        try {
            Tabelle::OeffnenAufServer(z, u"KDaten"_s);
            QFAIL("the table was opened");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(int(f.art()), art);
            QVERIFY(f.tabelleNichtVerfuegbar());
            // The message must name host and port in German quotes, give the cause, and never
            // repeat a wrong password.
            QVERIFY2(f.text().contains(u"„127.0.0.1:%1“"_s.arg(z.port)), qPrintable(f.text()));
            QVERIFY2(f.text().contains(ursache), qPrintable(f.text()));
            QVERIFY2(z.kennwort.isEmpty() || !f.text().contains(z.kennwort), qPrintable(f.text()));
        }
    }

    // Another workstation's post that commits while ours waits for the record:
    // ours must see it and refuse, not write over it.
    void gleichzeitigerPost()
    {
        // No _data slot here, so this runs on the server only.
        Ablage a(Art::Server);
        const Serverzugang z = Testserver::gemeinsam().zugang();
        Datenmenge werkstatt;
        werkstatt.oeffneTabelle(a.oeffne(u"KDaten"_s));
        // The fresh database gives this customer Zaehler 1, the row the other thread updates.
        neuerKunde(werkstatt, u"Kunde"_s);
        // The edit is made before the thread starts and is posted only after the row is locked.
        werkstatt.setzeWert(u"Wohnort"_s, u"Bonn"_s);

        std::atomic<bool> gesperrt{false};
        std::atomic<bool> gewartet{false};
        // The thread plays the other workstation: one connection holds the row in an open
        // transaction, a second one watches the server's lock table.
        std::thread theke([&] {
            Serververbindung v(z, u"KDaten"_s);
            Serververbindung beobachter(z, u"KDaten"_s);
            v.ausfuehren(u"BEGIN"_s);
            v.ausfuehren(u"UPDATE \"KDaten\" SET \"Wohnort\" = ? WHERE \"Zaehler\" = 1"_s, {u"Köln"_s});
            // The main thread spins until the update has run, so its post always meets the row
            // lock.
            gesperrt = true;
            // Commit only once our post waits for the record.
            for (int i = 0; i < 2000 && !gewartet; ++i) {
                gewartet = beobachter.abfragen(u"SELECT count(*) FROM pg_locks WHERE NOT granted"_s).value(0).value(0).toInt() > 0;
                if (!gewartet)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            v.ausfuehren(u"COMMIT"_s);
        });
        // Atomic flags are used because both threads read and write them without a mutex.
        while (!gesperrt)
            std::this_thread::yield();
        bool abgewiesen = false;
        try {
            werkstatt.speichern();
        } catch (const Tabellenfehler& f) {
            // Any other error leaves abgewiesen false, so the test fails below.
            abgewiesen = f.art() == Tabellenfehler::Art::Geaendert;
        }
        theke.join();
        // gewartet proves the post really waited on the lock, so the refusal was not just from
        // reading the row after the commit.
        QVERIFY(gewartet);
        QVERIFY(abgewiesen);
        QCOMPARE(werkstatt.text(u"Wohnort"_s), u"Köln"_s);
    }

    // The server dropped the connection (a restart): reads go on on a new one,
    // a write that met the drop is reported, not repeated, and the next one works.
    void verbindungAbgebrochen()
    {
        Ablage a(Art::Server);
        Testserver& s = Testserver::gemeinsam();
        // Ends every server process of the test user, which drops the Datenmenge's connection the
        // way a restart would.
        const QString trennen = u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1'"_s.arg(s.benutzer());
        Datenmenge dm;
        dm.oeffneTabelle(a.oeffne(u"KDaten"_s));
        neuerKunde(dm, u"Vorher"_s);
        // superuserSql returns an empty text when the statement succeeded.
        QCOMPARE(s.superuserSql(trennen), QString());
        // A read after the drop must go on over a new connection.
        dm.aktualisieren();
        QCOMPARE(spalte(dm, u"Name"_s), QStringList{u"Vorher"_s});

        QCOMPARE(s.superuserSql(trennen), QString());
        dm.anhaengen();
        dm.setzeWert(u"Name"_s, u"Nachher"_s);
        try {
            // The post meets the dropped connection; it must be reported as a Verbindung error
            // naming the host, not repeated quietly.
            dm.speichern();
            QFAIL("a post over a dropped connection was reported as done");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::Verbindung);
            QVERIFY2(f.text().contains(u"127.0.0.1"_s), qPrintable(f.text()));
        }
        // The record stays in insert state with its input, so the next speichern can post it.
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Einfuegen);
        dm.speichern();
        // Exactly two rows: "Nachher" was written once, by the second post.
        QCOMPARE(a.oeffne(u"KDaten"_s)->abfragen(u"SELECT \"Name\" FROM \"KDaten\" ORDER BY \"Zaehler\""_s),
                 (QList<QVariantList>{{u"Vorher"_s}, {u"Nachher"_s}}));
    }

    void rechteNurLesen()
    {
        Ablage a(Art::Server);
        Testserver& s = Testserver::gemeinsam();
        // The guest may only read KDaten, so opening works but posting must fail.
        QCOMPARE(s.superuserSql(u"GRANT SELECT ON kdaten TO %1"_s.arg(s.gastBenutzer())), QString());
        Serverzugang z = s.zugang();
        z.benutzer = s.gastBenutzer();
        z.kennwort = s.gastKennwort();
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::OeffnenAufServer(z, u"KDaten"_s));
        dm.anhaengen();
        dm.setzeWert(u"Name"_s, u"Gast"_s);
        try {
            dm.speichern();
            QFAIL("a user without the right to write posted a record");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::Rechte);
            // The message must name the guest user and the host.
            QVERIFY2(f.text().contains(s.gastBenutzer()) && f.text().contains(u"127.0.0.1"_s), qPrintable(f.text()));
        }
    }

    void kennwortEinmalGefragt()
    {
        Ablage a(Art::Server);
        Testserver& s = Testserver::gemeinsam();
        Serverzugang z = s.zugang();
        z.kennwort.clear();
        // Empty password, so the Tabellenablage must ask through the callback set below.
        Tabellenablage ablage(z);
        // The first answer is wrong and the second correct; a third call would find the list empty
        // and cancel.
        QStringList antworten{u"falsch"_s, s.kennwort()};
        QStringList hinweise;
        ablage.setzeKennwortfrage([&](const Serverzugang& gefragt, const QString& hinweis) -> std::optional<QString> {
            // QCOMPARE returns from the function it is in when it fails; wrapping it in an
            // immediately called void lambda keeps that return out of this lambda, which must
            // return std::optional.
            [&] { QCOMPARE(gefragt.benutzer, s.benutzer()); }();
            hinweise << hinweis;
            if (antworten.isEmpty())
                return std::nullopt;
            return antworten.takeFirst();
        });
        // Three tables are opened, but the callback is asked only twice in all: the accepted
        // password serves the later opens.
        QVERIFY(ablage.oeffne(u"KDaten"_s));
        QVERIFY(ablage.oeffne(u"Frahmen"_s));
        QVERIFY(ablage.oeffne(u"Logo"_s));
        // Once without a hint, once more after the wrong one, never again.
        QCOMPARE(hinweise.size(), 2);
        QVERIFY(hinweise[0].isEmpty());
        QVERIFY2(hinweise[1].contains(u"Kennwort ist falsch"_s), qPrintable(hinweise[1]));

        // Cancelled: the server's own message, and no table.
        z.kennwort.clear();
        Tabellenablage abgebrochen(z);
        // The callback always cancels, so no password is ever sent and opening must fail with
        // KennwortFehlt.
        abgebrochen.setzeKennwortfrage([](const Serverzugang&, const QString&) { return std::optional<QString>(); });
        try {
            abgebrochen.oeffne(u"KDaten"_s);
            QFAIL("opened without a password");
        } catch (const Tabellenfehler& f) {
            QCOMPARE(f.art(), Tabellenfehler::Art::KennwortFehlt);
        }
    }
};

// QTEST_GUILESS_MAIN supplies main without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTabellenablagen)
#include "tst_tabellenablagen.moc"
