#include "platform/hilfebrowser.h"

#include <QHelpEngineCore>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Twice the drawing's own size: the page shows it at its view box size (the
// <img> width), and it stays sharp on a screen with a scale of two.
QImage SvgBild(const QByteArray& daten)
{
    QSvgRenderer zeichner(daten);
    if (!zeichner.isValid())
        return {};
    QSize groesse = zeichner.viewBox().size();
    if (groesse.isEmpty())
        groesse = zeichner.defaultSize();
    QImage bild(groesse * 2, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichner.render(&maler);
    maler.end();
    bild.setDevicePixelRatio(2.0);
    return bild;
}

} // namespace

Hilfebrowser::Hilfebrowser(QWidget* eltern) : QTextBrowser(eltern)
{
    setOpenLinks(true);
    // Links to web pages are not followed inside the help.
    setOpenExternalLinks(false);
}

QVariant Hilfebrowser::loadResource(int typ, const QUrl& adresse)
{
    if (m_engine && adresse.scheme() == u"qthelp"_s) {
        const QByteArray daten = m_engine->fileData(adresse);
        if (typ == QTextDocument::ImageResource && adresse.path().endsWith(u".svg"_s, Qt::CaseInsensitive))
            return SvgBild(daten);
        return daten;
    }
    return QTextBrowser::loadResource(typ, adresse);
}
