#include "platform/berichtsdokument.h"

#include "platform/berichtsdaten.h"
#include "platform/berichtszeichnungen.h"
#include "platform/fehler.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// While a page is drawn the painter counts in hundredths of a millimetre: a font
// needs a whole pixel size, and in these units it lays out the same lines on
// the screen, the printer and the PDF.
constexpr double EinheitenJeMm = 100;

// Bitmaps are kept at no more than this at their box's size.
constexpr double BildDpi = 300;

constexpr double MmJePunkt = 25.4 / 72;

QRectF InEinheiten(const QRectF& mm)
{
    return {mm.topLeft() * EinheitenJeMm, mm.size() * EinheitenJeMm};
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
        case Textvorlage::Art::Parameter:
            text += u.eingaben.parameter.value(s.text);
            break;
        case Textvorlage::Art::Feld:
            if (u.daten)
                text += u.daten->text(u.zeile, s.text);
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
        for (const Berichtselement& e : elemente) {
            Berichtsdokument::Stueck s;
            s.art = e.art;
            s.kasten = QRectF(ursprung + e.kasten.topLeft() * m_mm, e.kasten.size() * m_mm);
            switch (e.art) {
            case Berichtselement::Art::Text:
                s.text = Gefuellt(e.text, u);
                if (s.text.isEmpty())
                    continue;
                s.schrift = schrift(e);
                s.ausrichtung = e.ausrichtung;
                s.umbruch = e.umbruch;
                s.farbe = farbe(e.farbe, u, Qt::black);
                break;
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
    }

private:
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

// Lines that fit the box whole; the first always, so a box drawn too low still shows something.
void ZeichneUmbrochen(QPainter& maler, const Berichtsdokument::Stueck& s, const QRectF& kasten)
{
    QString text = s.text;
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout satz(text, s.schrift);
    QTextOption option(s.ausrichtung & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    double hoehe = 0;
    int zeilen = 0;
    for (;;) {
        QTextLine zeile = satz.createLine();
        if (!zeile.isValid())
            break;
        zeile.setLineWidth(kasten.width());
        if (zeilen > 0 && hoehe + zeile.height() > kasten.height())
            break;
        zeile.setPosition(QPointF(0, hoehe));
        hoehe += zeile.height();
        ++zeilen;
    }
    satz.endLayout();
    double oben = kasten.top();
    if (s.ausrichtung & Qt::AlignBottom)
        oben = kasten.bottom() - hoehe;
    else if (s.ausrichtung & Qt::AlignVCenter)
        oben = kasten.top() + (kasten.height() - hoehe) / 2;
    for (int i = 0; i < zeilen; ++i)
        satz.lineAt(i).draw(&maler, QPointF(kasten.left(), oben));
}

void Zeichne(QPainter& maler, const Berichtsdokument::Stueck& s)
{
    const QRectF kasten = InEinheiten(s.kasten);
    switch (s.art) {
    case Berichtselement::Art::Text:
        maler.setFont(s.schrift);
        maler.setPen(s.farbe);
        if (s.umbruch)
            ZeichneUmbrochen(maler, s, kasten);
        else
            maler.drawText(kasten, static_cast<int>(s.ausrichtung) | Qt::TextDontClip, s.text);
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

Berichtsdokument Berichtsdokument::setze(const Berichtsvorlage& vorlage, const Eingaben& eingaben)
{
    Berichtsdokument dokument;
    dokument.m_name = vorlage.name;
    dokument.m_format = vorlage.format;
    dokument.m_lage = vorlage.lage;

    const double mm = MillimeterJe(vorlage.einheit.value_or(eingaben.einheit));
    const QSizeF papier = dokument.seitengroesseMm();
    const QMarginsF rand = vorlage.rand * mm;
    const QRectF bereich(rand.left(), rand.top(), papier.width() - rand.left() - rand.right(),
                         papier.height() - rand.top() - rand.bottom());

    const Berichtsdaten* daten = nullptr;
    if (vorlage.detail) {
        daten = eingaben.daten.value(vorlage.detail->daten);
        if (!daten)
            throw Fehler(u"Der Bericht \"%1\" braucht die Datenverbindung \"%2\", die das Programm ihm nicht "
                         u"übergeben hat."_s.arg(vorlage.name, vorlage.detail->daten));
    }

    // Bands have fixed heights, so the pages can be planned before anything is
    // filled in, and {#Seiten} is known on the first page.
    struct Platz {
        const Berichtsband* band;
        int zeile;
        double y;
    };
    QList<QList<Platz>> plan(1);
    const double oben = bereich.top() + (vorlage.seitenkopf ? vorlage.seitenkopf->hoehe * mm : 0);
    const double unten = bereich.bottom() - (vorlage.seitenfuss ? vorlage.seitenfuss->hoehe * mm : 0);
    double y = oben;
    const auto lege = [&](const Berichtsband& band, int zeile) {
        const double hoehe = band.hoehe * mm;
        // A band taller than a whole page goes onto a page of its own rather than nowhere.
        if (y + hoehe > unten + 1e-9 && !plan.last().isEmpty()) {
            plan.append(QList<Platz>());
            y = oben;
        }
        plan.last().append({&band, zeile, y});
        y += hoehe;
    };
    if (vorlage.berichtskopf)
        lege(*vorlage.berichtskopf, -1);
    if (vorlage.detail) {
        const int zeilen = daten->anzahl();
        for (int z = 0; z < zeilen; ++z)
            lege(*vorlage.detail, z);
    }
    if (vorlage.berichtsfuss)
        lege(*vorlage.berichtsfuss, -1);

    Setzer setzer(eingaben, mm);
    const int seiten = static_cast<int>(plan.size());
    dokument.m_seiten.reserve(seiten);
    for (int p = 0; p < seiten; ++p) {
        const Umfeld umfeld{eingaben, nullptr, -1, p + 1, seiten};
        QList<Stueck> seite;
        setzer.setze(vorlage.blatt, bereich.topLeft(), umfeld, seite);
        if (vorlage.seitenkopf)
            setzer.setze(vorlage.seitenkopf->elemente, bereich.topLeft(), umfeld, seite);
        for (const Platz& platz : plan.at(p)) {
            Umfeld zeile = umfeld;
            if (vorlage.detail && platz.band == &*vorlage.detail) {
                zeile.daten = daten;
                zeile.zeile = platz.zeile;
            }
            setzer.setze(platz.band->elemente, QPointF(bereich.left(), platz.y), zeile, seite);
        }
        if (vorlage.seitenfuss)
            setzer.setze(vorlage.seitenfuss->elemente, QPointF(bereich.left(), unten), umfeld, seite);
        dokument.m_seiten.append(std::move(seite));
        if (eingaben.seiteGemacht)
            eingaben.seiteGemacht(p + 1);
    }
    return dokument;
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
    for (const Stueck& s : m_seiten.at(seite))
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

bool Berichtsdokument::schreibePdf(const QString& pfad, const QString& titel, const Fortschritt& seiteAusgegeben) const
{
    QPdfWriter pdf(pfad);
    pdf.setTitle(titel);
    pdf.setCreator(u"VELOKA Professionell"_s);
    return gibAus(pdf, 100, 100, seiteAusgegeben);
}
