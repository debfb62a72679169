#pragma once

#include "platform/tabellenschema.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>

#include <functional>

class Datennavigator;
class Datenquelle;
class Meldungen;
class QDataWidgetMapper;
class QTableView;
class QWidget;
class Zellendelegat;

// A window's controls bound to the fields of one table through its data source:
// what every data-aware window (catalogue, customers) needs and would otherwise
// write itself.
//
// - binde(control, field): line edits take at most the field's size, editable
//   combo boxes their text (a choice from the list changes the record at once),
//   plain text edits (memos) their whole text, radio groups their code text
//   ("0", "1", ...; a choice changes the record at once), any other control
//   its USER property.
// - The first key that changes a bound control starts editing the record, so
//   the navigators offer post and cancel as soon as the user types. Escape in
//   a bound control is left to the window's shortcut (closing it).
// - bindeGitter(): one in-cell editor per field kind (text of the field's size,
//   notes, pictures); `sonderfall` may give its own editor for a field, e.g. a
//   choice list or a key filter.
// - bindeNavigator(): the navigator's post and moves take what is on the screen
//   first; its cancel shows the stored values again.
// - setzeNurLesen(): fields shaded like the window, nothing written back.
// Errors of the table layer are shown through `meldungen`.
class Datenformular final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Datenformular)

public:
    using Sonderfall = std::function<Zellendelegat*(QTableView* gitter, const Felddefinition& feld, int spalte)>;

    Datenformular(Datenquelle& quelle, const Tabellenschema& schema, Meldungen& meldungen, QObject* eltern = nullptr);
    ~Datenformular() override;

    void binde(QWidget* steuerelement, int spalte);
    void bindeGitter(QTableView* gitter, const Sonderfall& sonderfall = {});
    void bindeNavigator(Datennavigator* navigator);

    // Typed text that the data set has not taken yet goes into the current
    // record: the bound controls and an open grid cell.
    void uebernehmeEingaben();
    // Drops what was typed; the controls show the record again.
    void verwerfeEingaben();
    // Puts a browsed record into edit mode (nothing on a read-only data set).
    void beginneBearbeitung();

    void setzeNurLesen(bool nurLesen);
    bool istNurLesen() const { return m_nurLesen; }

    const Tabellenschema& schema() const { return m_schema; }
    QList<QWidget*> steuerelemente() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Datenquelle& m_quelle;
    const Tabellenschema& m_schema;
    Meldungen& m_meldungen;
    QDataWidgetMapper* m_formular;
    struct Gebunden {
        QPointer<QWidget> steuerelement;
        QPalette eigenePalette; // as the window set it, given back when editable again
    };
    QList<Gebunden> m_steuerelemente;
    QList<QPointer<Zellendelegat>> m_delegaten;
    bool m_nurLesen = false;
};
