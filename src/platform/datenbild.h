#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>

class Datenquelle;

// A picture box bound to a picture field (the bytes of a BMP file) of the data
// set a data source points at.
//
// - automatisch(): each record's picture is shown as soon as the record becomes
//   current; otherwise the box stays empty until zeigeBild() or a double click,
//   so browsing reads no picture at all.
// - strecken(): the picture is fitted into the box (its proportions kept);
//   otherwise it is drawn at its own size.
// - zentriert(): the picture lies in the middle of the box; otherwise at its
//   top left corner.
// A double click first shows the record's picture if it is not shown yet, then
// emits doppelklick().
class Datenbild final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Datenbild)

public:
    explicit Datenbild(QWidget* eltern = nullptr);
    ~Datenbild() override;

    void setzeDatenquelle(Datenquelle* quelle, const QString& feldname);

    bool strecken() const { return m_strecken; }
    void setzeStrecken(bool strecken);

    bool zentriert() const { return m_zentriert; }
    void setzeZentriert(bool zentriert);

    bool automatisch() const { return m_automatisch; }
    void setzeAutomatisch(bool automatisch);

    // Reads the current record's picture now and shows it.
    void zeigeBild();
    // Whether the current record's picture has been read (it may be empty).
    bool istAngezeigt() const { return m_angezeigt; }
    // The picture shown; null when none is shown or the field holds no readable
    // bitmap. A picture larger than any may be (bilddatei.h) is not read at all.
    const QImage& bild() const { return m_bild; }
    // What the box says instead of a picture that is not shown; empty when none.
    const QString& hinweis() const { return m_hinweis; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void doppelklick();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;

private:
    void datensatzGewechselt();
    void datenGeaendert(int vonZeile, int bisZeile, int vonSpalte, int bisSpalte);
    void leere();

    QPointer<Datenquelle> m_quelle;
    QString m_feld;
    QList<QMetaObject::Connection> m_verbindungen;
    QImage m_bild;
    bool m_angezeigt = false;
    QString m_hinweis; // instead of a picture that is not shown: why
    bool m_strecken = true;
    bool m_zentriert = true;
    bool m_automatisch = true;
};
