// The frame list of a 10,000-frame catalogue in which every frame has a
// picture, through the catalogue window's "&Drucken" with the shipped
// "RPReport.rav":
//  - to the preview window shown with its first page painted (target < 1 s);
//  - onto a printer that writes a PDF, to the closed file (target < 10 s);
//  - the growth of the peak resident memory over the runs, as the counter
//    wachstum_MB (target < 200 MB): pictures are read a page at a time.

#include "catalogue/frmdruckerahmenliste.h"
#include "catalogue/frmfdatenbank.h"
#include "platform/berichtsausgabe.h"
#include "platform/berichtsdokument.h"
#include "platform/berichtsvorschau.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include "berichtsbank.h"
#include "fenstermain.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rahmenzahl = 10000;

double SpitzenspeicherMB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0; // kB on Linux
}

// A small frame drawing as the catalogue keeps them: a BMP of 200 x 125 pixels,
// each frame in a colour of its own so that no picture equals another.
QByteArray Rahmenbild(int nummer)
{
    QImage bild(200, 125, QImage::Format_RGB888);
    bild.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(QColor::fromHsv(nummer % 360, 200, 160), 5));
    maler.drawEllipse(QPointF(45, 90), 30, 30);
    maler.drawEllipse(QPointF(155, 90), 30, 30);
    maler.drawPolyline(QPolygonF{{45, 90}, {95, 90}, {80, 35}, {140, 38}, {155, 90}});
    maler.drawLine(QPointF(95, 90), QPointF(140, 38));
    maler.end();
    return AlsBmp(bild);
}

struct Umgebung : Berichtsumgebung {
    std::unique_ptr<TfrmFDatenbank> katalog;
    std::unique_ptr<TfrmDruckeRahmenliste> halter;
    double speicherVorher = 0;

    Umgebung() : Berichtsumgebung(u"liste.pdf"_s)
    {
        kopiereBerichtsdatei(u"RPReport.rav"_s);
        ErzeugeTabellendatei(programm.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        {
            const auto tabelle = Tabelle::Oeffnen(programm.path(), u"Frahmen.DB"_s);
            const QStringList typen{u"Rennrad"_s, u"Hardtail MTB"_s, u"Trekking / Reiserad"_s};
            tabelle->inTransaktion([&] {
                for (int i = 0; i < Rahmenzahl; ++i) {
                    const auto mass = [&](int basis) { return QString::number(basis + i % 97) + u".00"_s; };
                    tabelle->ausfuehren(
                        u"INSERT INTO Frahmen (BestNr, Typ, Hersteller, Modell, Rahmenhoehe, Oberrohrlaenge, "
                        "Rahmenlaenge, Steuerrohrlaenge, Kettenstrebe, WinkelA, WinkelB, Bild) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                        {u"R-%1"_s.arg(i + 1, 5, 10, QChar(u'0')), typen[i % 3], u"Hersteller %1"_s.arg(i % 40),
                         u"Modell %1"_s.arg(i), mass(480), mass(520), mass(500), mass(110), mass(400),
                         u"73.50"_s, u"72.00"_s, Rahmenbild(i)});
                }
            });
        }
        dienste.aliase().fuerDiesenLaufSicherstellen(u"FRahmen"_s, programm.path() + u'/');
        katalog = std::make_unique<TfrmFDatenbank>(dienste);
        halter = std::make_unique<TfrmDruckeRahmenliste>(dienste, *katalog);
        speicherVorher = SpitzenspeicherMB();
    }

};

std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung()
{
    if (!g_umgebung)
        g_umgebung = std::make_unique<Umgebung>();
    return *g_umgebung;
}

void Rahmenliste_Vorschau_ErsteSeite(benchmark::State& state)
{
    Umgebung& u = umgebung();
    int seiten = 0;
    for (auto _ : state) {
        u.halter->Action_Drucken_FDatenbankExecute(true);
        TBerichtsvorschau* vorschau = u.ausgabe.vorschauen().constLast();
        const QPixmap bild = vorschau->grab(); // paints the first page once
        benchmark::DoNotOptimize(bild);
        state.PauseTiming();
        u.pruefe(state);
        seiten = vorschau->dokument().seitenzahl();
        delete vorschau;
        state.ResumeTiming();
    }
    state.counters["Seiten"] = seiten;
    state.counters["wachstum_MB"] = SpitzenspeicherMB() - u.speicherVorher;
}
BENCHMARK(Rahmenliste_Vorschau_ErsteSeite)->Unit(benchmark::kMillisecond)->Iterations(3);

void Rahmenliste_Drucken_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.halter->Action_Drucken_FDatenbankExecute(false);
        u.pruefe(state);
    }
    state.counters["MB"] = static_cast<double>(QFile(u.arbeit.filePath(u"liste.pdf"_s)).size()) / 1048576.0;
    state.counters["wachstum_MB"] = SpitzenspeicherMB() - u.speicherVorher;
}
BENCHMARK(Rahmenliste_Drucken_PDF)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return FuehreFensterBenchmarksAus(argc, argv, [] { g_umgebung.reset(); });
}
