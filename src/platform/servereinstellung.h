#pragma once

#include "platform/serverzugang.h"

#include <QString>

#include <optional>

class Einstellungsdatei;

// Section [Datenbankserver] of the settings file: the database server whose
// tables several workstations share.
//
//     [Datenbankserver]
//     Server=laden-server
//     Port=5432                  (this when missing)
//     Datenbank=veloka           (this when missing)
//     Benutzer=theke             (missing: the login name, as the database client takes it)
//     Verschluesselung=bevorzugt (or erforderlich, pruefen, aus)
//
// No section, or no Server: the table files, as ever. A password never goes
// into this file; one written there by hand is not read.

QString ServerAbschnitt();

// The server the section names, or nothing for the table files. Throws Fehler
// with a German sentence naming the file for a port or an encryption it cannot
// read (then the files are used), DateiFehler when the file cannot be read.
std::optional<Serverzugang> ServerzugangAus(const Einstellungsdatei& einstellungen);

// Whether someone wrote a key "Kennwort" into the section. Throws DateiFehler.
bool KennwortInEinstellungen(const Einstellungsdatei& einstellungen);

// That a password does not belong into the settings file, is not used, and
// where it goes instead.
QString KennwortNichtInEinstellungenText(const QString& ini);
