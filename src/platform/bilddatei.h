#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class Meldungen;
class QSvgRenderer;

// The limits of every picture the program reads to draw or print it: its bytes,
// and the points of a bitmap, which its header states before anything is
// decoded (64 MB at 32 bits a point).
inline constexpr qint64 HoechsteBildbytes = 64 * 1024 * 1024;
inline constexpr int HoechsteBildseite = 20000;
inline constexpr qint64 HoechsteBildpunkte = 16'000'000;

// A picture read to be drawn: a bitmap or an SVG drawing, or neither and why.
struct GeprueftesBild {
    QImage bild;
    std::shared_ptr<QSvgRenderer> svg;
    QString grund; // the rest of a sentence that begins with the picture's name

    bool gelesen() const { return !bild.isNull() || svg != nullptr; }
};

// The one way in for a picture the program draws or prints: report pictures
// from disk, the pictures of the tables (the logo, the catalogue's frames),
// the program's own drawings. BMP, PNG, JPEG, GIF or SVG, told by content.
// Nothing beyond the limits is read or decoded, and an SVG that names a file
// for an <image> is refused: Qt's renderer would read that file, wherever it
// lies. Pictures written into the SVG itself (data:) are drawn.
GeprueftesBild BildLesen(const QByteArray& daten);
GeprueftesBild BildLesenAusDatei(const QString& pfad);

// Which picture files "Bild holen" takes.
enum class Bildauswahl {
    NurBitmap, // the catalogue: a real bitmap, whatever the file is called
    Logo,      // the company logo: bitmap, PNG, JPEG, SVG or icon
};

// A picture file read for a picture field: the picture, or why it was not taken.
struct GelesenesBild {
    QImage bild;   // null when the file is not taken
    QString grund; // then the reason, the rest of a sentence that begins with the file's name
};

// Reads a picture file for storing as a bitmap. Files too big for their kind,
// pictures whose header asks for more points than a picture of ours needs, cut
// or damaged files and formats that cannot be read give no picture and a reason;
// the size is checked before any memory is taken for the picture. A logo is
// made opaque on white (the bitmap has no transparency, and the sheet is white);
// an SVG logo is drawn at its own size, shrunk to fit 1000 x 1000 points.
GelesenesBild BilddateiLesen(const QString& pfad, Bildauswahl auswahl);

// "Die Datei „<pfad>“ <grund> Das Bild wurde nicht übernommen."
QString BildNichtUebernommenText(const QString& pfad, const QString& grund);

// The reading step of "Bild holen" in the catalogue and on the logo page: the
// chosen file read under the busy pointer; a file that is not taken is reported
// (caption "Problem") once the pointer is back, and gives a null picture.
QImage HoleBilddatei(const QString& pfad, Bildauswahl auswahl, Meldungen& meldungen);
