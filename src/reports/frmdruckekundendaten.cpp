#include "reports/frmdruckekundendaten.h"

#include "ui_frmdruckekundendaten.h"

TfrmDruckeKundendaten::TfrmDruckeKundendaten(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeKundendaten>())
{
    ui->setupUi(this);
}

TfrmDruckeKundendaten::~TfrmDruckeKundendaten() = default;
