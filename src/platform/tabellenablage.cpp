/*
 * Opens a table from the directory or, on a server, in a retry loop: when the server wants a
 * password, or refuses one held in m_server, the Kennwortfrage is asked and its answer is stored
 * in m_server, so every later opening reuses it. A refused password that came from the client's
 * password file (m_server->kennwort empty) is not asked for again; the error goes to the caller.
 */
#include "platform/tabellenablage.h"

#include "platform/tabelle.h"

using namespace Qt::StringLiterals;

Tabellenablage::Tabellenablage(QString verzeichnis) : m_verzeichnis(std::move(verzeichnis)) {}

Tabellenablage::Tabellenablage(Serverzugang zugang) : m_server(std::move(zugang)) {}

std::shared_ptr<Tabelle> Tabellenablage::oeffne(const QString& tabellenname)
{
    if (!m_server)
        return Tabelle::Oeffnen(m_verzeichnis, tabellenname);
    QString hinweis;
    for (;;) {
        try {
            return Tabelle::OeffnenAufServer(*m_server, tabellenname);
        } catch (const Tabellenfehler& fehler) {
            // A password from the client's password file is not ours to replace.
            const bool kennwortFalsch = fehler.art() == Tabellenfehler::Art::KennwortFalsch && !m_server->kennwort.isEmpty();
            // Without a question callback, or for any other kind of error, the original error is
            // rethrown unchanged.
            if (!m_frage || (fehler.art() != Tabellenfehler::Art::KennwortFehlt && !kennwortFalsch))
                throw;
            // A refused password is forgotten; the next try asks again.
            m_server->kennwort.clear();
            const std::optional<QString> antwort = m_frage(*m_server, kennwortFalsch ? fehler.text() : hinweis);
            // A cancelled or empty answer ends the loop with the server's own error, which is
            // KennwortFehlt or KennwortFalsch.
            if (!antwort || antwort->isEmpty())
                throw;
            m_server->kennwort = *antwort;
            hinweis = QString();
        }
    }
}
