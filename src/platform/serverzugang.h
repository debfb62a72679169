#pragma once

#include <QString>

// How to reach the database server that holds the tables when a shop's
// workstations share them. The password is only ever held in memory: it comes
// from the database client's password file or is asked once per run.
struct Serverzugang {
    enum class Verschluesselung {
        Bevorzugt,   // TLS when the server offers it
        Erforderlich, // TLS or no connection
        Pruefen,     // TLS, and the server's certificate must be signed by a known authority and name the server
        Aus,
    };

    QString server;
    int port = 5432;
    QString datenbank;
    QString benutzer;
    QString kennwort; // empty: from the password file, or asked for
    Verschluesselung verschluesselung = Verschluesselung::Bevorzugt;

    // "server:port" for messages; the database when it is not the user's default.
    QString anzeigename() const
    {
        return server + u':' + QString::number(port);
    }
};
