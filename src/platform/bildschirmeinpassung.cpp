/*
 * Fits a window's client area, together with the frame the window system draws, into the free area
 * of a screen. Bildschirmeinpassung keeps the rectangle and placement asked for at the first show.
 * It picks the screen that shows most of that rectangle, else the current one, and sets the
 * geometry that LageImBildschirm computes. When the frame was only guessed at that point, the
 * first Move or WindowActivate that arrives with a known frame repeats the fitting once.
 */
#include "platform/bildschirmeinpassung.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

bool FensterrahmenBekannt(const QWidget& fenster)
{
    const QWindow* w = fenster.windowHandle();
    return (w && !w->frameMargins().isNull()) || (fenster.windowFlags() & Qt::FramelessWindowHint);
}

QMargins Fensterrahmen(const QWidget& fenster)
{
    if (FensterrahmenBekannt(fenster))
        return fenster.windowHandle() ? fenster.windowHandle()->frameMargins() : QMargins();
    const int rand = 4;
    // The guessed frame is 4 points on each side plus a title bar of at least 30; a style title
    // height of 22 gives a top margin of 34.
    const int titel = qMax(fenster.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &fenster), 30);
    return {rand, titel + rand, rand, rand};
}

QScreen* BildschirmMit(const QRect& lage)
{
    QScreen* bester = nullptr;
    qint64 groessterTeil = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        // An overlap must be at least 40 by 20, or the whole window when it is smaller. Because
        // the comparison below is strict, a tie goes to the earlier screen in the list.
        const QRect teil = s->availableGeometry().intersected(lage);
        // A sliver at the edge is no place to reach a window by.
        if (teil.width() < std::min(40, lage.width()) || teil.height() < std::min(20, lage.height()))
            continue;
        const qint64 flaeche = qint64(teil.width()) * teil.height();
        if (flaeche > groessterTeil) {
            groessterTeil = flaeche;
            bester = s;
        }
    }
    return bester;
}

QScreen* AktuellerBildschirm(const QWidget& fenster)
{
    const QWidget* aktiv = QApplication::activeWindow();
    // The screen of another active window wins; when no window is active, or this one is, the
    // window's own screen is used.
    return aktiv && aktiv != fenster.window() ? aktiv->screen() : fenster.screen();
}

QRect LageImBildschirm(const QWidget& fenster, const QRect& innen, const QScreen& bildschirm, Platzierung platzierung)
{
    const QRect frei = bildschirm.availableGeometry();
    const QMargins r = Fensterrahmen(fenster);
    const QPoint versatz(r.left(), r.top());
    const QSize platz = frei.size().shrunkBy(r);
    // The size never drops below the window's minimum size or size hint, so a window with a large
    // minimum can still be bigger than the free area.
    const QSize groesse
        = innen.size().boundedTo(platz).expandedTo(fenster.minimumSize().expandedTo(fenster.minimumSizeHint()));
    QRect aussen(innen.topLeft() - versatz, groesse.grownBy(r));
    const bool zuGross = innen.width() > platz.width() || innen.height() > platz.height();
    if (platzierung == Platzierung::Zentrieren || (platzierung == Platzierung::ZentrierenWennZuGross && zuGross))
        aussen.moveCenter(frei.center());
    // The qMax upper bound keeps the left and top edges inside when the window is too large: a
    // free area of 0..1365 and an outer width of 1500 give a bound of 0, so left becomes 0.
    aussen.moveLeft(qBound(frei.left(), aussen.left(), qMax(frei.left(), frei.right() + 1 - aussen.width())));
    aussen.moveTop(qBound(frei.top(), aussen.top(), qMax(frei.top(), frei.bottom() + 1 - aussen.height())));
    return {aussen.topLeft() + versatz, groesse};
}

void Bildschirmeinpassung::ersteAnzeige(QWidget& fenster, const QRect& innen, Platzierung platzierung)
{
    m_gewuenscht = innen;
    m_platzierung = platzierung;
    passeEin(fenster);
    m_nachpruefen = !FensterrahmenBekannt(fenster);
}

void Bildschirmeinpassung::ereignis(QWidget& fenster, const QEvent& ereignis)
{
    if (m_nachpruefen && (ereignis.type() == QEvent::Move || ereignis.type() == QEvent::WindowActivate)
        && FensterrahmenBekannt(fenster)) {
        // The flag is cleared before refitting, so the Move event caused by setGeometry starts no
        // second round.
        m_nachpruefen = false;
        passeEin(fenster);
    }
}

void Bildschirmeinpassung::passeEin(QWidget& fenster) const
{
    if (fenster.isMaximized() || fenster.isFullScreen())
        return;
    const QScreen* schirm = BildschirmMit(m_gewuenscht);
    if (!schirm)
        schirm = AktuellerBildschirm(fenster);
    if (!schirm)
        return;
    const QRect ziel = LageImBildschirm(fenster, m_gewuenscht, *schirm, m_platzierung);
    if (ziel != fenster.geometry())
        fenster.setGeometry(ziel);
}
