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

QWidget* DialogMeldungen::elternfenster() const
{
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

void DialogMeldungen::information(const QString& text)
{
    zeige(elternfenster(), QMessageBox::Information, QStringLiteral("Informationen"), text);
}

void DialogMeldungen::problem(const QString& text)
{
    QMessageBox::critical(elternfenster(), QStringLiteral("Problem"), text, QMessageBox::Ok);
}

void DialogMeldungen::tabelleFehlt(const QString& tabellenname)
{
    QApplication::beep();
    QMessageBox::warning(elternfenster(), Programmtitel(), TabelleFehltText(tabellenname), QMessageBox::Ok);
}

void DialogMeldungen::fehler(const QString& text)
{
    QMessageBox::critical(elternfenster(), Programmtitel(), text, QMessageBox::Ok);
}

bool DialogMeldungen::frage(const QString& text)
{
    QMessageBox box(QMessageBox::Question, Programmtitel(), text, QMessageBox::NoButton, elternfenster());
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}
