#include "catalogue/rahmensuche.h"

#include "calc/zahltext.h"
#include "platform/tabellenschema.h"

#include <algorithm>
#include <cmath>

namespace {

QString zweiNachkomma(double wert)
{
    return QString::fromStdString(Zahltext(wert, 0, 2));
}

bool kommtVor(Suchfeld a, Suchfeld b)
{
    return static_cast<int>(a) < static_cast<int>(b);
}

// The set filters that name a catalogue field, in clause order.
QList<Suchfilter> anwendbar(QList<Suchfilter> filter)
{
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
    const double zehntel = x / 10.0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {zweiNachkomma(10.0 * std::trunc(zehntel)), zweiNachkomma(10.0 * std::nearbyint(zehntel))};
}

QString KatalogfeldFuer(Suchfeld feld)
{
    switch (feld) {
    case Suchfeld::rh: return QStringLiteral("Rahmenhoehe");
    case Suchfeld::ol: return QStringLiteral("Oberrohrlaenge");
    case Suchfeld::rl: return QStringLiteral("Rahmenlaenge");
    case Suchfeld::rl1: return QStringLiteral("Rahmenlaenge1");
    case Suchfeld::sl: return QStringLiteral("Steuerrohrlaenge");
    case Suchfeld::b: return QStringLiteral("Gabelvorlauf");
    case Suchfeld::vl: return QStringLiteral("Abstandvl");
    case Suchfeld::Rst: return QStringLiteral("GesRahmenlaenge");
    case Suchfeld::hl: return QStringLiteral("Kettenstrebe");
    case Suchfeld::Alpha: return QStringLiteral("WinkelA");
    case Suchfeld::Beta: return QStringLiteral("WinkelB");
    case Suchfeld::Delta: return QStringLiteral("WinkelD");
    case Suchfeld::Gamma: return QStringLiteral("WinkelG");
    case Suchfeld::Epsilon: return QStringLiteral("WinkelE");
    case Suchfeld::d:
    case Suchfeld::c:
    case Suchfeld::f:
        break;
    }
    return {};
}

QString TyptextFuer(int rahmentyp)
{
    // The catalogue's choice list names touring bikes before trekking bikes,
    // the bike kinds the other way round.
    static constexpr int listenplatz[] = {0, 1, 2, 3, 5, 4};
    if (rahmentyp < 0 || rahmentyp > 5)
        return {};
    return Rahmentyptexte().at(listenplatz[rahmentyp]);
}

QString Suchabfragetext(int rahmentyp, const QList<Suchfilter>& filter)
{
    QString text = QStringLiteral("SELECT * FROM frahmen.db");
    text += QStringLiteral(" WHERE ( Typ = \"") + TyptextFuer(rahmentyp) + QStringLiteral("\" )");
    for (const Suchfilter& f : anwendbar(filter)) {
        const QString feld = KatalogfeldFuer(f.feld);
        const Suchgrenzen g = Grenzen(f.wert);
        text += QStringLiteral(" AND ( ") + feld + QStringLiteral(" >= \"") + g.unten + QStringLiteral("\")");
        text += QStringLiteral(" AND ( ") + feld + QStringLiteral(" <= \"") + g.oben + QStringLiteral("\")");
    }
    return text;
}

GebundeneAbfrage SuchabfrageSqlite(int rahmentyp, const QList<Suchfilter>& filter, const QString& tabelle)
{
    // Field names come from the fixed list above, never from input; values are bound.
    GebundeneAbfrage abfrage;
    abfrage.sql = QStringLiteral("SELECT * FROM \"") + tabelle + QStringLiteral("\" WHERE ( Typ = ? )");
    abfrage.parameter << TyptextFuer(rahmentyp);
    for (const Suchfilter& f : anwendbar(filter)) {
        const QString feld = KatalogfeldFuer(f.feld);
        const Suchgrenzen g = Grenzen(f.wert);
        abfrage.sql += QStringLiteral(" AND ( ") + feld + QStringLiteral(" >= ? ) AND ( ") + feld + QStringLiteral(" <= ? )");
        abfrage.parameter << g.unten << g.oben;
    }
    // The rows in catalogue order, whichever index SQLite uses to find them.
    abfrage.sql += QStringLiteral(" ORDER BY Zaehler");
    return abfrage;
}
