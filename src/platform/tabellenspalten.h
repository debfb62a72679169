#pragma once

#include <array>

// The column of each field of the three tables, in table order: windows, grids
// and generators name a field by these, never by looking its name up. The
// schema's field lists (tabellenschema.cpp) follow the same order; a test
// compares the two.

namespace FrahmenSpalte {
enum Spalte : int {
    Zaehler,
    BestNr,
    Typ,
    Hersteller,
    Modell,
    Rahmenhoehe,
    Oberrohrlaenge,
    Rahmenlaenge,
    Rahmenlaenge1,
    Steuerrohrlaenge,
    Laenge,
    Gabelvorlauf,
    Abstandvl,
    Kettenstrebe,
    GesRahmenlaenge,
    WinkelA,
    WinkelB,
    WinkelD,
    WinkelG,
    WinkelE,
    Bild,
    Notizen,
    Anzahl
};

// The fields that hold a frame dimension or an angle, Rahmenhoehe ... WinkelE:
// the ones with the number key filter and two decimals in the sample catalogue.
inline constexpr std::array<Spalte, WinkelE - Rahmenhoehe + 1> Massfelder{
    Rahmenhoehe,  Oberrohrlaenge, Rahmenlaenge, Rahmenlaenge1,   Steuerrohrlaenge,
    Laenge,       Gabelvorlauf,   Abstandvl,    Kettenstrebe,    GesRahmenlaenge,
    WinkelA,      WinkelB,        WinkelD,      WinkelG,         WinkelE,
};

inline constexpr bool IstMassfeld(int spalte) { return spalte >= Rahmenhoehe && spalte <= WinkelE; }
} // namespace FrahmenSpalte

namespace KDatenSpalte {
enum Spalte : int {
    Zaehler,
    Name,
    Fahrstil,
    Geschlecht,
    Rahmen,
    Koerpergroesse,
    Armlaenge,
    Innenbeinlaenge,
    Rumpflaenge,
    Schulterbreite,
    Oberschlaenge,
    Unterschlaenge,
    Unterarmlaenge,
    Namen,
    Vorname,
    Strasse,
    PLZ,
    Wohnort,
    Telefon,
    Telefax,
    Email, // the field is called "E-mail"
    Bemerkung,
    Anzahl
};
} // namespace KDatenSpalte

namespace LogoSpalte {
enum Spalte : int { Logo, Anzahl };
} // namespace LogoSpalte
