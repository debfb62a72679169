#include "platform/berichtsdokument.h"

#include "platform/berichtsdaten.h"
#include "platform/berichtszeichnungen.h"
#include "platform/fehler.h"
#include "platform/ganzdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// While a page is drawn the painter counts in hundredths of a millimetre: a font
// needs a whole pixel size, and in these units it lays out the same lines on
// the screen, the printer and the PDF.
constexpr double EinheitenJeMm = 100;

// Bitmaps are kept at no more than this at their box's size.
constexpr double BildDpi = 300;

constexpr double MmJePunkt = 25.4 / 72;

// The smallest letter spacing Qt counts (1/64 pixel, here 1/6400 mm): invisible.
constexpr double OhneLigaturen = 1.0 / 64;

// A text too long for its box is set smaller down to this size before it
// wraps or its box grows; below it only when nothing else keeps it whole.
constexpr double MindestPunkte = 6;
constexpr double NotfallPunkte = 1;

// A hundredth of a millimetre more than the box still fits.
constexpr double Spiel = 1;

// How far an element may lie above a grown box's lower edge and still count as below it, in millimetres.
constexpr double KanteMm = 0.01;

QRectF InEinheiten(const QRectF& mm)
{
    return {mm.topLeft() * EinheitenJeMm, mm.size() * EinheitenJeMm};
}

int PixelFuer(double punkte)
{
    return std::max(1, qRound(punkte * MmJePunkt * EinheitenJeMm));
}

// The lines of a text as the layout takes them.
QString Zeilentext(const QString& text)
{
    QString t = text;
    t.remove(u'\r');
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

// Lays the text out in lines of `breite` units, one under the other from 0,
// broken at its line breaks and as `umbruch` says. Gives the height of all
// lines; `breiteste` the widest line's own width.
double Setze(QTextLayout& satz, Qt::Alignment ausrichtung, double breite, QTextOption::WrapMode umbruch,
             double* breiteste = nullptr)
{
    QTextOption option(ausrichtung & Qt::AlignHorizontal_Mask);
    option.setWrapMode(umbruch);
    satz.setTextOption(option);
    satz.beginLayout();
    double hoehe = 0;
    double weiteste = 0;
    for (;;) {
        QTextLine zeile = satz.createLine();
        if (!zeile.isValid())
            break;
        zeile.setLineWidth(breite);
        zeile.setPosition(QPointF(0, hoehe));
        hoehe += zeile.height();
        weiteste = std::max(weiteste, zeile.naturalTextWidth());
    }
    satz.endLayout();
    if (breiteste)
        *breiteste = weiteste;
    return hoehe;
}

// The size, the line breaking and the height of a text in its box, all in units.
struct Einpassung {
    int pixel = 0;
    QTextOption::WrapMode umbruch = QTextOption::NoWrap;
    double hoehe = 0;
    bool gekuerzt = false;
};

// Fits a text to its box without losing a line: set smaller down to the
// readable minimum; then broken into more lines where the box is high enough
// (between words, and inside a word only where no size keeps it whole); then
// in a box grown downward up to `maxhoehe` (0: it does not grow); and only
// then below the minimum, in the whole box grown as far as it may.
Einpassung PasseEin(const QString& text, const QFont& schrift, Qt::Alignment ausrichtung, bool umbruch, QSizeF kasten,
                    double maxhoehe)
{
    using Art = QTextOption::WrapMode;
    const QString zeilen = Zeilentext(text);
    const auto hoeheBei = [&](int pixel, Art art, bool* zuBreit) {
        QFont f(schrift);
        f.setPixelSize(pixel);
        QTextLayout satz(zeilen, f);
        double breiteste = 0;
        const double hoehe = Setze(satz, ausrichtung, kasten.width(), art, &breiteste);
        if (zuBreit)
            *zuBreit = breiteste > kasten.width() + Spiel;
        return hoehe;
    };
    const auto passt = [&](int pixel, Art art, double grenze) {
        bool zuBreit = false;
        const double hoehe = hoeheBei(pixel, art, &zuBreit);
        return !zuBreit && hoehe <= grenze + Spiel;
    };
    // The largest size from `klein` to `gross` that fits; most texts fit at once.
    const auto groesste = [&](int klein, int gross, Art art, double grenze) -> std::optional<int> {
        if (passt(gross, art, grenze))
            return gross;
        if (klein >= gross || !passt(klein, art, grenze))
            return std::nullopt;
        while (gross - klein > 1) {
            const int mitte = klein + (gross - klein) / 2;
            (passt(mitte, art, grenze) ? klein : gross) = mitte;
        }
        return klein;
    };

    const int start = schrift.pixelSize();
    const int mindest = std::min(start, PixelFuer(MindestPunkte));
    const double hoehe = kasten.height();
    if (!umbruch) {
        if (const auto pixel = groesste(mindest, start, Art::NoWrap, hoehe))
            return {*pixel, Art::NoWrap, hoehe, false};
    }
    for (const Art art : {Art::WordWrap, Art::WrapAtWordBoundaryOrAnywhere}) {
        if (const auto pixel = groesste(mindest, start, art, hoehe))
            return {*pixel, art, hoehe, false};
    }
    if (maxhoehe > hoehe) {
        for (const Art art : {Art::WordWrap, Art::WrapAtWordBoundaryOrAnywhere}) {
            bool zuBreit = false;
            const double noetig = hoeheBei(mindest, art, &zuBreit);
            if (!zuBreit && noetig <= maxhoehe + Spiel)
                return {mindest, art, std::min(std::max(noetig, hoehe), maxhoehe), false};
        }
    }
    const Art ueberall = Art::WrapAtWordBoundaryOrAnywhere;
    const double grenze = std::max(hoehe, maxhoehe);
    const int notfall = std::min(mindest, PixelFuer(NotfallPunkte));
    if (const auto pixel = groesste(notfall, mindest, ueberall, grenze))
        return {*pixel, ueberall, grenze, false};
    return {notfall, ueberall, grenze, true};
}

// What the pieces of a text are filled from on one page, for one row.
struct Umfeld {
    const Berichtsdokument::Eingaben& eingaben;
    const Berichtsdaten* daten = nullptr;
    int zeile = -1;
    int seite = 1;
    int seiten = 1;
};

QString Gefuellt(const Textvorlage& vorlage, const Umfeld& u)
{
    QString text;
    for (const Textvorlage::Stueck& s : vorlage.stuecke) {
        switch (s.art) {
        case Textvorlage::Art::Text:
            text += s.text;
            break;
        // Blanks around a value do not count: the program pads its numbers to a width.
        case Textvorlage::Art::Parameter:
            text += u.eingaben.parameter.value(s.text).trimmed();
            break;
        case Textvorlage::Art::Feld:
            if (u.daten)
                text += u.daten->text(u.zeile, s.text).trimmed();
            break;
        case Textvorlage::Art::Seite:
            text += QString::number(u.seite);
            break;
        case Textvorlage::Art::Seiten:
            text += QString::number(u.seiten);
            break;
        case Textvorlage::Art::Heute:
            text += u.eingaben.heute.toString(u"dd.MM.yyyy"_s);
            break;
        }
    }
    return text;
}

// Turns the elements of one band or of the sheet into pieces of one page.
class Setzer {
public:
    Setzer(const Berichtsdokument::Eingaben& eingaben, double mmJeEinheit) : m_eingaben(eingaben), m_mm(mmJeEinheit) {}

    void setze(const QList<Berichtselement>& elemente, QPointF ursprung, const Umfeld& u,
               QList<Berichtsdokument::Stueck>& seite)
    {
        const qsizetype erstes = seite.size();
        QList<Wachstum> gewachsen;
        for (const Berichtselement& e : elemente) {
            Berichtsdokument::Stueck s;
            s.art = e.art;
            s.kasten = QRectF(ursprung + e.kasten.topLeft() * m_mm, e.kasten.size() * m_mm);
            switch (e.art) {
            case Berichtselement::Art::Text: {
                s.text = Gefuellt(e.text, u);
                if (s.text.isEmpty())
                    continue;
                s.schrift = schrift(e);
                s.ausrichtung = e.ausrichtung;
                s.farbe = farbe(e.farbe, u, Qt::black);
                const Einpassung p = PasseEin(s.text, s.schrift, s.ausrichtung, e.umbruch,
                                              s.kasten.size() * EinheitenJeMm, e.maxhoehe * m_mm * EinheitenJeMm);
                s.schrift.setPixelSize(p.pixel);
                s.umbruch = p.umbruch;
                s.gekuerzt = p.gekuerzt;
                const double hoehe = p.hoehe / EinheitenJeMm;
                if (hoehe > s.kasten.height()) {
                    gewachsen.append({seite.size(), s.kasten.bottom(), hoehe - s.kasten.height()});
                    s.kasten.setHeight(hoehe);
                }
                break;
            }
            case Berichtselement::Art::Linie:
                s.linie = QLineF(ursprung + e.linie.p1() * m_mm, ursprung + e.linie.p2() * m_mm);
                s.farbe = farbe(e.farbe, u, Qt::black);
                s.staerke = e.staerke * MmJePunkt;
                break;
            case Berichtselement::Art::Rechteck:
                s.rahmen = farbe(e.rahmen, u, Qt::black);
                s.fuellung = farbe(e.fuellung, u, Qt::transparent);
                s.staerke = e.staerke * MmJePunkt;
                break;
            case Berichtselement::Art::Bild:
                s.bild = bild(e, u, s.kasten.size());
                if (!s.bild)
                    continue; // a missing picture leaves its box empty
                break;
            }
            seite.append(std::move(s));
        }
        if (!gewachsen.isEmpty())
            fliesse(seite, erstes, gewachsen);
    }

private:
    struct Wachstum {
        qsizetype stueck;
        double unten; // the lower edge before it grew, in millimetres
        double um;
    };

    // A grown text takes everything below it down with it, and boxes and
    // lines that reach over its lower edge (a shaded box around it, a bar
    // beside it) grow with it, as a band of a list would.
    static void fliesse(QList<Berichtsdokument::Stueck>& seite, qsizetype erstes, QList<Wachstum> gewachsen)
    {
        std::sort(gewachsen.begin(), gewachsen.end(),
                  [](const Wachstum& a, const Wachstum& b) { return a.unten < b.unten; });
        for (qsizetype i = 0; i < gewachsen.size(); ++i) {
            const Wachstum w = gewachsen.at(i);
            const double kante = w.unten - KanteMm;
            for (qsizetype k = erstes; k < seite.size(); ++k) {
                if (k == w.stueck)
                    continue;
                Berichtsdokument::Stueck& p = seite[k];
                if (p.art == Berichtselement::Art::Linie) {
                    QPointF a = p.linie.p1();
                    QPointF b = p.linie.p2();
                    const bool darunter = std::min(a.y(), b.y()) >= kante;
                    if (darunter || std::max(a.y(), b.y()) >= kante) {
                        if (darunter || a.y() >= kante)
                            a.ry() += w.um;
                        if (darunter || b.y() >= kante)
                            b.ry() += w.um;
                        p.linie = QLineF(a, b);
                    }
                } else if (p.kasten.top() >= kante) {
                    p.kasten.translate(0, w.um);
                } else if (p.art == Berichtselement::Art::Rechteck && p.kasten.bottom() >= kante) {
                    p.kasten.setBottom(p.kasten.bottom() + w.um);
                }
            }
            for (qsizetype j = i + 1; j < gewachsen.size(); ++j) {
                if (gewachsen[j].unten >= kante)
                    gewachsen[j].unten += w.um;
            }
        }
    }

    QFont schrift(const Berichtselement& e)
    {
        auto stelle = m_schriften.find(&e);
        if (stelle == m_schriften.end()) {
            QFont f(e.schrift);
            f.setPixelSize(std::max(1, qRound(e.groesse * MmJePunkt * EinheitenJeMm)));
            f.setBold(e.fett);
            f.setItalic(e.kursiv);
            // Hinting would fit the glyphs to each device's pixels and break lines differently.
            f.setHintingPreference(QFont::PreferNoHinting);
            // No ligatures, so a PDF's text is found as typed ("Rumpflänge", not U+FB02):
            // Qt 6.4 shapes none with any letter spacing set, and keeps the kerning.
            f.setLetterSpacing(QFont::AbsoluteSpacing, OhneLigaturen);
            stelle = m_schriften.insert(&e, f);
        }
        return *stelle;
    }

    // An empty or unreadable colour from a parameter gives the element's default.
    static QColor farbe(const Farbvorlage& f, const Umfeld& u, const QColor& standard)
    {
        if (f.ausText) {
            const QString text = Gefuellt(*f.ausText, u).trimmed();
            const std::optional<QColor> c = text.isEmpty() ? std::nullopt : BerichtsfarbeAusText(text);
            return c && c->isValid() ? *c : standard;
        }
        return f.fest.isValid() ? f.fest : standard;
    }

    std::optional<Berichtsbild> bild(const Berichtselement& e, const Umfeld& u, QSizeF kasten)
    {
        switch (e.quelle) {
        case Berichtselement::Bildquelle::Datei:
            return dateibild(Gefuellt(e.bildname, u).trimmed(), kasten);
        case Berichtselement::Bildquelle::Zeichnung:
            if (!m_eingaben.zeichnungen)
                return std::nullopt;
            return m_eingaben.zeichnungen->bild(Gefuellt(e.bildname, u).trimmed());
        case Berichtselement::Bildquelle::Feld: {
            if (!u.daten)
                return std::nullopt;
            const std::optional<Berichtsbild> b = Berichtsbild::ausDaten(u.daten->bild(u.zeile, e.feld));
            if (!b)
                return std::nullopt;
            return b->fuerKasten(kasten, BildDpi);
        }
        }
        return std::nullopt;
    }

    // Read once per run: the logo of every page of a list is one picture.
    std::optional<Berichtsbild> dateibild(const QString& name, QSizeF kasten)
    {
        if (name.isEmpty())
            return std::nullopt;
        const QString schluessel = u"%1|%2x%3"_s.arg(name).arg(kasten.width()).arg(kasten.height());
        const auto stelle = m_dateibilder.constFind(schluessel);
        if (stelle != m_dateibilder.cend())
            return *stelle;
        std::optional<Berichtsbild> b;
        QStringList pfade;
        if (QFileInfo(name).isAbsolute()) {
            pfade << name;
        } else {
            for (const QString& verzeichnis : m_eingaben.bildverzeichnisse)
                pfade << QDir(verzeichnis).filePath(name);
        }
        for (const QString& pfad : pfade) {
            if (QFileInfo(pfad).isFile()) {
                b = Berichtsbild::ausDatei(pfad);
                break;
            }
        }
        if (b)
            b = b->fuerKasten(kasten, BildDpi);
        m_dateibilder.insert(schluessel, b);
        return b;
    }

    const Berichtsdokument::Eingaben& m_eingaben;
    double m_mm;
    QHash<const Berichtselement*, QFont> m_schriften;
    QHash<QString, std::optional<Berichtsbild>> m_dateibilder;
};

// The lines as fitted, placed in the box by the vertical alignment; a text
// that even the smallest size cannot hold ends in "…" on the last line that fits.
void ZeichneText(QPainter& maler, const Berichtsdokument::Stueck& s, const QRectF& kasten)
{
    QTextLayout satz(Zeilentext(s.text), s.schrift);
    double hoehe = Setze(satz, s.ausrichtung, kasten.width(), s.umbruch);
    int zeilen = satz.lineCount();
    if (s.gekuerzt) {
        hoehe = 0;
        int passen = 0;
        for (; passen < satz.lineCount(); ++passen) {
            const double h = satz.lineAt(passen).height();
            if (passen > 0 && hoehe + h > kasten.height() + Spiel)
                break;
            hoehe += h;
        }
        zeilen = passen;
    }
    double oben = kasten.top();
    if (s.ausrichtung & Qt::AlignBottom)
        oben = kasten.bottom() - hoehe;
    else if (s.ausrichtung & Qt::AlignVCenter)
        oben = kasten.top() + (kasten.height() - hoehe) / 2;
    const bool rest = zeilen < satz.lineCount();
    for (int i = 0; i < zeilen - (rest ? 1 : 0); ++i)
        satz.lineAt(i).draw(&maler, QPointF(kasten.left(), oben));
    if (rest) {
        const QTextLine letzte = satz.lineAt(zeilen - 1);
        QString text = satz.text().mid(letzte.textStart());
        text.replace(QChar::LineSeparator, u' ');
        QTextLayout gekuerzt(QFontMetricsF(s.schrift).elidedText(text, Qt::ElideRight, kasten.width()), s.schrift);
        Setze(gekuerzt, s.ausrichtung, kasten.width(), QTextOption::NoWrap);
        gekuerzt.lineAt(0).draw(&maler, QPointF(kasten.left(), oben + letzte.y()));
    }
}

void Zeichne(QPainter& maler, const Berichtsdokument::Stueck& s)
{
    const QRectF kasten = InEinheiten(s.kasten);
    switch (s.art) {
    case Berichtselement::Art::Text:
        maler.setFont(s.schrift);
        maler.setPen(s.farbe);
        ZeichneText(maler, s, kasten);
        break;
    case Berichtselement::Art::Linie:
        maler.setPen(QPen(s.farbe, s.staerke * EinheitenJeMm, Qt::SolidLine, Qt::SquareCap));
        maler.drawLine(QLineF(s.linie.p1() * EinheitenJeMm, s.linie.p2() * EinheitenJeMm));
        break;
    case Berichtselement::Art::Rechteck:
        maler.setPen(s.rahmen.alpha() > 0
                         ? QPen(s.rahmen, s.staerke * EinheitenJeMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                         : QPen(Qt::NoPen));
        maler.setBrush(s.fuellung.alpha() > 0 ? QBrush(s.fuellung) : QBrush(Qt::NoBrush));
        maler.drawRect(kasten);
        break;
    case Berichtselement::Art::Bild:
        if (s.bild)
            s.bild->zeichne(maler, kasten);
        break;
    }
}

} // namespace

// What a document needs to fill its pages later: its own copies of the
// report, the inputs and the data, the plan of every page, and the last pages
// filled.
struct Berichtsdokument::Satz {
    struct Platz {
        const Berichtsband* band;
        int zeile;
        double y;
    };

    // Pages filled ahead of or behind the one drawn; a preview turns pages one
    // by one, a print goes straight through.
    static constexpr int BehalteneSeiten = 3;

    Berichtsvorlage vorlage;
    Eingaben eingaben;
    std::shared_ptr<const Berichtsdaten> daten;
    double mm = 10;
    QRectF bereich;
    double unten = 0;
    QList<QList<Platz>> plan;
    std::optional<Setzer> setzer;
    QList<std::pair<int, QList<Stueck>>> gefuellt; // most recent last

    QList<Stueck> fuelle(int p)
    {
        const Umfeld umfeld{eingaben, nullptr, -1, p + 1, static_cast<int>(plan.size())};
        QList<Stueck> seite;
        setzer->setze(vorlage.blatt, bereich.topLeft(), umfeld, seite);
        if (vorlage.seitenkopf)
            setzer->setze(vorlage.seitenkopf->elemente, bereich.topLeft(), umfeld, seite);
        for (const Platz& platz : plan.at(p)) {
            Umfeld zeile = umfeld;
            if (vorlage.detail && platz.band == &*vorlage.detail) {
                zeile.daten = daten.get();
                zeile.zeile = platz.zeile;
            }
            setzer->setze(platz.band->elemente, QPointF(bereich.left(), platz.y), zeile, seite);
        }
        if (vorlage.seitenfuss)
            setzer->setze(vorlage.seitenfuss->elemente, QPointF(bereich.left(), unten), umfeld, seite);
        return seite;
    }
};

Berichtsdokument Berichtsdokument::setze(const Berichtsvorlage& vorlage, const Eingaben& eingaben)
{
    Berichtsdokument dokument;
    dokument.m_name = vorlage.name;
    dokument.m_format = vorlage.format;
    dokument.m_lage = vorlage.lage;

    auto satz = std::make_shared<Satz>();
    satz->vorlage = vorlage;
    satz->eingaben = eingaben;
    satz->eingaben.seiteGemacht = {};
    const Berichtsvorlage& v = satz->vorlage;

    const double mm = MillimeterJe(v.einheit.value_or(eingaben.einheit));
    satz->mm = mm;
    const QSizeF papier = dokument.seitengroesseMm();
    const QMarginsF rand = v.rand * mm;
    satz->bereich = QRectF(rand.left(), rand.top(), papier.width() - rand.left() - rand.right(),
                           papier.height() - rand.top() - rand.bottom());

    if (v.detail) {
        const Berichtsdaten* daten = eingaben.daten.value(v.detail->daten);
        if (!daten)
            throw Fehler(u"Der Bericht \"%1\" braucht die Datenverbindung \"%2\", die das Programm ihm nicht "
                         u"übergeben hat."_s.arg(v.name, v.detail->daten));
        satz->daten = daten->festhalten();
    }
    // The document reads only its own copy.
    satz->eingaben.daten.clear();

    // Bands have fixed heights, so the pages can be planned before anything is
    // filled in, and {#Seiten} is known on the first page.
    QList<QList<Satz::Platz>>& plan = satz->plan;
    plan.append(QList<Satz::Platz>());
    const double oben = satz->bereich.top() + (v.seitenkopf ? v.seitenkopf->hoehe * mm : 0);
    satz->unten = satz->bereich.bottom() - (v.seitenfuss ? v.seitenfuss->hoehe * mm : 0);
    double y = oben;
    const auto lege = [&](const Berichtsband& band, int zeile) {
        const double hoehe = band.hoehe * mm;
        // A band taller than a whole page goes onto a page of its own rather than nowhere.
        if (y + hoehe > satz->unten + 1e-9 && !plan.last().isEmpty()) {
            plan.append(QList<Satz::Platz>());
            y = oben;
        }
        plan.last().append({&band, zeile, y});
        y += hoehe;
    };
    if (v.berichtskopf)
        lege(*v.berichtskopf, -1);
    if (v.detail) {
        const int zeilen = satz->daten->anzahl();
        for (int z = 0; z < zeilen; ++z)
            lege(*v.detail, z);
    }
    if (v.berichtsfuss)
        lege(*v.berichtsfuss, -1);

    satz->setzer.emplace(satz->eingaben, mm);
    dokument.m_satz = std::move(satz);
    // The first page is what the preview shows at once.
    dokument.stuecke(0);
    if (eingaben.seiteGemacht)
        eingaben.seiteGemacht(1);
    return dokument;
}

int Berichtsdokument::seitenzahl() const
{
    return m_satz ? static_cast<int>(m_satz->plan.size()) : 0;
}

const QList<Berichtsdokument::Stueck>& Berichtsdokument::stuecke(int seite) const
{
    auto& gefuellt = m_satz->gefuellt;
    for (qsizetype i = 0; i < gefuellt.size(); ++i) {
        if (gefuellt[i].first == seite) {
            if (i != gefuellt.size() - 1)
                gefuellt.move(i, gefuellt.size() - 1);
            return gefuellt.last().second;
        }
    }
    if (gefuellt.size() >= Satz::BehalteneSeiten)
        gefuellt.removeFirst();
    gefuellt.append({seite, m_satz->fuelle(seite)});
    return gefuellt.last().second;
}

QPageLayout Berichtsdokument::seitenlayout() const
{
    return QPageLayout(QPageSize(m_format), m_lage, QMarginsF(), QPageLayout::Millimeter);
}

QSizeF Berichtsdokument::seitengroesseMm() const
{
    return seitenlayout().fullRect(QPageLayout::Millimeter).size();
}

void Berichtsdokument::zeichneSeite(QPainter& maler, int seite, double pixelJeMmX, double pixelJeMmY) const
{
    if (seite < 0 || seite >= seitenzahl())
        return;
    maler.save();
    maler.scale(pixelJeMmX / EinheitenJeMm, pixelJeMmY / EinheitenJeMm);
    maler.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    maler.setClipRect(InEinheiten(QRectF(QPointF(), seitengroesseMm())), Qt::IntersectClip);
    for (const Stueck& s : stuecke(seite))
        Zeichne(maler, s);
    maler.restore();
}

QImage Berichtsdokument::seitenbild(int seite, double dpi) const
{
    const double pixelJeMm = dpi / 25.4;
    const QSize groesse = (seitengroesseMm() * pixelJeMm).toSize();
    QImage bild(groesse, QImage::Format_RGB32);
    bild.setDotsPerMeterX(qRound(dpi / 0.0254));
    bild.setDotsPerMeterY(qRound(dpi / 0.0254));
    bild.fill(Qt::white);
    QPainter maler(&bild);
    zeichneSeite(maler, seite, pixelJeMm, pixelJeMm);
    return bild;
}

bool Berichtsdokument::gibAus(QPagedPaintDevice& geraet, double skalierungX, double skalierungY,
                              const Fortschritt& seiteAusgegeben) const
{
    // The report's paper from corner to corner, whatever the printer would
    // prefer. Set one by one: a printer that refuses margins of 0 keeps its
    // own and still takes the paper.
    if (auto* drucker = dynamic_cast<QPrinter*>(&geraet))
        drucker->setFullPage(true);
    geraet.setPageSize(QPageSize(m_format));
    geraet.setPageOrientation(m_lage);
    geraet.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    const double x = geraet.logicalDpiX() / 25.4 * skalierungX / 100;
    const double y = geraet.logicalDpiY() / 25.4 * skalierungY / 100;
    for (int p = 0; p < seitenzahl(); ++p) {
        if (p > 0 && !geraet.newPage())
            return false;
        zeichneSeite(maler, p, x, y);
        if (seiteAusgegeben)
            seiteAusgegeben(p + 1);
    }
    return maler.end();
}

bool Berichtsdokument::schreibePdf(const QString& pfad, const QString& titel, QString* grund,
                                   const Fortschritt& seiteAusgegeben) const
{
    Ganzdatei datei(pfad);
    bool geschrieben = datei.oeffne();
    if (geschrieben) {
        QPdfWriter pdf(&datei);
        pdf.setTitle(titel);
        pdf.setCreator(u"VELOKA Professionell"_s);
        geschrieben = gibAus(pdf, 100, 100, seiteAusgegeben);
    }
    geschrieben = geschrieben && datei.abschliessen();
    if (!geschrieben) {
        datei.verwerfe();
        if (grund)
            *grund = datei.grund().isEmpty() ? u"die PDF-Ausgabe ließ sich nicht beginnen"_s : datei.grund();
    }
    return geschrieben;
}
