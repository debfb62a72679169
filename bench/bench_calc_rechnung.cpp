// One whole frame calculation, with and without the nineteen number texts,
// each beside the same work written plainly, so the ratio comes from one run.
#include "calc/rahmengeometrie.h"
#include "calc/zahltext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Fixed rider and frame inputs for the calculation benchmarks. The lengths are whole millimetres
// and the angles whole degrees. The body height and inside leg are overwritten on each benchmark
// run.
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

// The road bike's steps as bare doubles: no faults, no record, no reports.
struct SchlichteWerte {
    // One slot per result, indexed by the Ergebnis value cast to size_t, as setze and the text
    // benchmark do.
    std::array<double, AnzahlErgebnisse> w;
};

// Computes the road-bike results step by step as plain doubles. With the sample inputs, rh = (450
// / 440 − 1.11) + 0.66 · 860 ≈ 567.51 and sh = 0.885 · 860 = 761.1.
SchlichteWerte schlichtRennrad(const Rahmeneingaben& e)
{
    // The sinG, cosG and tanG lambdas take angles in degrees and scale them by this factor before
    // calling the std functions; gamma and delta are divided by it to come back to degrees.
    constexpr double Grad = 0.017453292519943295769;
    const auto sinG = [](double g) { return std::sin(g * Grad); };
    const auto cosG = [](double g) { return std::cos(g * Grad); };
    const auto tanG = [](double g) { return std::tan(g * Grad); };
    SchlichteWerte r;
    auto setze = [&r](Ergebnis erg, double wert) { r.w[static_cast<std::size_t>(erg)] = wert; };
    const double alpha = e.alpha, beta = e.beta, b = e.b, f = e.f, IB = e.Innenbeinlaenge;
    setze(Ergebnis::alpha, alpha);
    setze(Ergebnis::beta, beta);
    const double epsilon = 180 - beta;
    setze(Ergebnis::epsilon, epsilon);
    setze(Ergebnis::b, b);
    const double rh = (e.Oberschlaenge / e.Unterschlaenge - 1.11) + 0.66 * IB;
    setze(Ergebnis::rh, rh);
    setze(Ergebnis::sh, 0.885 * IB);
    setze(Ergebnis::vorbau, Vorbaulaenge(e.Koerpergroesse));
    const double sinAlpha = sinG(alpha);
    const double c = sinAlpha * rh;
    setze(Ergebnis::c, c);
    // With arm 650 and shoulders 400 this gives 1700 / 3.2 = 531.25. Geschlecht 0 takes 15 off;
    // Fahrstil 1 takes 5 and Fahrstil 2 takes 15.
    double ol = (2 * e.Armlaenge + e.Schulterbreite) / 3.2;
    if (e.Geschlecht == 0)
        ol -= 15;
    if (e.Fahrstil == 1)
        ol -= 5;
    if (e.Fahrstil == 2)
        ol -= 15;
    setze(Ergebnis::ol, ol);
    // Rounded to two decimals for x_kopf only, while rl further down uses the unrounded ol.
    const double ol_r = std::round(ol * 100) / 100;
    const double d = cosG(alpha) * rh;
    setze(Ergebnis::d, d);
    const double x_kopf = ol_r - d;
    setze(Ergebnis::f, f);
    const double s_kopf = std::sqrt(x_kopf * x_kopf + c * c);
    const double x_gabel = (c - f) / tanG(beta);
    const double x = x_kopf + x_gabel + b;
    // The fork offset and b are added to x_kopf before the diagonal is taken, and 15 is added to
    // the length.
    const double vl = std::sqrt(x * x + f * f) + 15;
    setze(Ergebnis::vl, vl);
    // Because cos(90 − alpha) equals sin(alpha), this is 385 / sin 74° ≈ 400.5 for the sample.
    const double hl = 385 / cosG(90 - alpha);
    setze(Ergebnis::hl, hl);
    const double sl = (sinAlpha * (rh + 20) - 438) / sinG(epsilon);
    setze(Ergebnis::sl, sl);
    const double sl_d = sinG(epsilon - 90) * sl / sinAlpha - tanG(90 - alpha) * sl;
    const double sl_x = sl_d / tanG((epsilon - 90) - (90 - alpha));
    const double rl = sinAlpha * ol;
    setze(Ergebnis::rl, rl);
    const double rl1 = rl + sl_d;
    setze(Ergebnis::rl1, rl1);
    // std::sqrt gives NaN whenever rl1 exceeds s_kopf; that NaN then reaches gamma.
    const double s_rest = std::sqrt(s_kopf * s_kopf - rl1 * rl1) - sl_x;
    setze(Ergebnis::Rst, hl + vl);
    setze(Ergebnis::gamma, std::atan(rl1 / s_rest) / Grad);
    setze(Ergebnis::delta, alpha - std::asin(f / hl) / Grad);
    return r;
}

// Varies the body height so nothing is computed once and kept.
template <class F>
void ueberKoerpergroessen(benchmark::State& state, F&& rechne)
{
    // Every input except the body height and inside leg stays at the sample values.
    Rahmeneingaben e = beispiel();
    double koerper = 1800;
    for (auto _ : state) {
        e.Koerpergroesse = koerper;
        e.Innenbeinlaenge = koerper * 0.48;
        // The height climbs by 1 per run, 1800, 1801 … 1901, then drops to 1550, so it always
        // stays within 1550 to 1901. The inside leg follows at 0.48 of it, e.g. 864 at 1800.
        koerper = koerper > 1900 ? 1550 : koerper + 1;
        rechne(e);
    }
}

void Rechnung(benchmark::State& state)
{
    ueberKoerpergroessen(state, [](const Rahmeneingaben& e) {
        auto r = berechneRahmen(e);
        benchmark::DoNotOptimize(r);
    });
}
BENCHMARK(Rechnung);

void RechnungSchlicht(benchmark::State& state)
{
    ueberKoerpergroessen(state, [](const Rahmeneingaben& e) {
        auto r = schlichtRennrad(e);
        benchmark::DoNotOptimize(r);
    });
}
BENCHMARK(RechnungSchlicht);

void RechnungMitTexten(benchmark::State& state)
{
    // One buffer is shared by all results; each text overwrites the last, and only the summed
    // lengths are kept.
    std::array<char, 400> puffer{};
    ueberKoerpergroessen(state, [&puffer](const Rahmeneingaben& e) {
        const auto r = berechneRahmen(e);
        std::size_t laenge = 0;
        // Results for which r.masse.wert yields no value are skipped, so neither a text nor a
        // length is produced for them.
        for (const auto& b : Ergebnisbeschreibungen())
            if (const auto wert = r.masse.wert(b.ergebnis))
                laenge += ZahltextOhneBlanks(puffer.data(), *wert, b.nachkomma);
        benchmark::DoNotOptimize(laenge);
    });
}
BENCHMARK(RechnungMitTexten);

// The plain counterpart: std::to_chars with fixed decimals (halves to even on
// the binary value, which is not what the panel shows, but the usual cost).
void RechnungMitTextenSchlicht(benchmark::State& state)
{
    std::array<char, 400> puffer{};
    ueberKoerpergroessen(state, [&puffer](const Rahmeneingaben& e) {
        const auto r = schlichtRennrad(e);
        std::size_t laenge = 0;
        for (const auto& b : Ergebnisbeschreibungen()) {
            // The plain array holds a slot for every result, so every description is formatted
            // here without any check.
            const double wert = r.w[static_cast<std::size_t>(b.ergebnis)];
            // to_chars returns the end of what it wrote, so subtracting the buffer start gives the
            // length of this text.
            laenge += static_cast<std::size_t>(
                std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed, b.nachkomma).ptr
                - puffer.data());
        }
        benchmark::DoNotOptimize(laenge);
    });
}
BENCHMARK(RechnungMitTextenSchlicht);

// The display path of the window: padded label texts as std::string.
void RechnungMitLabeltexten(benchmark::State& state)
{
    ueberKoerpergroessen(state, [](const Rahmeneingaben& e) {
        const auto r = berechneRahmen(e);
        for (const auto& b : Ergebnisbeschreibungen())
            if (const auto wert = r.masse.wert(b.ergebnis)) {
                // Labeltext returns a fresh std::string per result, so its building is part of the
                // measured cost.
                auto text = Labeltext(b.ergebnis, *wert);
                benchmark::DoNotOptimize(text);
            }
    });
}
BENCHMARK(RechnungMitLabeltexten);

void RundeWieAngezeigtBench(benchmark::State& state)
{
    // Starts with digits beyond the second decimal so the rounding has real work.
    double x = 531.2512345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RundeWieAngezeigt(x, 2));
        // Steps by 0.000731, then wraps back from above 600 to 400.0000123, so no two consecutive
        // inputs are equal.
        x += 0.000731;
        if (x > 600)
            x = 400.0000123;
    }
}
// Reported under the name of the function it measures rather than under the benchmark's own name.
BENCHMARK(RundeWieAngezeigtBench)->Name("RundeWieAngezeigt");

} // namespace

// Lets Google Benchmark supply main, which parses its flags and runs every registered benchmark.
BENCHMARK_MAIN();
