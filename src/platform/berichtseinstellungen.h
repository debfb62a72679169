#pragma once

#include "platform/berichtsvorlage.h"

#include <QSize>
#include <QString>

// Where a run goes.
enum class Berichtsziel {
    Vorschau, // the preview window, from which the user prints or saves a PDF
    Drucker,  // the default printer (the preview when none is set up)
    PdfDatei, // straight into `pdfDatei`, without any window (calculator, tests)
};

// The output settings of one report holder: what the user sees around a run.
// Every holder of the program keeps its own, as each has its own project.
struct Berichtseinstellungen {
    Berichtsziel ziel = Berichtsziel::Vorschau;
    QString pdfDatei;

    // The output options dialog (printer and copies) before printing; every
    // holder of the program switches it off.
    bool ausgabeoptionen = true;
    QString optionentitel = QStringLiteral("Ausgabe Optionen");

    // The status window while pages are made or printed; %p is the page number.
    QString statustitel;
    QString statusErstellen = QStringLiteral("Erstelle Seite %p");
    QString statusDrucken = QStringLiteral("Drucke Seite %p");

    QString vorschautitel;
    QSize vorschaugroesse;  // invalid: the window's own size
    int vorschauzoom = 100; // percent
    QString pdfVorschlag;   // file name offered by "Als PDF speichern..."

    QString druckauftrag;          // title of the print job
    QString dokumenttitel;         // title of a PDF, the sheet's own; empty: the print job's
    double druckskalierungX = 100; // percent
    double druckskalierungY = 100;

    // For reports whose file states no unit.
    Berichtseinheit einheit = Berichtseinheit::Zentimeter;
};
