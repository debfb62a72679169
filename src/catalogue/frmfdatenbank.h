#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmFDatenbank;
}

// The frame catalogue window; it also shows the result of a frame search.
class TfrmFDatenbank final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmFDatenbank)

public:
    explicit TfrmFDatenbank(QWidget* parent = nullptr);
    ~TfrmFDatenbank() override;

private:
    std::unique_ptr<Ui::TfrmFDatenbank> ui;
};
