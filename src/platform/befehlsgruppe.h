#pragma once

#include <QString>
#include <QWidget>

// A captioned group of large buttons on a page of the ribbon bar: the caption
// lies centred under the buttons, a thin line separates it from the next group.
class TBefehlsgruppe final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBefehlsgruppe)
    Q_PROPERTY(QString titel READ titel WRITE setTitel)

public:
    explicit TBefehlsgruppe(QWidget* eltern = nullptr);

    QString titel() const { return m_titel; }
    void setTitel(const QString& titel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    int titelhoehe() const;

    QString m_titel;
};
