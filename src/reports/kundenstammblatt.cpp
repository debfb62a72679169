/*
 * Builds what the customer sheet report needs from the texts of the customer window: the named
 * text parameters, the report name, the heading, the project file and the output settings.
 * Parameter pairs each report key with a text as entered, joins postcode and town, adds a unit to
 * every body measure and writes the date as day.month.year. The functions share no state and can
 * be called in any order.
 */
#include "reports/kundenstammblatt.h"

using namespace Qt::StringLiterals;

namespace Kundenstammblatt {

Parameterliste Parameter(const Eingaben& e, QDate datum)
{
    // Appends the unit to the text as it stands, so "850" gives "850 mm".
    const auto mm = [](const QString& wert) { return wert + u" mm"_s; };
    return {
        {u"name"_s, e.name},
        {u"namen"_s, e.namen},
        {u"vorname"_s, e.vorname},
        {u"strasse"_s, e.strasse},
        {u"plz_wohnort"_s, e.plz + u" - "_s + e.wohnort},
        {u"telefon"_s, e.telefon},
        {u"telefax"_s, e.telefax},
        {u"email"_s, e.email},
        {u"bemerkung"_s, e.bemerkung},
        {u"koerpergroesse"_s, mm(e.koerpergroesse)},
        {u"armlaenge"_s, mm(e.armlaenge)},
        {u"unterarmlaenge"_s, mm(e.unterarmlaenge)},
        {u"innenbeinlaenge"_s, mm(e.innenbeinlaenge)},
        {u"rumpflaenge"_s, mm(e.rumpflaenge)},
        {u"schulterbreite"_s, mm(e.schulterbreite)},
        {u"oberschenkellaenge"_s, mm(e.oberschenkellaenge)},
        {u"unterschenkellaenge"_s, mm(e.unterschenkellaenge)},
        {u"Datum"_s, datum.toString(u"dd.MM.yyyy"_s)},
    };
}

QString Berichtsname()
{
    return u"Kundenstamm"_s;
}

QString Ueberschrift(const Eingaben& eingaben)
{
    // The outer trim drops the space after the colon when the name is blank: a name of "  " gives
    // "Kunde:".
    return (u"Kunde: "_s + eingaben.namen.trimmed()).trimmed();
}

QString Projektdatei()
{
    return u"RPReport.rav"_s;
}

Berichtseinstellungen Ausgabeeinstellungen()
{
    // Status texts, zoom 100 % and printer scale 100 % are every holder's defaults.
    Berichtseinstellungen e;
    e.ausgabeoptionen = false;
    e.statustitel = u"VELOKA - Report Status"_s;
    e.vorschautitel = u"VELOKA - Vorschau Kundenstammblatt..."_s;
    e.druckauftrag = u"VELOKAPro Report"_s;
    e.einheit = Berichtseinheit::Zoll;
    return e;
}

} // namespace Kundenstammblatt
