#include "app/frminfoueber.h"

#include "main_window/frmveloka.h"

#include "ui_frminfoueber.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidgetItem>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <gnu/libc-version.h>

using namespace Qt::StringLiterals;

// setupUi must run first, because every later line writes into the widgets it creates.
TfrmInfoUeber::TfrmInfoUeber(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmInfoUeber>())
{
    ui->setupUi(this);
    ui->Version->setText(Versionstext());
    // The same line the main window's status bar shows.
    ui->Copyright->setText(TfrmVELOKA::Standardstatustext());
    ui->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/symbole/veloka.svg")).pixmap(144, 144));
    // Each item is created with the tree as its parent, so the tree owns it and no separate list
    // is kept.
    for (const Bibliothek& b : Bibliotheken())
        new QTreeWidgetItem(ui->Bibliotheken, {b.name, b.version, b.zweck, b.lizenz});
    // Set after all rows are in, so each column fits its widest cell.
    ui->Bibliotheken->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->OKButton, &QPushButton::clicked, this, &QWidget::close);
}

TfrmInfoUeber::~TfrmInfoUeber() = default;

QString TfrmInfoUeber::Versionstext()
{
    // The major, minor and patch macros come from the build and are joined with dots.
    return QStringLiteral("Version %1.%2.%3")
        .arg(VELOKA_VERSION_MAJOR)
        .arg(VELOKA_VERSION_MINOR)
        .arg(VELOKA_VERSION_PATCH);
}

QList<TfrmInfoUeber::Bibliothek> TfrmInfoUeber::Bibliotheken()
{
    // The versions the program runs with, which may be newer than the ones it was built with.
    const QString qt = QString::fromLatin1(qVersion());
    // 150018 for 15.18; before 10: 90624 for 9.6.24.
    const int pq = PQlibVersion();
    // At or above 100000 two parts are shown, pq / 10000 and pq % 10000. Below that, three parts
    // are taken from pairs of digits.
    const QString libpq = pq >= 100000 ? u"%1.%2"_s.arg(pq / 10000).arg(pq % 10000)
                                       : u"%1.%2.%3"_s.arg(pq / 10000).arg(pq / 100 % 100).arg(pq % 100);
    // Rows built with QString() show an empty version cell. Qt's version string is shared by all
    // five Qt rows.
    return {
        {u"Qt (Core, GUI, Widgets)"_s, qt, u"Fenster und Bedienung"_s, u"LGPL v3"_s},
        {u"Qt Print Support"_s, qt, u"Drucken, Vorschau und PDF"_s, u"LGPL v3"_s},
        {u"Qt SVG"_s, qt, u"Zeichnungen und Bilder"_s, u"LGPL v3"_s},
        {u"Qt Help"_s, qt, u"Hilfe mit Inhalt, Index und Suche"_s, u"LGPL v3"_s},
        {u"Qt SQL"_s, qt, u"Index der Hilfe"_s, u"LGPL v3"_s},
        {u"SQLite"_s, QString::fromLatin1(sqlite3_libversion()), u"Tabellen (Kunden, Rahmen, Logo)"_s,
         u"Public Domain"_s},
        {u"PostgreSQL-Client (libpq)"_s, libpq, u"Tabellen auf einem Datenbankserver"_s, u"PostgreSQL-Lizenz"_s},
        {u"SimpleIni"_s, QString(), u"Einstellungsdatei VELOKA.INI"_s, u"MIT"_s},
        {u"OpenGL-Schnittstelle (libglvnd)"_s, QString(), u"Grafikausgabe von Qt"_s, u"MIT"_s},
        {u"GNU C++-Standardbibliothek (libstdc++, libgcc)"_s, QString(), u"Grundlage des Programms"_s,
         u"GPL v3 mit GCC-Laufzeitausnahme"_s},
        {u"GNU C-Bibliothek (glibc)"_s, QString::fromLatin1(gnu_get_libc_version()), u"Grundlage des Programms"_s,
         u"LGPL v2.1"_s},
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
    // Reads only the top-level items, which are all the constructor adds, in the order they are
    // displayed.
    for (int i = 0; i < ui->Bibliotheken->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = ui->Bibliotheken->topLevelItem(i);
        zeilen.append({z->text(0), z->text(1), z->text(2), z->text(3)});
    }
    return zeilen;
}
