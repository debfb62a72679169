/*
 * Shows a laid-out report document one page at a time, with paging, zoom and fit buttons, and
 * hands printing and PDF saving to a Berichtsausgabe. TBerichtsseite is the scroll area's widget:
 * setze sizes it to the paper at the current pixels per millimetre plus a grey margin, and its
 * paintEvent has the document draw the page. Every change of page or zoom ends in aktualisiere,
 * which refreshes labels and buttons and passes the new scale to the page widget. In the two fit
 * modes passeEin works out the zoom again from the viewport on each resize and show.
 */
#include "platform/berichtsvorschau.h"

#include "platform/berichtsausgabe.h"
#include "platform/berichtsdokument.h"

#include "ui_berichtsvorschau.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// These are zoom bounds in percent, and each zoom button multiplies or divides by the step, so 100
// becomes 125, then 156.25.
constexpr double KleinsterZoom = 10;
constexpr double GroessterZoom = 400;
constexpr double Zoomschritt = 1.25;

} // namespace

// One page of the document on grey ground, at the preview's zoom.
class TBerichtsseite final : public QWidget {
public:
    // Pixels of grey ground on each side of the paper; passeEin subtracts them twice from the
    // viewport.
    static constexpr int Rand = 16;

    TBerichtsseite(const Berichtsdokument& dokument, QWidget* eltern) : QWidget(eltern), m_dokument(dokument) {}

    void setze(int seite, double pixelJeMm)
    {
        m_seite = seite;
        m_pixelJeMm = pixelJeMm;
        const QSizeF papier = m_dokument.seitengroesseMm() * pixelJeMm;
        // Rounding up keeps the fixed size from cutting off a fraction of the page; a page 210 mm
        // wide at 3.78 px/mm is 793.8 px, so the widget gets 794 + 32 = 826.
        setFixedSize(qCeil(papier.width()) + 2 * Rand, qCeil(papier.height()) + 2 * Rand);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        const QRectF blatt(QPointF(Rand, Rand), m_dokument.seitengroesseMm() * m_pixelJeMm);
        // A translucent copy offset by 3 px gives the sheet a shadow before the white paper covers
        // most of it.
        maler.fillRect(blatt.translated(3, 3), QColor(0, 0, 0, 70));
        maler.fillRect(blatt, Qt::white);
        maler.save();
        maler.translate(blatt.topLeft());
        // The document draws from the sheet's corner, with the same scale on both axes.
        m_dokument.zeichneSeite(maler, m_seite, m_pixelJeMm, m_pixelJeMm);
        maler.restore();
        maler.setPen(QColor(0, 0, 0, 90));
        maler.drawRect(blatt);
    }

private:
    // This refers to the document the preview keeps through its shared pointer.
    const Berichtsdokument& m_dokument;
    int m_seite = 0;
    double m_pixelJeMm = 1;
};

TBerichtsvorschau::TBerichtsvorschau(std::shared_ptr<const Berichtsdokument> dokument,
                                     const Berichtseinstellungen& einstellungen, Berichtsausgabe& ausgabe,
                                     QWidget* eltern)
    : QWidget(eltern, Qt::Window)
    , ui(std::make_unique<Ui::TBerichtsvorschau>())
    , m_dokument(std::move(dokument))
    , m_einstellungen(einstellungen)
    , m_ausgabe(ausgabe)
{
    ui->setupUi(this);
    // The page widget must exist before setzeZoom below, since aktualisiere calls m_blatt->setze.
    m_blatt = new TBerichtsseite(*m_dokument, ui->flaeche);
    ui->flaeche->setWidget(m_blatt);
    setWindowTitle(m_einstellungen.vorschautitel.isEmpty() ? m_dokument->name() : m_einstellungen.vorschautitel);
    if (m_einstellungen.vorschaugroesse.isValid())
        resize(m_einstellungen.vorschaugroesse);

    connect(ui->btnErsteSeite, &QToolButton::clicked, this, &TBerichtsvorschau::btnErsteSeiteClick);
    connect(ui->btnVorigeSeite, &QToolButton::clicked, this, &TBerichtsvorschau::btnVorigeSeiteClick);
    connect(ui->btnNaechsteSeite, &QToolButton::clicked, this, &TBerichtsvorschau::btnNaechsteSeiteClick);
    connect(ui->btnLetzteSeite, &QToolButton::clicked, this, &TBerichtsvorschau::btnLetzteSeiteClick);
    connect(ui->btnGanzeSeite, &QToolButton::clicked, this, &TBerichtsvorschau::btnGanzeSeiteClick);
    connect(ui->btnSeitenbreite, &QToolButton::clicked, this, &TBerichtsvorschau::btnSeitenbreiteClick);
    connect(ui->btnOriginalgroesse, &QToolButton::clicked, this, &TBerichtsvorschau::btnOriginalgroesseClick);
    connect(ui->btnVergroessern, &QToolButton::clicked, this, &TBerichtsvorschau::btnVergroessernClick);
    connect(ui->btnVerkleinern, &QToolButton::clicked, this, &TBerichtsvorschau::btnVerkleinernClick);
    connect(ui->btnDrucken, &QToolButton::clicked, this, &TBerichtsvorschau::btnDruckenClick);
    connect(ui->btnAlsPdfSpeichern, &QToolButton::clicked, this, &TBerichtsvorschau::btnAlsPdfSpeichernClick);
    connect(ui->btnSchliessen, &QToolButton::clicked, this, &QWidget::close);

    // A stored zoom of zero or less counts as unset, so the preview starts at 100 %.
    setzeZoom(m_einstellungen.vorschauzoom > 0 ? m_einstellungen.vorschauzoom : 100, Einpassung::Fest);
}

TBerichtsvorschau::~TBerichtsvorschau() = default;

void TBerichtsvorschau::zeigeSeite(int seite)
{
    // A 1-based page is clamped to 1..page count and stored 0-based: 7 with 5 pages stores 4, and
    // a document without pages still stores 0.
    m_seite = std::clamp(seite, 1, std::max(1, m_dokument->seitenzahl())) - 1;
    aktualisiere();
    // Every page change starts at the top of the new page.
    ui->flaeche->verticalScrollBar()->setValue(0);
}

void TBerichtsvorschau::btnErsteSeiteClick()
{
    zeigeSeite(1);
}

void TBerichtsvorschau::btnVorigeSeiteClick()
{
    // Stepping past either end is caught by the clamp in zeigeSeite.
    zeigeSeite(seite() - 1);
}

void TBerichtsvorschau::btnNaechsteSeiteClick()
{
    zeigeSeite(seite() + 1);
}

void TBerichtsvorschau::btnLetzteSeiteClick()
{
    zeigeSeite(m_dokument->seitenzahl());
}

void TBerichtsvorschau::btnGanzeSeiteClick()
{
    // The current zoom is only clamped and kept here, because passeEin then replaces it.
    setzeZoom(m_zoom, Einpassung::GanzeSeite);
}

void TBerichtsvorschau::btnSeitenbreiteClick()
{
    setzeZoom(m_zoom, Einpassung::Seitenbreite);
}

void TBerichtsvorschau::btnOriginalgroesseClick()
{
    setzeZoom(100, Einpassung::Fest);
}

void TBerichtsvorschau::btnVergroessernClick()
{
    setzeZoom(m_zoom * Zoomschritt, Einpassung::Fest);
}

void TBerichtsvorschau::btnVerkleinernClick()
{
    setzeZoom(m_zoom / Zoomschritt, Einpassung::Fest);
}

void TBerichtsvorschau::btnDruckenClick()
{
    m_ausgabe.drucke(*m_dokument, m_einstellungen, this);
}

void TBerichtsvorschau::btnAlsPdfSpeichernClick()
{
    m_ausgabe.speichereAlsPdf(*m_dokument, m_einstellungen, this);
}

void TBerichtsvorschau::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    // Only the fit modes follow the window size, so a fixed zoom stays as it is.
    if (m_einpassung != Einpassung::Fest)
        passeEin();
}

bool TBerichtsvorschau::event(QEvent* ereignis)
{
    m_bildschirm.ereignis(*this, *ereignis);
    return QWidget::event(ereignis);
}

void TBerichtsvorschau::showEvent(QShowEvent* ereignis)
{
    // Only the first show places the window: its current size is centred on the available area of
    // its screen.
    if (m_ersteAnzeige) {
        m_ersteAnzeige = false;
        QRect wunsch(QPoint(), size());
        if (const QScreen* schirm = AktuellerBildschirm(*this))
            wunsch.moveCenter(schirm->availableGeometry().center());
        m_bildschirm.ersteAnzeige(*this, wunsch, Platzierung::Zentrieren);
    }
    QWidget::showEvent(ereignis);
    // Fit modes are worked out on show as well as on resize.
    if (m_einpassung != Einpassung::Fest)
        passeEin();
}

void TBerichtsvorschau::setzeZoom(double prozent, Einpassung einpassung)
{
    m_einpassung = einpassung;
    // Clamping to 10..400 % means zooming in from 390 stops at 400, and aktualisiere then disables
    // the enlarge button.
    m_zoom = std::clamp(prozent, KleinsterZoom, GroessterZoom);
    if (einpassung != Einpassung::Fest)
        passeEin();
    else
        aktualisiere();
}

// The zoom at which the page fills the visible area (whole, or its width).
void TBerichtsvorschau::passeEin()
{
    // Paper size in screen pixels at 100 %, taken from the logical DPI at 25.4 mm per inch.
    const QSizeF papier = m_dokument->seitengroesseMm() * (logicalDpiX() / 25.4);
    const QSize sicht = ui->flaeche->viewport()->size();
    const double breite = sicht.width() - 2.0 * TBerichtsseite::Rand;
    const double hoehe = sicht.height() - 2.0 * TBerichtsseite::Rand;
    // Page width uses the width ratio alone, while the whole page takes the smaller of the width
    // and height ratios so both fit; an 832 px viewport leaves 800, and 210 mm at 96 dpi is 793.7
    // px, giving about 100.8 %.
    double faktor = breite / papier.width();
    if (m_einpassung == Einpassung::GanzeSeite)
        faktor = std::min(faktor, hoehe / papier.height());
    else if (!ui->flaeche->verticalScrollBar()->isVisible())
        faktor = (breite - ui->flaeche->verticalScrollBar()->sizeHint().width()) / papier.width();
    m_zoom = std::clamp(faktor * 100, KleinsterZoom, GroessterZoom);
    aktualisiere();
}

void TBerichtsvorschau::aktualisiere()
{
    const int seiten = m_dokument->seitenzahl();
    ui->lblSeite->setText(u"Seite %1 von %2"_s.arg(seite()).arg(seiten));
    ui->lblZoom->setText(u"%1 %"_s.arg(qRound(m_zoom)));
    // The buttons toward an end are off on that end, so with one page or none all four paging
    // buttons are disabled.
    ui->btnErsteSeite->setEnabled(m_seite > 0);
    ui->btnVorigeSeite->setEnabled(m_seite > 0);
    ui->btnNaechsteSeite->setEnabled(m_seite + 1 < seiten);
    ui->btnLetzteSeite->setEnabled(m_seite + 1 < seiten);
    ui->btnVergroessern->setEnabled(m_zoom < GroessterZoom);
    ui->btnVerkleinern->setEnabled(m_zoom > KleinsterZoom);
    // Pixels per millimetre at this zoom: 96 dpi at 150 % gives 96 / 25.4 × 1.5 ≈ 5.67.
    m_blatt->setze(m_seite, logicalDpiX() / 25.4 * m_zoom / 100);
}
