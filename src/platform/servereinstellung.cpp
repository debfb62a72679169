/*
 * Reads the [Datenbankserver] section from one snapshot of the settings file into a Serverzugang,
 * filling in the port, database and user when they are missing. Unreadable port or encryption
 * values become a Fehler whose German text names the file and the section. ServerzugangAus returns
 * nothing when no server is named, so the caller keeps to the table files. KennwortInEinstellungen
 * finds a password written into the section by hand, and KennwortNichtInEinstellungenText explains
 * where it belongs instead.
 */
#include "platform/servereinstellung.h"

#include "platform/einstellungsdatei.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// libpq logs in under this name when it is given none; messages and the
// password question name it too.
QString Anmeldename()
{
#ifdef Q_OS_UNIX
    // The effective user's account name is tried first; where that lookup fails or the platform
    // has none, USERNAME and then USER are read, and the result is empty when neither is set.
    if (const passwd* eintrag = getpwuid(geteuid()); eintrag && eintrag->pw_name)
        return QString::fromLocal8Bit(eintrag->pw_name);
#endif
    return qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

QString ortDer(const Einstellungsdatei& datei)
{
    return u"In der Einstellungsdatei „%1“, Abschnitt [%2]"_s.arg(QDir::toNativeSeparators(datei.pfad()),
                                                                  ServerAbschnitt());
}

Serverzugang::Verschluesselung verschluesselungAus(const QString& text, const Einstellungsdatei& datei)
{
    // Surrounding spaces and case are ignored, so " Prüfen " and "pruefen" both give Pruefen; an
    // empty value means Bevorzugt.
    const QString wert = text.trimmed().toLower();
    if (wert.isEmpty() || wert == u"bevorzugt"_s)
        return Serverzugang::Verschluesselung::Bevorzugt;
    if (wert == u"erforderlich"_s)
        return Serverzugang::Verschluesselung::Erforderlich;
    if (wert == u"pruefen"_s || wert == u"prüfen"_s)
        return Serverzugang::Verschluesselung::Pruefen;
    if (wert == u"aus"_s)
        return Serverzugang::Verschluesselung::Aus;
    throw Fehler(u"%1, ist die Verschlüsselung „%2“ unbekannt; möglich sind „bevorzugt“, „erforderlich“, "
                 u"„pruefen“ und „aus“. VELOKA Professionell arbeitet mit den Tabellendateien."_s.arg(ortDer(datei),
                                                                                                      text.trimmed()));
}

int portAus(const QString& text, const Einstellungsdatei& datei)
{
    const QString wert = text.trimmed();
    // An empty Port falls back to 5432, the server's usual port, while "0", "70000" or "abc"
    // throw.
    if (wert.isEmpty())
        return 5432;
    bool zahl = false;
    const int port = wert.toInt(&zahl);
    if (!zahl || port < 1 || port > 65535)
        throw Fehler(u"%1, ist der Port „%2“ keine Zahl von 1 bis 65535. VELOKA Professionell arbeitet mit den "
                     u"Tabellendateien."_s.arg(ortDer(datei), wert));
    return port;
}

} // namespace

QString ServerAbschnitt()
{
    return u"Datenbankserver"_s;
}

std::optional<Serverzugang> ServerzugangAus(const Einstellungsdatei& einstellungen)
{
    const Einstellungsdatei::Abbild abbild = einstellungen.abbild();
    // Every key is read from the one snapshot taken above, with an empty default, and trimmed, so
    // a key that is present but blank counts as missing.
    const auto wert = [&](const QString& schluessel) {
        return abbild.lesen(ServerAbschnitt(), schluessel, {}).trimmed();
    };
    Serverzugang zugang;
    zugang.server = wert(u"Server"_s);
    if (zugang.server.isEmpty())
        return std::nullopt;
    zugang.port = portAus(wert(u"Port"_s), einstellungen);
    zugang.datenbank = wert(u"Datenbank"_s);
    if (zugang.datenbank.isEmpty())
        zugang.datenbank = u"veloka"_s;
    zugang.benutzer = wert(u"Benutzer"_s);
    if (zugang.benutzer.isEmpty())
        zugang.benutzer = Anmeldename();
    zugang.verschluesselung = verschluesselungAus(wert(u"Verschluesselung"_s), einstellungen);
    return zugang;
}

bool KennwortInEinstellungen(const Einstellungsdatei& einstellungen)
{
    // Only the key's presence counts: "Kennwort=" with nothing after it still gives true.
    return einstellungen.abbild().wert(ServerAbschnitt(), u"Kennwort"_s).has_value();
}

QString KennwortNichtInEinstellungenText(const QString& ini)
{
#ifdef Q_OS_WIN
    const QString kennwortdatei = u"%APPDATA%\\postgresql\\pgpass.conf"_s;
#else
    const QString kennwortdatei = u"~/.pgpass"_s;
#endif
    return u"In der Einstellungsdatei „%1“ steht im Abschnitt [%2] ein Kennwort. Kennwörter gehören nicht in die "
           u"Einstellungsdatei, VELOKA Professionell verwendet es nicht; bitte löschen Sie die Zeile „Kennwort=…“.\n\n"
           u"Das Kennwort für den Datenbankserver gehört in die Kennwortdatei des Datenbank-Clients (%3), "
           u"oder VELOKA Professionell fragt beim Start danach."_s.arg(QDir::toNativeSeparators(ini), ServerAbschnitt(),
                                                                       kennwortdatei);
}
