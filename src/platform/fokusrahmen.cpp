/*
 * Draws a rounded blue frame around the focused widget as a separate, click-transparent child of
 * that widget's parent. TFokusrahmen follows QApplication::focusChanged through folge(). folge()
 * moves its event filter from the old target to the new one and reparents the frame widget to the
 * target's parent when they differ. lege() then places the frame kRand pixels outside the target
 * and raises it above its siblings. The filter repeats lege() when the target moves, resizes,
 * shows or hides, and reruns folge() when the target changes parent.
 */
#include "platform/fokusrahmen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int kRand = 3; // the frame's distance outside the control, in pixels

class Rahmenbild final : public QWidget {
public:
    explicit Rahmenbild(QWidget* eltern) : QWidget(eltern)
    {
        setObjectName(QStringLiteral("Fokusrahmen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x1c, 0x5f, 0xd1), 2));
        p.setBrush(Qt::NoBrush);
        // Insetting by 1 keeps the 2-pixel pen inside the widget's rectangle instead of half of it
        // being clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

// A cell editor lies inside its grid's own frame; a window has nothing around it.
bool ohneRahmen(const QWidget* w)
{
    if (!w || w->isWindow() || !w->parentWidget())
        return true;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

} // namespace

TFokusrahmen::TFokusrahmen(QObject* eltern) : QObject(eltern)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) { folge(neu); });
    folge(QApplication::focusWidget());
}

TFokusrahmen::~TFokusrahmen()
{
    if (m_ziel)
        m_ziel->removeEventFilter(this);
    // The frame is a child of a target's parent, not of this object, so it is deleted here
    // explicitly; the QPointer is null if that parent already deleted it.
    delete m_rahmen.data();
}

QWidget* TFokusrahmen::rahmen() const
{
    return m_rahmen && m_ziel ? m_rahmen.data() : nullptr;
}

void TFokusrahmen::folge(QWidget* neu)
{
    if (m_ziel)
        m_ziel->removeEventFilter(this);
    // Windows, parentless widgets and widgets inside an item view get no frame; the frame is then
    // hidden but kept for the next target.
    m_ziel = ohneRahmen(neu) ? nullptr : neu;
    if (!m_ziel) {
        if (m_rahmen)
            m_rahmen->hide();
        return;
    }
    m_ziel->installEventFilter(this);
    if (!m_rahmen)
        m_rahmen = new Rahmenbild(m_ziel->parentWidget());
    else if (m_rahmen->parentWidget() != m_ziel->parentWidget())
        m_rahmen->setParent(m_ziel->parentWidget());
    lege();
}

void TFokusrahmen::lege()
{
    if (!m_ziel || !m_rahmen)
        return;
    if (!m_ziel->isVisible()) {
        m_rahmen->hide();
        return;
    }
    // Example: a control at (10,20) sized 100x30 gets a frame at (7,17) sized 106x36.
    m_rahmen->setGeometry(m_ziel->geometry().adjusted(-kRand, -kRand, kRand, kRand));
    m_rahmen->raise();
    m_rahmen->show();
}

bool TFokusrahmen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_ziel) {
        switch (ereignis->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            lege();
            break;
        case QEvent::ParentChange:
            folge(m_ziel);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}
