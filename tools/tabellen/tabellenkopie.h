#pragma once

#include "platform/fehler.h"

#include <QString>

#include <functional>

class Tabelle;
class Tabellenablage;

// Copies a shop's three tables between its table files and a database server,
// in either direction, and checks each copy record by record.
//
// - Each table goes over in one transaction of the target: created where it is
//   missing (a file is built beside its place and only put there when its copy
//   is checked), its records deleted first when it holds any and `ueberschreiben`
//   is set, refused when it holds any and it is not.
// - Record numbers (`Zaehler`, the logo's hidden record number) are kept; a
//   server numbers new records after the largest one copied, or after the
//   largest one the file ever gave, whichever is higher.
// - The check runs before the commit: the counts of both sides, then every
//   record field by field in key order. A difference throws Kopierabweichung
//   and the target stays as it was.
// - `meldung` receives the lines for the user: progress every `fortschrittMs`
//   at most once a batch, each table's count when copied and when checked.
//
// Errors throw Tabellenfehler (a store) or Kopierabweichung; the tables copied
// before the error stay copied.

enum class Kopierrichtung {
    AufServer, // the files of a directory onto the server
    VomServer, // the server's tables into the files of a directory
};

using Kopiermeldung = std::function<void(const QString& zeile)>;

// The check found a record or field that differs between source and target.
class Kopierabweichung : public Fehler {
public:
    using Fehler::Fehler;
};

// All three tables, one after the other. Every target is looked at before the
// first is written, so a refused target stops the run before anything is copied.
void KopiereTabellen(Kopierrichtung richtung, const QString& verzeichnis, Tabellenablage& server, bool ueberschreiben,
                     const Kopiermeldung& meldung, int fortschrittMs = 500);

// One table, into a target of the same schema that exists (empty unless
// `ueberschreiben`). Gives the number of records copied.
qint64 KopiereTabelle(Tabelle& quelle, Tabelle& ziel, bool ueberschreiben, const Kopiermeldung& meldung,
                      int fortschrittMs = 500);

// Compares two tables of the same schema record by record; gives their number,
// throws Kopierabweichung for the first difference.
qint64 PruefeKopie(Tabelle& quelle, Tabelle& ziel, const Kopiermeldung& meldung, int fortschrittMs = 500);

// Puts a finished table file `neu` at `ziel` unless a file of that name is
// there (also one that appeared meanwhile); false then.
bool SetzeDateiEin(const QString& neu, const QString& ziel);
