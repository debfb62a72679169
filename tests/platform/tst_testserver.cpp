// The tests' own PostgreSQL server: the program's role and the guest log in
// over TCP with their passwords and have exactly their rights, a test can
// empty the database, ICU collations work, and no server outlives its test
// program, not even a killed one.

#include "testhilfen/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <libpq-fe.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Set in the child that starts a server and is then killed.
constexpr char Absturzkind[] = "VELOKA_TESTSERVER_ABSTURZKIND";

using Verbindung = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Testserver& server()
{
    return Testserver::gemeinsam();
}

// Logs in over TCP as the program does. Verbose errors, set before the
// handshake, put the SQLSTATE of a refused login into the message.
Verbindung anmelden(const QString& benutzer, const QString& kennwort, int port = server().port())
{
    const QByteArray host = server().host().toUtf8(), portText = QByteArray::number(port),
                     datenbank = server().datenbank().toUtf8(), name = benutzer.toUtf8(), geheim = kennwort.toUtf8();
    const char* const schluessel[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* const werte[] = {host.constData(), portText.constData(), datenbank.constData(),
                                 name.constData(), geheim.constData(),   nullptr};
    Verbindung verbindung(PQconnectStartParams(schluessel, werte, 0), &PQfinish);
    PQsetErrorVerbosity(verbindung.get(), PQERRORS_VERBOSE);
    PostgresPollingStatusType stand = PGRES_POLLING_WRITING;
    while (PQstatus(verbindung.get()) != CONNECTION_BAD && stand != PGRES_POLLING_OK && stand != PGRES_POLLING_FAILED) {
        pollfd warten{PQsocket(verbindung.get()), short(stand == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (::poll(&warten, 1, 30000) <= 0)
            break;
        stand = PQconnectPoll(verbindung.get());
    }
    return verbindung;
}

// "00000" for a login, else the SQLSTATE in the server's refusal (or the whole message).
QString anmeldezustand(const PGconn* verbindung)
{
    if (PQstatus(verbindung) == CONNECTION_OK)
        return u"00000"_s;
    const QString meldung = QString::fromUtf8(PQerrorMessage(verbindung));
    const qsizetype stelle = meldung.indexOf(u"FATAL:  "_s);
    return stelle >= 0 ? meldung.mid(stelle + 8, 5) : meldung;
}

// The statement's SQLSTATE, "00000" when it succeeded.
QString zustand(PGconn* verbindung, const QString& sql)
{
    const std::unique_ptr<PGresult, decltype(&PQclear)> ergebnis(PQexec(verbindung, sql.toUtf8().constData()),
                                                                 &PQclear);
    const ExecStatusType status = PQresultStatus(ergebnis.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return u"00000"_s;
    const char* code = PQresultErrorField(ergebnis.get(), PG_DIAG_SQLSTATE);
    return code ? QString::fromLatin1(code) : QString::fromUtf8(PQerrorMessage(verbindung));
}

// The first column of every row.
QStringList spalte(PGconn* verbindung, const QString& sql)
{
    const std::unique_ptr<PGresult, decltype(&PQclear)> ergebnis(PQexec(verbindung, sql.toUtf8().constData()),
                                                                 &PQclear);
    if (PQresultStatus(ergebnis.get()) != PGRES_TUPLES_OK)
        return {u"Fehler: "_s + QString::fromUtf8(PQerrorMessage(verbindung))};
    QStringList werte;
    for (int zeile = 0; zeile < PQntuples(ergebnis.get()); ++zeile)
        werte << QString::fromUtf8(PQgetvalue(ergebnis.get(), zeile, 0));
    return werte;
}

bool antwortet(const QString& socketverzeichnis, int port)
{
    const QByteArray host = QFile::encodeName(socketverzeichnis), portText = QByteArray::number(port);
    const char* const schluessel[] = {"host", "port", "dbname", "user", nullptr};
    const char* const werte[] = {host.constData(), portText.constData(), "postgres", "postgres", nullptr};
    return PQpingParams(schluessel, werte, 0) != PQPING_NO_RESPONSE;
}

// The child's part: a server, its port and directory on stdout, then death
// without any cleanup.
int startenUndSterben()
{
    Testserver eigener;
    if (!eigener.laeuft()) {
        std::fprintf(stderr, "%s\n", qPrintable(eigener.fehler()));
        return 1;
    }
    std::printf("%d\n%s\n", eigener.port(), qPrintable(eigener.socketverzeichnis()));
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    return 1;
}

} // namespace

class TestTestserver final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(server().laeuft(), qPrintable(server().fehler())); }

    void init() { server().leereDatenbank(); }

    // The cluster lives in the temporary folder, its socket there too.
    void verzeichnis()
    {
        QVERIFY(server().socketverzeichnis().startsWith(QDir::tempPath() + u'/'));
        QVERIFY(QFileInfo::exists(QDir(server().socketverzeichnis()).filePath(u".s.PGSQL.%1"_s.arg(server().port()))));
    }

    // The settings that matter: UTF8 for the umlauts, only the loopback
    // address, the speed settings for a suite that makes many tables.
    void einstellungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Kodierung") << u"server_encoding"_s << u"UTF8"_s;
        QTest::newRow("nur lokal") << u"listen_addresses"_s << u"127.0.0.1"_s;
        QTest::newRow("fsync") << u"fsync"_s << u"off"_s;
        QTest::newRow("synchronous_commit") << u"synchronous_commit"_s << u"off"_s;
        QTest::newRow("full_page_writes") << u"full_page_writes"_s << u"off"_s;
        QTest::newRow("max_connections") << u"max_connections"_s << u"40"_s;
    }

    void einstellungen()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        const Verbindung veloka = anmelden(server().benutzer(), server().kennwort());
        QCOMPARE(spalte(veloka.get(), u"SHOW "_s + name), QStringList{erwartet});
    }

    // Only the right password logs in over TCP; the superuser, trusted on the
    // socket, has none there.
    void anmeldung_data()
    {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<QString>("erwartet");
        const Testserver& s = server();
        QTest::newRow("veloka") << s.benutzer() << s.kennwort() << u"00000"_s;
        QTest::newRow("gast") << s.gastBenutzer() << s.gastKennwort() << u"00000"_s;
        QTest::newRow("veloka, falsches Kennwort") << s.benutzer() << s.kennwort() + u'x' << u"28P01"_s;
        QTest::newRow("veloka mit dem Kennwort des Gasts") << s.benutzer() << s.gastKennwort() << u"28P01"_s;
        QTest::newRow("gast mit dem Kennwort von veloka") << s.gastBenutzer() << s.kennwort() << u"28P01"_s;
        QTest::newRow("postgres über TCP") << u"postgres"_s << s.kennwort() << u"28P01"_s;
        QTest::newRow("unbekannter Benutzer") << u"niemand"_s << s.kennwort() << u"28P01"_s;
    }

    void anmeldung()
    {
        QFETCH(QString, benutzer);
        QFETCH(QString, kennwort);
        QFETCH(QString, erwartet);
        QVERIFY(server().kennwort() != server().gastKennwort());
        const Verbindung verbindung = anmelden(benutzer, kennwort);
        QCOMPARE(anmeldezustand(verbindung.get()), erwartet);
    }

    // The program's role makes and fills its tables; the guest may connect
    // and nothing more.
    void rechte()
    {
        const Verbindung veloka = anmelden(server().benutzer(), server().kennwort());
        const Verbindung gast = anmelden(server().gastBenutzer(), server().gastKennwort());
        QCOMPARE(anmeldezustand(veloka.get()), u"00000"_s);
        QCOMPARE(anmeldezustand(gast.get()), u"00000"_s);
        QCOMPARE(zustand(veloka.get(), u"CREATE TABLE kunden (name text)"_s), u"00000"_s);
        QCOMPARE(zustand(veloka.get(), u"INSERT INTO kunden VALUES ('Meier')"_s), u"00000"_s);
        QCOMPARE(zustand(gast.get(), u"CREATE TABLE gast (name text)"_s), u"42501"_s);
        QCOMPARE(zustand(gast.get(), u"SELECT * FROM kunden"_s), u"42501"_s);
        QCOMPARE(zustand(veloka.get(), u"CREATE DATABASE zweite"_s), u"42501"_s);
    }

    // Emptying takes the role's tables, sequences and collations and gives
    // back rights a test took away; a refused statement reports its error.
    void leereDatenbank()
    {
        const QString Eigene = u"SELECT relname FROM pg_class WHERE relowner = 'veloka'::regrole "
                               "AND relnamespace = 'public'::regnamespace ORDER BY relname"_s;
        {
            const Verbindung veloka = anmelden(server().benutzer(), server().kennwort());
            QCOMPARE(zustand(veloka.get(), u"CREATE TABLE kunden (nr serial PRIMARY KEY, name text)"_s), u"00000"_s);
            QCOMPARE(zustand(veloka.get(), u"CREATE SEQUENCE zaehler"_s), u"00000"_s);
            QCOMPARE(zustand(veloka.get(), u"CREATE COLLATION deutsch (provider = icu, locale = 'de')"_s), u"00000"_s);
            QCOMPARE(spalte(veloka.get(), Eigene),
                     (QStringList{u"kunden"_s, u"kunden_nr_seq"_s, u"kunden_pkey"_s, u"zaehler"_s}));
        }
        QCOMPARE(server().superuserSql(u"REVOKE CREATE ON SCHEMA public FROM veloka"_s), QString());
        QVERIFY(!server().superuserSql(u"SELECT * FROM gibt_es_nicht"_s).isEmpty());

        server().leereDatenbank();

        const Verbindung veloka = anmelden(server().benutzer(), server().kennwort());
        QCOMPARE(anmeldezustand(veloka.get()), u"00000"_s);
        QCOMPARE(spalte(veloka.get(), Eigene), QStringList());
        QCOMPARE(spalte(veloka.get(), u"SELECT count(*) FROM pg_collation WHERE collowner = 'veloka'::regrole"_s),
                 QStringList{u"0"_s});
        QCOMPARE(zustand(veloka.get(), u"CREATE TABLE kunden (name text)"_s), u"00000"_s);
    }

    // German dictionary order from ICU: case counts only between otherwise
    // equal words (capitals first), the umlaut after its plain letter, ß beside ss.
    void icuSortierung()
    {
        const Verbindung veloka = anmelden(server().benutzer(), server().kennwort());
        QCOMPARE(zustand(veloka.get(), u"CREATE COLLATION \"deutsch\" (provider = icu, locale = 'de-u-kf-upper')"_s),
                 u"00000"_s);
        const QStringList reihe = spalte(veloka.get(), u"SELECT x FROM (VALUES ('muller'), ('Müller'), ('Muller'), "
                                                       "('Mueller'), ('Strasse'), ('Straße')) v(x) "
                                                       "ORDER BY x COLLATE \"deutsch\""_s);
        qDebug() << reihe;
        QCOMPARE(reihe, (QStringList{u"Mueller"_s, u"Muller"_s, u"muller"_s, u"Müller"_s, u"Strasse"_s, u"Straße"_s}));
    }

    void freierPort()
    {
        const int port = Testserver::freierPort();
        QVERIFY(port > 0);
        QVERIFY(port != server().port());
        const Verbindung verbindung = anmelden(server().benutzer(), server().kennwort(), port);
        QCOMPARE(PQstatus(verbindung.get()), CONNECTION_BAD);
        QVERIFY2(!anmeldezustand(verbindung.get()).startsWith(u"28"_s), PQerrorMessage(verbindung.get()));
    }

    // A second cluster beside the shared one (as ctest runs several test
    // programs at once) is gone with its directory when it ends.
    void zweiterServer()
    {
        auto zweiter = std::make_unique<Testserver>();
        QVERIFY2(zweiter->laeuft(), qPrintable(zweiter->fehler()));
        QVERIFY(zweiter->port() != server().port());
        QVERIFY(zweiter->socketverzeichnis() != server().socketverzeichnis());
        QVERIFY(zweiter->kennwort() != server().kennwort());
        const QString verzeichnis = zweiter->socketverzeichnis();
        const int port = zweiter->port();
        QVERIFY(antwortet(verzeichnis, port));

        zweiter.reset();

        QVERIFY(!QFileInfo::exists(verzeichnis));
        QVERIFY(!antwortet(verzeichnis, port));
        QVERIFY(antwortet(server().socketverzeichnis(), server().port()));
    }

    // A test program killed outright (a ctest timeout) takes its server with it.
    void getoetetesProgramm()
    {
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(Absturzkind), u"1"_s);
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForFinished(120000));
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit);
        const QStringList ausgabe = QString::fromLocal8Bit(kind.readAllStandardOutput()).split(u'\n');
        QVERIFY2(ausgabe.size() >= 2, kind.readAllStandardError().constData());
        const int port = ausgabe.at(0).toInt();
        const QString verzeichnis = ausgabe.at(1);
        QVERIFY(port > 0);
        QVERIFY(verzeichnis.startsWith(QDir::tempPath() + u'/'));

        QTRY_VERIFY_WITH_TIMEOUT(!antwortet(verzeichnis, port), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QDir(verzeichnis).filePath(u"daten/postmaster.pid"_s)), 30000);
        QVERIFY(QDir(verzeichnis).removeRecursively());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(Absturzkind))
        return startenUndSterben();
    QCoreApplication anwendung(argc, argv);
    TestTestserver test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testserver.moc"
