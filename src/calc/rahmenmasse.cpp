/*
 * Gives each of the nineteen results a fixed description (captions, label names, width and
 * decimals) and turns a result's value into its display texts. Beschreibung looks a row up by the
 * enum's numeric value. Nummerntext pads and rounds through Zahltext, and the other two text forms
 * build on it.
 */
#include "calc/rahmenmasse.h"

#include "calc/zahltext.h"

namespace {

using namespace std::string_view_literals;

// Rows must keep the order of Ergebnis, since the enum value is the row index; for example,
// Ergebnis::f is 8, the ninth row. Only sh and vorbau have no hidden result field, and vorbau
// shows no decimals.
constexpr std::array<ErgebnisBeschreibung, AnzahlErgebnisse> beschreibungen{{
    {Ergebnis::rh, "rh"sv, "Rahmenhöhe (rh):"sv, ""sv, false, "l_rh"sv, "l_rh_erg"sv, 6, 2},
    {Ergebnis::sh, "sh"sv, "Sattelhöhe:"sv, ""sv, false, "l_sh"sv, ""sv, 6, 2},
    {Ergebnis::ol, "ol"sv, "Oberrohrlänge (ol):"sv, ""sv, false, "l_ol"sv, "l_ol_erg"sv, 8, 2},
    {Ergebnis::rl, "rl"sv, "Rahmenlänge (rl):"sv, ""sv, false, "l_rl"sv, "l_rl_erg"sv, 6, 2},
    {Ergebnis::rl1, "rl1"sv, "Rahmenlänge (rl1):"sv, ""sv, false, "l_rl1"sv, "l_rl1_erg"sv, 6, 2},
    {Ergebnis::sl, "sl"sv, "Steuerrohrlänge (sl):"sv, ""sv, false, "l_sl"sv, "l_sl_erg"sv, 6, 2},
    {Ergebnis::d, "d"sv, "Länge (d):"sv, ""sv, false, "l_d"sv, "l_d_erg"sv, 6, 2},
    {Ergebnis::c, "c"sv, "Länge (c):"sv, ""sv, false, "l_c"sv, "l_c_erg"sv, 6, 2},
    {Ergebnis::f, "f"sv, "Tretlagerhöhe (f):"sv, ""sv, false, "Lf"sv, "l_f_erg"sv, 6, 2},
    {Ergebnis::b, "b"sv, "Gabelvorlauf (b):"sv, ""sv, false, "L_b"sv, "l_b_erg"sv, 6, 2},
    {Ergebnis::vl, "vl"sv, "Abstand (vl):"sv, ""sv, false, "L_vl"sv, "l_vl_erg"sv, 6, 2},
    {Ergebnis::hl, "hl"sv, "Kettenstrebe (hl):"sv, ""sv, false, "L_hl"sv, "l_hl_erg"sv, 6, 2},
    {Ergebnis::Rst, "Rst"sv, "ges. Rahmen (Rst):"sv, ""sv, false, "L_Rst"sv, "l_Rst_erg"sv, 6, 2},
    {Ergebnis::vorbau, "vorbau"sv, "Vorbaulänge:"sv, ""sv, false, "l_vorbau"sv, ""sv, 6, 0},
    {Ergebnis::alpha, "alpha"sv, "Winkel"sv, "α"sv, true, "W_a"sv, "W_a_erg"sv, 4, 2},
    {Ergebnis::beta, "beta"sv, "Winkel"sv, "β"sv, true, "W_b"sv, "W_b_erg"sv, 4, 2},
    {Ergebnis::delta, "delta"sv, "Winkel"sv, "δ"sv, true, "W_d"sv, "W_d_erg"sv, 6, 2},
    {Ergebnis::gamma, "gamma"sv, "Winkel"sv, "γ"sv, true, "W_g"sv, "W_g_erg"sv, 6, 2},
    {Ergebnis::epsilon, "epsilon"sv, "Winkel"sv, "ε"sv, true, "W_e"sv, "W_e_erg"sv, 4, 2},
}};

} // namespace

const std::array<ErgebnisBeschreibung, AnzahlErgebnisse>& Ergebnisbeschreibungen()
{
    return beschreibungen;
}

const ErgebnisBeschreibung& Beschreibung(Ergebnis e)
{
    return beschreibungen[static_cast<std::size_t>(e)];
}

std::string Nummerntext(Ergebnis e, double wert)
{
    const auto& b = Beschreibung(e);
    // For example, rh = 54.3 with width 6 and 2 decimals gives " 54.30"; a longer text is not cut.
    return Zahltext(wert, b.breite, b.nachkomma);
}

std::string Labeltext(Ergebnis e, double wert)
{
    std::string text = Nummerntext(e, wert);
    // Angles get "°" with no blank, so alpha = 73.5 gives "73.50°"; lengths get " mm".
    text += Beschreibung(e).winkel ? "°" : " mm";
    return text;
}

std::string Ergebnisfeldtext(Ergebnis e, double wert)
{
    return Nummerntext(e, wert);
}
