#pragma once

#include "platform/berichtsprojekt.h"
#include "reports/datenblatt.h"

#include <QDate>
#include <QWidget>

#include <memory>

class Dienste;

namespace Ui {
class TdruckeDatenblatt;
}

// Holds the blank data sheet reports ("RPReport.rav" in the program
// directory) and runs the main window's three data sheet commands. Never shown.
class TdruckeDatenblatt final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TdruckeDatenblatt)

public:
    explicit TdruckeDatenblatt(Dienste& dienste, QWidget* parent = nullptr);
    ~TdruckeDatenblatt() override;

    Berichtsprojekt& Reporte() { return m_Reporte; }
    Berichtseinstellungen& SystemDatenblatt() { return m_Reporte.einstellungen(); }

    // Each to the preview while "Druckvorschau" is checked, else the default printer.
    void Action_Datenblatt_StandardExecute(bool vorschau) { druckeDatenblatt(Datenblatt::Art::Standard, vorschau); }
    void Action_Datenblatt_FrauExecute(bool vorschau) { druckeDatenblatt(Datenblatt::Art::Frau, vorschau); }
    void Action_Datenblatt_MannExecute(bool vorschau) { druckeDatenblatt(Datenblatt::Art::Mann, vorschau); }

    // The date the sheets carry; invalid: the day of the run.
    void setzeDatum(QDate datum) { m_datum = datum; }

private:
    void druckeDatenblatt(Datenblatt::Art art, bool vorschau);

    std::unique_ptr<Ui::TdruckeDatenblatt> ui;
    Dienste& m_dienste;
    Berichtsprojekt m_Reporte;
    QDate m_datum;
};
