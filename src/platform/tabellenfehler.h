#pragma once

#include "platform/fehler.h"

#include <QString>

// An error of the table layer. Every operation of Tabelle, Datenmenge and
// Aliasregister that can fail throws this; text() is a German sentence that a
// window shows as it is (Meldungen::fehler), or the window shows its own
// missing-table message when tabelleNichtVerfuegbar() holds.
class Tabellenfehler : public Fehler {
public:
    enum class Art {
        DateiFehlt,      // no file of the table in the directory
        DateiLeer,       // a file of 0 bytes
        KeineDatenbank,  // not an SQLite database, or damaged
        TabelleFehlt,    // a database without the table
        FeldFehlt,       // the table lacks one of its fields
        AliasUnbekannt,  // the alias is registered nowhere
        Aliasdatei,      // the alias registry's file cannot be read or written
        IndexFehlt,      // no such index in the table file
        NurLesen,        // a change to a read-only data set (a query result)
        KeinDatensatz,   // the operation needs a current record
        Zustand,         // not possible in the data set's present state
        Gesperrt,        // another program holds the table locked
        Geaendert,       // another program copy changed the record since it was read
        Datenbank,       // any other error that the store reported
        Verbindung,      // the database server cannot be reached, refused the login or dropped the connection
        KennwortFehlt,   // the database server wants a password that was not given
        KennwortFalsch,  // the database server refused the password (or does not know the user)
        Rechte,          // the server's user lacks a right on the table
    };

    Tabellenfehler(Art art, const QString& text, int ergebniscode = 0);
    Tabellenfehler(Art art, const QString& text, QString ursache);

    Art art() const { return m_art; }
    // SQLite's result code when SQLite reported the error, else 0.
    int ergebniscode() const { return m_ergebniscode; }
    // The cause alone, as a German clause, for a sentence of the caller's own.
    const QString& ursache() const { return m_ursache; }

    // A German sentence for an SQLite result code (plain or extended): a lock of
    // another program, a write-protected file, a full disk, a damaged file, ...
    // SQLite's own English text is never shown.
    static QString SqliteText(int ergebniscode, const QString& tabelle);
    // The cause alone, as a German clause ("die Datei ist beschädigt").
    static QString SqliteUrsache(int ergebniscode);
    // The error for an SQLite result code: Art::Gesperrt for a lock, else `art`.
    static Tabellenfehler AusSqlite(int ergebniscode, const QString& tabelle, Art art = Art::Datenbank);
    static bool IstSperre(int ergebniscode);
    // The error for a database server's SQLSTATE on a statement about `tabelle`.
    static Tabellenfehler AusServer(const QString& sqlstate, const QString& tabelle, const QString& server,
                                    const QString& benutzer);
    static QString ServerUrsache(const QString& sqlstate);

    // The table could not be opened at all (missing, empty, not a database,
    // without its table or a field; the server not reachable or without the
    // right to read it). A locked table is not among them: it is there, only
    // busy for the moment.
    bool tabelleNichtVerfuegbar() const;

private:
    Art m_art;
    int m_ergebniscode;
    QString m_ursache;
};
