#pragma once

#include "platform/datenmenge.h"

#include <QIdentityProxyModel>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QDataWidgetMapper;

// The one data source of a window (DSFRahmen, DSKDaten): every form
// (QDataWidgetMapper) and grid (QAbstractItemView) of the window is bound to it,
// and it points at one data set at a time, e.g. the catalogue table or the search
// result. Views get modell() once and keep it; switching the data set keeps their
// mappings, delegates, hidden columns and column widths. All bound views show and
// move the same current record:
//  - when the data set's current record changes, every grid selects that row and
//    every form shows it (no record: the forms are cleared);
//  - when the user moves a grid's current row, the data set moves there (a pending
//    change is posted first; if that fails, fehler() is emitted and the grid goes
//    back to the data set's record).
// Rows and columns of modell() are those of the data set. Move with the data set
// (or a grid), not with QDataWidgetMapper::toNext(). Navigators follow datenmenge()
// through the forwarded signals.
class Datenquelle final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Datenquelle)

public:
    explicit Datenquelle(QObject* eltern = nullptr);
    ~Datenquelle() override;

    // Points the source at `datenmenge` (may be null: views show nothing).
    void setzeDatenmenge(Datenmenge* datenmenge);
    Datenmenge* datenmenge() const { return m_datenmenge; }

    // The model all bound views show: the current data set, row for row.
    QAbstractItemModel* modell() { return &m_modell; }

    // Sets modell() on the mapper; map its widgets by field number (Datenmenge::feldnummer).
    void bindeFormular(QDataWidgetMapper* formular);
    // Sets modell() on the view, which then selects whole rows.
    void bindeAnsicht(QAbstractItemView* ansicht);

Q_SIGNALS:
    void datenmengeGewechselt(Datenmenge* datenmenge);
    // Forwarded from the data set the source points at.
    void aktuelleZeileGeaendert(int zeile);
    void zustandGeaendert(Datenmenge::Zustand zustand);
    void fehler(const QString& text);

private:
    void ansichtBewegt(QAbstractItemView* ansicht, const QModelIndex& neu);
    void folgeDatenmenge(int zeile);
    void zeigeInFormular(QDataWidgetMapper* formular, int zeile);
    void zeigeInAnsicht(QAbstractItemView* ansicht, int zeile);

    QIdentityProxyModel m_modell;
    QPointer<Datenmenge> m_datenmenge;
    QList<QPointer<QDataWidgetMapper>> m_formulare;
    QList<QPointer<QAbstractItemView>> m_ansichten;
    QList<QMetaObject::Connection> m_verbindungen;
    bool m_folgt = false;
};
