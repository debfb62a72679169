#include "platform/datenformular.h"

#include "platform/datengitter.h"
#include "platform/datenmengequelle.h"
#include "platform/feldlaenge.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/radiogruppe.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// A key that changes the text of the control it is typed into.
bool aendertText(const QKeyEvent* taste)
{
    if (taste->matches(QKeySequence::Paste) || taste->matches(QKeySequence::Cut)
        || taste->matches(QKeySequence::Undo) || taste->matches(QKeySequence::Redo))
        return true;
    if (taste->key() == Qt::Key_Backspace || taste->key() == Qt::Key_Delete)
        return true;
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // An emoji comes as one key with two UTF-16 units, the first no printable character itself.
    const QString text = taste->text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isHighSurrogate());
}

} // namespace

Datenformular::Datenformular(Datenquelle& quelle, const Tabellenschema& schema, Meldungen& meldungen, QObject* eltern)
    : QObject(eltern)
    , m_quelle(quelle)
    , m_schema(schema)
    , m_meldungen(meldungen)
    , m_formular(new QDataWidgetMapper(this))
{
    m_formular->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_quelle.bindeFormular(m_formular);
}

Datenformular::~Datenformular() = default;

void Datenformular::binde(QWidget* steuerelement, int spalte)
{
    Q_ASSERT(steuerelement && spalte >= 0 && spalte < m_schema.felder.size());
    const Felddefinition& feld = m_schema.felder[spalte];
    if (auto* zeile = qobject_cast<QLineEdit*>(steuerelement)) {
        if (feld.art == Feldart::Text)
            BegrenzeFeldlaenge(zeile, feld.groesse);
        m_formular->addMapping(zeile, spalte);
        // Pasting with the mouse or text a key filter put in changes the record too.
        connect(zeile, &QLineEdit::textEdited, this, &Datenformular::beginneBearbeitung);
    } else if (auto* auswahl = qobject_cast<QComboBox*>(steuerelement)) {
        if (auswahl->lineEdit() && feld.art == Feldart::Text)
            BegrenzeFeldlaenge(auswahl->lineEdit(), feld.groesse);
        m_formular->addMapping(auswahl, spalte, "currentText");
        // Choosing from the list with the mouse changes the record at once.
        connect(auswahl, &QComboBox::activated, this, [this, auswahl, spalte] {
            const Datenmenge* menge = m_quelle.datenmenge();
            if (menge && menge->istOffen() && menge->aktuelleZeile() >= 0
                && menge->text(m_schema.felder[spalte].name) == auswahl->currentText())
                return;
            beginneBearbeitung();
            m_formular->submit();
        });
        if (auswahl->lineEdit())
            auswahl->lineEdit()->installEventFilter(this);
    } else if (auto* gruppe = qobject_cast<TRadiogruppe*>(steuerelement)) {
        m_formular->addMapping(gruppe, spalte, "wert");
        // A choice of the user changes the record at once, as a click in a grid would.
        connect(gruppe, &TRadiogruppe::clicked, this, [this] {
            beginneBearbeitung();
            m_formular->submit();
        });
    } else if (qobject_cast<QPlainTextEdit*>(steuerelement)) {
        m_formular->addMapping(steuerelement, spalte, "plainText");
    } else {
        m_formular->addMapping(steuerelement, spalte);
    }
    steuerelement->installEventFilter(this);
    m_steuerelemente << Gebunden{steuerelement, steuerelement->palette()};
}

void Datenformular::bindeGitter(QTableView* gitter, const Sonderfall& sonderfall)
{
    m_quelle.bindeAnsicht(gitter);
    gitter->verticalHeader()->setDefaultSectionSize(gitter->fontMetrics().height() + 10);
    gitter->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gitter->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int spalte = 0; spalte < m_schema.felder.size(); ++spalte) {
        const Felddefinition& feld = m_schema.felder[spalte];
        Zellendelegat* delegat = sonderfall ? sonderfall(gitter, feld, spalte) : nullptr;
        if (!delegat) {
            switch (feld.art) {
            case Feldart::Text:
                delegat = new TextDelegat(gitter, feld.groesse);
                break;
            case Feldart::Memo:
                delegat = new MemoDelegat(gitter);
                break;
            case Feldart::Zaehler:
            case Feldart::Bild:
                break; // the key is given by the table; pictures need the window's own command
            }
        }
        if (!delegat)
            continue;
        gitter->setItemDelegateForColumn(spalte, delegat);
        m_delegaten << delegat;
    }
}

void Datenformular::bindeNavigator(Datennavigator* navigator)
{
    navigator->setzeDatenquelle(&m_quelle, &m_meldungen);
    connect(navigator, &Datennavigator::eingabenUebernehmen, this, &Datenformular::uebernehmeEingaben);
    connect(navigator, &Datennavigator::eingabenVerwerfen, this, &Datenformular::verwerfeEingaben);
}

void Datenformular::uebernehmeEingaben()
{
    const Datenmenge* menge = m_quelle.datenmenge();
    if (m_nurLesen || !menge || menge->istNurLesen())
        return;
    // The cell editor first: taking the form's fields afterwards cannot reset it.
    for (const auto& d : std::as_const(m_delegaten))
        if (d)
            d->beendeOffenenEditor(true);
    m_formular->submit();
}

void Datenformular::verwerfeEingaben()
{
    for (const auto& d : std::as_const(m_delegaten))
        if (d)
            d->beendeOffenenEditor(false);
    m_formular->revert();
}

void Datenformular::beginneBearbeitung()
{
    Datenmenge* menge = m_quelle.datenmenge();
    if (m_nurLesen || !menge || !menge->istOffen() || menge->istNurLesen()
        || menge->zustand() != Datenmenge::Zustand::Anzeigen)
        return;
    try {
        menge->bearbeiten();
    } catch (const Tabellenfehler& e) {
        m_meldungen.fehler(e.text());
    }
}

void Datenformular::setzeNurLesen(bool nurLesen)
{
    m_nurLesen = nurLesen;
    // Leaving a field of a read-only record must not try to write it back.
    m_formular->setSubmitPolicy(nurLesen ? QDataWidgetMapper::ManualSubmit : QDataWidgetMapper::AutoSubmit);
    for (const Gebunden& g : std::as_const(m_steuerelemente)) {
        QWidget* w = g.steuerelement;
        if (!w)
            continue;
        if (auto* zeile = qobject_cast<QLineEdit*>(w))
            zeile->setReadOnly(nurLesen);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setReadOnly(nurLesen);
        else
            w->setEnabled(!nurLesen);
        // Shaded like the window, so a read-only record looks different at a glance.
        QPalette schattiert = g.eigenePalette;
        schattiert.setColor(QPalette::Base, schattiert.color(QPalette::Window));
        w->setPalette(nurLesen ? schattiert : g.eigenePalette);
    }
}

QList<QWidget*> Datenformular::steuerelemente() const
{
    QList<QWidget*> liste;
    for (const Gebunden& g : m_steuerelemente)
        if (g.steuerelement)
            liste << g.steuerelement.data();
    return liste;
}

bool Datenformular::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress && aendertText(static_cast<QKeyEvent*>(ereignis)))
        beginneBearbeitung();
    // Escape is the window's, which closes as its "Beenden" does and posts what
    // was typed; the mapper would claim it to put the field back.
    if (ereignis->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Cancel)) {
        ereignis->ignore();
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}
