/*
 * Turns a rider's inputs and results into what the report engine needs: the report name from
 * gender and frame kind, the title, the remark, and the ordered list of named text parameters. The
 * frame kinds map to three report groups (Rennrad, MTB, Trekking) but to four drawings, because
 * the full-suspension frame has a drawing of its own. Unknown kinds give empty strings. It also
 * supplies the fixed output settings and a file name proposal cleaned of characters that file
 * systems refuse.
 */
#include "reports/ergebnisblatt.h"

#include "settings/record/berechnungsparameter.h"

using namespace Qt::StringLiterals;

namespace Ergebnisblatt {

namespace {

QString alsText(const std::string& s)
{
    return QString::fromStdString(s);
}

// Several kinds share one report: the three MTB kinds give "MTB", and sport/touring and trekking
// give "Trekking". Any other value gives empty, which Berichtsname turns into an empty report
// name.
QString gruppe(int rahmentyp)
{
    switch (rahmentyp) {
    case Rahmentyp::Rennrad:
        return u"Rennrad"_s;
    case Rahmentyp::HardtailMTB:
    case Rahmentyp::MTBFedergabel:
    case Rahmentyp::FullsuspensionMTB:
        return u"MTB"_s;
    case Rahmentyp::SportTourenbike:
    case Rahmentyp::Trekkingrad:
        return u"Trekking"_s;
    default:
        return {};
    }
}

// The results a sheet shows, in the order they are passed; sh and vorbau are not.
constexpr std::pair<const char16_t*, Ergebnis> Ergebnisparameter[] = {
    {u"Oberrohrlaenge", Ergebnis::ol}, {u"d", Ergebnis::d},         {u"rl", Ergebnis::rl},
    {u"rl1", Ergebnis::rl1},           {u"rh", Ergebnis::rh},       {u"hl", Ergebnis::hl},
    {u"vl", Ergebnis::vl},             {u"c", Ergebnis::c},         {u"sl", Ergebnis::sl},
    {u"f", Ergebnis::f},               {u"b", Ergebnis::b},         {u"rst", Ergebnis::Rst},
    {u"w_a", Ergebnis::alpha},         {u"w_e", Ergebnis::epsilon}, {u"w_g", Ergebnis::gamma},
    {u"w_d", Ergebnis::delta},         {u"w_b", Ergebnis::beta},
};

constexpr std::pair<const char16_t*, std::string TFahrerdaten::*> Massparameter[] = {
    {u"koerpergroesse", &TFahrerdaten::Koerpergroesse},
    {u"armlaenge", &TFahrerdaten::Armlaenge},
    {u"unterarmlaenge", &TFahrerdaten::Unterarmlaenge},
    {u"schrittlaenge", &TFahrerdaten::Innenbeinlaenge},
    {u"oberschenkellaenge", &TFahrerdaten::Oberschlaenge},
    {u"unterschenkellaenge", &TFahrerdaten::Unterschlaenge},
    {u"rumpflaenge", &TFahrerdaten::Rumpflaenge},
    {u"schulterbreite", &TFahrerdaten::Schulterbreite},
};

} // namespace

// Only genders 0 and 1 pass. For example, gender 1 with Trekkingrad gives "Trekking" + "_Mann" =
// "Trekking_Mann"; gender 2 or an unknown kind gives empty.
QString Berichtsname(int geschlecht, int rahmentyp)
{
    const QString g = gruppe(rahmentyp);
    if (g.isEmpty() || geschlecht < 0 || geschlecht > 1)
        return {};
    return g + (geschlecht == 0 ? u"_Frau"_s : u"_Mann"_s);
}

QString Titel(int rahmentyp)
{
    // The array is indexed by the kind value, so its order must follow the Rahmentyp numbering;
    // the bounds check below keeps negative or too large kinds off the array.
    static const QString titel[Rahmentyp::Anzahl] = {
        u"Rennradrahmen für "_s,          u"Hardtail MTB-Rahmen für "_s,     u"MTB-Rahmen mit Federgabel für "_s,
        u"Fullsuspension MTB-Rahmen für "_s, u"Sport-/Tourenbike Rahmen für "_s, u"Trekking-/Reiserad Rahmen für "_s,
    };
    return rahmentyp >= 0 && rahmentyp < Rahmentyp::Anzahl ? titel[rahmentyp] : QString();
}

QString Memo(const TBerechnungsParameter& parameter, int rahmentyp)
{
    // Each kind group keeps its remark as a list of lines; kinds that share a report also share a
    // remark.
    switch (rahmentyp) {
    case Rahmentyp::Rennrad:
        return parameter.Memo1.join(u'\n');
    case Rahmentyp::HardtailMTB:
    case Rahmentyp::MTBFedergabel:
    case Rahmentyp::FullsuspensionMTB:
        return parameter.e_mtb_text.join(u'\n');
    case Rahmentyp::SportTourenbike:
        return parameter.E_ST_text.join(u'\n');
    case Rahmentyp::Trekkingrad:
        return parameter.E_TR_text.join(u'\n');
    default:
        return {};
    }
}

QString NameFehltText()
{
    return u"Im Feld \"Namen\" haben Sie keinen Text eingegeben, um den Druck richtig ausgeben zu können, sollten Sie im Feld \"Namen\" einen Text eigeben."_s;
}

QString NichtBerechnetText()
{
    return u"Es wurden nicht alle Werte errechnet. Ein Ausdruck ist nicht möglich."_s;
}

QString Ueberschrift(const Daten& daten)
{
    return Titel(daten.eintraege.Rahmentyp) + alsText(daten.eintraege.Name);
}

Parameterliste Parameter(const Daten& daten)
{
    Parameterliste p;
    // Results are looked up with their enum value as the index, so labeltexte must hold an entry
    // for each Ergebnis listed here. The list order is the order in which the parameters are set.
    for (const auto& [name, e] : Ergebnisparameter)
        p.append({QString::fromUtf16(name), daten.labeltexte[static_cast<std::size_t>(e)]});
    for (const auto& [name, feld] : Massparameter)
        p.append({QString::fromUtf16(name), alsText(daten.eintraege.*feld) + u" mm"_s});
    p.append({u"Text_Namen"_s, Ueberschrift(daten)});
    // A fixed day.month.year form, independent of the locale.
    p.append({u"Datum"_s, daten.datum.toString(u"dd.MM.yyyy"_s)});
    p.append({u"Memo"_s, daten.memo});
    p.append({u"FontColor"_s, daten.fontColor});
    return p;
}

std::array<QString, AnzahlErgebnisse> Labeltexte(const TRahmenmasse& masse)
{
    std::array<QString, AnzahlErgebnisse> texte;
    for (const ErgebnisBeschreibung& b : Ergebnisbeschreibungen()) {
        const auto wert = masse.wert(b.ergebnis);
        // A missing value leaves only the unit, "mm" or "°", which is the same text the main
        // window's labels show while nothing is computed.
        texte[static_cast<std::size_t>(b.ergebnis)] =
            wert ? alsText(Labeltext(b.ergebnis, *wert)) : (b.winkel ? u"°"_s : u"mm"_s);
    }
    return texte;
}

QString LogodateiParameter()
{
    return u"LogoDatei"_s;
}

QString RahmenzeichnungParameter()
{
    return u"Rahmenzeichnung"_s;
}

QString Rahmenzeichnung(int rahmentyp)
{
    switch (rahmentyp) {
    case Rahmentyp::Rennrad:
        return u"Rahmen_Rennrad"_s;
    case Rahmentyp::HardtailMTB:
    case Rahmentyp::MTBFedergabel:
        return u"Rahmen_MTB"_s;
    case Rahmentyp::FullsuspensionMTB:
        return u"Rahmen_Fullsuspension"_s;
    case Rahmentyp::SportTourenbike:
    case Rahmentyp::Trekkingrad:
        return u"Rahmen_Trekking"_s;
    default:
        return {};
    }
}

QString Projektdatei()
{
    return u"RPRahmen.rav"_s;
}

Berichtseinstellungen Ausgabeeinstellungen()
{
    // Status texts, zoom 100 % and printer scale 100 % are every holder's defaults.
    Berichtseinstellungen e;
    e.ausgabeoptionen = false;
    e.statustitel = u"VELOKA Report Status..."_s;
    e.vorschautitel = u"Morvell-Software - VELOKA Report..."_s;
    e.vorschaugroesse = QSize(1000, 800);
    e.druckauftrag = u"Morvell-Software - VELOKA Report"_s;
    return e;
}

QString Dateinamenteil(const QString& text)
{
    QString teil = text;
    for (QChar& c : teil) {
        // Control characters below 32 and DEL are replaced as well, so a name that holds a tab
        // still gives a usable file name.
        if (c.unicode() < 32 || c.unicode() == 127 || u"/\\:*?\"<>|"_s.contains(c))
            c = u'_';
    }
    // Trimming runs after the replacement, so a name that was only blanks becomes empty.
    return teil.trimmed();
}

QString PdfVorschlag(const QString& name, QDate datum)
{
    QString teil = Dateinamenteil(name);
    // When the name is empty after cleaning, the result is only the date and ".pdf", with no
    // leading blank.
    if (!teil.isEmpty())
        teil += u' ';
    return teil + datum.toString(u"dd.MM.yyyy"_s) + u".pdf"_s;
}

} // namespace Ergebnisblatt
