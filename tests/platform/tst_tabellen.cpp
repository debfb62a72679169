// The three table files: their fields and indexes, opening them and refusing
// files that are no table, the German order, and the generator of fresh tables.

#include "platform/datenmengebild.h"
#include "platform/sortierung.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenspalten.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Tests the SQLite table files Frahmen, KDaten and Logo through Tabellenschema,
// ErzeugeTabellendatei, Tabelle::Oeffnen and Tabellenfehler. Most tests create a fresh file in a
// QTemporaryDir from a schema, open it by directory and name, and query it with bound values.
// Others put missing, broken, locked or misplaced files in the way and check the error kind, its
// German text, and that nothing on disk changed. The order tests compare VergleicheDeutsch and its
// first-level and prefix variants on fixed pairs, then against SQLite's DEUTSCH collation and its
// query plans. The last test runs the built generator twice: once to check the tables it makes,
// once to see it leaves existing files alone.
struct Feld {
    QString name;
    QString typ; // declared SQL type
};

// The fields as the catalogue, customer and logo tables are specified, in order.
QList<Feld> erwarteteFelder(const QString& tabelle)
{
    // Makes a text field of the given width; a width of 20 gives the type VARCHAR(20).
    auto t = [](const QString& n, int g) { return Feld{n, u"VARCHAR(%1)"_s.arg(g)}; };
    if (tabelle == u"Frahmen"_s)
        return {{u"Zaehler"_s, u"INTEGER"_s},
                t(u"BestNr"_s, 20),
                t(u"Typ"_s, 20),
                t(u"Hersteller"_s, 60),
                t(u"Modell"_s, 60),
                t(u"Rahmenhoehe"_s, 8),
                t(u"Oberrohrlaenge"_s, 8),
                t(u"Rahmenlaenge"_s, 8),
                t(u"Rahmenlaenge1"_s, 8),
                t(u"Steuerrohrlaenge"_s, 8),
                t(u"Laenge"_s, 8),
                t(u"Gabelvorlauf"_s, 4),
                t(u"Abstandvl"_s, 8),
                t(u"Kettenstrebe"_s, 8),
                t(u"GesRahmenlaenge"_s, 8),
                t(u"WinkelA"_s, 6),
                t(u"WinkelB"_s, 6),
                t(u"WinkelD"_s, 6),
                t(u"WinkelG"_s, 6),
                t(u"WinkelE"_s, 6),
                {u"Bild"_s, u"BLOB"_s},
                {u"Notizen"_s, u"TEXT"_s}};
    if (tabelle == u"KDaten"_s)
        return {{u"Zaehler"_s, u"INTEGER"_s},
                t(u"Name"_s, 20),
                t(u"Fahrstil"_s, 1),
                t(u"Geschlecht"_s, 1),
                t(u"Rahmen"_s, 1),
                t(u"Koerpergroesse"_s, 4),
                t(u"Armlaenge"_s, 4),
                t(u"Innenbeinlaenge"_s, 4),
                t(u"Rumpflaenge"_s, 4),
                t(u"Schulterbreite"_s, 4),
                t(u"Oberschlaenge"_s, 4),
                t(u"Unterschlaenge"_s, 4),
                t(u"Unterarmlaenge"_s, 4),
                t(u"Namen"_s, 20),
                t(u"Vorname"_s, 20),
                t(u"Strasse"_s, 40),
                t(u"PLZ"_s, 5),
                t(u"Wohnort"_s, 20),
                t(u"Telefon"_s, 30),
                t(u"Telefax"_s, 30),
                t(u"E-mail"_s, 40),
                {u"Bemerkung"_s, u"TEXT"_s}};
    // Every other name, Logo included, gets the single BLOB field.
    return {{u"Logo"_s, u"BLOB"_s}};
}

// SHA-256 of the whole file, used to prove a file is unchanged byte for byte; a file that cannot
// be opened gives the marker fehlt, so a file that stays missing also compares equal.
QByteArray pruefsumme(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return "fehlt";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Whether a message holds one of SQLite's own English texts.
bool enthaeltSqliteText(const QString& text)
{
    // Tries every primary result code from 1 up to SQLITE_NOTADB and looks for its English text
    // from sqlite3_errstr, ignoring case.
    for (int code = 1; code <= SQLITE_NOTADB; ++code)
        if (text.contains(QString::fromUtf8(sqlite3_errstr(code)), Qt::CaseInsensitive))
            return true;
    // Also catches English texts that match no sqlite3_errstr string but mention a database.
    return text.contains(u"database"_s, Qt::CaseInsensitive);
}

QString generatorPfad()
{
    // The generator is expected in tools/tabellen beside the program build directory given at
    // compile time.
    return QDir::cleanPath(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS) + u"/../tools/tabellen/veloka_tabellen"_s);
}

} // namespace

class TestTabellen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Points XDG_CONFIG_HOME at a temporary directory, so the code under test reads and writes
        // no real user configuration.
        QVERIFY(m_konfig.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfig.path()));
    }

    void feldlisten_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::newRow("Frahmen") << u"Frahmen"_s;
        QTest::newRow("KDaten") << u"KDaten"_s;
        QTest::newRow("Logo") << u"Logo"_s;
    }

    // Names, order and sizes, both in the description code reads and in a new file.
    void feldlisten()
    {
        QFETCH(QString, tabelle);
        const QList<Feld> erwartet = erwarteteFelder(tabelle);
        // Lookup by bare table name; the schema's file name adds .DB.
        const Tabellenschema* schema = Tabellenschema::NachName(tabelle);
        QVERIFY(schema);
        QCOMPARE(schema->dateiname, tabelle + u".DB"_s);
        QCOMPARE(schema->felder.size(), erwartet.size());
        for (qsizetype i = 0; i < erwartet.size(); ++i) {
            const Felddefinition& f = schema->felder[i];
            QCOMPARE(f.name, erwartet[i].name);
            // Only text fields are checked for kind and width here; the INTEGER, BLOB and TEXT
            // fields are checked by name, and by declared type in the file below.
            if (erwartet[i].typ.startsWith(u"VARCHAR"_s)) {
                QCOMPARE(f.art, Feldart::Text);
                QCOMPARE(u"VARCHAR(%1)"_s.arg(f.groesse), erwartet[i].typ);
            }
        }

        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(schema->dateiname), *schema);
        // Oeffnen takes the bare table name here; other tests pass the file name with .DB, and
        // both must work.
        auto t = Tabelle::Oeffnen(dir.path(), tabelle);
        QList<Feld> inDerDatei;
        for (const QVariantList& zeile :
             t->abfragen(u"SELECT name, type FROM pragma_table_info(?) ORDER BY cid"_s, {tabelle}))
            inDerDatei << Feld{zeile[0].toString(), zeile[1].toString()};
        QCOMPARE(inDerDatei.size(), erwartet.size());
        for (qsizetype i = 0; i < erwartet.size(); ++i) {
            QCOMPARE(inDerDatei[i].name, erwartet[i].name);
            QCOMPARE(inDerDatei[i].typ, erwartet[i].typ);
        }
    }

    void kundentabelleHatIhreVierIndizes()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten.DB"_s);
        const QList<QPair<QString, QString>> erwartet{
            {u"iName"_s, u"Name"_s}, {u"iVorname"_s, u"Vorname"_s}, {u"iPLZ"_s, u"PLZ"_s}, {u"iWohnort"_s, u"Wohnort"_s}};
        // Each index must exist and have exactly one key column, which is the named field, with
        // the DeutscheSortierung collation.
        for (const auto& [index, feld] : erwartet) {
            QVERIFY2(t->hatIndex(index), qPrintable(index));
            const QList<QVariantList> schluessel =
                t->abfragen(u"SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1"_s, {index});
            QCOMPARE(schluessel.size(), 1);
            QCOMPARE(schluessel[0][0].toString(), feld);
            QCOMPARE(schluessel[0][1].toString(), QString::fromLatin1(DeutscheSortierung));
        }
        // An unknown index name must give false, not an error.
        QVERIFY(!t->hatIndex(u"iGibtEsNicht"_s));
    }

    // A posted record must survive a crash or power loss: a journal and a sync at every commit.
    // Fresh files keep the pointer map of auto-vacuum (pictures are stepped over, not read).
    void jederPostWirdMitJournalGesichert()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        QCOMPARE(t->abfragen(u"PRAGMA synchronous"_s).value(0).value(0).toInt(), 2); // FULL
        // delete is the rollback-journal mode that removes the journal after each commit.
        QCOMPARE(t->abfragen(u"PRAGMA journal_mode"_s).value(0).value(0).toString(), u"delete"_s);
        QCOMPARE(t->abfragen(u"PRAGMA auto_vacuum"_s).value(0).value(0).toInt(), 1); // FULL
    }

    // What tests and tools read through the table's own connection: every kind of
    // value comes back as it went in, bound and never spliced into the text.
    void anweisungenMitGebundenenWerten()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        auto t = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
        // Quotes, a semicolon and a comment marker would change the statement if spliced into the
        // SQL text.
        const QString boese = u"O'Brien\"; DROP TABLE Frahmen; --"_s;
        // Five bytes with zero bytes inside, so the length is passed explicitly; without it the
        // array would end at the first zero.
        const QByteArray bild("BM\0\1\2", 5);
        // A null QVariant must be stored as SQL NULL.
        t->ausfuehren(u"INSERT INTO Frahmen (Modell, Bild, Notizen) VALUES (?, ?, ?)"_s, {boese, bild, QVariant()});
        t->ausfuehren(u"INSERT INTO Frahmen (Modell) VALUES (?)"_s, {u"Zweiter"_s});
        const QList<QVariantList> zeilen = t->abfragen(
            u"SELECT Zaehler, Modell, Bild, Notizen, ? FROM Frahmen WHERE Zaehler >= ? ORDER BY Zaehler"_s, {2.5, 1});
        QCOMPARE(zeilen.size(), 2);
        // Integers must come back as qlonglong, BLOBs as QByteArray and reals as double; the first
        // record gets Zaehler 1.
        QCOMPARE(zeilen[0][0].typeId(), QMetaType::LongLong);
        QCOMPARE(zeilen[0][0].toLongLong(), 1);
        QCOMPARE(zeilen[0][1].toString(), boese);
        QCOMPARE(zeilen[0][2].typeId(), QMetaType::QByteArray);
        QCOMPARE(zeilen[0][2].toByteArray(), bild);
        QVERIFY(!zeilen[0][3].isValid()); // NULL
        QCOMPARE(zeilen[1][4].typeId(), QMetaType::Double);
        QCOMPARE(zeilen[1][4].toDouble(), 2.5);
        // A query with no match gives an empty list rather than an error.
        QVERIFY(t->abfragen(u"SELECT * FROM Frahmen WHERE Modell = ?"_s, {u"fehlt"_s}).isEmpty());
    }

    void fehlerhafteAnweisungen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("unbekanntes Feld") << u"SELECT Gibtsnicht FROM KDaten"_s;
        QTest::newRow("Tippfehler") << u"SELEKT * FROM KDaten"_s;
        // A statement of blanks only must be refused, not quietly accepted as doing nothing.
        QTest::newRow("leer") << u"  "_s;
        // Two rows with the same Zaehler break the key rule, so the whole insert is refused.
        QTest::newRow("Regel verletzt") << u"INSERT INTO KDaten (Zaehler) VALUES (1), (1)"_s;
    }

    // A statement SQLite refuses throws in German and leaves the connection usable.
    void fehlerhafteAnweisungen()
    {
        QFETCH(QString, sql);
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        try {
            t->ausfuehren(sql);
            QFAIL("SQLite hätte die Anweisung abweisen müssen");
        } catch (const Tabellenfehler& e) {
            // The error must carry the kind Datenbank, a nonzero result code, the file name, and
            // no English SQLite text.
            QCOMPARE(e.art(), Tabellenfehler::Art::Datenbank);
            QVERIFY(e.ergebniscode() != 0);
            QVERIFY2(e.text().contains(u"KDaten.DB"_s), qPrintable(e.text()));
            QVERIFY2(!enthaeltSqliteText(e.text()), qPrintable(e.text()));
        }
        // The same connection must still accept a statement, and a refused insert must have left
        // no row behind, so only this one row is read back.
        t->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {u"danach"_s});
        QCOMPARE(t->abfragen(u"SELECT Name FROM KDaten"_s), (QList<QVariantList>{{u"danach"_s}}));
    }

    void unbrauchbareDateien_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // "-" = no file
        QTest::addColumn<int>("art");
        QTest::newRow("fehlt") << QByteArray("-") << int(Tabellenfehler::Art::DateiFehlt);
        QTest::newRow("0 Bytes") << QByteArray() << int(Tabellenfehler::Art::DateiLeer);
        QTest::newRow("Text") << QByteArray("Dies ist keine Tabelle.\n") << int(Tabellenfehler::Art::KeineDatenbank);
        // 4096 bytes from a fixed formula, so every run writes the same content.
        QByteArray zufall(4096, '\0');
        for (int i = 0; i < zufall.size(); ++i)
            zufall[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("Zufallsbytes") << zufall << int(Tabellenfehler::Art::KeineDatenbank);
        // A Paradox-like header: what an old installation left behind.
        QTest::newRow("fremdes Format") << QByteArray("\x96\x00\x00\x08\x00\x00\x00\x00\x00\x00", 10).repeated(200)
                                        << int(Tabellenfehler::Art::KeineDatenbank);
    }

    // Each gives an error, and the directory holds exactly what it held before.
    void unbrauchbareDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, art);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"KDaten.DB"_s);
        // In the missing-file row no file is written, and the checksum records the fehlt marker.
        if (inhalt != "-") {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        const QByteArray vorher = pruefsumme(pfad);
        // Hidden entries are listed too, so a journal or other file left by the failed open would
        // show.
        const QStringList eintraegeVorher = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        try {
            Tabelle::Oeffnen(dir.path(), u"KDaten.DB"_s);
            QFAIL("Oeffnen hätte scheitern müssen");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(int(e.art()), art);
            // Each of these kinds counts as the table not being available, unlike a lock.
            QVERIFY(e.tabelleNichtVerfuegbar());
            QVERIFY(!e.text().isEmpty());
            QVERIFY2(!enthaeltSqliteText(e.text()), qPrintable(e.text()));
        }
        QCOMPARE(pruefsumme(pfad), vorher);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), eintraegeVorher);
    }

    void datenbankOhneDieTabelleOderOhneEinFeld()
    {
        QTemporaryDir dir;
        // A valid SQLite file that holds another table.
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::Logo());
        const QByteArray vorher = pruefsumme(dir.filePath(u"KDaten.DB"_s));
        try {
            // The file is found and is a valid database, but it has no KDaten table, so the kind
            // is TabelleFehlt and the file must stay as it was.
            Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
            QFAIL("keine Tabelle KDaten");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.art(), Tabellenfehler::Art::TabelleFehlt);
        }
        QCOMPARE(pruefsumme(dir.filePath(u"KDaten.DB"_s)), vorher);

        // The customer table without its field "E-mail".
        QTemporaryDir dir2;
        Tabellenschema ohne = Tabellenschema::KDaten();
        // feldnummer gives the position of E-mail in the field list; removing it leaves a schema
        // one field short.
        ohne.felder.removeAt(ohne.feldnummer(u"E-mail"_s));
        ErzeugeTabellendatei(dir2.filePath(u"KDaten.DB"_s), ohne);
        try {
            Tabelle::Oeffnen(dir2.path(), u"KDaten"_s);
            QFAIL("Feld fehlt");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.art(), Tabellenfehler::Art::FeldFehlt);
            // The error must name the missing field.
            QVERIFY(e.text().contains(u"E-mail"_s));
        }
    }

    void gesperrteTabelle_data()
    {
        QTest::addColumn<QByteArray>("sperre");
        QTest::addColumn<bool>("oeffnet");
        // A writer that has not begun to commit lets readers in.
        QTest::newRow("Schreiben begonnen") << QByteArray("BEGIN IMMEDIATE") << true;
        // BEGIN EXCLUSIVE keeps readers out too, so opening must fail.
        QTest::newRow("ausschließlich") << QByteArray("BEGIN EXCLUSIVE") << false;
    }

    // Another program holds the table: opening says that it is locked, in German,
    // and leaves the file as it was; once the lock is gone the table opens.
    void gesperrteTabelle()
    {
        QFETCH(QByteArray, sperre);
        QFETCH(bool, oeffnet);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"Logo.DB"_s);
        ErzeugeTabellendatei(pfad, Tabellenschema::Logo());
        const QByteArray vorher = pruefsumme(pfad);
        sqlite3* andere = nullptr;
        // A second raw connection, outside Tabelle, holds the lock during the whole open attempt.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(pfad).constData(), &andere, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(andere, sperre.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            Tabelle::Oeffnen(dir.path(), u"Logo.DB"_s);
            // Reaching this line means the open worked, which only the BEGIN IMMEDIATE row allows.
            QVERIFY(oeffnet);
        } catch (const Tabellenfehler& e) {
            QVERIFY2(!oeffnet, qPrintable(e.text()));
            QCOMPARE(e.art(), Tabellenfehler::Art::Gesperrt);
            // A lock passes, so it must not count as the table being unavailable.
            QVERIFY(!e.tabelleNichtVerfuegbar());
            QVERIFY2(e.text().contains(u"Logo.DB ist gerade"_s) && e.text().contains(u"gesperrt"_s), qPrintable(e.text()));
            QVERIFY2(!enthaeltSqliteText(e.text()), qPrintable(e.text()));
        }
        // The rollback frees the lock; the file must then be unchanged and open normally.
        QCOMPARE(sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(andere);
        QCOMPARE(pruefsumme(pfad), vorher);
        QVERIFY(Tabelle::Oeffnen(dir.path(), u"Logo.DB"_s));
    }

    // Whatever SQLite reports reaches the user in German, naming the table.
    void sqliteFehlerAufDeutsch()
    {
        // Every primary code from SQLITE_ERROR to SQLITE_NOTADB, then some extended codes.
        QList<int> codes;
        for (int code = SQLITE_ERROR; code <= SQLITE_NOTADB; ++code)
            codes << code;
        codes << SQLITE_IOERR_READ << SQLITE_IOERR_WRITE << SQLITE_IOERR_SHORT_READ << SQLITE_IOERR_FSYNC
              << SQLITE_BUSY_SNAPSHOT << SQLITE_READONLY_DBMOVED << SQLITE_CANTOPEN_ISDIR << SQLITE_CORRUPT_INDEX;
        for (int code : std::as_const(codes)) {
            const Tabellenfehler f = Tabellenfehler::AusSqlite(code, u"KDaten.DB"_s);
            QVERIFY2(f.text().contains(u"KDaten.DB"_s), qPrintable(f.text()));
            QVERIFY2(!enthaeltSqliteText(f.text()), qPrintable(f.text()));
            // The low eight bits of an extended code are its primary code. So SQLITE_BUSY_SNAPSHOT
            // must give Gesperrt like SQLITE_BUSY, and every code not based on BUSY or LOCKED must
            // not.
            QCOMPARE(f.art() == Tabellenfehler::Art::Gesperrt, (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED);
        }
    }

    void ordnerStattDatei()
    {
        QTemporaryDir dir;
        // A directory named like the table file must be refused and left in place.
        QVERIFY(QDir(dir.path()).mkdir(u"Logo.DB"_s));
        QVERIFY_THROWS_EXCEPTION(Tabellenfehler, Tabelle::Oeffnen(dir.path(), u"Logo.DB"_s));
        QVERIFY(QFileInfo(dir.filePath(u"Logo.DB"_s)).isDir());
    }

    // Tables copied from a Windows installation may be spelled "KDATEN.DB".
    void dateinameInAndererSchreibweise()
    {
        QTemporaryDir dir;
        // The file is written all in lower case; Oeffnen must find it with the other spelling and
        // report the name as it is on disk.
        ErzeugeTabellendatei(dir.filePath(u"kdaten.db"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten.DB"_s);
        QCOMPARE(QFileInfo(t->dateipfad()).fileName(), u"kdaten.db"_s);
    }

    void verzeichnisMitSonderzeichen()
    {
        QTemporaryDir dir;
        // The path holds blanks, #, ?, &, % and an umlaut, which must reach SQLite unchanged.
        const QString unter = dir.filePath(u"Kunden #1 ?&% Müller"_s);
        QVERIFY(QDir().mkpath(unter));
        ErzeugeTabellendatei(unter + u"/KDaten.DB"_s, Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(unter, u"KDaten"_s);
        t->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {u"Test"_s});
        // After a write only the subdirectory is at the top level, so no file was made under a
        // differently spelled path.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Kunden #1 ?&% Müller"_s});
    }

    void erzeugenUeberschreibtNichts()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"Logo.DB"_s);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt");
        f.close();
        // Creating over an existing file must throw and keep its three bytes.
        QVERIFY_THROWS_EXCEPTION(Tabellenfehler, ErzeugeTabellendatei(pfad, Tabellenschema::Logo()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alt"));
    }

    void deutscheReihenfolge_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("grob");   // sign of the first level
        QTest::addColumn<int>("voll");   // sign of the full order
        // grob is the sign on the first level, where umlauts equal their base letters and case is
        // ignored; voll breaks such ties, so Müller sorts after Muller.
        QTest::newRow("ü wie u") << u"Müller"_s << u"Muller"_s << 0 << 1;
        // Mueller comes before Müller on both levels: ue is u followed by e, and e comes before l.
        QTest::newRow("ue ist nicht ü") << u"Mueller"_s << u"Müller"_s << -1 << -1;
        // On a first-level tie, the lower-case name sorts after the capitalised one.
        QTest::newRow("Groß/klein") << u"muller"_s << u"Muller"_s << 0 << 1;
        QTest::newRow("Ä wie A") << u"Ängel"_s << u"Anton"_s << -1 << -1;
        QTest::newRow("Ä vor Z") << u"Ängel"_s << u"Zander"_s << -1 << -1;
        QTest::newRow("ß wie ss") << u"Straße"_s << u"Strasse"_s << 0 << 1;
        // ß is ss on the first level, so Strass is a prefix of Straßt and comes first.
        QTest::newRow("ß vor st") << u"Strass"_s << u"Straßt"_s << -1 << -1;
        QTest::newRow("ö wie o") << u"Öztürk"_s << u"Ozturk"_s << 0 << 1;
        QTest::newRow("Akzent") << u"Élise"_s << u"elise"_s << 0 << 1;
        QTest::newRow("leer zuerst") << QString() << u"A"_s << -1 << -1;
        QTest::newRow("Präfix") << u"Mü"_s << u"Mueller"_s << -1 << -1;
        QTest::newRow("Ziffern vor Buchstaben") << u"10115"_s << u"Aachen"_s << -1 << -1;
        QTest::newRow("gleich") << u"Zander"_s << u"Zander"_s << 0 << 0;
    }

    void deutscheReihenfolge()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, grob);
        QFETCH(int, voll);
        // Maps any comparison result to -1, 0 or 1, since only the sign is fixed.
        auto vorzeichen = [](int x) { return (x > 0) - (x < 0); };
        QCOMPARE(vorzeichen(VergleicheDeutschGrob(a, b)), grob);
        // Swapping the arguments must flip the sign.
        QCOMPARE(vorzeichen(VergleicheDeutschGrob(b, a)), -grob);
        QCOMPARE(vorzeichen(VergleicheDeutsch(a, b)), voll);
        QCOMPARE(vorzeichen(VergleicheDeutsch(b, a)), -voll);
    }

    void deutscherAnfang_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<bool>("grob");       // begins so on the first level
        QTest::addColumn<bool>("wieGetippt"); // begins so as typed
        QTest::newRow("ü findet ü") << u"Müller"_s << u"Mü"_s << true << true;
        // On the first level ü matches u, but as typed ü must meet ü, not u or ue.
        QTest::newRow("ü findet nicht u") << u"Muller"_s << u"Mü"_s << true << false;
        QTest::newRow("ü findet nicht ue") << u"Mueller"_s << u"Mü"_s << true << false;
        QTest::newRow("u findet ü") << u"Müller"_s << u"mu"_s << true << true;
        QTest::newRow("Ü groß") << u"MÜNCH"_s << u"mün"_s << true << true;
        QTest::newRow("ß findet ß") << u"Straße"_s << u"Straß"_s << true << true;
        QTest::newRow("ß findet nicht ss") << u"Strasse"_s << u"straß"_s << true << false;
        QTest::newRow("ss findet ß") << u"Straße"_s << u"Strass"_s << true << true;
        // One s already starts the ss that ß stands for, so a typed beginning may end inside ß.
        QTest::newRow("halbes ß") << u"Straße"_s << u"Stras"_s << true << true;
        // After the first s of ß the text goes on with s, so ä cannot follow on either level.
        QTest::newRow("halbes ß, dann Umlaut") << u"Straße"_s << u"Strasä"_s << false << false;
        QTest::newRow("Akzent") << u"Élise"_s << u"él"_s << true << true;
        QTest::newRow("Akzent fehlt im Text") << u"Elise"_s << u"él"_s << true << false;
        QTest::newRow("länger als der Text") << u"Mü"_s << u"Müller"_s << false << false;
        QTest::newRow("leerer Anfang") << u"Zander"_s << QString() << true << true;
        QTest::newRow("leerer Text") << QString() << u"A"_s << false << false;
    }

    // The search lands on the first key that begins as typed; BeginntDeutschMit
    // never holds where the first level does not.
    void deutscherAnfang()
    {
        QFETCH(QString, text);
        QFETCH(QString, anfang);
        QFETCH(bool, grob);
        QFETCH(bool, wieGetippt);
        // Both functions take UTF-8 in std::string, so the QString rows are converted first.
        const QByteArray t = text.toUtf8();
        const QByteArray a = anfang.toUtf8();
        QCOMPARE(BeginntDeutschGrobMit(t.toStdString(), a.toStdString()), grob);
        QCOMPARE(BeginntDeutschMit(t.toStdString(), a.toStdString()), wieGetippt);
    }

    // SQLite orders the index with the same comparison, and the ordered read uses the index.
    void sqliteOrdnetWieDieSortierung()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        // The names hold first-level ties, the ß and ss pair, accents and a number.
        QStringList namen{u"Zander"_s, u"Müller"_s, u"Mueller"_s, u"muller"_s, u"Muller"_s, u"Ängel"_s,
                          u"Anton"_s,  u"Straße"_s, u"Strasse"_s, u"Öztürk"_s, u"ozturk"_s, u"Bär"_s,
                          u"Bar"_s,    u"Baer"_s,   u"10115"_s,   u"élise"_s,  u"Elise"_s};
        for (const QString& n : namen)
            t->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {n});
        QStringList ausSqlite;
        for (const QVariantList& zeile : t->abfragen(u"SELECT Name FROM KDaten ORDER BY Name COLLATE DEUTSCH"_s))
            ausSqlite << zeile[0].toString();
        // The same names sorted with VergleicheDeutsch; SQLite's DEUTSCH order must give the very
        // same list, ties included.
        std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) { return VergleicheDeutsch(a, b) < 0; });
        QCOMPARE(ausSqlite, namen);
        // The front of the order: digits first, Ängel before Anton because Ä counts as A and g
        // comes before t, and Baer before Bar because e comes before r.
        QCOMPARE(namen.mid(0, 5), (QStringList{u"10115"_s, u"Ängel"_s, u"Anton"_s, u"Baer"_s, u"Bar"_s}));

        QString plan;
        for (const QVariantList& zeile :
             t->abfragen(u"EXPLAIN QUERY PLAN SELECT Zaehler FROM KDaten ORDER BY Name COLLATE DEUTSCH, Zaehler"_s))
            plan += zeile[3].toString() + u'\n';
        // Index iName and no temporary sort B-tree mean the ORDER BY is served by the index.
        QVERIFY2(plan.contains(u"INDEX iName"_s) && !plan.contains(u"TEMP B-TREE"_s), qPrintable(plan));

        // The search for a key as typed reads on from a key along the index, not from its start.
        plan.clear();
        for (const QVariantList& zeile :
             t->abfragen(u"EXPLAIN QUERY PLAN SELECT \"Zaehler\", \"Name\" FROM \"KDaten\" WHERE \"Name\" COLLATE "
                         u"\"DEUTSCH\" >= ? ORDER BY \"Name\" COLLATE \"DEUTSCH\", \"Zaehler\""_s,
                         {u"Mü"_s}))
            plan += zeile[3].toString() + u'\n';
        // SEARCH with (Name>?) means the read starts at the bound key instead of the beginning of
        // the index.
        QVERIFY2(plan.contains(u"SEARCH"_s) && plan.contains(u"INDEX iName (Name>?)"_s) && !plan.contains(u"TEMP B-TREE"_s),
                 qPrintable(plan));
    }

    // The generator makes the three tables where they are missing and leaves every existing one alone.
    void generatorMachtFrischeTabellen()
    {
        // A missing generator fails the test rather than skipping it.
        if (!QFileInfo::exists(generatorPfad()))
            QFAIL(qPrintable(u"Der Generator %1 ist nicht gebaut (Ziel veloka_tabellen)."_s.arg(generatorPfad())));
        QTemporaryDir dir;
        QProcess lauf;
        lauf.start(generatorPfad(), {dir.path()});
        // Each run may take up to two minutes.
        QVERIFY(lauf.waitForFinished(120000));
        QCOMPARE(lauf.exitCode(), 0);
        // Exactly the three table files, and nothing else such as a journal or a folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{u"Frahmen.DB"_s, u"KDaten.DB"_s, u"Logo.DB"_s}));

        {
            auto rahmen = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
            // Every field by name, in the order of the column enum.
            QStringList felder;
            // Each field is named in schema order, so column i of a row is field i and the
            // FrahmenSpalte positions fit.
            for (const Felddefinition& f : Tabellenschema::Frahmen().felder)
                felder << SqlBezeichner(f.name);
            const QList<QVariantList> zeilen = rahmen->abfragen(u"SELECT %1 FROM Frahmen"_s.arg(felder.join(u", "_s)));
            int anzahl = 0;
            int mitBild = 0;
            QSet<QString> typen;
            QSet<int> formen; // decimals in the height
            QSet<QString> hersteller;
            for (const QVariantList& satz : zeilen) {
                ++anzahl;
                typen << satz[FrahmenSpalte::Typ].toString();
                hersteller << satz[FrahmenSpalte::Hersteller].toString();
                const QString hoehe = satz[FrahmenSpalte::Rahmenhoehe].toString();
                const double h = hoehe.toDouble();
                QVERIFY2(h >= 480 && h <= 640, qPrintable(hoehe));
                // Counts digits after the decimal point, 0 when there is none: 540.50 has size 6
                // and the point at 3, so 6 - 3 - 1 gives 2. Every height must have exactly two.
                formen << (hoehe.contains(u'.') ? hoehe.size() - hoehe.indexOf(u'.') - 1 : 0);
                for (int i = 0; i < Tabellenschema::Frahmen().felder.size(); ++i) {
                    const Felddefinition& f = Tabellenschema::Frahmen().felder[i];
                    // Only text fields must be non-empty and fit their declared width.
                    if (f.art != Feldart::Text)
                        continue;
                    const QString wert = satz[i].toString();
                    QVERIFY2(!wert.isEmpty(), qPrintable(f.name));
                    QVERIFY2(wert.size() <= f.groesse, qPrintable(f.name + u": "_s + wert));
                }
                const QByteArray bild = satz[FrahmenSpalte::Bild].toByteArray();
                // Pictures are optional: some records, but not all, must carry a bitmap that
                // starts with BM and decodes.
                if (!bild.isEmpty()) {
                    ++mitBild;
                    QVERIFY(bild.startsWith("BM"));
                    QVERIFY(!BildAusBmp(bild).isNull());
                }
            }
            QVERIFY2(anzahl >= 60, qPrintable(QString::number(anzahl)));
            // The types seen must be exactly the Rahmentyptexte, none missing and none extra.
            QCOMPARE(typen, QSet<QString>(Rahmentyptexte().begin(), Rahmentyptexte().end()));
            QCOMPARE(formen, (QSet<int>{2}));
            QVERIFY(hersteller.size() >= 6);
            QVERIFY(mitBild > 0 && mitBild < anzahl);
        }
        {
            auto kunden = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
            // The customer table starts empty but has its four indexes.
            QCOMPARE(kunden->abfragen(u"SELECT COUNT(*) FROM KDaten"_s).value(0).value(0).toInt(), 0);
            for (const QString& i : {u"iName"_s, u"iVorname"_s, u"iPLZ"_s, u"iWohnort"_s})
                QVERIFY(kunden->hatIndex(i));
        }
        {
            auto logo = Tabelle::Oeffnen(dir.path(), u"Logo"_s);
            const QList<QVariantList> logos = logo->abfragen(u"SELECT Logo FROM Logo"_s);
            QCOMPARE(logos.size(), 1);
            const QImage bild = BildAusBmp(logos[0][0].toByteArray());
            QVERIFY(!bild.isNull());
            // The one logo must decode to an image wider than 100 and higher than 50 pixels.
            QVERIFY(bild.width() > 100 && bild.height() > 50);
        }

        // A shop's own data, a damaged file and a missing one: only the missing one is made.
        {
            auto kunden = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
            // The scope closes the connection before the file is hashed and the generator runs
            // again.
            kunden->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {u"Stammkunde"_s});
        }
        QFile::remove(dir.filePath(u"Frahmen.DB"_s));
        QFile leer(dir.filePath(u"Logo.DB"_s));
        // Truncating Logo.DB to zero bytes gives a damaged file, which the second run must leave
        // as it is.
        QVERIFY(leer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        leer.close();
        const QByteArray kundenVorher = pruefsumme(dir.filePath(u"KDaten.DB"_s));
        lauf.start(generatorPfad(), {dir.path()});
        QVERIFY(lauf.waitForFinished(120000));
        QCOMPARE(lauf.exitCode(), 0);
        // Customer data unchanged, the empty logo file still empty, and only the deleted
        // Frahmen.DB made again.
        QCOMPARE(pruefsumme(dir.filePath(u"KDaten.DB"_s)), kundenVorher);
        QCOMPARE(QFileInfo(dir.filePath(u"Logo.DB"_s)).size(), 0);
        QVERIFY(Tabelle::Oeffnen(dir.path(), u"Frahmen"_s));
    }

private:
    // The temporary configuration directory lives as long as the test object, so XDG_CONFIG_HOME
    // points to an existing folder in every test.
    QTemporaryDir m_konfig;
};

QTEST_MAIN(TestTabellen)
#include "tst_tabellen.moc"
