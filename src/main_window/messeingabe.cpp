/*
 * Builds the table of the eight measurement fields and the rules that read the field texts. Each
 * entry takes its plausibility bounds from the Messgroessen() entry at the same index. Lookup by
 * name walks that table, and the plausibility message finds its Messgroessen() entry from the
 * field's position in the table. The customer-button rules return false when the body height is
 * empty, no change when a required field is empty, and true otherwise.
 */
#include "main_window/messeingabe.h"

#include "calc/zahltext.h"

using namespace Qt::StringLiterals;

namespace {

// The limits come from the one list the calculator checks too.
Messfeld feld(std::size_t i, QLatin1StringView name, QLatin1StringView beschriftung, QLatin1StringView einheit,
              QString hinweis, int maxZeichen, QStringList kleineBilder)
{
    // The index pairs the field with the Messgroessen() entry in the same position, so the order
    // of the table below must match that list.
    const Messgroesse& mass = Messgroessen()[i];
    return {name,       beschriftung,     einheit,         std::move(hinweis),
            maxZeichen, mass.untergrenze, mass.obergrenze, std::move(kleineBilder)};
}

} // namespace

const std::array<Messfeld, AnzahlMessfelder>& Messfelder()
{
    // Built once, on the first call; every later call returns the same array and so the same
    // element addresses, which Plausibilitaetsmeldung relies on.
    static const std::array<Messfeld, AnzahlMessfelder> felder{{
        feld(0, "Koerperl"_L1, "Label2"_L1, "Label3"_L1, u"Eingabe der Körperlänge in mm."_s, 7,
             {u"Bild_Kopf"_s, u"Bild_Fuss"_s}),
        feld(1, "Arml"_L1, "Label5"_L1, "Label4"_L1, u"Eingabe der Armlänge in mm."_s, 5,
             {u"Bild_Arm1"_s, u"Bild_Arm2"_s}),
        feld(2, "Unterarml"_L1, "Label18"_L1, "Label19"_L1, u"Eingabe der Unterarmlänge in mm."_s, 0,
             {u"Bild_Elle"_s, u"Bild_Hand"_s}),
        feld(3, "Innenbeinl"_L1, "Label6"_L1, "Label7"_L1, u"Eingabe der Innenbeinlänge in mm."_s, 6,
             {u"Bild_IB1"_s, u"Bild_Fuss"_s}),
        feld(4, "Oberschenkel"_L1, "Label12"_L1, "Label15"_L1, u"Eingabe der Oberschenkellänge in mm."_s, 6,
             {u"Bild_OS1"_s, u"Bild_OS2"_s}),
        feld(5, "Unterschenkel"_L1, "Label14"_L1, "Label16"_L1, u"Eingabe der Unterschenkellänge in mm."_s, 6,
             {u"Bild_Fuss"_s, u"Bild_US1"_s}),
        feld(6, "Rumpfl"_L1, "Label8"_L1, "Label9"_L1, u"Eingabe der Rumpflänge in mm."_s, 5,
             {u"Bild_Rumpf1"_s, u"Bild_Rumpf2"_s}),
        feld(7, "Schulterl"_L1, "Label10"_L1, "Label11"_L1, u"Eingabe der Schulterbreite in mm."_s, 5, {u"Bild_SB"_s}),
    }};
    return felder;
}

const Messfeld* MessfeldNamens(const QString& name)
{
    for (const Messfeld& feld : Messfelder())
        if (feld.name == name)
            return &feld;
    return nullptr;
}

bool IstPlausibel(const QString& text, double untergrenze, double obergrenze)
{
    const double v = Zahlenwert_lesen(text.toStdString());
    // Both bounds are exclusive: with bounds 100 and 300, "100" and "300" fail and "101" passes.
    return v > untergrenze && v < obergrenze;
}

QString Plausibilitaetsmeldung(const Messfeld& feld)
{
    // The index is the field's offset from the start of the static table, so `feld` must refer to
    // an element of Messfelder() itself, not to a copy.
    const auto i = static_cast<std::size_t>(&feld - Messfelder().data());
    return QString::fromStdString(Plausibilitaetsmeldung(Messgroessen().at(i)));
}

namespace {

// The body height is checked before the required list: an empty Koerperl gives false even when
// every other field is filled. With Koerperl filled, any empty required field gives nullopt.
std::optional<bool> Kundenknopf(const std::array<QString, AnzahlMessfelder>& texte, std::initializer_list<int> pflicht)
{
    if (texte[0].isEmpty())
        return false;
    for (int i : pflicht)
        if (texte[static_cast<std::size_t>(i)].isEmpty())
            return std::nullopt;
    return true;
}

} // namespace

std::optional<bool> KundenknopfNachMessfeld(const std::array<QString, AnzahlMessfelder>& texte)
{
    return Kundenknopf(texte, {0, 1, 2, 3, 4, 5, 6, 7});
}

std::optional<bool> KundenknopfNachNamensfeld(const std::array<QString, AnzahlMessfelder>& texte)
{
    // Koerperl, Arml, Innenbeinl, Rumpfl, Schulterl
    return Kundenknopf(texte, {0, 1, 3, 6, 7});
}
