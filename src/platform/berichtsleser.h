#pragma once

#include "platform/berichtsvorlage.h"

#include <QString>

// Reads a report project file of our own format (doc/berichtsformat.md).
// Strict: an unknown element or attribute, a missing attribute or a value that
// does not fit throws Fehler with a German text naming the file, the line, the
// column and what is wrong, so a dealer who edits a sheet finds the typo
// before a sheet prints half-filled.
Berichtsprojektinhalt LeseBerichtsprojekt(const QString& pfad);

// The same from a text already read; `pfad` only names the file in messages.
Berichtsprojektinhalt LeseBerichtsprojektText(const QString& text, const QString& pfad);

// The newest version of the format this program reads.
inline constexpr int BerichtsformatVersion = 1;
