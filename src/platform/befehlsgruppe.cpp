/*
 * Draws a caption centred in a strip along the widget's bottom edge and a two-tone vertical
 * separator at its right edge. The bottom content margin reserves that strip, so a layout keeps
 * child buttons above it.
 */
#include "platform/befehlsgruppe.h"

#include <QPainter>

TBefehlsgruppe::TBefehlsgruppe(QWidget* eltern) : QWidget(eltern)
{
    setContentsMargins(4, 2, 8, titelhoehe());
}

int TBefehlsgruppe::titelhoehe() const
{
    return fontMetrics().height() + 6;
}

void TBefehlsgruppe::setTitel(const QString& titel)
{
    m_titel = titel;
    setAccessibleName(titel);
    updateGeometry();
    update();
}

QSize TBefehlsgruppe::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    // The 24 pixels beyond the caption's advance leave room for the separator and some padding. A
    // group whose children need more width keeps the larger width.
    s.setWidth(qMax(s.width(), fontMetrics().horizontalAdvance(m_titel) + 24));
    return s;
}

QSize TBefehlsgruppe::minimumSizeHint() const
{
    QSize s = QWidget::minimumSizeHint();
    s.setWidth(qMax(s.width(), fontMetrics().horizontalAdvance(m_titel) + 24));
    return s;
}

void TBefehlsgruppe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int h = titelhoehe();
    const QRect unten(0, height() - h, width() - 5, h);
    p.setPen(QColor(0x3b, 0x4f, 0x6b));
    p.drawText(unten, Qt::AlignHCenter | Qt::AlignVCenter, m_titel);

    // Separator with a light edge, as on the bars of office programs.
    const int x = width() - 2;
    p.setPen(QColor(0xa9, 0xbc, 0xd6));
    p.drawLine(x, 6, x, height() - 6);
    p.setPen(QColor(0xf6, 0xf9, 0xfd));
    p.drawLine(x + 1, 6, x + 1, height() - 6);
}
