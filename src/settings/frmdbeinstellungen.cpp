#include "settings/frmdbeinstellungen.h"

#include "platform/meldungen.h"
#include "platform/programmverzeichnis.h"
#include "platform/tabelle.h"
#include "ui_frmdbeinstellungen.h"

TfrmDBEinstellungen::TfrmDBEinstellungen(TBerechnungsParameter& parameter, Meldungen& meldungen, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDBEinstellungen>())
    , m_parameter(parameter)
    , m_meldungen(meldungen)
{
    ui->setupUi(this);
    oeffneLogotabelle();
}

TfrmDBEinstellungen::~TfrmDBEinstellungen() = default;

bool TfrmDBEinstellungen::oeffneLogotabelle()
{
    m_logotabelle.reset();
    try {
        m_logotabelle = Tabelle::Oeffnen(Programmverzeichnis(), QStringLiteral("Logo.DB"));
    } catch (const Tabellenfehler&) {
        m_meldungen.tabelleFehlt(QStringLiteral("Logo.DB"));
        return false;
    }
    return true;
}
