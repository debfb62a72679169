/*
 * Draws one SVG through a QSvgRenderer owned as a child, scaled into the widget minus a margin and
 * centred with its aspect ratio kept. setDatei and setRand store the new value and schedule a
 * repaint. paintEvent asks zeichenflaeche for the target and draws nothing when it is empty. A
 * left click emits geklickt, and other buttons go on to QWidget.
 */
#include "platform/svgansicht.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

TSvgAnsicht::TSvgAnsicht(QWidget* eltern) : QWidget(eltern), m_renderer(new QSvgRenderer(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSvgAnsicht::setDatei(const QString& datei)
{
    m_datei = datei;
    // QSvgRenderer warns on a missing file; a missing drawing is no fault here.
    if (QFile::exists(datei))
        m_renderer->load(datei);
    else
        m_renderer->load(QByteArray());
    update();
}

void TSvgAnsicht::setRand(int rand)
{
    // A negative margin is taken as 0.
    m_rand = qMax(0, rand);
    update();
}

bool TSvgAnsicht::geladen() const
{
    return m_renderer->isValid();
}

QRectF TSvgAnsicht::zeichenflaeche() const
{
    if (!geladen())
        return {};
    const QRectF platz = QRectF(rect()).adjusted(m_rand, m_rand, -m_rand, -m_rand);
    // Without a view box, the document's default size is used.
    QSizeF groesse = m_renderer->viewBoxF().size();
    if (groesse.isEmpty())
        groesse = m_renderer->defaultSize();
    if (groesse.isEmpty() || platz.isEmpty())
        return {};
    // Example: a 200×100 widget with a margin of 10 leaves 180×80 at (10,10). A 100×100 view box
    // scales to 80×80, and centring it on (100,50) puts it at (60,10).
    groesse.scale(platz.size(), Qt::KeepAspectRatio);
    QRectF ziel(QPointF(), groesse);
    ziel.moveCenter(platz.center());
    return ziel;
}

void TSvgAnsicht::paintEvent(QPaintEvent*)
{
    const QRectF ziel = zeichenflaeche();
    if (ziel.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&p, ziel);
}

void TSvgAnsicht::mousePressEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() == Qt::LeftButton) {
        Q_EMIT geklickt();
        ereignis->accept();
        return;
    }
    QWidget::mousePressEvent(ereignis);
}
