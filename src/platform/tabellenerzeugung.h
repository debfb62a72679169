#pragma once

#include "platform/tabellenschema.h"

#include <QString>

// Makes a new, empty table file: the table with its fields in order and its
// secondary indexes. For the table generator (tools/tabellen), tests and
// benchmarks only; the program itself never creates a missing table.
// Throws Tabellenfehler when `pfad` exists already (nothing is overwritten) or
// the file cannot be made.
void ErzeugeTabellendatei(const QString& pfad, const Tabellenschema& schema);
