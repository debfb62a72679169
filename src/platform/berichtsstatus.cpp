/*
 * Shows a titled dialog window with one centred label whose text callers replace while a run goes
 * on.
 */
#include "platform/berichtsstatus.h"

#include <QLabel>
#include <QVBoxLayout>

TBerichtsstatus::TBerichtsstatus(const QString& titel, QWidget* eltern)
    : QWidget(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_text(new QLabel(this))
{
    setWindowTitle(titel);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->setContentsMargins(24, 16, 24, 16);
    m_text->setMinimumWidth(240);
    m_text->setAlignment(Qt::AlignCenter);
    anordnung->addWidget(m_text);
}

void TBerichtsstatus::zeige(const QString& text)
{
    m_text->setText(text);
    // repaint() draws at once instead of waiting for the event loop, so the text shows while a
    // long run keeps the loop busy.
    m_text->repaint();
}

QString TBerichtsstatus::text() const
{
    return m_text->text();
}
