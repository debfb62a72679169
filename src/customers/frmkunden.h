#pragma once

#include "customers/kundenabgleich.h"
#include "platform/datenmenge.h"
#include "platform/datenmengequelle.h"
#include "platform/meldungen.h"
#include "platform/tabellenspalten.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class Datenformular;
class Datennavigator;
class Dienste;
class QAction;
class QLineEdit;
class QTabWidget;
class QTableView;
class Tabelle;
class Tastenumleitung;
class TfrmVELOKA;

namespace Ui {
class TfrmKunden;
}

// The customer window "Kunden-Datenbank...": the riders of "KDaten.DB" with
// their measurements and addresses on three pages, a form ("Eingabe..."), a
// grid ("Tabelle...") and the search as you type with a grid ("Suchen...").
// Every control stands on the one data source DSKDaten, so all pages show and
// move the same record. Closing only hides the window; the table stays open and
// keeps its record and its order for the next showing.
class TfrmKunden final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmKunden)

public:
    // Opens the table where the services object keeps the tables; one that
    // cannot be opened is reported (a file with the beep and the missing-table
    // message, a server with its cause), and the window stays usable but empty.
    explicit TfrmKunden(Dienste& dienste, QWidget* eltern = nullptr);
    ~TfrmKunden() override;

    // The main window that "&Daten einlesen" fills; null: nothing to fill.
    void setzeHauptfenster(TfrmVELOKA* haupt);

    // The customer records, open or closed.
    Datenmenge& TKDaten() { return m_TKDaten; }
    Datenquelle& DSKDaten() { return m_DSKDaten; }
    // Opens the table and the records unless they are open; throws
    // Tabellenfehler with the table layer's text when it cannot.
    void oeffneTabelle();
    bool tabelleOffen() const { return m_TKDaten.istOffen(); }

    // Typed text the records have not taken yet (form fields, an open grid
    // cell) goes into the current record; nothing is posted.
    void uebernehmeEingaben();
    // Shows the window without blocking the main window, in front of it, on
    // page "Suchen..." with the focus in "Suche Name:"; letters typed before
    // the window system has made it active land there too. What other
    // workstations posted meanwhile is read anew (not while a record is edited).
    void zeigeNichtModal();

    // --- handlers -----------------------------------------------------------
    // Search as you type: the field's index becomes the order of every page
    // and the first record at or after the text becomes current.
    void SNameChange();
    void SVornameChange();
    void SPLZChange();
    void SWohnortChange();
    // The current record into the main window's entries.
    void Action_Daten_einlesenExecute();

    // --- controls -----------------------------------------------------------
    QAction* Action_Beenden() const;
    QAction* Action_Daten_einlesen() const;
    QAction* action_Kundenstammblatt() const; // connected by the customer sheet's printing
    QTabWidget* TabbedNotebook1() const;
    Datennavigator* NavigatorEingabe() const;
    Datennavigator* NavigatorTabelle() const;
    Datennavigator* NavigatorSuchen() const;
    QTableView* Kundengitter() const;
    QTableView* Suchgitter() const;
    QLineEdit* SName() const;
    QLineEdit* SVorname() const;
    QLineEdit* SPLZ() const;
    QLineEdit* SWohnort() const;
    // The control of page "Eingabe..." bound to a field (eNamen, Radio_Rahmen,
    // eUnterarmlaenge, ...); null for Zaehler.
    QWidget* steuerelement(KDatenSpalte::Spalte spalte) const;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void richteFormularEin();
    void richteGitterEin(QTableView* gitter);
    void passeGitterspaltenAn(QTableView* gitter);
    void sucheSchrittweise(const QString& index, const QString& text);
    Kundenabgleich::Kundensatz aktuellerSatz() const;

    std::unique_ptr<Ui::TfrmKunden> ui;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;

    Datenmenge m_TKDaten;
    Datenquelle m_DSKDaten;
    std::shared_ptr<Tabelle> m_tabelle;
    Datenformular* m_formular = nullptr;
    std::array<QWidget*, KDatenSpalte::Anzahl> m_steuerelemente{};
    QPointer<TfrmVELOKA> m_haupt;
    Tastenumleitung* m_tastenumleitung = nullptr;
    bool m_ersteAnzeige = true;
};
