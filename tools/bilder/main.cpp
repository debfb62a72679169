// Draws the guidance bitmaps of the main window from SVG drawings.
//
//   veloka_bilder --bausteine <dir> --ziel <dir> [--svg] <zeichnung.svg>...
//
// Each drawing becomes <ziel>/<name>.bmp, rendered at twice its view box so
// that it stays sharp when the window stretches it. With --svg the drawing is
// only put together with its parts and written as <ziel>/<name>.svg.

#include "platform/svgbausteine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The SVG module only warns about what it cannot draw; here that is an error,
// or a picture would silently lack a part.
bool g_warnungGesehen = false;

void meldungen(QtMsgType typ, const QMessageLogContext &, const QString &text)
{
    if (typ != QtDebugMsg && typ != QtInfoMsg)
        g_warnungGesehen = true;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int fehler(const QString &text)
{
    std::fprintf(stderr, "veloka_bilder: %s\n", qPrintable(text));
    return 1;
}

constexpr int Massstab = 2;

} // namespace

int main(int argc, char *argv[])
{
    // The drawings hold no text, so no window system and no fonts are needed:
    // the build runs this where there is no display.
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(meldungen);

    QStringList argumente = app.arguments().mid(1);
    QString bausteinOrdner;
    QString ziel;
    bool nurSvg = false;
    QStringList zeichnungen;
    while (!argumente.isEmpty()) {
        const QString a = argumente.takeFirst();
        if (a == u"--bausteine" && !argumente.isEmpty())
            bausteinOrdner = argumente.takeFirst();
        else if (a == u"--ziel" && !argumente.isEmpty())
            ziel = argumente.takeFirst();
        else if (a == u"--svg")
            nurSvg = true;
        else if (a.startsWith(u"--"))
            return fehler(QStringLiteral("unbekannte Option %1").arg(a));
        else
            zeichnungen.append(a);
    }
    if (bausteinOrdner.isEmpty() || ziel.isEmpty() || zeichnungen.isEmpty())
        return fehler(QStringLiteral("Aufruf: veloka_bilder --bausteine <ordner> --ziel <ordner> [--svg] <zeichnung.svg>..."));

    QList<Bausteindatei> bausteine;
    const QDir bausteinDir(bausteinOrdner);
    for (const QString &name : bausteinDir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        Bausteindatei datei;
        QString grund;
        if (!leseBausteindatei(bausteinDir.filePath(name), &datei, &grund))
            return fehler(grund);
        bausteine.append(datei);
    }
    if (!QDir().mkpath(ziel))
        return fehler(QStringLiteral("%1 kann nicht angelegt werden").arg(ziel));

    for (const QString &pfad : std::as_const(zeichnungen)) {
        QFile quelle(pfad);
        if (!quelle.open(QIODevice::ReadOnly))
            return fehler(QStringLiteral("%1: %2").arg(pfad, quelle.errorString()));
        QString grund;
        const QByteArray svg = setzeZusammen(quelle.readAll(), bausteine, &grund);
        if (svg.isEmpty())
            return fehler(QStringLiteral("%1: %2").arg(pfad, grund));

        // Checked in both modes, so that no broken drawing reaches the resources.
        g_warnungGesehen = false;
        QSvgRenderer zeichner(svg);
        if (!zeichner.isValid())
            return fehler(QStringLiteral("%1: kein gültiges SVG").arg(pfad));
        const QSize groesse = zeichner.viewBox().size() * Massstab;
        if (groesse.isEmpty())
            return fehler(QStringLiteral("%1: keine viewBox").arg(pfad));

        const QString basis = QDir(ziel).filePath(QFileInfo(pfad).completeBaseName());
        if (nurSvg) {
            if (g_warnungGesehen)
                return fehler(QStringLiteral("%1: enthält, was nicht gezeichnet werden kann (siehe oben)").arg(pfad));
            QSaveFile aus(basis + QStringLiteral(".svg"));
            if (!aus.open(QIODevice::WriteOnly) || aus.write(svg) != svg.size() || !aus.commit())
                return fehler(QStringLiteral("%1.svg: %2").arg(basis, aus.errorString()));
            continue;
        }

        // An opaque picture: the bitmap format of the window has no alpha channel.
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        // 96 dpi, the usual value of Windows bitmaps; fixed so that the same
        // drawing gives the same file wherever it is built.
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
        {
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            zeichner.render(&maler);
        }
        if (g_warnungGesehen)
            return fehler(QStringLiteral("%1: enthält, was nicht gezeichnet werden kann (siehe oben)").arg(pfad));
        // Written whole or not at all, so an interrupted build leaves no half picture.
        QSaveFile aus(basis + QStringLiteral(".bmp"));
        if (!aus.open(QIODevice::WriteOnly) || !bild.save(&aus, "BMP") || !aus.commit())
            return fehler(QStringLiteral("%1.bmp: %2").arg(basis, aus.errorString()));
    }
    return 0;
}
