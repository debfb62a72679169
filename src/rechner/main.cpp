#include "platform/einstellungsdatei.h"
#include "rechner/einstellungsquelle.h"
#include "rechner/rechner.h"
#include "settings/record/berechnungsparameter.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    // The same settings file as the program, so both compute the same frame.
    TBerechnungsParameter parameter;
    const Einstellungsdatei datei(Einstellungsdatei::StandardPfad());
    try {
        parameter.Laden(datei);
    } catch (const DateiFehler& fehler) {
        std::fprintf(stderr, "veloka-rechner: die Einstellungen in %s lassen sich nicht lesen (%s).\n",
                     qPrintable(datei.pfad()), fehler.what());
        return 1;
    }
    return RechnerAusfuehren(argumente, ParameterquelleAus(parameter), stdin, stdout, stderr);
}
