/*
 * Finds a measurement field's guidance bitmap name in Hilfebildsaetze and turns the table's narrow
 * views into QStrings.
 */
#include "settings/record/hilfebilder.h"

#include "settings/record/berechnungsparameter.h"

namespace {

QString alsText(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

// The first set whose feld matches decides. Standard and Messsystem ignore the gender, while
// Mensch takes frau for 0 and mann for 1, and any other gender, such as -1, gives an empty name.
QString Hilfebilddatei(const QString& feld, Bildvariante variante, int geschlecht)
{
    for (const Hilfebildsatz& s : Hilfebildsaetze) {
        if (feld != QLatin1StringView(s.feld.data(), static_cast<qsizetype>(s.feld.size())))
            continue;
        switch (variante) {
        case Bildvariante::Standard:
            return alsText(s.standard);
        case Bildvariante::Messsystem:
            return alsText(s.messsystem);
        case Bildvariante::Mensch:
            break;
        }
        if (geschlecht == 0)
            return alsText(s.frau);
        if (geschlecht == 1)
            return alsText(s.mann);
        return {};
    }
    return {};
}
