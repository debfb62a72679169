#include "reports/druckedatenblatt.h"

#include "ui_druckedatenblatt.h"

TdruckeDatenblatt::TdruckeDatenblatt(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TdruckeDatenblatt>())
{
    ui->setupUi(this);
}

TdruckeDatenblatt::~TdruckeDatenblatt() = default;
