#include "platform/meldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

void zeige(QWidget* eltern, QMessageBox::Icon symbol, const QString& titel, const QString& text)
{
    QMessageBox box(symbol, titel, text, QMessageBox::NoButton, eltern);
    box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.exec();
}

} // namespace

QString Meldungen::TabelleFehltText(const QString& tabellenname)
{
    return QStringLiteral("Die Tabelle ") + tabellenname
        + QStringLiteral(" befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!");
}

void DialogMeldungen::information(const QString& text)
{
    zeige(m_eltern, QMessageBox::Information, QStringLiteral("Informationen"), text);
}

void DialogMeldungen::problem(const QString& text)
{
    QMessageBox::critical(m_eltern, QStringLiteral("Problem"), text, QMessageBox::Ok);
}

void DialogMeldungen::tabelleFehlt(const QString& tabellenname)
{
    QApplication::beep();
    QMessageBox::warning(m_eltern, QApplication::applicationDisplayName(), TabelleFehltText(tabellenname),
                         QMessageBox::Ok);
}

void DialogMeldungen::fehler(const QString& text)
{
    QMessageBox::critical(m_eltern, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool DialogMeldungen::frage(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, QMessageBox::NoButton, m_eltern);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}
