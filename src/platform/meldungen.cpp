#include "platform/meldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The caption of the messages without a title of their own. Named here: an
// application display name would be appended to every window title.
QString Programmtitel()
{
    return QStringLiteral("VELOKA Professionell");
}

void zeige(QWidget* eltern, QMessageBox::Icon symbol, const QString& titel, const QString& text)
{
    QMessageBox box(symbol, titel, text, QMessageBox::NoButton, eltern);
    box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.exec();
}

} // namespace

QWidget* DialogMeldungen::elternfenster(QWidget* ueber) const
{
    if (ueber && ueber->isVisible())
        return ueber->window();
    // The window the user works in asked; over it the message is centred, not
    // over the main window that may lie behind.
    if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv->isVisible())
        return aktiv;
    return m_eltern && m_eltern->isVisible() ? m_eltern.data() : nullptr;
}

QString Meldungen::TabelleFehltText(const QString& tabellenname)
{
    return QStringLiteral("Die Tabelle ") + tabellenname
        + QStringLiteral(" befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!");
}

bool DialogMeldungen::melde(Art art, const QString& text, QWidget* ueber)
{
    QWidget* eltern = elternfenster(ueber);
    switch (art) {
    case Art::Information:
        zeige(eltern, QMessageBox::Information, QStringLiteral("Informationen"), text);
        return true;
    case Art::Problem:
        QMessageBox::critical(eltern, QStringLiteral("Problem"), text, QMessageBox::Ok);
        return true;
    case Art::TabelleFehlt:
        QApplication::beep();
        QMessageBox::warning(eltern, Programmtitel(), text, QMessageBox::Ok);
        return true;
    case Art::Fehler:
        QMessageBox::critical(eltern, Programmtitel(), text, QMessageBox::Ok);
        return true;
    case Art::Frage: {
        QMessageBox box(QMessageBox::Question, Programmtitel(), text, QMessageBox::NoButton, eltern);
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(nein);
        box.exec();
        return box.clickedButton() == ja;
    }
    }
    return true;
}
