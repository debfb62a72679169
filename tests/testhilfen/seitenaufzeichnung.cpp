/*
 * Draws one report page onto a paint device whose engine records instead of rendering. Text runs,
 * rectangles and lines are mapped through the painter's combined transform into device pixels,
 * divided back into millimetres and appended to a Seitenaufzeichnung. The device claims 10 pixels
 * per millimetre (254 dpi), so page sizes convert exactly. Pictures, polygons and paths are
 * dropped.
 */
#include "testhilfen/seitenaufzeichnung.h"

#include "platform/berichtsdokument.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

namespace {

// Ten device pixels a millimetre: fine enough, and whole numbers for the page.
constexpr double PixelJeMm = 10;
// The engine lays text out in hundredths of a millimetre.
constexpr double EinheitenJeMm = 100;
// Millimetres per typographic point, at 72 points to the inch.
constexpr double MmJePunkt = 25.4 / 72;

class Aufzeichner final : public QPaintEngine {
public:
    explicit Aufzeichner(Seitenaufzeichnung& ziel) : QPaintEngine(AllFeatures), m_ziel(ziel) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The line box starts at the baseline point minus the ascent and spans the ascent plus the
        // descent.
        const QRectF zeile(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // The font pixel size is in hundredths of a millimetre. For example, 353 gives 3.53 mm,
        // which is about 10 points.
        const double punkte = item.font().pixelSize() / EinheitenJeMm / MmJePunkt;
        m_ziel.texte.append(
            {item.text(), inMm(painter()->combinedTransform().mapRect(zeile)), painter()->pen().color(), punkte});
    }

    void drawRects(const QRectF* rechtecke, int anzahl) override
    {
        // A rectangle drawn without a pen is recorded with a transparent frame.
        const QColor rahmen =
            painter()->pen().style() == Qt::NoPen ? QColor(Qt::transparent) : painter()->pen().color();
        for (int i = 0; i < anzahl; ++i)
            m_ziel.kaesten.append({inMm(painter()->combinedTransform().mapRect(rechtecke[i])), rahmen});
    }

    void drawLines(const QLineF* linien, int anzahl) override
    {
        for (int i = 0; i < anzahl; ++i) {
            const QLineF l = painter()->combinedTransform().map(linien[i]);
            m_ziel.linien.append(QLineF(l.p1() / PixelJeMm, l.p2() / PixelJeMm));
        }
    }

    // Pictures and the paths of drawings are not recorded.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

private:
    static QRectF inMm(const QRectF& pixel) { return {pixel.topLeft() / PixelJeMm, pixel.size() / PixelJeMm}; }

    Seitenaufzeichnung& m_ziel;
};

class Aufzeichnungsgeraet final : public QPaintDevice {
public:
    // The page size in pixels is truncated: 210 x 297 mm becomes 2100 x 2970.
    Aufzeichnungsgeraet(QSizeF mm, Seitenaufzeichnung& ziel) : m_groesse((mm * PixelJeMm).toSize()), m_engine(ziel) {}
    ~Aufzeichnungsgeraet() override = default;

    // The engine is mutable so this const accessor can hand it out; each device owns exactly one
    // engine.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_groesse.width();
        case PdmHeight:
            return m_groesse.height();
        case PdmWidthMM:
            return qRound(m_groesse.width() / PixelJeMm);
        case PdmHeightMM:
            return qRound(m_groesse.height() / PixelJeMm);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // round(10 x 25.4) = 254 dots per inch, for both the logical and the physical
            // resolution.
            return qRound(PixelJeMm * 25.4);
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        // Any metric not listed reports 0.
        return 0;
    }

private:
    QSize m_groesse;
    mutable Aufzeichner m_engine;
};

} // namespace

Seitenaufzeichnung Seitenaufzeichnung::von(const Berichtsdokument& dokument, int seite)
{
    Seitenaufzeichnung a;
    Aufzeichnungsgeraet geraet(dokument.seitengroesseMm(), a);
    // The painter is declared after the device, so it is destroyed first. end() finishes painting
    // before the recording is returned.
    QPainter maler(&geraet);
    dokument.zeichneSeite(maler, seite, PixelJeMm, PixelJeMm);
    maler.end();
    return a;
}

QList<Seitenaufzeichnung::Text> Seitenaufzeichnung::finde(const QString& text) const
{
    QList<Text> treffer;
    for (const Text& t : texte) {
        // Both sides are trimmed, so " 12 " matches "12". Every match is kept, in drawing order.
        if (t.text.trimmed() == text.trimmed())
            treffer.append(t);
    }
    return treffer;
}
