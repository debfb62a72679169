#pragma once

#include "platform/dateiauswahl.h"
#include "platform/druckerzugang.h"

#include <QPrinter>
#include <QString>

#include <memory>
#include <optional>

// The outside of a report run in a benchmark: a printer that writes a PDF
// file, and a file dialog that is never answered.

class PdfDrucker final : public Druckerzugang {
public:
    explicit PdfDrucker(QString pfad) : m_pfad(std::move(pfad)) {}
    Wahl drucker(QWidget*, bool, const QString&) override
    {
        auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->setOutputFormat(QPrinter::PdfFormat);
        d->setOutputFileName(m_pfad);
        return {std::move(d), false};
    }

private:
    QString m_pfad;
};

class KeineAuswahl final : public Dateiauswahl {
public:
    std::optional<QString> oeffnen(QWidget*, const Dialog&) override { return {}; }
};
