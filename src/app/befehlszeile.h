#pragma once

#include <cstdio>
#include <optional>

// What the program answers on its command line before any window or display
// is needed: --help (also -h, --hilfe) prints its usage, --version its version.
// The exit status when it answered; nothing when the program is to start.
std::optional<int> BeantworteBefehlszeile(int argc, const char* const* argv, std::FILE* ausgabe);
