#include "app/frminfoueber.h"

#include "main_window/frmveloka.h"

#include "ui_frminfoueber.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

TfrmInfoUeber::TfrmInfoUeber(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmInfoUeber>())
{
    ui->setupUi(this);
    ui->Version->setText(Versionstext());
    // The same line the main window's status bar shows.
    ui->Copyright->setText(TfrmVELOKA::Standardstatustext());
    ui->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/symbole/veloka.svg")).pixmap(144, 144));
    for (const Bibliothek& b : Bibliotheken())
        new QTreeWidgetItem(ui->Bibliotheken, {b.name, b.zweck, b.lizenz});
    ui->Bibliotheken->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->OKButton, &QPushButton::clicked, this, &QWidget::close);
}

TfrmInfoUeber::~TfrmInfoUeber() = default;

QString TfrmInfoUeber::Versionstext()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(VELOKA_VERSION_MAJOR)
        .arg(VELOKA_VERSION_MINOR)
        .arg(VELOKA_VERSION_PATCH);
}

QList<TfrmInfoUeber::Bibliothek> TfrmInfoUeber::Bibliotheken()
{
    // The version of Qt the program runs with, which may be newer than the one it was built with.
    return {
        {u"Qt %1 (Core, GUI, Widgets)"_s.arg(QString::fromLatin1(qVersion())), u"Fenster und Bedienung"_s,
         u"LGPL v3"_s},
        {u"Qt Print Support"_s, u"Drucken, Vorschau und PDF"_s, u"LGPL v3"_s},
        {u"Qt SVG"_s, u"Zeichnungen und Bilder"_s, u"LGPL v3"_s},
        {u"Qt Help"_s, u"Hilfe mit Inhalt, Index und Suche"_s, u"LGPL v3"_s},
        {u"SQLite"_s, u"Tabellen (Kunden, Rahmen, Logo)"_s, u"Public Domain"_s},
        {u"SimpleIni"_s, u"Einstellungsdatei VELOKA.INI"_s, u"MIT"_s},
    };
}

QString TfrmInfoUeber::versionText() const
{
    return ui->Version->text();
}

QString TfrmInfoUeber::copyrightText() const
{
    return ui->Copyright->text();
}

QList<TfrmInfoUeber::Bibliothek> TfrmInfoUeber::gezeigteBibliotheken() const
{
    QList<Bibliothek> zeilen;
    for (int i = 0; i < ui->Bibliotheken->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = ui->Bibliotheken->topLevelItem(i);
        zeilen.append({z->text(0), z->text(1), z->text(2)});
    }
    return zeilen;
}
