#pragma once

#include <QString>

// The directory of the program file, ending in a separator. Tables, pictures and
// report files are found here, whatever the working directory is. Asked once at
// start; windows take it from the services object.
QString Programmverzeichnis();

// A directory as the program joins file names to it: "/" separators, ending in "/".
QString MitTrenner(QString verzeichnis);
