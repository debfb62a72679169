#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TdruckeDatenblatt;
}

// Holds the blank data sheet reports; never shown.
class TdruckeDatenblatt final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TdruckeDatenblatt)

public:
    explicit TdruckeDatenblatt(QWidget* parent = nullptr);
    ~TdruckeDatenblatt() override;

private:
    std::unique_ptr<Ui::TdruckeDatenblatt> ui;
};
