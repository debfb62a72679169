/*
 * Keeps one holder's report project and hands each run to a print output. setzeProjektdatei names
 * the file, oeffnen reads it once through the output and keeps the shared contents, and
 * fuehreBerichtAus bundles those contents with the file, report name, parameters, data connections
 * and settings into one fuehreAus call.
 */
#include "platform/berichtsprojekt.h"

#include "platform/dienste.h"
#include "platform/meldungen.h"

using namespace Qt::StringLiterals;

Berichtsprojekt::Berichtsprojekt(Dienste& dienste) : m_dienste(&dienste) {}

Berichtsprojekt::Berichtsprojekt(Druckausgabe& ausgabe) : m_ausgabe(&ausgabe) {}

// The services object gets its print output after the holders are made.
Druckausgabe* Berichtsprojekt::ausgabe() const
{
    // Each constructor sets only one of m_ausgabe and m_dienste, so a direct output is used as
    // given and otherwise the services object is asked at each call.
    if (m_ausgabe)
        return m_ausgabe;
    Druckausgabe* ausgabe = m_dienste->druckausgabe();
    if (!ausgabe)
        m_dienste->meldungen().fehler(u"Die Druckausgabe des Programms ist nicht eingerichtet."_s);
    return ausgabe;
}

void Berichtsprojekt::setzeProjektdatei(const QString& pfad)
{
    // Naming the same path again keeps the open project, while a different path drops it so the
    // next run reads the new file.
    if (pfad != m_datei)
        schliessen();
    m_datei = pfad;
}

bool Berichtsprojekt::oeffnen(bool fehlerMelden)
{
    if (m_projekt)
        return true;
    if (Druckausgabe* a = ausgabe())
        m_projekt = a->oeffne(m_datei, fehlerMelden);
    return m_projekt != nullptr;
}

void Berichtsprojekt::schliessen()
{
    m_projekt.reset();
}

void Berichtsprojekt::setzeParameter(const QString& name, const QString& wert)
{
    for (Berichtsparameter& p : m_parameter) {
        if (p.name == name) {
            p.wert = wert;
            return;
        }
    }
    m_parameter.append({name, wert});
}

void Berichtsprojekt::setzeDatenverbindung(const QString& name, const Berichtsdaten* daten)
{
    // Removing first keeps at most one connection per name, and a null pointer then only removes.
    m_verbindungen.removeIf([&](const Datenverbindung& v) { return v.name == name; });
    if (daten)
        m_verbindungen.append({name, daten});
}

bool Berichtsprojekt::fuehreBerichtAus(const QString& name)
{
    if (!oeffnen())
        return false;
    Druckausgabe* a = ausgabe();
    if (!a)
        return false;
    return a->fuehreAus({m_projekt, m_datei, name, m_parameter, m_verbindungen, m_einstellungen});
}
