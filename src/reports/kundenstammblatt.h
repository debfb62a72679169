#pragma once

#include "platform/berichtseinstellungen.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// What the customer sheet is made of, decided apart from the report engine:
// its report and the named text parameters in the order they are set.
namespace Kundenstammblatt {

using Parameterliste = QList<std::pair<QString, QString>>;

// The texts of the customer window's controls as they are shown, posted or not.
struct Eingaben {
    QString name;  // eName: the surname of the address block
    QString namen; // eNamen: the rider's name
    QString vorname;
    QString strasse;
    QString plz;
    QString wohnort;
    QString telefon;
    QString telefax;
    QString email;
    QString bemerkung; // the whole memo, line breaks kept
    QString koerpergroesse;
    QString armlaenge;
    QString unterarmlaenge;
    QString innenbeinlaenge;
    QString rumpflaenge;
    QString schulterbreite;
    QString oberschenkellaenge;
    QString unterschenkellaenge;
};

// The 18 parameters in the order they are set; nothing is checked, so an empty
// record gives " - " and " mm".
Parameterliste Parameter(const Eingaben& eingaben, QDate datum);

// "Kundenstamm"
QString Berichtsname();

// The sheet's heading, also the title of its PDF: "Kunde: " and the rider's name.
QString Ueberschrift(const Eingaben& eingaben);

// The project file in the program directory: "RPReport.rav".
QString Projektdatei();

// The output settings of the customer sheet (inches, no output options
// dialog); the destination is left to each run.
Berichtseinstellungen Ausgabeeinstellungen();

} // namespace Kundenstammblatt
