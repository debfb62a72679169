#pragma once

#include "platform/meldungen.h"

#include <QWidget>

#include <memory>

class Dienste;
class Tabelle;
class TBerechnungsParameter;

namespace Ui {
class TfrmDBEinstellungen;
}

// The window in which the dealer edits the calculation settings.
class TfrmDBEinstellungen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDBEinstellungen)

public:
    TfrmDBEinstellungen(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* parent = nullptr);
    ~TfrmDBEinstellungen() override;

    // Closes the logo table and opens "Logo.DB" in the program directory again;
    // a table that cannot be opened gets the beep and the missing-table message.
    bool oeffneLogotabelle();
    // The open logo table, or null.
    std::shared_ptr<Tabelle> logotabelle() const { return m_logotabelle; }

private:
    std::unique_ptr<Ui::TfrmDBEinstellungen> ui;
    TBerechnungsParameter& m_parameter;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;
    std::shared_ptr<Tabelle> m_logotabelle;
};
