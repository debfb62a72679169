#pragma once

#include "platform/berichtsprojekt.h"
#include "platform/datenmenge.h"
#include "platform/datenmengenbericht.h"

#include <QDate>
#include <QWidget>

#include <memory>

class Dienste;
class Meldungen;
class TfrmFDatenbank;

namespace Ui {
class TfrmDruckeRahmenliste;
}

// Holds the frame list reports ("RPReport.rav" in the program directory) and
// runs the catalogue window's "&Drucken". Never shown.
//
// Its two data connections read data sets of their own over the catalogue's
// table: `RahmenDataSet` the whole catalogue, `RahmenQuery` the catalogue's
// current query (every frame until the first search, the last search after
// that). So a print reads what is stored at that moment and never moves,
// closes or posts the record the dealer is working on in the catalogue window.
class TfrmDruckeRahmenliste final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeRahmenliste)

public:
    TfrmDruckeRahmenliste(Dienste& dienste, TfrmFDatenbank& katalog, QWidget* parent = nullptr);
    ~TfrmDruckeRahmenliste() override;

    static QString ListeBericht() { return QStringLiteral("Rahmenliste"); }
    static QString AbfrageBericht() { return QStringLiteral("Rahmenliste_Query"); }
    static QString Projektdatei() { return QStringLiteral("RPReport.rav"); }

    Berichtsprojekt& DruckeRahmen() { return m_DruckeRahmen; }
    Berichtseinstellungen& SystemDruckeRahmen() { return m_DruckeRahmen.einstellungen(); }
    const Datenmengenbericht& RahmenDataSet() const { return m_RahmenDataSet; }
    const Datenmengenbericht& RahmenQuery() const { return m_RahmenQuery; }

    // After "Rahmen &Datenbank" has shown the catalogue: a missing report file
    // is reported (over the catalogue window).
    void bereiteVorNachKatalog();
    // After a search: the new query connected; a table that cannot be read
    // gives the beep and the missing-table message, and the shown result stays.
    void bereiteVorNachSuche();

    // "&Drucken": to the preview while "Druckvorschau" is checked, else the
    // default printer, without asking: the list of the catalogue's query. A
    // table or query that cannot be read is reported and nothing is printed.
    void Action_Drucken_FDatenbankExecute(bool vorschau);

    // The date the list carries; invalid: the day of the run.
    void setzeDatum(QDate datum) { m_datum = datum; }

    // "Datum" as the list shows it: "dd.mm.yyyy".
    static QString Datumstext(QDate datum);

private:
    void setzeProjektdatei();
    void schliesseDaten();
    // Opens both data sets; throws Tabellenfehler.
    void verbinde();

    std::unique_ptr<Ui::TfrmDruckeRahmenliste> ui;
    Dienste& m_dienste;
    TfrmFDatenbank& m_katalog;
    Berichtsprojekt m_DruckeRahmen;
    Datenmenge m_tabelle;
    Datenmenge m_abfrage;
    Datenmengenbericht m_RahmenDataSet{m_tabelle};
    Datenmengenbericht m_RahmenQuery{m_abfrage};
    QDate m_datum;
};
