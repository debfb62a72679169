/*
 * Restricts a QLineEdit to digits and a point. Zahleneingabe_formatieren maps one character. The
 * event filter applies it key by key, and any other user edit, such as a paste, is filtered as a
 * whole afterwards on textEdited. RichteZahlenfeldEin attaches both to a field.
 */
#include "platform/zahleneingabe.h"

#include <QKeyEvent>
#include <QLineEdit>

std::optional<QChar> Zahleneingabe_formatieren(QChar zeichen)
{
    // Comma and minus both become a point, so typing "3,5" gives "3.5" and "-2" gives ".2".
    if (zeichen == u',' || zeichen == u'-')
        return QChar(u'.');
    // Digits, the point and backspace stay as they are; every other character is rejected.
    if (zeichen == u'\b' || zeichen == u'.' || (zeichen >= u'0' && zeichen <= u'9'))
        return zeichen;
    return std::nullopt;
}

QString Zahleneingabe_filtern(const QString& text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (QChar z : text) {
        // A backspace inside pasted text deletes nothing; it is simply dropped.
        if (z == u'\b')
            continue;
        if (auto neu = Zahleneingabe_formatieren(z))
            ergebnis.append(*neu);
    }
    return ergebnis;
}

namespace {

class Zahlentastenfilter final : public QObject {
public:
    Zahlentastenfilter(QLineEdit* feld, bool enterSchlucken) : QObject(feld), m_enterSchlucken(enterSchlucken)
    {
        // textEdited fires only on edits by the user, not on setText, so the setText in
        // filtereGanzenText does not trigger it again.
        QObject::connect(feld, &QLineEdit::textEdited, this, [feld] { filtereGanzenText(feld); });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(objekt, ereignis);
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const int k = taste->key();
        // With enterSchlucken, the ShortcutOverride is accepted so that no shortcut of the window
        // takes Enter. It returns false, so the KeyPress still follows and is then eaten.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (!m_enterSchlucken)
                return false;
            ereignis->accept();
            return ereignis->type() == QEvent::KeyPress;
        }
        // Other keys leave shortcut handling as it is.
        if (ereignis->type() == QEvent::ShortcutOverride)
            return false;
        return filtereTaste(static_cast<QLineEdit*>(objekt), taste);
    }

private:
    static bool filtereTaste(QLineEdit* feld, const QKeyEvent* taste)
    {
        // Shortcuts (copy, paste, undo) go through; what they insert is filtered afterwards.
        if (taste->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const int k = taste->key();
        // Editing and focus keys pass unfiltered.
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Tab || k == Qt::Key_Backtab)
            return false;
        const QString text = taste->text();
        if (text.isEmpty())
            return false; // cursor keys and the like type nothing
        QString neu;
        bool geaendert = false;
        for (QChar z : text) {
            const auto ergebnis = Zahleneingabe_formatieren(z);
            if (!ergebnis || *ergebnis != z)
                geaendert = true;
            if (ergebnis)
                neu.append(*ergebnis);
        }
        // A key whose text needs no change is left to the QLineEdit's own handling.
        if (!geaendert)
            return false;
        // A changed key is always swallowed. A comma inserts a point instead, a letter inserts
        // nothing, and a read-only field gets nothing.
        if (!neu.isEmpty() && !feld->isReadOnly())
            feld->insert(neu);
        return true;
    }

    static void filtereGanzenText(QLineEdit* feld)
    {
        const QString text = feld->text();
        const QString gefiltert = Zahleneingabe_filtern(text);
        if (gefiltert == text)
            return;
        // The cursor keeps its place among the kept characters. In "1a23" with the cursor at 3,
        // the prefix "1a2" filters to "12", so the cursor lands at 2 in "123".
        const int neuerCursor = static_cast<int>(Zahleneingabe_filtern(text.left(feld->cursorPosition())).size());
        feld->setText(gefiltert);
        feld->setCursorPosition(neuerCursor);
    }

    bool m_enterSchlucken;
};

} // namespace

void RichteZahlenfeldEin(QLineEdit* feld, bool enterSchlucken)
{
    // The filter's QObject parent is the field, so it is deleted with the field.
    feld->installEventFilter(new Zahlentastenfilter(feld, enterSchlucken));
}
