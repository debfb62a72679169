#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>

// What a report project file holds, as the reader leaves it: reports with their
// page, bands and elements, lengths still in the report's unit. Written in our
// own text format (doc/berichtsformat.md); the engine knows no single sheet.

enum class Berichtseinheit { Zentimeter, Millimeter, Zoll };

// Millimetres per unit.
double MillimeterJe(Berichtseinheit einheit);

// A text with pieces filled in at each run: {Name} a parameter, {Feld:Name} a
// field of the detail band's row, {#Seite}, {#Seiten}, {#Heute} the engine's own.
struct Textvorlage {
    enum class Art { Text, Parameter, Feld, Seite, Seiten, Heute };
    struct Stueck {
        Art art;
        QString text; // the literal text, or the parameter's or field's name
    };
    QList<Stueck> stuecke;

    bool istFest() const; // nothing to fill in
    QString festerText() const;
};

// "clNavy" and the other names of the settings file, a number, "$00FF00" or
// "#rrggbb"; an empty text is no colour (transparent). Nothing for any other text.
std::optional<QColor> BerichtsfarbeAusText(const QString& text);

// A colour stated in the file, or a text with parameters ("{FontColor}") that
// names the colour at each run.
struct Farbvorlage {
    QColor fest;                        // invalid: the element's default applies
    std::optional<Textvorlage> ausText; // set: read at each run
};

struct Berichtselement {
    enum class Art { Text, Linie, Rechteck, Bild };
    enum class Bildquelle { Datei, Zeichnung, Feld };

    Art art = Art::Text;
    QRectF kasten; // x, y, breite, hoehe (not for lines)
    QLineF linie;  // x1, y1 -> x2, y2

    // Text
    Textvorlage text;
    QString schrift = QStringLiteral("DejaVu Sans");
    double groesse = 10; // points
    bool fett = false;
    bool kursiv = false;
    bool umbruch = false;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignTop;
    double maxhoehe = 0; // the box may grow downward up to this height; 0: it keeps its height

    // Text and line colour; frame and fill of a box
    Farbvorlage farbe;
    Farbvorlage rahmen;
    Farbvorlage fuellung;
    double staerke = 0.5; // points

    // Picture: a file name or drawing name (may hold parameters), or a field
    Bildquelle quelle = Bildquelle::Datei;
    Textvorlage bildname;
    QString feld;
};

// A strip of the page: header, footer, or one repeated per row of `daten`.
struct Berichtsband {
    double hoehe = 0;
    QString daten; // the data connection of the detail band
    QList<Berichtselement> elemente;
};

struct Berichtsvorlage {
    QString name;
    std::optional<Berichtseinheit> einheit; // none: the holder's unit
    QPageSize::PageSizeId format = QPageSize::A4;
    QPageLayout::Orientation lage = QPageLayout::Portrait;
    QMarginsF rand; // in the report's unit

    QList<Berichtselement> blatt; // on every page, relative to the margins
    std::optional<Berichtsband> seitenkopf;
    std::optional<Berichtsband> berichtskopf;
    std::optional<Berichtsband> detail;
    std::optional<Berichtsband> berichtsfuss;
    std::optional<Berichtsband> seitenfuss;
};

struct Berichtsprojektinhalt {
    QString datei;
    int version = 1;
    std::optional<Berichtseinheit> einheit; // for reports that state none
    QList<Berichtsvorlage> berichte;

    const Berichtsvorlage* bericht(const QString& name) const;
};
