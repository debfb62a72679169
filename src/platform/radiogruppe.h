#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned group of radio buttons with an item index: -1 when none is chosen,
// otherwise the position of the chosen item. The items are laid out in
// `spalten` columns, filled column by column.
class TRadiogruppe final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRadiogruppe)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int spalten READ spalten WRITE setSpalten)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    // The chosen item as a table stores it: its index as a text ("0", "1", ...),
    // empty when none is chosen. A text that names no item ("7", "x") chooses
    // none and is given back as it came until an item is chosen, so that a form
    // does not write over a code it cannot show.
    Q_PROPERTY(QString wert READ wert WRITE setzeWert NOTIFY itemIndexChanged USER true)

public:
    explicit TRadiogruppe(QWidget* eltern = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList& items);

    int spalten() const { return m_spalten; }
    void setSpalten(int spalten);

    int itemIndex() const;
    void setItemIndex(int index);

    QString wert() const;
    void setzeWert(const QString& wert);

    QRadioButton* knopf(int index) const;

Q_SIGNALS:
    // The user chose an item (mouse, space bar or arrow keys).
    void clicked(int index);
    // The user moved the focus into the group from another control: a click or
    // the Tab key. The focus coming back with the window (from another window,
    // a dialog or a menu) is no entering.
    void entered();
    // Any change of the item index, also one made by code.
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ordneAn();
    void fokusGewechselt(QWidget* alt, QWidget* neu);

    QStringList m_items;
    int m_spalten = 1;
    int m_letzterIndex = -1;
    Qt::FocusReason m_fokusgrund = Qt::NoFocusReason;
    QGridLayout* m_raster;
    QButtonGroup* m_gruppe;
    QList<QRadioButton*> m_knoepfe;
    QString m_fremderWert; // set through setzeWert, naming no item
};
