/*
 * Builds the record navigator's row of tool buttons with drawn icons and German tips, keeps each
 * button's enabled state in step with the data set, and turns a click into a data-set call.
 * setzeDatenquelle connects the source's and its model's change signals to aktualisiere, which
 * works out every button's state again from the data set. A click goes through fuehreAus, which
 * checks that state, lets arbeite run the call, then refreshes the buttons and emits ausgefuehrt.
 * A Tabellenfehler raised by the call is caught there and shown through the Meldungen passed with
 * the source.
 */
#include "platform/navigator.h"

#include "platform/datenmengequelle.h"
#include "platform/meldungen.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMetaEnum>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The symbols' colours: Umriss draws every outline, and the others fill or colour the shape of one
// symbol or more.
const QColor Umriss(0x2b, 0x3a, 0x4a);
const QColor Blau(0x3d, 0x8b, 0xd9);
const QColor Gruen(0x2f, 0x9a, 0x4a);
const QColor Rot(0xc8, 0x45, 0x3a);
const QColor Orange(0xf0, 0x8a, 0x24);

// The symbols are drawn here rather than loaded, so the navigator needs no
// resource file of its own; 16 x 16 units, drawn at twice the size for sharp edges.
QIcon symbol(Datennavigator::Knopf k)
{
    // The pixmap is 32 x 32 pixels, and the painter is scaled so that the shapes below use 16 x 16
    // units. Setting the device pixel ratio at the end makes the icon report 16 x 16 logical
    // pixels with double the detail.
    constexpr int Masstab = 2;
    QPixmap bild(16 * Masstab, 16 * Masstab);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Masstab, Masstab);
    const QPen umriss(Umriss, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // A triangle whose base stands upright at x = basis from y 3 to 13, with its tip at x =
    // spitze, y 8. For example, Vorheriger passes 4.5 and 11.5, so the tip lies left of the base
    // and the triangle points left.
    auto dreieck = [&](double spitze, double basis) {
        QPainterPath weg;
        weg.moveTo(basis, 3.0);
        weg.lineTo(spitze, 8.0);
        weg.lineTo(basis, 13.0);
        weg.closeSubpath();
        p.setPen(umriss);
        p.setBrush(Blau);
        p.drawPath(weg);
    };
    // A bar two units wide, x to x + 2, over the same height as the triangles, so it closes off
    // the first and last arrows.
    auto balken = [&](double x) {
        p.setPen(umriss);
        p.setBrush(Blau);
        p.drawRect(QRectF(x, 3.0, 2.0, 10.0));
    };
    // A wide dark line with a narrower coloured line on top, which leaves an outline of (4.2 -
    // 2.4) / 2 = 0.9 units on each side.
    auto strich = [&](const QColor& farbe, QLineF linie) {
        p.setPen(QPen(Umriss, 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(linie);
        p.setPen(QPen(farbe, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(linie);
    };

    using K = Datennavigator::Knopf;
    switch (k) {
    case K::Erster:
        // The bar covers x 3 to 5 and the triangle's tip starts at 6, so a one-unit gap separates
        // them.
        balken(3.0);
        dreieck(6.0, 13.0);
        break;
    case K::Vorheriger:
        dreieck(4.5, 11.5);
        break;
    case K::Naechster:
        dreieck(11.5, 4.5);
        break;
    case K::Letzter:
        dreieck(10.0, 3.0);
        balken(11.0);
        break;
    case K::Einfuegen:
        strich(Gruen, QLineF(8.0, 3.0, 8.0, 13.0));
        strich(Gruen, QLineF(3.0, 8.0, 13.0, 8.0));
        // The second strich's dark outline covers the vertical line's green where the two lines
        // cross, so the vertical is drawn green once more to make the cross look joined. The
        // Abbrechen case does the same for its first diagonal.
        p.setPen(QPen(Gruen, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(8.0, 3.0, 8.0, 13.0));
        break;
    case K::Loeschen:
        strich(Rot, QLineF(3.0, 8.0, 13.0, 8.0));
        break;
    case K::Bearbeiten: {
        // a pencil, point down to the left
        QPainterPath stift;
        stift.moveTo(2.5, 13.5);
        stift.lineTo(3.5, 10.0);
        stift.lineTo(11.0, 2.5);
        stift.lineTo(13.5, 5.0);
        stift.lineTo(6.0, 12.5);
        stift.closeSubpath();
        p.setPen(umriss);
        p.setBrush(Orange);
        p.drawPath(stift);
        p.drawLine(QLineF(3.5, 10.0, 6.0, 12.5));
        break;
    }
    case K::Speichern: {
        QPainterPath haken;
        haken.moveTo(3.0, 8.5);
        haken.lineTo(6.5, 12.0);
        haken.lineTo(13.0, 4.0);
        // The tick is an open path, so it is drawn without a brush to keep it unfilled. It uses
        // the same two-pen outline as strich, but with round joins at the bend.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Umriss, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(haken);
        p.setPen(QPen(Gruen, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(haken);
        break;
    }
    case K::Abbrechen:
        strich(Rot, QLineF(4.0, 4.0, 12.0, 12.0));
        strich(Rot, QLineF(12.0, 4.0, 4.0, 12.0));
        p.setPen(QPen(Rot, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(4.0, 4.0, 12.0, 12.0));
        break;
    }
    p.end();
    bild.setDevicePixelRatio(Masstab);
    return QIcon(bild);
}

} // namespace

QString Datennavigator::Hinweis(Knopf k)
{
    switch (k) {
    case Knopf::Erster: return u"Erster Datensatz"_s;
    case Knopf::Vorheriger: return u"Vorheriger Datensatz"_s;
    case Knopf::Naechster: return u"Nächster Datensatz"_s;
    case Knopf::Letzter: return u"Letzter Datensatz"_s;
    case Knopf::Einfuegen: return u"Datensatz einfügen"_s;
    case Knopf::Loeschen: return u"Datensatz löschen"_s;
    case Knopf::Bearbeiten: return u"Datensatz bearbeiten"_s;
    case Knopf::Speichern: return u"Datensatz speichern"_s;
    case Knopf::Abbrechen: return u"Bearbeitung abbrechen"_s;
    }
    // Reached only for a value outside the enum; it gives an empty tip.
    return {};
}

// The buttons are made in the enum's order, so index i is Knopf i in both m_knoepfe and the
// layout. For example, index 2 becomes the button named "Naechster". Every button starts disabled,
// and only aktualisiere turns buttons on, once a source is set.
Datennavigator::Datennavigator(QWidget* eltern) : QWidget(eltern)
{
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(1);
    const QMetaEnum namen = QMetaEnum::fromType<Knopf>();
    for (int i = 0; i < AnzahlKnoepfe; ++i) {
        const auto k = static_cast<Knopf>(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(namen.valueToKey(i)));
        b->setIcon(symbol(k));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(Hinweis(k));
        b->setAutoRaise(false);
        b->setMinimumSize(30, 26);
        // Every button's click goes through fuehreAus, so a click and a call from code take the
        // same path, including the enabled check.
        b->setFocusPolicy(Qt::NoFocus); // the focus stays in the field being edited
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, k] { fuehreAus(k); });
        m_knoepfe[static_cast<std::size_t>(i)] = b;
        reihe->addWidget(b);
        // a small gap between moving and editing, as the buttons fall into two groups
        if (k == Knopf::Letzter)
            reihe->addSpacing(6);
    }
    // The stretch takes up the spare width, which keeps the buttons packed at the left.
    reihe->addStretch(1);
}

// Drops the connections to the source and its model that setzeDatenquelle made.
Datennavigator::~Datennavigator()
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
}

// The old source's connections go first, so a source that has been replaced can no longer update
// the buttons.
void Datennavigator::setzeDatenquelle(Datenquelle* quelle, Meldungen* meldungen)
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
    m_verbindungen.clear();
    m_quelle = quelle;
    m_meldungen = meldungen;
    // All seven signals lead to aktualisiere: a changed data set, a changed current row or state,
    // and rows added, removed, reset or laid out anew.
    if (quelle) {
        QAbstractItemModel* modell = quelle->modell();
        const auto neu = [this] { aktualisiere(); };
        m_verbindungen << connect(quelle, &Datenquelle::datenmengeGewechselt, this, neu)
                       << connect(quelle, &Datenquelle::aktuelleZeileGeaendert, this, neu)
                       << connect(quelle, &Datenquelle::zustandGeaendert, this, neu)
                       << connect(modell, &QAbstractItemModel::rowsInserted, this, neu)
                       << connect(modell, &QAbstractItemModel::rowsRemoved, this, neu)
                       << connect(modell, &QAbstractItemModel::modelReset, this, neu)
                       << connect(modell, &QAbstractItemModel::layoutChanged, this, neu);
    }
    // Also runs when there is no source, which then leaves every button disabled.
    aktualisiere();
}

// Works out each button's state from the data set alone. Example: an open read-only set at its
// first record turns Erster and Vorheriger off, leaves Naechster and Letzter on, and turns every
// editing button off. Example: a changeable set in state Bearbeiten on row 0 turns Loeschen,
// Speichern and Abbrechen on and Bearbeiten off.
void Datennavigator::aktualisiere()
{
    Datenmenge* menge = m_quelle ? m_quelle->datenmenge() : nullptr;
    const bool offen = menge && menge->istOffen();
    const bool aenderbar = offen && !menge->istNurLesen();
    const bool bearbeitet = offen
        && (menge->zustand() == Datenmenge::Zustand::Bearbeiten || menge->zustand() == Datenmenge::Zustand::Einfuegen);
    // A row of -1 means no current record, which keeps Loeschen and Bearbeiten off.
    const bool datensatz = offen && menge->aktuelleZeile() >= 0;

    knopf(Knopf::Erster)->setEnabled(offen && !menge->istErster());
    knopf(Knopf::Vorheriger)->setEnabled(offen && !menge->istErster());
    knopf(Knopf::Naechster)->setEnabled(offen && !menge->istLetzter());
    knopf(Knopf::Letzter)->setEnabled(offen && !menge->istLetzter());
    knopf(Knopf::Einfuegen)->setEnabled(aenderbar);
    knopf(Knopf::Loeschen)->setEnabled(aenderbar && datensatz);
    knopf(Knopf::Bearbeiten)->setEnabled(aenderbar && datensatz && !bearbeitet);
    knopf(Knopf::Speichern)->setEnabled(aenderbar && bearbeitet);
    knopf(Knopf::Abbrechen)->setEnabled(aenderbar && bearbeitet);
}

void Datennavigator::fuehreAus(Knopf k)
{
    Datenmenge* menge = m_quelle ? m_quelle->datenmenge() : nullptr;
    // A disabled button does nothing even when called from code, and in that case neither the
    // refresh nor ausgefuehrt happens.
    if (!menge || !knopf(k)->isEnabled())
        return;
    // Only Tabellenfehler is caught here; any other exception leaves the method without the
    // refresh or the signal.
    try {
        arbeite(k, *menge);
    } catch (const Tabellenfehler& e) {
        if (m_meldungen)
            m_meldungen->fehler(e.text());
    }
    // Runs after an error as well, so the buttons match whatever state the data set is in now.
    aktualisiere();
    Q_EMIT ausgefuehrt(k);
}

void Datennavigator::arbeite(Knopf k, Datenmenge& menge)
{
    // Abbrechen is handled before eingabenUebernehmen is emitted, so text typed on the screen is
    // never handed to a record that is being cancelled. The forms are told to show the stored
    // values again only after the data set has cancelled.
    if (k == Knopf::Abbrechen) {
        menge.abbrechen();
        Q_EMIT eingabenVerwerfen();
        return;
    }
    if (k == Knopf::Loeschen) {
        // Nothing is deleted without the question.
        if (!m_meldungen || !m_meldungen->frage(u"Datensatz löschen?"_s))
            return;
        menge.loeschen();
        return;
    }
    // Reached by every button except Abbrechen and Loeschen. The forms hand over their typed text
    // first, so a move, a post, an insert or an edit works on what is on the screen.
    Q_EMIT eingabenUebernehmen();
    switch (k) {
    case Knopf::Erster: menge.erster(); break;
    case Knopf::Vorheriger: menge.vorheriger(); break;
    case Knopf::Naechster: menge.naechster(); break;
    case Knopf::Letzter: menge.letzter(); break;
    case Knopf::Einfuegen: menge.einfuegen(); break;
    case Knopf::Bearbeiten: menge.bearbeiten(); break;
    case Knopf::Speichern: menge.speichern(); break;
    case Knopf::Loeschen:
    case Knopf::Abbrechen:
        break;
    }
}
