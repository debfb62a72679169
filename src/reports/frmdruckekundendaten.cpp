/*
 * Prints the customer master sheet from the customer window. Each run sets the sheet's parameters
 * for the given inputs and date, names a freshly written logo file, and runs the single customer
 * report to the preview or the printer.
 */
#include "reports/frmdruckekundendaten.h"

#include "platform/dienste.h"
#include "reports/ergebnisblatt.h"
#include "reports/firmenlogo.h"
#include "ui_frmdruckekundendaten.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

TfrmDruckeKundendaten::TfrmDruckeKundendaten(Dienste& dienste, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDruckeKundendaten>())
    , m_dienste(dienste)
    , m_DruckeKDaten(dienste)
{
    ui->setupUi(this);
    m_DruckeKDaten.setzeProjektdatei(dienste.programmdatei(Kundenstammblatt::Projektdatei()));
    SystemKDaten() = Kundenstammblatt::Ausgabeeinstellungen();
}

TfrmDruckeKundendaten::~TfrmDruckeKundendaten() = default;

void TfrmDruckeKundendaten::action_KundenstammblattExecute(const Kundenstammblatt::Eingaben& eingaben, bool vorschau)
{
    // An invalid date, the default, means the day of each run.
    const QDate datum = m_datum.isValid() ? m_datum : QDate::currentDate();
    for (const auto& [name, wert] : Kundenstammblatt::Parameter(eingaben, datum))
        m_DruckeKDaten.setzeParameter(name, wert);

    // Set on every run: a logo that could not be written this time leaves the
    // sheet without one rather than with the file of an earlier run.
    const QString logo = SchreibeLogodatei(GespeichertesLogo(m_dienste.tabellen()), QDir::currentPath());
    m_DruckeKDaten.setzeParameter(Ergebnisblatt::LogodateiParameter(), logo);

    Berichtseinstellungen& e = SystemKDaten();
    e.ausgabeoptionen = false;
    e.ziel = vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker;
    const QStringList name = QStringList{u"Kundenstamm"_s, eingaben.vorname.trimmed(), eingaben.name.trimmed()};
    // The filter keeps only entries with at least one character, so a blank first name is dropped.
    // That gives "Kundenstamm" followed by the surname with a single blank, and a sheet with
    // neither name gives just "Kundenstamm".
    e.pdfVorschlag = Ergebnisblatt::PdfVorschlag(name.filter(QRegularExpression(u"."_s)).join(u' '), datum);
    e.dokumenttitel = Kundenstammblatt::Ueberschrift(eingaben);
    m_DruckeKDaten.fuehreBerichtAus(Kundenstammblatt::Berichtsname());
}
