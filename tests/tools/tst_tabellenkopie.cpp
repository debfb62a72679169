// The copy of a shop's tables between its files and a database server, and
// back, through the table tool's copy unit and through the program itself.

#include "tabellenkopie.h"
#include "testhilfen/testserver.h"

#include "platform/datenmenge.h"
#include "platform/serververbindung.h"
#include "platform/serverzugang.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenschema.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QList<const Tabellenschema*> AlleTabellen{&Tabellenschema::Frahmen(), &Tabellenschema::KDaten(),
                                                &Tabellenschema::Logo()};

// A name at the full size of "Name" (20 characters), umlauts included.
const QString VollerName = u"Jürgen-Günther Öhlmü"_s;
constexpr qint64 KundenAngelegt = 250;

Serverzugang zugangZu(const Testserver& s)
{
    Serverzugang z = s.zugang();
    z.verschluesselung = Serverzugang::Verschluesselung::Aus;
    return z;
}

QByteArray bildbytes(int n, int saat)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 31 + saat * 7) % 256);
    return b;
}

// A shop's three files with what a copy must keep: record numbers with gaps
// (the last one given deleted too), umlauts, a text at its field's full size,
// NULL beside an empty text and an empty picture, pictures in every byte value.
void legeLadenAn(const QString& verzeichnis)
{
    for (const Tabellenschema* t : AlleTabellen)
        ErzeugeTabellendatei(QDir(verzeichnis).filePath(t->dateiname), *t);

    const auto kunden = Tabelle::Oeffnen(verzeichnis, u"KDaten"_s);
    kunden->inTransaktion([&] {
        for (qint64 i = 1; i <= KundenAngelegt; ++i)
            kunden->ausfuehren(
                u"INSERT INTO \"KDaten\" (\"Name\", \"Vorname\", \"Wohnort\", \"PLZ\", \"Bemerkung\") VALUES (?, ?, ?, ?, ?)"_s,
                {i == 7 ? VollerName : u"Kunde %1"_s.arg(i), i % 2 ? u"Jörg"_s : u"Ännchen"_s,
                 i % 3 ? u"Köln"_s : u"Gießen"_s, i % 5 ? QVariant(u"%1"_s.arg(10000 + i)) : QVariant(),
                 i % 4 ? QVariant() : QVariant(u"Zeile 1\nZeile 2 „zitiert“ 🚲 %1"_s.arg(i))});
        kunden->ausfuehren(u"UPDATE \"KDaten\" SET \"Telefon\" = ? WHERE \"Zaehler\" = 7"_s, {QString(u""_s)});
        kunden->ausfuehren(u"DELETE FROM \"KDaten\" WHERE \"Zaehler\" IN (3, 50, 250)"_s);
    });

    const auto rahmen = Tabelle::Oeffnen(verzeichnis, u"Frahmen"_s);
    rahmen->inTransaktion([&] {
        for (int i = 1; i <= 25; ++i)
            rahmen->ausfuehren(
                u"INSERT INTO \"Frahmen\" (\"BestNr\", \"Typ\", \"Rahmenhoehe\", \"Bild\", \"Notizen\") VALUES (?, ?, ?, ?, ?)"_s,
                {u"R-%1"_s.arg(i), Rahmentyptexte().at(i % 6), u"%1.00"_s.arg(480 + i * 5),
                 i == 2 ? QVariant() : QVariant(bildbytes(i == 4 ? 0 : 3000 + i * 517, i)),
                 u"Größe %1 für Straße und Gelände"_s.arg(i)});
        rahmen->ausfuehren(u"DELETE FROM \"Frahmen\" WHERE \"Zaehler\" = 10"_s);
    });

    const auto logo = Tabelle::Oeffnen(verzeichnis, u"Logo"_s);
    logo->inTransaktion([&] {
        for (int i = 1; i <= 3; ++i)
            logo->ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s, {bildbytes(20000 + i, 100 + i)});
        logo->ausfuehren(u"DELETE FROM \"Logo\" WHERE rowid = 2"_s);
    });
}

// Every record of a file as SQLite holds it, with its rowid and each value's
// kind, so NULL, an empty text and an empty picture stay apart.
QStringList abbild(const QString& verzeichnis, const Tabellenschema& schema)
{
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, schema.name);
    QStringList zeilen;
    for (const QVariantList& zeile :
         tabelle->abfragen(u"SELECT rowid, * FROM %1 ORDER BY rowid"_s.arg(SqlBezeichner(schema.name)))) {
        QStringList werte;
        for (const QVariant& w : zeile) {
            if (!w.isValid())
                werte << u"NULL"_s;
            else if (w.typeId() == QMetaType::QByteArray)
                werte << u"B%1:%2"_s.arg(w.toByteArray().size())
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(w.toByteArray(), QCryptographicHash::Sha1).toHex()));
            else if (w.typeId() == QMetaType::QString)
                werte << u"T:"_s + w.toString();
            else
                werte << u"Z:"_s + w.toString();
        }
        zeilen << werte.join(u'|');
    }
    return zeilen;
}

qint64 vergebeneNummer(const QString& verzeichnis, const QString& tabelle)
{
    return Tabelle::Oeffnen(verzeichnis, tabelle)
        ->abfragen(u"SELECT seq FROM sqlite_sequence WHERE name = ?"_s, {tabelle})
        .value(0)
        .value(0)
        .toLongLong();
}

// Folders a copy builds its tables in.
QStringList werkstaetten(const QString& verzeichnis)
{
    return QDir(verzeichnis).entryList({u".tabellen-*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The settings file and the database client's password file of a shop that
// uses the server, and the tool's environment with them.
struct Ladenzugang {
    QTemporaryDir arbeit;
    QString ini = arbeit.filePath(u"VELOKA.INI"_s);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    Ladenzugang(const Testserver& server, int port, const QString& kennwort)
    {
        QFile einstellungen(ini);
        if (einstellungen.open(QIODevice::WriteOnly))
            einstellungen.write(
                u"[Datenbankserver]\nServer=%1\nPort=%2\nDatenbank=%3\nBenutzer=%4\nVerschluesselung=aus\n"_s
                    .arg(server.host(), QString::number(port), server.datenbank(), server.benutzer())
                    .toUtf8());
        QFile kennwoerter(arbeit.filePath(u"pgpass"_s));
        if (kennwoerter.open(QIODevice::WriteOnly) && !kennwort.isNull())
            kennwoerter.write(
                u"%1:%2:%3:%4:%5\n"_s
                    .arg(server.host(), QString::number(port), server.datenbank(), server.benutzer(), kennwort)
                    .toUtf8());
        kennwoerter.close();
        // libpq ignores a password file others can read.
        kennwoerter.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString& v : {u"PGPASSWORD"_s, u"PGHOST"_s, u"PGPORT"_s, u"PGUSER"_s, u"PGDATABASE"_s,
                                 u"PGSERVICE"_s, u"PGOPTIONS"_s, u"PGSSLMODE"_s})
            umgebung.remove(v);
        umgebung.insert(u"PGPASSFILE"_s, kennwoerter.fileName());
    }
};

qint64 anzahl(const std::shared_ptr<Tabelle>& tabelle)
{
    Datenmenge dm;
    dm.oeffneTabelle(tabelle);
    return dm.anzahl();
}

} // namespace

class TestTabellenkopie : public QObject {
    Q_OBJECT

    Testserver* m_server = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // No password file of the user's may log us in.
        qputenv("PGPASSFILE", QByteArray("/nonexistent/pgpass"));
        m_server = &Testserver::gemeinsam();
        QVERIFY2(m_server->laeuft(), qPrintable(m_server->fehler()));
    }

    void init() { m_server->leereDatenbank(); }

    // Files → server → new files: the same records, numbers, texts and
    // pictures; new records on either side are numbered after every number
    // the shop's file ever gave.
    void hinUndZurueck()
    {
        QTemporaryDir laden;
        QTemporaryDir zurueck;
        legeLadenAn(laden.path());
        Tabellenablage server(zugangZu(*m_server));
        QStringList meldungen;
        const auto merke = [&](const QString& zeile) { meldungen << zeile; };

        KopiereTabellen(Kopierrichtung::AufServer, laden.path(), server, false, merke, 0);
        QVERIFY2(meldungen.contains(u"KDaten.DB: 100 von 247 Datensätzen kopiert"_s),
                 qPrintable(meldungen.join(u'\n')));
        for (const QString& erwartet :
             {u"Frahmen.DB: 24 Datensätze kopiert"_s, u"KDaten.DB: geprüft: 247 Datensätze gleich"_s,
              u"Frahmen.DB: geprüft: 24 Datensätze gleich"_s, u"Logo.DB: geprüft: 2 Datensätze gleich"_s})
            QVERIFY2(meldungen.contains(erwartet), qPrintable(erwartet + u" fehlt in:\n"_s + meldungen.join(u'\n')));

        KopiereTabellen(Kopierrichtung::VomServer, zurueck.path(), server, false, {});
        for (const Tabellenschema* t : AlleTabellen) {
            QCOMPARE(abbild(zurueck.path(), *t), abbild(laden.path(), *t));
            // The shop's customers are for the owner's eyes only, as the program keeps its copies.
            QCOMPARE(QFileInfo(QDir(zurueck.path()).filePath(t->dateiname)).permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        }
        QCOMPARE(werkstaetten(zurueck.path()), QStringList());
        QCOMPARE(vergebeneNummer(zurueck.path(), u"KDaten"_s), KundenAngelegt);

        // What the server holds, read as the program reads it.
        Datenmenge kunden;
        kunden.oeffneTabelle(server.oeffne(u"KDaten"_s));
        kunden.geheZu(5);
        QCOMPARE(kunden.wert(u"Zaehler"_s).toLongLong(), 7);
        QCOMPARE(kunden.text(u"Name"_s), VollerName);
        Datenmenge rahmen;
        rahmen.oeffneTabelle(server.oeffne(u"Frahmen"_s));
        rahmen.letzter();
        QCOMPARE(rahmen.wert(u"Zaehler"_s).toLongLong(), 25);
        QCOMPARE(rahmen.bild(u"Bild"_s), bildbytes(3000 + 25 * 517, 25));

        kunden.anhaengen();
        kunden.setzeWert(u"Name"_s, u"Neu am Server"_s);
        kunden.speichern();
        QVERIFY2(kunden.wert(u"Zaehler"_s).toLongLong() > KundenAngelegt, qPrintable(kunden.text(u"Zaehler"_s)));
        Datenmenge logo;
        logo.oeffneTabelle(server.oeffne(u"Logo"_s));
        logo.anhaengen();
        logo.setzeBild(u"Logo"_s, bildbytes(10, 1));
        logo.speichern(); // the logo's hidden record number, too, goes on after the copied ones
        QCOMPARE(anzahl(server.oeffne(u"Logo"_s)), 3);
    }

    // A target with records is refused in either direction and stays as it
    // was; with `ueberschreiben` it is replaced by the source.
    void belegtesZiel_data()
    {
        QTest::addColumn<Kopierrichtung>("richtung");
        QTest::addColumn<bool>("ueberschreiben");
        QTest::newRow("auf den Server, abgelehnt") << Kopierrichtung::AufServer << false;
        QTest::newRow("auf den Server, überschrieben") << Kopierrichtung::AufServer << true;
        QTest::newRow("vom Server, abgelehnt") << Kopierrichtung::VomServer << false;
        QTest::newRow("vom Server, überschrieben") << Kopierrichtung::VomServer << true;
    }
    void belegtesZiel()
    {
        QFETCH(Kopierrichtung, richtung);
        QFETCH(bool, ueberschreiben);
        QTemporaryDir quelle;
        QTemporaryDir ziel;
        legeLadenAn(quelle.path());
        legeLadenAn(ziel.path());
        {
            // The target differs from the source in one customer, one less frame and no logo.
            const auto kunden = Tabelle::Oeffnen(ziel.path(), u"KDaten"_s);
            kunden->ausfuehren(u"UPDATE \"KDaten\" SET \"Name\" = ? WHERE \"Zaehler\" = 1"_s, {u"Ziel"_s});
            Tabelle::Oeffnen(ziel.path(), u"Frahmen"_s)->ausfuehren(u"DELETE FROM \"Frahmen\" WHERE \"Zaehler\" = 1"_s);
            Tabelle::Oeffnen(ziel.path(), u"Logo"_s)->ausfuehren(u"DELETE FROM \"Logo\""_s);
        }
        Tabellenablage server(zugangZu(*m_server));
        // Copied onto the server, the target directory stands for the server's tables.
        const bool aufServer = richtung == Kopierrichtung::AufServer;
        KopiereTabellen(Kopierrichtung::AufServer, aufServer ? ziel.path() : quelle.path(), server, false, {});
        const QString dateien = aufServer ? quelle.path() : ziel.path();
        const QStringList kundenVorher = abbild(ziel.path(), Tabellenschema::KDaten());

        QString fehler;
        try {
            KopiereTabellen(richtung, dateien, server, ueberschreiben, {});
        } catch (const Tabellenfehler& e) {
            fehler = e.text();
        }

        // The target as files: the server's tables copied into a fresh directory.
        QTemporaryDir vomServer;
        if (aufServer)
            KopiereTabellen(Kopierrichtung::VomServer, vomServer.path(), server, false, {});
        const QString zielstand = aufServer ? vomServer.path() : ziel.path();
        if (ueberschreiben) {
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            for (const Tabellenschema* t : AlleTabellen)
                QCOMPARE(abbild(zielstand, *t), abbild(quelle.path(), *t));
        } else {
            // Every refused table is named; the empty logo alone would have been taken.
            QVERIFY2(fehler.contains(u"--ueberschreiben"_s), qPrintable(fehler));
            QVERIFY2(fehler.contains(aufServer ? u"Die Tabelle KDaten auf dem Datenbankserver"_s : u"KDaten.DB“"_s),
                     qPrintable(fehler));
            QVERIFY2(fehler.contains(aufServer ? u"Die Tabelle Frahmen"_s : u"Frahmen.DB“"_s), qPrintable(fehler));
            QVERIFY2(!fehler.contains(u"Logo"_s), qPrintable(fehler));
            QCOMPARE(abbild(zielstand, Tabellenschema::KDaten()), kundenVorher);
            QCOMPARE(abbild(zielstand, Tabellenschema::Logo()), QStringList());
        }
    }

    // The check names table, record and field of the first difference; the
    // copy itself runs it before its commit, so a refused text leaves the
    // server's table empty.
    void abweichungen_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QVariantList>("werte");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Text") << u"KDaten"_s << u"UPDATE \"KDaten\" SET \"Wohnort\" = ? WHERE \"Zaehler\" = 9"_s
                              << QVariantList{u"Koeln"_s} << u"KDaten.DB, Datensatz 9, Feld „Wohnort“"_s;
        QTest::newRow("leer statt NULL")
            << u"KDaten"_s << u"UPDATE \"KDaten\" SET \"Telefon\" = ? WHERE \"Zaehler\" = 8"_s
            << QVariantList{QString(u""_s)}
            << u"Datensatz 8, Feld „Telefon“: in der Tabellendatei kein Wert (NULL), in der Tabellendatei ein leerer Text"_s;
        QTest::newRow("ein Byte im Bild")
            << u"Frahmen"_s << u"UPDATE \"Frahmen\" SET \"Bild\" = ? WHERE \"Zaehler\" = 5"_s << QVariantList{[] {
                   QByteArray b = bildbytes(3000 + 5 * 517, 5);
                   b[1234] = static_cast<char>(b[1234] ^ 1);
                   return b;
               }()}
            << u"Frahmen.DB, Datensatz 5, Feld „Bild“: in der Tabellendatei ein Bild von 5.585 Bytes, in der Tabellendatei ein Bild von 5.585 Bytes (verschieden ab Byte 1.234)"_s;
        QTest::newRow("fehlender Datensatz") << u"KDaten"_s << u"DELETE FROM \"KDaten\" WHERE \"Zaehler\" = 4"_s
                                             << QVariantList{} << u"KDaten.DB: in der Tabellendatei 247 Datensätze"_s;
        QTest::newRow("anderer Datensatz")
            << u"Logo"_s << u"UPDATE \"Logo\" SET rowid = 2 WHERE rowid = 3"_s << QVariantList{}
            << u"Logo.DB: den Datensatz 2 gibt es in der Tabellendatei"_s;
    }
    void abweichungen()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, aenderung);
        QFETCH(QVariantList, werte);
        QFETCH(QString, erwartet);
        QTemporaryDir quelle;
        QTemporaryDir ziel;
        legeLadenAn(quelle.path());
        const Tabellenschema& schema = *Tabellenschema::NachName(tabelle);
        ErzeugeTabellendatei(QDir(ziel.path()).filePath(schema.dateiname), schema);
        const auto a = Tabelle::Oeffnen(quelle.path(), tabelle);
        const auto b = Tabelle::Oeffnen(ziel.path(), tabelle);
        KopiereTabelle(*a, *b, false, {});
        QCOMPARE(PruefeKopie(*a, *b, {}), anzahl(a));

        b->ausfuehren(aenderung, werte);
        try {
            PruefeKopie(*a, *b, {});
            QFAIL("Die Abweichung blieb unbemerkt.");
        } catch (const Kopierabweichung& e) {
            QVERIFY2(e.text().contains(erwartet), qPrintable(e.text()));
        }
    }

    void zuLangerTextFuerDenServer()
    {
        QTemporaryDir laden;
        legeLadenAn(laden.path());
        const QString zuLang = VollerName + u'x';
        Tabelle::Oeffnen(laden.path(), u"KDaten"_s)
            ->ausfuehren(u"UPDATE \"KDaten\" SET \"Name\" = ? WHERE \"Zaehler\" = 120"_s, {zuLang});
        Tabellenablage server(zugangZu(*m_server));
        try {
            KopiereTabellen(Kopierrichtung::AufServer, laden.path(), server, false, {});
            QFAIL("Der zu lange Text wurde kopiert.");
        } catch (const Tabellenfehler& e) {
            QVERIFY2(e.text().contains(u"KDaten.DB, Datensatz 120"_s) && e.text().contains(u"„Name“"_s) &&
                         e.text().contains(u"20 Zeichen"_s),
                     qPrintable(e.text()));
        }
        QCOMPARE(anzahl(server.oeffne(u"Frahmen"_s)), 24);
        QCOMPARE(anzahl(server.oeffne(u"KDaten"_s)), 0);
    }

    // A text field of an old file that is not valid UTF-8, or holds a NUL
    // byte, goes over byte for byte or not at all: it is refused with table,
    // record and field, and the server's table stays empty.
    void textNichtUnveraendertKopierbar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Windows-1252") << QByteArray("M\xFCllerstr. 3")
                                      << u"kein gültiges UTF-8, wohl Windows-1252 („Müllerstr. 3“)"_s;
        QTest::newRow("Nullzeichen") << QByteArray("Haupt\0stra\xC3\x9F"
                                                   "e",
                                                   13)
                                     << u"Nullzeichen („Haupt·straße“)"_s;
    }
    void textNichtUnveraendertKopierbar()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erwartet);
        QTemporaryDir laden;
        legeLadenAn(laden.path());
        Tabelle::Oeffnen(laden.path(), u"KDaten"_s)
            ->ausfuehren(u"UPDATE \"KDaten\" SET \"Strasse\" = CAST(? AS TEXT) WHERE \"Zaehler\" = 9"_s, {bytes});
        Tabellenablage server(zugangZu(*m_server));
        try {
            KopiereTabellen(Kopierrichtung::AufServer, laden.path(), server, false, {});
            QFAIL("Der Text wurde kopiert.");
        } catch (const Tabellenfehler& e) {
            QVERIFY2(e.text().startsWith(u"KDaten.DB, Datensatz 9, Feld „Strasse“: "_s) && e.text().contains(erwartet),
                     qPrintable(e.text()));
        }
        QCOMPARE(anzahl(server.oeffne(u"KDaten"_s)), 0);
    }

    // Two texts that read the same as UTF-8 ("M\uFFFDllerstr.", as the copy
    // once compared them) are not the same bytes: the check compares what is
    // stored, and names both as the old Windows files meant them.
    void pruefungVergleichtBytes()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        for (const QTemporaryDir* d : {&a, &b}) {
            ErzeugeTabellendatei(d->filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
            Tabelle::Oeffnen(d->path(), u"KDaten"_s)
                ->ausfuehren(u"INSERT INTO \"KDaten\" (\"Name\", \"Strasse\") VALUES ('Meier', CAST(? AS TEXT))"_s,
                             {QByteArray(d == &a ? "M\xFCllerstr." : "M\xFDllerstr.")});
        }
        const auto quelle = Tabelle::Oeffnen(a.path(), u"KDaten"_s);
        const auto ziel = Tabelle::Oeffnen(b.path(), u"KDaten"_s);
        try {
            PruefeKopie(*quelle, *ziel, {});
            QFAIL("Die verschiedenen Bytes galten als gleich.");
        } catch (const Kopierabweichung& e) {
            QVERIFY2(e.text().contains(u"KDaten.DB, Datensatz 1, Feld „Strasse“: in der Tabellendatei „Müllerstr.“, in "
                                       "der Tabellendatei „Mýllerstr.“"_s),
                     qPrintable(e.text()));
        }
    }

    // The table tool broken off while it builds a table file: an interrupt
    // removes its folder at once; after a kill, which no program can answer,
    // the next run removes it. Neither leaves half a table in place.
    void abgebrochenerLauf_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("beendet") << int(SIGTERM);
        QTest::newRow("unterbrochen") << int(SIGINT);
        QTest::newRow("getötet") << int(SIGKILL);
    }
    void abgebrochenerLauf()
    {
        QFETCH(int, signal);
        QTemporaryDir laden;
        QTemporaryDir ziel;
        legeLadenAn(laden.path());
        Tabellenablage server(zugangZu(*m_server));
        KopiereTabellen(Kopierrichtung::AufServer, laden.path(), server, false, {});
        const Ladenzugang zugang(*m_server, m_server->port(), m_server->kennwort());

        // The customers held by another workstation: the tool waits with its file half built.
        Serververbindung sperre(zugangZu(*m_server), u"KDaten"_s);
        sperre.ausfuehren(u"BEGIN"_s);
        sperre.ausfuehren(u"LOCK TABLE \"KDaten\" IN ACCESS EXCLUSIVE MODE"_s);
        QProcess programm;
        programm.setProcessEnvironment(zugang.umgebung);
        programm.start(QStringLiteral(VELOKA_TABELLENGENERATOR),
                       {u"--vom-server"_s, ziel.path(), u"--einstellungen"_s, zugang.ini});
        programm.closeWriteChannel();
        const auto kundenImBau = [&] {
            for (const QString& w : werkstaetten(ziel.path()))
                if (QFileInfo::exists(QDir(ziel.filePath(w)).filePath(u"KDaten.DB"_s)))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(kundenImBau() || programm.state() == QProcess::NotRunning, 60000);
        QVERIFY2(kundenImBau(), programm.readAllStandardError().constData());
        ::kill(pid_t(programm.processId()), signal);
        QVERIFY(programm.waitForFinished(30000));
        sperre.ausfuehren(u"ROLLBACK"_s);
        QVERIFY(!QFileInfo::exists(ziel.filePath(u"KDaten.DB"_s)));
        if (signal == SIGKILL) {
            QCOMPARE(werkstaetten(ziel.path()).size(), 1);
            programm.start(QStringLiteral(VELOKA_TABELLENGENERATOR),
                           {u"--vom-server"_s, ziel.path(), u"--einstellungen"_s, zugang.ini, u"--ueberschreiben"_s});
            QVERIFY(programm.waitForFinished(120000));
            QVERIFY2(programm.exitCode() == 0, programm.readAllStandardError().constData());
            QCOMPARE(abbild(ziel.path(), Tabellenschema::KDaten()), abbild(laden.path(), Tabellenschema::KDaten()));
        }
        QCOMPARE(werkstaetten(ziel.path()), QStringList());
    }

    // The program itself, with a settings file and the database client's
    // password file, as a shop runs it.
    void programm_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("exitcode");
        QTest::addColumn<QStringList>("ausgabe");
        QTest::addColumn<QStringList>("fehlerausgabe");
        QTest::newRow("kopiert") << u"richtig"_s << 0
                                 << QStringList{u"KDaten.DB: 247 Datensätze kopiert"_s,
                                                u"KDaten.DB: geprüft: 247 Datensätze gleich"_s,
                                                u"Frahmen.DB: geprüft: 24 Datensätze gleich"_s,
                                                u"Logo.DB: geprüft: 2 Datensätze gleich"_s}
                                 << QStringList{};
        QTest::newRow("Server nicht erreichbar")
            << u"freierPort"_s << 1 << QStringList{}
            << QStringList{u"Der Datenbankserver „127.0.0.1:%1“ ist nicht erreichbar"_s};
        QTest::newRow("falsches Kennwort")
            << u"falsch"_s << 1 << QStringList{} << QStringList{u"„127.0.0.1:%1“"_s, u"das Kennwort ist falsch"_s};
        QTest::newRow("kein Kennwort, kein Terminal")
            << u"ohne"_s << 1 << QStringList{}
            << QStringList{u"verlangt für den Benutzer „veloka“ ein Kennwort"_s, u"PGPASSFILE"_s};
    }
    void programm()
    {
        QFETCH(QString, fall);
        QFETCH(int, exitcode);
        QFETCH(QStringList, ausgabe);
        QFETCH(QStringList, fehlerausgabe);
        QTemporaryDir laden;
        legeLadenAn(laden.path());
        const int port = fall == u"freierPort"_s ? Testserver::freierPort() : m_server->port();
        const Ladenzugang zugang(*m_server, port,
                                 fall == u"ohne"_s     ? QString()
                                 : fall == u"falsch"_s ? u"falsch"_s
                                                       : m_server->kennwort());
        QProcess programm;
        programm.setProcessEnvironment(zugang.umgebung);
        programm.start(QStringLiteral(VELOKA_TABELLENGENERATOR),
                       {u"--auf-server"_s, laden.path(), u"--einstellungen"_s, zugang.ini});
        programm.closeWriteChannel();
        QVERIFY(programm.waitForFinished(120000));
        const QString aus = QString::fromUtf8(programm.readAllStandardOutput());
        const QString fehler = QString::fromUtf8(programm.readAllStandardError());
        const QString beides = aus + u"\n--- stderr:\n"_s + fehler;
        QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
        QVERIFY2(programm.exitCode() == exitcode, qPrintable(beides));
        for (const QString& zeile : std::as_const(ausgabe))
            QVERIFY2(aus.contains(zeile), qPrintable(zeile + u" fehlt in:\n"_s + beides));
        for (const QString& zeile : std::as_const(fehlerausgabe)) {
            const QString text = zeile.contains(u"%1"_s) ? zeile.arg(port) : zeile;
            QVERIFY2(fehler.contains(text), qPrintable(text + u" fehlt in:\n"_s + beides));
        }
        if (exitcode == 0)
            QCOMPARE(anzahl(Tabellenablage(zugangZu(*m_server)).oeffne(u"KDaten"_s)), 247);
    }
};

QTEST_GUILESS_MAIN(TestTabellenkopie)
#include "tst_tabellenkopie.moc"
