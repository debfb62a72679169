#pragma once

#include "platform/tabellenschema.h"

#include <QStringList>

class Tabellenverbindung;

// The three tables on a database server, as the table files hold them: the same
// fields and sizes; names in lower case (the server's own spelling, so quoted
// and bare names in statements find them); texts compared byte by byte
// (collation ucs_basic: code points, which is byte order in UTF-8) as in the files; `Zaehler` an identity column that the server
// numbers on posting and never gives twice; pictures as bytes; the German
// indexes in the ICU collation "deutsch" (case ignored first, ä with a, ß as
// ss), empty fields first, each ending with the record key so that an order is
// read from the index alone. A table without `Zaehler` (the logo) gets a hidden
// record number "rowid".

// The collation, the table and its indexes.
QStringList ServerTabelleSql(const Tabellenschema& schema);

// Creates the table (and the collation when it is missing) in one transaction.
// Throws Tabellenfehler; a table that exists already is an error.
void ErzeugeServertabelle(Tabellenverbindung& verbindung, const Tabellenschema& schema);
