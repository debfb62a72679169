// Which value stands where on every report of the two shipped project files,
// read from the drawn page: each parameter gets a value of its own, and each
// must stand in its own table row, at its own dimension line, under its own
// column; each sheet shows the figure of its gender and the frame of its
// kind. And the widest values a shop meets stay inside their boxes, clear of
// their neighbours and no smaller than 6 pt.

#include "platform/berichtsdokument.h"
#include "platform/berichtsleser.h"
#include "platform/berichtszeichnungen.h"
#include "platform/druckausgabe.h"
#include "reports/datenblattzeichnungen.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/ergebnisblattzeichnungen.h"
#include "reports/frmdruckeergebnis.h"
#include "reports/kundenstammblatt.h"
#include "settings/record/berechnungsparameter.h"
#include "settings/record/hilfebilder.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/seitenaufzeichnung.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Text = Seitenaufzeichnung::Text;

namespace {

const Berichtsprojektinhalt& Projekt(const QString& datei)
{
    static QHash<QString, Berichtsprojektinhalt> gelesen;
    if (!gelesen.contains(datei))
        gelesen.insert(datei, LeseBerichtsprojekt(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/") + datei));
    return gelesen[datei];
}

const Berichtszeichnungen& Zeichnungen()
{
    static const Berichtszeichnungen z = [] {
        Berichtszeichnungen r;
        RegistriereErgebnisblattZeichnungen(r);
        RegistriereDatenblattZeichnungen(r);
        return r;
    }();
    return z;
}

Berichtsdokument Setze(const Berichtsvorlage& vorlage, const QHash<QString, QString>& parameter,
                       const Berichtsdaten* daten = nullptr)
{
    Berichtsdokument::Eingaben e;
    e.parameter = parameter;
    e.zeichnungen = &Zeichnungen();
    e.heute = QDate(2026, 3, 7);
    if (daten) {
        e.daten.insert(u"RahmenDataSet"_s, daten);
        e.daten.insert(u"RahmenQuery"_s, daten);
    }
    return Berichtsdokument::setze(vorlage, e);
}

QString Ort(const QRectF& r)
{
    return u"(%1, %2) %3 x %4 mm"_s.arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// The one run of `text` on the page; a test failure when there is none or more.
Text Einmal(const Seitenaufzeichnung& seite, const QString& text)
{
    const QList<Text> treffer = seite.finde(text);
    if (treffer.size() != 1) {
        QStringList alle;
        for (const Text& t : seite.texte)
            alle << t.text;
        qWarning("\"%s\" steht %d-mal auf dem Blatt: %s", qPrintable(text), int(treffer.size()),
                 qPrintable(alle.join(u" | "_s)));
        return {};
    }
    return treffer.first();
}

// A value stands in the row of its caption: on its line, to its right, and
// no other caption of the list stands closer on its left.
QString ZeileFalsch(const Seitenaufzeichnung& seite, const QString& beschriftung, const QString& wert,
                    const QStringList& alleBeschriftungen)
{
    const Text b = Einmal(seite, beschriftung);
    const Text w = Einmal(seite, wert);
    if (b.text.isEmpty() || w.text.isEmpty())
        return u"%1 / %2 nicht genau einmal gefunden"_s.arg(beschriftung, wert);
    if (std::abs(b.rechteck.bottom() - w.rechteck.bottom()) > 0.3 || w.rechteck.left() < b.rechteck.right())
        return u"%1 steht bei %2, %3 bei %4"_s.arg(beschriftung, Ort(b.rechteck), wert, Ort(w.rechteck));
    for (const QString& andere : alleBeschriftungen) {
        if (andere == beschriftung)
            continue;
        for (const Text& a : seite.finde(andere)) {
            if (std::abs(a.rechteck.bottom() - w.rechteck.bottom()) < 0.3 && a.rechteck.right() <= w.rechteck.left() &&
                a.rechteck.right() > b.rechteck.right())
                return u"%1 steht näher bei %2 als %3"_s.arg(wert, andere, beschriftung);
        }
    }
    return {};
}

// The share of pixels of `a` and `b` (same size) that differ clearly.
double Abweichung(const QImage& a, const QImage& b)
{
    qsizetype anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            anders += std::abs(qGray(p) - qGray(q)) > 60 || std::abs(qRed(p) - qRed(q)) > 60 ||
                      std::abs(qBlue(p) - qBlue(q)) > 60;
        }
    return double(anders) / double(a.width() * a.height());
}

constexpr double Dpi = 100;

QImage Zeichnung(const QString& name, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHints(QPainter::Antialiasing);
    Zeichnungen().bild(name)->zeichne(maler, QRectF(QPointF(), QSizeF(groesse)));
    return bild;
}

struct Bildstelle {
    QRectF kasten;      // the picture's box on the paper, in mm
    QRectF mm;          // where the picture landed in it
    QString gezeigt;    // the drawing among `kandidaten` it looks most like
    double abstand = 1; // and how much it differs from it
};

// Every drawing a sheet shows (a picture box with zeichnung="..."), named by
// what it looks like: each box of the drawn page against each candidate drawn
// alone, so a report that names the wrong drawing is seen, whatever it names.
QList<Bildstelle> GezeigteZeichnungen(const Berichtsdokument& dokument, const Berichtsvorlage& vorlage,
                                      const QStringList& kandidaten)
{
    const QImage seite = dokument.seitenbild(0, Dpi);
    const double mm = MillimeterJe(vorlage.einheit.value_or(Berichtseinheit::Zentimeter));
    QList<Bildstelle> stellen;
    for (const Berichtselement& e : vorlage.blatt) {
        if (e.art != Berichtselement::Art::Bild || e.quelle != Berichtselement::Bildquelle::Zeichnung)
            continue;
        const QRectF kasten(QPointF(vorlage.rand.left(), vorlage.rand.top()) * mm + e.kasten.topLeft() * mm,
                            e.kasten.size() * mm);
        // Every candidate of one set has the same proportions.
        const QRectF ziel = Zeichnungen().bild(kandidaten.first())->eingepasst(kasten);
        const QRect pixel((ziel.topLeft() * Dpi / 25.4).toPoint(), (ziel.size() * Dpi / 25.4).toSize());
        const QImage ausschnitt = seite.copy(pixel);
        Bildstelle s{kasten, ziel, {}, 1};
        for (const QString& k : kandidaten) {
            const double a = Abweichung(ausschnitt, Zeichnung(k, pixel.size()));
            if (a < s.abstand) {
                s.abstand = a;
                s.gezeigt = k;
            }
        }
        stellen.append(s);
    }
    return stellen;
}

// The dimension lines and angle arcs of a sheet's frame drawing (id
// "mass_rl1", "winkel_gamma") as lines on the paper, in millimetres.
using Masselement = QList<QPointF>;

// An arc "M x1,y1 A r,r 0 large sweep x2,y2" as points a few degrees apart.
Masselement Bogen(const QString& d)
{
    static const QRegularExpression muster(
        u"M\\s*([-\\d.]+)[ ,]([-\\d.]+)\\s*A\\s*([\\d.]+)[ ,][\\d.]+\\s+[-\\d.]+\\s+([01])[ ,]?([01])[ ,]?\\s*([-\\d.]+)[ ,]([-\\d.]+)"_s);
    const QRegularExpressionMatch m = muster.match(d);
    if (!m.hasMatch())
        return {};
    const QPointF p1(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF p2(m.captured(6).toDouble(), m.captured(7).toDouble());
    const double r = m.captured(3).toDouble();
    const bool gross = m.captured(4) == "1"_L1;
    const bool positiv = m.captured(5) == "1"_L1;
    // The centre as SVG finds it from the two ends.
    const QPointF h = (p1 - p2) / 2;
    const double q = h.x() * h.x() + h.y() * h.y();
    double k = std::sqrt(std::max(0.0, (r * r - q) / q));
    if (gross == positiv)
        k = -k;
    const QPointF mitte = QPointF(k * h.y(), -k * h.x()) + (p1 + p2) / 2;
    const double von = std::atan2(p1.y() - mitte.y(), p1.x() - mitte.x());
    double um = std::atan2(p2.y() - mitte.y(), p2.x() - mitte.x()) - von;
    if (!positiv && um > 0)
        um -= 2 * M_PI;
    if (positiv && um < 0)
        um += 2 * M_PI;
    // Only its middle: its ends lie on the tubes it measures between, next to
    // the ends of other arcs; a label belongs at the middle.
    Masselement punkte;
    for (int i = 5; i <= 19; ++i) {
        const double w = von + um * i / 24;
        punkte << mitte + r * QPointF(std::cos(w), std::sin(w));
    }
    return punkte;
}

QHash<QString, Masselement> Masselemente(const QString& zeichnung, const QRectF& ziel)
{
    const QString datei = zeichnung == "Rahmen_Rennrad"_L1          ? u"rennrad"_s
                          : zeichnung == "Rahmen_MTB"_L1            ? u"mtb"_s
                          : zeichnung == "Rahmen_Fullsuspension"_L1 ? u"fullsuspension"_s
                                                                    : u"trekking"_s;
    const QString pfad = u":/ergebnisblatt/%1.svg"_s.arg(datei);
    const QSizeF box = QSvgRenderer(pfad).viewBoxF().size();
    const auto aufsBlatt = [&](QPointF p) {
        return QPointF(ziel.left() + p.x() / box.width() * ziel.width(),
                       ziel.top() + p.y() / box.height() * ziel.height());
    };
    QHash<QString, Masselement> elemente;
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        const QString id = a.value(u"id"_s).toString();
        Masselement linie;
        if (id.startsWith("mass_"_L1) && xml.name() == "line"_L1)
            linie = {{a.value(u"x1"_s).toDouble(), a.value(u"y1"_s).toDouble()},
                     {a.value(u"x2"_s).toDouble(), a.value(u"y2"_s).toDouble()}};
        else if (id.startsWith("winkel_"_L1))
            linie = Bogen(a.value(u"d"_s).toString());
        else
            continue;
        for (QPointF& p : linie)
            p = aufsBlatt(p);
        elemente.insert(id, linie);
    }
    return elemente;
}

double Abstand(QPointF p, const Masselement& e)
{
    double kleinster = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i + 1 < e.size(); ++i) {
        const QPointF d = e[i + 1] - e[i];
        const double t = std::clamp(QPointF::dotProduct(p - e[i], d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        const QPointF n = e[i] + t * d;
        kleinster = std::min(kleinster, std::hypot(p.x() - n.x(), p.y() - n.y()));
    }
    return kleinster;
}

// The distance of a text's box from a dimension: its corners and middle, whichever is nearest.
double Abstand(const QRectF& r, const Masselement& e)
{
    double kleinster = std::numeric_limits<double>::max();
    for (const QPointF p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                            QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())})
        kleinster = std::min(kleinster, Abstand(p, e));
    return kleinster;
}

// A main window that has computed a frame, each result with a value of its own.
class Sentinelfahrer final : public Ergebnisblatteingaben {
public:
    Sentinelfahrer(int geschlecht, int rahmentyp)
    {
        daten.Name = "Anna Sentinel";
        daten.Geschlecht = geschlecht;
        daten.Rahmentyp = rahmentyp;
        daten.Koerpergroesse = "1701";
        daten.Armlaenge = "602";
        daten.Unterarmlaenge = "303";
        daten.Innenbeinlaenge = "804";
        daten.Oberschlaenge = "405";
        daten.Unterschlaenge = "406";
        daten.Rumpflaenge = "507";
        daten.Schulterbreite = "308";
        for (std::size_t i = 0; i < AnzahlErgebnisse; ++i)
            label[i] = Ergebnisbeschreibungen()[i].winkel ? u"%1.%2°"_s.arg(50 + i).arg(i, 2, 10, QChar(u'0'))
                                                          : u"%1.%2 mm"_s.arg(300 + i).arg(i, 2, 10, QChar(u'0'));
    }

    TFahrerdaten fahrerdaten() const override { return daten; }
    QString labeltext(Ergebnis e) const override { return label[static_cast<std::size_t>(e)]; }
    bool druckvorschau() const override { return true; }
    void fokusAufNamen() override {}

    TFahrerdaten daten;
    std::array<QString, AnzahlErgebnisse> label;
};

// Result parameter, its short name in the table and on the drawing, its dimension's id.
struct Ergebniszeile {
    const char16_t* parameter;
    const char16_t* kurz;
    const char16_t* mass;
};
constexpr Ergebniszeile Ergebniszeilen[] = {
    {u"rh", u"rh", u"mass_rh"},        {u"Oberrohrlaenge", u"ol", u"mass_ol"},
    {u"rl", u"rl", u"mass_rl"},        {u"rl1", u"rl1", u"mass_rl1"},
    {u"sl", u"sl", u"mass_sl"},        {u"d", u"d", u"mass_d"},
    {u"c", u"c", u"mass_c"},           {u"f", u"f", u"mass_f"},
    {u"b", u"b", u"mass_b"},           {u"vl", u"vl", u"mass_vl"},
    {u"hl", u"hl", u"mass_hl"},        {u"rst", u"Rst", u"mass_Rst"},
    {u"w_a", u"α", u"winkel_alpha"},   {u"w_b", u"β", u"winkel_beta"},
    {u"w_d", u"δ", u"winkel_delta"},   {u"w_g", u"γ", u"winkel_gamma"},
    {u"w_e", u"ε", u"winkel_epsilon"},
};

// Measurement parameter and its caption, on the result sheet and on the customer sheet.
const QList<std::pair<QString, QString>>& Masszeilen(bool kundenstamm)
{
    static const QList<std::pair<QString, QString>> ergebnis{
        {u"koerpergroesse"_s, u"Körpergröße"_s},
        {u"armlaenge"_s, u"Armlänge"_s},
        {u"unterarmlaenge"_s, u"Unterarmlänge"_s},
        {u"schrittlaenge"_s, u"Innenbeinlänge"_s},
        {u"oberschenkellaenge"_s, u"Oberschenkellänge"_s},
        {u"unterschenkellaenge"_s, u"Unterschenkellänge"_s},
        {u"rumpflaenge"_s, u"Rumpflänge"_s},
        {u"schulterbreite"_s, u"Schulterbreite"_s},
    };
    static const QList<std::pair<QString, QString>> kunde = [] {
        auto k = ergebnis;
        k[3].first = u"innenbeinlaenge"_s;
        return k;
    }();
    return kundenstamm ? kunde : ergebnis;
}

QStringList Zweite(const QList<std::pair<QString, QString>>& liste)
{
    QStringList z;
    for (const auto& p : liste)
        z << p.second;
    return z;
}

const QStringList Rahmenzeichnungen{u"Rahmen_Rennrad"_s, u"Rahmen_MTB"_s, u"Rahmen_Fullsuspension"_s,
                                    u"Rahmen_Trekking"_s};
const QStringList Figuren{u"Figur_Frau"_s, u"Figur_Mann"_s};

// The frame list's columns: field, the last line of its heading, left- or right-aligned.
struct Spalte {
    const char16_t* feld;
    const char16_t* kopf;
    bool rechts;
};
constexpr Spalte Listenspalten[] = {
    {u"BestNr", u"Bestell-Nr.", false},
    {u"Typ", u"Typ", false},
    {u"Hersteller", u"Hersteller", false},
    {u"Modell", u"Modell", false},
    {u"Rahmenhoehe", u"höhe rh", true},
    {u"Oberrohrlaenge", u"rohr ol", true},
    {u"Rahmenlaenge", u"länge rl", true},
    {u"Rahmenlaenge1", u"länge rl1", true},
    {u"Steuerrohrlaenge", u"rohr sl", true},
    {u"Laenge", u"d", true},
    {u"Gabelvorlauf", u"vorlauf b", true},
    {u"Abstandvl", u"vl", true},
    {u"Kettenstrebe", u"strebe hl", true},
    {u"GesRahmenlaenge", u"länge Rst", true},
    {u"WinkelA", u"α", true},
    {u"WinkelB", u"β", true},
    {u"WinkelD", u"δ", true},
    {u"WinkelG", u"γ", true},
    {u"WinkelE", u"ε", true},
};

QStringList Listenfelder()
{
    QStringList f{u"Zaehler"_s};
    for (const Spalte& s : Listenspalten)
        f << QString::fromUtf16(s.feld);
    return f;
}

// A value of its own for every field of row `zeile`.
QStringList Listenzeile(int zeile)
{
    QStringList z{QString::number(zeile)};
    int i = 0;
    for (const Spalte& s : Listenspalten) {
        ++i;
        if (!s.rechts)
            z << u"%1-%2"_s.arg(QString::fromUtf16(s.feld).left(3)).arg(zeile);
        else
            z << u"%1%2.%3"_s.arg(zeile).arg(i, 2, 10, QChar(u'0')).arg(zeile * 11);
    }
    return z;
}

} // namespace

class TestBlattinhalt final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ergebnisblatt_data()
    {
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("figur");
        QTest::addColumn<QString>("rahmen");
        for (int g = 0; g < 2; ++g) {
            const QString figur = Figuren[g];
            const QString gs = g == 0 ? u"Frau"_s : u"Mann"_s;
            const QString rahmen[] = {u"Rahmen_Rennrad"_s,        u"Rahmen_MTB"_s,      u"Rahmen_MTB"_s,
                                      u"Rahmen_Fullsuspension"_s, u"Rahmen_Trekking"_s, u"Rahmen_Trekking"_s};
            for (int r = 0; r < Rahmentyp::Anzahl; ++r)
                QTest::addRow("%s Rahmentyp %d", qPrintable(gs), r) << g << r << figur << rahmen[r];
        }
    }

    // The sheet as the holder hands it over, on the shipped report: every
    // value in its own row and at its own dimension line, with its short name.
    void ergebnisblatt()
    {
        QFETCH(int, geschlecht);
        QFETCH(int, rahmentyp);
        QFETCH(QString, figur);
        QFETCH(QString, rahmen);
        Testdienste t;
        AufgezeichneteDruckausgabe aufzeichnung;
        t.dienste.setzeDruckausgabe(&aufzeichnung);
        TBerechnungsParameter einstellungen;
        einstellungen.Memo1 = einstellungen.e_mtb_text = einstellungen.E_ST_text = einstellungen.E_TR_text =
            QStringList{u"Erste Zeile der Bemerkung"_s, u"Zweite Zeile der Bemerkung"_s};
        TfrmDruckeErgebnis halter(t.dienste, einstellungen);
        halter.setzeDatum(QDate(2026, 3, 7));
        Sentinelfahrer fahrer(geschlecht, rahmentyp);
        halter.Action_PrintExecute(fahrer, t.meldungen);
        QCOMPARE(aufzeichnung.laeufe().size(), 1);
        const Berichtsauftrag& lauf = aufzeichnung.laeufe().first();
        QHash<QString, QString> parameter;
        for (const Berichtsparameter& p : lauf.parameter)
            parameter.insert(p.name, p.wert);

        const Berichtsvorlage* vorlage = Projekt(u"RPRahmen.rav"_s).bericht(lauf.bericht);
        QVERIFY(vorlage);
        const Berichtsdokument dokument = Setze(*vorlage, parameter);
        QCOMPARE(dokument.seitenzahl(), 1);
        const Seitenaufzeichnung seite = Seitenaufzeichnung::von(dokument);

        QCOMPARE(Einmal(seite, Ergebnisblatt::Titel(rahmentyp) + u"Anna Sentinel"_s).text.isEmpty(), false);
        QCOMPARE(Einmal(seite, u"Datum: 07.03.2026"_s).text.isEmpty(), false);
        const Text memo1 = Einmal(seite, u"Erste Zeile der Bemerkung"_s);
        const Text memo2 = Einmal(seite, u"Zweite Zeile der Bemerkung"_s);
        QVERIFY(memo2.rechteck.top() >= memo1.rechteck.bottom() - 0.1);

        // The frame and the figure, told by what the page shows.
        const QList<Bildstelle> bilder = GezeigteZeichnungen(dokument, *vorlage, Rahmenzeichnungen);
        QCOMPARE(bilder.size(), 2);
        QRectF rahmenstelle;
        for (const Bildstelle& b : bilder) {
            if (b.kasten.width() > 100) {
                QCOMPARE(b.gezeigt, rahmen);
                rahmenstelle = b.mm;
            }
        }
        QVERIFY(!rahmenstelle.isNull());
        const QList<Bildstelle> figuren = GezeigteZeichnungen(dokument, *vorlage, Figuren);
        QCOMPARE(figuren.size(), 2);
        QCOMPARE(figuren[0].kasten.width() > 100 ? figuren[1].gezeigt : figuren[0].gezeigt, figur);

        // The table of results: each value on the line of its own short name.
        QStringList kurz;
        for (const Ergebniszeile& z : Ergebniszeilen)
            kurz << QString::fromUtf16(z.kurz);
        const QHash<QString, Masselement> masse = Masselemente(rahmen, rahmenstelle);
        QCOMPARE(masse.size(), qsizetype(std::size(Ergebniszeilen)));
        for (const Ergebniszeile& z : Ergebniszeilen) {
            const QString wert = parameter.value(QString::fromUtf16(z.parameter)).trimmed();
            QVERIFY(!wert.isEmpty());
            const QString falsch = ZeileFalsch(seite, QString::fromUtf16(z.kurz), wert, kurz);
            QVERIFY2(falsch.isEmpty(), qPrintable(falsch));

            // On the drawing: with its short name, nearer its own dimension line
            // than any other (an angle: its own arc than any other).
            const Text an = Einmal(seite, QString::fromUtf16(z.kurz) + u' ' + wert);
            QVERIFY2(!an.text.isEmpty(), qPrintable(wert));
            QVERIFY2(rahmenstelle.contains(an.rechteck), qPrintable(Ort(an.rechteck)));
            QString naechstes;
            double naechster = std::numeric_limits<double>::max();
            const QString art = QString::fromUtf16(z.mass).section(u'_', 0, 0);
            for (auto m = masse.cbegin(); m != masse.cend(); ++m) {
                if (!m.key().startsWith(art))
                    continue;
                const double a = Abstand(an.rechteck, *m);
                if (a < naechster) {
                    naechster = a;
                    naechstes = m.key();
                }
            }
            QVERIFY2(naechstes == QString::fromUtf16(z.mass) && naechster < 4,
                     qPrintable(u"%1 steht %2 mm neben %3"_s.arg(an.text).arg(naechster).arg(naechstes)));
        }

        // The body measurements: each value in the row of its caption.
        for (const auto& [name, beschriftung] : Masszeilen(false)) {
            const QString falsch = ZeileFalsch(seite, beschriftung, parameter.value(name), Zweite(Masszeilen(false)));
            QVERIFY2(falsch.isEmpty(), qPrintable(falsch));
        }
    }

    void datenblatt_data()
    {
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<int>("satz"); // 0 neutral, 1 woman, 2 man
        QTest::newRow("Standard_Datenblatt") << u"Standard_Datenblatt"_s << 0;
        QTest::newRow("Frau_Datenblatt") << u"Frau_Datenblatt"_s << 1;
        QTest::newRow("Mann_Datenblatt") << u"Mann_Datenblatt"_s << 2;
    }

    // Each box shows the picture of the measurement it is captioned with, in
    // the sheet's own set: a woman's on "Frau_Datenblatt".
    void datenblatt()
    {
        QFETCH(QString, bericht);
        QFETCH(int, satz);
        const Berichtsvorlage* vorlage = Projekt(u"RPReport.rav"_s).bericht(bericht);
        QVERIFY(vorlage);
        const Berichtsdokument dokument = Setze(*vorlage, {{u"Datum"_s, u"03.03.2011"_s}});
        const Seitenaufzeichnung seite = Seitenaufzeichnung::von(dokument);
        QVERIFY(!Einmal(seite, u"Datum: 03.03.2011"_s).text.isEmpty());

        QStringList alle;
        QStringList erwartet;
        for (const Hilfebildsatz& s : Hilfebildsaetze) {
            for (const std::string_view n : {s.standard, s.frau, s.mann}) {
                QString name = QString::fromLatin1(n.data(), qsizetype(n.size()));
                name.chop(4);
                alle << name;
            }
            erwartet << alle[alle.size() - 3 + satz];
        }
        const QStringList beschriftungen{u"1 Körpergröße"_s,    u"2 Armlänge"_s,          u"3 Unterarmlänge"_s,
                                         u"4 Innenbeinlänge"_s, u"5 Oberschenkellänge"_s, u"6 Unterschenkellänge"_s,
                                         u"7 Rumpflänge"_s,     u"8 Schulterbreite"_s};
        const QList<Bildstelle> bilder = GezeigteZeichnungen(dokument, *vorlage, alle);
        QCOMPARE(bilder.size(), 8);
        for (const Bildstelle& b : bilder) {
            // The caption right above the picture's box.
            int nummer = -1;
            for (int i = 0; i < beschriftungen.size(); ++i) {
                const Text t = Einmal(seite, beschriftungen[i]);
                if (t.rechteck.left() < b.mm.center().x() && t.rechteck.right() > b.mm.left() &&
                    t.rechteck.bottom() < b.mm.top() && b.mm.top() - t.rechteck.bottom() < 15)
                    nummer = i;
            }
            QVERIFY2(nummer >= 0, qPrintable(Ort(b.mm)));
            QVERIFY2(b.gezeigt == erwartet[nummer],
                     qPrintable(u"%1 zeigt %2"_s.arg(beschriftungen[nummer], b.gezeigt)));
        }
    }

    // Every parameter of the customer sheet with a value of its own, each in
    // the row of its caption.
    void kundenstammblatt()
    {
        Kundenstammblatt::Eingaben e;
        e.name = u"Nachname-N"_s;
        e.namen = u"Fahrer-F"_s;
        e.vorname = u"Vorname-V"_s;
        e.strasse = u"Straße-S 7"_s;
        e.plz = u"12345"_s;
        e.wohnort = u"Ort-W"_s;
        e.telefon = u"0711-T"_s;
        e.telefax = u"0711-X"_s;
        e.email = u"e@m.de"_s;
        e.bemerkung = u"Bemerkung eins\nBemerkung zwei"_s;
        e.koerpergroesse = u"1701"_s;
        e.armlaenge = u"602"_s;
        e.unterarmlaenge = u"303"_s;
        e.innenbeinlaenge = u"804"_s;
        e.rumpflaenge = u"507"_s;
        e.schulterbreite = u"308"_s;
        e.oberschenkellaenge = u"405"_s;
        e.unterschenkellaenge = u"406"_s;
        QHash<QString, QString> parameter;
        for (const auto& [name, wert] : Kundenstammblatt::Parameter(e, QDate(2011, 3, 3)))
            parameter.insert(name, wert);
        const Berichtsvorlage* vorlage = Projekt(u"RPReport.rav"_s).bericht(Kundenstammblatt::Berichtsname());
        QVERIFY(vorlage);
        const Seitenaufzeichnung seite = Seitenaufzeichnung::von(Setze(*vorlage, parameter));

        const QList<std::pair<QString, QString>> anschrift{
            {u"name"_s, u"Name"_s},       {u"vorname"_s, u"Vorname"_s},
            {u"strasse"_s, u"Straße"_s},  {u"plz_wohnort"_s, u"PLZ - Wohnort"_s},
            {u"telefon"_s, u"Telefon"_s}, {u"telefax"_s, u"Telefax"_s},
            {u"email"_s, u"E-Mail"_s},
        };
        const QList<std::pair<QString, QString>> zeilen = anschrift + Masszeilen(true);
        for (const auto& [name, beschriftung] : zeilen) {
            const QString falsch = ZeileFalsch(seite, beschriftung, parameter.value(name), Zweite(zeilen));
            QVERIFY2(falsch.isEmpty(), qPrintable(falsch));
        }
        QVERIFY(!Einmal(seite, u"Kunde: Fahrer-F"_s).text.isEmpty());
        QVERIFY(!Einmal(seite, u"Datum: 03.03.2011"_s).text.isEmpty());
        // The remark under its heading, above the notes.
        const Text kopf = Einmal(seite, u"Bemerkung"_s);
        const Text eins = Einmal(seite, u"Bemerkung eins"_s);
        const Text zwei = Einmal(seite, u"Bemerkung zwei"_s);
        const Text notizen = Einmal(seite, u"Notizen"_s);
        QVERIFY(kopf.rechteck.bottom() < eins.rechteck.top() && eins.rechteck.bottom() <= zwei.rechteck.top() + 0.1 &&
                zwei.rechteck.bottom() < notizen.rechteck.top());
    }

    void rahmenliste_data()
    {
        QTest::addColumn<QString>("bericht");
        QTest::newRow("Rahmenliste") << u"Rahmenliste"_s;
        QTest::newRow("Rahmenliste_Query") << u"Rahmenliste_Query"_s;
    }

    // Two frames, every field with a value of its own: each under its own
    // heading, in the line of its own frame.
    void rahmenliste()
    {
        QFETCH(QString, bericht);
        const Testberichtsdaten daten(Listenfelder(), {Listenzeile(1), Listenzeile(2)});
        const Berichtsvorlage* vorlage = Projekt(u"RPReport.rav"_s).bericht(bericht);
        QVERIFY(vorlage);
        const Seitenaufzeichnung seite =
            Seitenaufzeichnung::von(Setze(*vorlage, {{u"Datum"_s, u"03.03.2011"_s}}, &daten));
        QVERIFY(!Einmal(seite, u"Datum: 03.03.2011"_s).text.isEmpty());

        QList<Text> koepfe;
        for (const Spalte& s : Listenspalten) {
            koepfe << Einmal(seite, QString::fromUtf16(s.kopf));
            QVERIFY2(!koepfe.last().text.isEmpty(), qPrintable(QString::fromUtf16(s.kopf)));
        }
        for (int zeile = 1; zeile <= 2; ++zeile) {
            const QStringList werte = Listenzeile(zeile);
            const Text erster = Einmal(seite, werte[1]);
            QVERIFY(!erster.text.isEmpty());
            for (qsizetype i = 0; i < std::ssize(Listenspalten); ++i) {
                const Spalte& s = Listenspalten[i];
                const Text w = Einmal(seite, werte[i + 1]);
                QVERIFY2(!w.text.isEmpty(), qPrintable(werte[i + 1]));
                // Aligned with its own heading, closer to it than to any other;
                // where two headings share a column (Hersteller over Modell), in their order.
                const auto kante = [&](const QRectF& r) { return s.rechts ? r.right() : r.left(); };
                QMap<double, qsizetype> nach; // by distance
                for (qsizetype k = 0; k < koepfe.size(); ++k) {
                    if (Listenspalten[k].rechts == s.rechts)
                        nach.insert(std::abs(kante(koepfe[k].rechteck) - kante(w.rechteck)) + 1e-6 * double(k), k);
                }
                QList<qsizetype> gleichauf;
                for (auto n = nach.cbegin(); n != nach.cend() && n.key() < nach.firstKey() + 0.2; ++n)
                    gleichauf << n.value();
                QVERIFY2(gleichauf.contains(i) && nach.firstKey() < 1,
                         qPrintable(u"%1 steht unter %2"_s.arg(w.text, koepfe.value(nach.first()).text)));
                for (const qsizetype k : gleichauf) {
                    const Text anderer = Einmal(seite, werte[k + 1]);
                    QVERIFY2((koepfe[k].rechteck.top() < koepfe[i].rechteck.top()) ==
                                 (anderer.rechteck.top() < w.rechteck.top()),
                             qPrintable(u"%1 und %2 vertauscht"_s.arg(w.text, anderer.text)));
                }
                // In the band of its own frame: below the heading, in this row's height.
                const double oben = erster.rechteck.top();
                QVERIFY2(w.rechteck.top() > koepfe[i].rechteck.bottom() && w.rechteck.top() >= oben - 0.5 &&
                             w.rechteck.bottom() < oben + 12,
                         qPrintable(u"%1 bei %2, Zeile beginnt bei %3"_s.arg(w.text, Ort(w.rechteck)).arg(oben)));
            }
        }
    }

    void breitesteWerte_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("bericht");
        for (const QString& datei : {u"RPRahmen.rav"_s, u"RPReport.rav"_s})
            for (const Berichtsvorlage& b : Projekt(datei).berichte)
                QTest::addRow("%s", qPrintable(b.name)) << datei << b.name;
    }

    // The widest values a shop meets: names of 60 characters, "1116.22" in
    // every length, a street of 40 characters, a remark of 12 lines. Each
    // text, told by a colour of its own, stays inside its box (grown where
    // the report lets it), reaches no other text and is set in 6 pt or more.
    void breitesteWerte()
    {
        QFETCH(QString, datei);
        QFETCH(QString, bericht);
        Berichtsvorlage vorlage = *Projekt(datei).bericht(bericht);

        const QString name60 = u"Maximiliane Friederike Leutheusser-Schnarrenberger-Oberhausen"_s.left(60);
        QHash<QString, QString> p;
        for (const Ergebniszeile& z : Ergebniszeilen)
            p.insert(QString::fromUtf16(z.parameter),
                     QString::fromUtf16(z.parameter).startsWith(u"w_"_s) ? u"107.00°"_s : u"1116.22 mm"_s);
        for (const auto& [name, b] : Masszeilen(false) + Masszeilen(true))
            p.insert(name, u"1116.22 mm"_s);
        QStringList memo;
        for (int i = 1; i <= 12; ++i)
            memo << u"Zeile %1: Bitte bringen Sie zur Anprobe Ihre Radschuhe und Ihre Radhose mit."_s.arg(i);
        p.insert(u"Text_Namen"_s, Ergebnisblatt::Titel(5) + name60);
        p.insert(u"Datum"_s, u"28.12.2026"_s);
        p.insert(u"Memo"_s, memo.join(u'\n'));
        p.insert(u"Rahmenzeichnung"_s, u"Rahmen_Fullsuspension"_s);
        p.insert(u"name"_s, name60);
        p.insert(u"namen"_s, name60);
        p.insert(u"vorname"_s, name60);
        p.insert(u"strasse"_s, u"Oberer Hauptstraßen-Verbindungsweg 1234b"_s);
        p.insert(u"plz_wohnort"_s, u"12345 - Garmisch-Partenkirchen-Wank"_s);
        p.insert(u"telefon"_s, u"+49 (0) 8821 123 456 789 - 1234"_s);
        p.insert(u"telefax"_s, u"+49 (0) 8821 123 456 789 - 1235"_s);
        p.insert(u"email"_s, u"maximiliane.leutheusser@radhaus-wank.de"_s);
        p.insert(u"bemerkung"_s, memo.join(u'\n'));
        QStringList zeile{u"1"_s};
        for (const Spalte& s : Listenspalten) {
            const QString f = QString::fromUtf16(s.feld);
            zeile << (f.startsWith(u"Winkel"_s) ? u"107.00"_s
                      : s.rechts                ? u"1116.22"_s
                      : f == "Typ"_L1           ? u"Trekkingrad/Reiserad"_s
                      : f == "BestNr"_L1        ? u"RH-2026-TR-0001-XXL"_s
                                                : name60);
        }
        const Testberichtsdaten daten(Listenfelder(), {zeile, zeile});

        // Each text in a colour of its own, with a frame of the same colour
        // around its box that moves and grows with it.
        QList<QColor> farben;
        const auto kennzeichne = [&](QList<Berichtselement>& elemente) {
            QList<Berichtselement> neu;
            for (Berichtselement e : elemente) {
                if (e.art != Berichtselement::Art::Text) {
                    neu << e;
                    continue;
                }
                const int nummer = int(farben.size());
                const QColor farbe = QColor::fromRgb(0x10, nummer / 256, nummer % 256);
                farben << farbe;
                e.farbe = Farbvorlage{farbe, std::nullopt};
                neu << e;
                Berichtselement rahmen;
                rahmen.art = Berichtselement::Art::Rechteck;
                rahmen.kasten = e.kasten;
                rahmen.rahmen = Farbvorlage{farbe, std::nullopt};
                rahmen.fuellung = Farbvorlage{QColor(Qt::transparent), std::nullopt};
                neu << rahmen;
            }
            elemente = neu;
        };
        kennzeichne(vorlage.blatt);
        for (std::optional<Berichtsband>* band :
             {&vorlage.seitenkopf, &vorlage.berichtskopf, &vorlage.detail, &vorlage.berichtsfuss, &vorlage.seitenfuss})
            if (*band)
                kennzeichne((*band)->elemente);

        const Berichtsdokument dokument = Setze(vorlage, p, &daten);
        const QRectF papier(QPointF(), dokument.seitengroesseMm());
        for (int s = 0; s < dokument.seitenzahl(); ++s) {
            const Seitenaufzeichnung seite = Seitenaufzeichnung::von(dokument, s);
            QHash<QRgb, QList<QRectF>> kaesten;
            for (const Seitenaufzeichnung::Kasten& k : seite.kaesten)
                kaesten[k.rahmen.rgb()] << k.rechteck;
            QList<std::pair<QRgb, Text>> texte;
            for (const Text& t : seite.texte) {
                QVERIFY2(t.punkte >= 6 - 0.05, qPrintable(u"%1 in %2 Punkt"_s.arg(t.text).arg(t.punkte)));
                QVERIFY2(papier.adjusted(8, 8, -8, -8).contains(t.rechteck), qPrintable(t.text + Ort(t.rechteck)));
                // Inside the box of its own element (a band repeats its boxes).
                bool drin = false;
                for (const QRectF& k : kaesten.value(t.farbe.rgb()))
                    drin = drin || k.adjusted(-0.1, -0.1, 0.1, 0.15).contains(t.rechteck);
                QVERIFY2(drin, qPrintable(u"%1 bei %2 nicht in seinem Kasten"_s.arg(t.text, Ort(t.rechteck))));
                texte.append({t.farbe.rgb(), t});
            }
            // No text reaches into another one.
            for (qsizetype i = 0; i < texte.size(); ++i)
                for (qsizetype j = i + 1; j < texte.size(); ++j) {
                    if (texte[i].first == texte[j].first)
                        continue;
                    const QRectF schnitt = texte[i].second.rechteck.intersected(texte[j].second.rechteck);
                    QVERIFY2(
                        schnitt.width() < 0.05 || schnitt.height() < 0.3,
                        qPrintable(u"%1 (%2) und %3 (%4)"_s.arg(texte[i].second.text, Ort(texte[i].second.rechteck),
                                                                texte[j].second.text, Ort(texte[j].second.rechteck))));
                }
        }
    }
};

QTEST_MAIN(TestBlattinhalt)
#include "tst_blattinhalt.moc"
