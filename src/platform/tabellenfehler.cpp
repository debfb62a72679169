/*
 * Builds the table errors: each carries a kind (Art), a German sentence for the user and a shorter
 * German cause. SQLite result codes are mapped first by their extended code and then by their
 * primary code (the low 8 bits). Server SQLSTATEs are mapped through a table and then by their
 * class prefix. AusSqlite and AusServer give locks the kind Gesperrt, whatever kind the caller
 * passed in.
 */
#include "platform/tabellenfehler.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// With a non-zero code the cause is derived from it; with code 0 the cause is the text itself.
Tabellenfehler::Tabellenfehler(Art art, const QString& text, int ergebniscode)
    : Fehler(text), m_art(art), m_ergebniscode(ergebniscode), m_ursache(ergebniscode ? SqliteUrsache(ergebniscode) : text)
{
}

// For server errors: there is no SQLite code, and the cause is passed in ready-made.
Tabellenfehler::Tabellenfehler(Art art, const QString& text, QString ursache)
    : Fehler(text), m_art(art), m_ergebniscode(0), m_ursache(std::move(ursache))
{
}

// These kinds mean the table cannot be used at all (missing, wrong file, no connection, login or
// rights); Gesperrt, Datenbank and any other kind return false.
bool Tabellenfehler::tabelleNichtVerfuegbar() const
{
    switch (m_art) {
    case Art::DateiFehlt:
    case Art::DateiLeer:
    case Art::KeineDatenbank:
    case Art::TabelleFehlt:
    case Art::FeldFehlt:
    case Art::AliasUnbekannt:
    case Art::Verbindung:
    case Art::KennwortFehlt:
    case Art::KennwortFalsch:
    case Art::Rechte:
        return true;
    default:
        return false;
    }
}

bool Tabellenfehler::IstSperre(int ergebniscode)
{
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT (517 = 5 + 2·256) gives 5,
    // SQLITE_BUSY.
    const int primaer = ergebniscode & 0xFF;
    return primaer == SQLITE_BUSY || primaer == SQLITE_LOCKED;
}

QString Tabellenfehler::SqliteUrsache(int ergebniscode)
{
    // Extended codes are checked first because they give a finer cause: SQLITE_IOERR_READ (266)
    // reads "kann nicht gelesen werden" rather than the general IOERR sentence.
    switch (ergebniscode) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return u"die Datei kann nicht gelesen werden"_s;
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
        return u"die Datei kann nicht geschrieben werden"_s;
    case SQLITE_CANTOPEN_ISDIR:
        return u"an ihrer Stelle liegt ein Verzeichnis"_s;
    default:
        break;
    }
    switch (ergebniscode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    // SQLITE_PROTOCOL reads as a lock here, but IstSperre does not count it, so AusSqlite keeps
    // the caller's kind for it.
    case SQLITE_PROTOCOL:
        return u"sie ist von einem anderen Programm gesperrt"_s;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return u"die Datei ist schreibgeschützt"_s;
    case SQLITE_FULL:
        return u"der Datenträger ist voll"_s;
    case SQLITE_NOLFS:
    case SQLITE_TOOBIG:
        return u"die Datei oder ein Wert ist zu groß"_s;
    case SQLITE_CORRUPT:
        return u"die Datei ist beschädigt"_s;
    case SQLITE_NOTADB:
        return u"die Datei ist keine Datenbank"_s;
    case SQLITE_IOERR:
        return u"beim Lesen oder Schreiben der Datei ist ein Fehler aufgetreten"_s;
    case SQLITE_CANTOPEN:
        return u"die Datei kann nicht geöffnet werden"_s;
    case SQLITE_NOMEM:
        return u"der Arbeitsspeicher reicht nicht aus"_s;
    case SQLITE_CONSTRAINT:
        return u"der Datensatz verletzt eine Regel der Tabelle"_s;
    case SQLITE_SCHEMA:
        return u"der Aufbau der Tabelle wurde inzwischen geändert"_s;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return u"der Vorgang wurde abgebrochen"_s;
    case SQLITE_MISMATCH:
        return u"ein Wert hat nicht die Art seines Feldes"_s;
    case SQLITE_ERROR:
        return u"die Anweisung passt nicht zum Aufbau der Tabelle"_s;
    default:
        // The full code is shown, extended bits included.
        return u"die Datenbank meldet den Fehler Nr. %1"_s.arg(ergebniscode);
    }
}

QString Tabellenfehler::SqliteText(int ergebniscode, const QString& tabelle)
{
    // Five primary codes have sentences of their own; every other code, SQLITE_AUTH among them,
    // takes the general sentence with SqliteUrsache's cause.
    switch (ergebniscode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Die Tabelle %1 ist gerade von einem anderen Programm oder Arbeitsplatz gesperrt. Bitte versuchen Sie es noch einmal."_s
            .arg(tabelle);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return u"Die Tabelle %1 kann nicht geändert werden, die Datei ist schreibgeschützt."_s.arg(tabelle);
    case SQLITE_FULL:
        return u"Die Tabelle %1 kann nicht geschrieben werden, der Datenträger ist voll."_s.arg(tabelle);
    case SQLITE_CORRUPT:
        return u"Die Tabelle %1 ist beschädigt."_s.arg(tabelle);
    case SQLITE_NOTADB:
        return u"Die Datei der Tabelle %1 ist keine Datenbank oder ist beschädigt."_s.arg(tabelle);
    default:
        return u"Fehler in der Tabelle %1: %2."_s.arg(tabelle, SqliteUrsache(ergebniscode));
    }
}

Tabellenfehler Tabellenfehler::AusSqlite(int ergebniscode, const QString& tabelle, Art art)
{
    // Because the code is kept, m_ursache becomes SqliteUrsache(ergebniscode).
    return Tabellenfehler(IstSperre(ergebniscode) ? Art::Gesperrt : art, SqliteText(ergebniscode, tabelle), ergebniscode);
}

QString Tabellenfehler::ServerUrsache(const QString& sqlstate)
{
    // An exact SQLSTATE match in this table wins; only then are class prefixes (the first
    // characters) tried.
    static const struct {
        const char* zustand;
        const char* ursache;
    } ursachen[] = {
        {"55P03", "sie ist von einem anderen Arbeitsplatz gesperrt"},
        {"40P01", "sie ist von einem anderen Arbeitsplatz gesperrt"},
        {"40001", "ein anderer Arbeitsplatz hat sie zugleich geändert"},
        {"42501", "dem Benutzer fehlt das Recht dazu"},
        {"42P01", "die Tabelle fehlt in der Datenbank"},
        {"57014", "der Vorgang wurde abgebrochen"},
        {"53100", "der Datenträger des Datenbankservers ist voll"},
        {"53200", "der Arbeitsspeicher des Datenbankservers reicht nicht aus"},
        {"22001", "ein Text ist länger als sein Feld"},
        {"22P02", "ein Wert hat nicht die Art seines Feldes"},
        {"42804", "ein Wert hat nicht die Art seines Feldes"},
        {"42883", "ein Wert hat nicht die Art seines Feldes"},
        {"25006", "die Verbindung darf nur lesen"},
        {"42601", "die Anweisung passt nicht zum Aufbau der Tabelle"},
        {"42703", "die Anweisung passt nicht zum Aufbau der Tabelle"},
    };
    // For example, "23505" is not listed, so it falls to the class 23 check below and reads as a
    // broken table rule.
    for (const auto& u : ursachen)
        if (sqlstate == QLatin1StringView(u.zustand))
            return QString::fromUtf8(u.ursache);
    if (sqlstate.startsWith(u"23"_s))
        return u"der Datensatz verletzt eine Regel der Tabelle"_s;
    if (sqlstate.startsWith(u"08"_s) || sqlstate.startsWith(u"57P"_s))
        return u"die Verbindung zum Datenbankserver ist unterbrochen"_s;
    // An unknown state is shown as it came.
    return u"der Datenbankserver meldet den Fehler %1"_s.arg(sqlstate);
}

Tabellenfehler Tabellenfehler::AusServer(const QString& sqlstate, const QString& tabelle, const QString& server,
                                         const QString& benutzer)
{
    const QString ursache = ServerUrsache(sqlstate);
    // These three states are treated as locks (Gesperrt), whose sentence asks the user to try
    // again.
    if (sqlstate == u"55P03"_s || sqlstate == u"40P01"_s || sqlstate == u"40001"_s)
        return Tabellenfehler(Art::Gesperrt,
                              u"Die Tabelle %1 ist gerade von einem anderen Programm oder Arbeitsplatz gesperrt. Bitte versuchen Sie es noch einmal."_s
                                  .arg(tabelle),
                              ursache);
    // A missing right names both the user and the server.
    if (sqlstate == u"42501"_s)
        return Tabellenfehler(Art::Rechte,
                              u"Der Benutzer „%1“ hat auf dem Datenbankserver „%2“ nicht das Recht dazu (Tabelle %3)."_s.arg(
                                  benutzer, server, tabelle),
                              ursache);
    if (sqlstate == u"42P01"_s)
        return Tabellenfehler(Art::TabelleFehlt,
                              u"Die Tabelle %1 fehlt in der Datenbank auf dem Datenbankserver „%2“."_s.arg(tabelle, server),
                              ursache);
    // The same prefixes as in ServerUrsache give Art::Verbindung, so the error counts as
    // tabelleNichtVerfuegbar().
    if (sqlstate.startsWith(u"08"_s) || sqlstate.startsWith(u"57P"_s))
        return Tabellenfehler(Art::Verbindung,
                              u"Die Verbindung zum Datenbankserver „%1“ ist unterbrochen. Bitte versuchen Sie es noch einmal."_s.arg(
                                  server),
                              ursache);
    // Anything else is a general Datenbank error, with the cause inside its sentence.
    return Tabellenfehler(Art::Datenbank,
                          u"Fehler in der Tabelle %1 auf dem Datenbankserver „%2“: %3."_s.arg(tabelle, server, ursache),
                          ursache);
}
