/*
 * Turns a plain Escape press that reaches the window itself into a trigger of the given action. It
 * does this through an event filter that is a child of the window and is installed on it. The key
 * is swallowed only when the action exists and is enabled.
 */
#include "platform/fenstertasten.h"

#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Escapefilter final : public QObject {
public:
    Escapefilter(QWidget* fenster, QAction* beenden) : QObject(fenster), m_beenden(beenden) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // A key press reaches the window itself only when no control used it.
        if (ereignis->type() == QEvent::KeyPress && objekt == parent()) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Escape with any modifier held, or with a disabled action, goes on as a normal key
            // press.
            if (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier && m_beenden
                && m_beenden->isEnabled()) {
                m_beenden->trigger();
                return true;
            }
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    // Guarded pointer: if the action is deleted before the window, this becomes null and Escape
    // simply passes on.
    QPointer<QAction> m_beenden;
};

} // namespace

void BeendenMitEscape(QWidget* fenster, QAction* beenden)
{
    fenster->installEventFilter(new Escapefilter(fenster, beenden));
}
