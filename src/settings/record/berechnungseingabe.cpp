/*
 * Turns rider measures and stored calculation settings into checked input for the frame
 * calculation. A fixed table of eight measures links each field to its rider-data text, its
 * frame-input member, an open plausibility range and the names used in messages; helpers find the
 * first empty measure and build the German messages. The parameter texts for a frame type and
 * riding style are collected together with a description of the setting each came from. They are
 * then converted to numbers, stopping at the first text that is no number, and finally copied into
 * the frame input.
 */
#include "settings/record/berechnungseingabe.h"

#include "calc/zahltext.h"
#include "settings/record/berechnungsparameter.h"

#include <iterator>
#include <utility>

using namespace std::string_view_literals;

const std::array<Messgroesse, AnzahlMessgroessen>& Messgroessen()
{
    // ErstesLeeresMass checks the entries in this order, so the first empty field of this list is
    // the one reported.
    static const std::array<Messgroesse, AnzahlMessgroessen> liste{{
        {"Koerpergroesse"sv, "Körpergröße"sv, &TFahrerdaten::Koerpergroesse, &Rahmeneingaben::Koerpergroesse, 500, 3000,
         "Körperlänge"sv},
        {"Armlaenge"sv, "Armlänge"sv, &TFahrerdaten::Armlaenge, &Rahmeneingaben::Armlaenge, 200, 2000, "Armlänge"sv},
        {"Unterarmlaenge"sv, "Unterarmlänge"sv, &TFahrerdaten::Unterarmlaenge, &Rahmeneingaben::Unterarmlaenge, 150,
         1000, "Unterarmlänge"sv},
        {"Innenbeinlaenge"sv, "Innenbeinlänge"sv, &TFahrerdaten::Innenbeinlaenge, &Rahmeneingaben::Innenbeinlaenge, 300,
         2000, "Innenbeinlänge"sv},
        {"Oberschlaenge"sv, "Oberschenkellänge"sv, &TFahrerdaten::Oberschlaenge, &Rahmeneingaben::Oberschlaenge, 200,
         1500, "Oberschenkellänge"sv},
        {"Unterschlaenge"sv, "Unterschenkellänge"sv, &TFahrerdaten::Unterschlaenge, &Rahmeneingaben::Unterschlaenge,
         200, 1500, "Unterschenkellänge"sv},
        {"Rumpflaenge"sv, "Rumpflänge"sv, &TFahrerdaten::Rumpflaenge, &Rahmeneingaben::Rumpflaenge, 300, 1500,
         "Rumpflänge"sv},
        {"Schulterbreite"sv, "Schulterbreite"sv, &TFahrerdaten::Schulterbreite, &Rahmeneingaben::Schulterbreite, 300,
         1500, "Schulterbreite"sv},
    }};
    return liste;
}

std::string Leermeldung(const Messgroesse& mass)
{
    std::string text = "Im Feld ";
    text += mass.leerName;
    text += " bitte Wert eingeben !";
    return text;
}

bool IstPlausibel(const Messgroesse& mass, double wert)
{
    // Both bounds are exclusive: with limits of 200 and 2000, both 200 and 2000 are refused.
    return wert > mass.untergrenze && wert < mass.obergrenze;
}

std::string Plausibilitaetsmeldung(const Messgroesse& mass)
{
    std::string text = "Bitte prüfen Sie Ihre Eingabe im Feld ";
    text += mass.pruefName;
    text += ", die Eingabe ist nicht plausibel !";
    return text;
}

const Messgroesse* ErstesLeeresMass(const TFahrerdaten& daten)
{
    // Only an empty text counts, so a text of spaces passes. The pointer refers to the static
    // table and stays valid; null means every measure is filled.
    for (const Messgroesse& m : Messgroessen())
        if ((daten.*m.text).empty())
            return &m;
    return nullptr;
}

namespace {

// A pasted page of text would fill the message; cut on a character boundary.
std::string Gekuerzt(const std::string& text)
{
    constexpr std::size_t laenge = 40;
    if (text.size() <= laenge)
        return text;
    std::size_t ende = laenge;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back to a lead byte drops
    // a split character whole. If byte 40 is the second byte of "ö", the cut falls at 39. The
    // limit counts bytes, not characters.
    while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80)
        --ende;
    return text.substr(0, ende) + "…";
}

} // namespace

std::string EinstellungsHerkunft(const QString& feldname)
{
    // For the field "E_f" this gives "der Einstellung E_f_Text (" followed by the field's
    // description and ")".
    return "der Einstellung " + feldname.toStdString() + "_Text ("
        + TBerechnungsParameter::Feldbeschreibung(feldname).toStdString() + ")";
}

Parametertexte ParametertexteFuer(const TBerechnungsParameter& parameter, int rahmentyp, int fahrstil)
{
    Parametertexte t;
    const auto lies = [&](Parameter p, std::string& text, std::string& herkunft) {
        // When the combination has no value, the text and its origin stay empty.
        // Parameter_umwandeln skips a text with no origin, so that number keeps the value
        // Parameterzahlen gives it.
        if (const auto wert = parameter.ParameterWert(rahmentyp, fahrstil, p)) {
            text = wert->toStdString();
            // The name is dereferenced, so any combination that has a value must also have a name.
            herkunft = EinstellungsHerkunft(*TBerechnungsParameter::ParameterName(rahmentyp, fahrstil, p));
        }
    };
    lies(Parameter::Alpha, t.alpha, t.alphaHerkunft);
    lies(Parameter::Beta, t.beta, t.betaHerkunft);
    lies(Parameter::b, t.b, t.bHerkunft);
    lies(Parameter::f, t.f, t.fHerkunft);
    // The text is always copied, but it gets an origin only for frame types 2 and 3. For any other
    // type it is skipped at conversion, so a Federgabel text that is no number never stops the
    // calculation.
    t.Federgabel = parameter.E_Federgabel.toStdString();
    if (rahmentyp == 2 || rahmentyp == 3)
        t.FedergabelHerkunft = EinstellungsHerkunft(QStringLiteral("E_Federgabel"));
    return t;
}

std::optional<Parameterzahlen> Parameter_umwandeln(const Parametertexte& texte, std::string& fehler)
{
    Parameterzahlen z;
    const std::pair<const std::string*, const std::string*> quellen[] = {
        {&texte.alpha, &texte.alphaHerkunft}, {&texte.beta, &texte.betaHerkunft}, {&texte.b, &texte.bHerkunft},
        {&texte.f, &texte.fHerkunft},         {&texte.Federgabel, &texte.FedergabelHerkunft},
    };
    // These targets are matched by index to quellen: five entries in the same order.
    double* ziele[] = {&z.alpha, &z.beta, &z.b, &z.f, &z.Federgabel};
    for (std::size_t i = 0; i < std::size(quellen); ++i) {
        const auto& [text, herkunft] = quellen[i];
        if (herkunft->empty())
            continue;
        const auto wert = Einstellungszahl_lesen(*text);
        if (!wert) {
            // The first failing text in the order alpha, beta, b, f, Federgabel ends the loop and
            // the partly filled numbers are dropped; fehler is set only here.
            fehler = "Der Wert »" + Gekuerzt(*text) + "« " + *herkunft
                + " ist keine gültige Zahl. Es wurde nichts berechnet.";
            return std::nullopt;
        }
        *ziele[i] = *wert;
    }
    return z;
}

void ParameterEinsetzen(Rahmeneingaben& e, const Parameterzahlen& zahlen)
{
    e.alpha = zahlen.alpha;
    e.beta = zahlen.beta;
    e.b = zahlen.b;
    e.f = zahlen.f;
    // The fork value is used only for these two frame types; for any other it is 0.0, whatever was
    // converted.
    e.Federgabel = (e.Rahmentyp == Rahmentyp::MTBFedergabel || e.Rahmentyp == Rahmentyp::FullsuspensionMTB)
                       ? zahlen.Federgabel
                       : 0.0;
}
