/*
 * Picks the company logo for sheets written without the window. It reads the server access from
 * the settings, and with no access it takes the logo saved in the data directory's table store.
 * With access, it opens the logo table on that server. Any table error there is reported and gives
 * an empty logo, not the stored one.
 */
#include "reports/blattlogo.h"

#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/servereinstellung.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenfehler.h"
#include "reports/firmenlogo.h"

using namespace Qt::StringLiterals;

QByteArray BlattlogoNachEinstellungen(const Einstellungsdatei& einstellungen, const QString& datenverzeichnis,
                                      Meldungen& meldungen)
{
    // Stays empty when reading the access throws, which leads to the file store below.
    std::optional<Serverzugang> zugang;
    try {
        // A positive check only adds a message; the access is still read.
        if (KennwortInEinstellungen(einstellungen))
            meldungen.problem(KennwortNichtInEinstellungenText(einstellungen.pfad()));
        zugang = ServerzugangAus(einstellungen);
    } catch (const DateiFehler&) {
        // Said by the reader of the font colour already; the files are used.
    } catch (const Fehler& fehler) {
        meldungen.problem(fehler.text());
    }
    if (!zugang) {
        Tabellenablage dateien(datenverzeichnis);
        return GespeichertesLogo(dateien);
    }
    // No password question: there is nobody to answer one.
    Tabellenablage server(*zugang);
    try {
        return LogoAus(*server.oeffne(u"Logo.DB"_s));
    } catch (const Tabellenfehler& fehler) {
        QString text = fehler.text();
        // Only a missing password gets the extra hint on where the client's password file lies.
        if (fehler.art() == Tabellenfehler::Art::KennwortFehlt)
            text += u" Das Kennwort steht in der Kennwortdatei des Datenbankclients (~/.pgpass, oder die Datei, die "
                    u"die Umgebungsvariable PGPASSFILE nennt; eine Zeile Server:Port:Datenbank:Benutzer:Kennwort, "
                    u"nur für Sie lesbar)."_s;
        meldungen.problem(text +
                          u" Die Ergebnisblätter werden ohne das Firmenlogo des Datenbankservers geschrieben."_s);
        // An empty array means the sheets carry no logo.
        return {};
    }
}
