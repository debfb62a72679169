#include "platform/tabellenfehler.h"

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
