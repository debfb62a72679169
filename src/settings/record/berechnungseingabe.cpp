#include "settings/record/berechnungseingabe.h"

#include "calc/zahltext.h"
#include "settings/record/berechnungsparameter.h"

using namespace std::string_view_literals;

const std::array<Messgroesse, AnzahlMessgroessen>& Messgroessen()
{
    static const std::array<Messgroesse, AnzahlMessgroessen> liste{{
        {"Koerpergroesse"sv, "Körpergröße"sv, &TFahrerdaten::Koerpergroesse, &Rahmeneingaben::Koerpergroesse},
        {"Armlaenge"sv, "Armlänge"sv, &TFahrerdaten::Armlaenge, &Rahmeneingaben::Armlaenge},
        {"Unterarmlaenge"sv, "Unterarmlänge"sv, &TFahrerdaten::Unterarmlaenge, &Rahmeneingaben::Unterarmlaenge},
        {"Innenbeinlaenge"sv, "Innenbeinlänge"sv, &TFahrerdaten::Innenbeinlaenge, &Rahmeneingaben::Innenbeinlaenge},
        {"Oberschlaenge"sv, "Oberschenkellänge"sv, &TFahrerdaten::Oberschlaenge, &Rahmeneingaben::Oberschlaenge},
        {"Unterschlaenge"sv, "Unterschenkellänge"sv, &TFahrerdaten::Unterschlaenge, &Rahmeneingaben::Unterschlaenge},
        {"Rumpflaenge"sv, "Rumpflänge"sv, &TFahrerdaten::Rumpflaenge, &Rahmeneingaben::Rumpflaenge},
        {"Schulterbreite"sv, "Schulterbreite"sv, &TFahrerdaten::Schulterbreite, &Rahmeneingaben::Schulterbreite},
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

const Messgroesse* ErstesLeeresMass(const TFahrerdaten& daten)
{
    for (const Messgroesse& m : Messgroessen())
        if ((daten.*m.text).empty())
            return &m;
    return nullptr;
}

Parametertexte ParametertexteFuer(const TBerechnungsParameter& parameter, int rahmentyp, int fahrstil)
{
    const auto text = [&](Parameter p) {
        return parameter.ParameterWert(rahmentyp, fahrstil, p).value_or(QString()).toStdString();
    };
    Parametertexte t;
    t.alpha = text(Parameter::Alpha);
    t.beta = text(Parameter::Beta);
    t.b = text(Parameter::b);
    t.f = text(Parameter::f);
    t.Federgabel = parameter.E_Federgabel.toStdString();
    if (const auto name = TBerechnungsParameter::ParameterName(rahmentyp, fahrstil, Parameter::f))
        t.fHerkunft = name->toStdString();
    return t;
}

std::optional<Parameterzahlen> Parameter_umwandeln(const Parametertexte& texte, std::string& fehler)
{
    Parameterzahlen z;
    z.alpha = Zahlenwert_lesen(texte.alpha);
    z.beta = Zahlenwert_lesen(texte.beta);
    z.b = Zahlenwert_lesen(texte.b);
    z.Federgabel = Zahlenwert_lesen(texte.Federgabel);
    // f has no lenient reading: a setting that is no number must not turn
    // into some arbitrary frame, so nothing is computed.
    const auto f = Zahlenwert_streng(texte.f);
    if (!f) {
        fehler = "Der Wert »" + texte.f + "« der Einstellung " + texte.fHerkunft + " ist keine gültige Zahl.";
        return std::nullopt;
    }
    z.f = *f;
    return z;
}

void ParameterEinsetzen(Rahmeneingaben& e, const Parameterzahlen& zahlen)
{
    e.alpha = zahlen.alpha;
    e.beta = zahlen.beta;
    e.b = zahlen.b;
    e.f = zahlen.f;
    e.Federgabel = (e.Rahmentyp == Rahmentyp::MTBFedergabel || e.Rahmentyp == Rahmentyp::FullsuspensionMTB)
                       ? zahlen.Federgabel
                       : 0.0;
}
