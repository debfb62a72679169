#pragma once

#include <QString>

#include <string_view>

struct sqlite3;

// German dictionary order for names, streets and towns: case does not count,
// ä sorts with a, ö with o, ü with u, ß with ss, and other accented Latin letters
// with their base letter. Texts that are equal on that first level are ordered by
// their accents ("Muller" before "Müller") and finally byte by byte ("Muller" before
// "muller"), so the order is total and the same on every machine.
//
// The customer table's indexes are built with this order under the SQLite
// collation name "DEUTSCH"; every connection that reads or writes such a table must
// have it registered (Tabellenverbindung does that when it opens a file).

inline constexpr char DeutscheSortierung[] = "DEUTSCH";

// Full order of two UTF-8 texts: < 0, 0 or > 0. 0 only for byte-equal texts.
int VergleicheDeutsch(std::string_view a, std::string_view b);

// First level alone: 0 for "Müller", "muller" and "MULLER". The search by key
// uses this, so typing "muller" finds "Müller".
int VergleicheDeutschGrob(std::string_view a, std::string_view b);

int VergleicheDeutsch(const QString& a, const QString& b);
int VergleicheDeutschGrob(const QString& a, const QString& b);

// Whether `text` begins with `anfang` on the first level alone: "Mueller",
// "Muller" and "Müller" all begin with "mu", "Straße" with "strass".
bool BeginntDeutschGrobMit(std::string_view text, std::string_view anfang);

// Whether `text` begins with `anfang` as it was typed: case does not count, and a
// plain letter also stands for its accented forms ("mu" begins "Müller"), but an
// umlaut, ß or accented letter that was typed must stand so in the text: "Mü"
// begins "Müller" and "MÜNCH", not "Mueller" or "Muller"; "Straß" begins
// "Straße", not "Strasse". Each text that begins so also begins on the first level.
bool BeginntDeutschMit(std::string_view text, std::string_view anfang);
// Whether `anfang` holds a letter that only BeginntDeutschMit tells apart from
// its plain form (an umlaut, ß, an accent).
bool HatZeichenUeberGrundbuchstaben(std::string_view anfang);
// Those letters, in the order typed ("Müßig": "üß").
QString ZeichenUeberGrundbuchstaben(const QString& anfang);
// The first-level form of a text, lower case: "Straße" gives "strasse", "Mü" "mu".
QString DeutscheGrundform(const QString& text);

// Registers "DEUTSCH" on an open SQLite connection; false if SQLite refused.
bool RegistriereDeutscheSortierung(sqlite3* verbindung);
