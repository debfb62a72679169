// Speed of the report engine, from the holder's run to the closed PDF file:
//  - a one-page result sheet with 30 parameters, a logo bitmap and an SVG
//    drawing (target < 200 ms), with the project already open and with the
//    project file read again on each run;
//  - the same sheet to the preview window shown and painted (target < 300 ms);
//  - a list of 1,000 rows (42 pages), with and without a thumbnail per row.
// Files lie in a temporary directory made before the first run.

#include "platform/berichtsausgabe.h"
#include "platform/berichtsdaten.h"
#include "platform/berichtsprojekt.h"
#include "platform/berichtsvorschau.h"
#include "platform/druckerzugang.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"

#include "fenstermain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The 29 of the result sheet and one more.
const QStringList Parameternamen =
    u"Oberrohrlaenge d rl rl1 rh hl vl c sl f b rst w_a w_e w_g w_d w_b koerpergroesse armlaenge unterarmlaenge "
    "schrittlaenge oberschenkellaenge unterschenkellaenge rumpflaenge schulterbreite Text_Namen Datum Memo FontColor "
    "Zusatz"_s.split(u' ');

// Builds the project XML with two reports: the result sheet "Rennrad_Mann" and the list
// "Rahmenliste_Query", whose detail band takes its rows from the "RahmenQuery" data.
QString Projekt()
{
    // The logo refers to a file by name and the frame drawing to a registered drawing name. The
    // memo text and its colour come from the Memo and FontColor parameters.
    QString blatt =
        u"<bericht name=\"Rennrad_Mann\" einheit=\"cm\"><seite rand=\"1.5\"/>"
        "<bild x=\"0\" y=\"0\" breite=\"5\" hoehe=\"2.5\" datei=\"LogoDat.bmp\"/>"
        "<bild x=\"8\" y=\"3\" breite=\"10\" hoehe=\"7\" zeichnung=\"Rahmen_Rennrad\"/>"
        "<rechteck x=\"0\" y=\"3\" breite=\"7.5\" hoehe=\"20\" rahmen=\"clSilver\" fuellung=\"#f4f6fa\"/>"
        "<text x=\"0\" y=\"24\" breite=\"18\" hoehe=\"3\" umbruch=\"ja\" farbe=\"{FontColor}\">{Memo}</text>"_s;
    // Each remaining parameter gets a label and a right-aligned {name} value field. The y position
    // uses the index in Parameternamen, so the two skipped names leave gaps: index 0 sits at 3.2,
    // index 1 at 3.85, and Zusatz (index 29) at 22.05, still inside the rectangle that spans 3 to
    // 23.
    for (qsizetype i = 0; i < Parameternamen.size(); ++i) {
        if (Parameternamen[i] == "Memo"_L1 || Parameternamen[i] == "FontColor"_L1)
            continue;
        // The first arg fills both %1 places with the y position, and the second fills both %2
        // places with the parameter name.
        blatt +=
            u"<text x=\"0.3\" y=\"%1\" breite=\"4\" hoehe=\"0.6\" farbe=\"{FontColor}\">%2</text>"
            "<text x=\"4.3\" y=\"%1\" breite=\"3\" hoehe=\"0.6\" ausrichtung=\"rechts\" farbe=\"{FontColor}\">{%2}</text>"_s
                .arg(3.2 + 0.65 * static_cast<double>(i))
                .arg(Parameternamen[i]);
    }
    blatt += u"</bericht>"_s;
    // The page footer's {#Seite} and {#Seiten} need the total page count, so the footers can only
    // be filled once the list is laid out.
    const QString liste =
        u"<bericht name=\"Rahmenliste_Query\" einheit=\"cm\"><seite rand=\"1.5\"/>"
        "<seitenkopf hoehe=\"2\"><text x=\"0\" y=\"0\" breite=\"12\" hoehe=\"1\" groesse=\"16\" "
        "fett=\"ja\">Rahmenliste</text>"
        "<text x=\"12\" y=\"0\" breite=\"6\" hoehe=\"1\" ausrichtung=\"rechts\">{Datum}</text></seitenkopf>"
        "<detail daten=\"RahmenQuery\" hoehe=\"0.6\">"
        "<text x=\"0\" y=\"0\" breite=\"3\" hoehe=\"0.6\">{Feld:Nr}</text>"
        "<text x=\"3\" y=\"0\" breite=\"4\" hoehe=\"0.6\">{Feld:Rahmentyp}</text>"
        "<text x=\"7\" y=\"0\" breite=\"3\" hoehe=\"0.6\" ausrichtung=\"rechts\">{Feld:Rahmenhoehe}</text>"
        "<text x=\"10\" y=\"0\" breite=\"3\" hoehe=\"0.6\">{Feld:Hersteller}</text>"
        "<text x=\"13\" y=\"0\" breite=\"3\" hoehe=\"0.6\">{Feld:Modell}</text>"
        "<bild x=\"16.5\" y=\"0\" breite=\"1.2\" hoehe=\"0.6\" feld=\"Bild\"/>"
        "<linie x1=\"0\" y1=\"0.6\" x2=\"18\" y2=\"0.6\" staerke=\"0.3\" farbe=\"clSilver\"/></detail>"
        "<seitenfuss hoehe=\"1\"><text x=\"0\" y=\"0.3\" breite=\"18\" hoehe=\"0.6\" ausrichtung=\"rechts\">Seite "
        "{#Seite} von {#Seiten}</text></seitenfuss>"
        "</bericht>"_s;
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<berichtsprojekt version=\"1\">"_s + blatt + liste +
           u"</berichtsprojekt>\n"_s;
}

// A frame-like drawing of about a hundred shapes, like the program's own.
QByteArray Zeichnung()
{
    // Two wheels, the frame path, 100 short lines and one text label.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 500\" width=\"800\" height=\"500\">"
                     "<circle cx=\"170\" cy=\"350\" r=\"140\" fill=\"none\" stroke=\"#444\" stroke-width=\"8\"/>"
                     "<circle cx=\"630\" cy=\"350\" r=\"140\" fill=\"none\" stroke=\"#444\" stroke-width=\"8\"/>"
                     "<path d=\"M170 350 L330 360 L290 150 L560 160 L630 350 M330 360 L560 160\" fill=\"none\" "
                     "stroke=\"#123\" stroke-width=\"10\"/>";
    // The lines start at x = 170 and move 4 units each, so the last starts at 566.
    for (int i = 0; i < 100; ++i)
        svg += QByteArray("<line x1=\"") + QByteArray::number(170 + i * 4) + "\" y1=\"40\" x2=\"" +
               QByteArray::number(200 + i * 4) + "\" y2=\"90\" stroke=\"#c33\" stroke-width=\"2\"/>";
    return svg + "<text x=\"300\" y=\"480\" font-size=\"30\">rh</text></svg>";
}

// Draws an ellipse on a light background and encodes the image in memory in the named Qt image
// format. The result is empty if saving fails.
QByteArray Bitmap(int breite, int hoehe, const char* format)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(0xee, 0xee, 0xff));
    QPainter maler(&bild);
    maler.setPen(QPen(Qt::darkBlue, 6));
    maler.drawEllipse(bild.rect().adjusted(10, 10, -10, -10));
    maler.end();
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return daten;
}

// Fixed list data of 1000 rows for the list report. Every row returns the same picture bytes, or
// empty bytes when built without a picture.
class Katalogdaten final : public Berichtsdaten {
public:
    explicit Katalogdaten(bool mitBild) : m_bild(mitBild ? Bitmap(160, 80, "BMP") : QByteArray()) {}
    int anzahl() const override { return 1000; }
    QString text(int zeile, const QString& feld) const override
    {
        // The row number is zero-padded to four digits: row 0 gives "R-0001" and row 999 gives
        // "R-1000".
        if (feld == "Nr"_L1)
            return u"R-%1"_s.arg(zeile + 1, 4, 10, QChar(u'0'));
        // Odd rows give "Rennrad", even rows "Trekking / Reiserad".
        if (feld == "Rahmentyp"_L1)
            return zeile % 2 ? u"Rennrad"_s : u"Trekking / Reiserad"_s;
        // Heights cycle from 480.00 to 599.00.
        if (feld == "Rahmenhoehe"_L1)
            return QString::number(480 + zeile % 120) + u".00"_s;
        if (feld == "Hersteller"_L1)
            return u"Brenner"_s;
        // Any other field name, Modell included, falls through to this text.
        return u"Modell %1"_s.arg(zeile);
    }
    QByteArray bild(int, const QString&) const override { return m_bild; }
    // Returns a new shared object copy-constructed from this one.
    std::shared_ptr<const Berichtsdaten> festhalten() const override { return std::make_shared<Katalogdaten>(*this); }

private:
    QByteArray m_bild;
};

// ordner is declared first, so the directory exists when the constructor writes into it. projekt
// is declared after ausgabe and is therefore destroyed before the output it was built on.
struct Umgebung {
    QTemporaryDir ordner;
    AufgezeichneteMeldungen meldungen;
    DialogSpeicherauswahl speicherauswahl;
    SystemDrucker drucker;
    std::unique_ptr<Berichtsausgabe> ausgabe;
    std::unique_ptr<Berichtsprojekt> projekt;

    Umgebung()
    {
        // The QFile closes when the lambda returns, so each file is complete before the project
        // reads it. The result of open is not checked.
        const auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
            QFile f(ordner.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(inhalt);
        };
        // The logo is written under the name the sheet's bild element asks for.
        schreibe(u"RPRahmen.rav"_s, Projekt().toUtf8());
        schreibe(u"LogoDat.bmp"_s, Bitmap(600, 300, "BMP"));
        schreibe(u"rennrad.svg"_s, Zeichnung());
        ausgabe = std::make_unique<Berichtsausgabe>(meldungen, speicherauswahl, drucker, ordner.path());
        // Binds the name used by the sheet's zeichnung attribute to the SVG file just written.
        ausgabe->zeichnungen().registriere(u"Rahmen_Rennrad"_s, ordner.filePath(u"rennrad.svg"_s));
        projekt = std::make_unique<Berichtsprojekt>(*ausgabe);
        projekt->setzeProjektdatei(ordner.filePath(u"RPRahmen.rav"_s));
        // PDF is the default target; the preview benchmark changes it and sets it back.
        projekt->einstellungen().ziel = Berichtsziel::PdfDatei;
        projekt->einstellungen().pdfDatei = ordner.filePath(u"aus.pdf"_s);
        // Every parameter first gets the same value; FontColor and Memo are then overwritten, so
        // this order must stay.
        for (const QString& name : Parameternamen)
            projekt->setzeParameter(name, u"567.51 mm"_s);
        projekt->setzeParameter(u"FontColor"_s, u"clNavy"_s);
        projekt->setzeParameter(u"Memo"_s,
                                u"Sportlicher Fahrstil.\nBitte die Sattelhöhe bei der ersten Probefahrt prüfen."_s);
    }

    // Skips the benchmark with the first recorded message, or with a generic text when the run
    // failed without one.
    void lauf(benchmark::State& state, const QString& bericht)
    {
        if (!projekt->fuehreBerichtAus(bericht) || !meldungen.eintraege().isEmpty()) {
            state.SkipWithError(meldungen.eintraege().isEmpty() ? "Lauf fehlgeschlagen"
                                                                : qPrintable(meldungen.eintraege().first().text));
        }
    }
};

// A single environment shared by all four benchmarks, built lazily by umgebung().
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung()
{
    if (!g_umgebung)
        g_umgebung = std::make_unique<Umgebung>();
    return *g_umgebung;
}

void Ergebnisblatt_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    // Opened once before the loop, so the runs go from an already open project.
    u.projekt->oeffnen();
    for (auto _ : state)
        u.lauf(state, u"Rennrad_Mann"_s);
    // Reports the size in KB of the PDF left by the last run.
    state.counters["KB"] = static_cast<double>(QFile(u.projekt->einstellungen().pdfDatei).size()) / 1024;
}
BENCHMARK(Ergebnisblatt_PDF)->Unit(benchmark::kMillisecond);

void Ergebnisblatt_PDF_ProjektNeuGelesen(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        // Closing before each run makes every fuehreBerichtAus call start from a closed project.
        u.projekt->schliessen();
        u.lauf(state, u"Rennrad_Mann"_s);
    }
}
BENCHMARK(Ergebnisblatt_PDF_ProjektNeuGelesen)->Unit(benchmark::kMillisecond);

void Ergebnisblatt_Vorschau(benchmark::State& state)
{
    Umgebung& u = umgebung();
    Berichtseinstellungen& e = u.projekt->einstellungen();
    // The target is changed on the shared project, so it is set back to PDF after the loop for the
    // benchmarks that follow.
    e.ziel = Berichtsziel::Vorschau;
    e.vorschaugroesse = QSize(1000, 800);
    for (auto _ : state) {
        u.lauf(state, u"Rennrad_Mann"_s);
        // constLast picks the newest preview window, the one this run opened; it is deleted
        // outside the timing.
        TBerichtsvorschau* vorschau = u.ausgabe->vorschauen().constLast();
        const QPixmap bild = vorschau->grab(); // paints the window once
        benchmark::DoNotOptimize(bild);
        state.PauseTiming();
        delete vorschau;
        state.ResumeTiming();
    }
    e.ziel = Berichtsziel::PdfDatei;
}
BENCHMARK(Ergebnisblatt_Vorschau)->Unit(benchmark::kMillisecond);

void Liste1000_PDF(benchmark::State& state)
{
    Umgebung& u = umgebung();
    // Argument 0 gives rows without a picture, 1 gives a 160 × 80 BMP per row.
    const Katalogdaten daten(state.range(0) != 0);
    // The project is handed a pointer to this local object, so the connection is removed again
    // before daten goes out of scope.
    u.projekt->setzeDatenverbindung(u"RahmenQuery"_s, &daten);
    for (auto _ : state)
        u.lauf(state, u"Rahmenliste_Query"_s);
    state.counters["KB"] = static_cast<double>(QFile(u.projekt->einstellungen().pdfDatei).size()) / 1024;
    u.projekt->setzeDatenverbindung(u"RahmenQuery"_s, nullptr);
}
BENCHMARK(Liste1000_PDF)->ArgName("mitBild")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Destroys the shared environment once the benchmarks are done.
    return FuehreFensterBenchmarksAus(argc, argv, [] { g_umgebung.reset(); });
}
