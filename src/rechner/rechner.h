#pragma once

#include "calc/rahmengeometrie.h"
#include "settings/record/berechnungseingabe.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Parameter texts given on the command line; each one given wins over the settings.
struct Parametervorgaben {
    std::optional<std::string> alpha, beta, b, f, Federgabel;
};

// Supplies the dealer's parameter texts for a bike kind and riding style.
using Parameterquelle = std::function<Parametertexte(int rahmentyp, int fahrstil)>;

// Output of one rider, in the order of the result panel; uncomputed results are left out.
std::string AusgabeZeilen(const Rechenergebnis& r);
std::string AusgabeJson(const Rechenergebnis& r);

// The whole calculator; returns the exit status.
//   0  every rider computed
//   1  bad options or input (messages on `fehlerausgabe`)
//   2  the input could not be read or the output not be written
//   3  a rider's calculation ended with an arithmetic fault
int RechnerAusfuehren(const std::vector<std::string>& argumente, const Parameterquelle& quelle, std::FILE* eingabe,
                      std::FILE* ausgabe, std::FILE* fehlerausgabe);

// CSV batch from `eingabe` to `ausgabe`, one record at a time; used by the
// calculator and the benchmark.
int CsvStapel(std::FILE* eingabe, std::FILE* ausgabe, std::FILE* fehlerausgabe, const Parameterquelle& quelle,
              const Parametervorgaben& vorgaben);
