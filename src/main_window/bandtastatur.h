#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QTabWidget;
class QWidget;

// The ribbon by keyboard. Alt pressed and released on its own, or F10, takes
// the focus to the current page's tab and shows each command's letter beside
// its button; Left and Right change the page, Down or Tab go to the buttons,
// Enter or Space runs one, a letter runs its command on any page, and Escape
// goes back. The focus returns to the control the user came from before a
// command runs, as after a menu: the entry field was never left.
//
// The buttons take no focus otherwise, so a click on the ribbon leaves the
// focus in the field being typed in.
class TBandtastatur final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBandtastatur)

public:
    // `befehle`: the window's commands, whose shortcuts (Alt + letter) the
    // letters of the ribbon show.
    TBandtastatur(QWidget* fenster, QTabWidget* band, QList<QAction*> befehle);
    ~TBandtastatur() override;

    void betreten();
    // Back to the control the user came from (`zurueck`), or leaves the focus
    // where a click put it.
    void verlassen(bool zurueck = true);
    bool aktiv() const { return m_aktiv; }

    // The letter labels on view, for tests.
    QList<QLabel*> tipps() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The page's buttons and check boxes, left to right.
    QList<QWidget*> steuerelemente() const;
    QAction* befehlVon(QWidget* steuerelement) const;
    bool imBand(const QWidget* w) const;
    bool taste(int key, Qt::KeyboardModifiers modifikatoren);
    void gehe(int schritt);
    void loese(QWidget* steuerelement);
    void zeigeTipps();
    void entferneTipps();
    void setzeFokusbar(bool an);

    QWidget* m_fenster;
    QTabWidget* m_band;
    QList<QAction*> m_befehle;
    QPointer<QWidget> m_vorher;
    QList<QPointer<QLabel>> m_tipps;
    bool m_aktiv = false;
    bool m_altAllein = false;
};
