#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One frame of the sample catalogue: its record texts and the numbers the drawing needs.
struct Beispielrahmen {
    QString BestNr;
    QString Typ;
    QString Hersteller;
    QString Modell;
    QStringList masse; // one text per field of FrahmenSpalte::Massfelder, in that order
    QString Notizen;
    bool mitBild = false;

    double rh = 0;
    double ol = 0;
    double sl = 0;
    double hl = 0;
    double vl = 0;
    double f = 0;
    double b = 0;
    double alpha = 0;
    double beta = 0;
    double laufrad = 0; // wheel radius in mm, for the drawing
};

// A catalogue a shop can learn on: frames of made-up makers over the six type
// texts, heights from about 480 to 640 mm, the other dimensions and angles as the
// program's own frame calculation gives them for a rider of that size. Every
// dimension is written with two decimals ("565.00"), the form the frame search
// compares as text; only the fork offset, whose field holds four characters,
// keeps one ("42.0").
QList<Beispielrahmen> Beispielkatalog();
