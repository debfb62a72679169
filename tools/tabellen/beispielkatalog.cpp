/*
 * Builds the sample frame catalogue: reihen() holds a fixed list of model series, and
 * Beispielkatalog() turns each height of each series into one frame. For each height it sets up a
 * rider from the dealer's default settings, shifts the angles by the series' deviation, derives
 * body measures from the height and runs berechneRahmen on them. The result becomes both the
 * record texts (through masstext, sized to each field of the Frahmen schema) and the plain numbers
 * the drawing uses. Series and heights come out in list order, so a running count across the
 * series decides which frames get a picture.
 */
#include "beispielkatalog.h"

#include "calc/rahmengeometrie.h"
#include "platform/tabellenschema.h"
#include "platform/tabellenspalten.h"
#include "settings/record/berechnungseingabe.h"
#include "settings/record/berechnungsparameter.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One model series: each entry of hoehen becomes one catalogue frame, and the two deviations are
// added to the default alpha and beta of every one of its frames.
struct Modellreihe {
    QString typ;
    QString hersteller;
    QString modell;
    QString kuerzel;
    QList<int> hoehen;
    double alphaAbweichung; // a model's own angles differ a little from the standard ones
    double betaAbweichung;
    QString notiz;
};

// Rahmentyp code of a type text (the choice list and the codes differ for 4 and 5).
int rahmentyp(const QString& typ)
{
    // Any text not matched here, such as "Trekking / Reiserad", falls through to Trekkingrad.
    if (typ == u"Rennrad"_s)
        return Rahmentyp::Rennrad;
    if (typ == u"Hardtail MTB"_s)
        return Rahmentyp::HardtailMTB;
    if (typ == u"MTB mit Federgabel"_s)
        return Rahmentyp::MTBFedergabel;
    if (typ == u"Fullsuspension MTB"_s)
        return Rahmentyp::FullsuspensionMTB;
    if (typ == u"Sportrad / Tourenrad"_s)
        return Rahmentyp::SportTourenbike;
    return Rahmentyp::Trekkingrad;
}

// The dealer's initial settings for the rider's kind and riding style.
void standardwerte(Rahmeneingaben& e)
{
    std::string fehler;
    // Looks up the parameter texts for the frame type and riding style in a fresh parameter set,
    // converts them to numbers and writes them into e; the error text is not looked at.
    const auto zahlen
        = Parameter_umwandeln(ParametertexteFuer(TBerechnungsParameter(), e.Rahmentyp, e.Fahrstil), fehler);
    ParameterEinsetzen(e, zahlen.value());
}

// Divisor from frame height to inner leg length in Beispielkatalog, e.g. 560 / 0.66 ≈ 848.5 for a
// road frame; every type without its own case, Rennrad and Trekkingrad included, takes 0.66.
double faktor(int typ)
{
    switch (typ) {
    case Rahmentyp::HardtailMTB:
    case Rahmentyp::MTBFedergabel:
        return 0.57404;
    case Rahmentyp::FullsuspensionMTB:
        return 0.5715;
    case Rahmentyp::SportTourenbike:
        return 0.61;
    default:
        return 0.66;
    }
}

// Dimensions as the search compares them, as text: with two decimals ("560.00"),
// or as many as the field holds.
QString masstext(double x, int feldgroesse)
{
    QString text = QString::number(x, 'f', 2);
    // Decimals are dropped only while the text is longer than the field: 42.0 in a four-character
    // field gives "42.00" (5), then "42.0"; a two-character field would reach "42". After zero
    // decimals the loop stops even if the text is still too long.
    for (int nachkomma = 1; text.size() > feldgroesse && nachkomma >= 0; --nachkomma)
        text = QString::number(x, 'f', nachkomma);
    return text;
}

const QList<Modellreihe>& reihen()
{
    // Built once on the first call and shared by every later call.
    static const QList<Modellreihe> r{
        {u"Rennrad"_s, u"Brenner Radwerk"_s, u"Corsa SL"_s, u"BR-CSL"_s, {520, 545, 565, 585, 610}, 0.0, 0.0,
         u"Aluminium 7005, Carbongabel, Farbe Titangrau matt. Innenverlegte Züge."_s},
        {u"Rennrad"_s, u"Velo Lombardi"_s, u"Strada Veloce"_s, u"VL-STV"_s, {500, 530, 560, 590, 620}, 0.5, 0.5,
         u"Stahlrahmen Columbus Zona, Muffen verlötet, Farbe Celeste. Klassische Geometrie."_s},
        {u"Rennrad"_s, u"Nordkap Cycles"_s, u"Aero 7"_s, u"NK-AE7"_s, {540, 570, 600, 640}, -0.5, 0.5,
         u"Carbon-Monocoque, aerodynamische Rohrformen, Scheibenbremsaufnahme Flat Mount."_s},
        {u"Hardtail MTB"_s, u"Steinbock Bikes"_s, u"Gams HT 29"_s, u"SB-GHT"_s, {480, 495, 510, 525, 540}, 0.0, -0.5,
         u"Aluminium 6061, Laufradgröße 29 Zoll, Boost-Hinterbau 148 mm."_s},
        {u"Hardtail MTB"_s, u"Trailwerk"_s, u"Ridge 27.5"_s, u"TW-R27"_s, {485, 500, 515, 530, 545, 560}, 0.5, 0.0,
         u"Laufradgröße 27,5 Zoll, konisches Steuerrohr, Farbe Waldgrün."_s},
        {u"MTB mit Federgabel"_s, u"Alpenfalke"_s, u"Gipfelstürmer FG"_s, u"AF-GFG"_s, {490, 505, 520, 535, 550}, 0.0,
         0.0, u"Für Federgabeln mit 100 mm Federweg ausgelegt. Pulverbeschichtet in Signalrot."_s},
        {u"MTB mit Federgabel"_s, u"Waldläufer Bikes"_s, u"Forst 100"_s, u"WL-F100"_s, {480, 500, 520, 540, 560, 580},
         -0.5, 0.5, u"Tourenorientierte Geometrie, Gepäckträgerösen, Federgabel 100 mm."_s},
        {u"Fullsuspension MTB"_s, u"Steinbock Bikes"_s, u"Gams FS 140"_s, u"SB-GFS"_s, {485, 500, 515, 530, 545}, 0.0,
         -1.5, u"Viergelenker mit 140 mm Federweg, Dämpfer 210 x 50 mm."_s},
        {u"Fullsuspension MTB"_s, u"Trailwerk"_s, u"Enduro 160"_s, u"TW-E160"_s, {490, 505, 520, 535, 550, 565}, 0.5,
         -1.5, u"160 mm Federweg, flacher Lenkwinkel, Farbe Rohaluminium gebürstet."_s},
        {u"Trekking / Reiserad"_s, u"Hanseat Fahrradbau"_s, u"Elbe Tour"_s, u"HF-ELT"_s, {500, 530, 560, 590, 620}, 0.0,
         0.0, u"Chrom-Molybdän-Stahl, Gepäckträger bis 40 kg, Nabendynamo vorbereitet."_s},
        {u"Trekking / Reiserad"_s, u"Reisewerk"_s, u"Globetrotter XT"_s, u"RW-GXT"_s, {510, 540, 570, 600, 630, 640},
         -0.5, 0.5, u"Für Weltreisen: Ösen für Lowrider, drei Flaschenhalter, Rohloff-tauglich."_s},
        {u"Sportrad / Tourenrad"_s, u"Rheinland Rad"_s, u"Sonntagsfahrer"_s, u"RR-SOF"_s, {480, 510, 540, 570, 600},
         0.5, 0.0, u"Komfortable, aufrechte Sitzposition, Schutzblechösen, Farbe Elfenbein."_s},
        {u"Sportrad / Tourenrad"_s, u"Isar Velo"_s, u"Stadtpark Sport"_s, u"IV-SPS"_s, {495, 525, 555, 585, 615}, 0.0,
         -0.5, u"Leichter Aluminiumrahmen für Alltag und Feierabendrunde."_s},
    };
    return r;
}

} // namespace

QList<Beispielrahmen> Beispielkatalog()
{
    QList<Beispielrahmen> katalog;
    int laufende = 0;
    for (const Modellreihe& reihe : reihen()) {
        const int typ = rahmentyp(reihe.typ);
        for (const int hoehe : reihe.hoehen) {
            // A rider for whom the calculation gives this frame height.
            Rahmeneingaben e;
            // Type, style and kind are set before standardwerte, which picks the defaults by them;
            // the deviations are added only afterwards, or the defaults would overwrite them.
            e.Rahmentyp = typ;
            e.Fahrstil = 1;
            e.Geschlecht = 1;
            standardwerte(e);
            e.alpha += reihe.alphaAbweichung;
            e.beta += reihe.betaAbweichung;
            // Body measures run backwards from the height: for a 560 mm Rennrad, 560 / 0.66 ≈
            // 848.5 mm leg length, then 848.5 / 0.47 ≈ 1805 mm body height; the limb lengths below
            // are fractions of that body height.
            e.Innenbeinlaenge = hoehe / faktor(typ);
            e.Koerpergroesse = e.Innenbeinlaenge / 0.47;
            e.Oberschlaenge = 0.25 * e.Koerpergroesse;
            e.Unterschlaenge = 0.25 * e.Koerpergroesse;
            // For a road frame the leg length is replaced after the body height was taken from the
            // first value: (560 + 0.11) / 0.66 ≈ 848.7 mm.
            if (typ == Rahmentyp::Rennrad)
                e.Innenbeinlaenge = (hoehe + 0.11) / 0.66; // Oberschenkel / Unterschenkel - 1.11 = -0.11
            e.Armlaenge = 0.36 * e.Koerpergroesse;
            e.Unterarmlaenge = 0.16 * e.Koerpergroesse;
            e.Rumpflaenge = 0.30 * e.Koerpergroesse;
            e.Schulterbreite = 0.23 * e.Koerpergroesse;
            const TRahmenmasse m = berechneRahmen(e).masse;
            // A value the calculation did not give stays empty.
            const auto mass = [&](FrahmenSpalte::Spalte spalte) -> std::optional<double> {
                switch (spalte) {
                case FrahmenSpalte::Rahmenhoehe: return hoehe;
                case FrahmenSpalte::Oberrohrlaenge: return m.wert(Ergebnis::ol);
                case FrahmenSpalte::Rahmenlaenge: return m.wert(Ergebnis::rl);
                case FrahmenSpalte::Rahmenlaenge1: return m.wert(Ergebnis::rl1);
                case FrahmenSpalte::Steuerrohrlaenge: return m.wert(Ergebnis::sl);
                case FrahmenSpalte::Laenge: return m.wert(Ergebnis::c);
                case FrahmenSpalte::Gabelvorlauf: return e.b;
                case FrahmenSpalte::Abstandvl: return m.wert(Ergebnis::vl);
                case FrahmenSpalte::Kettenstrebe: return m.wert(Ergebnis::hl);
                case FrahmenSpalte::GesRahmenlaenge: return m.wert(Ergebnis::Rst);
                case FrahmenSpalte::WinkelA: return m.wert(Ergebnis::alpha);
                case FrahmenSpalte::WinkelB: return m.wert(Ergebnis::beta);
                case FrahmenSpalte::WinkelD: return m.wert(Ergebnis::delta);
                case FrahmenSpalte::WinkelG: return m.wert(Ergebnis::gamma);
                case FrahmenSpalte::WinkelE: return m.wert(Ergebnis::epsilon);
                default: return std::nullopt;
                }
            };

            Beispielrahmen r;
            r.Typ = reihe.typ;
            r.Hersteller = reihe.hersteller;
            r.Modell = reihe.modell;
            // Order number from series code and height, e.g. "BR-CSL-520".
            r.BestNr = u"%1-%2"_s.arg(reihe.kuerzel).arg(hoehe);
            // masse gets exactly one entry per Massfelder column in that order, each sized to its
            // field's width; fuelleKatalog pairs them with the columns by index.
            for (const FrahmenSpalte::Spalte spalte : FrahmenSpalte::Massfelder) {
                const auto wert = mass(spalte);
                r.masse << (wert ? masstext(*wert, Tabellenschema::Frahmen().felder.at(spalte).groesse) : QString());
            }
            r.Notizen = reihe.notiz;
            // laufende runs across all series, so frames 0, 4, 8 … of the whole catalogue get a
            // picture.
            r.mitBild = laufende % 4 == 0;
            r.rh = hoehe;
            // The drawing needs a number even where the calculation gave none; the top-tube
            // fallback is 0.9 of the height, e.g. 504 for 560.
            r.ol = m.wert(Ergebnis::ol).value_or(0.9 * hoehe);
            r.sl = m.wert(Ergebnis::sl).value_or(120);
            r.hl = m.wert(Ergebnis::hl).value_or(430);
            r.vl = m.wert(Ergebnis::vl).value_or(600);
            r.f = e.f;
            r.b = e.b;
            r.alpha = e.alpha;
            r.beta = e.beta;
            // 340 for Rennrad, 365 for the other types whose code is not above FullsuspensionMTB,
            // 350 for the rest; this depends on the order of the Rahmentyp codes.
            r.laufrad = typ == Rahmentyp::Rennrad ? 340 : (typ <= Rahmentyp::FullsuspensionMTB ? 365 : 350);
            katalog << r;
            ++laufende;
        }
    }
    return katalog;
}
