#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// main() of a benchmark that makes windows: offscreen unless a platform is
// set, and `aufraeumen` runs while the application object still lives, so the
// fixtures' windows and tables go before it.
inline int FuehreFensterBenchmarksAus(int argc, char** argv, const std::function<void()>& aufraeumen = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aufraeumen)
        aufraeumen();
    return 0;
}
