#include "app/frminfoueber.h"

#include "ui_frminfoueber.h"

#include <QIcon>

TfrmInfoUeber::TfrmInfoUeber(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmInfoUeber>())
{
    ui->setupUi(this);
    ui->Version->setText(Versionstext());
    ui->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/symbole/veloka.svg")).pixmap(144, 144));
    connect(ui->OKButton, &QPushButton::clicked, this, &QWidget::close);
}

TfrmInfoUeber::~TfrmInfoUeber() = default;

QString TfrmInfoUeber::Versionstext()
{
    return QStringLiteral("Version %1.%2.%3").arg(VELOKA_VERSION_MAJOR).arg(VELOKA_VERSION_MINOR).arg(VELOKA_VERSION_PATCH);
}
