#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// A colour value in the classic 0x00BBGGRR form. System colours ("clBtnFace",
// "clWindow", ...) carry 0xFF in the high byte and their system index below.
using Farbwert = std::int32_t;

// "clAqua", "clNavy", ..., a decimal number or "$" followed by hex digits.
// Anything else gives no value (the caller keeps the control's colour).
std::optional<Farbwert> FarbwertAusText(const QString& text);

// The identifier where the colour has one, otherwise the decimal number.
QString TextAusFarbwert(Farbwert farbe);

// To and from Qt colours; system colours are taken from the application palette.
QColor QFarbe(Farbwert farbe);
Farbwert FarbwertAus(const QColor& farbe);

class Einstellungsdatei;
class Meldungen;

// Every colour read of the program: the key with its default text (an
// input/output error shows the load-error message and the default applies),
// turned into a colour. No value when the text is no colour: the control keeps its own.
std::optional<Farbwert> FarbeLesen(const Einstellungsdatei& datei, const QString& abschnitt, const QString& schluessel,
                                   const QString& standard, Meldungen& meldungen);
