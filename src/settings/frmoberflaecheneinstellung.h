#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmOberflaechenEinstellung;
}

// The window in which the user chooses the four colours of the main window.
class TfrmOberflaechenEinstellung final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmOberflaechenEinstellung)

public:
    explicit TfrmOberflaechenEinstellung(QWidget* parent = nullptr);
    ~TfrmOberflaechenEinstellung() override;

private:
    std::unique_ptr<Ui::TfrmOberflaechenEinstellung> ui;
};
