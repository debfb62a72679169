#include "platform/kennwortabfrage.h"

#include "platform/kennwortdialog.h"

#include <QApplication>

std::optional<QString> DialogKennwortabfrage::frage(const Serverzugang& zugang, const QString& hinweis)
{
    // At start no window is shown yet: then the dialog stands on its own.
    QWidget* eltern = QApplication::activeWindow();
    Kennwortdialog dialog(zugang, hinweis, eltern && eltern->isVisible() ? eltern : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.kennwort();
}
