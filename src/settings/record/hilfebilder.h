#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

enum class Bildvariante;

// The guidance pictures of the eight measurement fields: one bitmap file per
// field and picture variant, for Mensch one per gender. The main window loads
// them from the program directory, tools/bilder draws exactly these (its build
// takes the quoted bitmap names from this file, so keep each name a plain
// quoted literal here), and the tests check them.
struct Hilfebildsatz {
    std::string_view feld;       // objectName of the measurement field
    std::string_view standard;   // Bildvariante::Standard
    std::string_view messsystem; // Bildvariante::Messsystem
    std::string_view frau;       // Bildvariante::Mensch, weiblich
    std::string_view mann;       // Bildvariante::Mensch, männlich
};

inline constexpr std::array<Hilfebildsatz, 8> Hilfebildsaetze{{
    {"Koerperl", "kgroesse1.bmp", "kgroesse.bmp", "Frau_kg_k.bmp", "Mann_kg_k.bmp"},
    {"Arml", "armlaenge1.bmp", "armlaenge.bmp", "Frau_al_k.bmp", "Mann_al_k.bmp"},
    {"Unterarml", "uarmlaenge1.bmp", "uarmlaenge.bmp", "Frau_ual_k.bmp", "Mann_ual_k.bmp"},
    {"Innenbeinl", "Innenbeinlaenge1.bmp", "Innenbeinlaenge.bmp", "Frau_ib_k.bmp", "Mann_ib_k.bmp"},
    {"Oberschenkel", "Oberschenkellaenge1.bmp", "Oberschenkellaenge.bmp", "Frau_ol_k.bmp", "Mann_ol_k.bmp"},
    {"Unterschenkel", "Unterschenkellaenge1.bmp", "Unterschenkellaenge.bmp", "Frau_ul_k.bmp", "Mann_ul_k.bmp"},
    {"Rumpfl", "Rumpflaenge1.bmp", "Rumpflaenge.bmp", "Frau_rl_k.bmp", "Mann_rl_k.bmp"},
    {"Schulterl", "Schulterbreite1.bmp", "Schulterbreite.bmp", "Frau_sb_k.bmp", "Mann_sb_k.bmp"},
}};

inline constexpr std::size_t AnzahlHilfebilder = 4 * Hilfebildsaetze.size();

// All file names, field by field: Standard, Messsystem, Frau, Mann.
constexpr std::array<std::string_view, AnzahlHilfebilder> AlleHilfebilder()
{
    std::array<std::string_view, AnzahlHilfebilder> namen{};
    std::size_t i = 0;
    for (const Hilfebildsatz& s : Hilfebildsaetze)
        for (std::string_view n : {s.standard, s.messsystem, s.frau, s.mann})
            namen[i++] = n;
    return namen;
}

// The file of a field ("Koerperl", ...) for a variant and a gender (0 weiblich,
// 1 männlich, -1 none); empty for any other field and for Mensch without a gender.
QString Hilfebilddatei(const QString& feld, Bildvariante variante, int geschlecht);
