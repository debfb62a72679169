// Reading and checking report project files of many reports: the time grows
// with the number of reports, not with its square (each name is checked
// against those before it in a set). The complexity line at the end states
// the order Google Benchmark fitted; a project of 200,000 reports is about
// 30 MB.

#include "platform/berichtsleser.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

QString Projekt(int berichte)
{
    QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<berichtsprojekt version=\"1\" einheit=\"cm\">\n"_s;
    text.reserve(qsizetype(berichte) * 160);
    for (int i = 0; i < berichte; ++i) {
        text += u"<bericht name=\"Blatt_%1\"><seite rand=\"1.5\"/><text x=\"0\" y=\"0\" breite=\"18\" "
                "hoehe=\"1\" fett=\"ja\">{Text_Namen} %1</text></bericht>\n"_s.arg(i);
    }
    return text + u"</berichtsprojekt>\n"_s;
}

void Projekt_lesen(benchmark::State& state)
{
    const QString text = Projekt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Berichtsprojektinhalt projekt = LeseBerichtsprojektText(text, u"RPViele.rav"_s);
        benchmark::DoNotOptimize(projekt.berichte.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Projekt_lesen)
    ->RangeMultiplier(10)
    ->Range(2'000, 200'000)
    ->Arg(100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
