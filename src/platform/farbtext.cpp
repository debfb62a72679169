/*
 * Converts between the colour texts of the settings file, the integer Farbwert and QColor. Reading
 * a text tries the names of kFarbnamen first, ignoring case, and then a decimal or "$" hexadecimal
 * number. Writing gives the first table name with that value, and otherwise the decimal number.
 * QFarbe handles the two special values first, then system colours through the application
 * palette, and otherwise takes the low three bytes as red, green and blue. FarbeLesen chains the
 * settings read with that text parsing.
 */
#include "platform/farbtext.h"

#include "platform/einstellungsdatei.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct Farbname {
    Farbwert wert;
    const char16_t* name;
};

// For example, system(15) is 0xFF00000F, a negative number as a signed 32-bit Farbwert.
constexpr Farbwert system(int index)
{
    return static_cast<Farbwert>(0xFF000000u | static_cast<unsigned>(index));
}

// QFarbe turns this value into a transparent colour and the next one into an invalid QColor.
// FarbwertAus maps those two back to these values.
constexpr Farbwert kKeineFarbe = 0x1FFFFFFF;
constexpr Farbwert kStandardfarbe = 0x20000000;

// The classic colour table; where two names share a value the first is written.
constexpr std::array kFarbnamen{
    Farbname{0x000000, u"clBlack"},
    Farbname{0x000080, u"clMaroon"},
    Farbname{0x008000, u"clGreen"},
    Farbname{0x008080, u"clOlive"},
    Farbname{0x800000, u"clNavy"},
    Farbname{0x800080, u"clPurple"},
    Farbname{0x808000, u"clTeal"},
    Farbname{0x808080, u"clGray"},
    Farbname{0xC0C0C0, u"clSilver"},
    Farbname{0x0000FF, u"clRed"},
    Farbname{0x00FF00, u"clLime"},
    Farbname{0x00FFFF, u"clYellow"},
    Farbname{0xFF0000, u"clBlue"},
    Farbname{0xFF00FF, u"clFuchsia"},
    Farbname{0xFFFF00, u"clAqua"},
    Farbname{0xFFFFFF, u"clWhite"},
    Farbname{0xC0DCC0, u"clMoneyGreen"},
    Farbname{0xF0CAA6, u"clSkyBlue"},
    Farbname{0xF0FBFF, u"clCream"},
    Farbname{0xA4A0A0, u"clMedGray"},
    Farbname{system(0), u"clScrollBar"},
    Farbname{system(1), u"clBackground"},
    Farbname{system(2), u"clActiveCaption"},
    Farbname{system(3), u"clInactiveCaption"},
    Farbname{system(4), u"clMenu"},
    Farbname{system(5), u"clWindow"},
    Farbname{system(6), u"clWindowFrame"},
    Farbname{system(7), u"clMenuText"},
    Farbname{system(8), u"clWindowText"},
    Farbname{system(9), u"clCaptionText"},
    Farbname{system(10), u"clActiveBorder"},
    Farbname{system(11), u"clInactiveBorder"},
    Farbname{system(12), u"clAppWorkSpace"},
    Farbname{system(13), u"clHighlight"},
    Farbname{system(14), u"clHighlightText"},
    Farbname{system(15), u"clBtnFace"},
    Farbname{system(16), u"clBtnShadow"},
    Farbname{system(17), u"clGrayText"},
    Farbname{system(18), u"clBtnText"},
    Farbname{system(19), u"clInactiveCaptionText"},
    Farbname{system(20), u"clBtnHighlight"},
    Farbname{system(21), u"cl3DDkShadow"},
    Farbname{system(22), u"cl3DLight"},
    Farbname{system(23), u"clInfoText"},
    Farbname{system(24), u"clInfoBk"},
    Farbname{system(26), u"clHotLight"},
    Farbname{system(27), u"clGradientActiveCaption"},
    Farbname{system(28), u"clGradientInactiveCaption"},
    Farbname{system(29), u"clMenuHighlight"},
    Farbname{system(30), u"clMenuBar"},
    Farbname{kKeineFarbe, u"clNone"},
    Farbname{kStandardfarbe, u"clDefault"},
};

struct Systemrolle {
    QPalette::ColorGroup gruppe;
    QPalette::ColorRole rolle;
};

// System colour index -> the nearest role of the application palette.
std::optional<Systemrolle> rolleFuer(int index)
{
    using P = QPalette;
    // Indices with no case here, such as 25 or anything above 30, give no role, and QFarbe then
    // returns an invalid QColor.
    switch (index) {
    case 0: return Systemrolle{P::Active, P::Button};                 // scroll bar
    case 1: return Systemrolle{P::Active, P::Dark};                   // desktop
    case 2: return Systemrolle{P::Active, P::Highlight};              // active caption
    case 3: return Systemrolle{P::Active, P::Mid};                    // inactive caption
    case 4: return Systemrolle{P::Active, P::Window};                 // menu
    case 5: return Systemrolle{P::Active, P::Base};                   // window
    case 6: return Systemrolle{P::Active, P::Shadow};                 // window frame
    case 7: return Systemrolle{P::Active, P::WindowText};             // menu text
    case 8: return Systemrolle{P::Active, P::Text};                   // window text
    case 9: return Systemrolle{P::Active, P::HighlightedText};        // caption text
    case 10: return Systemrolle{P::Active, P::Window};                // active border
    case 11: return Systemrolle{P::Active, P::Window};                // inactive border
    case 12: return Systemrolle{P::Active, P::Mid};                   // MDI workspace
    case 13: return Systemrolle{P::Active, P::Highlight};
    case 14: return Systemrolle{P::Active, P::HighlightedText};
    case 15: return Systemrolle{P::Active, P::Button};                // button face
    case 16: return Systemrolle{P::Active, P::Dark};                  // button shadow
    case 17: return Systemrolle{P::Disabled, P::Text};                // grey text
    case 18: return Systemrolle{P::Active, P::ButtonText};
    case 19: return Systemrolle{P::Disabled, P::WindowText};          // inactive caption text
    case 20: return Systemrolle{P::Active, P::Light};                 // button highlight
    case 21: return Systemrolle{P::Active, P::Shadow};                // 3D dark shadow
    case 22: return Systemrolle{P::Active, P::Midlight};              // 3D light
    case 23: return Systemrolle{P::Active, P::ToolTipText};
    case 24: return Systemrolle{P::Active, P::ToolTipBase};
    case 26: return Systemrolle{P::Active, P::Link};                  // hot-tracked item
    case 27: return Systemrolle{P::Active, P::Highlight};             // caption gradient
    case 28: return Systemrolle{P::Active, P::Midlight};
    case 29: return Systemrolle{P::Active, P::Highlight};             // menu highlight
    case 30: return Systemrolle{P::Active, P::Window};                // menu bar
    default: return std::nullopt;
    }
}

// A whole number in the 32-bit range, decimal or "$" hexadecimal. Hexadecimal
// numbers are taken as 32 bits, so "$FF00000F" is the system colour 15.
std::optional<Farbwert> zahl(const QString& text)
{
    bool ok = false;
    if (text.startsWith(QLatin1Char('$'))) {
        const QStringView ziffern = QStringView(text).mid(1);
        // A sign after "$" is refused so that only plain hex digits are accepted.
        if (ziffern.isEmpty() || ziffern.startsWith(QLatin1Char('-')) || ziffern.startsWith(QLatin1Char('+')))
            return std::nullopt;
        const qulonglong w = ziffern.toULongLong(&ok, 16);
        // Anything above 32 bits, such as "$100000000", is refused rather than cut down.
        if (!ok || w > 0xFFFFFFFFull)
            return std::nullopt;
        // The value is cast to 32 bits unsigned first, so "$FF00000F" becomes the same negative
        // Farbwert as the decimal "-16777201".
        return static_cast<Farbwert>(static_cast<std::uint32_t>(w));
    }
    const qlonglong w = text.toLongLong(&ok, 10);
    // Decimal text must fit a signed 32-bit value, which is the range that TextAusFarbwert writes.
    if (!ok || w < INT32_MIN || w > INT32_MAX)
        return std::nullopt;
    return static_cast<Farbwert>(w);
}

} // namespace

std::optional<Farbwert> FarbwertAusText(const QString& text)
{
    const QString t = text.trimmed();
    // A blank or whitespace-only text is rejected here and never reaches the number parser.
    if (t.isEmpty())
        return std::nullopt;
    for (const Farbname& f : kFarbnamen) {
        if (t.compare(QStringView(f.name), Qt::CaseInsensitive) == 0)
            return f.wert;
    }
    return zahl(t);
}

QString TextAusFarbwert(Farbwert farbe)
{
    for (const Farbname& f : kFarbnamen) {
        if (f.wert == farbe)
            return QString::fromUtf16(f.name);
    }
    // A value with no name is written in signed decimal, which zahl reads back. For example,
    // system(25) is written as "-16777191".
    return QString::number(farbe);
}

QColor QFarbe(Farbwert farbe)
{
    // Checked before the byte split below, because otherwise 0x1FFFFFFF would count as RGB (255,
    // 255, 255).
    if (farbe == kKeineFarbe)
        return QColor(Qt::transparent);
    if (farbe == kStandardfarbe)
        return QColor();
    const auto w = static_cast<std::uint32_t>(farbe);
    // For example, 0xFF00000F selects index 15, the Active Button role of the application palette.
    if ((w & 0xFF000000u) == 0xFF000000u) {
        const auto rolle = rolleFuer(static_cast<int>(w & 0x00FFFFFFu));
        if (!rolle)
            return QColor();
        return QGuiApplication::palette().color(rolle->gruppe, rolle->rolle);
    }
    // Any other high byte (palette-relative forms of old files) counts as plain RGB.
    return QColor(static_cast<int>(w & 0xFFu), static_cast<int>((w >> 8) & 0xFFu), static_cast<int>((w >> 16) & 0xFFu));
}

Farbwert FarbwertAus(const QColor& farbe)
{
    // Any other alpha value is dropped, and the colour is packed in the reverse order of QFarbe.
    // For example, QColor(255, 0, 0) gives 0x0000FF, which is clRed. A palette colour from a
    // system index comes back as plain RGB, not as its system value.
    if (!farbe.isValid())
        return kStandardfarbe;
    if (farbe.alpha() == 0)
        return kKeineFarbe;
    const QColor rgb = farbe.toRgb();
    return static_cast<Farbwert>(static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8)
                                 | (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

std::optional<Farbwert> FarbeLesen(const Einstellungsdatei& datei, const QString& abschnitt, const QString& schluessel,
                                   const QString& standard, Meldungen& meldungen)
{
    // The default text goes through the same parsing, so a default that is not a colour also gives
    // no value.
    return FarbwertAusText(LesenMitMeldung(datei, abschnitt, schluessel, standard, meldungen));
}
