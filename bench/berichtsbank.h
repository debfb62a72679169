#pragma once

#include "platform/berichtsausgabe.h"
#include "platform/dateiauswahl.h"
#include "platform/dienste.h"
#include "platform/druckerzugang.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// What the report benchmarks stand on: a printer that writes a PDF file, a file
// dialog that is never answered, and temporary program, configuration and
// working directories with the services object and the real engine.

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

inline QByteArray AlsBmp(const QImage& bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

// Every run prints into "<arbeit>/<pdfname>".
struct Berichtsumgebung {
    explicit Berichtsumgebung(const QString& pdfname) : drucker(arbeit.filePath(pdfname))
    {
        dienste.setzeDruckausgabe(&ausgabe);
    }

    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    QTemporaryDir arbeit;
    AufgezeichneteMeldungen meldungen;
    KeineAuswahl dateiauswahl;
    DialogSpeicherauswahl speicherauswahl;
    PdfDrucker drucker;
    Dienste dienste{{programm.path(), konfiguration.path()}, meldungen, dateiauswahl};
    Berichtsausgabe ausgabe{meldungen, speicherauswahl, drucker, programm.path()};

    // A report file of the build into the program directory.
    void kopiereBerichtsdatei(const QString& name) const
    {
        QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/") + name, programm.filePath(name));
    }

    // "Logo.DB" in the program directory holding `logo`.
    void legeLogoAn(const QByteArray& logo) const
    {
        ErzeugeTabellendatei(programm.filePath(QStringLiteral("Logo.DB")), Tabellenschema::Logo());
        Tabelle::Oeffnen(programm.path(), QStringLiteral("Logo.DB"))
            ->ausfuehren(QStringLiteral("INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"), {logo});
    }

    // A run that gave a message measured nothing worth reporting.
    void pruefe(benchmark::State& state) const
    {
        if (!meldungen.eintraege().isEmpty())
            state.SkipWithError(qPrintable(meldungen.eintraege().first().text));
    }
};
