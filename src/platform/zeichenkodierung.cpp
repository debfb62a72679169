/*
 * Decodes raw bytes to QString, either as Windows-1252 or, when the whole input is valid UTF-8, as
 * UTF-8.
 */
#include "platform/zeichenkodierung.h"

namespace {

// Undefined positions keep their C1 code, as the Windows conversion does.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString AusWindows1252(QByteArrayView roh)
{
    // One QChar per byte. Bytes 0x80..0x9F are looked up in the table; every other byte keeps its
    // own value as the code point.
    QString text(roh.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (const char c : roh) {
        const auto b = static_cast<unsigned char>(c);
        *ziel++ = (b >= 0x80 && b <= 0x9F) ? QChar(Windows1252[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

QString AusUtf8OderWindows1252(QByteArrayView roh)
{
    return roh.isValidUtf8() ? QString::fromUtf8(roh) : AusWindows1252(roh);
}
