#include "catalogue/frmdruckerahmenliste.h"

#include "ui_frmdruckerahmenliste.h"

TfrmDruckeRahmenliste::TfrmDruckeRahmenliste(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeRahmenliste>())
{
    ui->setupUi(this);
}

TfrmDruckeRahmenliste::~TfrmDruckeRahmenliste() = default;
