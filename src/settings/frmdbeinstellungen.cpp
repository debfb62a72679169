#include "settings/frmdbeinstellungen.h"

#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/tabelle.h"
#include "ui_frmdbeinstellungen.h"

TfrmDBEinstellungen::TfrmDBEinstellungen(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDBEinstellungen>())
    , m_parameter(parameter)
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
{
    ui->setupUi(this);
    oeffneLogotabelle();
}

TfrmDBEinstellungen::~TfrmDBEinstellungen() = default;

bool TfrmDBEinstellungen::oeffneLogotabelle()
{
    m_logotabelle.reset();
    try {
        m_logotabelle = Tabelle::Oeffnen(m_dienste.programmverzeichnis(), QStringLiteral("Logo.DB"));
    } catch (const Tabellenfehler&) {
        m_meldungen.tabelleFehlt(QStringLiteral("Logo.DB"));
        return false;
    }
    return true;
}
