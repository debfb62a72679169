#pragma once

#include "platform/zahleneingabe.h"
#include "settings/record/berechnungseingabe.h"

#include <QChar>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The logic of the measurement entry that needs no widget: the key filter, the
// plausibility bounds, the messages and the rules for "Daten <=> Kunden-DB".

// A measurement field of the panel "Personenangaben", in the panel's order.
struct Messfeld {
    QLatin1StringView name;         // objectName of the edit
    QLatin1StringView beschriftung; // objectName of its caption label
    QLatin1StringView einheit;      // objectName of its "mm." label
    QString hinweis;                // hint of the edit
    int maxZeichen;                 // 0: no limit
    double untergrenze;             // the limits of Messgroessen()
    double obergrenze;
    QStringList kleineBilder;       // small guidance panels shown with the field
};

inline constexpr int AnzahlMessfelder = 8;
static_assert(AnzahlMessfelder == AnzahlMessgroessen);

// Koerperl, Arml, Unterarml, Innenbeinl, Oberschenkel, Unterschenkel, Rumpfl,
// Schulterl: the order of Messgroessen(), in which the calculation also looks
// for an empty entry.
const std::array<Messfeld, AnzahlMessfelder>& Messfelder();

// nullptr for any other name.
const Messfeld* MessfeldNamens(const QString& name);

// Both bounds themselves are implausible; an unconvertible text counts as 0.
bool IstPlausibel(const QString& text, double untergrenze, double obergrenze);

QString Plausibilitaetsmeldung(const Messfeld& feld);

// The rule applied when a measurement field is left: nullopt leaves the button
// as it is. `texte` are the texts of the eight fields in the order of Messfelder().
std::optional<bool> KundenknopfNachMessfeld(const std::array<QString, AnzahlMessfelder>& texte);

// The rule applied when the name field is left: it looks only at body height,
// arm, inside leg, torso and shoulder width.
std::optional<bool> KundenknopfNachNamensfeld(const std::array<QString, AnzahlMessfelder>& texte);
