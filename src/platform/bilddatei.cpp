#include "platform/bilddatei.h"

#include "platform/datenmengebild.h"
#include "platform/meldungen.h"
#include "platform/wartezeiger.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MB = 1024 * 1024;

// The catalogue keeps its pictures as they come (up to the bitmap reader's own
// bound); a logo is printed a few centimetres wide, so far less will do.
constexpr qint64 HoechsteBitmapdatei = 64 * MB;
constexpr qint64 HoechsteLogodatei = 10 * MB;
constexpr qint64 HoechsteLogopunkte = 16'000'000;
constexpr int HoechsteSeite = 20000;
constexpr int SvgHoechstens = 1000;
// The reader's own bound, for a header that names no size or lies about it.
constexpr int HoechsterBildspeicherMB = 64;

QString zahl(double wert, int stellen)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', stellen);
}

QString ganzeZahl(qint64 wert)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert);
}

GelesenesBild abgelehnt(QString grund)
{
    return {QImage(), std::move(grund)};
}

bool istWindowsMetadatei(const QByteArray& d, const QString& pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    // Placeable metafile, plain metafile in memory or on disk, enhanced metafile.
    return endung == u"wmf" || endung == u"emf" || d.startsWith("\xD7\xCD\xC6\x9A") || d.startsWith("\x01\x00\x09\x00")
        || d.startsWith("\x02\x00\x09\x00") || (d.size() > 44 && d.mid(40, 4) == " EMF");
}

bool istSvg(const QByteArray& d)
{
    return d.left(1024).contains("<svg");
}

// Qt's reader fills a cut-off JPEG with grey and calls it read; a complete one
// ends its last scan with the end-of-image marker. Inside the scan data 0xFF is
// always followed by 0x00 or a restart marker, so both markers are unambiguous.
bool jpegVollstaendig(const QByteArray& d)
{
    const qsizetype letzterScan = d.lastIndexOf("\xFF\xDA");
    return letzterScan >= 0 && d.indexOf("\xFF\xD9", letzterScan) > letzterScan;
}

QImage aufWeiss(const QImage& bild)
{
    if (!bild.hasAlphaChannel())
        return bild;
    QImage weiss(bild.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    QPainter maler(&weiss);
    maler.drawImage(0, 0, bild);
    return weiss;
}

GelesenesBild svgLesen(const QByteArray& daten)
{
    QSvgRenderer zeichner(daten);
    QSizeF groesse = zeichner.defaultSize();
    if (groesse.isEmpty())
        groesse = zeichner.viewBoxF().size();
    if (!zeichner.isValid() || groesse.isEmpty())
        return abgelehnt(u"ist keine lesbare SVG-Grafik."_s);
    // Drawn at its own size, but a declared size of a million points is only a number.
    if (groesse.width() > SvgHoechstens || groesse.height() > SvgHoechstens)
        groesse.scale(SvgHoechstens, SvgHoechstens, Qt::KeepAspectRatio);
    const QSize punkte = groesse.toSize().expandedTo(QSize(1, 1));
    QImage bild(punkte, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichner.render(&maler, QRectF(QPointF(0, 0), QSizeF(punkte)));
    return {bild, {}};
}

// By the content, not by the name: a PNG called "logo.bmp" is a PNG.
GelesenesBild logoLesen(const QByteArray& daten)
{
    const QString unlesbar = u"ist beschädigt oder keine lesbare Bilddatei (Bitmap, PNG, JPEG, SVG oder Symbol)."_s;
    QByteArray kopie = daten;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    const QByteArray format = leser.format();
    if (format == "svg" || format == "svgz" || (format.isEmpty() && istSvg(daten)))
        return svgLesen(daten);
    if (!QList<QByteArray>{"bmp", "png", "jpeg", "jpg", "ico", "cur", "gif"}.contains(format))
        return abgelehnt(unlesbar);
    // The header's size, before the reader takes memory for it.
    const QSize angegeben = leser.size();
    if (angegeben.isValid()
        && (angegeben.width() > HoechsteSeite || angegeben.height() > HoechsteSeite
            || qint64(angegeben.width()) * angegeben.height() > HoechsteLogopunkte)) {
        return abgelehnt(
            u"beschreibt ein Bild von %1 × %2 Punkten; ein Logo darf höchstens %3 Millionen Punkte haben."_s.arg(
                ganzeZahl(angegeben.width()), ganzeZahl(angegeben.height()), ganzeZahl(HoechsteLogopunkte / 1'000'000)));
    }
    if ((format == "jpeg" || format == "jpg") && !jpegVollstaendig(daten))
        return abgelehnt(unlesbar);
    // A bitmap through the check that also refuses a cut-off file.
    QImageReader::setAllocationLimit(HoechsterBildspeicherMB);
    const QImage bild = format == "bmp" ? BildAusBmp(daten) : leser.read();
    if (bild.isNull())
        return abgelehnt(unlesbar);
    return {aufWeiss(bild), {}};
}

} // namespace

GelesenesBild BilddateiLesen(const QString& pfad, Bildauswahl auswahl)
{
    const QFileInfo info(pfad);
    if (!info.isFile())
        return abgelehnt(u"ist nicht vorhanden."_s);
    const qint64 hoechstens = auswahl == Bildauswahl::Logo ? HoechsteLogodatei : HoechsteBitmapdatei;
    if (info.size() > hoechstens) {
        return abgelehnt(u"ist %1 MB groß; übernommen werden Bilddateien bis %2 MB."_s.arg(
            zahl(double(info.size()) / MB, 1), ganzeZahl(hoechstens / MB)));
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return abgelehnt(u"kann nicht gelesen werden."_s);
    const QByteArray daten = datei.read(hoechstens + 1);
    if (datei.error() != QFileDevice::NoError)
        return abgelehnt(u"kann nicht gelesen werden."_s);

    if (auswahl == Bildauswahl::NurBitmap) {
        QImage bild = BildAusBmp(daten);
        if (bild.isNull())
            return abgelehnt(u"ist keine lesbare Bitmap-Datei."_s);
        return {std::move(bild), {}};
    }
    if (istWindowsMetadatei(daten, pfad)) {
        return abgelehnt(u"ist eine Windows-Metadatei; sie kann nicht gelesen werden. Bitte speichern Sie das Logo "
                         "als Bitmap-, PNG- oder JPEG-Datei."_s);
    }
    return logoLesen(daten);
}

QString BildNichtUebernommenText(const QString& pfad, const QString& grund)
{
    return u"Die Datei „%1“ %2 Das Bild wurde nicht übernommen."_s.arg(QDir::toNativeSeparators(pfad), grund);
}

QImage HoleBilddatei(const QString& pfad, Bildauswahl auswahl, Meldungen& meldungen)
{
    Wartezeiger wartezeiger;
    GelesenesBild gelesen = BilddateiLesen(pfad, auswahl);
    wartezeiger.ende();
    if (gelesen.bild.isNull())
        meldungen.problem(BildNichtUebernommenText(pfad, gelesen.grund));
    return std::move(gelesen.bild);
}
