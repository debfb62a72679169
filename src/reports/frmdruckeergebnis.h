#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmDruckeErgebnis;
}

// Holds the result sheet reports; never shown.
class TfrmDruckeErgebnis final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDruckeErgebnis)

public:
    explicit TfrmDruckeErgebnis(QWidget* parent = nullptr);
    ~TfrmDruckeErgebnis() override;

private:
    std::unique_ptr<Ui::TfrmDruckeErgebnis> ui;
};
