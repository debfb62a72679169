#include "catalogue/frmfdatenbank.h"

#include "ui_frmfdatenbank.h"

TfrmFDatenbank::TfrmFDatenbank(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmFDatenbank>())
{
    ui->setupUi(this);
}

TfrmFDatenbank::~TfrmFDatenbank() = default;
