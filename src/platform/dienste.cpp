#include "platform/dienste.h"

#include "platform/datenverzeichnis.h"
#include "platform/konfigurationsort.h"
#include "platform/programmverzeichnis.h"

#include <QDir>

using namespace Qt::StringLiterals;

Dienste::Orte Dienste::StandardOrte()
{
    const QString programm = Programmverzeichnis();
    return {programm, Konfigurationsverzeichnis(), Datenverzeichnis(programm, Benutzerdatenverzeichnis())};
}

Dienste::Dienste(const Orte& orte, Meldungen& meldungen, Dateiauswahl& dateiauswahl)
    : m_orte{MitTrenner(orte.programmverzeichnis), QDir::cleanPath(orte.konfigurationsverzeichnis),
             MitTrenner(orte.datenverzeichnis.isEmpty() ? orte.programmverzeichnis : orte.datenverzeichnis)}
    , m_meldungen(meldungen)
    , m_dateiauswahl(dateiauswahl)
    , m_einstellungen(Einstellungsdatei::PfadIn(m_orte.konfigurationsverzeichnis))
    , m_aliase(Aliasregister::PfadIn(m_orte.konfigurationsverzeichnis))
{
}

QString Dienste::programmdatei(const QString& name) const
{
    return m_orte.programmverzeichnis + name;
}
