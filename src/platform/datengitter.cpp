/*
 * In-cell editors for a grid view, built on one base delegate and five kinds of editor: text line,
 * editable choice list, radio group, memo and picture. The base remembers the editor it last
 * created, so that beendeOffenenEditor can take or drop its value from outside the view. It places
 * each editor at least as large as its cell and pulls it back inside the viewport. Its key filter
 * takes the value on Enter, Up and Down, and Up and Down then move to the row above or below.
 * Subclasses change only the editor's size (eigeneGroesse) and whether Enter stays in the editor
 * (enterBleibt).
 */
#include "platform/datengitter.h"

#include "platform/bilddatei.h"
#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/feldlaenge.h"
#include "platform/radiogruppe.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The picture editor: the picture fitted into the box, a double click fetches a new one.
class Bildzelle final : public QLabel {
public:
    // `holen` is called on a double click; an empty function makes the double click do nothing.
    explicit Bildzelle(QWidget* eltern, std::function<void()> holen) : QLabel(eltern), m_holen(std::move(holen))
    {
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(u"Doppelklick: Bild holen"_s);
    }

    void zeige(const QImage& bild)
    {
        if (bild.isNull()) {
            setPixmap({});
            setText(u"(kein Bild)"_s);
            return;
        }
        // Fitted into 196×146 with its proportions kept, inside the 200×150 that BildDelegat asks
        // for. Example: 400×100 becomes 196×49.
        setPixmap(QPixmap::fromImage(bild.scaled(QSize(196, 146), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (m_holen)
            m_holen();
    }

private:
    std::function<void()> m_holen;
};

} // namespace

// ---------------------------------------------------------------------------

Zellendelegat::Zellendelegat(QAbstractItemView* gitter) : QStyledItemDelegate(gitter) {}

// The view is the delegate's QObject parent, set in the constructor; a parent that is no view
// gives null.
QAbstractItemView* Zellendelegat::gitter() const
{
    return qobject_cast<QAbstractItemView*>(parent());
}

// Each createEditor returns through here, so only the most recently created editor is remembered.
QWidget* Zellendelegat::merke(QWidget* editor) const
{
    m_offen = editor;
    return editor;
}

// Taking goes through verlasse with a step of 0, which takes the value and closes without moving.
// Dropping closes with RevertModelCache. m_offen is cleared either way, so a second call does
// nothing.
void Zellendelegat::beendeOffenenEditor(bool uebernehmen)
{
    // A closed editor lingers hidden until it is deleted; it is no longer the view's.
    if (m_offen && m_offen->isVisible()) {
        if (uebernehmen)
            verlasse(m_offen, 0);
        else
            Q_EMIT closeEditor(m_offen, QAbstractItemDelegate::RevertModelCache);
    }
    m_offen = nullptr;
}

QSize Zellendelegat::eigeneGroesse(QWidget* editor) const
{
    return editor->minimumSizeHint();
}

void Zellendelegat::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const
{
    // Example: a 120×24 cell and a memo asking for 280×110 give 280×110 from the cell's top left.
    QRect ort(option.rect.topLeft(), eigeneGroesse(editor).expandedTo(option.rect.size()));
    // A large editor near the right or lower edge opens towards the inside,
    // still covering its cell.
    if (const QWidget* flaeche = editor->parentWidget()) {
        const QRect innen = flaeche->rect();
        // Example: viewport right edge 399, editor from x 300 with width 280 (right edge 579) is
        // moved to start at x 120. The left and top checks come after, so an editor larger than
        // the viewport keeps its left and top edges in view.
        if (ort.right() > innen.right())
            ort.moveRight(innen.right());
        if (ort.bottom() > innen.bottom())
            ort.moveBottom(innen.bottom());
        if (ort.left() < innen.left())
            ort.moveLeft(innen.left());
        if (ort.top() < innen.top())
            ort.moveTop(innen.top());
    }
    editor->setGeometry(ort);
}

void Zellendelegat::verlasse(QWidget* editor, int zeilenschritt)
{
    // The value is taken before the editor closes, so the model holds it before the current cell
    // moves.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    QAbstractItemView* ansicht = gitter();
    if (!ansicht || zeilenschritt == 0 || !ansicht->model())
        return;
    const QModelIndex jetzt = ansicht->currentIndex();
    // A row past either end gives an invalid index and the current cell stays; Down on the last
    // row only takes the value.
    const QModelIndex ziel = ansicht->model()->index(jetzt.row() + zeilenschritt, jetzt.column());
    if (ziel.isValid())
        ansicht->setCurrentIndex(ziel);
}

bool Zellendelegat::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* editor = qobject_cast<QWidget*>(objekt);
    if (editor && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // When the subclass keeps Enter, the key goes on to the base filter and on to the
            // editor; the memo uses this for Shift+Enter.
            if (enterBleibt(taste->modifiers()))
                break;
            verlasse(editor, 0);
            return true;
        case Qt::Key_Up:
            // Up and Down are taken here, so the editor itself never sees them; AuswahlDelegat
            // passes Alt+Up and Alt+Down on before this.
            verlasse(editor, -1);
            return true;
        case Qt::Key_Down:
            verlasse(editor, 1);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // A grid that Tab leaves is left from its cell editor too, with the value taken.
            if (QAbstractItemView* ansicht = gitter(); ansicht && !ansicht->tabKeyNavigation()
                && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                verlasse(editor, 0);
                QKeyEvent weiter(QEvent::KeyPress, taste->key(), taste->modifiers());
                QCoreApplication::sendEvent(ansicht, &weiter);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------

TextDelegat::TextDelegat(QAbstractItemView* gitter, int laenge, std::function<void(QLineEdit*)> einrichten)
    : Zellendelegat(gitter)
    , m_laenge(laenge)
    , m_einrichten(std::move(einrichten))
{
}

QWidget* TextDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(eltern);
    editor->setFrame(false);
    // A length of 0 or less sets no limit.
    if (m_laenge > 0)
        BegrenzeFeldlaenge(editor, m_laenge);
    // The caller's setup runs after the length limit, on every new editor.
    if (m_einrichten)
        m_einrichten(editor);
    return merke(editor);
}

void TextDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void TextDelegat::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    modell->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// ---------------------------------------------------------------------------

AuswahlDelegat::AuswahlDelegat(QAbstractItemView* gitter, QStringList eintraege, int laenge)
    : Zellendelegat(gitter)
    , m_eintraege(std::move(eintraege))
    , m_laenge(laenge)
{
}

QWidget* AuswahlDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QComboBox(eltern);
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->addItems(m_eintraege);
    if (m_laenge > 0)
        BegrenzeFeldlaenge(editor->lineEdit(), m_laenge);
    return merke(editor);
}

void AuswahlDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* auswahl = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Text not in the list gives -1 and no entry is chosen; setEditText still shows the stored
    // text, so free text survives.
    const int i = auswahl->findText(text);
    auswahl->setCurrentIndex(i);
    auswahl->setEditText(text);
}

void AuswahlDelegat::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    modell->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

bool AuswahlDelegat::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Alt+Down opens the list, as in any drop-down.
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Alt+Up and Alt+Down go straight to the base filter, past the row moves in
        // Zellendelegat::eventFilter.
        if ((taste->modifiers() & Qt::AltModifier) && (taste->key() == Qt::Key_Down || taste->key() == Qt::Key_Up))
            return QStyledItemDelegate::eventFilter(objekt, ereignis);
    }
    return Zellendelegat::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------

RadiogruppenDelegat::RadiogruppenDelegat(QAbstractItemView* gitter, QStringList items, int spalten)
    : Zellendelegat(gitter)
    , m_items(std::move(items))
    , m_spalten(spalten)
{
}

QString RadiogruppenDelegat::displayText(const QVariant& wert, const QLocale& locale) const
{
    const QString code = wert.toString();
    bool zahl = false;
    const int index = code.toInt(&zahl);
    // Only a plain decimal code inside the list is shown by its item. Example: with three items,
    // "1" shows the second item; "01" fails the comparison and "5" is out of range, so both are
    // shown as stored.
    if (zahl && index >= 0 && index < m_items.size() && code == QString::number(index))
        return m_items[index];
    return QStyledItemDelegate::displayText(wert, locale);
}

QWidget* RadiogruppenDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* gruppe = new TRadiogruppe(eltern);
    gruppe->setItems(m_items);
    gruppe->setSpalten(m_spalten);
    // It lies over the cells below it.
    gruppe->setAutoFillBackground(true);
    gruppe->setBackgroundRole(QPalette::Base);
    // The keys reach the focused button, not the group.
    for (int i = 0; i < m_items.size(); ++i)
        gruppe->knopf(i)->installEventFilter(const_cast<RadiogruppenDelegat*>(this));
    return merke(gruppe);
}

void RadiogruppenDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<TRadiogruppe*>(editor)->setzeWert(index.data(Qt::EditRole).toString());
}

void RadiogruppenDelegat::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    modell->setData(index, static_cast<TRadiogruppe*>(editor)->wert(), Qt::EditRole);
}

bool RadiogruppenDelegat::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* gruppe = qobject_cast<TRadiogruppe*>(objekt);
    // `objekt` is either the group or one of its buttons; the group is a button's parent widget.
    const bool vonKnopf = !gruppe && qobject_cast<QRadioButton*>(objekt);
    if (vonKnopf)
        gruppe = qobject_cast<TRadiogruppe*>(static_cast<QWidget*>(objekt)->parentWidget());
    if (!gruppe)
        return Zellendelegat::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QString text = taste->text();
        // A digit key chooses that item and focuses its button. A digit beyond the items is
        // swallowed all the same, so it never reaches the buttons.
        if (text.size() == 1 && text.at(0).isDigit()) {
            const int index = text.at(0).digitValue();
            if (index < m_items.size()) {
                gruppe->setItemIndex(index);
                gruppe->knopf(index)->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    // A button's key or focus change counts for the group, the editor the view
    // knows; a closed editor (hidden until it is deleted) is the view's no more.
    if (vonKnopf
        && (!gruppe->isVisible() || (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::FocusOut)))
        return false;
    return Zellendelegat::eventFilter(gruppe, ereignis);
}

// ---------------------------------------------------------------------------

MemoDelegat::MemoDelegat(QAbstractItemView* gitter) : Zellendelegat(gitter) {}

QString MemoDelegat::displayText(const QVariant& wert, const QLocale& locale) const
{
    QString text = QStyledItemDelegate::displayText(wert, locale);
    // "\r\n" is replaced first, so such a line break becomes one space, not two.
    text.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

QWidget* MemoDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QPlainTextEdit(eltern);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab character into the note.
    editor->setTabChangesFocus(true);
    return merke(editor);
}

void MemoDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* memo = static_cast<QPlainTextEdit*>(editor);
    memo->setPlainText(index.data(Qt::EditRole).toString());
    // The cursor starts after the last character, ready to add to the note.
    memo->moveCursor(QTextCursor::End);
}

void MemoDelegat::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    modell->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
}

QSize MemoDelegat::eigeneGroesse(QWidget*) const
{
    // A fixed size whatever the cell; updateEditorGeometry still widens it to a larger cell.
    return {280, 110};
}

bool MemoDelegat::enterBleibt(Qt::KeyboardModifiers modifikatoren) const
{
    // With Shift, Enter stays in the memo as a line break; a plain Enter takes the note and
    // closes.
    return modifikatoren & Qt::ShiftModifier;
}

// ---------------------------------------------------------------------------

BildDelegat::BildDelegat(QAbstractItemView* gitter, std::function<void()> holen)
    : Zellendelegat(gitter)
    , m_holen(std::move(holen))
{
}

QWidget* BildDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return merke(new Bildzelle(eltern, m_holen));
}

void BildDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A picture larger than any may be is not read.
    const bool zuGross = index.data(Datenmenge::BildgroesseRolle).toLongLong() > HoechsteBildbytes;
    static_cast<Bildzelle*>(editor)->zeige(zuGross ? QImage() : BildAusBmp(index.data(Qt::EditRole).toByteArray()));
}

// The editor writes nothing back; a new picture comes only through the `holen` callback.
void BildDelegat::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

QSize BildDelegat::eigeneGroesse(QWidget*) const
{
    return {200, 150};
}
