#pragma once

#include "platform/berichtsprojekt.h"

#include <QDate>
#include <QWidget>

#include <memory>

class Dienste;
class Ergebnisblatteingaben;
class Meldungen;
class TBerechnungsParameter;

namespace Ui {
class TfrmDruckeErgebnis;
}

// Holds the result sheet reports ("RPRahmen.rav" in the program directory) and
// runs the two commands of the main window that print a rider's sheet. Never shown.
class TfrmDruckeErgebnis final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeErgebnis)

public:
    TfrmDruckeErgebnis(Dienste& dienste, const TBerechnungsParameter& parameter, QWidget* parent = nullptr);
    ~TfrmDruckeErgebnis() override;

    Berichtsprojekt& Ergebnisse() { return m_Ergebnisse; }
    Berichtseinstellungen& SystemErgebnisse() { return m_Ergebnisse.einstellungen(); }

    // "&Drucken": the preview while "Druckvorschau" is checked, else the default printer.
    void Action_PrintExecute(Ergebnisblatteingaben& eingaben, Meldungen& meldungen);
    // "Druck&vorschau": always the preview.
    void Druckvorschau_ActionExecute(Ergebnisblatteingaben& eingaben, Meldungen& meldungen);

    // The date the sheets carry; invalid: the day of the run.
    void setzeDatum(QDate datum) { m_datum = datum; }

private:
    void druckeErgebnis(Ergebnisblatteingaben& eingaben, Meldungen& meldungen, bool vorschau);

    std::unique_ptr<Ui::TfrmDruckeErgebnis> ui;
    Dienste& m_dienste;
    const TBerechnungsParameter& m_parameter;
    Berichtsprojekt m_Ergebnisse;
    QDate m_datum;
};
