/*
 * Runs the three data sheet commands against one report project, which is loaded from the customer
 * sheet's project file. Each run sets the dated parameters, writes the stored logo into the
 * working directory and names it, then points the project's output settings at the preview or the
 * printer. It then runs the report of the chosen kind.
 */
#include "reports/druckedatenblatt.h"

#include "platform/dienste.h"
#include "reports/ergebnisblatt.h"
#include "reports/firmenlogo.h"
#include "reports/kundenstammblatt.h"
#include "ui_druckedatenblatt.h"

#include <QDir>

using namespace Qt::StringLiterals;

TdruckeDatenblatt::TdruckeDatenblatt(Dienste& dienste, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TdruckeDatenblatt>())
    , m_dienste(dienste)
    , m_Reporte(dienste)
{
    ui->setupUi(this);
    m_Reporte.setzeProjektdatei(dienste.programmdatei(Kundenstammblatt::Projektdatei()));
    // The settings are reset once here; each run then overwrites only the options flag,
    // destination, PDF proposal and title, so every other field keeps this value across runs.
    SystemDatenblatt() = Datenblatt::Ausgabeeinstellungen();
}

TdruckeDatenblatt::~TdruckeDatenblatt() = default;

void TdruckeDatenblatt::druckeDatenblatt(Datenblatt::Art art, bool vorschau)
{
    // An invalid date, the default, means the day of each run, so a window left open across
    // midnight still prints the current day.
    const QDate datum = m_datum.isValid() ? m_datum : QDate::currentDate();
    for (const auto& [name, wert] : Datenblatt::Parameter(datum))
        m_Reporte.setzeParameter(name, wert);

    // The shop's logo heads the form too; as on the result sheet only a file
    // written for this run is named.
    const QString logo = SchreibeLogodatei(GespeichertesLogo(m_dienste.tabellen()), QDir::currentPath());
    m_Reporte.setzeParameter(Ergebnisblatt::LogodateiParameter(), logo);

    Berichtseinstellungen& e = SystemDatenblatt();
    e.ausgabeoptionen = false;
    e.ziel = vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker;
    e.pdfVorschlag = Datenblatt::Berichtsname(art) + u".pdf"_s;
    e.dokumenttitel = Datenblatt::Ueberschrift(art);
    m_Reporte.fuehreBerichtAus(Datenblatt::Berichtsname(art));
}
