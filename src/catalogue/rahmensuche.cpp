/*
 * Keeps the seventeen search filters in one table indexed by Suchfeld. It turns a bike kind and a
 * list of (filter, value) pairs into the frame search query, in two forms: literal text, and
 * SQLite with bound parameters. Both builders go through anwendbar, which drops filters without a
 * catalogue field and sorts the rest into enum order. They then take each field's lower and upper
 * bound from Grenzen. The type clause always comes first, followed by two clauses per remaining
 * filter.
 */
#include "catalogue/rahmensuche.h"

#include "calc/zahltext.h"
#include "platform/tabellenschema.h"

#include <algorithm>
#include <cmath>

namespace {

using S = Suchfeld;
using E = Ergebnis;
namespace F = FrahmenSpalte;

// Row i must describe Suchfeld value i, because SuchfeldBeschreibung indexes by the enum and the
// static_assert below checks this. That is why c, d and f keep rows with no column.
constexpr std::array<Suchfeldbeschreibung, 17> kSuchfelder{{
    {S::rh, E::rh, u"C_rh_Checked", F::Rahmenhoehe},
    {S::ol, E::ol, u"C_ol_Checked", F::Oberrohrlaenge},
    {S::rl, E::rl, u"C_rl_Checked", F::Rahmenlaenge},
    {S::rl1, E::rl1, u"C_rl1_Checked", F::Rahmenlaenge1},
    {S::sl, E::sl, u"C_sl_Checked", F::Steuerrohrlaenge},
    {S::d, E::d, u"C_d_Checked", std::nullopt},
    {S::c, E::c, u"C_c_Checked", std::nullopt},
    {S::f, E::f, u"C_f_Checked", std::nullopt},
    {S::b, E::b, u"C_b_Checked", F::Gabelvorlauf},
    {S::vl, E::vl, u"C_vl_Checked", F::Abstandvl},
    {S::Rst, E::Rst, u"C_Rst_Checked", F::GesRahmenlaenge},
    {S::hl, E::hl, u"C_hl_Checked", F::Kettenstrebe},
    {S::Alpha, E::alpha, u"C_Alpha_Checked", F::WinkelA},
    {S::Beta, E::beta, u"C_Beta_Checked", F::WinkelB},
    {S::Delta, E::delta, u"C_Delta_Checked", F::WinkelD},
    {S::Gamma, E::gamma, u"C_Gamma_Checked", F::WinkelG},
    {S::Epsilon, E::epsilon, u"C_Epsilon_Checked", F::WinkelE},
}};

constexpr bool inFeldreihenfolge()
{
    for (std::size_t i = 0; i < kSuchfelder.size(); ++i)
        if (kSuchfelder[i].feld != static_cast<Suchfeld>(i))
            return false;
    return true;
}
static_assert(inFeldreihenfolge(), "the table is looked up by the value of Suchfeld");

QString zweiNachkomma(double wert)
{
    return QString::fromStdString(Zahltext(wert, 0, 2));
}

// Clause order is the declaration order of Suchfeld, so rh sorts before every other filter.
bool kommtVor(Suchfeld a, Suchfeld b)
{
    return static_cast<int>(a) < static_cast<int>(b);
}

// The set filters that name a catalogue field, in clause order.
QList<Suchfilter> anwendbar(QList<Suchfilter> filter)
{
    // c, d and f yield an empty field name and are removed. Duplicates are not merged; stable_sort
    // keeps them in their given order, and each still adds its own pair of clauses.
    filter.erase(std::remove_if(filter.begin(), filter.end(),
                                [](const Suchfilter& f) { return KatalogfeldFuer(f.feld).isEmpty(); }),
                 filter.end());
    std::stable_sort(filter.begin(), filter.end(),
                     [](const Suchfilter& a, const Suchfilter& b) { return kommtVor(a.feld, b.feld); });
    return filter;
}

} // namespace

Suchgrenzen Grenzen(double x)
{
    // Example: x = 563.4 gives 56.34, which truncates and rounds to 56, so L = U = "560.00". x =
    // 567 gives L "560.00" and U "570.00". x = 565 gives 56.5, which rounds to the even 56, so U
    // is "560.00". A negative x truncates toward zero: -563.4 gives L "-560.00".
    const double zehntel = x / 10.0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {zweiNachkomma(10.0 * std::trunc(zehntel)), zweiNachkomma(10.0 * std::nearbyint(zehntel))};
}

const std::array<Suchfeldbeschreibung, 17>& Suchfelder()
{
    return kSuchfelder;
}

const Suchfeldbeschreibung& SuchfeldBeschreibung(Suchfeld feld)
{
    // There is no range check here; feld must be one of the enum's 17 values.
    return kSuchfelder[static_cast<std::size_t>(feld)];
}

QString KatalogfeldFuer(Suchfeld feld)
{
    const auto spalte = SuchfeldBeschreibung(feld).spalte;
    // The empty string marks a filter the catalogue cannot compare, and anwendbar relies on that.
    return spalte ? Tabellenschema::Frahmen().felder.at(*spalte).name : QString();
}

QString TyptextFuer(int rahmentyp)
{
    // The catalogue's choice list names touring bikes before trekking bikes,
    // the bike kinds the other way round.
    static constexpr int listenplatz[] = {0, 1, 2, 3, 5, 4};
    // An out-of-range kind yields an empty type text, so the Typ clause then compares with an
    // empty value.
    if (rahmentyp < 0 || rahmentyp > 5)
        return {};
    // Example: kind 4 reads entry 5 of the list and kind 5 reads entry 4, while kinds 0 to 3 map
    // to themselves.
    return Rahmentyptexte().at(listenplatz[rahmentyp]);
}

QString Suchabfragetext(int rahmentyp, const QList<Suchfilter>& filter)
{
    // Literal values are written into this text in double quotes, and nothing is bound.
    QString text = QStringLiteral("SELECT * FROM frahmen.db");
    text += QStringLiteral(" WHERE ( Typ = \"") + TyptextFuer(rahmentyp) + QStringLiteral("\" )");
    for (const Suchfilter& f : anwendbar(filter)) {
        const QString feld = KatalogfeldFuer(f.feld);
        const Suchgrenzen g = Grenzen(f.wert);
        // Example: rh with value 563.4 adds AND ( Rahmenhoehe >= "560.00") AND ( Rahmenhoehe <=
        // "560.00").
        text += QStringLiteral(" AND ( ") + feld + QStringLiteral(" >= \"") + g.unten + QStringLiteral("\")");
        text += QStringLiteral(" AND ( ") + feld + QStringLiteral(" <= \"") + g.oben + QStringLiteral("\")");
    }
    return text;
}

GebundeneAbfrage SuchabfrageSqlite(int rahmentyp, const QList<Suchfilter>& filter, const QString& tabelle)
{
    // Field names come from the schema, never from input; values are bound.
    GebundeneAbfrage abfrage;
    // The table name is quoted as an identifier, and only the type text and the bounds go in as
    // parameters.
    abfrage.sql = QStringLiteral("SELECT * FROM \"") + tabelle + QStringLiteral("\" WHERE ( Typ = ? )");
    abfrage.parameter << TyptextFuer(rahmentyp);
    for (const Suchfilter& f : anwendbar(filter)) {
        const QString feld = KatalogfeldFuer(f.feld);
        const Suchgrenzen g = Grenzen(f.wert);
        abfrage.sql += QStringLiteral(" AND ( ") + feld + QStringLiteral(" >= ? ) AND ( ") + feld + QStringLiteral(" <= ? )");
        // Parameters follow the question marks: one for the type, then lower and upper per filter.
        // So n applicable filters give 1 + 2n parameters.
        abfrage.parameter << g.unten << g.oben;
    }
    // The rows in catalogue order, whichever index SQLite uses to find them.
    abfrage.sql += QStringLiteral(" ORDER BY Zaehler");
    return abfrage;
}
