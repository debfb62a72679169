#include "platform/tabellenfehler.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

Tabellenfehler::Tabellenfehler(Art art, const QString& text, int ergebniscode)
    : Fehler(text), m_art(art), m_ergebniscode(ergebniscode)
{
}

bool Tabellenfehler::tabelleNichtVerfuegbar() const
{
    switch (m_art) {
    case Art::DateiFehlt:
    case Art::DateiLeer:
    case Art::KeineDatenbank:
    case Art::TabelleFehlt:
    case Art::FeldFehlt:
    case Art::AliasUnbekannt:
        return true;
    default:
        return false;
    }
}

bool Tabellenfehler::IstSperre(int ergebniscode)
{
    const int primaer = ergebniscode & 0xFF;
    return primaer == SQLITE_BUSY || primaer == SQLITE_LOCKED;
}

QString Tabellenfehler::SqliteUrsache(int ergebniscode)
{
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
        return u"die Datenbank meldet den Fehler Nr. %1"_s.arg(ergebniscode);
    }
}

QString Tabellenfehler::SqliteText(int ergebniscode, const QString& tabelle)
{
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
    return Tabellenfehler(IstSperre(ergebniscode) ? Art::Gesperrt : art, SqliteText(ergebniscode, tabelle), ergebniscode);
}
