// One whole frame calculation, with and without the nineteen number texts.
#include "calc/rahmengeometrie.h"
#include "calc/zahltext.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

Rahmeneingaben beispiel()
{
    Rahmeneingaben e;
    e.Rahmentyp = 0;
    e.Fahrstil = 0;
    e.Geschlecht = 1;
    e.Koerpergroesse = 1800;
    e.Armlaenge = 650;
    e.Unterarmlaenge = 350;
    e.Innenbeinlaenge = 860;
    e.Oberschlaenge = 450;
    e.Unterschlaenge = 440;
    e.Rumpflaenge = 600;
    e.Schulterbreite = 400;
    e.alpha = 74;
    e.beta = 73;
    e.b = 42;
    e.f = 80;
    return e;
}

void Rechnung(benchmark::State& state)
{
    Rahmeneingaben e = beispiel();
    double koerper = 1800;
    for (auto _ : state) {
        e.Koerpergroesse = koerper;
        koerper = koerper > 1900 ? 1550 : koerper + 1;
        auto r = berechneRahmen(e);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Rechnung);

void RechnungMitTexten(benchmark::State& state)
{
    Rahmeneingaben e = beispiel();
    std::array<char, 400> puffer{};
    for (auto _ : state) {
        const auto r = berechneRahmen(e);
        std::size_t laenge = 0;
        for (const auto& b : Ergebnisbeschreibungen())
            if (const auto wert = r.masse.wert(b.ergebnis))
                laenge += ZahltextOhneBlanks(puffer.data(), *wert, b.nachkomma);
        benchmark::DoNotOptimize(laenge);
    }
}
BENCHMARK(RechnungMitTexten);

// The display path of the window: padded label texts as std::string.
void RechnungMitLabeltexten(benchmark::State& state)
{
    Rahmeneingaben e = beispiel();
    for (auto _ : state) {
        const auto r = berechneRahmen(e);
        for (const auto& b : Ergebnisbeschreibungen())
            if (const auto wert = r.masse.wert(b.ergebnis)) {
                auto text = Labeltext(b.ergebnis, *wert);
                benchmark::DoNotOptimize(text);
            }
    }
}
BENCHMARK(RechnungMitLabeltexten);

} // namespace

BENCHMARK_MAIN();
