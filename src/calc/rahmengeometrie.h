#pragma once

#include "calc/rahmenmasse.h"

#include <string_view>
#include <utility>

// Everything the frame geometry needs, already converted to numbers.
struct Rahmeneingaben {
    int Rahmentyp = 0;
    int Fahrstil = 0;
    int Geschlecht = 0;
    double Koerpergroesse = 0;
    double Armlaenge = 0;
    double Unterarmlaenge = 0; // must be entered, enters no formula
    double Innenbeinlaenge = 0;
    double Oberschlaenge = 0;
    double Unterschlaenge = 0;
    double Rumpflaenge = 0;    // must be entered, enters no formula
    double Schulterbreite = 0;
    double alpha = 0;
    double beta = 0;
    double b = 0;
    double f = 0;
    double Federgabel = 0;     // fork raise; only kinds 2 and 3 use it
};

// A value beyond the largest double is a fault like a zero divisor: it must
// not reach a result as INF.
enum class Rechenfehler { keiner, DivisionDurchNull, UngueltigeOperation, Ueberlauf };

// "Gleitkommadivision durch Null" / "Ungültige Gleitkommaoperation" /
// "Gleitkommaüberlauf" (UTF-8); empty for keiner.
std::string_view Fehlertext(Rechenfehler fehler);

struct Rechenergebnis {
    TRahmenmasse masse;
    Rechenfehler fehler = Rechenfehler::keiner;
};

// Called the moment a step computes a result, in the order of the steps.
struct ErgebnisMelder {
    void (*aufruf)(void* kontext, Ergebnis e, double wert) = nullptr;
    void* kontext = nullptr;
    void operator()(Ergebnis e, double wert) const
    {
        if (aufruf)
            aufruf(kontext, e, wert);
    }
};

// Runs the 25 steps. A fault ends the run; every result computed before it stays
// in the returned record. A Rahmentyp outside 0..5 computes nothing.
Rechenergebnis berechneRahmen(const Rahmeneingaben& e, ErgebnisMelder melder = {});

template <class F>
Rechenergebnis berechneRahmenMit(const Rahmeneingaben& e, F&& beiErgebnis)
{
    ErgebnisMelder melder{[](void* k, Ergebnis erg, double wert) { (*static_cast<std::remove_reference_t<F>*>(k))(erg, wert); },
                          const_cast<void*>(static_cast<const void*>(&beiErgebnis))};
    return berechneRahmen(e, melder);
}

// Stem length of step 25.
double Vorbaulaenge(double koerpergroesse);
