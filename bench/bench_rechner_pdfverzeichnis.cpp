// The calculator's batch of 1,000 riders with a result sheet each
// (--csv ... --pdf-verzeichnis), from the CSV file to the last closed PDF,
// with the shipped "RPRahmen.rav" and a logo (target < 60 s).

#include "platform/einstellungsdatei.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "rechner/einstellungsquelle.h"
#include "rechner/pdfblattausgabe.h"
#include "rechner/rechner.h"
#include "settings/record/berechnungsparameter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Each rider yields one sheet, and the check after each run compares the number of files in the
// target directory against this count.
constexpr int AnzahlFahrer = 1000;

std::string Fahrerliste()
{
    // The header names twelve columns, and every row below writes exactly twelve values in the
    // same order.
    std::string text = "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,Innenbeinlaenge,"
                       "Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n";
    // For i = 9, i % 10 / 9 is 1, so the name becomes "Fahrer 8", the same as for i = 8; for every
    // other i % 10 the term is 0. Rahmentyp cycles 0..5, Fahrstil 0..2 and Geschlecht 0..1,
    // Koerpergroesse spans 1550..1949 and Innenbeinlaenge 780..899. Since the check still expects
    // 1000 files, two rows with one name must not end up in one file.
    for (int i = 0; i < AnzahlFahrer; ++i) {
        // Every tenth name twice, as a shop's list has it.
        text += "Fahrer " + std::to_string(i - i % 10 / 9) + ',' + std::to_string(i % 6) + ',' + std::to_string(i % 3) +
                ',' + std::to_string(i % 2) + ',' + std::to_string(1550 + i % 400) + ",650,350," +
                std::to_string(780 + i % 120) + ",450,440,600,400\n";
    }
    return text;
}

// A plain 320×120 image, encoded as BMP into memory, so the sheet has a logo to place.
QByteArray Logo()
{
    QImage bild(320, 120, QImage::Format_RGB32);
    bild.fill(QColor(0x1f, 0x4e, 0x79));
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

// Everything up to the loop is set up once, untimed: the program directory gets the report file, a
// "Logo.DB" holding one logo row, and the CSV input.
void TausendFahrer_PdfVerzeichnis(benchmark::State& state)
{
    QTemporaryDir programm;
    QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPRahmen.rav"), programm.filePath(u"RPRahmen.rav"_s));
    ErzeugeTabellendatei(programm.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
    Tabelle::Oeffnen(programm.path(), u"Logo.DB"_s)
        ->ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s, {Logo()});
    const QString csv = programm.filePath(u"fahrer.csv"_s);
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(Fahrerliste()));
    }
    const TBerechnungsParameter parameter;
    const Einstellungsdatei einstellungen(programm.filePath(u"VELOKA.INI"_s));
    // The batch's regular output is thrown away, while error text goes to an anonymous temporary
    // file that is removed when closed.
    std::FILE* ausgabe = std::fopen("/dev/null", "wb");
    std::FILE* fehler = std::tmpfile();
    for (auto _ : state) {
        // A fresh target directory per iteration means the file count only sees this run's sheets;
        // it and the sheet output are built with the clock stopped, so only RechnerAusfuehren is
        // timed.
        state.PauseTiming();
        QTemporaryDir ziel;
        Pdfblattausgabe blatt(einstellungen, parameter, fehler, programm.path());
        state.ResumeTiming();
        const int status =
            RechnerAusfuehren({"--csv", csv.toStdString(), "--pdf-verzeichnis", ziel.path().toStdString()},
                              ParameterquelleAus(parameter), stdin, ausgabe, fehler, &blatt);
        // A nonzero status or a missing sheet marks the run as failed instead of reporting a time.
        state.PauseTiming();
        if (status != 0)
            state.SkipWithError("Stapel meldete Fehler");
        else if (QDir(ziel.path()).entryList(QDir::Files).size() != AnzahlFahrer)
            state.SkipWithError("nicht jedes Blatt geschrieben");
        state.ResumeTiming();
    }
    std::fclose(ausgabe);
    std::fclose(fehler);
    state.counters["Blaetter"] = AnzahlFahrer;
}
// One iteration, reported in seconds, to match the whole-batch target.
BENCHMARK(TausendFahrer_PdfVerzeichnis)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // An explicitly set platform is kept; otherwise offscreen lets the benchmark run without a
    // display. The application object lives until after Shutdown, so it covers every run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
