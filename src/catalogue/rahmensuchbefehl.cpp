#include "catalogue/rahmensuchbefehl.h"

#include "calc/zahltext.h"
#include "catalogue/frmfdatenbank.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/wartezeiger.h"
#include "settings/berechnungsparameter.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Suchfeld AlleSuchfelder[] = {
    Suchfeld::rh, Suchfeld::ol, Suchfeld::rl,  Suchfeld::rl1, Suchfeld::sl,    Suchfeld::d,
    Suchfeld::c,  Suchfeld::f,  Suchfeld::b,   Suchfeld::vl,  Suchfeld::Rst,   Suchfeld::hl,
    Suchfeld::Alpha, Suchfeld::Beta, Suchfeld::Delta, Suchfeld::Gamma, Suchfeld::Epsilon,
};

} // namespace

Ergebnis ErgebnisFuer(Suchfeld feld)
{
    switch (feld) {
    case Suchfeld::rh: return Ergebnis::rh;
    case Suchfeld::ol: return Ergebnis::ol;
    case Suchfeld::rl: return Ergebnis::rl;
    case Suchfeld::rl1: return Ergebnis::rl1;
    case Suchfeld::sl: return Ergebnis::sl;
    case Suchfeld::d: return Ergebnis::d;
    case Suchfeld::c: return Ergebnis::c;
    case Suchfeld::f: return Ergebnis::f;
    case Suchfeld::b: return Ergebnis::b;
    case Suchfeld::vl: return Ergebnis::vl;
    case Suchfeld::Rst: return Ergebnis::Rst;
    case Suchfeld::hl: return Ergebnis::hl;
    case Suchfeld::Alpha: return Ergebnis::alpha;
    case Suchfeld::Beta: return Ergebnis::beta;
    case Suchfeld::Delta: return Ergebnis::delta;
    case Suchfeld::Gamma: return Ergebnis::gamma;
    case Suchfeld::Epsilon: return Ergebnis::epsilon;
    }
    return Ergebnis::rh;
}

QString FilterschluesselFuer(Suchfeld feld)
{
    QString name;
    switch (feld) {
    case Suchfeld::rh: name = u"rh"_s; break;
    case Suchfeld::ol: name = u"ol"_s; break;
    case Suchfeld::rl: name = u"rl"_s; break;
    case Suchfeld::rl1: name = u"rl1"_s; break;
    case Suchfeld::sl: name = u"sl"_s; break;
    case Suchfeld::d: name = u"d"_s; break;
    case Suchfeld::c: name = u"c"_s; break;
    case Suchfeld::f: name = u"f"_s; break;
    case Suchfeld::b: name = u"b"_s; break;
    case Suchfeld::vl: name = u"vl"_s; break;
    case Suchfeld::Rst: name = u"Rst"_s; break;
    case Suchfeld::hl: name = u"hl"_s; break;
    case Suchfeld::Alpha: name = u"Alpha"_s; break;
    case Suchfeld::Beta: name = u"Beta"_s; break;
    case Suchfeld::Delta: name = u"Delta"_s; break;
    case Suchfeld::Gamma: name = u"Gamma"_s; break;
    case Suchfeld::Epsilon: name = u"Epsilon"_s; break;
    }
    return u"C_"_s + name + u"_Checked"_s;
}

QList<Suchfeld> GesetzteSuchfilter(const Einstellungsdatei& datei)
{
    // One read of the file for all flags.
    const Einstellungsdatei::Abbild abbild = datei.abbild();
    const QString abschnitt = TBerechnungsParameter::Abschnitt();
    QList<Suchfeld> gesetzt;
    for (const Suchfeld feld : AlleSuchfelder) {
        if (KatalogfeldFuer(feld).isEmpty())
            continue;
        const QString standard = feld == Suchfeld::rh ? u"TRUE"_s : u"FALSE"_s;
        if (abbild.lesen(abschnitt, FilterschluesselFuer(feld), standard) == u"TRUE"_s)
            gesetzt << feld;
    }
    return gesetzt;
}

QString KeineRahmensucheText()
{
    return u"Es wurden noch nicht alle Werte berechnet. Eine Rahmensuche ist nicht möglich !"_s;
}

bool Rahmen_suchen(Rahmensucheingaben& eingaben, const Einstellungsdatei& einstellungen, Meldungen& meldungen,
                   TfrmFDatenbank& fenster)
{
    if (eingaben.l_rh() == u"mm"_s) {
        meldungen.information(KeineRahmensucheText());
        eingaben.fokusAufNamen();
        return false;
    }

    Wartezeiger wartezeiger;
    QList<Suchfeld> felder;
    try {
        felder = GesetzteSuchfilter(einstellungen);
    } catch (const DateiFehler&) {
        // An unreadable settings file leaves the search as it is without one.
        meldungen.problem(DateiladefehlerText());
        felder = {Suchfeld::rh};
    }
    QList<Suchfilter> filter;
    for (const Suchfeld feld : std::as_const(felder))
        filter << Suchfilter{feld, Zahlenwert_lesen(eingaben.ergebnisfeldtext(ErgebnisFuer(feld)).toStdString())};
    return fenster.zeigeSuchergebnis(eingaben.rahmentyp(), filter);
}
