// Reading report project files: a good file as the engine sees it, and damaged
// files, each refused with a German message naming the file, line and column.

#include "platform/berichtsleser.h"
#include "platform/fehler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Art = Textvorlage::Art;

// Collects the kinds of a template's pieces in order, so a test can check how a text was split
// into literal text, parameters, fields and page variables without comparing each piece's content.
QList<Art> Arten(const Textvorlage& v)
{
    QList<Art> arten;
    for (const auto& s : v.stuecke)
        arten << s.art;
    return arten;
}

// The message of a refused text, empty when it was read.
QString Fehlertext(const QString& text)
{
    try {
        // The path is never opened; it only appears in the message, and beschaedigteDatei expects
        // exactly this path in every message prefix.
        LeseBerichtsprojektText(text, u"/opt/veloka/RPTest.rav"_s);
    } catch (const Fehler& f) {
        return f.text();
    }
    return {};
}

} // namespace

class TestBerichtsleser final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guteDatei()
    {
        const QString pfad = QStringLiteral(VELOKA_TESTDATEN "/probe.rav");

        // The project's unit (Zoll) and each report's unit are kept apart: Blatt sets its own
        // centimetres, while Liste sets none and keeps an empty einheit.
        const Berichtsprojektinhalt p = LeseBerichtsprojekt(pfad);
        QCOMPARE(p.datei, pfad);
        QCOMPARE(p.version, 1);
        QCOMPARE(p.einheit, Berichtseinheit::Zoll);
        QCOMPARE(p.berichte.size(), 2);
        QVERIFY(!p.bericht(u"blatt"_s)); // names as written

        // Lookup is by the exact name, so "blatt" found nothing above; the result tests false for
        // an unknown name and is dereferenced only for names the file holds.
        const Berichtsvorlage& blatt = *p.bericht(u"Blatt"_s);
        QCOMPARE(blatt.einheit, Berichtseinheit::Zentimeter);
        QCOMPARE(blatt.lage, QPageLayout::Landscape);
        QCOMPARE(blatt.rand, QMarginsF(1.5, 2, 1.5, 1.5));
        QCOMPARE(blatt.blatt.size(), 5);
        const Berichtselement& text = blatt.blatt[0];
        QCOMPARE(text.kasten, QRectF(1, 2, 10, 1));
        QCOMPARE(text.schrift, u"DejaVu Serif"_s);
        QCOMPARE(text.groesse, 14.0);
        QVERIFY(text.fett && !text.kursiv && text.umbruch);
        QCOMPARE(text.ausrichtung, Qt::AlignRight | Qt::AlignBottom);
        // This colour is not fixed but comes from a template holding a single parameter piece;
        // fixed colours are read into farbe.fest instead, as on the line element below.
        QVERIFY(text.farbe.ausText);
        QCOMPARE(Arten(*text.farbe.ausText), QList<Art>{Art::Parameter});
        // Lines lose their indentation; doubled braces stand for themselves.
        QCOMPARE(Arten(text.text), (QList<Art>{Art::Text, Art::Parameter, Art::Text, Art::Parameter}));
        // Text pieces carry the literal text between references, including the newline from the
        // file, while the parameter piece carries the bare name Datum without braces.
        QCOMPARE(text.text.stuecke[0].text, u"Größe "_s);
        QCOMPARE(text.text.stuecke[2].text, u"\n{wörtlich} am "_s);
        QCOMPARE(text.text.stuecke[3].text, u"Datum"_s);

        QCOMPARE(blatt.blatt[1].linie, QLineF(0, 3, 19, 3));
        QCOMPARE(blatt.blatt[1].farbe.fest, QColor(0x33, 0x66, 0x99));
        QCOMPARE(blatt.blatt[2].fuellung.fest, QColor(0xC0, 0xC0, 0xC0));
        // An alpha of 0 means the rectangle's frame colour is fully transparent, while its fill is
        // a fixed grey.
        QCOMPARE(blatt.blatt[2].rahmen.fest.alpha(), 0);
        // Pictures are told apart by source: a file name that is fixed text only, or a drawing
        // whose name is built from text plus a parameter.
        QCOMPARE(blatt.blatt[3].quelle, Berichtselement::Bildquelle::Datei);
        QCOMPARE(blatt.blatt[3].bildname.festerText(), u"LogoDat.bmp"_s);
        QCOMPARE(blatt.blatt[4].quelle, Berichtselement::Bildquelle::Zeichnung);
        QCOMPARE(Arten(blatt.blatt[4].bildname), (QList<Art>{Art::Text, Art::Parameter}));

        const Berichtsvorlage& liste = *p.bericht(u"Liste"_s);
        QVERIFY(!liste.einheit);
        // Bands written in the file are set and the absent report header stays empty; a band
        // written without elements still exists with an empty element list, as seitenfuss shows
        // below.
        QVERIFY(liste.seitenkopf && liste.detail && liste.seitenfuss && !liste.berichtskopf);
        // The page header text alternates literal text with the page variables Seite, Seiten and
        // Heute, each its own piece kind.
        QCOMPARE(Arten(liste.seitenkopf->elemente[0].text),
                 (QList<Art>{Art::Text, Art::Seite, Art::Text, Art::Seiten, Art::Text, Art::Heute}));
        // The detail band names its data connection and height; its elements may use a field, held
        // as a Feld piece with the field name as text, or a picture taken from a field.
        QCOMPARE(liste.detail->daten, u"RahmenQuery"_s);
        QCOMPARE(liste.detail->hoehe, 0.5);
        QCOMPARE(liste.detail->elemente[0].text.stuecke[0].art, Art::Feld);
        QCOMPARE(liste.detail->elemente[0].text.stuecke[0].text, u"Rahmenhoehe"_s);
        QCOMPARE(liste.detail->elemente[1].feld, u"Bild"_s);
        QVERIFY(liste.seitenfuss->elemente.isEmpty());
    }

    // An editor that saves Windows-1252 instead of UTF-8 still gives the umlauts.
    void dateiInWindows1252()
    {
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(u"alt.rav"_s));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // Written as raw bytes, not through QString, so the file holds these single-byte codes
        // unconverted and only the reader's decoding can produce the name expected on the next
        // line.
        datei.write("<berichtsprojekt version=\"1\"><bericht name=\"\x84Gr\xF6\xDF\x65\x93 \x80\"/></berichtsprojekt>");
        datei.close();
        QCOMPARE(LeseBerichtsprojekt(datei.fileName()).berichte.at(0).name, u"„Größe“ €"_s);
    }

    void unlesbareDatei()
    {
        QTemporaryDir ordner;
        try {
            // A directory cannot be read as a file; the message names the path as given and,
            // unlike parse errors, carries no line or column.
            LeseBerichtsprojekt(ordner.path());
            QFAIL("ein Verzeichnis wurde gelesen");
        } catch (const Fehler& f) {
            QCOMPARE(f.text(), u"Die Berichtsdatei \"%1\" kann nicht gelesen werden."_s.arg(ordner.path()));
        }
    }

    void beschaedigteDatei_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte"); // 0: not checked (the XML parser's own place)
        QTest::addColumn<QString>("was");

        const auto projekt = [](const char* innen) {
            return u"<berichtsprojekt version=\"1\">\n<bericht name=\"B\">\n"_s + QString::fromUtf8(innen) +
                   u"\n</bericht>\n</berichtsprojekt>\n"_s;
        };
        QTest::newRow("Tags passen nicht") << projekt("<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\">a</txt>") << 3
                                           << 0 << u"Anfangs- und End-Tag passen nicht zusammen."_s;
        QTest::newRow("Datei endet vorzeitig") << u"<berichtsprojekt version=\"1\">\n<bericht name=\"B\">\n"_s << 3 << 0
                                               << u"Die Datei endet, bevor alle Elemente geschlossen sind."_s;
        QTest::newRow("leere Datei") << u"\n"_s << 1 << 1 << u"Die Datei ist leer."_s;
        QTest::newRow("falsche Wurzel") << u"<?xml version=\"1.0\"?>\n<bericht name=\"B\"/>"_s << 2 << 1
                                        << u"Das äußerste Element muss <berichtsprojekt> heißen, nicht <bericht>."_s;
        QTest::newRow("ohne Version") << u"<berichtsprojekt>\n</berichtsprojekt>"_s << 1 << 1
                                      << u"Dem Element <berichtsprojekt> fehlt das Attribut version."_s;
        // The column points at the attribute's name: two spaces, the '<', the 15 letters of
        // berichtsprojekt and a space put version at column 20.
        QTest::newRow("neuere Version") << u"\n  <berichtsprojekt version=\"2\"/>"_s << 2 << 20
                                        << u"Die Datei hat Version 2; dieses Programm liest Dateien bis Version 1."_s;
        QTest::newRow("unbekanntes Element")
            << projekt("  <kreis x=\"1\"/>") << 3 << 3 << u"Unbekanntes Element <kreis> in <bericht>."_s;
        // The attribute's own place, on the third line of its tag.
        QTest::newRow("unbekanntes Attribut")
            << projekt("<text x=\"0\" y=\"0\"\n      breite=\"1\" hoehe=\"1\"\n      breit=\"2\">a</text>") << 5 << 7
            << u"Unbekanntes Attribut breit im Element <text>."_s;
        // A missing attribute has no place of its own, so the start of its element, column 1, is
        // named instead.
        QTest::newRow("fehlendes Attribut") << projekt("<rechteck x=\"0\" y=\"0\" hoehe=\"1\"/>") << 3 << 1
                                            << u"Dem Element <rechteck> fehlt das Attribut breite."_s;
        // Comma and dot are both accepted as decimal marks elsewhere (1,5 and 420.5), but 1.2.3 is
        // no number; y1 begins at column 15.
        QTest::newRow("keine Zahl") << projekt("<linie x1=\"0\" y1=\"1.2.3\" x2=\"1\" y2=\"1\"/>") << 3 << 15
                                    << u"Das Attribut y1 braucht eine Zahl wie 1,5, nicht \"1.2.3\"."_s;
        QTest::newRow("negative Breite") << projekt("<rechteck x=\"0\" y=\"0\" breite=\"-1\" hoehe=\"1\"/>") << 3 << 23
                                         << u"Das Attribut breite darf nicht negativ sein (-1)."_s;
        QTest::newRow("unbekannte Farbe")
            << projekt("<linie x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" farbe=\"clHellblau\"/>") << 3 << 36
            << u"Das Attribut farbe braucht eine Farbe wie clBlack, clNavy, eine Zahl oder #rrggbb, nicht \"clHellblau\"."_s;
        QTest::newRow("ja oder nein") << projekt(
                                             "<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\" fett=\"true\">a</text>")
                                      << 3 << 40 << u"Das Attribut fett braucht ja oder nein, nicht \"true\"."_s;
        QTest::newRow("unbekannte Lage")
            << projekt("<seite lage=\"schief\"/>") << 3 << 8
            << u"Das Attribut lage braucht einen dieser Werte: hoch, quer; nicht \"schief\"."_s;
        // Only the list of allowed units is checked here; einheit begins at column 30, after
        // berichtsprojekt and version="1".
        QTest::newRow("unbekannte Einheit")
            << u"<berichtsprojekt version=\"1\" einheit=\"Elle\"/>"_s << 1 << 30 << u"cm, mm, in"_s;
        QTest::newRow("Bericht doppelt")
            << u"<berichtsprojekt version=\"1\">\n<bericht name=\"B\"/>\n<bericht name=\"B\"/>\n</berichtsprojekt>"_s
            << 3 << 10 << u"Der Bericht \"B\" steht zweimal in der Datei."_s;
        QTest::newRow("Band doppelt") << projekt("<seitenkopf hoehe=\"1\"/>\n<seitenkopf hoehe=\"1\"/>") << 4 << 1
                                      << u"Das Element <seitenkopf> steht zweimal im Bericht \"B\"."_s;
        // Unlike seitenkopf, which is read with hoehe alone, a detail band without daten is
        // refused at its element's start.
        QTest::newRow("Detail ohne Daten")
            << projekt("<detail hoehe=\"1\"/>") << 3 << 1 << u"Dem Element <detail> fehlt das Attribut daten."_s;
        QTest::newRow("Klammer offen") << projekt("\n<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\">{Datum</text>") << 4
                                       << 1 << u"Eine geschweifte Klammer { ist nicht geschlossen: \"{Datum\"."_s;
        QTest::newRow("unbekannte Variable")
            << projekt("<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\">{#Sieten}</text>") << 3 << 1
            << u"Unbekannte Variable {#Sieten}; es gibt {#Seite}, {#Seiten} und {#Heute}."_s;
        QTest::newRow("Feld außerhalb des Details")
            << projekt("<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\">{Feld:Hersteller}</text>") << 3 << 1
            << u"{Feld:Hersteller}: Felder einer Datenverbindung gibt es nur im Band <detail>."_s;
        QTest::newRow("Bild ohne Quelle")
            << projekt("<bild x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\"/>") << 3 << 1
            << u"Das Element <bild> braucht genau eines der Attribute datei, zeichnung oder feld."_s;
        // Stray text is quoted without its leading spaces, yet its column, 3, is where those two
        // spaces end.
        QTest::newRow("Text an falscher Stelle")
            << projekt("  Hallo") << 3 << 3 << u"Hier darf kein Text stehen: \"Hallo\"."_s;
        // The seitenfuss start tag takes 22 columns, so maxhoehe in the nested text lands at
        // column 62; on a text standing directly in the report the same attribute is allowed.
        QTest::newRow("maxhoehe in einem Band")
            << projekt("<seitenfuss hoehe=\"1\"><text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\" maxhoehe=\"2\">a</text>"
                       "</seitenfuss>")
            << 3 << 62 << u"Das Attribut maxhoehe gibt es nur für Texte, die direkt im Bericht stehen"_s;
        // With hoehe 2, a maxhoehe of 1,5 is smaller and refused at maxhoehe's column 40.
        QTest::newRow("maxhoehe kleiner als hoehe")
            << projekt("<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"2\" maxhoehe=\"1,5\">a</text>") << 3 << 40
            << u"Das Attribut maxhoehe darf nicht kleiner sein als hoehe."_s;
        // Markup inside a text counts as an unknown element of <text>, placed at its '<' in column
        // 41, right after the a at column 40.
        QTest::newRow("Element im Text") << projekt("<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\">a<b/>c</text>") << 3
                                         << 41 << u"Unbekanntes Element <b> in <text>."_s;
        // Nothing larger than a page reaches the drawing (the largest page, A3, is 42 cm long).
        QTest::newRow("Lage weit draußen")
            << projekt("<text x=\"1e20\" y=\"0\" breite=\"1\" hoehe=\"1\">a</text>") << 3 << 7
            << u"Das Attribut x muss zwischen -42 und 42 liegen (so lang ist die größte Seite, A3, in cm), nicht "
               "\"1e20\"."_s;
        // -42,5 lies just past the lower limit of -42 cm; only the quoted value is checked.
        QTest::newRow("Lage weit links") << projekt("<linie x1=\"-42,5\" y1=\"0\" x2=\"1\" y2=\"1\"/>") << 3 << 8
                                         << u"nicht \"-42,5\""_s;
        // The project's unit mm scales the limit: 42 cm become 420, so 420.5 is refused.
        QTest::newRow("Breite in Millimetern")
            << u"<berichtsprojekt version=\"1\" einheit=\"mm\">\n<bericht name=\"B\">\n"
               "<rechteck x=\"0\" y=\"0\" breite=\"420.5\" hoehe=\"1\"/>\n</bericht>\n</berichtsprojekt>"_s
            << 3 << 23 << u"Das Attribut breite muss höchstens 420 sein (so lang ist die größte Seite, A3, in mm)"_s;
        // The report's own unit in overrides the project's; 42 cm / 2.54 = 16.535…, shown as
        // 16,54, so 17 is refused, with hoehe at column 19.
        QTest::newRow("Bandhöhe in Zoll")
            << u"<berichtsprojekt version=\"1\">\n<bericht name=\"B\" einheit=\"in\">\n<detail daten=\"D\" "
               "hoehe=\"17\"/>\n</bericht>\n</berichtsprojekt>"_s
            << 3 << 19 << u"höchstens 16,54 sein (so lang ist die größte Seite, A3, in Zoll), nicht \"17\"."_s;
        // Without any unit the limits are in centimetres; 1e308 is still a valid number but far
        // above 42.
        QTest::newRow("Rand") << projekt("<seite rand-links=\"1e308\"/>") << 3 << 8
                              << u"Das Attribut rand-links muss höchstens 42 sein"_s;
        // A5 across is 21 × 14,8 cm; rand-oben 7 plus rand-unten 7,8 gives exactly 14,8, and
        // leaving zero height already counts as nothing left.
        QTest::newRow("Ränder füllen die Seite")
            << projekt("<seite format=\"A5\" lage=\"quer\" rand-oben=\"7\" rand-unten=\"7,8\"/>") << 3 << 1
            << u"Die Ränder lassen von der Seite (21 × 14,8 cm) nichts übrig."_s;
        // Font size and line width are limited in points, 1000, whatever the length unit.
        QTest::newRow("Schriftgröße") << projekt(
                                             "<text x=\"0\" y=\"0\" breite=\"1\" hoehe=\"1\" groesse=\"6e7\">a</text>")
                                      << 3 << 40
                                      << u"Das Attribut groesse darf höchstens 1000 Punkt sein, nicht \"6e7\"."_s;
        QTest::newRow("Linienstärke") << projekt("<linie x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" staerke=\"1000,5\"/>") << 3
                                      << 36 << u"Das Attribut staerke darf höchstens 1000 Punkt sein"_s;
        // A long text where none belongs is named by its beginning.
        const QString lang = u"Anfang"_s + QString(200, u'x');
        // The 206 characters are quoted as the first 80 followed by an ellipsis.
        QTest::newRow("langer Text an falscher Stelle")
            << projekt(qPrintable(lang)) << 3 << 1 << u"Hier darf kein Text stehen: \"%1…\"."_s.arg(lang.first(80));
        // Long numbers are cut the same way: 500 ones are quoted as 80 and an ellipsis.
        QTest::newRow("lange Zahl") << projekt(qPrintable(u"<seite rand=\"%1\"/>"_s.arg(QString(500, u'1')))) << 3 << 8
                                    << u"nicht \"%1…\"."_s.arg(QString(80, u'1'));
    }

    void beschaedigteDatei()
    {
        QFETCH(QString, text);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(QString, was);
        // When the text was read, meldung is empty, so the prefix check fails and prints nothing
        // useful but still marks the row as failed.
        const QString meldung = Fehlertext(text);
        // Every message starts with the fixed path, a line break and "Zeile N, "; the column is
        // checked only when the row gives one.
        QVERIFY2(meldung.startsWith(
                     u"Die Berichtsdatei \"/opt/veloka/RPTest.rav\" ist fehlerhaft.\nZeile %1, "_s.arg(zeile)),
                 qPrintable(meldung));
        if (spalte > 0)
            QVERIFY2(meldung.contains(u"Zeile %1, Spalte %2: "_s.arg(zeile).arg(spalte)), qPrintable(meldung));
        QVERIFY2(meldung.contains(was), qPrintable(meldung));
    }
};

QTEST_GUILESS_MAIN(TestBerichtsleser)
#include "tst_berichtsleser.moc"
