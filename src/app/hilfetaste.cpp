/*
 * Event filter that turns an unmodified F1 press on any widget into showing the help page of that
 * widget's window, looked up through HilfeseiteFuer.
 */
#include "app/hilfetaste.h"

#include "app/hilfethemen.h"
#include "platform/dienste.h"
#include "platform/hilfeanzeige.h"

#include <QKeyEvent>
#include <QWidget>

Hilfetaste::Hilfetaste(Dienste& dienste, QObject* eltern) : QObject(eltern), m_dienste(dienste) {}

bool Hilfetaste::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only key presses that reach widgets are considered; every other event passes on untouched.
    if (ereignis->type() != QEvent::KeyPress || !objekt->isWidgetType())
        return false;
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Shift+F1 or Ctrl+F1 carry modifiers and are not taken.
    if (taste->key() != Qt::Key_F1 || taste->modifiers() != Qt::NoModifier)
        return false;
    const QString seite = HilfeseiteFuer(static_cast<QWidget*>(objekt));
    Hilfeanzeige* hilfe = m_dienste.hilfe();
    // With no page or no viewer, F1 passes on; true after showing stops the key there.
    if (seite.isEmpty() || !hilfe)
        return false;
    hilfe->zeigeThema(seite);
    return true;
}
