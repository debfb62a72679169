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
        Datenbank,       // any other error that SQLite reported
    };

    Tabellenfehler(Art art, const QString& text, int ergebniscode = 0);

    Art art() const { return m_art; }
    // SQLite's result code when SQLite reported the error, else 0.
    int ergebniscode() const { return m_ergebniscode; }

    // A German sentence for an SQLite result code (plain or extended): a lock of
    // another program, a write-protected file, a full disk, a damaged file, ...
    // SQLite's own English text is never shown.
    static QString SqliteText(int ergebniscode, const QString& tabelle);
    // The cause alone, as a German clause ("die Datei ist beschädigt").
    static QString SqliteUrsache(int ergebniscode);
    // The error for an SQLite result code: Art::Gesperrt for a lock, else `art`.
    static Tabellenfehler AusSqlite(int ergebniscode, const QString& tabelle, Art art = Art::Datenbank);
    static bool IstSperre(int ergebniscode);

    // The table could not be opened at all (missing, empty, not a database,
    // without its table or a field). A locked table is not among them: it is
    // there, only busy for the moment.
    bool tabelleNichtVerfuegbar() const;

private:
    Art m_art;
    int m_ergebniscode;
};
