/*
 * A picture box that shows the BMP picture held in one field of the current record of a data
 * source's data set. setzeDatenquelle connects the source's record and data set changes and the
 * model's reset to datensatzGewechselt, and the model's dataChanged to datenGeaendert. Each of
 * these either reads the picture through zeigeBild or clears the box through leere, depending on
 * automatisch(). zeigeBild sets m_angezeigt, decodes the bytes into m_bild or puts a note into
 * m_hinweis. paintEvent draws that note in place of the picture.
 */
#include "platform/datenbild.h"

#include "platform/bilddatei.h"
#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/datenmengequelle.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

Datenbild::Datenbild(QWidget* eltern) : QFrame(eltern)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumSize(80, 60);
}

Datenbild::~Datenbild()
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
}

void Datenbild::setzeDatenquelle(Datenquelle* quelle, const QString& feldname)
{
    // The earlier source's connections go first, so a source bound before no longer reaches this
    // box.
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
    m_verbindungen.clear();
    m_quelle = quelle;
    m_feld = feldname;
    if (quelle) {
        QAbstractItemModel* modell = quelle->modell();
        // Record moves, a new data set and a model reset all go through datensatzGewechselt; only
        // dataChanged carries a range, which datenGeaendert checks against the picture's cell.
        m_verbindungen << connect(quelle, &Datenquelle::aktuelleZeileGeaendert, this, &Datenbild::datensatzGewechselt)
                       << connect(quelle, &Datenquelle::datenmengeGewechselt, this, &Datenbild::datensatzGewechselt)
                       << connect(modell, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex& von, const QModelIndex& bis) {
                                      datenGeaendert(von.row(), bis.row(), von.column(), bis.column());
                                  })
                       << connect(modell, &QAbstractItemModel::modelReset, this, &Datenbild::datensatzGewechselt);
    }
    // The new binding takes effect at once, shown or cleared by the automatic setting.
    datensatzGewechselt();
}

void Datenbild::setzeStrecken(bool strecken)
{
    m_strecken = strecken;
    update();
}

void Datenbild::setzeZentriert(bool zentriert)
{
    m_zentriert = zentriert;
    update();
}

void Datenbild::setzeAutomatisch(bool automatisch)
{
    m_automatisch = automatisch;
    // Switching to automatic shows the current record's picture if it has not been read yet.
    if (automatisch && !m_angezeigt)
        zeigeBild();
    update();
}

void Datenbild::leere()
{
    m_bild = QImage();
    m_angezeigt = false;
    m_hinweis.clear();
    update();
}

void Datenbild::zeigeBild()
{
    // Every early return below leaves an empty box with no note and m_angezeigt false: no open
    // data set, no current row or no such field.
    leere();
    Datenmenge* menge = m_quelle ? m_quelle->datenmenge() : nullptr;
    if (!menge || !menge->istOffen() || menge->aktuelleZeile() < 0)
        return;
    const int feld = menge->feldnummer(m_feld);
    if (feld < 0)
        return;
    const QString unlesbar = u"Das gespeicherte Bild ist nicht lesbar."_s;
    // Set before the size check, so a picture too large or unreadable still counts as read and
    // datenGeaendert reloads it.
    m_angezeigt = true;
    // Its size is known without reading it.
    const qint64 bytes =
        menge->data(menge->index(menge->aktuelleZeile(), feld), Datenmenge::BildgroesseRolle).toLongLong();
    if (bytes > HoechsteBildbytes) {
        m_hinweis = u"Das gespeicherte Bild ist zu groß, um es zu zeigen."_s;
        update();
        return;
    }
    QByteArray daten;
    try {
        daten = menge->wertIn(menge->aktuelleZeile(), feld).toByteArray();
    } catch (const Tabellenfehler&) {
        // A picture that cannot be read is shown as unreadable; browsing goes on.
        m_hinweis = unlesbar;
        update();
        return;
    }
    // An empty field leaves the box blank with no note, though the picture counts as read.
    if (!daten.isEmpty()) {
        m_bild = BildAusBmp(daten);
        if (m_bild.isNull())
            m_hinweis = unlesbar;
    }
    update();
}

void Datenbild::datensatzGewechselt()
{
    if (m_automatisch)
        zeigeBild();
    else
        leere();
}

void Datenbild::datenGeaendert(int vonZeile, int bisZeile, int vonSpalte, int bisSpalte)
{
    Datenmenge* menge = m_quelle ? m_quelle->datenmenge() : nullptr;
    if (!menge)
        return;
    const int zeile = menge->aktuelleZeile();
    const int feld = menge->feldnummer(m_feld);
    // Example: current row 5, picture field 3. A change to rows 0..4 is ignored; one to row 5,
    // columns 0..7, reaches the check below.
    if (zeile < vonZeile || zeile > bisZeile || feld < vonSpalte || feld > bisSpalte)
        return;
    // A picture that is on show follows its record; a hidden one stays hidden.
    if (m_automatisch || m_angezeigt)
        zeigeBild();
}

QSize Datenbild::sizeHint() const
{
    return {320, 240};
}

void Datenbild::paintEvent(QPaintEvent* ereignis)
{
    QFrame::paintEvent(ereignis);
    QPainter p(this);
    // A 2-pixel margin inside the frame's contents; the note or the picture never touches the
    // frame.
    const QRect flaeche = contentsRect().adjusted(2, 2, -2, -2);
    if (!m_hinweis.isEmpty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(flaeche, Qt::AlignCenter | Qt::TextWordWrap, m_hinweis);
        return;
    }
    if (m_bild.isNull())
        return;
    p.setClipRect(flaeche);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize groesse = m_bild.size();
    // This enlarges small pictures too. Example: 160×120 into 316×236 becomes 314×236, because the
    // height limits it (236·160/120, cut to whole pixels).
    if (m_strecken)
        groesse.scale(flaeche.size(), Qt::KeepAspectRatio);
    QRect ziel(flaeche.topLeft(), groesse);
    // Without centring the picture starts at the top left; the clip rectangle cuts off what an
    // unstretched picture has beyond the box.
    if (m_zentriert)
        ziel.moveCenter(flaeche.center());
    p.drawImage(ziel, m_bild);
}

void Datenbild::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(ereignis);
        return;
    }
    // The picture is read before the signal, so a receiver finds bild() and hinweis() filled.
    if (!m_angezeigt)
        zeigeBild();
    Q_EMIT doppelklick();
}
