#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Number texts of the result panel and the number parsers. None of these
// functions looks at the process locale: the decimal point is always a full stop.

// x with `nachkomma` decimals, halves rounded away from zero on the decimal
// value of x (15 significant digits), padded on the left with blanks to at least
// `breite` characters; a longer text is never cut.
std::string Zahltext(double x, int breite, int nachkomma);

// The same text written to `ziel` without padding; returns its length. `ziel`
// must hold at least 400 characters.
std::size_t ZahltextOhneBlanks(char* ziel, double x, int nachkomma);

// x rounded to `nachkomma` decimals the way Zahltext shows it.
double RundeWieAngezeigt(double x, int nachkomma);

// Drops every character of code 32 or less, then reads a decimal number
// (sign, digits, full stop, digits, exponent). Anything that does not convert
// to its very end gives 0. A number below the smallest double reads as 0; one
// beyond the largest does not convert.
double Zahlenwert_lesen(std::string_view text);

// Like Zahlenwert_lesen, but a text that does not convert (or is empty after
// dropping the blanks) gives no value instead of 0.
std::optional<double> Zahlenwert_gueltig(std::string_view text);

// The plain conversion: leading blanks are skipped, the rest must be a number to
// its very end. An empty rest gives 0; a malformed text gives no value.
std::optional<double> Zahlenwert_streng(std::string_view text);

// A number the dealer typed into a setting: blanks before and after are
// dropped, and a decimal comma counts as a decimal point, so "73,5" is 73.5.
// An empty text, blanks inside, a second separator, letters, or a value beyond
// the doubles give no value: a setting is never silently taken as 0. "-0" is 0.
std::optional<double> Einstellungszahl_lesen(std::string_view text);
