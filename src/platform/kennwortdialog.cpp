/*
 * Fills the password dialog from the server access data and the hint, and keeps OK enabled only
 * while the password field holds text. The caller runs it with exec and, once it is accepted,
 * reads the typed text with kennwort.
 */
#include "platform/kennwortdialog.h"

#include "platform/serverzugang.h"

#include "ui_kennwortdialog.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

Kennwortdialog::Kennwortdialog(const Serverzugang& zugang, const QString& hinweis, QWidget* eltern)
    : QDialog(eltern)
    , ui(std::make_unique<Ui::Kennwortdialog>())
{
    ui->setupUi(this);
    // With a database name set, the line shows the display name followed by the database in
    // parentheses; without one, the display name alone.
    ui->Server->setText(zugang.datenbank.isEmpty()
                            ? zugang.anzeigename()
                            : u"%1 (Datenbank „%2“)"_s.arg(zugang.anzeigename(), zugang.datenbank));
    ui->Benutzer->setText(zugang.benutzer);
    ui->Hinweis->setText(hinweis);
    // The hint row is hidden when there is no hint.
    ui->Hinweis->setVisible(!hinweis.isEmpty());
    // The toolkit's own buttons read "&OK" and "&Cancel" without a German translation loaded.
    OK()->setText(u"OK"_s);
    Abbrechen()->setText(u"Abbrechen"_s);
    connect(ui->Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to send while the field is empty: the server would only refuse it.
    const auto pruefe = [this] { OK()->setEnabled(!ui->Kennwort->text().isEmpty()); };
    connect(ui->Kennwort, &QLineEdit::textChanged, this, pruefe);
    // Run once right away, so OK starts disabled for the empty field.
    pruefe();
    ui->Kennwort->setFocus(Qt::OtherFocusReason);
    // Sized after the hint's visibility is set, so a hidden hint leaves no gap.
    adjustSize();
}

Kennwortdialog::~Kennwortdialog() = default;

QString Kennwortdialog::kennwort() const
{
    return ui->Kennwort->text();
}

QLineEdit* Kennwortdialog::Kennwort() const
{
    return ui->Kennwort;
}

QPushButton* Kennwortdialog::OK() const
{
    return ui->Knoepfe->button(QDialogButtonBox::Ok);
}

QPushButton* Kennwortdialog::Abbrechen() const
{
    return ui->Knoepfe->button(QDialogButtonBox::Cancel);
}
