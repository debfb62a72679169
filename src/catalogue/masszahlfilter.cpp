#include "catalogue/masszahlfilter.h"

#include "platform/zahleneingabe.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Swallows Enter in a form's data edit.
class Entertastenfilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                ereignis->accept();
                return ereignis->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(objekt, ereignis);
    }
};

} // namespace

QString Masszahlfilter::Gefiltert(const QString& text)
{
    // The same filter as the measurement fields of the main window.
    return Zahleneingabe_filtern(text);
}

QValidator::State Masszahlfilter::validate(QString& text, int& position) const
{
    // The cursor keeps its place among the characters that stay.
    const QString vorher = Gefiltert(text.left(position));
    text = Gefiltert(text);
    position = static_cast<int>(vorher.size());
    return Acceptable;
}

const QStringList& Massfeldnamen()
{
    static const QStringList namen{
        u"Rahmenhoehe"_s,  u"Oberrohrlaenge"_s,  u"Rahmenlaenge"_s, u"Rahmenlaenge1"_s, u"Steuerrohrlaenge"_s,
        u"Laenge"_s,       u"Gabelvorlauf"_s,    u"Abstandvl"_s,    u"Kettenstrebe"_s,  u"GesRahmenlaenge"_s,
        u"WinkelA"_s,      u"WinkelB"_s,         u"WinkelD"_s,      u"WinkelG"_s,       u"WinkelE"_s,
    };
    return namen;
}

void RichteMassfeldEin(QLineEdit* feld)
{
    feld->setValidator(new Masszahlfilter(feld));
    feld->installEventFilter(new Entertastenfilter(feld));
}
