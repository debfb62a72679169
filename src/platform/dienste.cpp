/*
 * Builds the services from the chosen locations and decides where tables are opened: files in the
 * data directory, or a database server named in the settings. Between beginneStart and
 * beendeStart, oeffneTabelle remembers a failure to reach or log in to the server. Each further
 * table then gets that error thrown again instead of another attempt. During the same span,
 * meldeNichtGeoeffnet says each error text only once. The password question runs through this
 * object, so one cancel or empty answer ends all questions for the run.
 */
#include "platform/dienste.h"

#include "platform/datenverzeichnis.h"
#include "platform/kennwortabfrage.h"
#include "platform/konfigurationsort.h"
#include "platform/meldungen.h"
#include "platform/programmverzeichnis.h"
#include "platform/servereinstellung.h"
#include "platform/tabelle.h"

#include <QDir>

using namespace Qt::StringLiterals;

Dienste::Orte Dienste::StandardOrte()
{
    const QString programm = Programmverzeichnis();
    return {programm, Konfigurationsverzeichnis(), Datenverzeichnis(programm, Benutzerdatenverzeichnis())};
}

// An empty data directory means the program directory.
Dienste::Dienste(const Orte& orte, Meldungen& meldungen, Dateiauswahl& dateiauswahl)
    : m_orte{MitTrenner(orte.programmverzeichnis), QDir::cleanPath(orte.konfigurationsverzeichnis),
             MitTrenner(orte.datenverzeichnis.isEmpty() ? orte.programmverzeichnis : orte.datenverzeichnis)}
    , m_meldungen(meldungen)
    , m_dateiauswahl(dateiauswahl)
    , m_einstellungen(Einstellungsdatei::PfadIn(m_orte.konfigurationsverzeichnis))
    , m_aliase(Aliasregister::PfadIn(m_orte.konfigurationsverzeichnis))
    , m_tabellen(m_orte.datenverzeichnis)
{
}

QString Dienste::programmdatei(const QString& name) const
{
    return m_orte.programmverzeichnis + name;
}

void Dienste::richteTabellenablageEin()
{
    std::optional<Serverzugang> zugang;
    try {
        if (KennwortInEinstellungen(m_einstellungen))
            m_meldungen.problem(KennwortNichtInEinstellungenText(m_einstellungen.pfad()));
        zugang = ServerzugangAus(m_einstellungen);
    } catch (const DateiFehler&) {
        // Said by the start's first reader of the file already; the files are used.
    } catch (const Fehler& fehler) {
        m_meldungen.problem(fehler.text());
    }
    // With no readable server entry, including after the errors caught above, the tables stay
    // files in the data directory.
    m_tabellen = zugang ? Tabellenablage(*zugang) : Tabellenablage(m_orte.datenverzeichnis);
    // Through this object, so that a test's question answers, and a cancel holds for the run.
    m_tabellen.setzeKennwortfrage([this](const Serverzugang& z, const QString& hinweis) -> std::optional<QString> {
        // With no one to ask, or after a refusal, null is returned, and the server's refusal is
        // then reported.
        if (!m_kennwortabfrage || m_kennwortAbgelehnt)
            return std::nullopt;
        std::optional<QString> antwort = m_kennwortabfrage->frage(z, hinweis);
        // A cancel or an empty password counts as a refusal for the rest of the run.
        if (!antwort || antwort->isEmpty())
            m_kennwortAbgelehnt = true;
        return antwort;
    });
}

std::shared_ptr<Tabelle> Dienste::oeffneTabelle(const QString& tabellenname)
{
    // Throws the remembered error again without contacting the server.
    if (m_start && m_serverfehlerBeimStart)
        throw *m_serverfehlerBeimStart;
    try {
        return m_tabellen.oeffne(tabellenname);
    } catch (const Tabellenfehler& fehler) {
        // A server that did not answer would hold up each further table of the start as long.
        const bool ganzerServer =
            fehler.art() == Tabellenfehler::Art::Verbindung || fehler.art() == Tabellenfehler::Art::KennwortFehlt
            || fehler.art() == Tabellenfehler::Art::KennwortFalsch;
        // Only connection and password failures on a server are remembered; other kinds are thrown
        // without being remembered.
        if (m_start && m_tabellen.aufServer() && ganzerServer)
            m_serverfehlerBeimStart = fehler;
        throw;
    }
}

void Dienste::meldeNichtGeoeffnet(Meldungen& meldungen, const Tabellenfehler& fehler, const QString& tabellenname)
{
    // A file store keeps the missing-table message, whatever the error's text says.
    if (!m_tabellen.aufServer()) {
        meldungen.tabelleFehlt(tabellenname);
        return;
    }
    if (m_start) {
        if (m_gemeldetBeimStart.contains(fehler.text()))
            return;
        m_gemeldetBeimStart << fehler.text();
    }
    meldungen.fehler(fehler.text());
}

void Dienste::beginneStart()
{
    m_start = true;
    // Cleared so that an error from an earlier start cannot block this one.
    m_serverfehlerBeimStart.reset();
    m_gemeldetBeimStart.clear();
}

void Dienste::beendeStart()
{
    m_start = false;
    m_serverfehlerBeimStart.reset();
    m_gemeldetBeimStart.clear();
}
