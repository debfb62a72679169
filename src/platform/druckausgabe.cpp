/*
 * Records report runs for tests instead of printing: each opened project file name, each job as
 * passed, and a copy of each job's data connections taken at the moment of the run.
 */
#include "platform/druckausgabe.h"

#include "platform/berichtsdaten.h"

std::shared_ptr<const Berichtsprojektinhalt> AufgezeichneteDruckausgabe::oeffne(const QString& projektdatei, bool)
{
    m_geoeffnet.append(projektdatei);
    auto projekt = std::make_shared<Berichtsprojektinhalt>();
    projekt->datei = projektdatei;
    return projekt;
}

bool AufgezeichneteDruckausgabe::fuehreAus(const Berichtsauftrag& auftrag)
{
    m_laeufe.append(auftrag);
    QHash<QString, std::shared_ptr<const Berichtsdaten>> daten;
    for (const Datenverbindung& v : auftrag.verbindungen) {
        if (v.daten)
            daten.insert(v.name, v.daten->festhalten());
    }
    m_daten.append(daten);
    return true;
}

std::shared_ptr<const Berichtsdaten> AufgezeichneteDruckausgabe::daten(qsizetype lauf, const QString& name) const
{
    // An out-of-range run or an unknown name gives null.
    return lauf >= 0 && lauf < m_daten.size() ? m_daten[lauf].value(name) : nullptr;
}

void AufgezeichneteDruckausgabe::leeren()
{
    m_geoeffnet.clear();
    m_laeufe.clear();
    m_daten.clear();
}
