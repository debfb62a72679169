/*
 * Makes a Parameterquelle whose calls read the record's texts per type and style.
 */
#include "rechner/einstellungsquelle.h"

#include "settings/record/berechnungseingabe.h"

Parameterquelle ParameterquelleAus(const TBerechnungsParameter& parameter)
{
    return [&parameter](int rahmentyp, int fahrstil) { return ParametertexteFuer(parameter, rahmentyp, fahrstil); };
}
