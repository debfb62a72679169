#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmDruckeRahmenliste;
}

// Holds the frame list reports; never shown.
class TfrmDruckeRahmenliste final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeRahmenliste)

public:
    explicit TfrmDruckeRahmenliste(QWidget* parent = nullptr);
    ~TfrmDruckeRahmenliste() override;

private:
    std::unique_ptr<Ui::TfrmDruckeRahmenliste> ui;
};
