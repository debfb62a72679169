// Speed and memory of the table layer on big tables, made in a temporary
// directory on first use (the making is not measured):
//  - nearest key in a customer table of 1,000,000 records (target < 5 ms);
//  - on the same customers: opening the data set with its indexes prepared in
//    the background (target < 300 ms), the first switch to each index with its
//    first search once prepared (target < 16 ms, one keystroke), and how long
//    the preparation of all four indexes takes in the background;
//  - a read-only text-range query on type and height over 100,000 frames
//    (target < 20 ms until the rows are ready);
//  - opening a catalogue of 10,000 frames with a 300 KB picture each (target
//    < 300 ms) and moving through it, with the process's peak memory (target
//    < 200 MB) as the counter maxrss_MB;
//  - editing and posting a frame with a 300 KB picture, whose post first
//    compares the stored record with the one the edit began on (target < 50 ms);
//  - refusing a table that another program holds locked (target < 350 ms: the
//    start opens "KDaten.DB" once and "Logo.DB" twice, about a second in all).
// Run one benchmark at a time (--benchmark_filter) to read its own peak memory.

#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

double spitzenspeicherMB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0; // kB on Linux
}

// The process's resident memory now (peak memory cannot show what one data set adds).
double speicherJetztMB()
{
    long seiten = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Fills a table through one prepared INSERT in one transaction.
class Massenfuellung {
public:
    Massenfuellung(Tabelle& t, const QString& sql) : m_verbindung(t.verbindung()), m_einfuegen(m_verbindung.bereite(sql))
    {
        m_verbindung.ausfuehren(u"PRAGMA synchronous = OFF"_s);
        m_verbindung.ausfuehren(u"BEGIN"_s);
    }
    ~Massenfuellung()
    {
        try {
            m_verbindung.ausfuehren(u"COMMIT"_s);
            m_verbindung.ausfuehren(u"PRAGMA synchronous = FULL"_s);
        } catch (const Tabellenfehler& e) {
            std::fprintf(stderr, "Abschließen: %s\n", qPrintable(e.text()));
        }
    }
    Massenfuellung(const Massenfuellung&) = delete;
    Massenfuellung& operator=(const Massenfuellung&) = delete;

    void text(int nr, const QString& wert) { m_einfuegen.binde(nr, wert); }
    void blob(int nr, const QByteArray& wert) { m_einfuegen.binde(nr, wert); }
    void leer(int nr) { m_einfuegen.binde(nr, QVariant()); }
    void zeile()
    {
        try {
            m_einfuegen.schritt();
        } catch (const Tabellenfehler& e) {
            std::fprintf(stderr, "Einfügen: %s\n", qPrintable(e.text()));
        }
        m_einfuegen.zuruecksetzen();
    }

private:
    Tabellenverbindung& m_verbindung;
    Tabellenanweisung m_einfuegen;
};

const QStringList Nachnamen{
    u"Müller"_s,  u"Schmidt"_s, u"Schneider"_s, u"Fischer"_s,  u"Weber"_s,   u"Meyer"_s,    u"Wagner"_s,  u"Becker"_s,
    u"Schulz"_s,  u"Hoffmann"_s, u"Schäfer"_s,  u"Koch"_s,     u"Bauer"_s,   u"Richter"_s,  u"Klein"_s,   u"Wolf"_s,
    u"Schröder"_s, u"Neumann"_s, u"Schwarz"_s,  u"Zimmermann"_s, u"Braun"_s, u"Krüger"_s,   u"Hofmann"_s, u"Hartmann"_s,
    u"Lange"_s,   u"Schmitt"_s, u"Werner"_s,    u"Schmitz"_s,  u"Krause"_s,  u"Meier"_s,    u"Lehmann"_s, u"Schmid"_s,
    u"Schulze"_s, u"Maier"_s,   u"Köhler"_s,    u"Herrmann"_s, u"König"_s,   u"Walter"_s,   u"Mayer"_s,   u"Huber"_s,
    u"Kaiser"_s,  u"Fuchs"_s,   u"Peters"_s,    u"Lang"_s,     u"Scholz"_s,  u"Möller"_s,   u"Weiß"_s,    u"Jung"_s,
    u"Hahn"_s,    u"Schubert"_s, u"Vogel"_s,    u"Friedrich"_s, u"Keller"_s, u"Günther"_s,  u"Frank"_s,   u"Berger"_s,
    u"Winkler"_s, u"Roth"_s,    u"Beck"_s,      u"Lorenz"_s,   u"Baumann"_s, u"Franke"_s,   u"Albrecht"_s, u"Ängel"_s,
};

QString zufallsname(QRandomGenerator& z)
{
    // Surname plus two letters: many equal beginnings, as in a real customer file.
    const QString basis = Nachnamen[z.bounded(Nachnamen.size())];
    return basis + u' ' + QChar(u'A' + z.bounded(26)) + QChar(u'a' + z.bounded(26));
}

// The file of 1,000,000 customers, made once for every benchmark on it.
struct Kundendatei {
    QTemporaryDir dir;
    QRandomGenerator z{4711};

    Kundendatei()
    {
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        auto t = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        Massenfuellung f(*t,
                         u"INSERT INTO KDaten (Name, Vorname, PLZ, Wohnort, Koerpergroesse) VALUES (?, ?, ?, ?, ?)"_s);
        for (int i = 0; i < 1000000; ++i) {
            f.text(1, zufallsname(z));
            f.text(2, Nachnamen[z.bounded(Nachnamen.size())]);
            f.text(3, QString::number(10000 + z.bounded(89999)));
            f.text(4, u"Ort %1"_s.arg(z.bounded(5000)));
            f.text(5, QString::number(1500 + z.bounded(500)));
            f.zeile();
        }
    }
};

Kundendatei& kundendatei()
{
    static Kundendatei datei;
    return datei;
}

struct Kundenbestand {
    Datenmenge datenmenge;
    QStringList suchtexte;

    Kundenbestand()
    {
        Kundendatei& datei = kundendatei();
        QElapsedTimer uhr;
        uhr.start();
        datenmenge.oeffneTabelle(Tabelle::Oeffnen(datei.dir.path(), u"KDaten"_s));
        const qint64 oeffnen = uhr.restart();
        datenmenge.setzeIndex(u"iName"_s);
        std::fprintf(stderr, "1.000.000 Kunden: öffnen %lld ms, Index iName setzen %lld ms\n",
                     static_cast<long long>(oeffnen), static_cast<long long>(uhr.elapsed()));
        QRandomGenerator& z = datei.z;
        for (int i = 0; i < 1000; ++i) {
            const QString n = zufallsname(z);
            suchtexte << n.left(1 + z.bounded(n.size()));
        }
        suchtexte << u"Zzz"_s << QString() << u"Ä"_s << u"Mü"_s;
    }
};

void BM_NaechsterSchluessel_1MioKunden(benchmark::State& state)
{
    static Kundenbestand bestand;
    qsizetype i = 0;
    for (auto _ : state) {
        bestand.datenmenge.sucheNaechsten(bestand.suchtexte[i++ % bestand.suchtexte.size()]);
        benchmark::DoNotOptimize(bestand.datenmenge.aktuelleZeile());
    }
    state.counters["Datensaetze"] = bestand.datenmenge.anzahl();
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_NaechsterSchluessel_1MioKunden)->Unit(benchmark::kMicrosecond);

// An umlaut typed behind a long run of names alike but for it: "Kö" lands on
// "Köhler" after every "Koch", "Ä" on "Ängel" after every "Albrecht", "Kä"
// reads through every "Kaiser" to find none and takes the order's next
// (target < 5 ms, as any nearest key).
void BM_UmlautNachLangemLauf_1MioKunden(benchmark::State& state)
{
    static Kundenbestand bestand;
    const QString texte[] = {u"Kö"_s, u"Ä"_s, u"Kä"_s};
    const QString& text = texte[state.range(0)];
    for (auto _ : state) {
        bestand.datenmenge.sucheNaechsten(text);
        benchmark::DoNotOptimize(bestand.datenmenge.aktuelleZeile());
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_UmlautNachLangemLauf_1MioKunden)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The customer window opens its data set and asks for the indexes at once; the
// destructor (stopping the reader halfway) is not measured.
void BM_Kunden_Oeffnen_1Mio(benchmark::State& state)
{
    const QString verzeichnis = kundendatei().dir.path();
    for (auto _ : state) {
        auto dm = std::make_unique<Datenmenge>();
        QElapsedTimer uhr;
        uhr.start();
        dm->oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
        dm->bereiteIndizesVor();
        for (int s = 0; s < dm->columnCount(); ++s)
            benchmark::DoNotOptimize(dm->data(dm->index(0, s)));
        state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(dm->anzahl());
    }
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Kunden_Oeffnen_1Mio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

struct Suchfeld {
    QString index;
    QString erstesZeichen;
};
const Suchfeld Suchfelder[] = {
    {u"iName"_s, u"M"_s}, {u"iVorname"_s, u"S"_s}, {u"iPLZ"_s, u"5"_s}, {u"iWohnort"_s, u"O"_s}};

// The first keystroke in a search field whose index was not active: switch the
// index and find the nearest key. Argument 0: the index (iName, iVorname, iPLZ,
// iWohnort); argument 1: 1 with the orders prepared, 0 without (read at the switch).
void BM_Kunden_ErsterIndexwechsel_1Mio(benchmark::State& state)
{
    const Suchfeld& feld = Suchfelder[state.range(0)];
    const bool vorbereitet = state.range(1) != 0;
    const QString verzeichnis = kundendatei().dir.path();
    for (auto _ : state) {
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
        if (vorbereitet) {
            dm.bereiteIndizesVor();
            if (!dm.wartenAufVorbereitung(60000)) {
                state.SkipWithError("Die Vorbereitung wurde nicht fertig.");
                break;
            }
        }
        QElapsedTimer uhr;
        uhr.start();
        dm.setzeIndex(feld.index);
        dm.sucheNaechsten(feld.erstesZeichen);
        state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(dm.aktuelleZeile());
    }
    state.SetLabel(feld.index.toStdString() + (vorbereitet ? " vorbereitet" : " ohne Vorbereitung"));
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Kunden_ErsterIndexwechsel_1Mio)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// From bereiteIndizesVor() until the primary order and all four indexes are
// read, wall time: the thread works beside the window. Zuwachs_MB: what the
// open data set with every order at hand adds to the process.
void BM_Kunden_Vorbereitung_1Mio(benchmark::State& state)
{
    const QString verzeichnis = kundendatei().dir.path();
    double zuwachs = 0;
    for (auto _ : state) {
        const double vorher = speicherJetztMB();
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"KDaten"_s));
        QElapsedTimer uhr;
        uhr.start();
        dm.bereiteIndizesVor();
        if (!dm.wartenAufVorbereitung(60000)) {
            state.SkipWithError("Die Vorbereitung wurde nicht fertig.");
            break;
        }
        state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
        zuwachs = std::max(zuwachs, speicherJetztMB() - vorher);
    }
    state.counters["Zuwachs_MB"] = zuwachs;
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Kunden_Vorbereitung_1Mio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

QString hoehentext(int hoehe, int form)
{
    return form == 0 ? QString::number(hoehe) : (form == 1 ? u"%1.0"_s.arg(hoehe) : u"%1.00"_s.arg(hoehe));
}

struct Katalog {
    QTemporaryDir dir;
    std::shared_ptr<Tabelle> tabelle;

    // `anzahl` frames; with a picture of `bild` bytes each when given.
    Katalog(int anzahl, const QByteArray& bild, bool mitSuchindex = true)
    {
        Tabellenschema schema = Tabellenschema::Frahmen();
        if (!mitSuchindex)
            schema.indizes.clear();
        ErzeugeTabellendatei(dir.filePath(u"Frahmen.DB"_s), schema);
        QRandomGenerator z(815);
        {
            auto t = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
            Massenfuellung f(*t, u"INSERT INTO Frahmen (BestNr, Typ, Hersteller, Modell, Rahmenhoehe, Oberrohrlaenge, "
                                 "WinkelA, Notizen, Bild) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            for (int i = 0; i < anzahl; ++i) {
                f.text(1, u"NR-%1"_s.arg(i));
                f.text(2, Rahmentyptexte()[i % 6]);
                f.text(3, u"Hersteller %1"_s.arg(z.bounded(40)));
                f.text(4, u"Modell %1"_s.arg(z.bounded(400)));
                f.text(5, hoehentext(480 + z.bounded(161), i % 3));
                f.text(6, QString::number(500 + z.bounded(120)));
                f.text(7, u"73.50"_s);
                f.text(8, u"Rahmen aus Aluminium, Farbe Nummer %1."_s.arg(i));
                if (bild.isEmpty())
                    f.leer(9);
                else
                    f.blob(9, bild);
                f.zeile();
            }
        }
        tabelle = Tabelle::Oeffnen(dir.path(), u"Frahmen"_s);
    }
};

// Argument 1: the catalogue has its index on type and height; 0: without it.
void BM_Bereichsabfrage_100000Rahmen(benchmark::State& state)
{
    static Katalog mitIndex(100000, {});
    static Katalog ohneIndex(100000, {}, false);
    Katalog& katalog = state.range(0) ? mitIndex : ohneIndex;
    Datenmenge suche;
    qsizetype zeilen = 0;
    int n = 0;
    for (auto _ : state) {
        const int unten = 480 + (n * 10) % 160;
        const QString typ = Rahmentyptexte()[n++ % 6];
        suche.oeffneAbfrage(katalog.tabelle,
                            u"SELECT * FROM Frahmen WHERE ( Typ = ? ) AND ( Rahmenhoehe >= ?) AND ( Rahmenhoehe <= ?)"_s,
                            {typ, u"%1.00"_s.arg(unten), u"%1.00"_s.arg(unten + 10)});
        // Rows are ready when the grid can paint its first screen of them.
        for (int z = 0; z < std::min(suche.anzahl(), 30); ++z)
            for (int s = 0; s < suche.columnCount(); ++s)
                benchmark::DoNotOptimize(suche.data(suche.index(z, s)));
        zeilen += suche.anzahl();
    }
    state.counters["Zeilen_je_Suche"] = benchmark::Counter(static_cast<double>(zeilen), benchmark::Counter::kAvgIterations);
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Bereichsabfrage_100000Rahmen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

QByteArray bild300kB()
{
    QImage bild(400, 250, QImage::Format_RGB32); // 300,054 bytes as a 24-bit BMP
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return BmpDaten(bild);
}

Katalog& bilderkatalog()
{
    static Katalog katalog(10000, bild300kB());
    return katalog;
}

void BM_Bilderkatalog_Oeffnen_10000x300kB(benchmark::State& state)
{
    const QString verzeichnis = bilderkatalog().dir.path();
    for (auto _ : state) {
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"Frahmen"_s));
        // The form shows the first record.
        for (int s = 0; s < dm.columnCount(); ++s)
            benchmark::DoNotOptimize(dm.data(dm.index(0, s)));
    }
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Bilderkatalog_Oeffnen_10000x300kB)->Unit(benchmark::kMillisecond);

// First to last record, the form's fields each time; the picture only when `mitBild`.
void BM_Bilderkatalog_Blaettern_10000x300kB(benchmark::State& state)
{
    const bool mitBild = state.range(0) != 0;
    Datenmenge dm;
    dm.oeffneTabelle(Tabelle::Oeffnen(bilderkatalog().dir.path(), u"Frahmen"_s));
    qint64 bytes = 0;
    for (auto _ : state) {
        for (dm.erster();; dm.naechster()) {
            for (int s = 0; s < dm.columnCount(); ++s)
                benchmark::DoNotOptimize(dm.data(dm.index(dm.aktuelleZeile(), s)));
            if (mitBild)
                bytes += dm.bild(u"Bild"_s).size();
            if (dm.istLetzter())
                break;
        }
    }
    state.counters["Datensaetze"] = dm.anzahl();
    state.counters["Bild_MB_gelesen"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["maxrss_MB"] = spitzenspeicherMB();
}
BENCHMARK(BM_Bilderkatalog_Blaettern_10000x300kB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Bearbeiten_100x300kB(benchmark::State& state)
{
    static Katalog katalog(100, bild300kB());
    Datenmenge dm;
    dm.oeffneTabelle(Tabelle::Oeffnen(katalog.dir.path(), u"Frahmen"_s));
    int i = 0;
    for (auto _ : state) {
        dm.geheZu(i % dm.anzahl());
        dm.setzeWert(u"Modell"_s, u"Bearbeitet %1"_s.arg(i++));
        dm.speichern();
    }
}
BENCHMARK(BM_Bearbeiten_100x300kB)->Unit(benchmark::kMillisecond);

void BM_GesperrteTabelleOeffnen(benchmark::State& state)
{
    QTemporaryDir dir;
    ErzeugeTabellendatei(dir.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
    sqlite3* andere = nullptr;
    sqlite3_open_v2(QFile::encodeName(dir.filePath(u"Logo.DB"_s)).constData(), &andere, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError("Die Tabelle lässt sich nicht sperren.");
    for (auto _ : state) {
        try {
            Tabelle::Oeffnen(dir.path(), u"Logo.DB"_s);
            state.SkipWithError("Die gesperrte Tabelle wurde geöffnet.");
            break;
        } catch (const Tabellenfehler&) {
        }
    }
    sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(andere);
}
BENCHMARK(BM_GesperrteTabelleOeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the SQL driver plugin needs an application object
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
