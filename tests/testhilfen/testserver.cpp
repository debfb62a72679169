/*
 * Runs a private PostgreSQL cluster for tests and tells them how to reach it. The constructor runs
 * starte, which does the following in order: it finds the server binaries, picks the identity to
 * run them under (the user postgres when the effective user is root), runs initdb into a temporary
 * directory, starts postgres through StarteServer on a free loopback port, and creates the roles
 * and the database over the directory's socket. Every child is forked by StarteKind and reaped by
 * WarteAufKind against a deadline. The first failure text is kept in m_fehler, which decides
 * laeuft and makes superuserSql and leereDatenbank report it instead of connecting. On that
 * failure and in the destructor, halteAn stops the server.
 */
#include "testhilfen/testserver.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <locale.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <pwd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The SQL in Grundrechte, richteDatenbankEin and leereDatenbank repeats these names literally, so
// renaming one means changing those strings too.
const QString Datenbank = u"veloka"_s;
const QString Benutzer = u"veloka"_s;
const QString Gast = u"gast"_s;
// Attempts when another program takes the chosen port before the server binds it.
constexpr int Portversuche = 5;

// Reads errno, so it must be called before any other call can overwrite it.
QString Systemfehler()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Under whom the cluster's programs run.
struct Kennung {
    // When false the child keeps the caller's identity and uid, gid and gruppen are ignored.
    bool wechseln = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // Supplementary groups handed to setgroups before gid and uid change.
    std::vector<gid_t> gruppen;
};

// Forks and runs `programm` as `kennung` in `arbeitsverzeichnis`, its output
// into `ausgabe`. The child gets SIGINT when the calling thread ends, which a
// postmaster takes as a fast shutdown; the identity is changed by hand rather
// than through runuser or setpriv because a change of identity clears that
// signal. Between fork and exec only async-signal-safe calls.
pid_t StarteKind(const QString& programm, const QStringList& argumente, const Kennung& kennung, int ausgabe,
                 const QString& arbeitsverzeichnis, QString& fehler)
{
    // argv is built before fork so the child allocates nothing; teile owns the bytes argv points
    // into and must outlive execv.
    std::vector<QByteArray> teile{QFile::encodeName(programm)};
    for (const QString& a : argumente)
        teile.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const QByteArray verzeichnis = QFile::encodeName(arbeitsverzeichnis);
    // If this open fails, leer is -1 and the child's dup2 fails, so the child exits with 127.
    const int leer = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before fork so the child can tell whether the parent died before PR_SET_PDEATHSIG took
    // effect.
    const pid_t eltern = ::getpid();

    const pid_t kind = ::fork();
    if (kind == 0) {
        // Reports through raw write and leaves with _exit, so no buffers or atexit handlers of the
        // copied parent run.
        const auto scheitere = [](const char* text, const char* was) {
            for (const char* teil : {text, was, "\n"})
                [[maybe_unused]] const auto geschrieben = ::write(STDERR_FILENO, teil, std::strlen(teil));
            ::_exit(127);
        };
        // Standard input from /dev/null; standard output and standard error both go into ausgabe.
        if (::dup2(leer, STDIN_FILENO) < 0 || ::dup2(ausgabe, STDOUT_FILENO) < 0 || ::dup2(ausgabe, STDERR_FILENO) < 0)
            ::_exit(127);
        // Groups, then gid, then uid: once setuid has dropped root, the other two changes would be
        // refused.
        if (kennung.wechseln && (::setgroups(kennung.gruppen.size(), kennung.gruppen.data()) != 0 ||
                                 ::setgid(kennung.gid) != 0 || ::setuid(kennung.uid) != 0))
            scheitere("Benutzerwechsel gescheitert: ", argv[0]);
#if defined(__linux__)
        ::prctl(PR_SET_PDEATHSIG, SIGINT);
#endif
        // A parent gone before prctl would never send the signal, so the orphaned child quits
        // instead of running on.
        if (::getppid() != eltern)
            ::_exit(127);
        ::close_range(3, ~0U, 0);
        // Runs after the identity change, so the target user must be able to enter the directory.
        if (::chdir(verzeichnis.constData()) != 0)
            scheitere("Arbeitsverzeichnis nicht erreichbar: ", verzeichnis.constData());
        ::execv(argv[0], argv.data());
        // execv returns only on failure.
        scheitere("Programm nicht ausfuehrbar: ", argv[0]);
    }
    // The parent's copy of /dev/null is closed whatever fork did; the child holds its own.
    if (leer >= 0)
        ::close(leer);
    // Fork failed; callers detect this by the negative pid.
    if (kind < 0)
        fehler = u"%1 konnte nicht gestartet werden: %2"_s.arg(programm, Systemfehler());
    return kind;
}

// The child's wait status, or nothing when it still runs at the deadline.
std::optional<int> WarteAufKind(pid_t kind, QDeadlineTimer frist)
{
    // Polls with WNOHANG every 5 ms instead of blocking, so a deadline can end the wait.
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(kind, &status, WNOHANG);
        if (r == kind)
            return status;
        // A waitpid error other than EINTR, such as a child already reaped, ends the wait with
        // status -1.
        if (r < 0 && errno != EINTR)
            return -1;
        // Checked after the poll, so even an expired deadline gets one last look at the child.
        if (frist.hasExpired())
            return std::nullopt;
        QThread::msleep(5);
    }
}

// Exit code for a normal end, signal number for a killed child, otherwise the raw status.
QString Endeursache(int status)
{
    if (WIFEXITED(status))
        return u"Exit-Status %1"_s.arg(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return u"Signal %1"_s.arg(WTERMSIG(status));
    return u"Status %1"_s.arg(status);
}

QString LetzteZeilen(const QString& pfad, int anzahl = 25)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return u"(%1 nicht lesbar)"_s.arg(pfad);
    QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (zeilen.size() > anzahl)
        zeilen = zeilen.mid(zeilen.size() - anzahl);
    return zeilen.join(u'\n');
}

// A file for a child's output, opened by us so the child needs no rights on it.
int OeffneAusgabe(const QString& pfad)
{
    // Appends, so the output of a retried server start is kept behind the earlier attempt's.
    return ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

bool IstProgramm(const QString& pfad)
{
    const QFileInfo info(pfad);
    return info.isFile() && info.isExecutable();
}

// pg_config names the binaries of the libpq's version; a server of another
// version is found among Debian's installed ones, the newest first.
QString FindeServerprogramme()
{
    const QString pgConfig = QStandardPaths::findExecutable(u"pg_config"_s);
    if (!pgConfig.isEmpty()) {
        // Both ends are close-on-exec; dup2 in StarteKind gives the child a copy of the write end
        // without that flag as its stdout.
        int kanal[2];
        if (::pipe2(kanal, O_CLOEXEC) == 0) {
            QString fehler;
            // A default Kennung, so no identity change; the working directory is the root.
            const pid_t kind = StarteKind(pgConfig, {u"--bindir"_s}, {}, kanal[1], QDir::rootPath(), fehler);
            ::close(kanal[1]);
            QByteArray ausgabe;
            char puffer[512];
            // EOF arrives only once every write end is closed, which is why the parent closed its
            // own first; EINTR is retried and other errors stop reading.
            for (ssize_t n; (n = ::read(kanal[0], puffer, sizeof puffer)) != 0;) {
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    break;
                ausgabe.append(puffer, n);
            }
            ::close(kanal[0]);
            // Reaped only so that no zombie is left; success is judged by whether both programs
            // exist in the printed directory.
            if (kind > 0)
                WarteAufKind(kind, QDeadlineTimer(30000));
            const QString bin = QString::fromLocal8Bit(ausgabe).trimmed();
            if (IstProgramm(bin + u"/initdb"_s) && IstProgramm(bin + u"/postgres"_s))
                return bin;
        }
    }
    QDir debian(u"/usr/lib/postgresql"_s);
    QStringList versionen = debian.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric order, highest first: "16" before "10" before "9", where a string sort would put "9"
    // first.
    std::sort(versionen.begin(), versionen.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versionen) {
        const QString bin = debian.filePath(v + u"/bin"_s);
        if (IstProgramm(bin + u"/initdb"_s) && IstProgramm(bin + u"/postgres"_s))
            return bin;
    }
    // Empty tells starte that nothing usable was found.
    return {};
}

QString ZufallsKennwort()
{
    static constexpr char16_t Zeichen[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString kennwort;
    for (int i = 0; i < 24; ++i)
        kennwort += QChar(Zeichen[QRandomGenerator::system()->bounded(62)]);
    return kennwort;
}

using Verbindung = std::unique_ptr<PGconn, decltype(&PQfinish)>;

QString Fehlertext(const PGconn* verbindung)
{
    return QString::fromUtf8(PQerrorMessage(verbindung)).trimmed();
}

// Runs one or more statements (one transaction); empty, or the error text.
QString FuehreAus(PGconn* verbindung, const QString& sql)
{
    // Several statements in one PQexec run in one implicit transaction, and the status is that of
    // the last result.
    const std::unique_ptr<PGresult, decltype(&PQclear)> ergebnis(PQexec(verbindung, sql.toUtf8().constData()),
                                                                 &PQclear);
    const ExecStatusType status = PQresultStatus(ergebnis.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    // A null result carries no message of its own, so the connection's error text is used instead.
    return ergebnis ? QString::fromUtf8(PQresultErrorMessage(ergebnis.get())).trimmed() : Fehlertext(verbindung);
}

// What the program's roles may do, given again after DROP OWNED took it with the rest.
const QString Grundrechte = u"GRANT CONNECT ON DATABASE veloka TO veloka, gast;"
                            "GRANT CREATE ON SCHEMA public TO veloka;"_s;

// Runs postgres on a free port until it answers; a port taken in between is
// tried again with another. On failure `server` is left set if it still runs.
QString StarteServer(const QString& bin, const QString& verzeichnis, const Kennung& kennung, pid_t& server, int& port)
{
    const QString daten = QDir(verzeichnis).filePath(u"daten"_s);
    const QString protokoll = QDir(verzeichnis).filePath(u"server.log"_s);
    for (int versuch = 1;; ++versuch) {
        // The port is only free at the moment it is checked; postgres may find it taken, which the
        // retry below handles.
        port = Testserver::freierPort();
        if (port <= 0)
            return u"Kein freier Port auf 127.0.0.1: %1"_s.arg(Systemfehler());
        const int ausgabe = OeffneAusgabe(protokoll);
        if (ausgabe < 0)
            return u"%1 kann nicht angelegt werden: %2"_s.arg(protokoll, Systemfehler());
        // The log's size before this attempt, so that only this attempt's lines are searched for
        // the bind error.
        const qint64 protokollAnfang = QFileInfo(protokoll).size();
        QString fehler;
        // Messages in English whatever the system speaks, so that a taken
        // port can be recognised in the log below.
        server = StarteKind(bin + u"/postgres"_s, {u"-D"_s, daten,
                                                   u"-p"_s, QString::number(port),
                                                   u"-c"_s, u"listen_addresses=127.0.0.1"_s,
                                                   u"-c"_s, u"unix_socket_directories=\"%1\""_s.arg(verzeichnis),
                                                   u"-c"_s, u"fsync=off"_s,
                                                   u"-c"_s, u"synchronous_commit=off"_s,
                                                   u"-c"_s, u"full_page_writes=off"_s,
                                                   u"-c"_s, u"shared_buffers=16MB"_s,
                                                   u"-c"_s, u"max_connections=40"_s,
                                                   u"-c"_s, u"lc_messages=C"_s},
                            kennung, ausgabe, verzeichnis, fehler);
        ::close(ausgabe);
        if (server < 0) {
            // Reset so halteAn has nothing to signal.
            server = 0;
            return fehler;
        }

        // The ping goes through the Unix socket in the directory; the port number only selects the
        // socket file's name.
        const QByteArray socket = QFile::encodeName(verzeichnis);
        const QByteArray portText = QByteArray::number(port);
        const char* const schluessel[] = {"host", "port", "dbname", "user", nullptr};
        const char* const werte[] = {socket.constData(), portText.constData(), "postgres", "postgres", nullptr};
        const QDeadlineTimer frist(60000);
        std::optional<int> ende;
        // Loops until a ping succeeds, the minute runs out, or the child has exited; each pass
        // waits up to 10 ms for the exit.
        while (!ende) {
            if (PQpingParams(schluessel, werte, 0) == PQPING_OK)
                return {};
            if (frist.hasExpired())
                return u"Der Server ist nach einer Minute nicht bereit:\n"_s + LetzteZeilen(protokoll);
            ende = WarteAufKind(server, QDeadlineTimer(10));
        }
        // The child has already been reaped, so there is nothing left to stop.
        server = 0;

        QFile datei(protokoll);
        QByteArray neu;
        if (datei.open(QIODevice::ReadOnly) && datei.seek(protokollAnfang))
            neu = datei.readAll();
        // Retries only for the bind error, at most Portversuche times; a bind error on the fifth
        // attempt is returned like any other end.
        if (!neu.contains("could not create any TCP/IP sockets") || versuch == Portversuche)
            return u"Der Server hat sich beendet (%1):\n%2"_s.arg(Endeursache(*ende), LetzteZeilen(protokoll));
    }
}

} // namespace

// Built on first call and destroyed at program exit, where the destructor stops the server.
Testserver& Testserver::gemeinsam()
{
    static Testserver server;
    return server;
}

// QTemporaryDir replaces the XXXXXX and removes the directory with its contents when destroyed.
Testserver::Testserver() : m_verzeichnis(QDir::tempPath() + u"/veloka-pg-XXXXXX"_s)
{
    // A failed start stops a server that may already run, and keeps only the error text.
    m_fehler = starte();
    if (!m_fehler.isEmpty())
        halteAn();
}

Testserver::~Testserver()
{
    halteAn();
}

// Loopback only, matching listen_addresses in StarteServer.
QString Testserver::host() const
{
    return u"127.0.0.1"_s;
}

QString Testserver::datenbank() const
{
    return Datenbank;
}

QString Testserver::benutzer() const
{
    return Benutzer;
}

QString Testserver::gastBenutzer() const
{
    return Gast;
}

QString Testserver::starte()
{
    if (!m_verzeichnis.isValid())
        return u"Kein temporäres Verzeichnis für den Testserver: %1"_s.arg(m_verzeichnis.errorString());
    const QString bin = FindeServerprogramme();
    if (bin.isEmpty())
        return u"Keine PostgreSQL-Serverprogramme gefunden (weder über pg_config --bindir noch in "
               "/usr/lib/postgresql/*/bin); das Paket postgresql fehlt."_s;

    Kennung kennung;
    if (::geteuid() == 0) {
        const passwd* pw = ::getpwnam("postgres");
        if (!pw)
            return u"Die Tests laufen als root, initdb und postgres verweigern root, und den Systembenutzer "
                   "„postgres“ gibt es nicht (er kommt mit dem Paket postgresql)."_s;
        kennung.wechseln = true;
        kennung.uid = pw->pw_uid;
        kennung.gid = pw->pw_gid;
        // With too small a buffer, getgrouplist returns -1 and sets anzahl to the needed count, so
        // the call is repeated; the last resize trims the list to the real count.
        int anzahl = 64;
        kennung.gruppen.resize(anzahl);
        if (::getgrouplist("postgres", pw->pw_gid, kennung.gruppen.data(), &anzahl) < 0) {
            kennung.gruppen.resize(anzahl);
            ::getgrouplist("postgres", pw->pw_gid, kennung.gruppen.data(), &anzahl);
        }
        kennung.gruppen.resize(anzahl);
        // initdb and postgres, running as postgres, must create the data directory and socket in
        // here.
        if (::chown(QFile::encodeName(m_verzeichnis.path()).constData(), pw->pw_uid, pw->pw_gid) != 0)
            return u"Das Verzeichnis %1 kann dem Benutzer „postgres“ nicht übergeben werden: %2"_s.arg(
                m_verzeichnis.path(), Systemfehler());
    }

    // The C locale where the system lacks C.UTF-8; UTF8 as encoding either way.
    const locale_t probe = ::newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    if (probe)
        ::freelocale(probe);
    const QString gebietsschema = probe ? u"C.UTF-8"_s : u"C"_s;

    const QString protokoll = m_verzeichnis.filePath(u"initdb.log"_s);
    const int ausgabe = OeffneAusgabe(protokoll);
    if (ausgabe < 0)
        return u"%1 kann nicht angelegt werden: %2"_s.arg(protokoll, Systemfehler());
    QString fehler;
    // Trust on the socket lets the setup connect as postgres without a password; TCP logins need
    // SCRAM.
    const pid_t initdb = StarteKind(bin + u"/initdb"_s,
                                    {u"--pgdata="_s + m_verzeichnis.filePath(u"daten"_s), u"--username=postgres"_s,
                                     u"--encoding=UTF8"_s, u"--locale="_s + gebietsschema, u"--auth-local=trust"_s,
                                     u"--auth-host=scram-sha-256"_s, u"--no-sync"_s},
                                    kennung, ausgabe, m_verzeichnis.path(), fehler);
    ::close(ausgabe);
    if (initdb < 0)
        return fehler;
    const std::optional<int> status = WarteAufKind(initdb, QDeadlineTimer(120000));
    // Killed and then reaped without limit so that no zombie remains.
    if (!status) {
        ::kill(initdb, SIGKILL);
        WarteAufKind(initdb, QDeadlineTimer(QDeadlineTimer::Forever));
        return u"initdb ist nach zwei Minuten nicht fertig:\n"_s + LetzteZeilen(protokoll);
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return u"initdb%1 ist gescheitert (%2):\n%3"_s.arg(kennung.wechseln ? u" als Benutzer „postgres“"_s : u""_s,
                                                           Endeursache(*status), LetzteZeilen(protokoll));

    // Sets m_server and m_port, which halteAn and every later connection use.
    if (const QString f = StarteServer(bin, m_verzeichnis.path(), kennung, m_server, m_port); !f.isEmpty())
        return f;
    return richteDatenbankEin();
}

QString Testserver::richteDatenbankEin()
{
    // New passwords for each start, readable through kennwort and gastKennwort.
    m_kennwort = ZufallsKennwort();
    m_gastKennwort = ZufallsKennwort();
    const QByteArray socket = QFile::encodeName(m_verzeichnis.path());
    const QByteArray port = QByteArray::number(m_port);
    const char* const schluessel[] = {"host", "port", "dbname", "user", nullptr};
    const char* const werte[] = {socket.constData(), port.constData(), "postgres", "postgres", nullptr};
    // Connects to database postgres because veloka does not exist yet.
    const Verbindung verbindung(PQconnectdbParams(schluessel, werte, 0), &PQfinish);
    if (PQstatus(verbindung.get()) != CONNECTION_OK)
        return u"Anmeldung als postgres über den Socket gescheitert: "_s + Fehlertext(verbindung.get());

    // The server sees only the SCRAM verifier, never the password.
    const auto rolle = [&](const QString& name, const QString& kennwort) -> QString {
        // The verifier is computed on this side, so the plain password never reaches the server or
        // its log.
        const std::unique_ptr<char, decltype(&PQfreemem)> geheim(
            PQencryptPasswordConn(verbindung.get(), kennwort.toUtf8().constData(), name.toUtf8().constData(),
                                  "scram-sha-256"),
            &PQfreemem);
        if (!geheim)
            return Fehlertext(verbindung.get());
        const std::unique_ptr<char, decltype(&PQfreemem)> literal(
            PQescapeLiteral(verbindung.get(), geheim.get(), std::strlen(geheim.get())), &PQfreemem);
        return FuehreAus(verbindung.get(),
                         u"CREATE ROLE %1 LOGIN PASSWORD %2"_s.arg(name, QString::fromUtf8(literal.get())));
    };
    // Each step runs only if every earlier one left f empty; the first error stops the chain.
    QString f = rolle(Benutzer, m_kennwort);
    if (f.isEmpty())
        f = rolle(Gast, m_gastKennwort);
    if (f.isEmpty())
        f = FuehreAus(verbindung.get(), u"CREATE DATABASE veloka ENCODING 'UTF8' TEMPLATE template0"_s);
    if (!f.isEmpty())
        return u"Einrichtung der Datenbank gescheitert: "_s + f;
    // Nobody but the two roles reaches the database, and gast no more than that.
    f = superuserSql(u"REVOKE ALL ON DATABASE veloka FROM PUBLIC;"_s + Grundrechte);
    return f.isEmpty() ? QString() : u"Einrichtung der Rechte gescheitert: "_s + f;
}

void Testserver::leereDatenbank()
{
    // Without a server, the running test fails with the reason the start failed.
    if (!laeuft()) {
        QTest::qFail(qPrintable(m_fehler), __FILE__, __LINE__);
        return;
    }
    // DROP OWNED also revokes the grants, so Grundrechte follows in the same string and
    // transaction.
    if (const QString f = superuserSql(u"DROP OWNED BY veloka, gast CASCADE;"_s + Grundrechte); !f.isEmpty())
        QTest::qFail(qPrintable(u"Die Testdatenbank lässt sich nicht leeren: "_s + f), __FILE__, __LINE__);
}

QString Testserver::superuserSql(const QString& sql)
{
    if (!laeuft())
        return m_fehler;
    const QByteArray socket = QFile::encodeName(m_verzeichnis.path());
    const QByteArray port = QByteArray::number(m_port);
    // A connection a test forgot to close makes the statement fail instead of wait.
    const char* const schluessel[] = {"host", "port", "dbname", "user", "options", nullptr};
    // This connection goes to database veloka, as postgres, through the socket.
    const char* const werte[] = {socket.constData(), port.constData(),      "veloka",
                                 "postgres",         "-c lock_timeout=10s", nullptr};
    const Verbindung verbindung(PQconnectdbParams(schluessel, werte, 0), &PQfinish);
    if (PQstatus(verbindung.get()) != CONNECTION_OK)
        return Fehlertext(verbindung.get());
    return FuehreAus(verbindung.get(), sql);
}

// Binding port 0 lets the kernel pick a free port, which getsockname reads back; 0 means failure.
int Testserver::freierPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &laenge) == 0)
        port = ntohs(adresse.sin_port);
    ::close(s);
    return port;
}

void Testserver::halteAn()
{
    // Nothing to stop: never started, start failed at fork, or already stopped.
    if (m_server <= 0)
        return;
    // Fast shutdown, then immediate, then the hard way.
    for (const int signal : {SIGINT, SIGQUIT, SIGKILL}) {
        ::kill(m_server, signal);
        // The two gentler signals get 30 seconds each; after SIGKILL the wait has no limit.
        const QDeadlineTimer frist =
            signal == SIGKILL ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(30000);
        if (WarteAufKind(m_server, frist))
            break;
    }
    // Marks the server as stopped, so a second call from the destructor returns at once.
    m_server = 0;
}
