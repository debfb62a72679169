// The data set the windows stand on: editing with post, cancel and delete, cutting
// texts to their field, Zaehler, read-only queries, secondary indexes with the
// search by nearest key, index orders prepared in the background, lazy pictures,
// Qt views on the same current record, and two program copies writing one
// customer table.

#include "platform/dateiverbindung.h"
#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/datenmengequelle.h"
#include "platform/reihenfolgenleser.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString Boese = u"O'Brien\"; DROP TABLE KDaten; --"_s;

// A fresh customer table in a directory of its own.
struct Kundentabelle {
    QTemporaryDir dir;
    std::shared_ptr<Tabelle> tabelle;

    explicit Kundentabelle(const QStringList& namen = {})
    {
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        tabelle = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        for (const QString& n : namen)
            tabelle->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {n});
    }

    // What another program copy reads from the file right now.
    QVariantList gespeichert(const QString& feld) const
    {
        auto andere = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        QVariantList werte;
        const QString sql = u"SELECT %1 FROM KDaten ORDER BY Zaehler"_s.arg(SqlBezeichner(feld));
        for (const QVariantList& zeile : andere->abfragen(sql))
            werte << zeile[0];
        return werte;
    }

    QStringList gespeicherteTexte(const QString& feld) const
    {
        QStringList t;
        for (const QVariant& v : gespeichert(feld))
            t << v.toString();
        return t;
    }
};

QStringList spalte(const Datenmenge& dm, const QString& feld)
{
    QStringList werte;
    const int f = dm.feldnummer(feld);
    for (int z = 0; z < dm.anzahl(); ++z)
        werte << dm.data(dm.index(z, f)).toString();
    return werte;
}

template <class F>
Tabellenfehler::Art fehlerart(F&& f)
{
    try {
        f();
    } catch (const Tabellenfehler& e) {
        return e.art();
    }
    return Tabellenfehler::Art::Datenbank; // no error at all: never what a caller expects here
}

QByteArray bmpMitNummer(int nummer, int breite)
{
    QImage bild(breite, breite / 2, QImage::Format_RGB32);
    bild.fill(QColor::fromHsv((nummer * 37) % 360, 200, 200));
    QPainter p(&bild);
    p.drawText(bild.rect(), Qt::AlignCenter, QString::number(nummer));
    p.end();
    return BmpDaten(bild);
}

// A catalogue with two frames, each with a picture, in a directory of its own.
struct Rahmentabelle {
    QTemporaryDir dir;

    Rahmentabelle()
    {
        ErzeugeTabellendatei(dir.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        auto t = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
        for (int i = 1; i <= 2; ++i)
            t->ausfuehren(u"INSERT INTO Frahmen (Hersteller, Modell, Notizen, Bild) VALUES (?, ?, ?, ?)"_s,
                          {u"Hersteller %1"_s.arg(i), u"Modell %1"_s.arg(i), u"Notiz %1"_s.arg(i), bmpMitNummer(i, 120)});
    }

    // The first record as another program copy reads it from the file right now.
    QVariantList ersterDatensatz() const
    {
        auto andere = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
        const QList<QVariantList> zeilen = andere->abfragen(u"SELECT * FROM Frahmen ORDER BY Zaehler LIMIT 1"_s);
        return zeilen.isEmpty() ? QVariantList{u"Fehler"_s} : zeilen[0];
    }
};

// Customers whose keys sort in the German way: umlauts, ß, mixed case, NULLs,
// empty texts and keys equal in every index (Name, Vorname, PLZ, Wohnort).
void fuelleDeutscheKunden(Tabelle& t)
{
    const QVariant leer;
    const QList<QVariantList> kunden{
        {u"Müller"_s, u"anna"_s, u"80331"_s, u"München"_s},  {u"Mueller"_s, u"Anna"_s, u"10115"_s, u"Berlin"_s},
        {u"muller"_s, leer, u"80331"_s, u"münchen"_s},       {leer, u"Özil"_s, leer, u"Köln"_s},
        {u"Ängel"_s, u"Bernd"_s, u"50667"_s, leer},          {u"Angel"_s, u"bernd"_s, u"50667"_s, u"Koeln"_s},
        {u"Zander"_s, u"Ute"_s, u""_s, u"Essen"_s}, {u"Müller"_s, u"anna"_s, u"80331"_s, u"München"_s},
        {u"Straße"_s, u"Björn"_s, u"01067"_s, u"Dresden"_s}, {u"Strasse"_s, u"björn"_s, u"01067"_s, u"dresden"_s},
        {u"MÜLLER"_s, u"Anna"_s, u"80331"_s, u"MÜNCHEN"_s},  {u""_s, leer, leer, u""_s},
    };
    t.inTransaktion([&] {
        for (const QVariantList& k : kunden)
            t.ausfuehren(u"INSERT INTO KDaten (Name, Vorname, PLZ, Wohnort) VALUES (?, ?, ?, ?)"_s, k);
    });
}

const QStringList KundenIndizes{u"iName"_s, u"iVorname"_s, u"iPLZ"_s, u"iWohnort"_s};

QList<qlonglong> zaehlerfolge(const Datenmenge& dm)
{
    QList<qlonglong> z;
    for (int zeile = 0; zeile < dm.anzahl(); ++zeile)
        z << dm.wertIn(zeile, 0).toLongLong();
    return z;
}

qlonglong zaehlerIn(const Datenmenge& dm, int zeile)
{
    return zeile < 0 ? -1 : dm.wertIn(zeile, 0).toLongLong();
}

int zeileMitZaehler(const Datenmenge& dm, qlonglong zaehler)
{
    return static_cast<int>(zaehlerfolge(dm).indexOf(zaehler));
}

// The primary order and every index order as a data set without preparation
// reads them at the switch, over a connection of its own.
QMap<QString, QList<qlonglong>> ordnungenOhneVorbereitung(const QString& verzeichnis)
{
    Datenmenge dm;
    dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
    QMap<QString, QList<qlonglong>> ordnungen;
    for (const QString& index : QStringList{QString()} + KundenIndizes) {
        dm.setzeIndex(index);
        ordnungen[index] = zaehlerfolge(dm);
    }
    return ordnungen;
}

// Counts the orders a table's own connection reads (statements with ORDER BY);
// the background reader has a connection of its own and is not counted.
class Ordnungslesungen {
public:
    explicit Ordnungslesungen(Tabelle& t) : m_db(t.verbindung().sqlite())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &gesehen, this);
    }
    ~Ordnungslesungen() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    Ordnungslesungen(const Ordnungslesungen&) = delete;
    Ordnungslesungen& operator=(const Ordnungslesungen&) = delete;
    int anzahl() const { return m_anzahl; }

private:
    static int gesehen(unsigned, void* selbst, void*, void* sql)
    {
        // A whole order; a search for a key as typed reads on from a key (WHERE).
        const QByteArray text(static_cast<const char*>(sql));
        if (text.contains("ORDER BY") && !text.contains(" WHERE "))
            ++static_cast<Ordnungslesungen*>(selbst)->m_anzahl;
        return 0;
    }
    sqlite3* m_db;
    int m_anzahl = 0;
};

// Threads of the process that read orders in the background (by their name).
int leserfaeden()
{
    int n = 0;
    const QDir aufgaben(u"/proc/self/task"_s);
    for (const QString& faden : aufgaben.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(aufgaben.filePath(faden + u"/comm"_s));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == Reihenfolgenleser::Fadenname)
            ++n;
    }
    return n;
}

// Child process: one program copy that adds 1 to the number in the first
// customer's Bemerkung `anzahl` times, counting again whenever its post is
// refused because the other copy was quicker.
int zaehlerLauf(const QString& verzeichnis, int anzahl)
{
    try {
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
        for (int erledigt = 0; erledigt < anzahl;) {
            try {
                const int stand = dm.text(u"Bemerkung"_s).toInt();
                dm.setzeWert(u"Bemerkung"_s, QString::number(stand + 1));
                dm.speichern();
                ++erledigt;
            } catch (const Tabellenfehler& e) {
                if (e.art() != Tabellenfehler::Art::Geaendert)
                    throw;
            }
        }
        return 0;
    } catch (const Tabellenfehler& e) {
        qWarning("%s", qPrintable(e.text()));
        return 1;
    }
}

// Child process: one program copy that appends `anzahl` customers.
int schreiberLauf(const QString& verzeichnis, const QString& kennung, int anzahl)
{
    try {
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
        for (int i = 0; i < anzahl; ++i) {
            dm.anhaengen();
            dm.setzeWert(u"Name"_s, u"%1-%2"_s.arg(kennung).arg(i, 4, 10, QLatin1Char('0')));
            dm.setzeWert(u"Wohnort"_s, kennung);
            dm.speichern();
        }
        return 0;
    } catch (const Tabellenfehler& e) {
        qWarning("%s", qPrintable(e.text()));
        return 1;
    }
}

} // namespace

class TestDatenmenge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_konfig.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfig.path()));
    }

    void kuerzenBeimSpeichern_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Messwert 185.5") << u"Koerpergroesse"_s << u"185.5"_s << u"185."_s;
        QTest::newRow("Messwert 1850") << u"Koerpergroesse"_s << u"1850"_s << u"1850"_s;
        QTest::newRow("Name 25 Zeichen") << u"Name"_s << u"Abcdefghijklmnopqrstuvwxy"_s << u"Abcdefghijklmnopqrst"_s;
        QTest::newRow("Umlaute sind ein Zeichen") << u"Name"_s << u"Müllerschön-Größenwahn"_s << u"Müllerschön-Größenwa"_s;
        QTest::newRow("PLZ") << u"PLZ"_s << u"123456"_s << u"12345"_s;
        QTest::newRow("Code") << u"Fahrstil"_s << u"12"_s << u"1"_s;
        QTest::newRow("E-mail") << u"E-mail"_s << QString(45, u'x') << QString(40, u'x');
        QTest::newRow("Memo ohne Grenze") << u"Bemerkung"_s << QString(5000, u'ß') << QString(5000, u'ß');
        QTest::newRow("kein halbes Zeichen") << u"Geschlecht"_s << u"😀"_s << QString();
    }

    void kuerzenBeimSpeichern()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        Kundentabelle k;
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        dm.anhaengen();
        dm.setzeWert(feld, eingabe);
        QCOMPARE(dm.text(feld), erwartet);
        dm.speichern();
        QCOMPARE(dm.text(feld), erwartet);
        QCOMPARE(k.gespeicherteTexte(feld), QStringList{erwartet});
    }

    void zaehlerBeimSpeichernEinesNeuenDatensatzes()
    {
        Kundentabelle k;
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(k.tabelle);
        for (int i = 1; i <= 3; ++i) {
            dm.anhaengen();
            QVERIFY(dm.wert(u"Zaehler"_s).isNull());
            dm.setzeWert(u"Name"_s, u"Kunde %1"_s.arg(i));
            dm.speichern();
            QCOMPARE(dm.wert(u"Zaehler"_s).toLongLong(), i);
            QCOMPARE(dm.data(dm.index(dm.aktuelleZeile(), 0)).toLongLong(), i);
        }
        QCOMPARE(fehlerart([&] { dm.setzeWert(u"Zaehler"_s, 99); }), Tabellenfehler::Art::Zustand);
        QVERIFY(!(dm.flags(dm.index(0, 0)) & Qt::ItemIsEditable));
        // A number once given is never given again, even after its record is deleted.
        dm.letzter();
        dm.loeschen();
        dm.anhaengen();
        dm.setzeWert(u"Name"_s, u"Neu"_s);
        dm.speichern();
        QCOMPARE(dm.wert(u"Zaehler"_s).toLongLong(), 4);
        QCOMPARE(k.gespeichert(u"Zaehler"_s), (QVariantList{1, 2, 4}));
    }

    // Records are known by their Zaehler, not by SQLite's own row number. In a
    // table whose Zaehler is an ordinary field (as a table moved over from another
    // database may have it) the two differ; the data set still orders, posts and
    // deletes by Zaehler.
    void datensaetzeSindDurchIhrenZaehlerBestimmt()
    {
        QTemporaryDir dir;
        {
            Dateiverbindung neu(dir.filePath(u"KDaten.DB"_s), Dateiverbindung::Oeffnung::Neu, u"KDaten.DB"_s);
            neu.ausfuehren(Tabellenschema::KDaten().erzeugeTabelleSql().replace(u"INTEGER PRIMARY KEY AUTOINCREMENT"_s,
                                                                                u"INTEGER UNIQUE"_s));
            for (const auto& [zaehler, name] : {std::pair{30, u"C"_s}, {10, u"A"_s}, {20, u"B"_s}})
                neu.ausfuehren(u"INSERT INTO KDaten (Zaehler, Name) VALUES (?, ?)"_s, {zaehler, name});
        }
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(t);
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        dm.geheZu(1);
        QCOMPARE(dm.wert(u"Zaehler"_s).toLongLong(), 20);
        dm.setzeWert(u"Name"_s, u"B2"_s);
        dm.speichern();
        dm.erster();
        dm.loeschen();
        QCOMPARE(t->abfragen(u"SELECT Zaehler, Name FROM KDaten ORDER BY Zaehler"_s),
                 (QList<QVariantList>{{20, u"B2"_s}, {30, u"C"_s}}));
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"B2"_s, u"C"_s}));
    }

    void primaereOrdnungNachZaehler_data()
    {
        QTest::addColumn<QList<qint64>>("zaehler"); // in the order they are stored
        QTest::newRow("dicht, rückwärts") << QList<qint64>{4, 3, 2, 1};
        QTest::newRow("Lücken") << QList<qint64>{90, 7, 64, 65, 1, 128, 63};
        QTest::newRow("weit auseinander") << QList<qint64>{5, 1000000000000, 3, 7};
    }

    // Every index orders the records against their Zaehler, so whichever index
    // SQLite reads the keys from, the primary order comes out by Zaehler.
    void primaereOrdnungNachZaehler()
    {
        QFETCH(QList<qint64>, zaehler);
        Kundentabelle k;
        for (qint64 z : zaehler) {
            const QString text = QString::number(10000000000000 - z); // every index backwards
            k.tabelle->ausfuehren(u"INSERT INTO KDaten (Zaehler, Name, Vorname, PLZ, Wohnort) VALUES (?, ?, ?, ?, ?)"_s,
                                  {z, text, text, text.right(5), text});
        }
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        QList<qint64> gelesen;
        for (int z = 0; z < dm.anzahl(); ++z)
            gelesen << dm.wertIn(z, 0).toLongLong();
        QList<qint64> erwartet = zaehler;
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(gelesen, erwartet);
    }

    // The logo table has no Zaehler; its one record is still added, changed and removed.
    void logoOhneZaehler()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
        auto t = Tabelle::Oeffnen(dir.path(), u"Logo"_s);
        Datenmenge dm;
        dm.oeffneTabelle(t);
        dm.anhaengen();
        dm.setzeBild(u"Logo"_s, bmpMitNummer(1, 80));
        dm.speichern();
        dm.setzeBild(u"Logo"_s, bmpMitNummer(2, 80));
        dm.speichern();
        QCOMPARE(t->abfragen(u"SELECT Logo FROM Logo"_s), (QList<QVariantList>{{bmpMitNummer(2, 80)}}));
        dm.loeschen();
        QVERIFY(t->abfragen(u"SELECT Logo FROM Logo"_s).isEmpty());
    }

    void speichernAbbrechenLoeschen()
    {
        Kundentabelle k({u"A"_s, u"B"_s, u"C"_s});
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy zustaende(&dm, &Datenmenge::zustandGeaendert);
        dm.oeffneTabelle(k.tabelle);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        dm.geheZu(1);

        dm.bearbeiten();
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Bearbeiten);
        dm.setzeWert(u"Name"_s, u"B2"_s);
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"A"_s, u"B2"_s, u"C"_s})); // views show the edit
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        dm.abbrechen();
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(dm.text(u"Name"_s), u"B"_s);

        // A value put into a browsed record starts editing it; the post is on disk at once.
        dm.setzeWert(u"Name"_s, u"B3"_s);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Bearbeiten);
        dm.speichern();
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, u"B3"_s, u"C"_s}));

        dm.einfuegen();
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Einfuegen);
        QCOMPARE(dm.anzahl(), 4);
        QCOMPARE(dm.aktuelleZeile(), 1); // before the record that was current
        dm.abbrechen();
        QCOMPARE(dm.anzahl(), 3);
        QCOMPARE(dm.text(u"Name"_s), u"B3"_s);

        dm.loeschen();
        QCOMPARE(dm.anzahl(), 2);
        QCOMPARE(dm.text(u"Name"_s), u"C"_s);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, u"C"_s}));
        dm.loeschen(); // the last record: the one before becomes current
        QCOMPARE(dm.text(u"Name"_s), u"A"_s);
        dm.loeschen();
        QVERIFY(dm.istLeer());
        QCOMPARE(dm.aktuelleZeile(), -1);
        QCOMPARE(fehlerart([&] { dm.loeschen(); }), Tabellenfehler::Art::KeinDatensatz);

        // Typing into an empty table starts a new record.
        dm.setzeWert(u"Name"_s, u"D"_s);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Einfuegen);
        dm.speichern();
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), QStringList{u"D"_s});
        QVERIFY(zustaende.count() >= 8);
    }

    void bewegenSpeichertUndVerwirftLeereNeue()
    {
        Kundentabelle k({u"A"_s, u"B"_s, u"C"_s});
        Datenmenge dm;
        QSignalSpy zeilen(&dm, &Datenmenge::aktuelleZeileGeaendert);
        dm.oeffneTabelle(k.tabelle);
        QVERIFY(dm.istErster());
        dm.naechster();
        dm.naechster();
        QVERIFY(dm.istLetzter());
        dm.naechster();
        QCOMPARE(dm.aktuelleZeile(), 2);
        dm.vorheriger();
        QCOMPARE(dm.text(u"Name"_s), u"B"_s);
        dm.geheZu(99);
        QCOMPARE(dm.aktuelleZeile(), 2);
        dm.geheZu(-5);
        QCOMPARE(dm.aktuelleZeile(), 0);
        QCOMPARE(zeilen.last().at(0).toInt(), 0);

        // Writing back an unchanged value (as a form does) does not start editing.
        dm.setzeWert(u"Name"_s, u"A"_s);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);

        dm.setzeWert(u"Name"_s, u"A2"_s);
        dm.naechster();
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(dm.text(u"Name"_s), u"B"_s);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A2"_s, u"B"_s, u"C"_s}));

        dm.anhaengen();
        dm.erster(); // nothing typed: the new record goes away
        QCOMPARE(dm.anzahl(), 3);
        QCOMPARE(dm.aktuelleZeile(), 0);
        dm.anhaengen();
        dm.setzeWert(u"Name"_s, u"D"_s);
        dm.erster();
        QCOMPARE(dm.anzahl(), 4);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A2"_s, u"B"_s, u"C"_s, u"D"_s}));
    }

    void abfrageIstSchreibgeschuetzt()
    {
        Kundentabelle k({u"A"_s, u"B"_s, u"C"_s});
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneAbfrage(k.tabelle, u"SELECT * FROM KDaten WHERE Name >= ? ORDER BY Name DESC"_s, {u"B"_s});
        QVERIFY(dm.istNurLesen());
        QCOMPARE(dm.felder().size(), Tabellenschema::KDaten().felder.size());
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"C"_s, u"B"_s}));

        const QList<std::function<void()>> aenderungen{
            [&] { dm.bearbeiten(); },
            [&] { dm.einfuegen(); },
            [&] { dm.anhaengen(); },
            [&] { dm.loeschen(); },
            [&] { dm.setzeWert(u"Name"_s, u"X"_s); },
            [&] { dm.setzeBild(u"Bemerkung"_s, QByteArray("x")); },
        };
        for (const auto& aenderung : aenderungen) {
            try {
                aenderung();
                QFAIL("Änderung wurde nicht abgewiesen");
            } catch (const Tabellenfehler& e) {
                QCOMPARE(e.art(), Tabellenfehler::Art::NurLesen);
                QVERIFY2(e.text().contains(u"schreibgeschützt"_s), qPrintable(e.text()));
            }
        }
        QSignalSpy fehler(&dm, &Datenmenge::fehler);
        QVERIFY(!dm.setData(dm.index(0, dm.feldnummer(u"Name"_s)), u"X"_s));
        QCOMPARE(fehler.count(), 1);
        QVERIFY(fehler.first().at(0).toString().contains(u"schreibgeschützt"_s));
        QVERIFY(!(dm.flags(dm.index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(fehlerart([&] { dm.setzeIndex(u"iName"_s); }), Tabellenfehler::Art::IndexFehlt);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

        // Any other SELECT is read whole and just as read-only.
        dm.oeffneAbfrage(k.tabelle, u"SELECT Name, length(Name) + ? AS Wert FROM KDaten ORDER BY Name"_s, {10});
        QCOMPARE(dm.felder().size(), 2);
        QCOMPARE(dm.felder()[1].name, u"Wert"_s);
        QCOMPARE(spalte(dm, u"Wert"_s), (QStringList{u"11"_s, u"11"_s, u"11"_s}));
        QCOMPARE(fehlerart([&] { dm.setzeWert(u"Name"_s, u"X"_s); }), Tabellenfehler::Art::NurLesen);
    }

    // Heights are texts: the catalogue's index on type and height must compare them
    // as text too, byte by byte, whether the query uses it or not.
    void suchergebnisVergleichtHoehenAlsText()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        auto t = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
        for (const QString& h : {u"560"_s, u"560.00"_s, u"562"_s, u"565"_s, u"57"_s, u"5600"_s, u"570.00"_s, u"570.01"_s})
            for (const QString& typ : {u"Rennrad"_s, u"Trekking / Reiserad"_s})
                t->ausfuehren(u"INSERT INTO Frahmen (Typ, Rahmenhoehe) VALUES (?, ?)"_s, {typ, h});
        const QString sql = u"SELECT * FROM Frahmen WHERE ( Typ = ? ) AND ( Rahmenhoehe >= ?) AND ( Rahmenhoehe <= ?)"_s;
        Datenmenge suche;
        for (const QString& index : {QString(), u"NOT INDEXED"_s}) {
            const QString text = index.isEmpty() ? sql : QString(sql).replace(u"FROM Frahmen"_s, u"FROM Frahmen NOT INDEXED"_s);
            suche.oeffneAbfrage(t, text + u" ORDER BY Zaehler"_s, {u"Rennrad"_s, u"560.00"_s, u"570.00"_s});
            QCOMPARE(spalte(suche, u"Rahmenhoehe"_s),
                     (QStringList{u"560.00"_s, u"562"_s, u"565"_s, u"57"_s, u"5600"_s, u"570.00"_s}));
            suche.oeffneAbfrage(t, text, {u"Rennrad"_s, u"560.00"_s, u"560.00"_s});
            QCOMPARE(spalte(suche, u"Rahmenhoehe"_s), QStringList{u"560.00"_s});
            QCOMPARE(spalte(suche, u"Typ"_s), QStringList{u"Rennrad"_s});
        }
    }

    void abfrageDieAendernWuerdeWirdAbgewiesen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameter");
        QTest::newRow("DELETE") << u"DELETE FROM KDaten"_s << QVariantList{};
        QTest::newRow("UPDATE") << u"UPDATE KDaten SET Name = ?"_s << QVariantList{u"x"_s};
        QTest::newRow("zweite Anweisung") << u"SELECT * FROM KDaten; DROP TABLE KDaten"_s << QVariantList{};
        QTest::newRow("Parameter fehlt") << u"SELECT * FROM KDaten WHERE Name = ?"_s << QVariantList{};
        QTest::newRow("kein SQL") << u"Rahmen suchen"_s << QVariantList{};
    }

    void abfrageDieAendernWuerdeWirdAbgewiesen()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameter);
        Kundentabelle k({u"A"_s, u"B"_s});
        Datenmenge dm;
        QVERIFY_THROWS_EXCEPTION(Tabellenfehler, dm.oeffneAbfrage(k.tabelle, sql, parameter));
        QVERIFY(!dm.istOffen());
        QCOMPARE(dm.rowCount(), 0);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, u"B"_s}));
    }

    void naechsterSchluessel_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("leer: erster") << QString() << u"Abcdefghijklmnopqrst"_s;
        // A typed umlaut finds a key with it, behind "Mueller" and "Muller" in the order.
        QTest::newRow("Mü") << u"Mü"_s << u"Müller"_s;
        QTest::newRow("Müller") << u"Müller"_s << u"Müller"_s;
        QTest::newRow("MÜ") << u"MÜ"_s << u"Müller"_s;
        QTest::newRow("Mö: keiner, der nächste") << u"Mö"_s << u"Mueller"_s;
        QTest::newRow("muller") << u"muller"_s << u"Muller"_s;
        QTest::newRow("mu") << u"mu"_s << u"Mueller"_s;
        QTest::newRow("MUELLER") << u"MUELLER"_s << u"Mueller"_s;
        QTest::newRow("Muf") << u"Muf"_s << u"Muller"_s;
        QTest::newRow("ängel") << u"ängel"_s << u"Ängel"_s;
        QTest::newRow("Angel") << u"Angel"_s << u"Ängel"_s;
        QTest::newRow("Ac") << u"Ac"_s << u"Ängel"_s;
        QTest::newRow("N") << u"N"_s << u"Schmidt"_s;
        QTest::newRow("Zander") << u"Zander"_s << u"Zander"_s;
        QTest::newRow("nach allen: letzter") << u"Zzz"_s << u"Zander"_s;
        // Cut to the 20 characters of `Name`, the key equals the first record.
        QTest::newRow("zu lang") << u"Abcdefghijklmnopqrstu"_s << u"Abcdefghijklmnopqrst"_s;
        QTest::newRow("Anführungszeichen") << Boese << u"Schmidt"_s;
    }

    void naechsterSchluessel()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);
        Kundentabelle k({u"Müller"_s, u"Mueller"_s, u"Muller"_s, u"Zander"_s, u"Ängel"_s, u"Schmidt"_s,
                         u"Abcdefghijklmnopqrst"_s});
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        dm.setzeIndex(u"iName"_s);
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Abcdefghijklmnopqrst"_s, u"Ängel"_s, u"Mueller"_s, u"Muller"_s,
                                                      u"Müller"_s, u"Schmidt"_s, u"Zander"_s}));
        dm.letzter();
        dm.sucheNaechsten(schluessel);
        QCOMPARE(dm.text(u"Name"_s), erwartet);
        QCOMPARE(k.gespeichert(u"Name"_s).size(), 7);
    }

    void naechsterSchluesselSonderfaelle()
    {
        {
            Kundentabelle leer;
            Datenmenge dm;
            dm.oeffneTabelle(leer.tabelle);
            QCOMPARE(fehlerart([&] { dm.sucheNaechsten(u"A"_s); }), Tabellenfehler::Art::IndexFehlt);
            dm.setzeIndex(u"iName"_s);
            dm.sucheNaechsten(u"Müller"_s);
            QCOMPARE(dm.aktuelleZeile(), -1);
        }
        // Empty names sort first; the search posts a pending change before it moves.
        Kundentabelle k({u"Berta"_s, QString(), u"Anna"_s});
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        dm.setzeIndex(u"iWohnort"_s);
        dm.setzeIndex(u"iName"_s);
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{QString(), u"Anna"_s, u"Berta"_s}));
        dm.sucheNaechsten(QString());
        QCOMPARE(dm.aktuelleZeile(), 0);
        dm.sucheNaechsten(u"a"_s);
        QCOMPARE(dm.text(u"Name"_s), u"Anna"_s);
        dm.setzeWert(u"Vorname"_s, u"geändert"_s);
        dm.sucheNaechsten(u"B"_s);
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(dm.text(u"Name"_s), u"Berta"_s);
        QVERIFY(k.gespeicherteTexte(u"Vorname"_s).contains(u"geändert"_s));

        // An index missing from the file: an error, and nothing moves.
        k.tabelle->ausfuehren(u"DROP INDEX iPLZ"_s);
        const QStringList vorher = spalte(dm, u"Name"_s);
        const int zeile = dm.aktuelleZeile();
        QCOMPARE(fehlerart([&] { dm.setzeIndex(u"iPLZ"_s); }), Tabellenfehler::Art::IndexFehlt);
        QCOMPARE(fehlerart([&] { dm.setzeIndex(u"iGibtEsNicht"_s); }), Tabellenfehler::Art::IndexFehlt);
        QCOMPARE(dm.aktiverIndex(), u"iName"_s);
        QCOMPARE(dm.aktuelleZeile(), zeile);
        QCOMPARE(spalte(dm, u"Name"_s), vorher);
    }

    // The active index orders every view; a posted record moves to its place and stays current.
    void indexOrdnetUndHaeltDenDatensatz()
    {
        Kundentabelle k;
        const QList<QStringList> kunden{{u"Anton"_s, u"80331"_s, u"München"_s},
                                        {u"Dora"_s, u"10115"_s, u"Berlin"_s},
                                        {u"Emil"_s, u"50667"_s, u"Köln"_s},
                                        {u"Cäsar"_s, u"20095"_s, u"Hamburg"_s}};
        for (const QStringList& kunde : kunden)
            k.tabelle->ausfuehren(u"INSERT INTO KDaten (Name, PLZ, Wohnort) VALUES (?, ?, ?)"_s,
                                  {kunde[0], kunde[1], kunde[2]});
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(k.tabelle);
        dm.geheZu(2); // Emil
        dm.setzeIndex(u"iPLZ"_s);
        QCOMPARE(spalte(dm, u"PLZ"_s), (QStringList{u"10115"_s, u"20095"_s, u"50667"_s, u"80331"_s}));
        QCOMPARE(dm.text(u"Name"_s), u"Emil"_s);
        dm.setzeIndex(u"iWohnort"_s);
        QCOMPARE(spalte(dm, u"Wohnort"_s), (QStringList{u"Berlin"_s, u"Hamburg"_s, u"Köln"_s, u"München"_s}));
        dm.setzeIndex(QString());
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Anton"_s, u"Dora"_s, u"Emil"_s, u"Cäsar"_s}));

        dm.setzeIndex(u"iName"_s);
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Anton"_s, u"Cäsar"_s, u"Dora"_s, u"Emil"_s}));
        dm.erster();
        dm.setzeWert(u"Name"_s, u"Zeller"_s);
        dm.speichern();
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Cäsar"_s, u"Dora"_s, u"Emil"_s, u"Zeller"_s}));
        QCOMPARE(dm.aktuelleZeile(), 3);
        QCOMPARE(dm.text(u"Name"_s), u"Zeller"_s);

        dm.anhaengen();
        dm.setzeWert(u"Name"_s, u"Doris"_s);
        dm.speichern();
        QCOMPARE(spalte(dm, u"Name"_s), (QStringList{u"Cäsar"_s, u"Dora"_s, u"Doris"_s, u"Emil"_s, u"Zeller"_s}));
        QCOMPARE(dm.aktuelleZeile(), 2);

        // Records another copy posted appear after a refresh; the current one stays.
        k.tabelle->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {u"Bruno"_s});
        dm.aktualisieren();
        QCOMPARE(spalte(dm, u"Name"_s),
                 (QStringList{u"Bruno"_s, u"Cäsar"_s, u"Dora"_s, u"Doris"_s, u"Emil"_s, u"Zeller"_s}));
        QCOMPARE(dm.text(u"Name"_s), u"Doris"_s);
    }

    // Prepared orders give exactly what reading them at the switch gives: the
    // same rows, the same current record and grid cell, the same search result;
    // and no switch reads an order then.
    void vorbereiteteIndizesWieOhneVorbereitung_data()
    {
        QTest::addColumn<QStringList>("folge");
        QTest::addColumn<int>("startzeile");
        QTest::addColumn<QString>("suchtext");
        QTest::newRow("alle der Reihe nach") << KundenIndizes + QStringList{QString()} << 3 << u"mu"_s;
        QTest::newRow("hin und zurück") << QStringList{u"iWohnort"_s, u"iName"_s, u"iWohnort"_s, u"iName"_s} << 0
                                        << u"Ä"_s;
        QTest::newRow("über die Grundordnung")
            << QStringList{u"iPLZ"_s, QString(), u"iVorname"_s, QString(), u"iPLZ"_s} << 11 << QString();
        QTest::newRow("Suche hinter allen Schlüsseln") << QStringList{u"iName"_s, u"iVorname"_s} << 5 << u"zzz"_s;
    }

    void vorbereiteteIndizesWieOhneVorbereitung()
    {
        QFETCH(QStringList, folge);
        QFETCH(int, startzeile);
        QFETCH(QString, suchtext);
        Kundentabelle k;
        fuelleDeutscheKunden(*k.tabelle);
        Datenmenge vorbereitet;
        Datenmenge gelesen;
        QAbstractItemModelTester tester(&vorbereitet, QAbstractItemModelTester::FailureReportingMode::QtTest);
        vorbereitet.oeffneTabelle(k.tabelle);
        gelesen.oeffneTabelle(Tabelle::Oeffnen(k.dir.path(), u"KDaten"_s));
        vorbereitet.bereiteIndizesVor();
        QVERIFY(vorbereitet.wartenAufVorbereitung(10000));

        QTableView gitter;
        gitter.setModel(&vorbereitet);
        gitter.setCurrentIndex(vorbereitet.index(startzeile, 1));
        const qlonglong imGitter = zaehlerIn(vorbereitet, startzeile);
        vorbereitet.geheZu(startzeile);
        gelesen.geheZu(startzeile);
        QSignalSpy wechselVorbereitet(&vorbereitet, &Datenmenge::aktuelleZeileGeaendert);
        QSignalSpy wechselGelesen(&gelesen, &Datenmenge::aktuelleZeileGeaendert);
        Ordnungslesungen lesungen(*k.tabelle);
        for (const QString& index : folge) {
            const qlonglong aktuell = zaehlerIn(vorbereitet, vorbereitet.aktuelleZeile());
            vorbereitet.setzeIndex(index);
            gelesen.setzeIndex(index);
            QCOMPARE(vorbereitet.aktiverIndex(), index);
            QCOMPARE(zaehlerfolge(vorbereitet), zaehlerfolge(gelesen));
            QCOMPARE(vorbereitet.aktuelleZeile(), gelesen.aktuelleZeile());
            QCOMPARE(zaehlerIn(vorbereitet, vorbereitet.aktuelleZeile()), aktuell);
            QCOMPARE(zaehlerIn(vorbereitet, gitter.currentIndex().row()), imGitter);
            if (!index.isEmpty()) {
                vorbereitet.sucheNaechsten(suchtext);
                gelesen.sucheNaechsten(suchtext);
                QCOMPARE(vorbereitet.aktuelleZeile(), gelesen.aktuelleZeile());
            }
            QCOMPARE(wechselVorbereitet, wechselGelesen);
        }
        QCOMPARE(lesungen.anzahl(), 0);
    }

    // A change of the records makes every prepared order stale: the switches
    // show the records as they are now, right after the change (the orders are
    // being read again meanwhile) as well as once they are prepared anew.
    void aenderungVerwirftVorbereiteteOrdnungen_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("sofort");
        for (const char* aenderung : {"speichern", "einfuegen", "loeschen", "aktualisieren"}) {
            QTest::addRow("%s, gleich danach", aenderung) << QString::fromLatin1(aenderung) << true;
            QTest::addRow("%s, neu vorbereitet", aenderung) << QString::fromLatin1(aenderung) << false;
        }
    }

    void aenderungVerwirftVorbereiteteOrdnungen()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, sofort);
        Kundentabelle k;
        fuelleDeutscheKunden(*k.tabelle);
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(k.tabelle);
        dm.bereiteIndizesVor();
        QVERIFY(dm.wartenAufVorbereitung(10000));
        dm.setzeIndex(u"iName"_s);

        // Keys that move the record in every order.
        const QStringList felder{u"Name"_s, u"Vorname"_s, u"PLZ"_s, u"Wohnort"_s};
        const QStringList neu{u"Zeller"_s, u"Aaron"_s, u"99999"_s, u"Aachen"_s};
        if (aenderung == u"speichern"_s || aenderung == u"einfuegen"_s) {
            if (aenderung == u"speichern"_s)
                dm.geheZu(zeileMitZaehler(dm, 5));
            else
                dm.anhaengen();
            for (qsizetype f = 0; f < felder.size(); ++f)
                dm.setzeWert(felder[f], neu[f]);
            dm.speichern();
        } else if (aenderung == u"loeschen"_s) {
            dm.geheZu(zeileMitZaehler(dm, 2));
            dm.loeschen();
        } else {
            Tabelle::Oeffnen(k.dir.path(), u"KDaten"_s)
                ->ausfuehren(u"UPDATE KDaten SET Name = ?, Vorname = ?, PLZ = ?, Wohnort = ? WHERE Zaehler = 5"_s,
                             {neu[0], neu[1], neu[2], neu[3]});
            dm.aktualisieren();
        }
        const qlonglong aktuell = zaehlerIn(dm, dm.aktuelleZeile());

        std::optional<Ordnungslesungen> lesungen;
        if (!sofort) {
            QVERIFY(dm.wartenAufVorbereitung(10000));
            lesungen.emplace(*k.tabelle);
        }
        QMap<QString, QList<qlonglong>> gezeigt;
        for (const QString& index : QStringList{QString(), u"iVorname"_s, u"iPLZ"_s, u"iWohnort"_s, u"iName"_s}) {
            dm.setzeIndex(index);
            gezeigt[index] = zaehlerfolge(dm);
            QCOMPARE(zaehlerIn(dm, dm.aktuelleZeile()), aktuell);
        }
        if (lesungen)
            QCOMPARE(lesungen->anzahl(), 0);
        QCOMPARE(gezeigt, ordnungenOhneVorbereitung(k.dir.path()));
    }

    // Another copy changed the current record's key after the orders were read:
    // the switch takes the order as prepared (it shows the file as it was, like
    // every order until aktualisieren) and the record stays current, in the grid too.
    void fremderSchluesselNachDerVorbereitung()
    {
        Kundentabelle k;
        fuelleDeutscheKunden(*k.tabelle);
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        QTableView gitter;
        gitter.setModel(&dm);
        dm.bereiteIndizesVor();
        QVERIFY(dm.wartenAufVorbereitung(10000));
        dm.geheZu(zeileMitZaehler(dm, 5));
        gitter.setCurrentIndex(dm.index(dm.aktuelleZeile(), 1));
        // "Ängel" becomes "Schulz": by its key the record now belongs far from where the prepared order holds it.
        Tabelle::Oeffnen(k.dir.path(), u"KDaten"_s)
            ->ausfuehren(u"UPDATE KDaten SET Name = ? WHERE Zaehler = 5"_s, {u"Schulz"_s});

        Ordnungslesungen lesungen(*k.tabelle);
        dm.setzeIndex(u"iName"_s);
        QCOMPARE(lesungen.anzahl(), 0);
        QCOMPARE(zaehlerIn(dm, dm.aktuelleZeile()), 5);
        QCOMPARE(zaehlerIn(dm, gitter.currentIndex().row()), 5);
        dm.aktualisieren();
        QCOMPARE(zaehlerfolge(dm), ordnungenOhneVorbereitung(k.dir.path())[u"iName"_s]);
        QCOMPARE(dm.text(u"Name"_s), u"Schulz"_s);
        QCOMPARE(zaehlerIn(dm, gitter.currentIndex().row()), 5);
    }

    // Orders the reader could not read, or read with another number of records
    // than the data set holds, are not used: the switch reads its order itself,
    // and nothing is reported.
    void unbrauchbareVorbereitungWirdSelbstGelesen_data()
    {
        QTest::addColumn<QString>("stoerung");
        QTest::addColumn<int>("selbstGelesen");
        QTest::newRow("Tabelle gesperrt") << u"gesperrt"_s << 4;
        QTest::newRow("Datei fehlt") << u"fehlt"_s << 4;
        // The first switch reads the other copy's record in; the orders prepared with it fit from then on.
        QTest::newRow("andere Kopie hat eingefügt") << u"eingefuegt"_s << 1;
    }

    void unbrauchbareVorbereitungWirdSelbstGelesen()
    {
        QFETCH(QString, stoerung);
        QFETCH(int, selbstGelesen);
        Kundentabelle k;
        fuelleDeutscheKunden(*k.tabelle);
        Datenmenge dm;
        QSignalSpy fehler(&dm, &Datenmenge::fehler);
        dm.oeffneTabelle(k.tabelle);
        const QString pfad = k.tabelle->dateipfad();
        if (stoerung == u"gesperrt"_s) {
            // The data set's own connection holds the file: it reads on, the reader waits in vain.
            k.tabelle->setzeWartezeit(20);
            k.tabelle->ausfuehren(u"BEGIN EXCLUSIVE"_s);
        } else if (stoerung == u"fehlt"_s) {
            QVERIFY(QFile::rename(pfad, pfad + u".weg"_s));
        } else {
            Tabelle::Oeffnen(k.dir.path(), u"KDaten"_s)
                ->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {u"Neu"_s});
        }
        dm.bereiteIndizesVor();
        QVERIFY(dm.wartenAufVorbereitung(10000));
        if (stoerung == u"gesperrt"_s) {
            k.tabelle->ausfuehren(u"ROLLBACK"_s);
            k.tabelle->setzeWartezeit(Tabellenverbindung::StandardWartezeitMs);
        } else if (stoerung == u"fehlt"_s) {
            QVERIFY(QFile::rename(pfad + u".weg"_s, pfad));
        }

        const QMap<QString, QList<qlonglong>> erwartet = ordnungenOhneVorbereitung(k.dir.path());
        Ordnungslesungen lesungen(*k.tabelle);
        for (const QString& index : KundenIndizes) {
            dm.setzeIndex(index);
            QCOMPARE(zaehlerfolge(dm), erwartet[index]);
        }
        QCOMPARE(lesungen.anzahl(), selbstGelesen);
        QCOMPARE(fehler.count(), 0);
    }

    // Closing, opening anew or destroying the data set stops a reader that
    // waits for a lock at once, and no thread stays behind.
    void vorbereitungEndetMitDerDatenmenge_data()
    {
        QTest::addColumn<QString>("ende");
        QTest::newRow("schließen") << u"schliessen"_s;
        QTest::newRow("neu öffnen") << u"oeffnen"_s;
        QTest::newRow("zerstören") << u"zerstoeren"_s;
    }

    void vorbereitungEndetMitDerDatenmenge()
    {
        QFETCH(QString, ende);
        // The reader would wait this long for the lock the data set's own connection holds.
        constexpr int LangeWartezeitMs = 60000;
        Kundentabelle k;
        fuelleDeutscheKunden(*k.tabelle);
        k.tabelle->setzeWartezeit(LangeWartezeitMs);
        auto dm = std::make_unique<Datenmenge>();
        dm->oeffneTabelle(k.tabelle);
        QCOMPARE(leserfaeden(), 0);
        k.tabelle->ausfuehren(u"BEGIN EXCLUSIVE"_s);
        dm->bereiteIndizesVor();
        // The reader waits for the lock rather than giving up; by now it is in that wait.
        QVERIFY(!dm->wartenAufVorbereitung(100));
        QCOMPARE(leserfaeden(), 1);

        QElapsedTimer uhr;
        uhr.start();
        if (ende == u"schliessen"_s)
            dm->schliessen();
        else if (ende == u"oeffnen"_s)
            dm->oeffneTabelle(k.tabelle);
        else
            dm.reset();
        QVERIFY2(uhr.elapsed() < LangeWartezeitMs / 2, qPrintable(u"%1 ms"_s.arg(uhr.elapsed())));
        QCOMPARE(leserfaeden(), 0);
        k.tabelle->ausfuehren(u"ROLLBACK"_s);
        if (dm) {
            QVERIFY(dm->wartenAufVorbereitung(0));
            QCOMPARE(dm->istOffen(), ende == u"oeffnen"_s);
        }
    }

    void anfuehrungszeichenUndSemikolaBleibenText()
    {
        Kundentabelle k({u"A"_s});
        {
            Datenmenge dm;
            dm.oeffneTabelle(k.tabelle);
            dm.anhaengen();
            for (const QString& feld : {u"Name"_s, u"Strasse"_s, u"E-mail"_s, u"Bemerkung"_s})
                dm.setzeWert(feld, Boese);
            dm.speichern();
            dm.setzeIndex(u"iName"_s);
            dm.sucheNaechsten(Boese);
            dm.oeffneAbfrage(k.tabelle, u"SELECT * FROM KDaten WHERE Strasse = ?"_s, {Boese});
            QCOMPARE(dm.anzahl(), 1);
        }
        QCOMPARE(k.gespeicherteTexte(u"Strasse"_s), (QStringList{QString(), Boese}));
        QCOMPARE(k.gespeicherteTexte(u"E-mail"_s), (QStringList{QString(), Boese}));
        QCOMPARE(k.gespeicherteTexte(u"Bemerkung"_s), (QStringList{QString(), Boese}));
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), (QStringList{u"A"_s, Boese.left(20)}));
        QVERIFY(Tabelle::Oeffnen(k.dir.path(), u"KDaten"_s)->hatIndex(u"iName"_s));
    }

    // Browsing and grids never read a picture; asking for one reads just that one.
    void bilderWerdenErstAufAnfrageGelesen()
    {
        QTemporaryDir dir;
        ErzeugeTabellendatei(dir.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        auto t = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
        QList<QByteArray> bilder;
        for (int i = 0; i < 12; ++i) {
            bilder << (i % 3 == 2 ? QByteArray() : bmpMitNummer(i, 200));
            t->ausfuehren(u"INSERT INTO Frahmen (Modell, Bild) VALUES (?, ?)"_s,
                          {u"Modell %1"_s.arg(i), bilder.last().isEmpty() ? QVariant() : QVariant(bilder.last())});
        }
        QStringList anweisungen;
        sqlite3_trace_v2(
            t->verbindung().sqlite(), SQLITE_TRACE_STMT,
            [](unsigned, void* ziel, void*, void* x) {
                static_cast<QStringList*>(ziel)->append(QString::fromUtf8(static_cast<const char*>(x)));
                return 0;
            },
            &anweisungen);
        auto bildGelesen = [&] {
            for (const QString& a : anweisungen)
                if (a.count(u"\"Bild\""_s) > a.count(u"length(\"Bild\")"_s))
                    return true;
            return false;
        };

        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(t);
        const int bildspalte = dm.feldnummer(u"Bild"_s);
        for (dm.erster(); !dm.istLetzter(); dm.naechster())
            for (int s = 0; s < dm.columnCount(); ++s)
                dm.data(dm.index(dm.aktuelleZeile(), s));
        for (int z = 0; z < dm.anzahl(); ++z) {
            QCOMPARE(dm.data(dm.index(z, bildspalte), Datenmenge::BildgroesseRolle).toLongLong(), bilder[z].size());
            QCOMPARE(dm.data(dm.index(z, bildspalte)).toString(), bilder[z].isEmpty() ? QString() : u"(Bild)"_s);
        }
        QVERIFY(!anweisungen.isEmpty());
        QVERIFY2(!bildGelesen(), qPrintable(anweisungen.join(u'\n')));

        dm.geheZu(4);
        QCOMPARE(dm.bild(u"Bild"_s), bilder[4]);
        QVERIFY(bildGelesen());
        QCOMPARE(BildAusBmp(dm.bild(u"Bild"_s)).width(), 200);

        // A new picture is posted like any value.
        const QByteArray neu = bmpMitNummer(99, 120);
        dm.geheZu(2);
        dm.setzeBild(u"Bild"_s, neu);
        QCOMPARE(dm.data(dm.index(2, bildspalte), Datenmenge::BildgroesseRolle).toLongLong(), neu.size());
        dm.speichern();
        QCOMPARE(dm.bild(u"Bild"_s), neu);
        QCOMPARE(dm.data(dm.index(2, bildspalte), Qt::EditRole).toByteArray(), neu);
        sqlite3_trace_v2(t->verbindung().sqlite(), 0, nullptr, nullptr);
    }

    // A form page and a grid page on one data source show and move the same record.
    void formularUndTabelleZeigenDenselbenDatensatz()
    {
        Kundentabelle k({u"Anna"_s, u"Bernd"_s, u"Clara"_s, u"Dieter"_s, u"Erika"_s});
        Datenmenge dm;
        QAbstractItemModelTester tester(&dm, QAbstractItemModelTester::FailureReportingMode::QtTest);
        dm.oeffneTabelle(k.tabelle);

        QWidget fenster;
        auto* name = new QLineEdit(&fenster);
        auto* gitter = new QTableView(&fenster);
        gitter->resize(600, 300);
        QDataWidgetMapper formular;
        Datenquelle quelle;
        QSignalSpy quellfehler(&quelle, &Datenquelle::fehler);
        quelle.bindeFormular(&formular);
        quelle.bindeAnsicht(gitter);
        formular.addMapping(name, dm.feldnummer(u"Name"_s));
        quelle.setzeDatenmenge(&dm);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(name->text(), u"Anna"_s);
        QCOMPARE(gitter->currentIndex().row(), 0);

        dm.naechster();
        QCOMPARE(name->text(), u"Bernd"_s);
        QCOMPARE(gitter->currentIndex().row(), 1);

        // A click into the grid moves the data set, and with it the form.
        QAbstractItemModelTester quelltester(quelle.modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QRect zelle = gitter->visualRect(gitter->model()->index(3, dm.feldnummer(u"Name"_s)));
        QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, zelle.center());
        QCOMPARE(dm.aktuelleZeile(), 3);
        QCOMPARE(name->text(), u"Dieter"_s);

        // Typing into the form edits the record; the grid shows the edit before it is posted.
        name->setText(u"Dietrich"_s);
        QVERIFY(formular.submit());
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(dm.data(dm.index(3, dm.feldnummer(u"Name"_s))).toString(), u"Dietrich"_s);
        // Leaving the record through the grid posts it.
        QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {},
                          gitter->visualRect(gitter->model()->index(0, dm.feldnummer(u"Name"_s))).center());
        QCOMPARE(dm.aktuelleZeile(), 0);
        QCOMPARE(name->text(), u"Anna"_s);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s).at(3), u"Dietrich"_s);
        QVERIFY(formular.submit()); // unchanged text: no edit
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Anzeigen);

        // An edit in a grid cell of another row moves there first.
        QVERIFY(dm.setData(dm.index(4, dm.feldnummer(u"Name"_s)), u"Erna"_s));
        QCOMPARE(dm.aktuelleZeile(), 4);
        QCOMPARE(gitter->currentIndex().row(), 4);
        QCOMPARE(name->text(), u"Erna"_s);
        dm.abbrechen();
        QCOMPARE(name->text(), u"Erika"_s);

        // The source switches to a search result: both views follow it.
        Datenmenge suche;
        suche.oeffneAbfrage(k.tabelle, u"SELECT * FROM KDaten WHERE Name LIKE ?"_s, {u"C%"_s});
        quelle.setzeDatenmenge(&suche);
        QCOMPARE(quelle.datenmenge(), &suche);
        QCOMPARE(gitter->model(), quelle.modell());
        QCOMPARE(gitter->model()->rowCount(), 1);
        QCOMPARE(name->text(), u"Clara"_s);
        // A change there is refused and reported through the source.
        QVERIFY(!gitter->model()->setData(gitter->model()->index(0, suche.feldnummer(u"Name"_s)), u"X"_s));
        QCOMPARE(quellfehler.count(), 1);
        // An empty result clears the form instead of leaving the last record in it.
        suche.oeffneAbfrage(k.tabelle, u"SELECT * FROM KDaten WHERE Name = ?"_s, {u"niemand"_s});
        QCOMPARE(name->text(), QString());
        QCOMPARE(gitter->model()->rowCount(), 0);
        quelle.setzeDatenmenge(&dm);
        QCOMPARE(name->text(), u"Erika"_s);
    }

    // Two program copies append to one customer table at the same time; no record is lost.
    void zweiProgrammkopienVerlierenNichts()
    {
        Kundentabelle k;
        Datenmenge lesend; // this copy keeps the table open and reads meanwhile
        lesend.oeffneTabelle(k.tabelle);
        lesend.setzeIndex(u"iName"_s);
        constexpr int Anzahl = 150;
        QList<QProcess*> kopien;
        for (const QString& kennung : {u"Erste"_s, u"Zweite"_s}) {
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                     {u"--schreiber"_s, k.dir.path(), kennung, QString::number(Anzahl)});
            kopien << p;
        }
        for (QProcess* p : kopien)
            QVERIFY(p->waitForStarted());
        QDeadlineTimer frist(120000);
        while (kopien[0]->state() != QProcess::NotRunning || kopien[1]->state() != QProcess::NotRunning) {
            QVERIFY2(!frist.hasExpired(), "Die Programmkopien sind nicht fertig geworden");
            lesend.aktualisieren();
            lesend.sucheNaechsten(u"Zweite"_s);
            QTest::qWait(20);
        }
        for (QProcess* p : kopien) {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        lesend.aktualisieren();
        QCOMPARE(lesend.anzahl(), 2 * Anzahl);
        const QStringList namen = spalte(lesend, u"Name"_s);
        QCOMPARE(QSet<QString>(namen.begin(), namen.end()).size(), 2 * Anzahl);
        std::set<qlonglong> zaehler;
        for (const QVariant& z : k.gespeichert(u"Zaehler"_s))
            zaehler.insert(z.toLongLong());
        QCOMPARE(int(zaehler.size()), 2 * Anzahl);
        qDeleteAll(kopien);
    }

    void fremdeAenderungWirdNichtUeberschrieben_data()
    {
        QTest::addColumn<QString>("fremd"); // what the other copy does
        QTest::addColumn<int>("art");       // the error of our post; -1: posted
        const int geaendert = int(Tabellenfehler::Art::Geaendert);
        QTest::newRow("dasselbe Feld") << u"Modell"_s << geaendert;
        QTest::newRow("ein anderes Feld") << u"Hersteller"_s << geaendert;
        QTest::newRow("Notizen") << u"Notizen"_s << geaendert;
        // The same size in bytes as before: the bytes themselves count.
        QTest::newRow("Bild gleicher Größe") << u"Bild"_s << geaendert;
        QTest::newRow("geändert und zurück") << u"zurück"_s << -1;
        QTest::newRow("anderer Datensatz") << u"anderer"_s << -1;
        QTest::newRow("gelöscht") << u"löschen"_s << int(Tabellenfehler::Art::KeinDatensatz);
    }

    // Two program copies edit the first frame. Ours posts after the other copy
    // changed it: nothing of ours is written, we see the stored state, and what
    // we typed can be taken up again and then posted over it.
    void fremdeAenderungWirdNichtUeberschrieben()
    {
        QFETCH(QString, fremd);
        QFETCH(int, art);
        Rahmentabelle k;
        Datenmenge wir;
        QAbstractItemModelTester tester(&wir, QAbstractItemModelTester::FailureReportingMode::QtTest);
        wir.oeffneTabelle(Tabelle::Oeffnen(k.dir.path(), u"Frahmen"_s));
        Datenmenge andere;
        andere.oeffneTabelle(Tabelle::Oeffnen(k.dir.path(), u"Frahmen"_s));
        const QVariant zaehler = wir.wert(u"Zaehler"_s);

        wir.setzeWert(u"Modell"_s, u"Unser Modell"_s);
        wir.setzeWert(u"WinkelA"_s, u"73.5"_s);
        if (fremd == u"anderer"_s) {
            andere.letzter();
            andere.setzeWert(u"Modell"_s, u"Fremdes Modell"_s);
        } else if (fremd == u"zurück"_s) {
            andere.setzeWert(u"Modell"_s, u"Fremdes Modell"_s);
            andere.speichern();
            andere.setzeWert(u"Modell"_s, u"Modell 1"_s);
        } else if (fremd == u"Bild"_s) {
            andere.setzeBild(u"Bild"_s, bmpMitNummer(7, 120));
        } else if (fremd == u"löschen"_s) {
            andere.loeschen();
        } else {
            andere.setzeWert(fremd, u"Fremd"_s);
        }
        andere.speichern();
        const QVariantList gespeichert = k.ersterDatensatz();

        if (art < 0) {
            wir.speichern();
            QCOMPARE(k.ersterDatensatz().at(wir.feldnummer(u"Modell"_s)).toString(), u"Unser Modell"_s);
            return;
        }
        try {
            wir.speichern();
            QFAIL("Die Änderung der anderen Programmkopie wäre überschrieben worden");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(int(e.art()), art);
            if (e.art() == Tabellenfehler::Art::Geaendert)
                QVERIFY2(e.text().contains(u"an einem anderen Arbeitsplatz geändert"_s)
                             && e.text().contains(u"Modell „Unser Modell“, WinkelA „73.5“"_s),
                         qPrintable(e.text()));
        }
        QCOMPARE(k.ersterDatensatz(), gespeichert);
        if (art == int(Tabellenfehler::Art::KeinDatensatz)) {
            // Deleted elsewhere: the typed record stays in the edit buffer.
            QCOMPARE(wir.zustand(), Datenmenge::Zustand::Bearbeiten);
            QCOMPARE(wir.text(u"Modell"_s), u"Unser Modell"_s);
            return;
        }

        // The stored state is shown, in the data set and to every view.
        QCOMPARE(wir.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(wir.wert(u"Zaehler"_s), zaehler);
        for (const QString& feld : {u"Hersteller"_s, u"Modell"_s, u"WinkelA"_s, u"Notizen"_s}) {
            const int f = wir.feldnummer(feld);
            QCOMPARE(wir.data(wir.index(wir.aktuelleZeile(), f)).toString(), gespeichert.at(f).toString());
        }
        QCOMPARE(wir.bild(u"Bild"_s), gespeichert.at(wir.feldnummer(u"Bild"_s)).toByteArray());
        const QList<Datenmenge::Eingabe> eingaben = wir.verworfeneEingaben();
        QCOMPARE(eingaben.size(), 2);
        QCOMPARE(eingaben[0].feld, u"Modell"_s);
        QCOMPARE(eingaben[0].wert.toString(), u"Unser Modell"_s);
        QCOMPARE(eingaben[1].feld, u"WinkelA"_s);

        // Taken up again from another record, they go over the stored state.
        wir.letzter();
        wir.verworfeneEingabenUebernehmen();
        QCOMPARE(wir.wert(u"Zaehler"_s), zaehler);
        QCOMPARE(wir.zustand(), Datenmenge::Zustand::Bearbeiten);
        wir.speichern();
        QVERIFY(wir.verworfeneEingaben().isEmpty());
        const QVariantList danach = k.ersterDatensatz();
        for (int f = 0; f < danach.size(); ++f) {
            const QString name = wir.felder()[f].name;
            if (name == u"Modell"_s)
                QCOMPARE(danach[f].toString(), u"Unser Modell"_s);
            else if (name == u"WinkelA"_s)
                QCOMPARE(danach[f].toString(), u"73.5"_s);
            else
                QCOMPARE(danach[f], gespeichert[f]);
        }
    }

    // Two program copies each add 1 to the same field 300 times: the field ends at 600.
    void zweiProgrammkopienZaehlenHoch()
    {
        Kundentabelle k;
        k.tabelle->ausfuehren(u"INSERT INTO KDaten (Name, Bemerkung) VALUES (?, ?)"_s, {u"Zähler"_s, u"0"_s});
        constexpr int Anzahl = 300;
        QList<QProcess*> kopien;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {u"--zaehler"_s, k.dir.path(), QString::number(Anzahl)});
            kopien << p;
        }
        for (QProcess* p : kopien) {
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(k.gespeicherteTexte(u"Bemerkung"_s), QStringList{QString::number(2 * Anzahl)});
        qDeleteAll(kopien);
    }

    // Another copy holds the table locked: the post fails with a clear text and the
    // typed record stays in the buffer, to be posted once the lock is gone.
    void gesperrteTabelleVerliertNichts()
    {
        Kundentabelle k({u"A"_s});
        k.tabelle->setzeWartezeit(200);
        Datenmenge dm;
        dm.oeffneTabelle(k.tabelle);
        dm.setzeWert(u"Name"_s, u"B"_s);
        sqlite3* andere = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(k.tabelle->dateipfad()).constData(), &andere, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            dm.speichern();
            QFAIL("Die Tabelle war gesperrt");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.art(), Tabellenfehler::Art::Gesperrt);
            QVERIFY2(e.text().contains(u"gesperrt"_s), qPrintable(e.text()));
        }
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(dm.text(u"Name"_s), u"B"_s);
        QCOMPARE(sqlite3_exec(andere, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(andere);
        dm.speichern();
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), QStringList{u"B"_s});
    }

    void geschlossenUndOhneTabelle()
    {
        Datenmenge dm;
        QCOMPARE(dm.zustand(), Datenmenge::Zustand::Geschlossen);
        QCOMPARE(fehlerart([&] { dm.naechster(); }), Tabellenfehler::Art::Zustand);
        QCOMPARE(fehlerart([&] { dm.oeffneTabelle(nullptr); }), Tabellenfehler::Art::Zustand);
        Kundentabelle k({u"A"_s});
        dm.oeffneTabelle(k.tabelle);
        dm.setzeWert(u"Name"_s, u"B"_s);
        dm.schliessen(); // drops the pending change
        QCOMPARE(dm.rowCount(), 0);
        QCOMPARE(dm.aktuelleZeile(), -1);
        QCOMPARE(k.gespeicherteTexte(u"Name"_s), QStringList{u"A"_s});
        QCOMPARE(fehlerart([&] { dm.wert(u"Name"_s); }), Tabellenfehler::Art::Zustand);
    }

private:
    QTemporaryDir m_konfig;
};

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--zaehler") == 0) {
        QCoreApplication app(argc, argv);
        return zaehlerLauf(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--schreiber") == 0) {
        QCoreApplication app(argc, argv);
        return schreiberLauf(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    }
    QApplication app(argc, argv);
    TestDatenmenge test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datenmenge.moc"
