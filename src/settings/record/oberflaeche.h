#pragma once

#include "platform/farbtext.h"

#include <QString>

#include <array>
#include <optional>

class Einstellungsdatei;
class Meldungen;

// The appearance colours of section "Oberflaeche" as colour texts ("clAqua",
// "clNavy", a number). Like every reader of the settings file the record keeps
// nothing between uses: Lesen() takes what is in the file now.
class TOberflaeche {
public:
    enum class Farbe {
        Hintergrundaktiv,             // background of the entry field that has the focus
        Hintergrundinaktiv,           // background of an entry field after leaving it
        SchriftfarbeBezeichnung,      // text of the entry area's captions
        SchriftfarbeberechneteFelder, // text of the result panel
        BDaten,                       // text of the result sheet; set only by editing the file
    };
    static constexpr int AnzahlFarben = 5;
    static constexpr std::array<Farbe, AnzahlFarben> AlleFarben{
        Farbe::Hintergrundaktiv, Farbe::Hintergrundinaktiv, Farbe::SchriftfarbeBezeichnung,
        Farbe::SchriftfarbeberechneteFelder, Farbe::BDaten};

    // "Oberflaeche"
    static QString Abschnitt();
    // "Hintergrundaktiv_ColorValue", ...
    static QString Schluessel(Farbe farbe);
    // "clAqua", "clYellow", "clNavy", "clTeal", "clBlack"
    static QString Standard(Farbe farbe);

    // The five texts as the file holds them now, each missing key with its
    // default. One read; throws DateiFehler on an input/output error.
    static TOberflaeche Lesen(const Einstellungsdatei& datei);
    // One colour as the windows read it at the moment they need it: an
    // input/output error shows the load-error message and the default applies;
    // no value for a text that names no colour (the control keeps its own).
    static std::optional<Farbwert> FarbeLesen(const Einstellungsdatei& datei, Farbe farbe, Meldungen& meldungen);

    // Writes the four colours of the appearance window in one atomic write;
    // "BDaten_ColorValue" is left as the file has it. Throws DateiFehler.
    // The one writer of these keys: the appearance window's form storage keeps
    // only its placement in the section.
    void Speichern(Einstellungsdatei& datei) const;

    const QString& text(Farbe farbe) const { return m_texte[static_cast<std::size_t>(farbe)]; }
    void setzeText(Farbe farbe, const QString& text) { m_texte[static_cast<std::size_t>(farbe)] = text; }
    // No value for a text that names no colour.
    std::optional<Farbwert> wert(Farbe farbe) const;

    bool operator==(const TOberflaeche&) const = default;

private:
    std::array<QString, AnzahlFarben> m_texte{Standard(Farbe::Hintergrundaktiv), Standard(Farbe::Hintergrundinaktiv),
                                              Standard(Farbe::SchriftfarbeBezeichnung),
                                              Standard(Farbe::SchriftfarbeberechneteFelder), Standard(Farbe::BDaten)};
};
