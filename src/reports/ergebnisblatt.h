#pragma once

#include "calc/rahmenmasse.h"
#include "platform/berichtseinstellungen.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <utility>

class TBerechnungsParameter;

// What a result sheet is made of, decided apart from the report engine: the
// report of the rider's gender and frame kind, the title, and the named text
// parameters in the order they are set. The main window and the command-line
// calculator both build their sheets here.
namespace Ergebnisblatt {

using Parameterliste = QList<std::pair<QString, QString>>;

// "Rennrad_Frau" ... "Trekking_Mann"; empty when gender or kind is not chosen.
QString Berichtsname(int geschlecht, int rahmentyp);

// "Rennradrahmen für " ... (ends with a blank; the name follows directly);
// empty for no kind.
QString Titel(int rahmentyp);

// The remark of the kind's parameter group, its lines joined by line breaks.
QString Memo(const TBerechnungsParameter& parameter, int rahmentyp);

// The two refusals before anything is set.
QString NameFehltText();
QString NichtBerechnetText();

struct Daten {
    // Each result as its value label shows it ("560.0 mm", "73.5°"; "mm" while
    // nothing is computed).
    std::array<QString, AnzahlErgebnisse> labeltexte;
    TFahrerdaten eintraege;
    QDate datum;
    QString memo;
    QString fontColor = QStringLiteral("clBlack");
};

// The sheet's heading, "Text_Namen": the title of the kind and the rider's
// name ("Rennradrahmen für Anna"); also the title of its PDF.
QString Ueberschrift(const Daten& daten);

// The 29 parameters in the order they are set: 17 results, 8 measurements
// (" mm" appended), "Text_Namen", "Datum", "Memo", "FontColor".
Parameterliste Parameter(const Daten& daten);

// The label texts of a computed frame, as the result panel shows them.
std::array<QString, AnzahlErgebnisse> Labeltexte(const TRahmenmasse& masse);

// One parameter more than the 29: the full name of the logo file this run
// wrote, empty when it wrote none. The sheets take their logo from it, so a
// file left from an earlier run never reaches a sheet.
QString LogodateiParameter();

// And one more: the name of the kind's frame drawing, so that one report
// shows a full-suspension frame with its rear shock and a hardtail without:
// "Rahmen_Rennrad", "Rahmen_MTB" (kinds 1 and 2), "Rahmen_Fullsuspension",
// "Rahmen_Trekking" (kinds 4 and 5); empty for no kind.
QString RahmenzeichnungParameter();
QString Rahmenzeichnung(int rahmentyp);

// The project file in the program directory: "RPRahmen.rav".
QString Projektdatei();

// The output settings of the result sheets (status and preview titles, print
// job, preview size, scale, centimetres, no output options dialog); the
// destination is left to each run.
Berichtseinstellungen Ausgabeeinstellungen();

// A text as part of a file name: characters that no file system takes
// (/ \ : * ? " < > | and control characters) become "_", blanks at the ends go.
QString Dateinamenteil(const QString& text);

// The file offered by "Als PDF speichern...": the rider's name and the date,
// "Anna Muster 07.03.2026.pdf".
QString PdfVorschlag(const QString& name, QDate datum);

} // namespace Ergebnisblatt
