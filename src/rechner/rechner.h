#pragma once

#include "calc/rahmengeometrie.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The frame parameters of one rider as the settings hold them: texts, converted
// the way the program converts them (alpha, beta, b and the fork raise leniently,
// f strictly).
struct Parametertexte {
    std::string alpha;
    std::string beta;
    std::string b;
    std::string f;
    std::string Federgabel;
    // Where f came from, named in the message when it is not a number
    // (the setting "E_hobby_f", the option "--f", the column "f").
    std::string fHerkunft = "f";
};

// Parameter texts given on the command line; each one given wins over the settings.
struct Parametervorgaben {
    std::optional<std::string> alpha, beta, b, f, Federgabel;
};

// Supplies the dealer's parameter texts for a bike kind and riding style.
using Parameterquelle = std::function<Parametertexte(int rahmentyp, int fahrstil)>;

// Turns parameter texts into numbers; an f that is not a well-formed number
// gives a German message naming the setting instead.
struct Parameterzahlen {
    double alpha = 0, beta = 0, b = 0, f = 0, Federgabel = 0;
};
std::optional<Parameterzahlen> Parameter_umwandeln(const Parametertexte& texte, std::string& fehler);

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
