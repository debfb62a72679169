#include "customers/frmkunden.h"

#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/tabelle.h"
#include "ui_frmkunden.h"

TfrmKunden::TfrmKunden(Dienste& dienste, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmKunden>())
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
{
    ui->setupUi(this);
    try {
        oeffneTabelle();
    } catch (const Tabellenfehler&) {
        m_meldungen.tabelleFehlt(QStringLiteral("KDaten.DB"));
    }
}

void TfrmKunden::oeffneTabelle()
{
    // The customer table lies in the program directory itself, not behind the alias.
    if (!m_tabelle)
        m_tabelle = Tabelle::Oeffnen(m_dienste.programmverzeichnis(), QStringLiteral("KDaten.DB"));
}

TfrmKunden::~TfrmKunden() = default;
