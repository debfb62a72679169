#include "settings/frmoberflaecheneinstellung.h"

#include "ui_frmoberflaecheneinstellung.h"

TfrmOberflaechenEinstellung::TfrmOberflaechenEinstellung(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmOberflaechenEinstellung>())
{
    ui->setupUi(this);
}

TfrmOberflaechenEinstellung::~TfrmOberflaechenEinstellung() = default;
