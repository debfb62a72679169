#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the user enters about a rider. Measurements stay the typed texts.
struct TFahrerdaten {
    std::string Name;
    int Fahrstil = 0;   // 0 Profi/Amateur, 1 Hobby, 2 gelegentlich, -1 none chosen
    int Geschlecht = 0; // 0 weiblich, 1 männlich, -1 none chosen
    int Rahmentyp = 0;  // 0..5, see Rahmentyp below; -1 none chosen
    std::string Koerpergroesse;
    std::string Armlaenge;
    std::string Unterarmlaenge;
    std::string Innenbeinlaenge;
    std::string Oberschlaenge;
    std::string Unterschlaenge;
    std::string Rumpflaenge;
    std::string Schulterbreite;
};

namespace Rahmentyp {
inline constexpr int Rennrad = 0;
inline constexpr int HardtailMTB = 1;
inline constexpr int MTBFedergabel = 2;
inline constexpr int FullsuspensionMTB = 3;
inline constexpr int SportTourenbike = 4;
inline constexpr int Trekkingrad = 5;
inline constexpr int Anzahl = 6;
} // namespace Rahmentyp

// The nineteen results in the order of the result panel's rows.
enum class Ergebnis : std::size_t {
    rh, sh, ol, rl, rl1, sl, d, c, f, b, vl, hl, Rst, vorbau,
    alpha, beta, delta, gamma, epsilon
};
inline constexpr std::size_t AnzahlErgebnisse = 19;

struct ErgebnisBeschreibung {
    Ergebnis ergebnis;
    std::string_view feld;         // field name of TRahmenmasse ("rh", "Rst", ...)
    std::string_view beschriftung; // row caption (UTF-8); angles: "Winkel"
    std::string_view griechisch;   // Greek letter of an angle row, else empty
    bool winkel;                   // unit "°" instead of "mm"
    std::string_view wertLabel;    // value label ("l_rh", "Lf", "W_a", ...)
    std::string_view ergebnisFeld; // hidden result field, empty where there is none
    int breite;
    int nachkomma;
};

const std::array<ErgebnisBeschreibung, AnzahlErgebnisse>& Ergebnisbeschreibungen();
const ErgebnisBeschreibung& Beschreibung(Ergebnis e);

// The computed frame. Each result either was computed by the current calculation
// or was not (then the panel keeps what it showed).
class TRahmenmasse {
public:
    void setze(Ergebnis e, double wert) { m_werte[static_cast<std::size_t>(e)] = wert; }
    bool berechnet(Ergebnis e) const { return m_werte[static_cast<std::size_t>(e)].has_value(); }
    std::optional<double> wert(Ergebnis e) const { return m_werte[static_cast<std::size_t>(e)]; }

private:
    std::array<std::optional<double>, AnzahlErgebnisse> m_werte{};
};

// Text forms of one result (display rule).
std::string Nummerntext(Ergebnis e, double wert);   // number text, padded
std::string Labeltext(Ergebnis e, double wert);     // number text + " mm" or "°"
std::string Ergebnisfeldtext(Ergebnis e, double wert); // hidden result field: number text alone
