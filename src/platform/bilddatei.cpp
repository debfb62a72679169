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
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MB = 1024 * 1024;

// The catalogue keeps its pictures as they come, as large as any picture may
// be; a logo is printed a few centimetres wide, so far less will do.
constexpr qint64 HoechsteLogodatei = 10 * MB;
constexpr int SvgHoechstens = 1000;
// The reader's own bound, for a header that names no size or lies about it:
// the largest picture at 4 bytes a point.
constexpr int HoechsterBildspeicherMB = 64;

const QList<QByteArray> Bitmapformate{"bmp", "png", "jpeg", "jpg", "gif"};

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

// An SVG text begins with "<" (after blanks or a byte-order mark); no bitmap format does.
bool beginntWieSvg(const QByteArray& daten)
{
    for (const char c : daten.first(std::min<qsizetype>(daten.size(), 256))) {
        if (c == '<')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 0x80)
            return false;
    }
    return false;
}

// "image", "svg:image": read as Qt's renderer reads, without namespaces.
bool heisst(QStringView name, QStringView lokal)
{
    return name == lokal ||
           (name.endsWith(lokal) && name.size() > lokal.size() && name.at(name.size() - lokal.size() - 1) == u':');
}

enum class Svgart { Eigenstaendig, NenntDatei, KeinXml };

// Whether an <image> of the drawing names a file: Qt 6.4's renderer reads any
// file named so, also relative to the working directory.
Svgart svgPruefen(const QByteArray& daten)
{
    QXmlStreamReader leser(daten);
    leser.setNamespaceProcessing(false);
    while (!leser.atEnd()) {
        if (leser.readNext() != QXmlStreamReader::StartElement || !heisst(leser.name(), u"image"))
            continue;
        for (const QXmlStreamAttribute& a : leser.attributes()) {
            if (heisst(a.qualifiedName(), u"href") && !a.value().trimmed().startsWith(u"data:", Qt::CaseInsensitive))
                return Svgart::NenntDatei;
        }
    }
    return leser.hasError() ? Svgart::KeinXml : Svgart::Eigenstaendig;
}

GeprueftesBild svgZeichnung(const QByteArray& daten)
{
    GeprueftesBild g;
    switch (svgPruefen(daten)) {
    case Svgart::NenntDatei:
        g.grund = u"ist eine SVG-Grafik, die Bilder aus anderen Dateien holt; sie wird nicht gelesen."_s;
        return g;
    case Svgart::KeinXml:
        g.grund = u"ist keine lesbare SVG-Grafik."_s;
        return g;
    case Svgart::Eigenstaendig:
        break;
    }
    auto svg = std::make_shared<QSvgRenderer>(daten);
    if (!svg->isValid() || (svg->viewBoxF().size().isEmpty() && svg->defaultSize().isEmpty())) {
        g.grund = u"ist keine lesbare SVG-Grafik."_s;
        return g;
    }
    g.svg = std::move(svg);
    return g;
}

GeprueftesBild abgelehntesBild(QString grund)
{
    GeprueftesBild g;
    g.grund = std::move(grund);
    return g;
}

QString zuGross(qint64 bytes, qint64 hoechstens, const QString& wozu)
{
    return u"ist %1 MB groß; %2 werden Bilddateien bis %3 MB."_s.arg(zahl(double(bytes) / MB, 1), wozu,
                                                                     ganzeZahl(hoechstens / MB));
}

// The size the header states, before the reader takes memory for it; empty
// when it fits. `grenze` ends the sentence, %1 the millions of points.
QString zuVielePunkte(QSize angegeben, const QString& grenze)
{
    if (!angegeben.isValid() || (angegeben.width() <= HoechsteBildseite && angegeben.height() <= HoechsteBildseite &&
                                 qint64(angegeben.width()) * angegeben.height() <= HoechsteBildpunkte))
        return {};
    return u"beschreibt ein Bild von %1 × %2 Punkten; "_s.arg(ganzeZahl(angegeben.width()),
                                                              ganzeZahl(angegeben.height())) +
           grenze.arg(ganzeZahl(HoechsteBildpunkte / 1'000'000));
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
    const GeprueftesBild gelesen = svgZeichnung(daten);
    if (!gelesen.svg)
        return abgelehnt(gelesen.grund);
    QSvgRenderer& zeichner = *gelesen.svg;
    QSizeF groesse = zeichner.defaultSize();
    if (groesse.isEmpty())
        groesse = zeichner.viewBoxF().size();
    if (groesse.isEmpty())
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
    if (const QString zuviel = zuVielePunkte(leser.size(), u"ein Logo darf höchstens %1 Millionen Punkte haben."_s);
        !zuviel.isEmpty())
        return abgelehnt(zuviel);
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
    const qint64 hoechstens = auswahl == Bildauswahl::Logo ? HoechsteLogodatei : HoechsteBildbytes;
    if (info.size() > hoechstens)
        return abgelehnt(zuGross(info.size(), hoechstens, u"übernommen"_s));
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

GeprueftesBild BildLesen(const QByteArray& daten)
{
    const QString unlesbar = u"ist beschädigt oder keine lesbare Bilddatei (BMP, PNG, JPEG, GIF oder SVG)."_s;
    if (daten.isEmpty())
        return abgelehntesBild(unlesbar);
    if (daten.size() > HoechsteBildbytes)
        return abgelehntesBild(zuGross(daten.size(), HoechsteBildbytes, u"gezeichnet"_s));
    if (beginntWieSvg(daten))
        return svgZeichnung(daten);
    QByteArray kopie = daten;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setAutoTransform(true);
    const QByteArray format = leser.format();
    // Not by Qt's plugins at large: its SVG plugin would draw the files an SVG names.
    if (!Bitmapformate.contains(format))
        return abgelehntesBild(unlesbar);
    if (const QString zuviel = zuVielePunkte(leser.size(), u"gezeichnet werden Bilder bis %1 Millionen Punkte."_s);
        !zuviel.isEmpty())
        return abgelehntesBild(zuviel);
    QImageReader::setAllocationLimit(HoechsterBildspeicherMB);
    GeprueftesBild g;
    g.bild = format == "bmp" ? BildAusBmp(daten) : leser.read();
    if (g.bild.isNull())
        g.grund = unlesbar;
    return g;
}

GeprueftesBild BildLesenAusDatei(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.isFile())
        return abgelehntesBild(u"ist nicht vorhanden."_s);
    if (info.size() > HoechsteBildbytes)
        return abgelehntesBild(zuGross(info.size(), HoechsteBildbytes, u"gezeichnet"_s));
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return abgelehntesBild(u"kann nicht gelesen werden."_s);
    // One byte more tells a file that has grown since.
    const QByteArray daten = datei.read(HoechsteBildbytes + 1);
    if (datei.error() != QFileDevice::NoError)
        return abgelehntesBild(u"kann nicht gelesen werden."_s);
    return BildLesen(daten);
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
