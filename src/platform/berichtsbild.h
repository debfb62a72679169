#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;
struct GeprueftesBild;

// One picture of a report: a bitmap, an SVG drawing or a drawing routine of the
// program. Drawn fitted into its box, centred, in its own proportions.
class Berichtsbild {
public:
    // Draws into the rectangle it is given, which already has the drawing's proportions.
    using Zeichner = std::function<void(QPainter&, const QRectF&)>;

    // BMP, PNG, JPEG or SVG, told by content, read through the checked picture
    // path with its limits (bilddatei.h); nothing when it is not taken there.
    static std::optional<Berichtsbild> ausDatei(const QString& pfad);
    static std::optional<Berichtsbild> ausDaten(const QByteArray& daten);
    static std::optional<Berichtsbild> ausSvg(std::shared_ptr<QSvgRenderer> svg);
    static Berichtsbild ausZeichner(QSizeF groesse, Zeichner zeichner);

    // A bitmap larger than `dpi` needs at the box's size, made smaller once, so
    // a list of thumbnails and its PDF stay small. Drawings stay as they are.
    Berichtsbild fuerKasten(QSizeF kastenMm, double dpi) const;

    // Where it lands inside `kasten`: as large as fits, centred.
    QRectF eingepasst(const QRectF& kasten) const;
    void zeichne(QPainter& maler, const QRectF& kasten) const;

private:
    Berichtsbild() = default;
    static std::optional<Berichtsbild> aus(GeprueftesBild gelesen);

    QImage m_bild;
    std::shared_ptr<QSvgRenderer> m_svg;
    Zeichner m_zeichner;
    QSizeF m_groesse;
};
