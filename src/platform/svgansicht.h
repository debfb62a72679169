#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// Shows one SVG file (usually a resource) scaled to the widget and centred,
// keeping its aspect ratio, so it stays sharp at any size and screen scale.
// A file that does not exist or cannot be read leaves the widget empty.
class TSvgAnsicht final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSvgAnsicht)
    Q_PROPERTY(QString datei READ datei WRITE setDatei)
    Q_PROPERTY(int rand READ rand WRITE setRand)

public:
    explicit TSvgAnsicht(QWidget* eltern = nullptr);

    QString datei() const { return m_datei; }
    void setDatei(const QString& datei);

    // Space kept free on each side, in pixels.
    int rand() const { return m_rand; }
    void setRand(int rand);

    bool geladen() const;

    // Where the drawing lies inside the widget (empty when nothing is loaded).
    QRectF zeichenflaeche() const;

Q_SIGNALS:
    void geklickt();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    QString m_datei;
    int m_rand = 0;
    QSvgRenderer* m_renderer;
};
