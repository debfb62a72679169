/*
 * Maps each data-sheet kind to its report name and heading, builds the date parameter, and fills
 * the output settings that all three sheets share.
 */
#include "reports/datenblatt.h"

#include <QSize>

using namespace Qt::StringLiterals;

namespace Datenblatt {

QString Berichtsname(Art art)
{
    switch (art) {
    case Art::Frau:
        return u"Frau_Datenblatt"_s;
    case Art::Mann:
        return u"Mann_Datenblatt"_s;
    case Art::Standard:
        // Breaking here lets the return after the switch serve Standard and any value outside the
        // three enumerators.
        break;
    }
    return u"Standard_Datenblatt"_s;
}

QString Ueberschrift(Art art)
{
    switch (art) {
    case Art::Frau:
        return u"Datenblatt Körpermaße – Frau"_s;
    case Art::Mann:
        return u"Datenblatt Körpermaße – Mann"_s;
    case Art::Standard:
        break;
    }
    return u"Datenblatt Körpermaße"_s;
}

Parameterliste Parameter(QDate datum)
{
    // Day and month are padded to two digits and the year has four, so the ninth day of the first
    // month reads "09.01." before the year.
    return {{u"Datum"_s, datum.toString(u"dd.MM.yyyy"_s)}};
}

Berichtseinstellungen Ausgabeeinstellungen()
{
    // Status texts, zoom 100 % and printer scale 100 % are every holder's defaults.
    Berichtseinstellungen e;
    e.ausgabeoptionen = false;
    e.statustitel = u"VELOKA Datenblatt Status..."_s;
    e.vorschautitel = u"Morvell-Software - VELOKA Datenblatt..."_s;
    e.vorschaugroesse = QSize(1000, 800);
    e.druckauftrag = u"Morvell-Software - VELOKA Datenblatt"_s;
    return e;
}

} // namespace Datenblatt
