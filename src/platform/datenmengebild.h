#pragma once

#include <QByteArray>
#include <QImage>

// Picture fields hold the bytes of a BMP file. These turn a picture into such
// bytes (24 bits per pixel, which every viewer reads) and back.
QByteArray BmpDaten(const QImage& bild);
// A null image when the bytes are not a readable bitmap.
QImage BildAusBmp(const QByteArray& daten);
