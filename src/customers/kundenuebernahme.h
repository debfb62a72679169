#pragma once

class Meldungen;
class TfrmKunden;
class TfrmVELOKA;

// "Daten <=> Kunden-DB": stores the rider's entries of the main window as a new
// customer record and shows the customer window on it.
//
// An empty name or measurement is reported (focus to that field) and the table
// is not touched. A table that cannot be opened or a record the table refuses
// is reported with the table layer's message; then nothing is stored, the
// customer window stays as it was and is not shown, and the main window keeps
// every entry.
void btnDatenKundenClick(TfrmVELOKA& haupt, TfrmKunden& kunden, Meldungen& meldungen);
