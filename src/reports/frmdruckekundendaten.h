#pragma once

#include "platform/berichtsprojekt.h"
#include "reports/kundenstammblatt.h"

#include <QDate>
#include <QWidget>

#include <memory>

class Dienste;

namespace Ui {
class TfrmDruckeKundendaten;
}

// Holds the customer sheet report ("RPReport.rav" in the program directory)
// and runs the customer window's "&Drucken". Never shown.
class TfrmDruckeKundendaten final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeKundendaten)

public:
    explicit TfrmDruckeKundendaten(Dienste& dienste, QWidget* parent = nullptr);
    ~TfrmDruckeKundendaten() override;

    Berichtsprojekt& DruckeKDaten() { return m_DruckeKDaten; }
    Berichtseinstellungen& SystemKDaten() { return m_DruckeKDaten.einstellungen(); }

    // "&Drucken": the preview while "Druckvorschau" is checked, else the default printer.
    void action_KundenstammblattExecute(const Kundenstammblatt::Eingaben& eingaben, bool vorschau);

    // The date the sheet carries; invalid: the day of the run.
    void setzeDatum(QDate datum) { m_datum = datum; }

private:
    std::unique_ptr<Ui::TfrmDruckeKundendaten> ui;
    Dienste& m_dienste;
    Berichtsprojekt m_DruckeKDaten;
    QDate m_datum;
};
