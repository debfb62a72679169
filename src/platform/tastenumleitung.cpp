/*
 * While the window of a target control is not yet active, acts as an application-wide event
 * filter. Key events that type text, and committed input-method text, that reach widgets of other
 * windows are copied to the target and the originals swallowed. bisFensterAktiv installs the
 * filter. beende removes it, called from the destructor and from the filter itself on activation,
 * hiding, loss of the target, a click or a key that types nothing. m_laeuft prevents double
 * installation and removal of a filter that is not installed.
 */
#include "platform/tastenumleitung.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// A key on its own that types nothing yet: Shift for a capital, AltGr, a dead key.
bool nurUmschalttaste(int taste)
{
    switch (taste) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        // The dead keys form one contiguous range of Qt key codes.
        return taste >= Qt::Key_Dead_Grave && taste <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

bool tipptText(const QKeyEvent* taste)
{
    // Backspace types nothing but counts as text, so a correction right after the first letters
    // lands in the target too.
    if (taste->key() == Qt::Key_Backspace)
        return true;
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = taste->text();
    // A character outside the BMP starts with a high surrogate, which isPrint rejects, so it is
    // admitted separately. Control characters such as Enter's carriage return fail both tests.
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isHighSurrogate());
}

} // namespace

Tastenumleitung::Tastenumleitung(QWidget* ziel) : QObject(ziel), m_ziel(ziel) {}

Tastenumleitung::~Tastenumleitung()
{
    beende();
}

void Tastenumleitung::bisFensterAktiv()
{
    if (!m_ziel || m_ziel->window()->isActiveWindow() || m_laeuft)
        return;
    m_laeuft = true;
    qApp->installEventFilter(this);
}

void Tastenumleitung::beende()
{
    if (!m_laeuft)
        return;
    m_laeuft = false;
    qApp->removeEventFilter(this);
}

bool Tastenumleitung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    QWidget* fenster = m_ziel ? m_ziel->window() : nullptr;
    // m_ziel is a QPointer, so a destroyed target reads as null here and ends forwarding.
    if (!fenster || fenster->isActiveWindow() || !fenster->isVisible()) {
        beende();
        return false;
    }
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
    // A click or touch ends forwarding but is still delivered as usual.
    case QEvent::TouchBegin:
        beende();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    auto* empfaenger = qobject_cast<QWidget*>(objekt);
    // Events for the target window's own widgets, and for objects that are not widgets, pass
    // untouched.
    if (!empfaenger || empfaenger->window() == fenster)
        return false;

    if (ereignis->type() == QEvent::InputMethod) {
        const auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
        // While composing, or with nothing committed, the event passes. Only the final committed
        // text is copied.
        if (eingabe->commitString().isEmpty() || !eingabe->preeditString().isEmpty())
            return false;
        QInputMethodEvent kopie;
        kopie.setCommitString(eingabe->commitString());
        QCoreApplication::sendEvent(m_ziel, &kopie);
        return true;
    }
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Modifiers and dead keys neither forward nor end, so Shift or an accent key before a letter
    // keeps forwarding alive.
    if (nurUmschalttaste(taste->key()))
        return false;
    if (!tipptText(taste)) {
        // Only a press of a non-text key ends forwarding; such a release just passes.
        if (ereignis->type() == QEvent::KeyPress)
            beende();
        return false;
    }
    // Releases of text keys are copied too, so the target sees matching press and release pairs.
    QKeyEvent kopie(taste->type(), taste->key(), taste->modifiers(), taste->text(), taste->isAutoRepeat(),
                    static_cast<quint16>(taste->count()));
    QCoreApplication::sendEvent(m_ziel, &kopie);
    return true;
}
