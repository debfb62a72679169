#pragma once

#include "calc/rahmengeometrie.h"
#include "settings/record/berechnungseingabe.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Parameter texts given on the command line; each one given wins over the settings.
struct Parametervorgaben {
    std::optional<std::string> alpha, beta, b, f, Federgabel;
};

// Supplies the dealer's parameter texts for a bike kind and riding style.
using Parameterquelle = std::function<Parametertexte(int rahmentyp, int fahrstil)>;

// Where --pdf and --pdf-verzeichnis put the result sheets (Pdfblattausgabe).
// Messages go to the calculator's error output.
class Blattausgabe {
public:
    virtual ~Blattausgabe() = default;

    // Makes ready for the sheets of this run (reads the report file); false
    // when none can be written.
    virtual bool bereit() = 0;
    // One rider's sheet; the caller has refused a rider without a name or
    // without a computed frame. False when the file was not written.
    virtual bool schreibe(const TFahrerdaten& fahrer, const TRahmenmasse& masse, const std::string& pdfDatei) = 0;
};

// The sheet of the rider on line `zeile` of a CSV batch: the line number and
// the name, "0002 Anna Muster.pdf", so riders of the same name never share a
// file. A name too long for a file name of `hoechstens` bytes is shortened;
// the line number stays.
std::string Blattdateiname(std::size_t zeile, std::string_view name, std::size_t hoechstens = 255);

// The longest file name, in bytes, that the file system of `verzeichnis` takes.
std::size_t LaengsterDateiname(const std::string& verzeichnis);

// Output of one rider, in the order of the result panel; uncomputed results are left out.
std::string AusgabeZeilen(const Rechenergebnis& r);
std::string AusgabeJson(const Rechenergebnis& r);

// The whole calculator; returns the exit status.
//   0  every rider computed (and every sheet asked for written)
//   1  bad options or input (messages on `fehlerausgabe`), a sheet without a name
//   2  the input could not be read or the output (or a rider's sheet) not be written
//   3  a rider's calculation ended with an arithmetic fault (no sheet for that rider)
// Without `blatt`, --pdf and --pdf-verzeichnis are refused.
int RechnerAusfuehren(const std::vector<std::string>& argumente, const Parameterquelle& quelle, std::FILE* eingabe,
                      std::FILE* ausgabe, std::FILE* fehlerausgabe, Blattausgabe* blatt = nullptr);

// CSV batch from `eingabe` to `ausgabe`, one record at a time; used by the
// calculator and the benchmark. The input is read as spreadsheets write it:
// comma, semicolon or tab between the fields (from the header line), a
// decimal comma (quoted between commas), UTF-8 or Windows-1252, the header names
// also in German spelling; columns it does not know are passed over. A
// measurement outside the main window's plausibility limits refuses its line.
// With `blatt`, each rider's sheet goes into `pdfVerzeichnis`, which must
// exist; a sheet that cannot be written is reported and the batch goes on.
int CsvStapel(std::FILE* eingabe, std::FILE* ausgabe, std::FILE* fehlerausgabe, const Parameterquelle& quelle,
              const Parametervorgaben& vorgaben, Blattausgabe* blatt = nullptr, const std::string& pdfVerzeichnis = {});
