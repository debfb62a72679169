/*
 * Keeps every form and grid bound to this source on the data set's current record, showing the
 * data set through a QIdentityProxyModel. When the data set moves, folgeDatenmenge pushes the row
 * into each form and grid. When the user moves a grid, ansichtBewegt moves the data set. The flag
 * m_folgt is raised while the source itself resets the model or changes a grid's selection. This
 * keeps the currentRowChanged signals that result from being taken for a user's move and sent back
 * to the data set.
 */
#include "platform/datenmengequelle.h"

#include <QAbstractItemView>
#include <QDataWidgetMapper>
#include <QItemSelectionModel>
#include <QMetaProperty>
#include <QTableView>
#include <QTimer>
#include <QWidget>

Datenquelle::Datenquelle(QObject* eltern) : QObject(eltern) {}

Datenquelle::~Datenquelle()
{
    // Cuts only the four connections to the data set that setzeDatenmenge made; the
    // selection-model connections have this object as context.
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
}

void Datenquelle::setzeDatenmenge(Datenmenge* datenmenge)
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
    m_verbindungen.clear();
    m_datenmenge = datenmenge;
    m_folgt = true; // the reset below is no move of the user's
    m_modell.setSourceModel(datenmenge);
    m_folgt = false;
    if (datenmenge) {
        // The destroyed connection switches the source to no data set, so forms and grids are
        // emptied and listeners get datenmengeGewechselt(nullptr).
        m_verbindungen << connect(datenmenge, &Datenmenge::aktuelleZeileGeaendert, this, &Datenquelle::folgeDatenmenge)
                       << connect(datenmenge, &Datenmenge::zustandGeaendert, this, &Datenquelle::zustandGeaendert)
                       << connect(datenmenge, &Datenmenge::fehler, this, &Datenquelle::fehler)
                       << connect(datenmenge, &QObject::destroyed, this, [this] { setzeDatenmenge(nullptr); });
    }
    Q_EMIT datenmengeGewechselt(datenmenge);
    // The model was just replaced, so the current record is pushed into all views again and
    // announced; -1 without a data set clears them.
    folgeDatenmenge(datenmenge ? datenmenge->aktuelleZeile() : -1);
    if (datenmenge)
        Q_EMIT zustandGeaendert(datenmenge->zustand());
}

void Datenquelle::bindeFormular(QDataWidgetMapper* formular)
{
    m_formulare << formular;
    formular->setModel(&m_modell);
    // A form bound later shows the record that is current at that moment right away.
    zeigeInFormular(formular, m_datenmenge ? m_datenmenge->aktuelleZeile() : -1);
}

void Datenquelle::bindeAnsicht(QAbstractItemView* ansicht)
{
    m_ansichten << ansicht;
    ansicht->setModel(&m_modell);
    ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The QPointer skips a view that was destroyed before its selection model sent the signal.
    connect(ansicht->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, ansicht = QPointer<QAbstractItemView>(ansicht)](const QModelIndex& neu) {
                if (ansicht)
                    ansichtBewegt(ansicht, neu);
            });
    zeigeInAnsicht(ansicht, m_datenmenge ? m_datenmenge->aktuelleZeile() : -1);
}

void Datenquelle::ansichtBewegt(QAbstractItemView* ansicht, const QModelIndex& neu)
{
    // This is ignored while the source moves the selection itself, while the data set is rebuilt,
    // and for an invalid index such as the one after clear().
    if (m_folgt || !m_datenmenge || m_datenmenge->imUmbau() || !neu.isValid())
        return;
    // The same row means no move, as when the user only changes the column.
    if (neu.row() == m_datenmenge->aktuelleZeile())
        return;
    try {
        // If geheZu throws, the grid is left showing a row the data set is not on, which the timer
        // below corrects.
        m_datenmenge->geheZu(neu.row());
    } catch (const Tabellenfehler& e) {
        Q_EMIT fehler(e.text());
        // Back to the record the data set stayed on, once the selection model has
        // finished this change.
        QTimer::singleShot(0, this, [this, ansicht = QPointer<QAbstractItemView>(ansicht)] {
            if (ansicht && m_datenmenge)
                zeigeInAnsicht(ansicht, m_datenmenge->aktuelleZeile());
        });
    }
}

// Views that were deleted are skipped through their null QPointer, and the rest are kept in the
// list.
void Datenquelle::folgeDatenmenge(int zeile)
{
    for (const auto& f : std::as_const(m_formulare))
        if (f)
            zeigeInFormular(f, zeile);
    for (const auto& a : std::as_const(m_ansichten))
        if (a)
            zeigeInAnsicht(a, zeile);
    Q_EMIT aktuelleZeileGeaendert(zeile);
}

void Datenquelle::zeigeInFormular(QDataWidgetMapper* formular, int zeile)
{
    // A row in range, for example 3 of 10, is shown by the mapper; -1 or a row at or past
    // rowCount() falls through to emptying the widgets.
    if (zeile >= 0 && zeile < m_modell.rowCount()) {
        formular->setCurrentIndex(zeile);
        return;
    }
    // No record: the form shows empty fields instead of the last record's values.
    for (int s = 0; s < m_modell.columnCount(); ++s) {
        QWidget* w = formular->mappedWidgetAt(s);
        if (!w)
            continue;
        // The widget's user property is written, unless the mapping named another property of the
        // widget.
        QMetaProperty p = w->metaObject()->userProperty();
        const QByteArray eigenschaft = formular->mappedPropertyName(w);
        if (!eigenschaft.isEmpty()) {
            const int i = w->metaObject()->indexOfProperty(eigenschaft.constData());
            if (i >= 0)
                p = w->metaObject()->property(i);
        }
        // A default-constructed value of the property's type empties the widget: an empty string,
        // 0 or false.
        if (p.isValid() && p.isWritable())
            p.write(w, QVariant(p.metaType()));
    }
}

void Datenquelle::zeigeInAnsicht(QAbstractItemView* ansicht, int zeile)
{
    QItemSelectionModel* auswahl = ansicht->selectionModel();
    if (!auswahl)
        return;
    // Raised because clear() and setCurrentIndex below send currentRowChanged, which must not
    // reach ansichtBewegt as a user's move.
    m_folgt = true;
    if (zeile < 0 || zeile >= m_modell.rowCount()) {
        auswahl->clear();
    } else {
        // The column the user was in is kept, so moving between rows does not jump back to the
        // first column.
        int spalte = auswahl->currentIndex().isValid() ? auswahl->currentIndex().column() : 0;
        // A hidden column (the record number) cannot be scrolled to: the grid would stay where it is.
        if (const auto* tabelle = qobject_cast<const QTableView*>(ansicht))
            while (spalte + 1 < m_modell.columnCount() && tabelle->isColumnHidden(spalte))
                ++spalte;
        // Example with five columns, columns 0 and 1 hidden, and no current index: spalte runs 0,
        // 1, 2, and the row is selected and scrolled to at column 2.
        const QModelIndex ziel = m_modell.index(zeile, std::max(spalte, 0));
        auswahl->setCurrentIndex(ziel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ansicht->scrollTo(ziel);
    }
    m_folgt = false;
}
