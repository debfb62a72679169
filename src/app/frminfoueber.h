#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmInfoUeber;
}

// The about window: program name, version and product information.
class TfrmInfoUeber final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfoUeber)

public:
    explicit TfrmInfoUeber(QWidget* parent = nullptr);
    ~TfrmInfoUeber() override;

    // "Version" followed by major, minor and release number.
    static QString Versionstext();

private:
    std::unique_ptr<Ui::TfrmInfoUeber> ui;
};
