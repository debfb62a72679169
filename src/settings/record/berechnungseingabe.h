#pragma once

#include "calc/rahmengeometrie.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class QString;
class TBerechnungsParameter;

// What a calculation takes in besides the geometry: the rider's eight
// measurements with their empty-entry check, and the dealer's four parameters
// and the fork raise for the bike kind and riding style. The main window and
// the command-line calculator both go through here, so that both compute the
// same frame and say the same about a missing entry or a faulty setting.

// One measurement, in the order in which the calculation looks for an empty
// entry; that is also the order of TFahrerdaten and of the entry panel.
struct Messgroesse {
    std::string_view name;     // "Koerpergroesse": field of TFahrerdaten and Rahmeneingaben
    std::string_view leerName; // "Körpergröße": named in the empty-entry message (UTF-8)
    std::string TFahrerdaten::*text;
    double Rahmeneingaben::*wert;
    // The plausibility limits of the entry panel; both limits themselves are implausible.
    double untergrenze;
    double obergrenze;
    std::string_view pruefName; // "Körperlänge": named in the plausibility message (UTF-8)
};

inline constexpr std::size_t AnzahlMessgroessen = 8;
const std::array<Messgroesse, AnzahlMessgroessen>& Messgroessen();

// "Im Feld Körpergröße bitte Wert eingeben !" (UTF-8)
std::string Leermeldung(const Messgroesse& mass);

// lower limit < wert < upper limit
bool IstPlausibel(const Messgroesse& mass, double wert);

// "Bitte prüfen Sie Ihre Eingabe im Feld Körperlänge, die Eingabe ist nicht plausibel !" (UTF-8)
std::string Plausibilitaetsmeldung(const Messgroesse& mass);

// The first measurement whose text is empty, in check order; null when all are
// entered. Only the empty text counts: an entry of blanks is an entry.
const Messgroesse* ErstesLeeresMass(const TFahrerdaten& daten);

// The parameters of one rider as texts, as the settings (or a caller's
// overrides) hold them.
struct Parametertexte {
    std::string alpha;
    std::string beta;
    std::string b;
    std::string f;
    std::string Federgabel;
    // Where each text came from, named in the message when it is no number
    // ("der Einstellung E_hobby_f_Text (Seite »Rennrad«, ...)", "der Option --f").
    // Empty where there is no field for it (no kind, a riding style outside
    // 0..2, the fork raise of a kind without a suspension fork): that counts as 0.
    std::string alphaHerkunft;
    std::string betaHerkunft;
    std::string bHerkunft;
    std::string fHerkunft;
    std::string FedergabelHerkunft;
};

// The texts of the fields of the kind's parameter group and the riding style.
// No kind or a riding style outside 0..2 gives empty texts, which count as 0.
Parametertexte ParametertexteFuer(const TBerechnungsParameter& parameter, int rahmentyp, int fahrstil);

// "der Einstellung E_Alpha_Text (Seite »Rennrad«, Amateur/Profi Fahrer, Winkel α)"
std::string EinstellungsHerkunft(const QString& feldname);

struct Parameterzahlen {
    double alpha = 0, beta = 0, b = 0, f = 0, Federgabel = 0;
    bool operator==(const Parameterzahlen&) const = default;
};

// Every text with a source is read as a setting the dealer typed
// (Einstellungszahl_lesen: a decimal comma counts, blanks around it are
// dropped). One that is no number gives no value and the German message
// naming where it came from: nothing is computed on a value nobody meant.
std::optional<Parameterzahlen> Parameter_umwandeln(const Parametertexte& texte, std::string& fehler);

// Puts the numbers into the calculation's input. The fork raise counts only for
// "MTB Federgabel" and "Fullsuspension MTB"; every other kind gets 0.
void ParameterEinsetzen(Rahmeneingaben& e, const Parameterzahlen& zahlen);
