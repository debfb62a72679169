#pragma once

#include "calc/rahmenmasse.h"
#include "platform/tabellenspalten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

// The frame search as a pure function: from the bike kind, the computed values
// and the filter flags to the query over the frame catalogue.

// L and U of one computed value x: L is x cut down to a multiple of ten, U is x
// rounded to a multiple of ten with halves to the even neighbour; both with two
// decimals ("560.00").
struct Suchgrenzen {
    QString unten;
    QString oben;
};
Suchgrenzen Grenzen(double x);

// The computed values the settings offer as filters, in the order in which their
// clauses follow the frame-height clause.
enum class Suchfeld { rh, ol, rl, rl1, sl, d, c, f, b, vl, Rst, hl, Alpha, Beta, Delta, Gamma, Epsilon };

struct Suchfeldbeschreibung {
    Suchfeld feld;
    Ergebnis ergebnis;                           // the computed value it compares
    std::u16string_view filterschluessel;        // its flag in section "DBEinstellung"
    std::optional<FrahmenSpalte::Spalte> spalte; // none for c, d and f, which the catalogue does not hold
};

// Every filter, in clause order (the order of Suchfeld).
const std::array<Suchfeldbeschreibung, 17>& Suchfelder();
const Suchfeldbeschreibung& SuchfeldBeschreibung(Suchfeld feld);

// The catalogue field a filter compares; empty for c, d and f.
QString KatalogfeldFuer(Suchfeld feld);

struct Suchfilter {
    Suchfeld feld;
    double wert;
};

// The type text a bike kind searches ("Rennrad", ..., "Sportrad / Tourenrad"); empty outside 0..5.
QString TyptextFuer(int rahmentyp);

// The query text as the dealer's tools know it, literals in double quotes:
// SELECT * FROM frahmen.db WHERE ( Typ = "Rennrad" ) AND ( Rahmenhoehe >= "560.00") AND ...
// `filter` holds every set flag with its computed value; rh comes first when set.
QString Suchabfragetext(int rahmentyp, const QList<Suchfilter>& filter);

// The same query for SQLite: the literals as bound text parameters, compared as
// text like the original, over the table `tabelle`; the rows in catalogue order
// (by `Zaehler`).
struct GebundeneAbfrage {
    QString sql;
    QStringList parameter;
};
GebundeneAbfrage SuchabfrageSqlite(int rahmentyp, const QList<Suchfilter>& filter,
                                   const QString& tabelle = QStringLiteral("Frahmen"));
