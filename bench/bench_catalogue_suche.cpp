// The frame search from the command to the rows on screen, over a catalogue of
// 100,000 frames: the settings read, the query run, the window switched to its
// read-only result and the grid painted. Target: under 50 ms, over the table
// file (Server:0) and over a database server on this machine (Server:1).
#include "catalogue/frmfdatenbank.h"
#include "catalogue/rahmensuchbefehl.h"
#include "platform/aliasregister.h"
#include "platform/dateiauswahl.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include "fenstermain.h"
#include "serverbank.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows written by both fillers; the three search benchmarks run over this many frames.
constexpr int AnzahlRahmen = 100'000;

// Search inputs that are fixed, in place of the calculation window. l_rh reports the height with "
// mm" appended, every result field reports the bare height, and focusing the name field does
// nothing.
class Eingaben final : public Rahmensucheingaben {
public:
    QString hoehe = u"567.80"_s;
    int typ = 0;
    QString l_rh() const override { return hoehe + u" mm"_s; }
    int rahmentyp() const override { return typ; }
    QString ergebnisfeldtext(Ergebnis) const override { return hoehe; }
    void fokusAufNamen() override {}
};

// The column order matches the eight values returned by rahmen, the eight placeholders and the k <
// 8 bind loop in fuelleKatalog.
const QStringList Katalogfelder{u"BestNr"_s,      u"Typ"_s,            u"Hersteller"_s, u"Modell"_s,
                                u"Rahmenhoehe"_s, u"Oberrohrlaenge"_s, u"WinkelA"_s,    u"Notizen"_s};

// Heights from 450 to 649 in the three ways dealers type them, spread over the six kinds.
QStringList rahmen(int i)
{
    // 7 and 200 share no factor, so every 200 consecutive rows use each height from 450 to 649
    // exactly once; row 3, for example, gets 471.
    const int hoehe = 450 + (i * 7) % 200;
    // The form follows i % 3 ("471", "471.0", "471.00"). Because i % 6 fixes i % 3, type index t
    // always gets form t % 3.
    const QString h = i % 3 == 0 ? QString::number(hoehe)
                    : i % 3 == 1 ? QString::number(hoehe) + u".0"_s
                                 : QString::number(hoehe) + u".00"_s;
    // Rahmentyptexte must have at least six entries. The top-tube value is the height minus 30
    // with ".5", e.g. "441.5" for row 3.
    return {u"BN-%1"_s.arg(i),
            Rahmentyptexte()[i % 6],
            u"Hersteller %1"_s.arg(i % 97),
            u"Modell %1"_s.arg(i % 389),
            h,
            QString::number(hoehe - 30) + u".5"_s,
            u"73.50"_s,
            u"Rahmen aus dem Lastkatalog, ohne Bild."_s};
}

// Fills the table file by direct SQLite calls. The statement is prepared once and bound, stepped
// and reset for each row.
void fuelleKatalog(const QString& verzeichnis)
{
    ErzeugeTabellendatei(QDir(verzeichnis).filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, u"Frahmen.DB"_s);
    sqlite3* db = tabelle->verbindung().sqlite();
    // Wrapping every insert in one transaction lets all 100,000 rows commit at once instead of one
    // by one.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       u"INSERT INTO Frahmen (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(Katalogfelder.join(u", "_s))
                           .toUtf8()
                           .constData(),
                       -1, &st, nullptr);
    for (int i = 0; i < AnzahlRahmen; ++i) {
        const QStringList werte = rahmen(i);
        for (int k = 0; k < 8; ++k) {
            const QByteArray w = werte[k].toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because w is destroyed at the end of
            // each inner iteration.
            sqlite3_bind_text(st, k + 1, w.constData(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        // Resetting readies the same statement for the next row; the next row's bindings replace
        // this row's.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The members that dienste takes are declared above it, so they exist before its constructor runs.
// fenster is declared last and is therefore destroyed first, while dienste still exists.
struct Umgebung {
    explicit Umgebung(bool server) : dienste({programm.path(), konfiguration.path()}, meldungen, dateiauswahl)
    {
        if (server) {
            // The server store gets its own fresh database, filled with the same rows as the file,
            // and dienste is pointed at it.
            const Serverzugang zugang = NeueBenchDatenbank(u"katalog"_s);
            FuelleServertabelle(zugang, Tabellenschema::Frahmen(), Katalogfelder, AnzahlRahmen, [](int i, QVariantList& werte) {
                for (const QString& w : rahmen(i))
                    werte << w;
            });
            RichteServerEin(dienste, zugang);
        } else {
            fuelleKatalog(programm.path());
        }
        // The FRahmen alias points at the program directory in both stores.
        dienste.aliase().fuerDiesenLaufSicherstellen(u"FRahmen"_s, dienste.programmverzeichnis());
        fenster = std::make_unique<TfrmFDatenbank>(dienste);
        fenster->resize(1000, 700);
        // The catalogue is shown and painted once here, so the first measured run does not pay for
        // setting up the window.
        fenster->zeigeKatalog();
        QApplication::processEvents();
    }

    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    AufgezeichneteMeldungen meldungen;
    DialogDateiauswahl dateiauswahl; // never opened here
    Dienste dienste;
    Einstellungsdatei& einstellungen = dienste.einstellungen();
    std::unique_ptr<TfrmFDatenbank> fenster;
};

// Made on first use, gone before the application object.
std::unique_ptr<Umgebung> g_umgebungen[2];

Umgebung& umgebung(const benchmark::State& state)
{
    // Any nonzero Server argument selects the second slot. Each store is built once on first use
    // and shared by every benchmark that has the same argument.
    auto& u = g_umgebungen[state.range(0) != 0 ? 1 : 0];
    if (!u)
        u = std::make_unique<Umgebung>(state.range(0) != 0);
    return *u;
}

// The command, then the grid painted with its first rows.
void suche(benchmark::State& state, bool hoehenfilter)
{
    Umgebung& u = umgebung(state);
    // The setting is written once before the runs; every Rahmen_suchen call reads it back.
    u.einstellungen.schreiben(u"DBEinstellung"_s, u"C_rh_Checked"_s, hoehenfilter ? u"TRUE"_s : u"FALSE"_s);
    Eingaben eingaben;
    QTableView* gitter = u.fenster->Rahmengitter();
    int zeilen = 0;
    for (auto _ : state) {
        // SkipWithError lets the current iteration finish and ends the loop at its next check.
        if (!Rahmen_suchen(eingaben, u.einstellungen, u.meldungen, *u.fenster))
            state.SkipWithError("Suche fehlgeschlagen");
        QApplication::processEvents();
        // Grabbing the viewport forces a paint of the rows the search left on screen.
        const QPixmap bild = gitter->viewport()->grab();
        benchmark::DoNotOptimize(bild);
        // Only the row count of the last run is reported.
        zeilen = gitter->model()->rowCount();
    }
    state.counters["Zeilen"] = zeilen;
    // Messages are checked once after all runs, so a message from any run skips the whole result.
    if (!u.meldungen.eintraege().isEmpty())
        state.SkipWithError("Meldung während der Suche");
}

void Rahmensuche_Rahmenhoehe(benchmark::State& state)
{
    suche(state, true);
}
BENCHMARK(Rahmensuche_Rahmenhoehe)->ArgName("Server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Without the height filter: every road bike, a sixth of the catalogue.
void Rahmensuche_alleRennraeder(benchmark::State& state)
{
    suche(state, false);
}
BENCHMARK(Rahmensuche_alleRennraeder)->ArgName("Server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Rahmen &Datenbank" back to all 100,000 frames.
void Katalogansicht(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    Eingaben eingaben;
    QTableView* gitter = u.fenster->Rahmengitter();
    for (auto _ : state) {
        // The untimed search leaves the window on a result, so each timed zeigeKatalog really
        // switches back to the full catalogue.
        state.PauseTiming();
        Rahmen_suchen(eingaben, u.einstellungen, u.meldungen, *u.fenster);
        state.ResumeTiming();
        u.fenster->zeigeKatalog();
        QApplication::processEvents();
        const QPixmap bild = gitter->viewport()->grab();
        benchmark::DoNotOptimize(bild);
    }
    state.counters["Zeilen"] = gitter->model()->rowCount();
}
BENCHMARK(Katalogansicht)->ArgName("Server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Destroys both stores' environments after the benchmarks have run.
    return FuehreFensterBenchmarksAus(argc, argv, [] {
        for (auto& u : g_umgebungen)
            u.reset();
    });
}
