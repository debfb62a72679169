// Laying a report out and drawing it: colours, parameters, texts fitted to
// their boxes, page breaks of a list, pictures fitted into their boxes;
// rendered to images, to PDF files that poppler-utils read back, and onto a
// device that records where each text landed.

#include "platform/berichtsdokument.h"
#include "platform/berichtsleser.h"
#include "platform/berichtszeichnungen.h"
#include "platform/fehler.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/seitenaufzeichnung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Qt Test cases build small reports from template text and set them with Berichtsdokument::setze,
// using parameters, a fixed date and test data sources. The results are checked in three ways:
// sampled pixels of a page image, a written PDF read back as text, info and fonts, or a
// Seitenaufzeichnung of where texts, boxes and lines landed. Helpers in the anonymous namespace
// wrap markup in a project around one report B, turn millimetres into pixel positions at Dpi,
// encode solid-colour pictures and build a paged list template with numbered rows. Each test with
// a _data function runs once per row of it. Each test builds its own inputs; only the lazily
// encoded oversized PNG is kept between calls.
constexpr double Dpi = 100;

// One report "B" in millimetres around `inhalt`; A4 upright with 10 mm margins unless `seite` says otherwise.
Berichtsvorlage Vorlage(const QString& inhalt, const QString& seite = u"<seite rand=\"10\"/>"_s)
{
    // The inner markup is spliced as raw text between the page element and the closing tags, so
    // callers must pass well-formed elements; only the first report of the parsed project is
    // returned.
    const Berichtsprojektinhalt p =
        LeseBerichtsprojektText(u"<berichtsprojekt version=\"1\"><bericht name=\"B\" einheit=\"mm\">"_s + seite +
                                    inhalt + u"</bericht></berichtsprojekt>"_s,
                                u"test.rav"_s);
    return p.berichte.at(0);
}

Berichtsdokument::Eingaben MitParametern(const QHash<QString, QString>& parameter)
{
    Berichtsdokument::Eingaben e;
    e.parameter = parameter;
    // Every test fixes heute at 3 March 2011, so {#Heute} prints 03.03.2011 as the PDF checks
    // expect.
    e.heute = QDate(2011, 3, 3);
    return e;
}

// The colour at a place given in millimetres from the paper's corner.
QColor Farbe(const QImage& bild, double xMm, double yMm)
{
    // Millimetres become pixels at Dpi, e.g. 50 mm × 100 / 25.4 ≈ 196.85, rounded to pixel 197.
    return bild.pixelColor(qRound(xMm * Dpi / 25.4), qRound(yMm * Dpi / 25.4));
}

bool Nahe(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 11, so JPEG compression and scaling of a picture still
    // count as the fill colour.
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

QByteArray Bilddaten(const char* format, const QColor& farbe)
{
    // 200 × 100 gives the 2:1 shape that bilder relies on when fitting a picture into a square
    // box; quality 95 keeps a JPEG near its fill colour.
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format, 95);
    return daten;
}

// The same 2:1 red area as Bilddaten, as SVG text; bilder writes it as a picture file and
// registers it as a drawing.
const QByteArray RotesSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
    "<rect width=\"200\" height=\"100\" fill=\"#ff0000\"/></svg>";

// A red PNG of a few more points than any picture may have; Qt alone would draw it.
const QByteArray& UeberDerGrenze()
{
    // Encoded on the first call only and reused afterwards, since bilder writes it into a fresh
    // folder for every row.
    static const QByteArray png = [] {
        QImage bild(4001, 4001, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        return daten;
    }();
    return png;
}

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    // On failure QVERIFY returns from this helper only; the calling test goes on with the file
    // missing or short.
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// A list of `zeilen` rows "Zeile 1", ... over 3 pages at 24 rows each: 277 mm
// between the margins less 20 mm header and 10 mm footer leave 247 mm for rows of 10 mm.
QString Liste(
    const QString& berichtsfuss =
        u"<berichtsfuss hoehe=\"7\"><text x=\"0\" y=\"0\" breite=\"100\" hoehe=\"7\">Ende der Liste</text></berichtsfuss>"_s)
{
    // The header shows the date, the detail band repeats once per row of the source Rahmen with
    // its field Name, and the footer shows {#Seite} and {#Seiten}. The report footer is appended
    // last; passing an empty string leaves it out.
    return u"<seitenkopf hoehe=\"20\"><text x=\"0\" y=\"0\" breite=\"190\" hoehe=\"8\" groesse=\"14\">Rahmenliste vom "
           u"{#Heute}</text></seitenkopf>"
           "<detail daten=\"Rahmen\" hoehe=\"10\"><text x=\"0\" y=\"0\" breite=\"100\" "
           "hoehe=\"10\">{Feld:Name}</text></detail>"
           "<seitenfuss hoehe=\"10\"><text x=\"0\" y=\"2\" breite=\"190\" hoehe=\"8\" ausrichtung=\"rechts\">Seite {#Seite} von {#Seiten}</text></seitenfuss>"_s +
           berichtsfuss;
}

Testberichtsdaten Zeilen(int anzahl)
{
    // Rows are numbered from 1, so anzahl 0 gives a source with the column Name and no rows.
    QList<QStringList> zeilen;
    for (int i = 1; i <= anzahl; ++i)
        zeilen << QStringList{u"Zeile %1"_s.arg(i)};
    return Testberichtsdaten({u"Name"_s}, zeilen);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestBerichtsdokument final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void farben_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("fontColor"); // the parameter; null: not set
        QTest::addColumn<QColor>("farbe");

        // A 40 mm square at 20/20 mm with an empty rahmen attribute, so at its centre only the
        // fill colour shows.
        const auto kasten = [](const char* fuellung) {
            return u"<rechteck x=\"20\" y=\"20\" breite=\"40\" hoehe=\"40\" rahmen=\"\" fuellung=\"%1\"/>"_s.arg(
                QString::fromUtf8(fuellung));
        };
        // A full-block character at 72 pt centred in the same square covers its centre with the
        // text colour taken from {FontColor}.
        const QString block =
            u"<text x=\"20\" y=\"20\" breite=\"40\" hoehe=\"40\" groesse=\"72\" ausrichtung=\"mitte\" "
            "senkrecht=\"mitte\" farbe=\"{FontColor}\">\u2588</text>"_s;
        QTest::newRow("Name") << kasten("clNavy") << QString() << QColor(0, 0, 128);
        // 32768 is 0x008000; read as BGR the low byte is red 0 and the middle byte green 128,
        // giving green.
        QTest::newRow("Zahl in der Reihenfolge BGR") << kasten("32768") << QString() << QColor(0, 128, 0);
        // In $00FF0000 the FF sits in the byte read as blue, so the result is blue, not red.
        QTest::newRow("Dollar-Zahl") << kasten("$00FF0000") << QString() << QColor(0, 0, 255);
        QTest::newRow("#rrggbb") << kasten("#336699") << QString() << QColor(0x33, 0x66, 0x99);
        QTest::newRow("Fuellung aus Parameter") << kasten("{FontColor}") << u"clRed"_s << QColor(255, 0, 0);
        // 16711680 is 0xFF0000, which in BGR order is blue, as in the Dollar-Zahl row.
        QTest::newRow("Parameter als Zahl") << kasten("{FontColor}") << u"16711680"_s << QColor(0, 0, 255);
        QTest::newRow("Textfarbe aus Parameter") << block << u"clNavy"_s << QColor(0, 0, 128);
        // The expected maroon shows that blanks around a colour name do not change the result.
        QTest::newRow("Textfarbe aus Parameter mit Blanks") << block << u" clMaroon "_s << QColor(128, 0, 0);
        // An unset parameter and an unreadable name both fall back to black text.
        QTest::newRow("Textfarbe ohne Parameter") << block << QString() << QColor(0, 0, 0);
        QTest::newRow("Textfarbe unlesbar") << block << u"Lila"_s << QColor(0, 0, 0);
    }

    // The colour inside the box (page corner + 10 mm margin + 20 mm, 40 mm wide) of a rendered page.
    void farben()
    {
        QFETCH(QString, element);
        QFETCH(QString, fontColor);
        QFETCH(QColor, farbe);
        QHash<QString, QString> parameter;
        // A null column leaves FontColor out of the parameters altogether rather than setting it
        // to an empty text.
        if (!fontColor.isNull())
            parameter.insert(u"FontColor"_s, fontColor);
        const Berichtsdokument d = Berichtsdokument::setze(Vorlage(element), MitParametern(parameter));
        const QImage bild = d.seitenbild(0, Dpi);
        // A4 at 100 dpi: 210 / 25.4 × 100 ≈ 826.8 gives 827 and 297 / 25.4 × 100 ≈ 1169.3 gives
        // 1169 pixels.
        QCOMPARE(bild.size(), QSize(827, 1169));
        // 50 mm is the square's centre on paper: 10 mm margin + 20 mm offset + half of 40 mm.
        QCOMPARE(Farbe(bild, 50, 50), farbe);
        // At 80 mm, below the square that ends at 70 mm, the paper stays white.
        QCOMPARE(Farbe(bild, 50, 80), QColor(Qt::white));
    }

    void seitengroesse_data()
    {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QSizeF>("punkte");
        // A4 is 595.28 × 841.89 points; quer swaps them.
        QTest::newRow("hoch") << u"<seite format=\"A4\" lage=\"hoch\"/>"_s << QSizeF(595.28, 841.89);
        QTest::newRow("quer") << u"<seite format=\"A4\" lage=\"quer\" rand=\"5\"/>"_s << QSizeF(841.89, 595.28);
        // A null seite makes Vorlage insert nothing, so the report has no page element and A4
        // upright is the default.
        QTest::newRow("ohne Angabe A4 hoch") << QString() << QSizeF(595.28, 841.89);
    }

    // Text with parameters in a PDF of A4 paper whose fonts travel with it.
    void seitengroesse()
    {
        QFETCH(QString, seite);
        QFETCH(QSizeF, punkte);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(u"blatt.pdf"_s);
        const Berichtsdokument d = Berichtsdokument::setze(
            Vorlage(u"<text x=\"0\" y=\"0\" breite=\"180\" hoehe=\"10\" groesse=\"12\">Rahmen für {Text_Namen} am "
                    "{Datum}: [{unbekannt}] {{wörtlich}}</text>"
                    "<text x=\"0\" y=\"20\" breite=\"180\" hoehe=\"10\" schrift=\"DejaVu Serif\" kursiv=\"ja\">"
                    "Gedruckt am {#Heute}</text>"_s,
                    seite),
            MitParametern({{u"Text_Namen"_s, u"Rennradrahmen für Anna"_s},
                           {u"Datum"_s, u"02.03.2011"_s},
                           {u"NieGebraucht"_s, u"XYZ"_s}}));
        // The second argument becomes the PDF title; the creator field is expected to carry a
        // fixed text of its own.
        QVERIFY(d.schreibePdf(pdf, u"Morvell-Software - VELOKA Report"_s));

        const PdfInfo info = LiesPdfInfo(pdf);
        QVERIFY(info.gelesen);
        QCOMPARE(info.seiten, 1);
        // Half a point of tolerance allows for rounding of the page size stored in the PDF.
        QVERIFY2(std::abs(info.groesse.width() - punkte.width()) < 0.5 &&
                     std::abs(info.groesse.height() - punkte.height()) < 0.5,
                 qPrintable(u"%1 x %2"_s.arg(info.groesse.width()).arg(info.groesse.height())));
        QCOMPARE(info.titel, u"Morvell-Software - VELOKA Report"_s);
        QCOMPARE(info.ersteller, u"VELOKA Professionell"_s);

        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(u"Rahmen für Rennradrahmen für Anna am 02.03.2011: [] {wörtlich}"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Gedruckt am 03.03.2011"_s), qPrintable(text));
        QVERIFY(!text.contains(u"XYZ"_s));

        // The first two lines of the font listing, its heading and rule, are skipped, leaving one
        // line per font.
        const QStringList schriften = PdfSchriften(pdf).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(schriften.size(), 2);
        for (const QString& zeile : schriften) {
            QVERIFY2(zeile.contains(u"DejaVu"_s), qPrintable(zeile));
            // Anchored at the line end: three yes/no columns, then object and generation numbers;
            // the first of the three is the embedding flag.
            const QRegularExpressionMatch spalten =
                QRegularExpression(u"\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"_s).match(zeile);
            QVERIFY2(spalten.hasMatch() && spalten.captured(1) == "yes"_L1, qPrintable(zeile)); // embedded
        }
    }

    // The text of a PDF is found as it was typed: no letters joined into one
    // ligature glyph ("fl" as U+FB02), in every font and style of the sheets.
    void ohneLigaturen()
    {
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(u"ligaturen.pdf"_s);
        // Each word holds a letter pair that shaping may merge: fl, fi, ff and ffl.
        const QString text = u"Rumpflänge Lütfiye Schiffahrt Affligem"_s;
        QString elemente;
        const QStringList arten{u""_s,
                                u"fett=\"ja\""_s,
                                u"kursiv=\"ja\""_s,
                                u"schrift=\"DejaVu Serif\""_s,
                                u"schrift=\"DejaVu Sans Mono\""_s,
                                u"umbruch=\"ja\""_s};
        // Six styles, one per row 15 mm apart so the texts do not overlap; the empty first entry
        // gives the default style.
        for (qsizetype i = 0; i < arten.size(); ++i)
            elemente +=
                u"<text x=\"0\" y=\"%1\" breite=\"180\" hoehe=\"10\" groesse=\"14\" %2>%3</text>"_s.arg(i * 15).arg(
                    arten[i], text);
        QVERIFY(Berichtsdokument::setze(Vorlage(elemente), MitParametern({})).schreibePdf(pdf, u"Titel"_s));
        const QString gelesen = PdfText(pdf);
        // Each of the six texts must come back intact, so the full phrase is found six times.
        QCOMPARE(gelesen.count(text), arten.size());
        // U+FB00 to U+FB06 are the Latin ligature code points such as ff, fi, fl and ffl.
        for (const QChar c : gelesen)
            QVERIFY2(c.unicode() < 0xFB00 || c.unicode() > 0xFB06, qPrintable(gelesen));
    }

    void textImKasten_data()
    {
        QTest::addColumn<QString>("attribute"); // of the text, in mm, besides x="0" y="0"
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("kleinste"); // size it is set in, in points
        QTest::addColumn<double>("groesste");
        QTest::addColumn<int>("zeilen");    // 0: not checked
        QTest::addColumn<double>("hoehe");  // of the box it ends up in
        QTest::addColumn<bool>("gekuerzt"); // ends in "…" rather than whole

        // Twelve short lines, each ending in a newline, so the text needs twelve lines however
        // wide the box is.
        QString zwoelf;
        for (int i = 1; i <= 12; ++i)
            zwoelf += u"Zeile %1 der Bemerkung\n"_s.arg(i);
        // 10 pt fits the short name in 60 mm, so it stays at 10 pt on one line.
        QTest::newRow("passt wie gesetzt")
            << u"breite=\"60\" hoehe=\"6\""_s << u"Anna Muster"_s << 10.0 << 10.0 << 1 << 6.0 << false;
        // Sizes from 6 to 9.9 pt are accepted: smaller than the 10 pt default, but not below 6.
        QTest::newRow("zu breit: kleiner in einer Zeile")
            << u"breite=\"30\" hoehe=\"5\""_s << u"Maximiliane Leutheusser"_s << 6.0 << 9.9 << 1 << 5.0 << false;
        QTest::newRow("auch in 6 Punkt zu breit: umbrochen, wo der Kasten zwei Zeilen fasst")
            << u"breite=\"30\" hoehe=\"9\""_s << u"Maximiliane Friederike Leutheusser-Schnarrenberger"_s << 6.0 << 9.9
            << 0 << 9.0 << false;
        QTest::newRow("umbrochen und kleiner, kein Wort fällt weg")
            << u"breite=\"25\" hoehe=\"9\" schrift=\"DejaVu Sans Mono\" umbruch=\"ja\""_s
            << u"aaaa bbbb cccc dddd eeee ffff"_s << 6.0 << 9.9 << 2 << 9.0 << false;
        QTest::newRow("ein Wort wird kleiner statt geteilt")
            << u"breite=\"45\" hoehe=\"9\" umbruch=\"ja\""_s << u"maximiliane.leutheusser@beispiel.de"_s << 6.0 << 9.9
            << 1 << 9.0 << false;
        // Twelve lines at 6 pt take about 29.6 mm, about 2.47 mm a line, so the box grows from 10
        // mm to that within its maxhoehe of 40.
        QTest::newRow("maxhoehe: der Kasten wächst in 6 Punkt")
            << u"breite=\"100\" hoehe=\"10\" maxhoehe=\"40\" umbruch=\"ja\""_s << zwoelf << 6.0 << 6.0 << 12 << 29.6
            << false;
        // maxhoehe 20 is below the 29.6 mm that twelve lines need at 6 pt, so the box stops at 20
        // and the size falls below 6 pt.
        QTest::newRow("maxhoehe reicht nicht: kleiner als 6 Punkt")
            << u"breite=\"100\" hoehe=\"10\" maxhoehe=\"20\" umbruch=\"ja\""_s << zwoelf << 1.0 << 5.9 << 12 << 20.0
            << false;
        QTest::newRow("ohne maxhoehe: kleiner als 6 Punkt")
            << u"breite=\"100\" hoehe=\"10\""_s << zwoelf << 1.0 << 5.9 << 12 << 10.0 << false;
        // 400 words cannot fit a 20 × 3 mm box even at 1 pt, so the text is cut and ends in an
        // ellipsis; its lines are not counted.
        QTest::newRow("selbst 1 Punkt zu groß: am Ende …")
            << u"breite=\"20\" hoehe=\"3\""_s << u"Wort "_s.repeated(400) << 1.0 << 1.0 << 0 << 3.0 << true;
    }

    // A text never leaves its box and loses no word: smaller down to 6 pt,
    // then more lines, then a taller box where the report allows it, and
    // only then smaller than 6 pt; what not even 1 pt holds ends in "…".
    void textImKasten()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(double, kleinste);
        QFETCH(double, groesste);
        QFETCH(int, zeilen);
        QFETCH(double, hoehe);
        QFETCH(bool, gekuerzt);
        const Berichtsdokument d =
            Berichtsdokument::setze(Vorlage(u"<text x=\"0\" y=\"0\" %1 farbe=\"#123456\">{T}</text>"_s.arg(attribute)),
                                    MitParametern({{u"T"_s, text}}));
        const Seitenaufzeichnung seite = Seitenaufzeichnung::von(d);
        QVERIFY(!seite.texte.isEmpty());

        // The box from the corner of the margins; its width from the attributes.
        const double breite = QRegularExpression(u"breite=\"([\\d.]+)\""_s).match(attribute).captured(1).toDouble();
        // 10, 10 is the corner of the margins in millimetres from the paper's corner.
        const QRectF kasten(10, 10, breite, hoehe);
        QMap<double, QString> zeilentexte; // by baseline
        for (const Seitenaufzeichnung::Text& t : seite.texte) {
            QCOMPARE(t.farbe, QColor(0x12, 0x34, 0x56));
            // 0.05 mm on each side and 0.1 mm at the bottom allow for rounding of the recorded
            // rectangles.
            QVERIFY2(kasten.adjusted(-0.05, -0.05, 0.05, 0.1).contains(t.rechteck),
                     qPrintable(u"%1 in %2,%3 %4x%5"_s.arg(t.text)
                                    .arg(t.rechteck.x())
                                    .arg(t.rechteck.y())
                                    .arg(t.rechteck.width())
                                    .arg(t.rechteck.height())));
            QVERIFY2(t.punkte >= kleinste - 0.05 && t.punkte <= groesste + 0.05, qPrintable(QString::number(t.punkte)));
            // Pieces are grouped by bottom edge rounded to 0.1 mm, e.g. 15.04 and 15.01 both
            // become 15.0; the map's ordered keys then read the lines top to bottom.
            zeilentexte[std::round(t.rechteck.bottom() * 10) / 10] += t.text;
        }
        if (zeilen > 0)
            QCOMPARE(zeilentexte.size(), zeilen);
        // Every character in its order; where the lines broke does not count.
        const auto ohneLeerraum = [](QString t) { return t.remove(QRegularExpression(u"\\s"_s)); };
        const QString gesetzt = ohneLeerraum(QStringList(zeilentexte.values()).join(QString()));
        if (gekuerzt) {
            QVERIFY2(gesetzt.endsWith(u'…'), qPrintable(gesetzt.right(40)));
            // With the ellipsis removed, the rest must be a prefix of the input without
            // whitespace: nothing skipped, only the tail cut off.
            QVERIFY(ohneLeerraum(text).startsWith(gesetzt.chopped(1)));
        } else {
            QCOMPARE(gesetzt, ohneLeerraum(text));
        }
        // A grown box is as high as its lines, to the text's last line.
        if (hoehe > QRegularExpression(u"hoehe=\"([\\d.]+)\""_s).match(attribute).captured(1).toDouble())
            QVERIFY2(std::abs(zeilentexte.lastKey() - kasten.bottom()) < 0.5,
                     qPrintable(QString::number(zeilentexte.lastKey())));
    }

    // A grown text takes what lies below it down with it; the shaded box
    // around it and the bar beside it grow along; what lies beside it stays.
    void wachsenderKastenSchiebt()
    {
        QString zwoelf;
        for (int i = 1; i <= 12; ++i)
            zwoelf += u"Zeile %1\n"_s.arg(i);
        // In mm from the margin: a red-framed box from 20 to 40, a bar along its left edge, the
        // growing text from 22 to 38, a text beside at x 120, one below at 45 and a line at 52.
        const QString inhalt =
            u"<rechteck x=\"0\" y=\"20\" breite=\"100\" hoehe=\"20\" rahmen=\"#ff0000\"/>"
            "<linie x1=\"0\" y1=\"20\" x2=\"0\" y2=\"40\"/>"
            "<text x=\"5\" y=\"22\" breite=\"90\" hoehe=\"16\" maxhoehe=\"60\" umbruch=\"ja\">{Memo}</text>"
            "<text x=\"120\" y=\"25\" breite=\"50\" hoehe=\"5\">Daneben</text>"
            "<text x=\"0\" y=\"45\" breite=\"50\" hoehe=\"5\">Darunter</text>"
            "<linie x1=\"0\" y1=\"52\" x2=\"100\" y2=\"52\"/>"_s;
        const auto setze = [&](const QString& memo) {
            return Seitenaufzeichnung::von(
                Berichtsdokument::setze(Vorlage(inhalt), MitParametern({{u"Memo"_s, memo}})));
        };
        const Seitenaufzeichnung kurz = setze(u"Zwei\nZeilen"_s);
        const Seitenaufzeichnung lang = setze(zwoelf);

        // Gives -1 unless the text was recorded exactly once, so a missing or doubled text fails
        // the comparisons.
        const auto oben = [](const Seitenaufzeichnung& s, const QString& text) {
            const auto t = s.finde(text);
            return t.size() == 1 ? t.first().rechteck.top() : -1.0;
        };
        // Unmoved while the text fits.
        QCOMPARE(kurz.kaesten.size(), 1);
        // The 10 mm margin is added: the box at y 20 lies at 30 on the page.
        QCOMPARE(kurz.kaesten.first().rechteck, QRectF(10, 30, 100, 20));
        const double wuchs = oben(lang, u"Darunter"_s) - oben(kurz, u"Darunter"_s);
        // The growth is only bounded, not exact: twelve lines need more than the 16 mm box and
        // less than its 60 mm limit.
        QVERIFY2(wuchs > 10 && wuchs < 30, qPrintable(QString::number(wuchs)));
        QCOMPARE(oben(lang, u"Daneben"_s), oben(kurz, u"Daneben"_s));
        QCOMPARE(lang.kaesten.size(), 1);
        // The box and bar grow by wuchs and the line below moves by it: 52 + 10 margin = 62, plus
        // wuchs.
        QCOMPARE(lang.kaesten.first().rechteck, QRectF(10, 30, 100, 20 + wuchs));
        QCOMPARE(lang.linien.size(), 2);
        QCOMPARE(lang.linien[0], QLineF(10, 30, 10, 50 + wuchs));
        QCOMPARE(lang.linien[1], QLineF(10, 62 + wuchs, 110, 62 + wuchs));
        // Every line of the remark, the last one at the bottom of its grown box.
        const auto letzte = lang.finde(u"Zeile 12"_s);
        QCOMPARE(letzte.size(), 1);
        // The text box ends at 22 + 16 = 38, plus 10 margin gives 48, plus the growth.
        QVERIFY(std::abs(letzte.first().rechteck.bottom() - (48 + wuchs)) < 0.5);
        // One match for Zeile 1 while Zeile 10 to 12 exist means finde is expected to match the
        // whole text.
        QCOMPARE(lang.finde(u"Zeile 1"_s).size(), 1);
    }

    void seitenumbruch_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("berichtsfuss");
        QTest::addColumn<int>("seiten");
        const QString passt = u"<berichtsfuss hoehe=\"7\"/>"_s; // exactly the 7 mm left under 24 rows
        const QString zuHoch = u"<berichtsfuss hoehe=\"7.5\"/>"_s;
        // With no rows the header, footer and report footer still make one page.
        QTest::newRow("keine Zeilen") << 0 << passt << 1;
        QTest::newRow("eine Seite voll") << 24 << passt << 1;
        // 7.5 mm exceeds the 7 mm left under 24 rows, so the report footer goes to a second page.
        QTest::newRow("Fuss passt nicht mehr") << 24 << zuHoch << 2;
        QTest::newRow("eine Zeile mehr") << 25 << passt << 2;
        // A null report footer leaves Liste without one; 48 rows fill exactly two pages of 24.
        QTest::newRow("zwei Seiten voll") << 48 << QString() << 2;
        QTest::newRow("drei Seiten") << 49 << QString() << 3;
        // A band taller than a page still goes out, on a page of its own.
        QTest::newRow("Fuss hoeher als eine Seite") << 1 << u"<berichtsfuss hoehe=\"400\"/>"_s << 2;
    }

    void seitenumbruch()
    {
        QFETCH(int, zeilen);
        QFETCH(QString, berichtsfuss);
        QFETCH(int, seiten);
        const Testberichtsdaten daten = Zeilen(zeilen);
        Berichtsdokument::Eingaben e = MitParametern({});
        // The source is found under the name the detail band asks for, Rahmen.
        e.daten.insert(u"Rahmen"_s, &daten);
        QList<int> gemacht;
        // seiteGemacht collects the number of each page filled during setze.
        e.seiteGemacht = [&](int seite) { gemacht << seite; };
        const Berichtsdokument d = Berichtsdokument::setze(Vorlage(Liste(berichtsfuss)), e);
        QCOMPARE(d.seitenzahl(), seiten);
        // Only the page the preview shows first is filled before the document is handed out.
        QCOMPARE(gemacht, QList<int>{1});
    }

    // A page is filled from the rows as they were when the run began, when it
    // is drawn, and reads only its own rows: a long list never holds all its pictures.
    void seitenErstBeimZeichnen()
    {
        QTemporaryDir ordner;
        QList<int> gelesen;
        auto daten = std::make_unique<Testberichtsdaten>(Zeilen(60));
        // beimLesen reports each row index read, counted from 0: 23 is the 24th row, the last on
        // page one.
        daten->beimLesen = [&](int zeile) { gelesen << zeile; };
        Berichtsdokument::Eingaben e = MitParametern({});
        e.daten.insert(u"Rahmen"_s, daten.get());
        const Berichtsdokument d = Berichtsdokument::setze(Vorlage(Liste()), e);
        QCOMPARE(d.seitenzahl(), 3);
        QCOMPARE(*std::max_element(gelesen.cbegin(), gelesen.cend()), 23);

        // The source is destroyed before drawing, so the later pages must be drawn without it.
        daten.reset();
        gelesen.clear();
        (void)d.seitenbild(2, 30);
        QCOMPARE(*std::min_element(gelesen.cbegin(), gelesen.cend()), 48);
        QCOMPARE(*std::max_element(gelesen.cbegin(), gelesen.cend()), 59);

        const QString pdf = ordner.filePath(u"liste.pdf"_s);
        // An empty title is accepted as well.
        QVERIFY(d.schreibePdf(pdf, {}));
        // Page 3 of the PDF holds the last row, printed as Zeile 60.
        QVERIFY(PdfText(pdf, 3).contains(u"Zeile 60"_s));
    }

    // Header and footer with the page numbers on each page, rows in order, report footer at the end.
    void listeUeberDreiSeiten()
    {
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(u"liste.pdf"_s);
        const Testberichtsdaten daten = Zeilen(60);
        Berichtsdokument::Eingaben e = MitParametern({});
        e.daten.insert(u"Rahmen"_s, &daten);
        const Berichtsdokument d = Berichtsdokument::setze(Vorlage(Liste()), e);
        QVERIFY(d.schreibePdf(pdf, {}));
        QCOMPARE(LiesPdfInfo(pdf).seiten, 3);

        // Word boundaries keep Zeile 1 from matching inside Zeile 10 to 19.
        const auto hat = [](const QString& text, const QString& was) {
            return QRegularExpression(u"\\b"_s + QRegularExpression::escape(was) + u"\\b"_s).match(text).hasMatch();
        };
        // First and last row on each page: 24 rows a page, the remaining twelve on page three.
        const int erste[] = {1, 25, 49};
        const int letzte[] = {24, 48, 60};
        for (int seite = 1; seite <= 3; ++seite) {
            const QString text = PdfText(pdf, seite);
            QVERIFY2(text.contains(u"Rahmenliste vom 03.03.2011"_s), qPrintable(text));
            QVERIFY2(text.contains(u"Seite %1 von 3"_s.arg(seite)), qPrintable(text));
            for (int z = 1; z <= 60; ++z) {
                const bool hier = z >= erste[seite - 1] && z <= letzte[seite - 1];
                QVERIFY2(hat(text, u"Zeile %1"_s.arg(z)) == hier,
                         qPrintable(u"Seite %1, Zeile %2"_s.arg(seite).arg(z)));
            }
            QCOMPARE(text.contains(u"Ende der Liste"_s), seite == 3);
            // The rows keep their order down the page.
            QVERIFY(text.indexOf(u"Zeile %1"_s.arg(erste[seite - 1])) <
                    text.indexOf(u"Zeile %1"_s.arg(letzte[seite - 1])));
        }
    }

    void fehlendeDatenverbindung()
    {
        try {
            // Liste has a detail band on Rahmen but no source is given, so setze must throw Fehler
            // instead of returning.
            Berichtsdokument::setze(Vorlage(Liste()), MitParametern({}));
            QFAIL("ohne Datenverbindung gesetzt");
        } catch (const Fehler& f) {
            QCOMPARE(
                f.text(),
                u"Der Bericht \"B\" braucht die Datenverbindung \"Rahmen\", die das Programm ihm nicht übergeben hat."_s);
        }
    }

    void bilder_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("logo"); // the parameter "Logo"
        QTest::addColumn<bool>("rot");

        const auto bild = [](const QString& quelle) {
            return u"<bild x=\"20\" y=\"20\" breite=\"40\" hoehe=\"40\" %1/>"_s.arg(quelle);
        };
        // Inside a 60 mm detail band the picture comes from the field Bild of the source's single
        // row.
        const QString ausFeld = u"<detail daten=\"Rahmen\" hoehe=\"60\">"_s + bild(u"feld=\"Bild\""_s) + u"</detail>"_s;
        // Logo.bmp is written only into the program folder, Logo.png only into the work folder.
        QTest::newRow("BMP im Programmverzeichnis") << bild(u"datei=\"Logo.bmp\""_s) << QString() << true;
        QTest::newRow("PNG im Arbeitsverzeichnis") << bild(u"datei=\"Logo.png\""_s) << QString() << true;
        // Beide.png is red in the program folder and blue in the work folder; red shows the
        // program folder is searched first.
        QTest::newRow("Programmverzeichnis zuerst") << bild(u"datei=\"Beide.png\""_s) << QString() << true;
        QTest::newRow("JPEG mit vollem Pfad") << bild(u"datei=\"{Logo}\""_s) << u"JPEG"_s << true;
        QTest::newRow("SVG-Datei") << bild(u"datei=\"Logo.svg\""_s) << QString() << true;
        // The drawing name is built from {Logo} plus rahmen, giving Svgrahmen or Malerrahmen as
        // registered in bilder.
        QTest::newRow("Zeichnung aus SVG") << bild(u"zeichnung=\"{Logo}rahmen\""_s) << u"Svg"_s << true;
        QTest::newRow("Zeichnung des Programms") << bild(u"zeichnung=\"{Logo}rahmen\""_s) << u"Maler"_s << true;
        QTest::newRow("Bild aus dem Feld der Zeile") << ausFeld << u"rot"_s << true;
        QTest::newRow("fehlende Datei") << bild(u"datei=\"Fehlt.bmp\""_s) << QString() << false;
        // Without a Logo parameter {Logo} is empty, so the file name is empty.
        QTest::newRow("leerer Dateiname") << bild(u"datei=\"{Logo}\""_s) << QString() << false;
        QTest::newRow("Datei ist kein Bild") << bild(u"datei=\"Kaputt.bmp\""_s) << QString() << false;
        QTest::newRow("unbekannte Zeichnung") << bild(u"zeichnung=\"Gibtsnicht\""_s) << QString() << false;
        QTest::newRow("Feld ist kein Bild") << ausFeld << u"kaputt"_s << false;
        QTest::newRow("Feld ist leer") << ausFeld << QString() << false;
        // Through the checked picture path: nothing beyond its limits, no file an SVG names.
        QTest::newRow("SVG holt ein Bild aus einer Datei") << bild(u"datei=\"Fremd.svg\""_s) << QString() << false;
        QTest::newRow("Bild über der Grenze") << bild(u"datei=\"Riesig.png\""_s) << QString() << false;
        QTest::newRow("Feld mit einem Bild über der Grenze") << ausFeld << u"riesig"_s << false;
    }

    // A 2:1 red picture in a square box: fitted to the box's width, centred, the rest white.
    void bilder()
    {
        QFETCH(QString, inhalt);
        QFETCH(QString, logo);
        QFETCH(bool, rot);
        QTemporaryDir programm;
        QTemporaryDir arbeit;
        Schreibe(programm.filePath(u"Logo.bmp"_s), Bilddaten("BMP", Qt::red));
        Schreibe(arbeit.filePath(u"Logo.png"_s), Bilddaten("PNG", Qt::red));
        Schreibe(programm.filePath(u"Beide.png"_s), Bilddaten("PNG", Qt::red));
        Schreibe(arbeit.filePath(u"Beide.png"_s), Bilddaten("PNG", Qt::blue));
        Schreibe(arbeit.filePath(u"Logo.jpg"_s), Bilddaten("JPEG", Qt::red));
        Schreibe(programm.filePath(u"Logo.svg"_s), RotesSvg);
        Schreibe(programm.filePath(u"Kaputt.bmp"_s), "BM kein Bild");
        // Qt's renderer would draw the red bitmap this names.
        Schreibe(programm.filePath(u"Fremd.svg"_s),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
                 "height=\"100\"><image width=\"200\" height=\"100\" xlink:href=\"" +
                     programm.filePath(u"Logo.bmp"_s).toUtf8() + "\"/></svg>");
        Schreibe(programm.filePath(u"Riesig.png"_s), UeberDerGrenze());

        Berichtszeichnungen zeichnungen;
        zeichnungen.registriere(u"Svgrahmen"_s, programm.filePath(u"Logo.svg"_s));
        zeichnungen.registriere(u"Malerrahmen"_s, QSizeF(2, 1),
                                [](QPainter& m, const QRectF& r) { m.fillRect(r, Qt::red); });
        // Bytes for the row's picture field: a red PNG, bytes that are no picture, the oversized
        // PNG, or nothing.
        const QByteArray feld = logo == "rot"_L1      ? Bilddaten("PNG", Qt::red)
                                : logo == "kaputt"_L1 ? QByteArray("kein Bild")
                                : logo == "riesig"_L1 ? UeberDerGrenze()
                                                      : QByteArray();
        // One row whose picture value is feld; the detail band reads it from the field Bild.
        const Testberichtsdaten daten({}, {QStringList()}, {feld});

        Berichtsdokument::Eingaben e = MitParametern({});
        if (!logo.isNull())
            e.parameter.insert(u"Logo"_s, logo == "JPEG"_L1 ? arbeit.filePath(u"Logo.jpg"_s) : logo);
        // The program folder is listed first, which the Beide.png row relies on.
        e.bildverzeichnisse = {programm.path(), arbeit.path()};
        e.zeichnungen = &zeichnungen;
        e.daten.insert(u"Rahmen"_s, &daten);
        const QImage seite = Berichtsdokument::setze(Vorlage(inhalt), e).seitenbild(0, Dpi);

        // The square spans 30 to 70 mm on paper; a 2:1 picture fitted to its 40 mm width is 20 mm
        // high, from 40 to 60 mm around 50. Points at 32, 50 and 68 mm lie inside the picture near
        // both ends.
        const QColor erwartet = rot ? QColor(Qt::red) : QColor(Qt::white);
        QVERIFY2(Nahe(Farbe(seite, 50, 50), erwartet), qPrintable(Farbe(seite, 50, 50).name()));
        QVERIFY2(Nahe(Farbe(seite, 32, 50), erwartet), qPrintable(Farbe(seite, 32, 50).name()));
        QVERIFY2(Nahe(Farbe(seite, 68, 50), erwartet), qPrintable(Farbe(seite, 68, 50).name()));
        // Above and below the picture the square box stays empty.
        QCOMPARE(Farbe(seite, 50, 35), QColor(Qt::white));
        QCOMPARE(Farbe(seite, 50, 65), QColor(Qt::white));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order, each test once
// per row of its _data slot.
QTEST_MAIN(TestBerichtsdokument)
#include "tst_berichtsdokument.moc"
