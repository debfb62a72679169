#pragma once

#include "platform/meldungen.h"

#include <QWidget>

#include <memory>

class Dienste;
class Tabelle;

namespace Ui {
class TfrmKunden;
}

// The customer window: riders with their measurements and addresses.
class TfrmKunden final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmKunden)

public:
    explicit TfrmKunden(Dienste& dienste, QWidget* parent = nullptr);
    ~TfrmKunden() override;

    // The customer table "KDaten.DB" of the program directory, or null when it
    // could not be opened.
    std::shared_ptr<Tabelle> TKDaten() const { return m_tabelle; }

    // Opens the table if it is not open; throws Tabellenfehler when it cannot.
    void oeffneTabelle();

private:
    std::unique_ptr<Ui::TfrmKunden> ui;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;
    std::shared_ptr<Tabelle> m_tabelle;
};
