/*
 * A QGroupBox of radio buttons kept in a QButtonGroup, with each button's id equal to its
 * position. setItems rebuilds the buttons and ordneAn lays them out in columns. m_letzterIndex
 * holds the last reported index, so itemIndexChanged is emitted only when the index changes.
 * m_fremderWert keeps a text that setzeWert could not map to an item until some item is chosen. An
 * event filter on the buttons records the focus reason, which fokusGewechselt reads when the
 * application reports a focus move.
 */
#include "platform/radiogruppe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QRadioButton>

#include <utility>

TRadiogruppe::TRadiogruppe(QWidget* eltern)
    : QGroupBox(eltern), m_raster(new QGridLayout(this)), m_gruppe(new QButtonGroup(this))
{
    m_raster->setContentsMargins(6, 4, 6, 6);
    m_raster->setHorizontalSpacing(10);
    m_raster->setVerticalSpacing(3);
    // A user's choice drops any kept foreign text. clicked is emitted on every click, but
    // itemIndexChanged only when the choice is new.
    connect(m_gruppe, &QButtonGroup::idClicked, this, [this](int id) {
        m_fremderWert.clear();
        if (id != m_letzterIndex) {
            m_letzterIndex = id;
            Q_EMIT itemIndexChanged(id);
        }
        Q_EMIT clicked(id);
    });
    connect(qApp, &QApplication::focusChanged, this, &TRadiogruppe::fokusGewechselt);
}

// The old index is read before the buttons are deleted. m_letzterIndex is then reset so that a
// surviving index is reported again. Example: with index 2, a new list of five items keeps item 2
// and emits 2; a list of two items emits -1; an old index of -1 emits nothing.
void TRadiogruppe::setItems(const QStringList& items)
{
    const int alterIndex = itemIndex();
    m_items = items;
    qDeleteAll(m_knoepfe);
    m_knoepfe.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        auto* knopf = new QRadioButton(m_items[i], this);
        knopf->installEventFilter(this);
        m_gruppe->addButton(knopf, i);
        m_knoepfe.append(knopf);
    }
    ordneAn();
    m_letzterIndex = -1;
    if (alterIndex >= 0 && alterIndex < m_items.size())
        setItemIndex(alterIndex);
    else if (alterIndex >= 0)
        Q_EMIT itemIndexChanged(-1);
}

void TRadiogruppe::setSpalten(int spalten)
{
    m_spalten = qMax(1, spalten);
    ordneAn();
}

void TRadiogruppe::ordneAn()
{
    for (QRadioButton* knopf : std::as_const(m_knoepfe))
        m_raster->removeWidget(knopf);
    // Rows are the item count divided by the columns, rounded up, and filling runs down each
    // column. Example: five buttons in two columns give three rows; buttons 0 to 2 go to column 0,
    // and buttons 3 and 4 to rows 0 and 1 of column 1.
    const int zeilen = (static_cast<int>(m_knoepfe.size()) + m_spalten - 1) / m_spalten;
    for (int i = 0; i < m_knoepfe.size(); ++i)
        m_raster->addWidget(m_knoepfe[i], i % qMax(1, zeilen), i / qMax(1, zeilen));
    // The empty row below the last one takes the spare height, which keeps the buttons at the top.
    m_raster->setRowStretch(qMax(1, zeilen), 1);
}

int TRadiogruppe::itemIndex() const
{
    return m_gruppe->checkedId();
}

void TRadiogruppe::setItemIndex(int index)
{
    m_fremderWert.clear();
    // Any index out of range counts as -1, meaning no item.
    if (index < -1 || index >= m_knoepfe.size())
        index = -1;
    if (index == -1) {
        // An exclusive group never lets the last checked button go on its own.
        m_gruppe->setExclusive(false);
        for (QRadioButton* knopf : std::as_const(m_knoepfe))
            knopf->setChecked(false);
        m_gruppe->setExclusive(true);
    } else {
        m_knoepfe[index]->setChecked(true);
    }
    if (index != m_letzterIndex) {
        m_letzterIndex = index;
        Q_EMIT itemIndexChanged(index);
    }
}

QString TRadiogruppe::wert() const
{
    const int index = itemIndex();
    return index < 0 ? m_fremderWert : QString::number(index);
}

// Only an exact decimal text counts as an item: "02" converts to 2, but QString::number(2) is "2",
// so it is kept as foreign text. The foreign text is stored after setItemIndex, because
// setItemIndex clears it.
void TRadiogruppe::setzeWert(const QString& wert)
{
    bool zahl = false;
    const int index = wert.toInt(&zahl);
    const bool item = zahl && index >= 0 && index < m_knoepfe.size() && wert == QString::number(index);
    setItemIndex(item ? index : -1);
    if (!item)
        m_fremderWert = wert;
}

QRadioButton* TRadiogruppe::knopf(int index) const
{
    return index >= 0 && index < m_knoepfe.size() ? m_knoepfe[index] : nullptr;
}

bool TRadiogruppe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The reason comes with the focus event, just before focusChanged reports the move.
    if (ereignis->type() == QEvent::FocusIn)
        m_fokusgrund = static_cast<QFocusEvent*>(ereignis)->reason();
    return QGroupBox::eventFilter(objekt, ereignis);
}

void TRadiogruppe::fokusGewechselt(QWidget* alt, QWidget* neu)
{
    // Only a move from outside the group to a widget inside it counts; a move between its own
    // buttons does not.
    if (!neu || !isAncestorOf(neu) || (alt && (alt == this || isAncestorOf(alt))))
        return;
    // The recorded reason is used once and then reset, so an old reason cannot count for a later
    // focus move.
    const Qt::FocusReason grund = std::exchange(m_fokusgrund, Qt::NoFocusReason);
    // A window activated again, a closed dialog or menu hand the focus back to
    // where it was; the user did not come into the group.
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || grund == Qt::MenuBarFocusReason
        || grund == Qt::NoFocusReason)
        return;
    Q_EMIT entered();
}
