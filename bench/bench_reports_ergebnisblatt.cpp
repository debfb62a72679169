// Speed of the result sheet from the main window's command, with the shipped
// "RPRahmen.rav", a logo in "Logo.DB" and the settings file read as each run does:
//  - "&Drucken" onto a printer that writes a PDF, to the closed file (target < 200 ms);
//  - "Druck&vorschau" to the preview window shown and painted (target < 300 ms).

#include "platform/berichtsausgabe.h"
#include "platform/berichtsvorschau.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/ergebnisblattzeichnungen.h"
#include "reports/frmdruckeergebnis.h"
#include "settings/record/berechnungsparameter.h"

#include "berichtsbank.h"
#include "fenstermain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The worked example's rider, computed.
class Fahrer final : public Ergebnisblatteingaben {
public:
    // The rider's inputs and label texts are fixed at construction, so a run reads ready values
    // instead of computing a frame.
    Fahrer()
    {
        m_daten.Name = "Anna Muster";
        m_daten.Geschlecht = 1;
        m_daten.Rahmentyp = 0;
        m_daten.Koerpergroesse = "1800";
        m_daten.Armlaenge = "650";
        m_daten.Unterarmlaenge = "350";
        m_daten.Innenbeinlaenge = "860";
        m_daten.Oberschlaenge = "450";
        m_daten.Unterschlaenge = "440";
        m_daten.Rumpflaenge = "600";
        m_daten.Schulterbreite = "400";
        // werte[i] is stored under the Ergebnis whose value is i, so the array follows the enum's
        // order. For example, werte[0] = 567.51 becomes result 0.
        const double werte[] = {567.51, 761.10, 531.25, 510.67, 512.98, 132.55, 156.43, 545.53, 80.00, 42.00,
                                579.84, 400.52, 980.36, 120,    74.00,  73.00,  62.48,  60.85,  107.00};
        TRahmenmasse masse;
        for (std::size_t i = 0; i < AnzahlErgebnisse; ++i)
            masse.setze(static_cast<Ergebnis>(i), werte[i]);
        // The label strings are derived once here, and labeltext only indexes them by the enum
        // value.
        m_label = Ergebnisblatt::Labeltexte(masse);
    }
    TFahrerdaten fahrerdaten() const override { return m_daten; }
    QString labeltext(Ergebnis e) const override { return m_label[static_cast<std::size_t>(e)]; }
    // The answer false sends the print command to the printer path. There is no window whose focus
    // could be set, so fokusAufNamen does nothing.
    bool druckvorschau() const override { return false; }
    void fokusAufNamen() override {}

private:
    TFahrerdaten m_daten;
    std::array<QString, AnzahlErgebnisse> m_label;
};

// A white image with a filled ellipse, so the logo has content to scale and draw rather than a
// single colour.
QByteArray Logo()
{
    QImage bild(320, 120, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setBrush(QColor(0x1f, 0x4e, 0x79));
    maler.drawEllipse(10, 10, 100, 100);
    maler.end();
    return AlsBmp(bild);
}

// parameter is declared before halter, so it is already constructed when the body passes it to
// TfrmDruckeErgebnis. fahrer is built before the body runs.
struct Umgebung : Berichtsumgebung {
    TBerechnungsParameter parameter;
    std::unique_ptr<TfrmDruckeErgebnis> halter;
    Fahrer fahrer;

    Umgebung() : Berichtsumgebung(u"blatt.pdf"_s)
    {
        kopiereBerichtsdatei(u"RPRahmen.rav"_s);
        legeLogoAn(Logo());
        RegistriereErgebnisblattZeichnungen(ausgabe.zeichnungen());
        halter = std::make_unique<TfrmDruckeErgebnis>(dienste, parameter);
        // The working directory is switched after setup, so files the runs write land in the
        // temporary working directory.
        QDir::setCurrent(arbeit.path());
    }

};

std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung()
{
    if (!g_umgebung)
        g_umgebung = std::make_unique<Umgebung>();
    return *g_umgebung;
}

void Ergebnisblatt_Drucken_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.halter->Action_PrintExecute(u.fahrer, u.meldungen);
        u.pruefe(state);
    }
    // The size of the last written PDF, in KiB: for example, 51200 bytes gives 50.
    state.counters["KB"] = static_cast<double>(QFile(u.arbeit.filePath(u"blatt.pdf"_s)).size()) / 1024;
}
BENCHMARK(Ergebnisblatt_Drucken_PDF)->Unit(benchmark::kMillisecond);

void Ergebnisblatt_Druckvorschau(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.halter->Druckvorschau_ActionExecute(u.fahrer, u.meldungen);
        // The newest preview window that the command opened is the last one in the output's list.
        TBerichtsvorschau* vorschau = u.ausgabe.vorschauen().constLast();
        const QPixmap bild = vorschau->grab(); // paints the window once
        benchmark::DoNotOptimize(bild);
        // The message check and closing the window are excluded from the time. Deleting the window
        // each run keeps previews from piling up across iterations.
        state.PauseTiming();
        u.pruefe(state);
        delete vorschau;
        state.ResumeTiming();
    }
}
BENCHMARK(Ergebnisblatt_Druckvorschau)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The runs change into temporary working directories.
    const QString vorher = QDir::currentPath();
    // The fixture is dropped while the application object still lives, so its preview windows and
    // tables go first. The previous working directory is restored before that.
    return FuehreFensterBenchmarksAus(argc, argv, [&] {
        QDir::setCurrent(vorher);
        g_umgebung.reset();
    });
}
