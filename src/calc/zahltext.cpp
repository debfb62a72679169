#include "calc/zahltext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar sign? digits* ('.' digits*)? ([eE] sign? digits+)? with at
// least one mantissa digit. std::from_chars alone would also take "inf" and "nan".
bool istWohlgeformt(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t ziffern = 0;
    while (i < s.size() && istZiffer(s[i])) { ++i; ++ziffern; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && istZiffer(s[i])) { ++i; ++ziffern; }
    }
    if (ziffern == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expZiffern = 0;
        while (i < s.size() && istZiffer(s[i])) { ++i; ++expZiffern; }
        if (expZiffern == 0)
            return false;
    }
    return i == s.size();
}

// For a well-formed text that from_chars found out of range: whether its
// value lies below the smallest double rather than above the largest.
bool zuKlein(std::string_view s)
{
    std::size_t i = s.front() == '-' ? 1 : 0;
    // The value is 0.ddd × 10^(stellen + exponent) with a non-zero first d.
    long long stellen = 0;
    bool gefunden = false;
    bool nachPunkt = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            nachPunkt = true;
            continue;
        }
        if (!gefunden && s[i] == '0') {
            if (nachPunkt)
                --stellen;
            continue;
        }
        gefunden = true;
        if (!nachPunkt)
            ++stellen;
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        const bool negativ = s[i] == '-';
        if (s[i] == '+' || s[i] == '-')
            ++i;
        for (; i < s.size(); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1'000'000'000LL);
        if (negativ)
            exponent = -exponent;
    }
    return stellen + exponent <= 0;
}

std::optional<double> leseWohlgeformt(std::string_view s)
{
    if (!istWohlgeformt(s))
        return std::nullopt;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double wert = 0.0;
    // from_chars does not take "5." with nothing after the point in every
    // library version, so the trailing point is cut off first.
    std::string_view ohnePunkt = s;
    auto e = ohnePunkt.find_first_of("eE");
    std::string puffer;
    if (e == std::string_view::npos) {
        if (!ohnePunkt.empty() && ohnePunkt.back() == '.')
            ohnePunkt.remove_suffix(1);
    } else if (e > 0 && ohnePunkt[e - 1] == '.') {
        puffer.assign(ohnePunkt.substr(0, e - 1));
        puffer.append(ohnePunkt.substr(e));
        ohnePunkt = puffer;
    }
    // ".5" and "-.5": from_chars needs a digit before the point.
    std::string mitNull;
    if (!ohnePunkt.empty() && (ohnePunkt.front() == '.' || (ohnePunkt.size() > 1 && ohnePunkt[0] == '-' && ohnePunkt[1] == '.'))) {
        mitNull.assign(ohnePunkt);
        mitNull.insert(mitNull.front() == '-' ? 1 : 0, 1, '0');
        ohnePunkt = mitNull;
    }
    auto [ende, fehler] = std::from_chars(ohnePunkt.data(), ohnePunkt.data() + ohnePunkt.size(), wert);
    if (fehler == std::errc::result_out_of_range && ende == ohnePunkt.data() + ohnePunkt.size() && zuKlein(ohnePunkt))
        return ohnePunkt.front() == '-' ? -0.0 : 0.0; // rounded to double precision it is zero
    if (fehler != std::errc() || ende != ohnePunkt.data() + ohnePunkt.size() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

// Decimal digits of |x| rounded half away from zero at `nachkomma` decimals,
// taken from its 15-significant-digit decimal form. Returns the digits without
// point and the number of digits before the point.
struct Dezimal {
    std::array<char, 400> ziffern; // left uninitialised: filled up to `anzahl`
    int anzahl = 0;      // digits in `ziffern`
    int vorkomma = 0;    // of them before the point
};

void runde(double betrag, int nachkomma, Dezimal& d)
{
    std::array<char, 32> wissenschaftlich;
    auto [ende, fehler] = std::to_chars(wissenschaftlich.data(), wissenschaftlich.data() + wissenschaftlich.size(),
                                        betrag, std::chars_format::scientific, 14);
    (void)fehler;
    // Form d.dddddddddddddde±XX
    std::array<char, 15> mantisse;
    int m = 0;
    const char* p = wissenschaftlich.data();
    for (; p < ende && *p != 'e'; ++p)
        if (istZiffer(*p))
            mantisse[static_cast<std::size_t>(m++)] = *p;
    int exponent = 0;
    if (p < ende)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), ende, exponent);

    // Digit k of the mantissa stands for 10^(exponent - k).
    // Keep digits down to 10^(-nachkomma); the next one decides the rounding.
    const int behalten = exponent + nachkomma + 1; // mantissa digits kept
    auto& z = d.ziffern;
    int n = 0;
    bool aufrunden = false;
    if (behalten <= 0) {
        // every kept digit is a zero; round up only when the first dropped digit
        // is the mantissa's first digit and it is 5 or more
        aufrunden = behalten == 0 && mantisse[0] >= '5';
        n = 0;
    } else {
        for (int k = 0; k < behalten; ++k)
            z[static_cast<std::size_t>(n++)] = k < m ? mantisse[static_cast<std::size_t>(k)] : '0';
        aufrunden = behalten < m && mantisse[static_cast<std::size_t>(behalten)] >= '5';
    }
    // digits before the point among the kept ones
    int vorkomma = exponent + 1;
    if (n == 0) {
        // only zeros remain: 0.00 (or 0.01 after rounding up)
        n = nachkomma + 1;
        for (int k = 0; k < n; ++k)
            z[static_cast<std::size_t>(k)] = '0';
        vorkomma = 1;
    } else if (vorkomma <= 0) {
        // leading zeros after the point: prepend them and one before the point
        const int fuehrend = 1 - vorkomma;
        for (int k = n - 1; k >= 0; --k)
            z[static_cast<std::size_t>(k + fuehrend)] = z[static_cast<std::size_t>(k)];
        for (int k = 0; k < fuehrend; ++k)
            z[static_cast<std::size_t>(k)] = '0';
        n += fuehrend;
        vorkomma = 1;
    }
    if (aufrunden) {
        int k = n - 1;
        while (k >= 0 && z[static_cast<std::size_t>(k)] == '9') {
            z[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k >= 0) {
            ++z[static_cast<std::size_t>(k)];
        } else {
            for (int j = n - 1; j >= 0; --j)
                z[static_cast<std::size_t>(j + 1)] = z[static_cast<std::size_t>(j)];
            z[0] = '1';
            ++n;
            ++vorkomma;
        }
    }
    d.anzahl = n;
    d.vorkomma = vorkomma;
}

bool nurNullen(const Dezimal& d)
{
    for (int k = 0; k < d.anzahl; ++k)
        if (d.ziffern[static_cast<std::size_t>(k)] != '0')
            return false;
    return true;
}

constexpr std::array<double, 16> zehnHoch{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |x| · 10^nachkomma rounded the way `runde` rounds it, taken straight from the
// product. Both the 15-digit decimal of x and the rounded product lie within
// 0.52e-14 · y of the exact product y, so only a product that close to a half
// can round otherwise; then, and for products too large, this gives up.
bool rundeSchnell(double betrag, int nachkomma, std::uint64_t& n)
{
    if (nachkomma >= static_cast<int>(zehnHoch.size()))
        return false;
    const double y = betrag * zehnHoch[static_cast<std::size_t>(nachkomma)];
    if (!(y < 1e13))
        return false;
    const double ganz = std::floor(y);
    const double rest = y - ganz;
    if (std::fabs(rest - 0.5) <= 1e-14 * y)
        return false;
    n = static_cast<std::uint64_t>(ganz) + (rest > 0.5 ? 1 : 0);
    return true;
}

int begrenzt(int nachkomma) { return std::clamp(nachkomma, 0, 30); }

} // namespace

std::size_t ZahltextOhneBlanks(char* ziel, double x, int nachkomma)
{
    nachkomma = begrenzt(nachkomma);
    char* p = ziel;
    auto anhaengen = [&p](const char* text, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            *p++ = text[i];
    };
    std::uint64_t n = 0;
    if (std::isfinite(x) && rundeSchnell(std::fabs(x), nachkomma, n)) {
        if (std::signbit(x) && n != 0)
            *p++ = '-';
        std::array<char, 24> ziffern;
        const auto ende = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), n).ptr;
        const int anzahl = static_cast<int>(ende - ziffern.data());
        const int vorkomma = anzahl - nachkomma;
        if (vorkomma > 0) {
            anhaengen(ziffern.data(), static_cast<std::size_t>(vorkomma));
        } else {
            *p++ = '0';
        }
        if (nachkomma > 0) {
            *p++ = '.';
            for (int k = vorkomma; k < 0; ++k)
                *p++ = '0';
            const int ab = std::max(vorkomma, 0);
            anhaengen(ziffern.data() + ab, static_cast<std::size_t>(anzahl - ab));
        }
    } else if (!std::isfinite(x)) {
        if (std::isnan(x))
            anhaengen("NAN", 3);
        else if (x > 0)
            anhaengen("INF", 3);
        else
            anhaengen("-INF", 4);
    } else if (std::fabs(x) >= 1e300) {
        // Far beyond any frame: keep the text finite and short.
        auto [ende, fehler] = std::to_chars(ziel, ziel + 64, x, std::chars_format::scientific, 14);
        (void)fehler;
        p = ende;
    } else {
        Dezimal d;
        runde(std::fabs(x), nachkomma, d);
        if (std::signbit(x) && !nurNullen(d))
            *p++ = '-';
        anhaengen(d.ziffern.data(), static_cast<std::size_t>(d.vorkomma));
        if (nachkomma > 0) {
            *p++ = '.';
            anhaengen(d.ziffern.data() + d.vorkomma, static_cast<std::size_t>(d.anzahl - d.vorkomma));
        }
    }
    return static_cast<std::size_t>(p - ziel);
}

std::string Zahltext(double x, int breite, int nachkomma)
{
    std::array<char, 400> puffer;
    const std::size_t n = ZahltextOhneBlanks(puffer.data(), x, nachkomma);
    std::string text;
    if (static_cast<int>(n) < breite)
        text.assign(static_cast<std::size_t>(breite) - n, ' ');
    text.append(puffer.data(), n);
    return text;
}

double RundeWieAngezeigt(double x, int nachkomma)
{
    nachkomma = begrenzt(nachkomma);
    std::uint64_t n = 0;
    if (std::isfinite(x) && rundeSchnell(std::fabs(x), nachkomma, n)) {
        // n and the power of ten are exact, so the quotient is the double
        // nearest to the shown decimal, as reading the text back would give.
        if (n == 0)
            return 0.0;
        return std::copysign(static_cast<double>(n) / zehnHoch[static_cast<std::size_t>(nachkomma)], x);
    }
    const std::string text = Zahltext(x, 0, nachkomma);
    double wert = x;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return wert;
}

double Zahlenwert_lesen(std::string_view text)
{
    return Zahlenwert_gueltig(text).value_or(0.0);
}

std::optional<double> Zahlenwert_gueltig(std::string_view text)
{
    std::array<char, 64> kurz{};
    std::string lang;
    char* ziel = kurz.data();
    std::size_t n = 0;
    if (text.size() > kurz.size()) {
        lang.resize(text.size());
        ziel = lang.data();
    }
    for (char c : text)
        if (static_cast<unsigned char>(c) > 32)
            ziel[n++] = c;
    return leseWohlgeformt(std::string_view(ziel, n));
}

std::optional<double> Zahlenwert_streng(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    text.remove_prefix(i);
    if (text.empty())
        return 0.0;
    return leseWohlgeformt(text);
}

std::optional<double> Einstellungszahl_lesen(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::string zahl(text);
    std::size_t trenner = 0;
    for (char& c : zahl) {
        if (c == ',')
            c = '.';
        if (c == '.')
            ++trenner;
        else if (static_cast<unsigned char>(c) <= 32)
            return std::nullopt;
    }
    if (trenner > 1)
        return std::nullopt;
    const auto wert = leseWohlgeformt(zahl);
    if (!wert)
        return std::nullopt;
    return *wert + 0.0; // -0 becomes 0
}
