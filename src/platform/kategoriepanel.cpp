/*
 * Draws a clickable title bar above one content widget and hides or shows that widget when the bar
 * is clicked with the left button. The bar is no child widget: it is painted in the top contents
 * margin, whose height titelhoehe gives, so the panel's layout places the content below it.
 * setAufgeklappt switches the content's visibility, asks the layout for a new size and emits
 * umgeschaltet.
 */
#include "platform/kategoriepanel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TKategoriePanel::TKategoriePanel(QWidget* eltern) : QWidget(eltern)
{
    // Folding is a mouse matter; the entry fields keep an unbroken tab chain.
    setFocusPolicy(Qt::NoFocus);
    // Maximum vertically: the panel never grows taller than its size hint, so a folded panel keeps
    // little more than the bar.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The bar's height is reserved once here; the layout starts below it.
    setContentsMargins(0, titelhoehe(), 0, 0);
}

int TKategoriePanel::titelhoehe() const
{
    // Twelve pixels on top of the font's line height, e.g. 17 + 12 = 29 for a 17-pixel font.
    return fontMetrics().height() + 12;
}

QRect TKategoriePanel::titelleiste() const
{
    return QRect(0, 0, width(), titelhoehe());
}

void TKategoriePanel::setTitel(const QString& titel)
{
    m_titel = titel;
    // The title also names the panel for accessibility; only the bar is repainted.
    setAccessibleName(titel);
    update(titelleiste());
}

QWidget* TKategoriePanel::inhalt() const
{
    // The first direct child widget, whatever its name; with none it is null, and folding then
    // only turns the chevron.
    return findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void TKategoriePanel::setAufgeklappt(bool auf)
{
    // Setting the same state does nothing and emits nothing.
    if (auf == m_aufgeklappt)
        return;
    m_aufgeklappt = auf;
    if (QWidget* w = inhalt())
        w->setVisible(auf);
    // updateGeometry lets the enclosing layout take the new height after the content is hidden or
    // shown.
    updateGeometry();
    update();
    Q_EMIT umgeschaltet(auf);
}

void TKategoriePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each side, so the one-pixel outline falls on whole pixels.
    const QRectF leiste = QRectF(titelleiste()).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient verlauf(leiste.topLeft(), leiste.bottomLeft());
    verlauf.setColorAt(0.0, QColor(0x4a, 0x7e, 0xc0));
    verlauf.setColorAt(1.0, QColor(0x2c, 0x5a, 0x9a));
    QPainterPath pfad;
    pfad.addRoundedRect(leiste, 4, 4);
    p.fillPath(pfad, verlauf);
    p.setPen(QColor(0x1f, 0x44, 0x7a));
    p.drawPath(pfad);

    QFont schrift = font();
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::white);
    // The title keeps 10 pixels from the left edge and 28 from the right, where the chevron sits
    // 14 pixels in.
    const QRectF text = leiste.adjusted(10, 0, -28, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_titel);

    // A chevron: down when open, right when folded.
    const QPointF mitte(leiste.right() - 14, leiste.center().y());
    QPainterPath pfeil;
    if (m_aufgeklappt) {
        pfeil.moveTo(mitte + QPointF(-4, -2));
        pfeil.lineTo(mitte + QPointF(0, 2));
        pfeil.lineTo(mitte + QPointF(4, -2));
    } else {
        pfeil.moveTo(mitte + QPointF(-2, -4));
        pfeil.lineTo(mitte + QPointF(2, 0));
        pfeil.lineTo(mitte + QPointF(-2, 4));
    }
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pfeil);
}

void TKategoriePanel::mousePressEvent(QMouseEvent* ereignis)
{
    // Only a left click inside the bar folds; other presses go on to QWidget.
    if (ereignis->button() == Qt::LeftButton && titelleiste().contains(ereignis->position().toPoint())) {
        setAufgeklappt(!m_aufgeklappt);
        ereignis->accept();
        return;
    }
    QWidget::mousePressEvent(ereignis);
}
