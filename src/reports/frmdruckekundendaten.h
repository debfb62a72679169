#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmDruckeKundendaten;
}

// Holds the customer sheet report; never shown.
class TfrmDruckeKundendaten final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeKundendaten)

public:
    explicit TfrmDruckeKundendaten(QWidget* parent = nullptr);
    ~TfrmDruckeKundendaten() override;

private:
    std::unique_ptr<Ui::TfrmDruckeKundendaten> ui;
};
