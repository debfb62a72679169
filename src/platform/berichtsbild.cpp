/*
 * Builds report pictures from checked bitmap or SVG reads, from an SVG renderer or from a drawing
 * callback, and draws them fitted and centred in a box. Each factory sets at most one of bitmap,
 * SVG renderer or drawer, plus a natural size that eingepasst scales to the box.
 */
#include "platform/berichtsbild.h"

#include "platform/bilddatei.h"

#include <QPainter>
#include <QSvgRenderer>

std::optional<Berichtsbild> Berichtsbild::ausDatei(const QString& pfad)
{
    return aus(BildLesenAusDatei(pfad));
}

std::optional<Berichtsbild> Berichtsbild::ausDaten(const QByteArray& daten)
{
    return aus(BildLesen(daten));
}

std::optional<Berichtsbild> Berichtsbild::aus(GeprueftesBild gelesen)
{
    // An SVG result takes precedence; a null bitmap without SVG means the data was not readable.
    if (gelesen.svg)
        return ausSvg(std::move(gelesen.svg));
    if (gelesen.bild.isNull())
        return std::nullopt;
    Berichtsbild b;
    b.m_groesse = gelesen.bild.size();
    b.m_bild = std::move(gelesen.bild);
    return b;
}

std::optional<Berichtsbild> Berichtsbild::ausSvg(std::shared_ptr<QSvgRenderer> svg)
{
    if (!svg || !svg->isValid())
        return std::nullopt;
    // Without a view box the default size is used; with neither, nothing can be fitted, so nothing
    // is returned.
    QSizeF groesse = svg->viewBoxF().size();
    if (groesse.isEmpty())
        groesse = svg->defaultSize();
    if (groesse.isEmpty())
        return std::nullopt;
    Berichtsbild b;
    b.m_svg = std::move(svg);
    b.m_groesse = groesse;
    return b;
}

Berichtsbild Berichtsbild::ausZeichner(QSizeF groesse, Zeichner zeichner)
{
    Berichtsbild b;
    b.m_zeichner = std::move(zeichner);
    // An empty size becomes 1×1, so the drawer gets a square fitted to the box.
    b.m_groesse = groesse.isEmpty() ? QSizeF(1, 1) : groesse;
    return b;
}

Berichtsbild Berichtsbild::fuerKasten(QSizeF kastenMm, double dpi) const
{
    if (m_bild.isNull())
        return *this;
    // Box in mm × dpi / 25.4, fitted to the picture's proportions, at least 1×1 pixel. For
    // example, a 50.8 × 25.4 mm box at 300 dpi gives 600 × 300 pixels, and a square bitmap fits to
    // 300 × 300.
    const QSize genug = eingepasst(QRectF(QPointF(), kastenMm * dpi / 25.4)).size().toSize().expandedTo(QSize(1, 1));
    // Bitmaps already small enough are returned unchanged and are never scaled up.
    if (m_bild.width() <= genug.width() && m_bild.height() <= genug.height())
        return *this;
    Berichtsbild b = *this;
    b.m_bild = m_bild.scaled(genug, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return b;
}

QRectF Berichtsbild::eingepasst(const QRectF& kasten) const
{
    if (m_groesse.isEmpty() || kasten.isEmpty())
        return {};
    const QSizeF groesse = m_groesse.scaled(kasten.size(), Qt::KeepAspectRatio);
    QRectF ziel(QPointF(), groesse);
    ziel.moveCenter(kasten.center());
    return ziel;
}

void Berichtsbild::zeichne(QPainter& maler, const QRectF& kasten) const
{
    const QRectF ziel = eingepasst(kasten);
    if (ziel.isEmpty())
        return;
    if (!m_bild.isNull()) {
        maler.save();
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        maler.drawImage(ziel, m_bild);
        maler.restore();
    } else if (m_svg) {
        m_svg->render(&maler, ziel);
    } else if (m_zeichner) {
        maler.save();
        m_zeichner(maler, ziel);
        maler.restore();
    }
}
