#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture fields hold the bytes of a BMP file. These turn a picture into such
// bytes (24 bits per pixel, which every viewer reads) and back.
QByteArray BmpDaten(const QImage& bild);

// A null image when the bytes are not a complete, readable bitmap: another
// format under a BMP name, a file shorter than its header promises, or a header
// that asks for more memory than any picture of ours needs.
QImage BildAusBmp(const QByteArray& daten);

// The same for a bitmap file; a null image when it cannot be read.
QImage BitmapDateiLesen(const QString& pfad);
