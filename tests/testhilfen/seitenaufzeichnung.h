#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

class Berichtsdokument;

// What one page of a report draws, read from the painter itself: every run
// of text with the rectangle its glyphs take, every box and line, in
// millimetres from the paper's corner. So a test sees where a value landed
// and in which size, not merely that it is somewhere on the page.
struct Seitenaufzeichnung {
    struct Text {
        QString text;
        QRectF rechteck; // from the top of the highest to the bottom of the lowest glyph's line
        QColor farbe;
        double punkte = 0; // the size it was set in
    };
    struct Kasten {
        QRectF rechteck;
        QColor rahmen; // transparent: none
    };

    QList<Text> texte;
    QList<Kasten> kaesten;
    QList<QLineF> linien;

    // Page `seite` (from 0) of `dokument`.
    static Seitenaufzeichnung von(const Berichtsdokument& dokument, int seite = 0);

    // The runs whose text is exactly `text` (blanks at the ends do not count).
    QList<Text> finde(const QString& text) const;
};
