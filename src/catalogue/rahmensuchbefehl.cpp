/*
 * Runs the frame search command. It first checks that a frame has been computed, then reads from
 * the settings file which filters are switched on. It pairs each of those filters with the value
 * read from its result field in the main window. The catalogue window then gets the bike kind and
 * that list, and it queries and shows the result.
 */
#include "catalogue/rahmensuchbefehl.h"

#include "calc/zahltext.h"
#include "catalogue/frmfdatenbank.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/wartezeiger.h"
#include "settings/record/berechnungsparameter.h"

using namespace Qt::StringLiterals;

QList<Suchfeld> GesetzteSuchfilter(const Einstellungsdatei& datei)
{
    // One read of the file for all flags.
    const Einstellungsdatei::Abbild abbild = datei.abbild();
    const QString abschnitt = TBerechnungsParameter::Abschnitt();
    QList<Suchfeld> gesetzt;
    for (const Suchfeldbeschreibung& s : Suchfelder()) {
        // Filters without a catalogue column (c, d, f) are skipped before their flag is read, so
        // they never reach the query.
        if (!s.spalte)
            continue;
        // This is the default when the key is missing: frame height counts as on and every other
        // filter as off. Any stored text other than exactly TRUE turns a filter off.
        const QString standard = s.feld == Suchfeld::rh ? u"TRUE"_s : u"FALSE"_s;
        const QString schluessel = QString::fromUtf16(s.filterschluessel.data(), qsizetype(s.filterschluessel.size()));
        if (abbild.lesen(abschnitt, schluessel, standard) == u"TRUE"_s)
            gesetzt << s.feld;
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
    // Returning false tells the caller that no result window was shown.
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
        // The fallback is the frame-height filter alone, the same set an empty settings file
        // gives.
        felder = {Suchfeld::rh};
    }
    QList<Suchfilter> filter;
    // Each value comes from its result field's text through Zahlenwert_lesen, in the order
    // GesetzteSuchfilter returned.
    for (const Suchfeld feld : std::as_const(felder))
        filter << Suchfilter{
            feld, Zahlenwert_lesen(eingaben.ergebnisfeldtext(SuchfeldBeschreibung(feld).ergebnis).toStdString())};
    return fenster.zeigeSuchergebnis(eingaben.rahmentyp(), filter);
}
