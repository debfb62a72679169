#include "platform/zahleneingabe.h"

std::optional<QChar> Zahleneingabe_formatieren(QChar zeichen)
{
    if (zeichen == u',' || zeichen == u'-')
        return QChar(u'.');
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
