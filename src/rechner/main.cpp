#include "platform/einstellungsdatei.h"
#include "rechner/einstellungsquelle.h"
#include "rechner/pdfblattausgabe.h"
#include "rechner/rechner.h"
#include "settings/record/berechnungsparameter.h"

#include <QtGlobal>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The error output carries the calculator's own German lines; the toolkit's
// notes (a missing runtime directory, a painter that could not open its file)
// are none of its user's concern. Only its critical faults get through.
void Toolkitmeldung(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    if (art == QtCriticalMsg || art == QtFatalMsg)
        std::fprintf(stderr, "veloka-rechner: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(Toolkitmeldung);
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
    // Sets up the report engine only when a run asks for a sheet.
    Pdfblattausgabe blatt(datei, parameter, stderr);
    blatt.setzeProgrammaufruf(argv[0]);
    return RechnerAusfuehren(argumente, ParameterquelleAus(parameter), stdin, stdout, stderr, &blatt);
}
