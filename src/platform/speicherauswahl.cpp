/*
 * Shows a modal QFileDialog in save mode with the caller's title, filter and default suffix, opens
 * it at the offered file, and returns the chosen path.
 */
#include "platform/speicherauswahl.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<QString> DialogSpeicherauswahl::speichern(QWidget* eltern, const Dateiauswahl::Dialog& dialog,
                                                        const QString& vorschlag)
{
    QFileDialog fenster(eltern, dialog.titel);
    fenster.setAcceptMode(QFileDialog::AcceptSave);
    fenster.setFileMode(QFileDialog::AnyFile);
    fenster.setNameFilter(dialog.filter);
    fenster.setDefaultSuffix(dialog.standardendung);
    // A relative name is placed in the user's documents folder. The dialog then opens in that
    // folder with the name filled in.
    const QString ort =
        QFileInfo(vorschlag).isAbsolute()
            ? vorschlag
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(vorschlag);
    fenster.setDirectory(QFileInfo(ort).absolutePath());
    fenster.selectFile(QFileInfo(ort).fileName());
    // A cancelled dialog, or one accepted with no file, gives no path.
    if (fenster.exec() != QDialog::Accepted || fenster.selectedFiles().isEmpty())
        return std::nullopt;
    return fenster.selectedFiles().constFirst();
}
