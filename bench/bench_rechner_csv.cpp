// The calculator's CSV batch over a million riders.
#include "rechner/einstellungsquelle.h"
#include "rechner/rechner.h"
#include "settings/berechnungsparameter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

std::FILE* millionFahrer()
{
    std::FILE* datei = std::tmpfile();
    std::string text = "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,Innenbeinlaenge,"
                       "Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n";
    for (int i = 0; i < 1'000'000; ++i) {
        text += "Fahrer ";
        text += std::to_string(i);
        text += ',';
        text += std::to_string(i % 6);
        text += ',';
        text += std::to_string(i % 3);
        text += ',';
        text += std::to_string(i % 2);
        text += ',';
        text += std::to_string(1550 + i % 400);
        text += ",650,350,";
        text += std::to_string(780 + i % 120);
        text += ".5,450,440,600,400\n";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), datei);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), datei);
    return datei;
}

void CsvMillionFahrer(benchmark::State& state)
{
    const TBerechnungsParameter parameter;
    const Parameterquelle quelle = ParameterquelleAus(parameter);
    std::FILE* eingabe = millionFahrer();
    std::FILE* ausgabe = std::fopen("/dev/null", "wb");
    std::FILE* fehler = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::rewind(eingabe);
        const int status = CsvStapel(eingabe, ausgabe, fehler, quelle, {});
        if (status != 0)
            state.SkipWithError("Stapel meldete Fehler");
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    std::fclose(eingabe);
    std::fclose(ausgabe);
    std::fclose(fehler);
}
BENCHMARK(CsvMillionFahrer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
