// The calculator's CSV batch over a million riders, beside the same work done
// plainly (fgets, from_chars, bare doubles, to_chars), so the ratio comes from
// one run.
#include "rechner/einstellungsquelle.h"
#include "rechner/rechner.h"
#include "settings/record/berechnungsparameter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The count both sizes the generated file and scales the items figure, so riders per second stay
// right if it changes.
constexpr int AnzahlFahrer = 1'000'000;

// Writes a header and AnzahlFahrer rows to a temporary file and returns it positioned at its end,
// so readers must rewind first. Row 0 reads "Fahrer 0,0,0,0,1550,650,350,780.5,450,440,600,400",
// and the three codes cycle with periods 6, 3 and 2.
std::FILE* millionFahrer()
{
    std::FILE* datei = std::tmpfile();
    std::string text = "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,Innenbeinlaenge,"
                       "Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n";
    for (int i = 0; i < AnzahlFahrer; ++i) {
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
        // Flushing once the buffer passes 1 MiB keeps memory bounded instead of holding the whole
        // file as one string.
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), datei);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), datei);
    return datei;
}

// Everything before the loop, including building the file, is outside the timing. Output and error
// streams go to /dev/null, so the time covers reading, calculating and formatting only.
void CsvMillionFahrer(benchmark::State& state)
{
    const TBerechnungsParameter parameter;
    const Parameterquelle quelle = ParameterquelleAus(parameter);
    std::FILE* eingabe = millionFahrer();
    std::FILE* ausgabe = std::fopen("/dev/null", "wb");
    std::FILE* fehler = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        // Each pass must start at the header, because the previous pass, or the file's creation,
        // left the stream at its end.
        std::rewind(eingabe);
        const int status = CsvStapel(eingabe, ausgabe, fehler, quelle, {});
        if (status != 0)
            state.SkipWithError("Stapel meldete Fehler");
    }
    // Every pass handles all AnzahlFahrer rows, so this turns the time into a rate per rider.
    state.SetItemsProcessed(state.iterations() * AnzahlFahrer);
    std::fclose(eingabe);
    std::fclose(ausgabe);
    std::fclose(fehler);
}
BENCHMARK(CsvMillionFahrer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The steps as bare doubles with the initial parameters: no checks, no faults,
// no record.
std::array<double, 19> schlichtRechnen(int art, int stil, int geschlecht, const std::array<double, 8>& m)
{
    constexpr double Grad = 0.017453292519943295769;
    struct Satz { double f, b, alpha, beta; };
    constexpr Satz rennrad[3] = {{80, 42, 74, 73}, {80, 42, 73.5, 73}, {80, 42, 73.5, 73}};
    constexpr Satz andere[3] = {{35, 10, 71, 72}, {35, 10, 72, 73}, {35, 10, 73, 74}};
    // Frame type 0 picks a set by riding style, and every other type shares the set in andere. Art
    // must be 0 to 5 and stil 0 to 2 to stay inside these arrays.
    const Satz p = art == 0 ? rennrad[stil] : andere[stil];
    constexpr double K_vl[6] = {15, 80, 80, 80, 80, 0};
    constexpr double faktor[6] = {0, 0.57404, 0.57404, 0.5715, 0.61, 0.66};
    // The m indices follow the CSV columns after the three codes: m[0] body height, m[1] arm, m[3]
    // inner leg, m[4] and m[5] upper and lower leg, m[7] shoulders.
    const double IB = m[3];
    // For row 0: 450/440 - 1.11 + 0.66*780.5 gives about 515.04.
    const double rh = art == 0 ? (m[4] / m[5] - 1.11) + 0.66 * IB : faktor[art] * IB;
    const double sh = (art == 0 ? 0.885 : 0.893) * IB;
    const double K_hl = art == 0 ? 385 : 390;
    const double K_sl = art == 0 ? 438 : 408;
    const double sinAlpha = std::sin(p.alpha * Grad);
    const double c = sinAlpha * rh;
    // For row 0: (2*650 + 400)/3.2 = 531.25, minus 15 for geschlecht 0, gives 516.25.
    double ol = (2 * m[1] + m[7]) / 3.2 - (geschlecht == 0 ? 15 : 0) - (stil == 1 ? 5 : 0) - (stil == 2 ? 15 : 0);
    const double ol_r = std::round(ol * 100) / 100;
    const double d = std::cos(p.alpha * Grad) * rh;
    const double x_kopf = ol_r - d;
    const double s_kopf = std::sqrt(x_kopf * x_kopf + c * c);
    const double x_gabel = (c - p.f) / std::tan(p.beta * Grad);
    const double x = x_kopf + x_gabel + p.b;
    const double vl = std::sqrt(x * x + p.f * p.f) + K_vl[art];
    const double hl = K_hl / std::cos((90 - p.alpha) * Grad);
    const double epsilon = 180 - p.beta;
    const double sl = (sinAlpha * (rh + 20) - K_sl) / std::sin(epsilon * Grad);
    const double sl_d = std::sin((epsilon - 90) * Grad) * sl / sinAlpha - std::tan((90 - p.alpha) * Grad) * sl;
    const double sl_x = sl_d / std::tan((p.alpha - p.beta) * Grad);
    // Only frame type 0 uses the unrounded ol.
    const double rl = sinAlpha * (art == 0 ? ol : ol_r);
    const double rl1 = rl + sl_d;
    const double s_rest = std::sqrt(s_kopf * s_kopf - rl1 * rl1) - sl_x;
    const double kg = m[0];
    // Between 1600 and 1900 the value rises linearly. For example, 1750 gives (175-160)*2 + 80 =
    // 110, and the ends meet the limits of 80 and 140.
    const double vorbau = kg < 1600 ? 80 : kg > 1900 ? 140 : (kg / 10 - 160) * 2 + 80;
    // The order matches the output header from rh to epsilon, and the thirteenth value is hl+vl.
    return {rh, sh, ol, rl, rl1, sl, d, c, p.f, p.b, vl, hl, hl + vl, vorbau,
            p.alpha, p.beta, p.alpha - std::asin(p.f / hl) / Grad, std::atan(rl1 / s_rest) / Grad, epsilon};
}

void CsvMillionFahrerSchlicht(benchmark::State& state)
{
    std::FILE* eingabe = millionFahrer();
    std::FILE* ausgabe = std::fopen("/dev/null", "wb");
    std::array<char, 1024> zeile;
    std::string aus;
    for (auto _ : state) {
        std::rewind(eingabe);
        std::fgets(zeile.data(), zeile.size(), eingabe); // header
        // Assigning the header also discards the previous pass's text, which was written but never
        // cleared.
        aus = "Name,rh,sh,ol,rl,rl1,sl,d,c,f,b,vl,hl,Rst,vorbau,alpha,beta,delta,gamma,epsilon,Fehler\n";
        while (std::fgets(zeile.data(), zeile.size(), eingabe)) {
            const char* p = zeile.data();
            const char* ende = p + std::strlen(p);
            const char* komma = static_cast<const char*>(std::memchr(p, ',', std::size_t(ende - p)));
            aus.append(p, komma + 1);
            p = komma + 1;
            std::array<int, 3> codes{};
            for (int& code : codes)
                p = std::from_chars(p, ende, code).ptr + 1;
            std::array<double, 8> masse{};
            for (double& mass : masse)
                p = std::from_chars(p, ende, mass).ptr + 1;
            const auto werte = schlichtRechnen(codes[0], codes[1], codes[2], masse);
            std::array<char, 64> zahl;
            for (std::size_t i = 0; i < werte.size(); ++i) {
                // Index 13 is vorbau, printed without decimals; the other values get two.
                const int stellen = i == 13 ? 0 : 2;
                aus.append(zahl.data(), std::to_chars(zahl.data(), zahl.data() + zahl.size(), werte[i],
                                                      std::chars_format::fixed, stellen).ptr);
                // The comma after the last value leaves the Fehler column empty.
                aus += ',';
            }
            aus += '\n';
            if (aus.size() > (1 << 16)) {
                std::fwrite(aus.data(), 1, aus.size(), ausgabe);
                aus.clear();
            }
        }
        std::fwrite(aus.data(), 1, aus.size(), ausgabe);
        // Flushing inside the loop keeps each pass's final writes within its own timing.
        std::fflush(ausgabe);
    }
    state.SetItemsProcessed(state.iterations() * AnzahlFahrer);
    std::fclose(eingabe);
    std::fclose(ausgabe);
}
BENCHMARK(CsvMillionFahrerSchlicht)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
