#pragma once

#include "calc/rahmenmasse.h"
#include "platform/tabellenspalten.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// How the rider's entries of the main window and a customer record of
// "KDaten.DB" correspond, both ways, without any window: the nine checks with
// their messages, the values a transfer stores, and the conversion of a record
// back into entries.
namespace Kundenabgleich {

// The fields of a customer record by column (KDatenSpalte), as texts.
using Kundensatz = std::array<QString, KDatenSpalte::Anzahl>;

// One of the nine entries that must not be empty, in the order both directions
// check them: the name, then the eight measurements.
struct Pflichtfeld {
    QString hauptfeld;  // control of the main window ("Namen", "Koerperl", ...)
    QString kundenfeld; // control of the customer window ("eNamen", "eKoerpergroesse", ...)
    KDatenSpalte::Spalte spalte;
    std::string TFahrerdaten::*eintrag;
    QString meldung; // "Im Feld Namen bitte Wert eingeben !"
};
inline constexpr int AnzahlPflichtfelder = 9;
const std::array<Pflichtfeld, AnzahlPflichtfelder>& Pflichtfelder();

// The first empty one of the nine, or none. Only the empty text counts.
const Pflichtfeld* ErstesLeeresFeld(const TFahrerdaten& eintraege);
const Pflichtfeld* ErstesLeeresFeld(const Kundensatz& satz);

// The values a transfer puts into a new record, in the order it sets them
// (name, the three codes as decimal digits, the eight measurements), each cut
// to its field's size. A group without a choice stores an empty code.
QList<std::pair<KDatenSpalte::Spalte, QString>> NeuerKundensatz(const TFahrerdaten& eintraege);

// What loading a record into the main window gives: the entries to show and,
// when a code could not be converted, the message. The conversion runs in the
// order name, riding style, gender, frame kind, measurements, and stops at a
// code that is empty or not a whole number: what comes before it is taken,
// the rest stays as `bisher` had it. A number beyond the group's last item
// chooses the last item; a negative one leaves the group without a choice.
struct Einlesung {
    TFahrerdaten eintraege;
    std::optional<KDatenSpalte::Spalte> fehlerfeld;
    QString fehler;
};
Einlesung Einlesen(const Kundensatz& satz, const TFahrerdaten& bisher);

// "„x“ ist keine gültige ganze Zahl (Feld Rahmen)."
QString Umwandlungsfehler(const QString& text, const QString& feld);

} // namespace Kundenabgleich
