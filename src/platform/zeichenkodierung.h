#pragma once

#include <QByteArrayView>
#include <QString>

// Text from files that German Windows programs wrote: where it is not valid
// UTF-8, it is Windows-1252 ("ANSI"), Latin-1 but for the quotes, dashes and
// the euro sign in 0x80..0x9F.

QString AusWindows1252(QByteArrayView roh);

// UTF-8 when `roh` is valid UTF-8 throughout, otherwise Windows-1252.
QString AusUtf8OderWindows1252(QByteArrayView roh);
