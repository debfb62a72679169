#include "reports/frmdruckeergebnis.h"

#include "ui_frmdruckeergebnis.h"

TfrmDruckeErgebnis::TfrmDruckeErgebnis(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeErgebnis>())
{
    ui->setupUi(this);
}

TfrmDruckeErgebnis::~TfrmDruckeErgebnis() = default;
