#pragma once

#include <QString>
#include <QWidget>

// A panel with a title bar that folds its content away and back on a click.
// The content is the panel's single child widget, laid out by the panel's layout;
// the title bar lies in the top contents margin, so any layout fits below it.
class TKategoriePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKategoriePanel)
    Q_PROPERTY(QString titel READ titel WRITE setTitel)
    Q_PROPERTY(bool aufgeklappt READ aufgeklappt WRITE setAufgeklappt NOTIFY umgeschaltet)

public:
    explicit TKategoriePanel(QWidget* eltern = nullptr);

    QString titel() const { return m_titel; }
    void setTitel(const QString& titel);

    bool aufgeklappt() const { return m_aufgeklappt; }
    void setAufgeklappt(bool auf);

    // The rectangle of the title bar, in the panel's coordinates.
    QRect titelleiste() const;

Q_SIGNALS:
    void umgeschaltet(bool aufgeklappt);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    QWidget* inhalt() const;
    int titelhoehe() const;

    QString m_titel;
    bool m_aufgeklappt = true;
};
