#pragma once

#include "platform/serverzugang.h"

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

// A PostgreSQL cluster of its own for the tests that need a real server: made
// with initdb in a directory below the system's temporary folder, listening on
// a free port of 127.0.0.1 and on a socket in that directory. Database
// "veloka" belongs to the superuser; the role "veloka" (the program's user)
// may connect and create in schema public, the role "gast" may only connect.
// Both log in over TCP with a random password.
//
// The server runs as a child of the test program and is told to stop when
// that dies, so a crashed test leaves at most a directory in the temporary
// folder. Run as root, the server runs as the system user "postgres", since
// initdb and postgres refuse root.
class Testserver final {
public:
    // The one cluster of this test program, started on first use (from the
    // main thread: the server stops when the thread that started it ends) and
    // stopped and removed at program exit.
    static Testserver& gemeinsam();

    // An own cluster; only the fixture's own test needs more than one.
    Testserver();
    ~Testserver();
    Q_DISABLE_COPY_MOVE(Testserver)

    bool laeuft() const { return m_fehler.isEmpty(); }
    // Why the server could not be started; a test fails with this text.
    QString fehler() const { return m_fehler; }

    QString host() const;
    int port() const { return m_port; }
    QString datenbank() const;
    QString benutzer() const;
    QString kennwort() const { return m_kennwort; }
    QString gastBenutzer() const;
    QString gastKennwort() const { return m_gastKennwort; }
    QString socketverzeichnis() const { return m_verzeichnis.path(); }

    // How the program reaches the database as its user, with the password.
    Serverzugang zugang() const
    {
        Serverzugang z;
        z.server = host();
        z.port = port();
        z.datenbank = datenbank();
        z.benutzer = benutzer();
        z.kennwort = kennwort();
        return z;
    }

    // Drops whatever "veloka" and "gast" own or were granted in the database
    // and grants the starting rights again, so each test begins empty. A
    // failure fails the running test.
    void leereDatenbank();

    // Runs a statement as superuser in the database; empty, or the error text.
    QString superuserSql(const QString& sql);

    // A port of 127.0.0.1 where nothing listens right now.
    static int freierPort();

private:
    QString starte();
    QString richteDatenbankEin();
    void halteAn();

    QTemporaryDir m_verzeichnis;
    QString m_fehler;
    QString m_kennwort;
    QString m_gastKennwort;
    int m_port = 0;
    pid_t m_server = 0;
};
