/*
 * Picks the system's default printer, or else the first available one, and can let the user adjust
 * it in the print dialog first.
 */
#include "platform/druckerzugang.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

Druckerzugang::Wahl SystemDrucker::drucker(QWidget* eltern, bool optionen, const QString& titel)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> alle = QPrinterInfo::availablePrinters();
        if (alle.isEmpty())
            return {};
        info = alle.constFirst();
    }
    auto drucker = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (optionen) {
        QPrintDialog dialog(drucker.get(), eltern);
        dialog.setWindowTitle(titel);
        if (dialog.exec() != QDialog::Accepted)
            return {nullptr, true};
    }
    return {std::move(drucker), false};
}
