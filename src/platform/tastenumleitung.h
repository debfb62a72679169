#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Letters typed right after a command that shows a window belong in that
// window. The window system activates it some time after the program asks
// for it, and until then the keys still reach the window that was active
// before. Meanwhile this hands every key that types text (and Backspace) to
// the control that is to have the focus.
//
// It ends as soon as that control's window is active or hidden, at any click
// and at any other key (Tab, Enter, a shortcut...), which then goes where
// the window system sends it.
class Tastenumleitung final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tastenumleitung)

public:
    // `ziel`: the control that is to have the focus; its window is the one waited for.
    explicit Tastenumleitung(QWidget* ziel);
    ~Tastenumleitung() override;

    // Hands typed text over from now until the end above; nothing if the
    // window is active already.
    void bisFensterAktiv();
    bool laeuft() const { return m_laeuft; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void beende();

    QPointer<QWidget> m_ziel;
    bool m_laeuft = false;
};
