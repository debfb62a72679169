#pragma once

#include <QString>

// The directory of the program file, ending in a separator. Tables, pictures and
// report files are found here, whatever the working directory is.
QString Programmverzeichnis();

// Tests put the program directory elsewhere; an empty text restores the real one.
void SetzeProgrammverzeichnis(const QString& verzeichnis);
