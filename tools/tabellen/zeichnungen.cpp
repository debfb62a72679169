/*
 * Draws two pictures with QPainter: a side view of a bicycle frame from the sizes and angles in a
 * Beispielrahmen, and a fixed logo. ZeichneRahmen works out the frame's points in millimetres,
 * with the bottom bracket at the origin. It then scales and flips them into the picture, paints
 * the wheels with zeichneLaufrad and the tubes in a colour chosen by farbeFuer from the maker's
 * name. Last, it drops the transform to write the caption in pixels. ZeichneLogo draws only fixed
 * shapes and text at pixel positions.
 */
#include "zeichnungen.h"

#include "beispielkatalog.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Converts degrees to radians, since std::cos and std::sin take radians.
constexpr double Grad = 3.14159265358979323846 / 180.0;

QColor farbeFuer(const QString& hersteller)
{
    // Each maker keeps its colour, so the pictures of one make look alike.
    const QList<QColor> farben{QColor(0x8a, 0x1c, 0x1c), QColor(0x1f, 0x4e, 0x79), QColor(0x2e, 0x6b, 0x30),
                               QColor(0x5b, 0x5b, 0x5b), QColor(0xc0, 0x6a, 0x00), QColor(0x3d, 0x2b, 0x6b),
                               QColor(0x00, 0x6d, 0x77), QColor(0x70, 0x40, 0x20)};
    // The same name always gives the same hash with the fixed seed, so it always picks the same
    // one of the eight colours; two makers may still share a colour.
    return farben[static_cast<qsizetype>(qHash(hersteller, 7) % static_cast<size_t>(farben.size()))];
}

void zeichneLaufrad(QPainter& p, QPointF nabe, double radius)
{
    // Pen widths are fractions of the radius, so rim, spokes and hub scale with the wheel under
    // the caller's transform.
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), radius * 0.09));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(nabe, radius, radius);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), radius * 0.012));
    for (int i = 0; i < 16; ++i) {
        const double w = i * 22.5 * Grad;
        // Draws 16 spokes, one every 22.5°, each 0.95 of the radius long so it ends inside the
        // thick rim.
        p.drawLine(nabe, nabe + QPointF(std::cos(w) * radius * 0.95, std::sin(w) * radius * 0.95));
    }
    p.setBrush(QColor(0x44, 0x44, 0x44));
    p.setPen(Qt::NoPen);
    p.drawEllipse(nabe, radius * 0.06, radius * 0.06);
}

} // namespace

QImage ZeichneRahmen(const Beispielrahmen& r)
{
    // Frame coordinates in millimetres, bottom bracket at the origin, y upwards.
    const QPointF tretlager(0, 0);
    // Takes the horizontal side of a right triangle with hypotenuse r.hl and height r.f; for
    // example 430 and 70 give sqrt(180000) ≈ 424.3. The max with 1.0 keeps the root defined when
    // r.f ≥ r.hl.
    const QPointF hinterachse(-std::sqrt(std::max(r.hl * r.hl - r.f * r.f, 1.0)), r.f);
    const QPointF vorderachse(std::sqrt(std::max(r.vl * r.vl - r.f * r.f, 1.0)), r.f);
    // The seat tube leans back at r.alpha degrees above the horizontal with length r.rh.
    const QPointF sattelrohrOben(-std::cos(r.alpha * Grad) * r.rh, std::sin(r.alpha * Grad) * r.rh);
    const QPointF steuerrohrOben(sattelrohrOben.x() + r.ol, sattelrohrOben.y() - 10);
    const QPointF steuerrohrUnten(steuerrohrOben.x() + std::cos(r.beta * Grad) * r.sl,
                                  steuerrohrOben.y() - std::sin(r.beta * Grad) * r.sl);
    // Extends the seat tube's line by 22% of its length.
    const QPointF sattelstuetze = sattelrohrOben + (sattelrohrOben - tretlager) * 0.22;

    const QSize groesse(400, 250);
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    // Fit wheels and frame into the picture, leaving room for the caption.
    const double links = hinterachse.x() - r.laufrad;
    const double rechts = vorderachse.x() + r.laufrad;
    // The top is the higher of the seat post's end and 60 mm above the head tube; the bottom is
    // the ground, the axle height less the wheel radius.
    const double oben = std::max(sattelstuetze.y(), steuerrohrOben.y() + 60);
    const double unten = r.f - r.laufrad;
    // Takes the smaller of the two ratios so both width and height fit. 30 px go to the side
    // margins and 60 px to the top margin and the caption.
    const double massstab = std::min((groesse.width() - 30) / (rechts - links), (groesse.height() - 60) / (oben - unten));
    p.translate(15 - links * massstab, 15 + oben * massstab);
    // The negative y scale makes y point upwards. Frame point x lands at 15 + (x − links)·massstab
    // pixels, and y lands at 15 + (oben − y)·massstab pixels. Pen widths below are therefore in
    // millimetres too.
    p.scale(massstab, -massstab);

    // The wheels are painted first so that the frame covers them.
    zeichneLaufrad(p, hinterachse, r.laufrad);
    zeichneLaufrad(p, vorderachse, r.laufrad);

    const QColor rahmenfarbe = farbeFuer(r.Hersteller);
    p.setPen(QPen(rahmenfarbe, 28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath rahmen;
    rahmen.moveTo(tretlager);
    rahmen.lineTo(sattelrohrOben);
    rahmen.lineTo(steuerrohrOben);
    rahmen.lineTo(steuerrohrUnten);
    rahmen.lineTo(tretlager);
    rahmen.lineTo(hinterachse);
    // Ends at 93% of the way to the seat tube's top, joining the seat tube just below it.
    rahmen.lineTo(sattelrohrOben * 0.93);
    p.drawPath(rahmen);
    // Fork with its offset, stem and handlebar, seat post and saddle.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 20, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(steuerrohrUnten, vorderachse);
    p.drawLine(sattelrohrOben, sattelstuetze);
    p.drawLine(steuerrohrOben, steuerrohrOben + QPointF(20, 70));
    p.drawLine(steuerrohrOben + QPointF(20, 70), steuerrohrOben + QPointF(110, 80));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 26, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(sattelstuetze + QPointF(-90, 10), sattelstuetze + QPointF(150, 5));
    p.setBrush(QColor(0x55, 0x55, 0x55));
    p.setPen(Qt::NoPen);
    p.drawEllipse(tretlager, 55, 55);

    // Back to pixel coordinates, so the caption is neither scaled nor upside down.
    p.resetTransform();
    QFont schrift(u"DejaVu Sans"_s);
    schrift.setPixelSize(15);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(10, groesse.height() - 34, groesse.width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
               r.Hersteller + u" "_s + r.Modell);
    schrift.setBold(false);
    schrift.setPixelSize(12);
    p.setFont(schrift);
    p.drawText(QRect(10, groesse.height() - 18, groesse.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
               u"%1 · Rahmenhöhe %2 mm"_s.arg(r.Typ, r.masse.value(0)));
    p.end();
    return bild;
}

QImage ZeichneLogo()
{
    const QSize groesse(320, 120);
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    // A chainring as the mark: a toothed ring with a sun inside.
    const QPointF mitte(60, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    QPainterPath zahnkranz;
    // The 32 points alternate between radius 46 and 40, giving 16 teeth, one vertex every 11.25°.
    for (int i = 0; i < 32; ++i) {
        const double w = i * (360.0 / 32) * Grad;
        const double r = (i % 2 == 0) ? 46 : 40;
        const QPointF punkt = mitte + QPointF(std::cos(w) * r, std::sin(w) * r);
        if (i == 0)
            zahnkranz.moveTo(punkt);
        else
            zahnkranz.lineTo(punkt);
    }
    zahnkranz.closeSubpath();
    p.drawPath(zahnkranz);
    p.setBrush(Qt::white);
    // The white disc covers the middle, leaving a ring from radius 32 out to the teeth.
    p.drawEllipse(mitte, 32, 32);
    QRadialGradient sonne(mitte, 24);
    sonne.setColorAt(0, QColor(0xff, 0xd5, 0x4f));
    sonne.setColorAt(1, QColor(0xf5, 0x8a, 0x07));
    p.setBrush(sonne);
    p.drawEllipse(mitte, 22, 22);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawEllipse(mitte, 5, 5);

    QFont schrift(u"DejaVu Sans"_s);
    schrift.setBold(true);
    schrift.setPixelSize(26);
    p.setFont(schrift);
    p.setPen(QColor(0x1f, 0x4e, 0x79));
    p.drawText(QRect(118, 18, 200, 32), Qt::AlignLeft | Qt::AlignVCenter, u"Radhaus"_s);
    p.setPen(QColor(0xf5, 0x8a, 0x07));
    p.drawText(QRect(118, 46, 200, 32), Qt::AlignLeft | Qt::AlignVCenter, u"Sonnenberg"_s);
    schrift.setBold(false);
    schrift.setPixelSize(12);
    p.setFont(schrift);
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRect(118, 82, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, u"Fahrräder · Service · Maßrahmen"_s);
    p.end();
    return bild;
}
