// Speed of the one-page sheets of "RPReport.rav" from their commands onto a
// printer that writes a PDF, to the closed file, with a logo in "Logo.DB"
// (target < 200 ms each): the three blank data sheets and the customer sheet.

#include "platform/berichtsausgabe.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "reports/datenblattzeichnungen.h"
#include "reports/druckedatenblatt.h"
#include "reports/frmdruckekundendaten.h"
#include "reports/kundenstammblatt.h"

#include "berichtsbank.h"
#include "fenstermain.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The logo is a solid-colour BMP that legeLogoAn stores in "Logo.DB".
QByteArray Logo()
{
    QImage bild(320, 120, QImage::Format_RGB32);
    bild.fill(QColor(0x1f, 0x4e, 0x79));
    return AlsBmp(bild);
}

// Derived members are destroyed before the base, so both holders go before the services object and
// the output they were built with.
struct Umgebung : Berichtsumgebung {
    std::unique_ptr<TdruckeDatenblatt> datenblatt;
    std::unique_ptr<TfrmDruckeKundendaten> kundenblatt;

    // The report file and logo must be in place and the drawings registered before the holders are
    // created. The working directory is switched last, so the sheets' side files land in the
    // temporary directory.
    Umgebung() : Berichtsumgebung(u"blatt.pdf"_s)
    {
        kopiereBerichtsdatei(u"RPReport.rav"_s);
        legeLogoAn(Logo());
        RegistriereDatenblattZeichnungen(ausgabe.zeichnungen());
        datenblatt = std::make_unique<TdruckeDatenblatt>(dienste);
        kundenblatt = std::make_unique<TfrmDruckeKundendaten>(dienste);
        QDir::setCurrent(arbeit.path());
    }

};

// One fixture is shared by all benchmarks. It is created on first use and dropped in main's
// cleanup while the application object still exists.
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung()
{
    if (!g_umgebung)
        g_umgebung = std::make_unique<Umgebung>();
    return *g_umgebung;
}

void Datenblatt_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        // The argument 0, 1 or 2 picks the Standard, Frau or Mann sheet. The argument false means
        // no preview, so each sheet goes through PdfDrucker into "blatt.pdf".
        switch (state.range(0)) {
        case 0:
            u.datenblatt->Action_Datenblatt_StandardExecute(false);
            break;
        case 1:
            u.datenblatt->Action_Datenblatt_FrauExecute(false);
            break;
        default:
            u.datenblatt->Action_Datenblatt_MannExecute(false);
            break;
        }
        // The check runs inside the timed loop, after the file is closed.
        u.pruefe(state);
    }
}
BENCHMARK(Datenblatt_PDF)->ArgName("Standard_Frau_Mann")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void Kundenstammblatt_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    // The inputs are filled once outside the loop, so only printing is timed; fields not set keep
    // their default values.
    Kundenstammblatt::Eingaben e;
    e.name = u"Muster"_s;
    e.namen = u"Anna Muster"_s;
    e.vorname = u"Anna"_s;
    e.strasse = u"Radweg 7"_s;
    e.plz = u"12345"_s;
    e.wohnort = u"Musterstadt"_s;
    e.bemerkung = u"Knie links empfindlich."_s;
    e.koerpergroesse = u"1700"_s;
    e.armlaenge = u"600"_s;
    for (auto _ : state) {
        u.kundenblatt->action_KundenstammblattExecute(e, false);
        u.pruefe(state);
    }
}
BENCHMARK(Kundenstammblatt_PDF)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The runs write "LogoDat.bmp" into a temporary working directory.
    const QString vorher = QDir::currentPath();
    // Restoring the old directory and dropping the fixture before the application object goes lets
    // its temporary directories and windows be removed in order.
    return FuehreFensterBenchmarksAus(argc, argv, [&] {
        QDir::setCurrent(vorher);
        g_umgebung.reset();
    });
}
