/*
 * Tests the two ways a picture file is taken in: BilddateiLesen, which reads a file for a report
 * according to a Bildauswahl and returns a GelesenesBild with the image or a German reason, and
 * BildLesen or BildLesenAusDatei, which check bytes or a file before drawing and yield a bitmap,
 * an SVG renderer or a reason. The helpers build test pictures in memory: encoded by bilddaten,
 * patterned by gemustert, or with headers claiming sizes far beyond their data. Files go into one
 * temporary directory held by the test object, which lege writes to and zumZeichnen makes the
 * working directory for a single call.
 */
#include "platform/bilddatei.h"
#include "testhilfen/berichtshilfen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Encodes an image into a byte array through a QBuffer, so rows can build file contents, including
// cut ones, without touching the disk.
QByteArray bilddaten(const QImage& bild, const char* format)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return daten;
}

QImage einfarbig(int breite, int hoehe, QColor farbe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

// A photo-like picture: a plain one compresses into too few bytes to cut.
QImage gemustert(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // Each channel varies with x, y or their product modulo 256, so neighbouring pixels differ and
    // no long run of equal pixels forms.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y) % 256));
    return bild;
}

QByteArray riesigeBitmap()
{
    // An 8 × 8 red BMP whose width and height fields, at bytes 18 and 22 of the standard info
    // header, are overwritten with 16000 in little-endian order: the header then claims 256
    // million pixels while the data holds 64.
    QByteArray d = bilddaten(einfarbig(8, 8, Qt::red), "BMP");
    qToLittleEndian<qint32>(16000, d.data() + 18);
    qToLittleEndian<qint32>(16000, d.data() + 22);
    return d;
}

QByteArray svg(const QByteArray& breite, const QByteArray& hoehe)
{
    // The viewBox stays 200 × 100 while width and height vary, so a huge declared size keeps the
    // 2:1 ratio; the blue rectangle fills the whole drawing.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + breite + "\" height=\"" + hoehe
        + "\" viewBox=\"0 0 200 100\"><rect width=\"200\" height=\"100\" fill=\"#0000ff\"/></svg>";
}

} // namespace

class TestBilddatei : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Truncate matters because rows reuse names such as logo.png, and an earlier, longer content
    // must not survive behind a shorter one.
    QString lege(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_dir.filePath(name);
        QFile datei(pfad);
        if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            datei.write(inhalt);
        return pfad;
    }

private Q_SLOTS:
    void lesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        // A Bildauswahl stored as int and cast back in lesen.
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QSize>("groesse"); // of the picture taken; invalid: not taken
        QTest::addColumn<QString>("grund"); // a part of the reason when not taken

        const int logo = int(Bildauswahl::Logo);
        const int bitmap = int(Bildauswahl::NurBitmap);
        const QByteArray png = bilddaten(gemustert(120, 80), "PNG");
        const QByteArray jpeg = bilddaten(gemustert(120, 80), "JPEG");
        const QByteArray bmp = bilddaten(gemustert(120, 80), "BMP");
        const QString kaputt = u"beschädigt"_s;

        QTest::newRow("Bitmap") << u"logo.bmp"_s << bmp << logo << QSize(120, 80) << QString();
        QTest::newRow("PNG") << u"logo.png"_s << png << logo << QSize(120, 80) << QString();
        // For a logo the content, not the extension, decides the format: PNG bytes under a .bmp
        // name are read.
        QTest::newRow("PNG unter BMP-Namen") << u"logo.bmp"_s << png << logo << QSize(120, 80) << QString();
        QTest::newRow("JPEG") << u"logo.jpg"_s << jpeg << logo << QSize(120, 80) << QString();
        QTest::newRow("Symbol") << u"logo.ico"_s << bilddaten(einfarbig(32, 32, Qt::green), "ICO") << logo
                                << QSize(32, 32) << QString();
        QTest::newRow("SVG") << u"logo.svg"_s << svg("200", "100") << logo << QSize(200, 100) << QString();
        // A declared 2000000 × 1000000 is not refused but taken at 1000 × 500, keeping the 2:1
        // ratio.
        QTest::newRow("SVG mit riesiger Angabe") << u"logo.svg"_s << svg("2000000", "1000000") << logo
                                                 << QSize(1000, 500) << QString();

        // The header alone claims 100000 × 100000; the reason writes it with dots between
        // thousands.
        QTest::newRow("PNG mit riesiger Angabe") << u"logo.png"_s << PngMitAngabe(QSize(100000, 100000)) << logo
                                                 << QSize() << u"100.000 × 100.000 Punkten"_s;
        QTest::newRow("Bitmap mit riesiger Angabe") << u"logo.bmp"_s << riesigeBitmap() << logo << QSize()
                                                    << u"16.000 × 16.000 Punkten"_s;
        // Half of a PNG or BMP, or 70 % of a JPEG, is refused as damaged rather than taken with
        // missing parts.
        QTest::newRow("PNG abgeschnitten") << u"logo.png"_s << png.left(png.size() / 2) << logo << QSize() << kaputt;
        QTest::newRow("JPEG abgeschnitten") << u"logo.jpg"_s << jpeg.left(jpeg.size() * 7 / 10) << logo << QSize()
                                            << kaputt;
        QTest::newRow("Bitmap abgeschnitten") << u"logo.bmp"_s << bmp.left(bmp.size() / 2) << logo << QSize() << kaputt;
        QTest::newRow("Text") << u"logo.png"_s << QByteArray("kein Bild") << logo << QSize() << kaputt;
        QTest::newRow("leer") << u"logo.bmp"_s << QByteArray() << logo << QSize() << kaputt;
        // For these eight bytes under a wmf name the reason names the format rather than calling
        // the file damaged.
        QTest::newRow("Windows-Metadatei") << u"logo.wmf"_s << QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0", 8) << logo
                                           << QSize() << u"Windows-Metadatei"_s;

        // NurBitmap takes real BMP data but refuses the same PNG bytes that Logo took under a .bmp
        // name.
        QTest::newRow("Katalog: Bitmap") << u"rahmen.bmp"_s << bmp << bitmap << QSize(120, 80) << QString();
        QTest::newRow("Katalog: PNG unter BMP-Namen")
            << u"rahmen.bmp"_s << png << bitmap << QSize() << u"keine lesbare Bitmap-Datei"_s;
    }

    void lesen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, auswahl);
        QFETCH(QSize, groesse);
        QFETCH(QString, grund);
        const GelesenesBild gelesen = BilddateiLesen(lege(name, inhalt), Bildauswahl(auswahl));
        // A picture not taken is a null image of size 0 × 0, so one comparison covers both
        // outcomes; grund must then be empty or contain the expected part.
        QCOMPARE(gelesen.bild.size(), groesse.isValid() ? groesse : QSize(0, 0));
        if (groesse.isValid())
            QVERIFY(gelesen.grund.isEmpty());
        else
            QVERIFY2(gelesen.grund.contains(grund), qPrintable(gelesen.grund));
    }

    // Refused by its size alone, before anything of it is read.
    void zuGrosseDatei()
    {
        const QString pfad = m_dir.filePath(u"riesig.png"_s);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // resize gives a 50 MiB file of zeros without writing them; such contents would be
        // unreadable, so the size reason proves the size is checked first, and 50,0 shows MB
        // counted as 1024 × 1024 bytes.
        QVERIFY(datei.resize(50LL * 1024 * 1024));
        datei.close();
        const GelesenesBild gelesen = BilddateiLesen(pfad, Bildauswahl::Logo);
        QVERIFY(gelesen.bild.isNull());
        QCOMPARE(gelesen.grund, u"ist 50,0 MB groß; übernommen werden Bilddateien bis 10 MB."_s);
        // BildNichtUebernommenText puts the path in German quotes before the reason and adds that
        // the picture was not taken.
        QCOMPARE(BildNichtUebernommenText(pfad, gelesen.grund),
                 u"Die Datei „%1“ ist 50,0 MB groß; übernommen werden Bilddateien bis 10 MB. Das Bild wurde nicht übernommen."_s
                     .arg(pfad));
    }

    // The one path of every picture drawn or printed: what it takes, and what it
    // refuses before decoding or before Qt's SVG renderer reads another file.
    void zumZeichnen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("ergebnis"); // "Bitmap", "SVG", or a part of the reason it is refused

        // rot.png is a real, readable file in m_dir, so the refusals below cannot come from a
        // missing file.
        const QString rot = m_dir.filePath(u"rot.png"_s);
        einfarbig(200, 100, Qt::red).save(rot);
        const QByteArray kopf =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"200\" height=\"100\">";
        // mitBild puts one image element with the given reference attribute into an otherwise
        // fixed SVG of 200 × 100.
        const auto mitBild = [&](const QByteArray& verweis) {
            return kopf + "<image width=\"200\" height=\"100\" " + verweis + "/></svg>";
        };
        // A data URL keeps the picture inside the SVG itself, and such a drawing is taken, unlike
        // one referring to a file.
        const QByteArray eingebettet =
            "data:image/png;base64," + bilddaten(einfarbig(20, 10, Qt::red), "PNG").toBase64();
        const QString fremd = u"aus anderen Dateien"_s;
        const QString unlesbar = u"keine lesbare Bilddatei"_s;

        QTest::newRow("Bitmap") << bilddaten(gemustert(120, 80), "BMP") << u"Bitmap"_s;
        QTest::newRow("PNG") << bilddaten(gemustert(120, 80), "PNG") << u"Bitmap"_s;
        QTest::newRow("JPEG") << bilddaten(gemustert(120, 80), "JPEG") << u"Bitmap"_s;
        QTest::newRow("SVG") << svg("200", "100") << u"SVG"_s;
        QTest::newRow("SVG mit eingebettetem Bild") << mitBild("xlink:href=\"" + eingebettet + "\"") << u"SVG"_s;
        QTest::newRow("SVG holt eine Datei") << mitBild("xlink:href=\"" + rot.toUtf8() + "\"") << fremd;
        // With the working directory set to m_dir during the call, this relative name would reach
        // rot.png.
        QTest::newRow("SVG holt eine Datei des Arbeitsverzeichnisses") << mitBild("xlink:href=\"rot.png\"") << fremd;
        QTest::newRow("SVG holt eine Datei ohne Vorsilbe") << mitBild("href=\"" + rot.toUtf8() + "\"") << fremd;
        // Qt's XML reader takes no elements from an entity; such a drawing is refused whole.
        QTest::newRow("SVG holt eine Datei über eine Entität")
            << "<!DOCTYPE svg [<!ENTITY b '<image width=\"200\" height=\"100\" xlink:href=\"" + rot.toUtf8() +
                   "\"/>'>]>" + kopf + "&b;</svg>"
            << u"keine lesbare SVG-Grafik"_s;
        QTest::newRow("SVG kaputt") << kopf + "<rect" << u"keine lesbare SVG-Grafik"_s;
        QTest::newRow("PNG mit riesiger Angabe")
            << PngMitAngabe(QSize(100000, 100000))
            << u"beschreibt ein Bild von 100.000 × 100.000 Punkten; gezeichnet werden Bilder bis 16 Millionen Punkte."_s;
        // 20001 × 10 is only 200010 pixels, far below 16 million, yet refused, so one side alone
        // can exceed a limit.
        QTest::newRow("PNG zu breit") << PngMitAngabe(QSize(20001, 10)) << u"20.001 × 10 Punkten"_s;
        QTest::newRow("Bitmap mit riesiger Angabe") << riesigeBitmap() << u"16.000 × 16.000 Punkten"_s;
        QTest::newRow("Text") << QByteArray("kein Bild") << unlesbar;
        QTest::newRow("leer") << QByteArray() << unlesbar;
        // One byte over HoechsteBildbytes is enough; the size is shown with one decimal as 64,0
        // MB.
        QTest::newRow("zu viele Bytes") << QByteArray(HoechsteBildbytes + 1, 'B')
                                        << u"ist 64,0 MB groß; gezeichnet werden Bilddateien bis 64 MB."_s;
    }

    void zumZeichnen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, ergebnis);
        // A file named relatively is looked for in the working directory.
        const QString vorher = QDir::currentPath();
        // The previous directory is restored right after BildLesen, before any check can end the
        // test early and leave later rows and tests running in m_dir.
        QDir::setCurrent(m_dir.path());
        const GeprueftesBild gelesen = BildLesen(inhalt);
        QDir::setCurrent(vorher);
        if (ergebnis == "Bitmap"_L1) {
            QCOMPARE(gelesen.bild.size(), QSize(120, 80));
            QVERIFY(!gelesen.svg);
        } else if (ergebnis == "SVG"_L1) {
            QVERIFY(gelesen.svg && gelesen.bild.isNull());
            // Drawn, with the picture written into it.
            QImage bild(200, 100, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter maler(&bild);
            gelesen.svg->render(&maler);
            maler.end();
            // The centre pixel changes from white only if the SVG was drawn, by its blue rectangle
            // or its embedded red picture.
            QVERIFY(bild.pixelColor(100, 50) != QColor(Qt::white));
        } else {
            // A refused picture reports gelesen() as false and carries the reason.
            QVERIFY(!gelesen.gelesen());
            QVERIFY2(gelesen.grund.contains(ergebnis), qPrintable(gelesen.grund));
        }
    }

    // A file is not read beyond the limit; what is not there says so.
    void zumZeichnenAusDatei()
    {
        const QString gross = m_dir.filePath(u"gross.bmp"_s);
        QFile datei(gross);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // 70 MiB is above the 64 MB drawing limit, so the file is refused by size before being
        // read.
        QVERIFY(datei.resize(70LL * 1024 * 1024));
        datei.close();
        QCOMPARE(BildLesenAusDatei(gross).grund, u"ist 70,0 MB groß; gezeichnet werden Bilddateien bis 64 MB."_s);
        // A missing file gets its own reason rather than being called unreadable.
        QCOMPARE(BildLesenAusDatei(m_dir.filePath(u"fehlt.png"_s)).grund, u"ist nicht vorhanden."_s);
        const GeprueftesBild png = BildLesenAusDatei(lege(u"klein.png"_s, bilddaten(gemustert(30, 20), "PNG")));
        QCOMPARE(png.bild.size(), QSize(30, 20));
    }

    // An SVG logo that names a file is not taken either.
    void svgLogoMitFremdemBild()
    {
        const QString rot = m_dir.filePath(u"rot.png"_s);
        einfarbig(200, 100, Qt::red).save(rot);
        const QByteArray inhalt =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"200\" height=\"100\"><image width=\"200\" height=\"100\" xlink:href=\"" +
            rot.toUtf8() + "\"/></svg>";
        // BilddateiLesen refuses an SVG logo that refers to a file, with the same reason BildLesen
        // gives.
        const GelesenesBild gelesen = BilddateiLesen(lege(u"logo.svg"_s, inhalt), Bildauswahl::Logo);
        QVERIFY(gelesen.bild.isNull());
        QVERIFY2(gelesen.grund.contains(u"aus anderen Dateien"_s), qPrintable(gelesen.grund));
    }

    // The stored bitmap has no transparency: what was see-through lies on white.
    void durchsichtigesAufWeiss()
    {
        QImage bild(10, 10, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        // The left five columns become red and the right five stay fully transparent.
        QPainter(&bild).fillRect(0, 0, 5, 10, Qt::red);
        const GelesenesBild gelesen = BilddateiLesen(lege(u"halb.png"_s, bilddaten(bild, "PNG")), Bildauswahl::Logo);
        // The taken bitmap has no alpha channel; a formerly transparent pixel comes out white, not
        // black.
        QVERIFY(!gelesen.bild.hasAlphaChannel());
        QCOMPARE(gelesen.bild.pixelColor(2, 5), QColor(Qt::red));
        QCOMPARE(gelesen.bild.pixelColor(8, 5), QColor(Qt::white));
    }
};

QTEST_MAIN(TestBilddatei)
#include "tst_bilddatei.moc"
