#pragma once

#include "platform/datenmenge.h"

#include <QPointer>
#include <QWidget>

#include <array>

class Datenquelle;
class Meldungen;
class QToolButton;

// A record navigator for the data set a data source points at: first, prior,
// next, last, insert, delete, edit, post and cancel, one small button each.
//
// A button is enabled only when it has something to do: first and prior away
// from the first record, next and last away from the last one, insert, edit and
// delete only on a data set that may be changed (never on a query result),
// edit and delete only on a record, post and cancel only while a record is
// edited or inserted. Delete asks "Datensatz löschen?" first. An error of the
// table layer is shown through Meldungen::fehler and the data set stays as it was.
//
// Forms that hold typed text the data set has not seen yet connect
// eingabenUebernehmen(); it is emitted before every button's work except cancel
// and delete, so a post or a move takes what is on the screen.
class Datennavigator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Datennavigator)

public:
    enum class Knopf { Erster, Vorheriger, Naechster, Letzter, Einfuegen, Loeschen, Bearbeiten, Speichern, Abbrechen };
    Q_ENUM(Knopf)
    static constexpr int AnzahlKnoepfe = 9;

    explicit Datennavigator(QWidget* eltern = nullptr);
    ~Datennavigator() override;

    // `meldungen` asks the delete question and shows errors; both must outlive
    // the navigator or be cleared with setzeDatenquelle(nullptr, nullptr).
    void setzeDatenquelle(Datenquelle* quelle, Meldungen* meldungen);
    Datenquelle* datenquelle() const { return m_quelle; }

    // The button (objectName "Erster", "Vorheriger", ... as in Knopf).
    QToolButton* knopf(Knopf k) const { return m_knoepfe[static_cast<std::size_t>(k)]; }

    // The button's work, as a click runs it; does nothing while the button is disabled.
    void fuehreAus(Knopf k);

    // The German tip of a button ("Erster Datensatz", ...).
    static QString Hinweis(Knopf k);

Q_SIGNALS:
    void eingabenUebernehmen();
    // After cancel: forms show the record's stored values again.
    void eingabenVerwerfen();
    // A button's work has run (also when it ended with an error message).
    void ausgefuehrt(Datennavigator::Knopf k);

private:
    void aktualisiere();
    void arbeite(Knopf k, Datenmenge& menge);

    std::array<QToolButton*, AnzahlKnoepfe> m_knoepfe{};
    QPointer<Datenquelle> m_quelle;
    Meldungen* m_meldungen = nullptr;
    QList<QMetaObject::Connection> m_verbindungen;
};
