#include "platform/datenmengebild.h"

#include "platform/bilddatei.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// A picture of ours is a few hundred kilobytes; anything near this is broken.
constexpr int BildspeicherGrenzeMB = 64;
static_assert(HoechsteBildpunkte * 4 <= qint64(BildspeicherGrenzeMB) * 1024 * 1024);

quint32 klein32(const QByteArray& d, int stelle)
{
    quint32 wert = 0;
    for (int i = 3; i >= 0; --i)
        wert = (wert << 8) | quint8(d[stelle + i]);
    return wert;
}

// Qt's reader shows a cut-off bitmap as far as it goes; a file that is shorter
// than its header promises counts as not readable, as does one whose header
// asks for more points than any picture may have.
bool BitmapLesbar(const QByteArray& d)
{
    if (d.size() < 54 || !d.startsWith("BM"))
        return false;
    const quint32 datenAnfang = klein32(d, 10);
    const qint64 breite = qint32(klein32(d, 18));
    const qint64 hoehe = qAbs(qint64(qint32(klein32(d, 22))));
    const int bits = quint8(d[28]) | (quint8(d[29]) << 8);
    const quint32 kompression = klein32(d, 30);
    if (breite <= 0 || hoehe <= 0 || bits <= 0)
        return false;
    // The limits of every picture, from the header before anything is decoded.
    if (breite > HoechsteBildseite || hoehe > HoechsteBildseite || breite * hoehe > HoechsteBildpunkte)
        return false;
    if (kompression != 0 && kompression != 3)
        return true; // run-length data has no fixed size; the reader checks it
    const qint64 zeile = (breite * bits + 31) / 32 * 4;
    return qint64(datenAnfang) + zeile * hoehe <= d.size();
}

} // namespace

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
    if (!BitmapLesbar(daten))
        return {};
    QByteArray kopie = daten;
    QBuffer puffer(&kopie);
    QImageReader leser(&puffer, "bmp");
    leser.setDecideFormatFromContent(false);
    leser.setAllocationLimit(BildspeicherGrenzeMB);
    return leser.read();
}

QImage BitmapDateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() > qint64(BildspeicherGrenzeMB) * 1024 * 1024)
        return {};
    return BildAusBmp(datei.readAll());
}
