#include "platform/feldlaenge.h"

#include <QLineEdit>

namespace {

// The text without halves of characters: a high surrogate without its low one
// and a low one without its high one are dropped; `cursor` moves back by what
// was dropped in front of it.
QString ohneHalbeZeichen(const QString& text, int& cursor)
{
    QString ganz;
    ganz.reserve(text.size());
    int vorDemCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        if (z.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ganz.append(z).append(text.at(i + 1));
            ++i;
        } else if (z.isSurrogate()) {
            if (i < cursor)
                ++vorDemCursor;
        } else {
            ganz.append(z);
        }
    }
    cursor -= vorDemCursor;
    return ganz;
}

const QString Waechtername = QStringLiteral("Halbzeichenwaechter");

// Keeps an edit free of half characters after each edit of the user; one per edit.
class Halbzeichenwaechter final : public QObject {
public:
    explicit Halbzeichenwaechter(QLineEdit* feld) : QObject(feld)
    {
        setObjectName(Waechtername);
        connect(feld, &QLineEdit::textEdited, this, [feld](const QString& text) {
            int cursor = feld->cursorPosition();
            const QString ganz = ohneHalbeZeichen(text, cursor);
            if (ganz.size() == text.size())
                return;
            feld->setText(ganz);
            feld->setCursorPosition(cursor);
        });
    }
};

} // namespace

void BegrenzeFeldlaenge(QLineEdit* feld, int laenge)
{
    feld->setMaxLength(laenge > 0 ? laenge : 32767);
    if (!feld->findChild<QObject*>(Waechtername, Qt::FindDirectChildrenOnly))
        new Halbzeichenwaechter(feld);
}
