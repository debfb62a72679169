#pragma once

#include <QString>

// The cause of a failed system call (errno) in German, as the rest of a
// sentence: "kein Platz mehr auf dem Datenträger". Qt's error strings are the
// C library's English ones ("Not a directory").
QString Systemfehlertext(int fehlernummer);
