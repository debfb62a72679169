/*
 * Maps each interface colour to its key in section "Oberflaeche" and to the default colour name
 * used when the key is missing. It reads and writes these texts through Einstellungsdatei and
 * parses a stored text into a Farbwert on demand.
 */
#include "settings/record/oberflaeche.h"

#include "platform/einstellungsdatei.h"

using namespace Qt::StringLiterals;

QString TOberflaeche::Abschnitt()
{
    return u"Oberflaeche"_s;
}

// A value outside the listed enumerators falls through to an empty key.
QString TOberflaeche::Schluessel(Farbe farbe)
{
    switch (farbe) {
    case Farbe::Hintergrundaktiv: return u"Hintergrundaktiv_ColorValue"_s;
    case Farbe::Hintergrundinaktiv: return u"Hintergrundinaktiv_ColorValue"_s;
    case Farbe::SchriftfarbeBezeichnung: return u"SchriftfarbeBezeichnung_ColorValue"_s;
    case Farbe::SchriftfarbeberechneteFelder: return u"SchriftfarbeberechneteFelder_ColorValue"_s;
    case Farbe::BDaten: return u"BDaten_ColorValue"_s;
    }
    return {};
}

QString TOberflaeche::Standard(Farbe farbe)
{
    switch (farbe) {
    case Farbe::Hintergrundaktiv: return u"clAqua"_s;
    case Farbe::Hintergrundinaktiv: return u"clYellow"_s;
    case Farbe::SchriftfarbeBezeichnung: return u"clNavy"_s;
    case Farbe::SchriftfarbeberechneteFelder: return u"clTeal"_s;
    case Farbe::BDaten: return u"clBlack"_s;
    }
    return {};
}

// One snapshot serves every colour, and a missing key gives the Standard text, so for example
// Hintergrundaktiv falls back to "clAqua".
TOberflaeche TOberflaeche::Lesen(const Einstellungsdatei& datei)
{
    const Einstellungsdatei::Abbild abbild = datei.abbild();
    TOberflaeche o;
    for (const Farbe f : AlleFarben)
        o.setzeText(f, abbild.lesen(Abschnitt(), Schluessel(f), Standard(f)));
    return o;
}

std::optional<Farbwert> TOberflaeche::FarbeLesen(const Einstellungsdatei& datei, Farbe farbe, Meldungen& meldungen)
{
    return ::FarbeLesen(datei, Abschnitt(), Schluessel(farbe), Standard(farbe), meldungen);
}

// BDaten is left out of the change list, so Speichern never writes its key, and all other colours
// go to the file in one write.
void TOberflaeche::Speichern(Einstellungsdatei& datei) const
{
    QList<Einstellungsdatei::Aenderung> aenderungen;
    for (const Farbe f : AlleFarben)
        if (f != Farbe::BDaten)
            aenderungen.append({Abschnitt(), Schluessel(f), text(f)});
    datei.schreiben(aenderungen);
}

// Parses the held text each call; an unparsable text gives none.
std::optional<Farbwert> TOberflaeche::wert(Farbe farbe) const
{
    return FarbwertAusText(text(farbe));
}
