#pragma once

#include "platform/berichtseinstellungen.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// What the blank data sheets are made of: three reports that differ only in
// their figures, and the date they carry.
namespace Datenblatt {

using Parameterliste = QList<std::pair<QString, QString>>;

enum class Art { Standard, Frau, Mann };

// "Standard_Datenblatt", "Frau_Datenblatt", "Mann_Datenblatt"
QString Berichtsname(Art art);

// The sheet's heading, also the title of its PDF: "Datenblatt Körpermaße"
// and for the figures " – Frau" or " – Mann".
QString Ueberschrift(Art art);

// "Datum", the day as dd.mm.yyyy.
Parameterliste Parameter(QDate datum);

// The output settings of the data sheets (status and preview titles, print
// job, preview size, centimetres, no output options dialog).
Berichtseinstellungen Ausgabeeinstellungen();

} // namespace Datenblatt
