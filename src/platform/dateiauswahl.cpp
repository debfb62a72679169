/*
 * Shows a modal file dialog that accepts one existing file, preset from the Dialog fields, and
 * returns the chosen path.
 */
#include "platform/dateiauswahl.h"

#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> DialogDateiauswahl::oeffnen(QWidget* eltern, const Dialog& dialog)
{
    QFileDialog fenster(eltern, dialog.titel);
    fenster.setAcceptMode(QFileDialog::AcceptOpen);
    fenster.setFileMode(QFileDialog::ExistingFile);
    fenster.setNameFilter(dialog.filter);
    fenster.setDefaultSuffix(dialog.standardendung);
    if (!dialog.startdatei.isEmpty()) {
        const QFileInfo start(dialog.startdatei);
        fenster.setDirectory(start.absolutePath());
        fenster.selectFile(start.fileName());
    }
    // Cancelling, or accepting with nothing selected, gives nothing; only the first selected path
    // is returned.
    if (fenster.exec() != QDialog::Accepted || fenster.selectedFiles().isEmpty())
        return std::nullopt;
    return fenster.selectedFiles().constFirst();
}
