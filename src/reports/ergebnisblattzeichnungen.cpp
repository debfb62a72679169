/*
 * Maps the drawing names used by the result sheet reports to SVG files compiled into the library's
 * resources, so the frame and figure names passed as parameters resolve to drawings.
 */
#include "reports/ergebnisblattzeichnungen.h"

#include "platform/berichtszeichnungen.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

void RegistriereErgebnisblattZeichnungen(Berichtszeichnungen& zeichnungen)
{
    // A resource of a static library is registered only when referenced.
    Q_INIT_RESOURCE(ergebnisblattzeichnungen);
    // The four frame names must match what Ergebnisblatt::Rahmenzeichnung returns.
    zeichnungen.registriere(u"Rahmen_Rennrad"_s, u":/ergebnisblatt/rennrad.svg"_s);
    zeichnungen.registriere(u"Rahmen_MTB"_s, u":/ergebnisblatt/mtb.svg"_s);
    zeichnungen.registriere(u"Rahmen_Fullsuspension"_s, u":/ergebnisblatt/fullsuspension.svg"_s);
    zeichnungen.registriere(u"Rahmen_Trekking"_s, u":/ergebnisblatt/trekking.svg"_s);
    zeichnungen.registriere(u"Figur_Frau"_s, u":/ergebnisblatt/frau.svg"_s);
    zeichnungen.registriere(u"Figur_Mann"_s, u":/ergebnisblatt/mann.svg"_s);
}
