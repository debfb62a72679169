#include "platform/druckausgabe.h"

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
    return true;
}

void AufgezeichneteDruckausgabe::leeren()
{
    m_geoeffnet.clear();
    m_laeufe.clear();
}
