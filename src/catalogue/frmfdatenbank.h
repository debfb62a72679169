#pragma once

#include "catalogue/rahmensuche.h"
#include "platform/datenmenge.h"
#include "platform/datenmengequelle.h"
#include "platform/meldungen.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <utility>

class Dienste;
class Datennavigator;
class Meldungen;
class QAction;
class Datenformular;
class QLabel;
class QTableView;
class Tabelle;

namespace Ui {
class TfrmFDatenbank;
}

// The frame catalogue window "Fahrrad-Datenbank...". It shows either the whole
// catalogue "Frahmen.DB" (reached through the alias "FRahmen"), which the dealer
// browses and edits, or the read-only result of a frame search. Every control of
// both pages is bound to the one data source DSFRahmen, so the form, the grid,
// the navigators and the picture box always show the same record.
class TfrmFDatenbank final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmFDatenbank)

public:
    explicit TfrmFDatenbank(Dienste& dienste, QWidget* eltern = nullptr);
    ~TfrmFDatenbank() override;

    // "Rahmen &Datenbank": all frames, editable, page "Eingabe", shown without
    // blocking the main window. A table that cannot be opened is reported and the
    // window is not shown; then the result is false.
    bool zeigeKatalog();

    // The frame search's result: the frames of the query, read-only, on page
    // "Tabelle". A query that cannot run is reported and the window is not shown
    // (false).
    bool zeigeSuchergebnis(int rahmentyp, const QList<Suchfilter>& filter);

    bool istSuchergebnis() const;
    // The query text of TFQuery as the dealer's tools write it: "SELECT * FROM
    // frahmen.db" until the first search, then the last search's text.
    const QString& abfragetext() const { return m_abfragetext; }
    // The same query as it runs: every frame in catalogue order until the first
    // search, then the last search with its values bound.
    GebundeneAbfrage abfrage() const;
    // The catalogue table, opened through the alias "FRahmen" (or on the
    // database server) once and kept open for the window, every search and the
    // frame list. Throws Tabellenfehler.
    std::shared_ptr<Tabelle> katalogtabelle();

    // "Bild &holen" and the double click on the picture box: a bitmap file into
    // the current record's `Bild`, and the record posted. Refused in the search result.
    void btnBildHolenClick();
    void BildstreckenClick();
    void autoDarstClick();


    Datenquelle& DSFRahmen() { return m_DSFRahmen; }
    Datenmenge& TFRahmen() { return m_TFRahmen; }
    Datenmenge& TFQuery() { return m_TFQuery; }

    QAction* Action_Beenden_FDatenbank() const;
    QAction* Action_Drucken_FDatenbank() const; // connected by the frame list print
    QAction* Action_Hilfe_FDatenbank() const;   // connected by the help

    Datennavigator* NavigatorEingabe() const;
    Datennavigator* NavigatorTabelle() const;
    QTableView* Rahmengitter() const;

    // The text of the status line.
    QString statustext() const;

    static QString SuchergebnisBildText();

Q_SIGNALS:
    // After "Rahmen &Datenbank" and after a search, once the window shows them.
    void katalogGezeigt();
    void suchergebnisGezeigt();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void richteFormularEin();
    void richteGitterEin();
    void passeGitterspaltenAn();
    void setzeNurLesen(bool nurLesen);
    void aktualisiereStatus();
    void zeigeNichtModal();

    // Typed text that the data set has not taken yet goes into the current
    // record: the form's fields and an open grid cell.
    void uebernehmeEingaben();

    std::unique_ptr<Ui::TfrmFDatenbank> ui;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;

    Datenmenge m_TFRahmen;
    Datenmenge m_TFQuery;
    Datenquelle m_DSFRahmen;
    std::shared_ptr<Tabelle> m_tabelle;
    QString m_abfragetext;
    std::optional<std::pair<int, QList<Suchfilter>>> m_letzteSuche;

    Datenformular* m_formular = nullptr;
    QLabel* m_statuslabel = nullptr;
};
