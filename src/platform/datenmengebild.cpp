#include "platform/datenmengebild.h"

#include <QBuffer>

QByteArray BmpDaten(const QImage& bild)
{
    QByteArray daten;
    if (bild.isNull())
        return daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    const QImage bild24 = bild.format() == QImage::Format_Indexed8 ? bild : bild.convertToFormat(QImage::Format_RGB888);
    bild24.save(&puffer, "BMP");
    return daten;
}

QImage BildAusBmp(const QByteArray& daten)
{
    return QImage::fromData(daten, "BMP");
}
