#pragma once

#include "calc/rahmenmasse.h"
#include "catalogue/rahmensuche.h"

#include <QList>
#include <QString>

class Einstellungsdatei;
class Meldungen;
class TfrmFDatenbank;

// What the frame search reads from the main window, at the moment it runs.
class Rahmensucheingaben {
public:
    virtual ~Rahmensucheingaben() = default;

    // The frame-height label l_rh as shown; exactly "mm" while nothing is computed.
    virtual QString l_rh() const = 0;
    // The bike kind, the item index of the radio group "Rahmen" (0..5).
    virtual int rahmentyp() const = 0;
    // The text of the hidden result field of a computed value (l_rh_erg, l_ol_erg, ...).
    virtual QString ergebnisfeldtext(Ergebnis ergebnis) const = 0;
    virtual void fokusAufNamen() = 0;
};

// The filters set in the settings file now, in clause order. The frame-height
// flag is set unless its key holds anything but exactly "TRUE" (a missing key
// counts as set); every further flag only when its key holds exactly "TRUE", so
// that without any key the search is the plain frame-height search. Flags of
// values the catalogue has no field for (c, d, f) are left out.
// Throws DateiFehler when the file cannot be read.
QList<Suchfeld> GesetzteSuchfilter(const Einstellungsdatei& datei);

// "Es wurden noch nicht alle Werte berechnet. Eine Rahmensuche ist nicht möglich !"
QString KeineRahmensucheText();

// The command "Rahmen &suchen": without a computed frame the information
// message and the focus into the name field; otherwise the frames of the bike
// kind whose values lie in the bounds of the set filters, shown read-only on the
// catalogue window's page "Tabelle". True when the result is shown.
bool Rahmen_suchen(Rahmensucheingaben& eingaben, const Einstellungsdatei& einstellungen, Meldungen& meldungen,
                   TfrmFDatenbank& fenster);
