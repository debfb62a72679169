// The customer window over customer tables of 1,000 to 1,000,000 records (made
// in a temporary directory on first use; the making is not measured):
//  - opening: the window made (its table opened) and shown, painted on the
//    "Suchen..." page (target < 300 ms at 1,000,000; the growth of the
//    process's resident memory, counter RSS_MB, < 100 MB);
//  - a keystroke in a search field to the grid positioned and painted, each
//    one in another field than the one before, so every keystroke switches the
//    order (target < 16 ms);
//  - a keystroke with an umlaut that lands behind a long run of names alike
//    but for it ("Kö" after every "Koch", "Kä" through every "Kaiser" to the
//    next in the order), positioned and painted (target < 16 ms);
//  - scrolling the search grid a page down and painting it (target < 16 ms);
//  - "Daten <=> Kunden-DB": one rider from the main window to the customer
//    window shown on the new record (target < 50 ms).
// Each over the table files (Server:0) and over a database server on this
// machine (Server:1, the test cluster; targets there: opening < 500 ms,
// keystroke < 16 ms).
// Run one size at a time to read its own memory: --benchmark_filter=.*/Kunden:1000000/Server:0

#include "customers/frmkunden.h"
#include "customers/kundenuebernahme.h"
#include "main_window/frmveloka.h"
#include "platform/dateiauswahl.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "settings/record/berechnungsparameter.h"

#include "fenstermain.h"
#include "serverbank.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

double residentMB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> teile = statm.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

const char* const Nachnamen[] = {"Müller",  "Schmidt", "Schneider", "Fischer", "Weber",   "Meyer",  "Wagner",
                                 "Becker",  "Schulz",  "Hoffmann",  "Schäfer", "Koch",    "Bauer",  "Richter",
                                 "Klein",   "Wolf",    "Schröder",  "Neumann", "Schwarz", "Braun",  "Krüger",
                                 "Hartmann", "Lange",  "Werner",    "Krause",  "Lehmann", "Köhler", "König",
                                 "Walter",  "Huber",   "Kaiser",    "Fuchs",   "Möller",  "Weiß",   "Ängel"};
const char* const Orte[] = {"Berlin", "Hamburg", "München", "Köln", "Frankfurt", "Stuttgart", "Düsseldorf",
                            "Leipzig", "Dortmund", "Essen", "Bremen", "Dresden", "Hannover", "Nürnberg", "Überlingen"};

const QStringList Kundenfelder{u"Name"_s,           u"Fahrstil"_s,       u"Geschlecht"_s,     u"Rahmen"_s,
                                u"Koerpergroesse"_s, u"Armlaenge"_s,      u"Unterarmlaenge"_s, u"Innenbeinlaenge"_s,
                                u"Rumpflaenge"_s,    u"Schulterbreite"_s, u"Oberschlaenge"_s,  u"Unterschlaenge"_s,
                                u"Namen"_s,          u"Vorname"_s,        u"PLZ"_s,            u"Wohnort"_s,
                                u"Telefon"_s};

// The values of the next customer, in the order of Kundenfelder; the same
// customers in the same order for both stores.
std::array<QByteArray, 17> naechsterKunde(QRandomGenerator& z)
{
    const int nNamen = static_cast<int>(std::size(Nachnamen));
    const int nOrte = static_cast<int>(std::size(Orte));
    const QByteArray nachname = QByteArray(Nachnamen[z.bounded(nNamen)]) + ' ' + char('A' + z.bounded(26))
                                + char('a' + z.bounded(26));
    return {
        nachname,
        QByteArray::number(z.bounded(3)),
        QByteArray::number(z.bounded(2)),
        QByteArray::number(z.bounded(6)),
        QByteArray::number(1500 + z.bounded(500)),
        QByteArray::number(550 + z.bounded(150)),
        QByteArray::number(300 + z.bounded(80)),
        QByteArray::number(750 + z.bounded(200)),
        QByteArray::number(550 + z.bounded(120)),
        QByteArray::number(350 + z.bounded(100)),
        QByteArray::number(400 + z.bounded(120)),
        QByteArray::number(400 + z.bounded(120)),
        nachname.left(nachname.indexOf(' ')),
        QByteArray(Nachnamen[z.bounded(nNamen)]),
        QByteArray::number(10000 + z.bounded(89999)),
        QByteArray(Orte[z.bounded(nOrte)]),
        "0421 " + QByteArray::number(100000 + z.bounded(900000)),
    };
}

void fuelleKunden(const QString& verzeichnis, int anzahl)
{
    ErzeugeTabellendatei(QDir(verzeichnis).filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, u"KDaten.DB"_s);
    sqlite3* db = tabelle->verbindung().sqlite();
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList platzhalter(Kundenfelder.size(), u"?"_s);
    sqlite3_prepare_v2(db,
                       u"INSERT INTO KDaten (%1) VALUES (%2)"_s.arg(Kundenfelder.join(u", "_s), platzhalter.join(u","_s))
                           .toUtf8()
                           .constData(),
                       -1, &st, nullptr);
    QRandomGenerator z(4711);
    for (int i = 0; i < anzahl; ++i) {
        const std::array<QByteArray, 17> werte = naechsterKunde(z);
        for (int k = 0; k < 17; ++k)
            sqlite3_bind_text(st, k + 1, werte[k].constData(), static_cast<int>(werte[k].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

void fuelleServer(const Serverzugang& zugang, int anzahl)
{
    QRandomGenerator z(4711);
    FuelleServertabelle(zugang, Tabellenschema::KDaten(), Kundenfelder, anzahl, [&](int, QVariantList& werte) {
        for (const QByteArray& w : naechsterKunde(z))
            werte << QString::fromUtf8(w);
    });
}

// One program directory per table size and store, with the customer window's surroundings.
struct Umgebung {
    Umgebung(int anzahl, bool server) : dienste({programm.path(), konfiguration.path()}, meldungen, dateiauswahl)
    {
        if (!server) {
            fuelleKunden(programm.path(), anzahl);
            return;
        }
        const Serverzugang zugang = NeueBenchDatenbank(u"kunden_%1"_s.arg(anzahl));
        fuelleServer(zugang, anzahl);
        RichteServerEin(dienste, zugang);
    }

    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    AufgezeichneteMeldungen meldungen;
    DialogDateiauswahl dateiauswahl; // never opened here
    Dienste dienste;
};

std::map<std::pair<int, bool>, std::unique_ptr<Umgebung>> g_umgebungen;

Umgebung& umgebung(const benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    const bool server = state.range(1) != 0;
    auto& u = g_umgebungen[{anzahl, server}];
    if (!u)
        u = std::make_unique<Umgebung>(anzahl, server);
    return *u;
}

void Groessen(benchmark::internal::Benchmark* b, std::initializer_list<int> anzahlen)
{
    b->ArgNames({"Kunden", "Server"});
    for (int server : {0, 1})
        for (int n : anzahlen)
            b->Args({n, server});
}

void male(QTableView* gitter)
{
    gitter->viewport()->repaint();
}

void pruefeMeldungen(benchmark::State& state, const Umgebung& u)
{
    if (!u.meldungen.eintraege().isEmpty())
        state.SkipWithError(qPrintable(u.meldungen.eintraege().first().text));
}

void Kundenfenster_Oeffnen(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    double zuwachs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::processEvents();
        const double vorher = residentMB();
        state.ResumeTiming();
        auto fenster = std::make_unique<TfrmKunden>(u.dienste);
        fenster->zeigeNichtModal();
        QApplication::processEvents();
        male(fenster->Suchgitter());
        state.PauseTiming();
        zuwachs = std::max(zuwachs, residentMB() - vorher);
        fenster.reset();
        state.ResumeTiming();
    }
    state.counters["RSS_MB"] = zuwachs;
    pruefeMeldungen(state, u);
}
BENCHMARK(Kundenfenster_Oeffnen)->Apply([](auto* b) { Groessen(b, {1000, 10000, 100000, 1000000}); })->Unit(benchmark::kMillisecond)->Iterations(5);

// An open, shown window whose background orders are ready.
struct OffenesFenster {
    explicit OffenesFenster(Umgebung& u) : fenster(u.dienste)
    {
        fenster.zeigeNichtModal();
        QApplication::processEvents();
        fenster.TKDaten().wartenAufVorbereitung(30000);
    }
    TfrmKunden fenster;
};

void Kundenfenster_Tastendruck(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    OffenesFenster o(u);
    QLineEdit* felder[] = {o.fenster.SName(), o.fenster.SPLZ(), o.fenster.SVorname(), o.fenster.SWohnort()};
    const QString texte[] = {u"Mü"_s, u"28"_s, u"Kö"_s, u"Br"_s, u"Sch"_s, u"8"_s, u"W"_s, u"Ü"_s, u"Ä"_s, u"1"_s,
                             u"Zz"_s, u"D"_s};
    std::size_t i = 0;
    for (auto _ : state) {
        QLineEdit* feld = felder[i % std::size(felder)];
        feld->setText(texte[i % std::size(texte)]);
        male(o.fenster.Suchgitter());
        ++i;
    }
    state.counters["Datensaetze"] = o.fenster.TKDaten().anzahl();
    pruefeMeldungen(state, u);
}
BENCHMARK(Kundenfenster_Tastendruck)->Apply([](auto* b) { Groessen(b, {1000, 10000, 100000, 1000000}); })->Unit(benchmark::kMillisecond);

void Kundenfenster_UmlautGetippt(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    OffenesFenster o(u);
    QLineEdit* feld = o.fenster.SVorname();
    const QString texte[] = {u"Kö"_s, u"Kä"_s};
    std::size_t i = 0;
    for (auto _ : state) {
        feld->setText(texte[i++ % std::size(texte)]);
        male(o.fenster.Suchgitter());
    }
    state.counters["Datensaetze"] = o.fenster.TKDaten().anzahl();
    pruefeMeldungen(state, u);
}
BENCHMARK(Kundenfenster_UmlautGetippt)->Apply([](auto* b) { Groessen(b, {1000, 1000000}); })->Unit(benchmark::kMillisecond);

void Kundenfenster_Blaettern(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    OffenesFenster o(u);
    QTableView* gitter = o.fenster.Suchgitter();
    QScrollBar* leiste = gitter->verticalScrollBar();
    for (auto _ : state) {
        leiste->setValue(leiste->value() >= leiste->maximum() ? 0 : leiste->value() + leiste->pageStep());
        male(gitter);
    }
    pruefeMeldungen(state, u);
}
BENCHMARK(Kundenfenster_Blaettern)->Apply([](auto* b) { Groessen(b, {1000, 10000, 100000, 1000000}); })->Unit(benchmark::kMillisecond);

void Kundenuebernahme(benchmark::State& state)
{
    Umgebung& u = umgebung(state);
    OffenesFenster o(u);
    TBerechnungsParameter parameter;
    TfrmVELOKA haupt(u.dienste, parameter);
    o.fenster.setzeHauptfenster(&haupt);
    TFahrerdaten fahrer;
    fahrer.Name = "Überlinger";
    fahrer.Fahrstil = 1;
    fahrer.Geschlecht = 1;
    fahrer.Rahmentyp = 5;
    fahrer.Koerpergroesse = "1850";
    fahrer.Armlaenge = "640";
    fahrer.Unterarmlaenge = "350";
    fahrer.Innenbeinlaenge = "880";
    fahrer.Rumpflaenge = "620";
    fahrer.Schulterbreite = "420";
    fahrer.Oberschlaenge = "480";
    fahrer.Unterschlaenge = "520";
    haupt.setzeFahrerdaten(fahrer);
    AufgezeichneteMeldungen meldungen;
    for (auto _ : state) {
        state.PauseTiming();
        o.fenster.hide();
        QApplication::processEvents();
        state.ResumeTiming();
        btnDatenKundenClick(haupt, o.fenster, meldungen);
        QApplication::processEvents();
        male(o.fenster.Suchgitter());
    }
    if (!meldungen.eintraege().isEmpty())
        state.SkipWithError(qPrintable(meldungen.eintraege().first().text));
}
BENCHMARK(Kundenuebernahme)->Apply([](auto* b) { Groessen(b, {1000, 1000000}); })->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return FuehreFensterBenchmarksAus(argc, argv, [] { g_umgebungen.clear(); });
}
