/*
 * Answers the help and version options on the given stream before any window exists. Arguments it
 * does not recognise are ignored, and the start is left to the caller.
 */
#include "app/befehlszeile.h"

#include "platform/programmversion.h"

#include <string_view>

namespace {

constexpr std::string_view Hilfetext =
    "Aufruf: veloka [--help | --version]\n"
    "\n"
    "VELOKA Professionell berechnet aus den Körpermaßen eines Fahrers den passenden\n"
    "Fahrradrahmen, führt eine Kundendatenbank und einen Rahmenkatalog und druckt\n"
    "Ergebnisblätter. Ohne Optionen öffnet sich das Hauptfenster.\n"
    "\n"
    "  -h, --help, --hilfe   zeigt diese Hilfe\n"
    "  --version             zeigt die Version\n"
    "\n"
    "Die Einstellungen stehen in $XDG_CONFIG_HOME/VELOKA/VELOKA.INI (sonst\n"
    "~/.config/VELOKA/VELOKA.INI), die Tabellen eines installierten Programms in\n"
    "$XDG_DATA_HOME/VELOKA (sonst ~/.local/share/VELOKA).\n"
    "Rahmen ohne Fenster berechnet veloka-rechner; veloka_tabellen kopiert die Tabellen\n"
    "auf einen Datenbankserver und zurück.\n";

// True only when every byte was written and the flush succeeded; a short write or a failed flush
// makes the caller return exit status 2 instead of 0.
bool schreibe(std::FILE* ausgabe, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), ausgabe) == text.size() && std::fflush(ausgabe) == 0;
}

} // namespace

std::optional<int> BeantworteBefehlszeile(int argc, const char* const* argv, std::FILE* ausgabe)
{
    // The first recognised argument in argv order decides, e.g. "x --version --help" prints the
    // version and never the help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "--hilfe")
            return schreibe(ausgabe, Hilfetext) ? 0 : 2;
        if (argument == "--version") {
            const std::string zeile = "VELOKA Professionell " + Programmversion().toStdString() + '\n';
            return schreibe(ausgabe, zeile) ? 0 : 2;
        }
    }
    // No recognised option at all: the caller goes on to start the windows.
    return std::nullopt;
}
