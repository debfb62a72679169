// The guidance pictures: the 32 bitmaps the build writes into the program
// directory, and the detail and sample pictures compiled in as resources.

#include "settings/record/hilfebilder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtEndian>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every picture marks its measurement in this colour and no other part uses it.
const QRgb Messfarbe = qRgb(0xD6, 0x28, 0x28);

// Near the colour, so that the smoothed edges of thin lines count as well.
bool inMessfarbe(QRgb p)
{
    return qAlpha(p) == 255
        && qAbs(qRed(p) - qRed(Messfarbe)) + qAbs(qGreen(p) - qGreen(Messfarbe)) + qAbs(qBlue(p) - qBlue(Messfarbe)) < 60;
}

// Guidance bitmaps: the ones the main window asks for.
constexpr auto Leitbilder = AlleHilfebilder();

// Shown stretched into 228 x 287; drawn at twice that.
constexpr int Breite = 456;
constexpr int Hoehe = 574;

QString leitbildPfad(std::string_view name)
{
    return QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/") + QLatin1StringView(name.data(), qsizetype(name.size()));
}

qsizetype pixelInMessfarbe(const QImage& bild)
{
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    qsizetype anzahl = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            anzahl += inMessfarbe(zeile[x]);
    }
    return anzahl;
}

// Renders an SVG resource at the size it is shown at, over a transparent ground.
QImage zeichne(QSvgRenderer& zeichner, QSize groesse)
{
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichner.render(&maler);
    return bild;
}

} // namespace

class TestBilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leitbild_data();
    void leitbild();
    void leitbilderVerschieden();
    void ressource_data();
    void ressource();
    void ressourcenVerschieden();
};

void TestBilder::leitbild_data()
{
    QTest::addColumn<QString>("pfad");
    for (const std::string_view name : Leitbilder)
        QTest::newRow(QByteArray(name.data(), qsizetype(name.size())).constData()) << leitbildPfad(name);
}

// A bitmap the window can load: a complete, uncompressed 24-bit BMP of the
// expected size that shows a measurement.
void TestBilder::leitbild()
{
    QFETCH(QString, pfad);
    QFile datei(pfad);
    QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(pfad + u": "_s + datei.errorString()));
    const QByteArray inhalt = datei.readAll();
    QVERIFY(inhalt.size() > 54);
    QCOMPARE(inhalt.left(2), QByteArray("BM"));
    const auto* kopf = reinterpret_cast<const uchar*>(inhalt.constData());
    QCOMPARE(qFromLittleEndian<quint32>(kopf + 2), quint32(inhalt.size()));
    QCOMPARE(qFromLittleEndian<qint32>(kopf + 18), Breite);
    QCOMPARE(qFromLittleEndian<qint32>(kopf + 22), Hoehe);
    QCOMPARE(qFromLittleEndian<quint16>(kopf + 28), quint16(24));
    QCOMPARE(qFromLittleEndian<quint32>(kopf + 30), quint32(0)); // no compression

    QImage bild;
    QVERIFY(bild.loadFromData(inhalt, "BMP"));
    QCOMPARE(bild.size(), QSize(Breite, Hoehe));
    // The box it is stretched into: the same shape, so nothing is distorted.
    QCOMPARE(qint64(bild.width()) * 287, qint64(bild.height()) * 228);
    // A dimension line with its ends, not just a speck of the colour.
    QVERIFY2(pixelInMessfarbe(bild) > 400, "keine Messlinie zu sehen");
}

void TestBilder::leitbilderVerschieden()
{
    QList<QImage> bilder;
    for (const std::string_view name : Leitbilder) {
        QImage bild(leitbildPfad(name), "BMP");
        QVERIFY2(!bild.isNull(), qPrintable(leitbildPfad(name)));
        bilder.append(bild);
    }
    for (qsizetype i = 0; i < bilder.size(); ++i)
        for (qsizetype j = i + 1; j < bilder.size(); ++j)
            QVERIFY2(bilder[i] != bilder[j],
                     qPrintable(u"gleiches Bild: "_s + leitbildPfad(Leitbilder[std::size_t(i)]) + u" und "_s
                                + leitbildPfad(Leitbilder[std::size_t(j)])));
}

void TestBilder::ressource_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QSize>("groesse");

    // The small pictures of the main window at their normal size (width x height).
    const struct
    {
        const char* name;
        int hoehe;
        int breite;
    } messpunkte[] = {
        {"pictKopf", 111, 103},  {"pictFuss", 86, 114},    {"pictArm1", 89, 96},    {"pictArm2", 120, 106},
        {"pictElle", 97, 129},   {"pictHand", 121, 129},   {"pictIB1", 113, 141},   {"pictOS1", 105, 118},
        {"pictOS2", 121, 137},   {"pictUS1", 113, 129},    {"pictRumpf1", 58, 142}, {"pictRumpf2", 109, 141},
        {"pictSB", 58, 146},
    };
    for (const auto& m : messpunkte)
        QTest::newRow(m.name) << u":/messpunkte/"_s + QLatin1StringView(m.name) + u".svg"_s
                              << QSize(m.breite, m.hoehe);

    // The sample pictures of the settings page "Bilder", in boxes of 120 x 160.
    for (const char* name : {"beispiel_standard", "beispiel_messsystem", "beispiel_frau", "beispiel_mann"})
        QTest::newRow(name) << u":/beispielbilder/"_s + QLatin1StringView(name) + u".svg"_s << QSize(120, 160);
}

// Each resource loads without complaint, has the shape of its box (so that
// drawing it keeping its aspect ratio fills the box), covers the box and
// marks its body point.
void TestBilder::ressource()
{
    QFETCH(QString, pfad);
    QFETCH(QSize, groesse);

    QVERIFY2(QFile::exists(pfad), qPrintable(pfad));
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QSvgRenderer zeichner(pfad);
    QVERIFY(zeichner.isValid());

    const QSizeF ansicht = zeichner.viewBoxF().size();
    QVERIFY(!ansicht.isEmpty());
    const double seitenverhaeltnis = ansicht.width() / ansicht.height();
    const double erwartet = double(groesse.width()) / groesse.height();
    QVERIFY2(qAbs(seitenverhaeltnis / erwartet - 1.0) < 0.01,
             qPrintable(u"Seitenverhältnis %1 statt %2"_s.arg(seitenverhaeltnis).arg(erwartet)));

    const QImage bild = zeichne(zeichner, groesse);
    for (const QPoint ecke : {QPoint(0, 0), QPoint(bild.width() - 1, 0), QPoint(0, bild.height() - 1),
                              QPoint(bild.width() - 1, bild.height() - 1)})
        QVERIFY2(qAlpha(bild.pixel(ecke)) == 255, "Bild füllt seinen Rahmen nicht");
    QVERIFY2(pixelInMessfarbe(bild) > 20, "kein Messpunkt zu sehen");
}

// Two aliases pointing at the same drawing would show one picture twice.
void TestBilder::ressourcenVerschieden()
{
    QStringList pfade;
    for (const QString& ordner : {u":/messpunkte"_s, u":/beispielbilder"_s}) {
        const QDir dir(ordner);
        for (const QString& name : dir.entryList(QDir::Files))
            pfade.append(dir.filePath(name));
    }
    QCOMPARE(pfade.size(), 13 + 4);

    QHash<QByteArray, QString> gesehen;
    for (const QString& pfad : std::as_const(pfade)) {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY2(!gesehen.contains(inhalt), qPrintable(pfad + u" gleicht "_s + gesehen.value(inhalt)));
        gesehen.insert(inhalt, pfad);
    }
}

QTEST_MAIN(TestBilder)
#include "tst_bilder.moc"
