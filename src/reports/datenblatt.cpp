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
        break;
    }
    return u"Standard_Datenblatt"_s;
}

Parameterliste Parameter(QDate datum)
{
    return {{u"Datum"_s, datum.toString(u"dd.MM.yyyy"_s)}};
}

Berichtseinstellungen Ausgabeeinstellungen()
{
    Berichtseinstellungen e;
    e.ausgabeoptionen = false;
    e.statustitel = u"VELOKA Datenblatt Status..."_s;
    e.statusErstellen = u"Erstelle Seite %p"_s;
    e.statusDrucken = u"Drucke Seite %p"_s;
    e.vorschautitel = u"Morvell-Software - VELOKA Datenblatt..."_s;
    e.vorschaugroesse = QSize(1000, 800);
    e.vorschauzoom = 100;
    e.druckauftrag = u"Morvell-Software - VELOKA Datenblatt"_s;
    e.druckskalierungX = 100;
    e.druckskalierungY = 100;
    e.einheit = Berichtseinheit::Zentimeter;
    return e;
}

} // namespace Datenblatt
