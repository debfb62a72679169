#pragma once

#include "rechner/rechner.h"

class TBerechnungsParameter;

// The dealer's parameters as the program takes them, from the settings record.
// The record must outlive the returned source.
Parameterquelle ParameterquelleAus(const TBerechnungsParameter& parameter);
