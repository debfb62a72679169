/*
 * Holds the calculation settings record and its file mapping. Three name-to-member tables (text,
 * switch and line-list fields) drive Laden, Speichern and lookup by name, and one parameter table
 * indexed by group, riding style and parameter supplies the initial texts, the "&Standard" texts
 * and the field for a bike kind. Every lookup by kind goes through GruppeFuer. Laden fills a copy
 * from one file snapshot and assigns it only at the end, and Speichern gathers all changes for one
 * write. The free functions at the end read the picture variant and the frame-height flag straight
 * from the file, not from the record.
 */
#include "settings/record/berechnungsparameter.h"

#include "calc/zahltext.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"

#include <algorithm>
#include <array>
#include <string_view>

using T = TBerechnungsParameter;

namespace {

// u## #n turns the member name into a UTF-16 literal, so E_f becomes u"E_f" next to &T::E_f; key
// stem, objectName and member cannot drift apart.
#define VELOKA_TEXTFELD(n) T::Textfeld{u## #n, &T::n}
#define VELOKA_SCHALTER(n) T::Schalterfeld{u## #n, &T::n}
#define VELOKA_ZEILEN(n) T::Zeilenfeld{u## #n, &T::n}

// This order is the order Speichern writes the "_Text" keys and UngueltigeZahlenfelder lists bad
// names; the 48 table parameters plus E_Federgabel.
const std::array kTextfelder{
    VELOKA_TEXTFELD(E_f), VELOKA_TEXTFELD(E_b), VELOKA_TEXTFELD(E_Alpha), VELOKA_TEXTFELD(E_Beta),
    VELOKA_TEXTFELD(E_hobby_f), VELOKA_TEXTFELD(E_hobby_b), VELOKA_TEXTFELD(E_hobby_alpha), VELOKA_TEXTFELD(E_hobby_beta),
    VELOKA_TEXTFELD(E_g_f), VELOKA_TEXTFELD(E_g_b), VELOKA_TEXTFELD(E_g_Alpha), VELOKA_TEXTFELD(E_g_Beta),
    VELOKA_TEXTFELD(E_mtb_f), VELOKA_TEXTFELD(E_mtb_b), VELOKA_TEXTFELD(E_mtb_Alpha), VELOKA_TEXTFELD(E_mtb_Beta),
    VELOKA_TEXTFELD(E_mtb_hobby_f), VELOKA_TEXTFELD(E_mtb_hobby_b), VELOKA_TEXTFELD(E_mtb_hobby_Alpha),
    VELOKA_TEXTFELD(E_mtb_hobby_Beta),
    VELOKA_TEXTFELD(E_mtb_g_f), VELOKA_TEXTFELD(E_mtb_g_b), VELOKA_TEXTFELD(E_mtb_g_Alpha), VELOKA_TEXTFELD(E_mtb_g_Beta),
    VELOKA_TEXTFELD(E_ST_f), VELOKA_TEXTFELD(E_ST_b), VELOKA_TEXTFELD(E_ST_Alpha), VELOKA_TEXTFELD(E_ST_Beta),
    VELOKA_TEXTFELD(E_ST_hobby_f), VELOKA_TEXTFELD(E_ST_hobby_b), VELOKA_TEXTFELD(E_ST_hobby_Alpha),
    VELOKA_TEXTFELD(E_ST_hobby_Beta),
    VELOKA_TEXTFELD(E_ST_g_f), VELOKA_TEXTFELD(E_ST_g_b), VELOKA_TEXTFELD(E_ST_g_Alpha), VELOKA_TEXTFELD(E_ST_g_Beta),
    VELOKA_TEXTFELD(E_TR_f), VELOKA_TEXTFELD(E_TR_b), VELOKA_TEXTFELD(E_TR_Alpha), VELOKA_TEXTFELD(E_TR_Beta),
    VELOKA_TEXTFELD(E_TR_hobby_f), VELOKA_TEXTFELD(E_TR_hobby_b), VELOKA_TEXTFELD(E_TR_hobby_Alpha),
    VELOKA_TEXTFELD(E_TR_hobby_Beta),
    VELOKA_TEXTFELD(E_TR_g_f), VELOKA_TEXTFELD(E_TR_g_b), VELOKA_TEXTFELD(E_TR_g_Alpha), VELOKA_TEXTFELD(E_TR_g_Beta),
    VELOKA_TEXTFELD(E_Federgabel),
};

// 17 filter flags, the three variant flags and the two logo check boxes, each saved under name +
// "_Checked".
const std::array kSchalterfelder{
    VELOKA_SCHALTER(C_rh), VELOKA_SCHALTER(C_ol), VELOKA_SCHALTER(C_rl), VELOKA_SCHALTER(C_rl1),
    VELOKA_SCHALTER(C_sl), VELOKA_SCHALTER(C_c), VELOKA_SCHALTER(C_d), VELOKA_SCHALTER(C_f),
    VELOKA_SCHALTER(C_b), VELOKA_SCHALTER(C_vl), VELOKA_SCHALTER(C_hl), VELOKA_SCHALTER(C_Rst),
    VELOKA_SCHALTER(C_Alpha), VELOKA_SCHALTER(C_Beta), VELOKA_SCHALTER(C_Delta), VELOKA_SCHALTER(C_Gamma),
    VELOKA_SCHALTER(C_Epsilon),
    VELOKA_SCHALTER(Variante_Standard), VELOKA_SCHALTER(Variante_Messsystem), VELOKA_SCHALTER(Variante_Mensch),
    VELOKA_SCHALTER(Logostrecken), VELOKA_SCHALTER(Logozentrieren),
};

// Only the lists themselves; name-based lookup uses this array, while lookup by group uses
// kBemerkung below.
const std::array kZeilenfelder{
    VELOKA_ZEILEN(Memo1), VELOKA_ZEILEN(e_mtb_text), VELOKA_ZEILEN(E_ST_text), VELOKA_ZEILEN(E_TR_text),
};

#undef VELOKA_TEXTFELD
#undef VELOKA_SCHALTER
#undef VELOKA_ZEILEN

// Adding or removing an entry fails the build until these counts, and the counts the header states
// for Textfelder and Schalterfelder, are changed together.
static_assert(kTextfelder.size() == 49);
static_assert(kSchalterfelder.size() == 22);

// A parameter field with its initial text and the text "&Standard" restores.
struct Parameterfeld {
    // The member this entry controls; the table position gives its group, riding style and
    // parameter.
    QString T::*feld;
    // Written by the constructor.
    std::u16string_view anfang;
    // Written by SetzeStandard; differs from anfang only where Parameterfeld is built directly.
    std::u16string_view standard;
};

// For the fields whose initial and "&Standard" texts are the same.
constexpr Parameterfeld gleich(QString T::*feld, std::u16string_view text)
{
    return {feld, text, text};
}

using Zeile = std::array<Parameterfeld, 4>; // f, b, alpha, beta

// [group][Fahrstil]. Only the occasional road rider's angles differ between
// the initial texts and "&Standard".
constexpr std::array<std::array<Zeile, 3>, 4> kParametertabelle{{
    {{{gleich(&T::E_f, u"80.00"), gleich(&T::E_b, u"42.00"), gleich(&T::E_Alpha, u"74.00"),
       gleich(&T::E_Beta, u"73.00")},
      {gleich(&T::E_hobby_f, u"80.00"), gleich(&T::E_hobby_b, u"42.00"), gleich(&T::E_hobby_alpha, u"73.50"),
       gleich(&T::E_hobby_beta, u"73.00")},
      {gleich(&T::E_g_f, u"80.00"), gleich(&T::E_g_b, u"42.00"), Parameterfeld{&T::E_g_Alpha, u"73.50", u"73.00"},
       Parameterfeld{&T::E_g_Beta, u"73.00", u"72.50"}}}},
    {{{gleich(&T::E_mtb_f, u"35.00"), gleich(&T::E_mtb_b, u"10.00"), gleich(&T::E_mtb_Alpha, u"71.00"),
       gleich(&T::E_mtb_Beta, u"72.00")},
      {gleich(&T::E_mtb_hobby_f, u"35.00"), gleich(&T::E_mtb_hobby_b, u"10.00"), gleich(&T::E_mtb_hobby_Alpha, u"72.00"),
       gleich(&T::E_mtb_hobby_Beta, u"73.00")},
      {gleich(&T::E_mtb_g_f, u"35.00"), gleich(&T::E_mtb_g_b, u"10.00"), gleich(&T::E_mtb_g_Alpha, u"73.00"),
       gleich(&T::E_mtb_g_Beta, u"74.00")}}},
    {{{gleich(&T::E_ST_f, u"35.00"), gleich(&T::E_ST_b, u"10.00"), gleich(&T::E_ST_Alpha, u"71.00"),
       gleich(&T::E_ST_Beta, u"72.00")},
      {gleich(&T::E_ST_hobby_f, u"35.00"), gleich(&T::E_ST_hobby_b, u"10.00"), gleich(&T::E_ST_hobby_Alpha, u"72.00"),
       gleich(&T::E_ST_hobby_Beta, u"73.00")},
      {gleich(&T::E_ST_g_f, u"35.00"), gleich(&T::E_ST_g_b, u"10.00"), gleich(&T::E_ST_g_Alpha, u"73.00"),
       gleich(&T::E_ST_g_Beta, u"74.00")}}},
    {{{gleich(&T::E_TR_f, u"35.00"), gleich(&T::E_TR_b, u"10.00"), gleich(&T::E_TR_Alpha, u"71.00"),
       gleich(&T::E_TR_Beta, u"72.00")},
      {gleich(&T::E_TR_hobby_f, u"35.00"), gleich(&T::E_TR_hobby_b, u"10.00"), gleich(&T::E_TR_hobby_Alpha, u"72.00"),
       gleich(&T::E_TR_hobby_Beta, u"73.00")},
      {gleich(&T::E_TR_g_f, u"35.00"), gleich(&T::E_TR_g_b, u"10.00"), gleich(&T::E_TR_g_Alpha, u"73.00"),
       gleich(&T::E_TR_g_Beta, u"74.00")}}},
}};

// The fork field belongs to the Mountain-Bike page: its "&Standard" resets it too.
constexpr std::u16string_view kFedergabel = u"0.00";

// Passes the length explicitly, so the view needs no terminating null.
QString alsText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Indexed by ParameterGruppe: Rennrad → Memo1, MountainBike → e_mtb_text, SportTouren → E_ST_text,
// Trekking → E_TR_text; reordering the enum would mismatch this.
const std::array<QStringList T::*, 4> kBemerkung{&T::Memo1, &T::e_mtb_text, &T::E_ST_text, &T::E_TR_text};

// Relies on the enum values 0..3 following declaration order, the same order as the outer index of
// kParametertabelle, kBemerkung and the page titles in Feldbeschreibung.
std::size_t index(ParameterGruppe g)
{
    return static_cast<std::size_t>(g);
}

} // namespace

// Writes all 48 table entries' initial texts; E_Federgabel is not in the table and needs its own
// line, while flags and remark lists come from the member initialisers.
TBerechnungsParameter::TBerechnungsParameter()
{
    for (const auto& gruppe : kParametertabelle)
        for (const Zeile& zeile : gruppe)
            for (const Parameterfeld& p : zeile)
                this->*p.feld = alsText(p.anfang);
    E_Federgabel = alsText(kFedergabel);
}

// The default of all four remark lists.
QStringList TBerechnungsParameter::StandardBemerkung()
{
    return {
        QStringLiteral("Information:"),
        QStringLiteral("Diese Rahmenmaße wurden auf Basis Ihrer Körpermaße berechnet. "),
        QStringLiteral("Bitte beachten Sie, daß es sich hierbei nur um einen Vorschlag"),
        QStringLiteral("handeln kann. Die Maße ersetzen aber keine individuelle"),
        QStringLiteral("Beratung durch einen Rahmenbauer. "),
        QStringLiteral("Die Werte geben Ihnen aber eine Vorstellung von Ihrem Maßrahmen."),
    };
}

QString TBerechnungsParameter::Abschnitt()
{
    return QStringLiteral("DBEinstellung");
}

// For example "Memo1" gives "DBEinstellung\Memo1_Lines".
QString TBerechnungsParameter::ZeilenAbschnitt(const QString& name)
{
    return Abschnitt() + QLatin1Char('\\') + name + QStringLiteral("_Lines");
}

// The snapshot makes every key come from one read. Text keys are taken unchecked; a switch text
// SchalterAusText rejects keeps the current flag; a remark list is replaced whole only when its
// section exists. Since the copy neu is assigned to *this last, an exception thrown before that
// leaves the record unchanged.
void TBerechnungsParameter::Laden(const Einstellungsdatei& datei)
{
    const auto abbild = datei.abbild();
    const QString abschnitt = Abschnitt();
    TBerechnungsParameter neu = *this;
    for (const Textfeld& t : Textfelder()) {
        // For example member E_f is read from key "E_f_Text".
        if (const auto w = abbild.wert(abschnitt, t.name.toString() + QStringLiteral("_Text")))
            neu.*t.feld = *w;
    }
    for (const Schalterfeld& s : Schalterfelder()) {
        // For example C_rh comes from "C_rh_Checked".
        if (const auto w = abbild.wert(abschnitt, s.name.toString() + QStringLiteral("_Checked")))
            neu.*s.feld = SchalterAusText(*w).value_or(neu.*s.feld);
    }
    if (const auto w = abbild.wert(abschnitt, QStringLiteral("Logo_Stretch")))
        neu.Logo.Stretch = SchalterAusText(*w).value_or(neu.Logo.Stretch);
    if (const auto w = abbild.wert(abschnitt, QStringLiteral("Logo_Center")))
        neu.Logo.Center = SchalterAusText(*w).value_or(neu.Logo.Center);
    if (const auto w = abbild.wert(abschnitt, QStringLiteral("OpenDialog1_FileName")))
        neu.OpenDialog1_FileName = *w;
    for (const Zeilenfeld& z : Zeilenfelder()) {
        if (auto zeilen = abbild.zeilen(ZeilenAbschnitt(z.name.toString())))
            neu.*z.feld = std::move(*zeilen);
    }
    // A hand-edited file may set none or several of the radio buttons.
    neu.SetzeVariante(neu.Variante());
    *this = std::move(neu);
}

// Every field is written, with texts stored exactly as held, even one that is no number. The
// snapshot is taken before any change and handed to ZeilenAenderungen together with each remark
// list's new lines.
void TBerechnungsParameter::Speichern(Einstellungsdatei& datei) const
{
    const auto abbild = datei.abbild();
    const QString abschnitt = Abschnitt();
    QList<Einstellungsdatei::Aenderung> aenderungen;
    for (const Textfeld& t : Textfelder())
        aenderungen.append({abschnitt, t.name.toString() + QStringLiteral("_Text"), this->*t.feld});
    for (const Schalterfeld& s : Schalterfelder())
        aenderungen.append({abschnitt, s.name.toString() + QStringLiteral("_Checked"), TextAusSchalter(this->*s.feld)});
    aenderungen.append({abschnitt, QStringLiteral("Logo_Stretch"), TextAusSchalter(Logo.Stretch)});
    aenderungen.append({abschnitt, QStringLiteral("Logo_Center"), TextAusSchalter(Logo.Center)});
    aenderungen.append({abschnitt, QStringLiteral("OpenDialog1_FileName"), OpenDialog1_FileName});
    for (const Zeilenfeld& z : Zeilenfelder())
        Einstellungsdatei::ZeilenAenderungen(aenderungen, abbild, ZeilenAbschnitt(z.name.toString()), this->*z.feld);
    // One call, so the file gets all keys together or, on DateiFehler, none.
    datei.schreiben(aenderungen);
}

// The three Mountain-Bike kinds 1, 2 and 3 share one group and so one parameter set and remark;
// for example 2 gives MountainBike, while 6 or -1 give none.
std::optional<ParameterGruppe> TBerechnungsParameter::GruppeFuer(int rahmentyp)
{
    switch (rahmentyp) {
    case 0: return ParameterGruppe::Rennrad;
    case 1:
    case 2:
    case 3: return ParameterGruppe::MountainBike;
    case 4: return ParameterGruppe::SportTouren;
    case 5: return ParameterGruppe::Trekking;
    default: return std::nullopt;
    }
}

// Parameter f, b, Alpha, Beta index 0..3 in the row's order; for example rahmentyp 4, fahrstil 1,
// Parameter::Alpha reads kParametertabelle[2][1][2], which is E_ST_hobby_Alpha. E_Federgabel is
// never reached here.
std::optional<QString> TBerechnungsParameter::ParameterWert(int rahmentyp, int fahrstil, Parameter parameter) const
{
    const auto gruppe = GruppeFuer(rahmentyp);
    if (!gruppe || fahrstil < 0 || fahrstil > 2)
        return std::nullopt;
    return this->*kParametertabelle[index(*gruppe)][static_cast<std::size_t>(fahrstil)]
                                   [static_cast<std::size_t>(parameter)].feld;
}

// Finds the name by comparing member pointers with kTextfelder; since every table field is listed
// there, the final nullopt comes only from a field missing from that list.
std::optional<QString> TBerechnungsParameter::ParameterName(int rahmentyp, int fahrstil, Parameter parameter)
{
    const auto gruppe = GruppeFuer(rahmentyp);
    if (!gruppe || fahrstil < 0 || fahrstil > 2)
        return std::nullopt;
    const auto feld = kParametertabelle[index(*gruppe)][static_cast<std::size_t>(fahrstil)]
                                       [static_cast<std::size_t>(parameter)].feld;
    for (const Textfeld& t : kTextfelder)
        if (t.feld == feld)
            return t.name.toString();
    return std::nullopt;
}

// E_Federgabel is handled first because it has no table position. Any other name is turned into
// its member and then its position, which picks the page, column and row labels; for example
// "E_g_Beta" is at [0][2][3] and gives "Seite »Rennrad«, Gelegenheits Fahrer, Winkel β". An
// unknown name gives an empty QString.
QString TBerechnungsParameter::Feldbeschreibung(QStringView name)
{
    static const std::array<QString, 4> seiten{QStringLiteral("Rennrad"), QStringLiteral("Mountain-Bike"),
                                               QStringLiteral("Sport-Touren-Bike"),
                                               QStringLiteral("Trekking- oder Reiserad")};
    static const std::array<QString, 3> spalten{QStringLiteral("Amateur/Profi Fahrer"), QStringLiteral("Hobby Fahrer"),
                                                QStringLiteral("Gelegenheits Fahrer")};
    static const std::array<QString, 4> zeilen{QStringLiteral("Tretlagerhöhe (f)"), QStringLiteral("Gabelvorlauf (b)"),
                                               QStringLiteral("Winkel α"), QStringLiteral("Winkel β")};
    const auto seite = [](const QString& titel) { return QStringLiteral("Seite »") + titel + QStringLiteral("«"); };
    if (name == u"E_Federgabel")
        return seite(seiten[index(ParameterGruppe::MountainBike)]) + QStringLiteral(", Rahmenerhöhung durch Federgabel");
    const auto it = std::find_if(kTextfelder.begin(), kTextfelder.end(), [&](const Textfeld& t) { return t.name == name; });
    if (it == kTextfelder.end())
        return {};
    for (std::size_t g = 0; g < kParametertabelle.size(); ++g)
        for (std::size_t s = 0; s < 3; ++s)
            for (std::size_t p = 0; p < 4; ++p)
                if (kParametertabelle[g][s][p].feld == it->feld)
                    return seite(seiten[g]) + QStringLiteral(", ") + spalten[s] + QStringLiteral(", ") + zeilen[p];
    return {};
}

// Covers E_Federgabel as well, since it is in kTextfelder; each text is converted to std::string
// before Einstellungszahl_lesen reads it.
QStringList TBerechnungsParameter::UngueltigeZahlenfelder() const
{
    QStringList namen;
    for (const Textfeld& t : kTextfelder)
        if (!Einstellungszahl_lesen((this->*t.feld).toStdString()))
            namen.append(t.name.toString());
    return namen;
}

// Returns a copy; the three Mountain-Bike kinds get the same lines.
QStringList TBerechnungsParameter::BemerkungFuer(int rahmentyp) const
{
    const auto gruppe = GruppeFuer(rahmentyp);
    if (!gruppe)
        return {};
    return this->*kBemerkung[index(*gruppe)];
}

// Touches only the chosen group's twelve fields; for example Rennrad sets E_g_Alpha to "73.00",
// though the constructor gave "73.50". Remarks, flags and the other groups stay as they are.
void TBerechnungsParameter::SetzeStandard(ParameterGruppe gruppe)
{
    for (const Zeile& zeile : kParametertabelle[index(gruppe)])
        for (const Parameterfeld& p : zeile)
            this->*p.feld = alsText(p.standard);
    if (gruppe == ParameterGruppe::MountainBike)
        E_Federgabel = alsText(kFedergabel);
}

Bildvariante TBerechnungsParameter::Variante() const
{
    // The same order as the main window's reading rule, so that flags edited by
    // hand give the same variant here and there.
    if (Variante_Standard)
        return Bildvariante::Standard;
    // With Standard unset, Variante_Messsystem itself is never read: all three flags false gives
    // Messsystem, and Messsystem together with Mensch gives Mensch.
    if (!Variante_Mensch)
        return Bildvariante::Messsystem;
    return Bildvariante::Mensch;
}

// Leaves exactly one flag set, which the rule in Variante reads back as the same variant.
void TBerechnungsParameter::SetzeVariante(Bildvariante variante)
{
    Variante_Standard = variante == Bildvariante::Standard;
    Variante_Messsystem = variante == Bildvariante::Messsystem;
    Variante_Mensch = variante == Bildvariante::Mensch;
}

// Spans over static arrays, valid for the program's whole run.
std::span<const TBerechnungsParameter::Textfeld> TBerechnungsParameter::Textfelder()
{
    return kTextfelder;
}

std::span<const TBerechnungsParameter::Schalterfeld> TBerechnungsParameter::Schalterfelder()
{
    return kSchalterfelder;
}

std::span<const TBerechnungsParameter::Zeilenfeld> TBerechnungsParameter::Zeilenfelder()
{
    return kZeilenfelder;
}

// Linear search by name; null for an unknown name. The pointer points into this object and is
// valid only as long as it is.
QString* TBerechnungsParameter::textfeld(QStringView name)
{
    const auto it = std::find_if(kTextfelder.begin(), kTextfelder.end(), [&](const Textfeld& t) { return t.name == name; });
    return it == kTextfelder.end() ? nullptr : &(this->*it->feld);
}

bool* TBerechnungsParameter::schalter(QStringView name)
{
    const auto it =
        std::find_if(kSchalterfelder.begin(), kSchalterfelder.end(), [&](const Schalterfeld& s) { return s.name == name; });
    return it == kSchalterfelder.end() ? nullptr : &(this->*it->feld);
}

QStringList* TBerechnungsParameter::zeilen(QStringView name)
{
    const auto it =
        std::find_if(kZeilenfelder.begin(), kZeilenfelder.end(), [&](const Zeilenfeld& z) { return z.name == name; });
    return it == kZeilenfelder.end() ? nullptr : &(this->*it->feld);
}

// Reads the file at call time, not the record. A missing key reads as empty text, which is neither
// "TRUE" nor "FALSE", so an empty section gives Mensch.
Bildvariante BildvarianteLesen(const Einstellungsdatei& datei)
{
    const auto abbild = datei.abbild();
    const QString abschnitt = TBerechnungsParameter::Abschnitt();
    // Exact texts only: "true" written by hand does not count.
    if (abbild.lesen(abschnitt, QStringLiteral("Variante_Standard_Checked"), QString()) == u"TRUE")
        return Bildvariante::Standard;
    if (abbild.lesen(abschnitt, QStringLiteral("Variante_Mensch_Checked"), QString()) == u"FALSE")
        return Bildvariante::Messsystem;
    return Bildvariante::Mensch;
}

Bildvariante BildvarianteLesen(const Einstellungsdatei& datei, Meldungen& meldungen)
{
    // Only DateiFehler is caught; any other exception passes to the caller.
    try {
        return BildvarianteLesen(datei);
    } catch (const DateiFehler&) {
        meldungen.problem(DateiladefehlerText());
        return Bildvariante::Mensch;
    }
}

// A missing key counts as "TRUE", so the filter is on; any other text, even "true", turns it off.
bool RahmenhoehenfilterLesen(const Einstellungsdatei& datei)
{
    return datei.lesen(TBerechnungsParameter::Abschnitt(), QStringLiteral("C_rh_Checked"), QStringLiteral("TRUE"))
        == u"TRUE";
}
