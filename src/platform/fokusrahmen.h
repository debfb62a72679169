#pragma once

#include <QPointer>
#include <QWidget>

// A clear frame around whichever control has the keyboard focus, in every
// window of the program: the styles' own focus marks are faint dotted lines or
// a change of shade that staff at the counter do not see. The frame is a
// sibling drawn just outside the control, so it scrolls and hides with it and
// never takes a click or the focus.
class TFokusrahmen final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFokusrahmen)

public:
    explicit TFokusrahmen(QObject* eltern = nullptr);
    ~TFokusrahmen() override;

    // The frame of the moment; null while no control has the focus.
    QWidget* rahmen() const;
    // The control it surrounds.
    QWidget* ziel() const { return m_ziel; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void folge(QWidget* neu);
    void lege();

    QPointer<QWidget> m_ziel;
    QPointer<QWidget> m_rahmen;
};
