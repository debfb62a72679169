#include "platform/tabellenfehler.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

Tabellenfehler::Tabellenfehler(Art art, const QString& text)
    : std::runtime_error(text.toStdString()), m_art(art), m_text(text)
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

QString Tabellenfehler::SqliteText(int ergebniscode, const QString& tabelle, const QString& meldung)
{
    switch (ergebniscode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Die Tabelle %1 ist gerade von einem anderen Arbeitsplatz gesperrt. Bitte versuchen Sie es noch einmal."_s
            .arg(tabelle);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return u"Die Tabelle %1 kann nicht geändert werden, die Datei ist schreibgeschützt."_s.arg(tabelle);
    case SQLITE_FULL:
        return u"Die Tabelle %1 kann nicht geschrieben werden, der Datenträger ist voll."_s.arg(tabelle);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"Die Tabelle %1 ist beschädigt (%2)."_s.arg(tabelle, meldung);
    case SQLITE_IOERR:
        return u"Lese- oder Schreibfehler in der Tabelle %1 (%2)."_s.arg(tabelle, meldung);
    default:
        return u"Fehler in der Tabelle %1: %2"_s.arg(tabelle, meldung);
    }
}
