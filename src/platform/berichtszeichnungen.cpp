/*
 * Keeps report drawings by name in one hash: an SVG path is read into a picture at its first
 * lookup and cached, while a drawing routine is turned into a picture when it is registered.
 */
#include "platform/berichtszeichnungen.h"

void Berichtszeichnungen::registriere(const QString& name, const QString& svgPfad)
{
    // A name registered again replaces its earlier entry.
    m_eintraege.insert(name, Eintrag{svgPfad, std::nullopt, false});
}

void Berichtszeichnungen::registriere(const QString& name, QSizeF groesse, Berichtsbild::Zeichner zeichner)
{
    m_eintraege.insert(name, Eintrag{QString(), Berichtsbild::ausZeichner(groesse, std::move(zeichner)), true});
}

std::optional<Berichtsbild> Berichtszeichnungen::bild(const QString& name) const
{
    const auto stelle = m_eintraege.find(name);
    if (stelle == m_eintraege.end())
        return std::nullopt;
    if (!stelle->gelesen) {
        stelle->bild = Berichtsbild::ausDatei(stelle->svgPfad);
        stelle->gelesen = true;
    }
    return stelle->bild;
}
