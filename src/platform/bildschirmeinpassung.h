#pragma once

#include <QMargins>
#include <QRect>

class QEvent;
class QScreen;
class QWidget;

// Window placement on the screens there are now: a notebook of 1366 x 768, a
// large screen, a second monitor that has gone since the placement was stored,
// a desktop scaled by two. Rectangles are client areas (QWidget::geometry()).

// The frame the window system draws around a window. Some window systems know
// it only once the window is mapped; before that a title bar and border of the
// usual size are assumed.
QMargins Fensterrahmen(const QWidget& fenster);
bool FensterrahmenBekannt(const QWidget& fenster);

// The screen that shows a usable part of `lage`, the one that shows the most of
// it; null when none does (the placement of a screen that is gone).
QScreen* BildschirmMit(const QRect& lage);
// The screen the program is working on: the active window's, else the window's own.
QScreen* AktuellerBildschirm(const QWidget& fenster);

enum class Platzierung {
    Behalten,             // moved in from any edge it hangs over
    Zentrieren,           // in the middle of the free area
    ZentrierenWennZuGross // moved in while its size fits, centred when it had to shrink
};

// Where a window with the client area `innen` goes in the free area of
// `bildschirm`, its frame included: its size while there is room, smaller (down
// to the window's minimum) when not, and placed as `platzierung` says. A window
// that cannot be made small enough keeps its title bar and left edge on the screen.
QRect LageImBildschirm(const QWidget& fenster, const QRect& innen, const QScreen& bildschirm, Platzierung platzierung);

// Keeps a top-level window within the free area of a screen from its first show
// on. The window calls ersteAnzeige() from its showEvent() and ereignis() from
// its event(): the placement asked for at the first show is made with the frame
// guessed, and made again once the window system reports the real frame.
class Bildschirmeinpassung {
public:
    // `innen` is the placement asked for; it goes onto the screen that shows
    // it, else onto the current one.
    void ersteAnzeige(QWidget& fenster, const QRect& innen, Platzierung platzierung);
    void ereignis(QWidget& fenster, const QEvent& ereignis);

private:
    void passeEin(QWidget& fenster) const;

    QRect m_gewuenscht;
    Platzierung m_platzierung = Platzierung::Behalten;
    bool m_nachpruefen = false;
};
