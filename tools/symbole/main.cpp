// Renders the program's symbol into the PNG sizes of the desktop's icon theme.
//
//   veloka_symbole --ziel <dir> --name <icon name> <symbol.svg> <size>...
//
// Each size becomes <ziel>/<size>x<size>/apps/<icon name>.png, the layout of
// the hicolor theme below share/icons, so the install copies the folder as it is.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A symbol with a part the SVG module cannot draw would look wrong at every size.
bool g_warnungGesehen = false;

void meldungen(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (typ != QtDebugMsg && typ != QtInfoMsg)
        g_warnungGesehen = true;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int fehler(const QString& text)
{
    std::fprintf(stderr, "veloka_symbole: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // No text in the symbol: no window system and no fonts needed.
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(meldungen);

    QStringList argumente = app.arguments().mid(1);
    QString ziel;
    QString name;
    QStringList rest;
    while (!argumente.isEmpty()) {
        const QString a = argumente.takeFirst();
        if (a == u"--ziel" && !argumente.isEmpty())
            ziel = argumente.takeFirst();
        else if (a == u"--name" && !argumente.isEmpty())
            name = argumente.takeFirst();
        else if (a.startsWith(u"--"))
            return fehler(u"unbekannte Option %1"_s.arg(a));
        else
            rest.append(a);
    }
    if (ziel.isEmpty() || name.isEmpty() || rest.size() < 2)
        return fehler(u"Aufruf: veloka_symbole --ziel <ordner> --name <symbolname> <symbol.svg> <größe>..."_s);

    QSvgRenderer symbol(rest.takeFirst());
    if (!symbol.isValid() || g_warnungGesehen)
        return fehler(u"das Symbol kann nicht gelesen werden"_s);

    for (const QString& text : rest) {
        bool zahl = false;
        const int groesse = text.toInt(&zahl);
        if (!zahl || groesse < 8 || groesse > 1024)
            return fehler(u"ungültige Größe %1"_s.arg(text));

        QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            maler.setRenderHint(QPainter::SmoothPixmapTransform);
            symbol.render(&maler, QRectF(0, 0, groesse, groesse));
        }
        if (g_warnungGesehen)
            return fehler(u"das Symbol enthält Teile, die nicht gezeichnet werden können"_s);

        const QString ordner = u"%1/%2x%2/apps"_s.arg(ziel).arg(groesse);
        if (!QDir().mkpath(ordner))
            return fehler(u"%1 kann nicht angelegt werden"_s.arg(ordner));
        QSaveFile datei(u"%1/%2.png"_s.arg(ordner, name));
        if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG") || !datei.commit())
            return fehler(u"%1 kann nicht geschrieben werden: %2"_s.arg(datei.fileName(), datei.errorString()));
    }
    return 0;
}
