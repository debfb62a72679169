/*
 * Gives the build's version text, taken from the VELOKA_VERSION macro when the file is compiled.
 */
#include "platform/programmversion.h"

QString Programmversion()
{
    return QStringLiteral(VELOKA_VERSION);
}
