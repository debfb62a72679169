/*
 * Drives a tab-widget ribbon from the keyboard through one application-wide event filter. Pressing
 * and releasing Alt on its own, or F10, calls betreten. It remembers the focused widget, makes the
 * tab bar and the ribbon's buttons and check boxes focusable, and shows letter labels. While
 * m_aktiv is set, taste handles every key press that reaches the focused widget and swallows it.
 * verlassen undoes all this and can restore the remembered focus; it runs before any command is
 * clicked or triggered, so the command sees the earlier focus.
 */
#include "main_window/bandtastatur.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TBandtastatur::TBandtastatur(QWidget* fenster, QTabWidget* band, QList<QAction*> befehle)
    : QObject(fenster)
    , m_fenster(fenster)
    , m_band(band)
    , m_befehle(std::move(befehle))
{
    // The filter sees the events of every widget, so keys are caught wherever the focus is.
    // eventFilter itself restricts entering to m_fenster.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        // A click elsewhere, or another window: the ribbon is left where the focus went.
        if (m_aktiv && !imBand(neu))
            verlassen(false);
    });
    // A new page has other controls, so the letter labels are rebuilt for it.
    connect(m_band, &QTabWidget::currentChanged, this, [this] {
        if (m_aktiv)
            zeigeTipps();
    });
}

TBandtastatur::~TBandtastatur()
{
    // The labels are children of ribbon widgets. Deleting them here leaves no letters on view once
    // this object is gone.
    entferneTipps();
}

bool TBandtastatur::imBand(const QWidget* w) const
{
    // A null widget gives false. The tab bar lies inside m_band, so it counts as part of the
    // ribbon.
    return w && (w == m_band || m_band->isAncestorOf(w));
}

QList<QWidget*> TBandtastatur::steuerelemente() const
{
    QList<QWidget*> liste;
    QWidget* seite = m_band->currentWidget();
    if (!seite)
        return liste;
    // findChildren searches recursively, so controls nested in group boxes on the page are found
    // as well. Tool buttons without a command are left out by befehlVon.
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(seite) || !w->isEnabled())
            continue;
        if ((qobject_cast<QToolButton*>(w) && befehlVon(w)) || qobject_cast<QCheckBox*>(w))
            liste.append(w);
    }
    // Sorted by x and then by y. Two check boxes stacked at x 10 (y 5 and y 30) come before a
    // button at x 80.
    std::sort(liste.begin(), liste.end(), [seite](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(seite, QPoint(0, 0));
        const QPoint pb = b->mapTo(seite, QPoint(0, 0));
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    return liste;
}

QAction* TBandtastatur::befehlVon(QWidget* steuerelement) const
{
    if (auto* knopf = qobject_cast<QToolButton*>(steuerelement))
        return knopf->defaultAction();
    // A check box that stands for a command names it in the property "aktion".
    const QString name = steuerelement->property("aktion").toString();
    for (QAction* a : m_befehle)
        if (!name.isEmpty() && a->objectName() == name)
            return a;
    return nullptr;
}

void TBandtastatur::setzeFokusbar(bool an)
{
    // NoFocus outside ribbon mode means a click on a button leaves the focus in the entry field.
    const Qt::FocusPolicy art = an ? Qt::StrongFocus : Qt::NoFocus;
    m_band->tabBar()->setFocusPolicy(art);
    for (QWidget* w : m_band->findChildren<QWidget*>())
        if (qobject_cast<QToolButton*>(w) || qobject_cast<QCheckBox*>(w))
            w->setFocusPolicy(art);
}

void TBandtastatur::betreten()
{
    if (m_aktiv)
        return;
    // Stored before the tab bar takes the focus, for verlassen(true) to return to.
    m_vorher = QApplication::focusWidget();
    m_aktiv = true;
    setzeFokusbar(true);
    // As for a menu: the field the user types in is not left.
    m_band->tabBar()->setFocus(Qt::PopupFocusReason);
    zeigeTipps();
}

void TBandtastatur::verlassen(bool zurueck)
{
    if (!m_aktiv)
        return;
    // Cleared before any focus change, so the focusChanged handler sees the ribbon inactive and
    // does not call verlassen again.
    m_aktiv = false;
    entferneTipps();
    if (zurueck) {
        // m_vorher is null if that widget was deleted. Focus still left in the ribbon is cleared,
        // because its controls become NoFocus just below.
        if (m_vorher && m_vorher->isVisible())
            m_vorher->setFocus(Qt::PopupFocusReason);
        else if (imBand(QApplication::focusWidget()))
            QApplication::focusWidget()->clearFocus();
    }
    setzeFokusbar(false);
    m_vorher = nullptr;
}

void TBandtastatur::loese(QWidget* steuerelement)
{
    // Leaving first means the command runs with the focus already back where the user came from.
    verlassen(true);
    if (auto* knopf = qobject_cast<QAbstractButton*>(steuerelement))
        knopf->click();
}

void TBandtastatur::gehe(int schritt)
{
    const QList<QWidget*> liste = steuerelemente();
    QWidget* jetzt = QApplication::focusWidget();
    // The ring has the tab bar at index 0, followed by the controls. With 3 controls its size is
    // 4: from the tab bar a step of -1 gives (0 - 1 + 4) % 4 = 3, the last control. A focus
    // outside the ring counts as the tab bar.
    QList<QWidget*> ring{m_band->tabBar()};
    ring += liste;
    qsizetype i = ring.indexOf(jetzt);
    if (i < 0)
        i = 0;
    i = (i + schritt + ring.size()) % ring.size();
    ring[i]->setFocus(schritt > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TBandtastatur::taste(int key, Qt::KeyboardModifiers modifikatoren)
{
    QWidget* jetzt = QApplication::focusWidget();
    const bool aufReiter = jetzt == m_band->tabBar();
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_F10:
        verlassen(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int schritt = key == Qt::Key_Right ? 1 : -1;
        if (aufReiter) {
            // Wraps around: on page 0 of 3, Left gives (0 - 1 + 3) % 3 = 2.
            const int n = m_band->count();
            m_band->setCurrentIndex((m_band->currentIndex() + schritt + n) % n);
        } else {
            const QList<QWidget*> liste = steuerelemente();
            if (!liste.isEmpty()) {
                // A focus that is not among the controls counts as the first one.
                const qsizetype i = std::max<qsizetype>(liste.indexOf(jetzt), 0);
                liste[(i + schritt + liste.size()) % liste.size()]->setFocus(Qt::TabFocusReason);
            }
        }
        return true;
    }
    case Qt::Key_Down:
        if (aufReiter)
            gehe(1);
        return true;
    case Qt::Key_Up:
        if (!aufReiter)
            m_band->tabBar()->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Tab:
        gehe(1);
        return true;
    case Qt::Key_Backtab:
        gehe(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // On a control, Enter or Space clicks it (a check box toggles). On the tab bar the keys
        // move to the first control.
        if (!aufReiter && jetzt)
            loese(jetzt);
        else
            gehe(1);
        return true;
    default:
        break;
    }
    // A command's letter, with or without Alt.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifikatoren & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QKeySequence gesucht(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
        // Every command of the window is searched, not only those on the current page; disabled
        // ones are skipped. Shift is allowed, only Ctrl and Meta block the match.
        for (QAction* a : m_befehle)
            if (a->shortcut() == gesucht && a->isEnabled()) {
                verlassen(true);
                a->trigger();
                return true;
            }
    }
    return true; // nothing else is typed while the ribbon has the keyboard
}

bool TBandtastatur::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress: {
        auto* t = static_cast<QKeyEvent*>(ereignis);
        // Key events pass through here once for each receiver they propagate to.
        if (objekt != QApplication::focusWidget() && objekt != QApplication::focusObject())
            break;
        if (m_aktiv)
            return taste(t->key(), t->modifiers());
        // Entering happens only for this window, and not while a popup such as a menu is open.
        if (QApplication::activeWindow() != m_fenster || QApplication::activePopupWidget())
            break;
        if (t->key() == Qt::Key_Alt) {
            // Any other key or a click clears the flag, so Alt+letter or Alt+click does not enter
            // the ribbon on release. Auto-repeat of a held Alt does not set the flag again.
            if (!t->isAutoRepeat())
                m_altAllein = true;
            break;
        }
        m_altAllein = false;
        if (t->key() == Qt::Key_F10 && t->modifiers() == Qt::NoModifier) {
            betreten();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* t = static_cast<QKeyEvent*>(ereignis);
        if (t->key() != Qt::Key_Alt || t->isAutoRepeat() || !m_altAllein)
            break;
        m_altAllein = false;
        // A lone Alt while the ribbon is active leaves it, so Alt toggles the ribbon as it does a
        // menu bar.
        if (m_aktiv) {
            verlassen(true);
            return true;
        }
        if (QApplication::activeWindow() == m_fenster && !QApplication::activePopupWidget()) {
            betreten();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        m_altAllein = false;
        break;
    case QEvent::ShortcutOverride:
        // Alt + a letter runs a shortcut, which swallows the key press itself.
        if (static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_Alt)
            m_altAllein = false;
        // In ribbon mode the letters are the ribbon's, not shortcuts of the window.
        if (m_aktiv) {
            // Accepting the override keeps the shortcut system from firing. The key then arrives
            // as a key press, which taste handles.
            ereignis->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

void TBandtastatur::zeigeTipps()
{
    entferneTipps();
    for (QWidget* w : steuerelemente()) {
        QAction* a = befehlVon(w);
        if (!a || a->shortcut().isEmpty())
            continue;
        // The text after the last '+', e.g. "D" from "Alt+D".
        const QString buchstabe = a->shortcut().toString(QKeySequence::PortableText).section(u'+', -1);
        // Parented to the control's parent, so the control's geometry() gives the label's
        // coordinates directly.
        auto* tipp = new QLabel(buchstabe, w->parentWidget());
        tipp->setObjectName(u"Tastentipp_"_s + a->objectName());
        // Clicks go through to the control beneath.
        tipp->setAttribute(Qt::WA_TransparentForMouseEvents);
        tipp->setStyleSheet(u"QLabel { background: #fff7cc; color: #1f2f45; border: 1px solid #7a6400; "
                            "border-radius: 2px; font-weight: bold; padding: 0px 3px; }"_s);
        tipp->adjustSize();
        // Beside the icon, or above a check box, so no caption is covered.
        const QRect r = w->geometry();
        if (qobject_cast<QToolButton*>(w))
            tipp->move(r.center().x() + 14, r.top() + 4);
        else
            tipp->move(r.left(), std::max(0, r.top() - tipp->height() + 2));
        tipp->show();
        tipp->raise();
        m_tipps.append(tipp);
    }
}

void TBandtastatur::entferneTipps()
{
    // Labels already deleted with their parents are null in the QPointer, and deleting null does
    // nothing.
    for (const QPointer<QLabel>& t : std::as_const(m_tipps))
        delete t.data();
    m_tipps.clear();
}

QList<QLabel*> TBandtastatur::tipps() const
{
    QList<QLabel*> liste;
    // Only labels that still exist are returned.
    for (const QPointer<QLabel>& t : m_tipps)
        if (t)
            liste.append(t);
    return liste;
}
