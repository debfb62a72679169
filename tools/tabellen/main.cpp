// veloka_tabellen <verzeichnis>: adds the tables that are missing in the directory.
// A table that exists (under any spelling of its name) is left exactly as it is.
//
// veloka_tabellen --auf-server|--vom-server <verzeichnis> [--einstellungen <VELOKA.INI>]
// [--ueberschreiben]: copies the three tables between the files of the directory
// and the database server that the settings file's section [Datenbankserver]
// names (tabellenkopie.h).

#include "beispielkatalog.h"
#include "tabellenkopie.h"
#include "zeichnungen.h"

#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/einstellungsdatei.h"
#include "platform/programmversion.h"
#include "platform/servereinstellung.h"
#include "platform/serverzugang.h"
#include "platform/tabelle.h"
#include "platform/tabellenablage.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenschema.h"
#include "platform/tabellenspalten.h"
#include "platform/werkstatt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// True when any entry of the directory, file or folder, hidden or not, has this name in any letter
// case, so "frahmen.db" counts as Frahmen.DB and is left alone.
bool vorhanden(const QDir& ziel, const QString& dateiname)
{
    const QStringList eintraege = ziel.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : eintraege)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Appends each sample frame as one record, saved on its own. Measure texts pair with Massfelder by
// index, and a missing index writes an empty text. Only frames marked mitBild get the drawn frame
// as a BMP picture. The table file must already exist in the directory.
void fuelleKatalog(const QString& verzeichnis)
{
    Datenmenge rahmen;
    rahmen.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"Frahmen"_s));
    for (const Beispielrahmen& r : Beispielkatalog()) {
        rahmen.anhaengen();
        rahmen.setzeWert(u"BestNr"_s, r.BestNr);
        rahmen.setzeWert(u"Typ"_s, r.Typ);
        rahmen.setzeWert(u"Hersteller"_s, r.Hersteller);
        rahmen.setzeWert(u"Modell"_s, r.Modell);
        for (std::size_t i = 0; i < FrahmenSpalte::Massfelder.size(); ++i)
            rahmen.setzeWert(Tabellenschema::Frahmen().felder.at(FrahmenSpalte::Massfelder[i]).name,
                             r.masse.value(qsizetype(i)));
        rahmen.setzeWert(u"Notizen"_s, r.Notizen);
        if (r.mitBild)
            rahmen.setzeBild(u"Bild"_s, BmpDaten(ZeichneRahmen(r)));
        rahmen.speichern();
    }
}

// The logo table gets exactly one record, holding the drawn logo as BMP.
void fuelleLogo(const QString& verzeichnis)
{
    Datenmenge logo;
    logo.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"Logo"_s));
    logo.anhaengen();
    logo.setzeBild(u"Logo"_s, BmpDaten(ZeichneLogo()));
    logo.speichern();
}

// The server the settings file names; its password never comes from there.
Serverzugang zugangAus(const QString& pfad, QTextStream& fehler)
{
    // Both failures throw Fehler, which kopiere reports with exit status 1.
    if (!QFileInfo(pfad).isFile())
        throw Fehler(u"Die Einstellungsdatei „%1“ gibt es nicht."_s.arg(QDir::toNativeSeparators(pfad)));
    const Einstellungsdatei einstellungen(pfad);
    const std::optional<Serverzugang> zugang = ServerzugangAus(einstellungen);
    if (!zugang)
        throw Fehler(u"In der Einstellungsdatei „%1“ ist kein Datenbankserver eingetragen (Abschnitt [%2], Schlüssel "
                     u"„Server“)."_s.arg(QDir::toNativeSeparators(pfad), ServerAbschnitt()));
    // A password found in the settings only earns a warning on stderr; the copy goes on without
    // it.
    if (KennwortInEinstellungen(einstellungen))
        fehler << KennwortNichtInEinstellungenText(pfad) << "\n" << Qt::flush;
    return *zugang;
}

const QString KennwortHinweis =
    u"Das Kennwort steht in keiner Datei von VELOKA. Tragen Sie es in die Kennwortdatei des Datenbankclients ein "
    u"(~/.pgpass, oder die Datei, die die Umgebungsvariable PGPASSFILE nennt; eine Zeile "
    u"Server:Port:Datenbank:Benutzer:Kennwort, nur für Sie lesbar), oder rufen Sie veloka_tabellen an einem "
    u"Terminal auf, dann wird es abgefragt."_s;

// Asks on the terminal, without echo.
std::optional<QString> frageKennwort(const Serverzugang& zugang, const QString& hinweis)
{
    // Prompts go to stderr, so stdout carries only the copy's own messages.
    QTextStream fehler(stderr);
    if (!hinweis.isEmpty())
        fehler << hinweis << "\n";
    fehler << u"Kennwort für „%1“ am Datenbankserver „%2“: "_s.arg(zugang.benutzer, zugang.anzeigename()) << Qt::flush;
    termios vorher{};
    // Echo is switched off only when stdin is a terminal; TCSAFLUSH drops typed-ahead input, and
    // the old settings come back after the read whether it worked or not.
    const bool terminal = ::tcgetattr(STDIN_FILENO, &vorher) == 0;
    if (terminal) {
        termios still = vorher;
        still.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &still);
    }
    std::string zeile;
    const bool gelesen = static_cast<bool>(std::getline(std::cin, zeile));
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &vorher);
    // The typed newline was not echoed, so one is written to end the prompt line.
    fehler << "\n" << Qt::flush;
    // End of input gives no password at all, which differs from an empty one.
    if (!gelesen)
        return std::nullopt;
    // A line ended by CR LF leaves no CR in the password.
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return QString::fromLocal8Bit(zeile);
}

const char* const Aufruf =
    "Aufruf: veloka_tabellen <Verzeichnis>\n"
    "       veloka_tabellen --auf-server <Verzeichnis> [--einstellungen <VELOKA.INI>] [--ueberschreiben]\n"
    "       veloka_tabellen --vom-server <Verzeichnis> [--einstellungen <VELOKA.INI>] [--ueberschreiben]\n";

constexpr std::string_view Hilfe =
    "\n"
    "Legt im Verzeichnis die fehlenden Tabellen von VELOKA Professionell an (Frahmen.DB mit einem\n"
    "Beispielkatalog, KDaten.DB, Logo.DB); vorhandene Tabellen bleiben unverändert.\n"
    "\n"
    "  --auf-server VERZEICHNIS  kopiert die drei Tabellen des Verzeichnisses auf den Datenbankserver,\n"
    "                            den der Abschnitt [Datenbankserver] der Einstellungsdatei nennt\n"
    "  --vom-server VERZEICHNIS  kopiert die Tabellen des Datenbankservers in Dateien des Verzeichnisses\n"
    "  --einstellungen DATEI     diese Einstellungsdatei statt der eigenen VELOKA.INI\n"
    "  --ueberschreiben          ersetzt die Datensätze eines Ziels, das schon welche enthält\n"
    "  --hilfe, --help           zeigt diese Hilfe\n"
    "  --version                 zeigt die Version\n"
    "\n"
    "Das Kennwort des Servers kommt aus der Kennwortdatei des Datenbankclients (~/.pgpass oder\n"
    "PGPASSFILE) oder wird am Terminal abgefragt. Exit-Status: 0 kopiert und geprüft, 1 ein Fehler\n"
    "oder eine Abweichung, 2 falsche Optionen.\n";

// Parses the copy options from index 1 on (index 0 is the program), opens the server the settings
// name and runs KopiereTabellen, printing its messages to stdout. Exit status is 2 for wrong
// options, 1 for any thrown error or difference, 0 otherwise.
int kopiere(const QStringList& argumente)
{
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    std::optional<Kopierrichtung> richtung;
    QString verzeichnis;
    QString einstellungen;
    bool ueberschreiben = false;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if ((a == u"--auf-server"_s || a == u"--vom-server"_s) && !richtung && i + 1 < argumente.size()) {
            richtung = a == u"--auf-server"_s ? Kopierrichtung::AufServer : Kopierrichtung::VomServer;
            verzeichnis = argumente[++i];
        } else if (a == u"--einstellungen"_s && einstellungen.isEmpty() && i + 1 < argumente.size()) {
            einstellungen = argumente[++i];
        } else if (a == u"--ueberschreiben"_s) {
            ueberschreiben = true;
        } else {
            // Anything else ends parsing with the usage text: a second direction or settings
            // option, an option without its value, an unknown word. "--auf-server a --vom-server
            // b" gives status 2.
            richtung.reset();
            break;
        }
    }
    if (!richtung) {
        fehler << Aufruf;
        return 2;
    }
    // Without --einstellungen the program's own settings file is read.
    if (einstellungen.isEmpty())
        einstellungen = Einstellungsdatei::StandardPfad();

    try {
        Tabellenablage server(zugangAus(einstellungen, fehler));
        // Asked only where someone can answer; otherwise the message says where it goes.
        if (::isatty(STDIN_FILENO))
            server.setzeKennwortfrage(frageKennwort);
        const QString ordner = QDir::toNativeSeparators(QDir(verzeichnis).absolutePath());
        const QString ziel = u"„%1“ (Datenbank „%2“, Benutzer „%3“)"_s.arg(
            server.zugang().anzeigename(), server.zugang().datenbank, server.zugang().benutzer);
        aus << (*richtung == Kopierrichtung::AufServer
                    ? u"Die Tabellen aus „%1“ werden auf den Datenbankserver %2 kopiert."_s.arg(ordner, ziel)
                    : u"Die Tabellen vom Datenbankserver %2 werden nach „%1“ kopiert."_s.arg(ordner, ziel))
            << "\n"
            << Qt::flush;
        KopiereTabellen(*richtung, verzeichnis, server, ueberschreiben, [&aus](const QString& zeile) {
            aus << zeile << "\n" << Qt::flush;
        });
    } catch (const Tabellenfehler& e) {
        fehler << e.text() << "\n";
        // A missing password gets the hint where to put it, as no prompt may have been possible.
        if (e.art() == Tabellenfehler::Art::KennwortFehlt)
            fehler << KennwortHinweis << "\n";
        return 1;
    } catch (const Fehler& e) {
        fehler << e.text() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // --version and --help count only as the sole argument; beside other arguments they reach the
    // copy parsing and end in the usage text.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "veloka_tabellen (VELOKA Professionell) " << Programmversion().toStdString() << '\n';
        return 0;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--hilfe" || std::string_view(argv[1]) == "--help")) {
        std::cout << Aufruf << Hilfe;
        return 0;
    }
    // A run broken off removes the folders in which it built its tables.
    Werkstatt::RaeumeBeiAbbruchAuf();
    // Copying draws nothing and needs no display at all.
    if (argc > 1 && std::string_view(argv[1]).starts_with("--")) {
        // Any first argument starting with "--" selects copy mode, which runs on a plain
        // QCoreApplication.
        const QCoreApplication app(argc, argv);
        return kopiere(QCoreApplication::arguments());
    }
    // Drawing needs no screen; the build may run without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);

    const QStringList argumente = app.arguments();
    // Create mode takes exactly one argument, the directory.
    if (argumente.size() != 2) {
        fehler << Aufruf;
        return 2;
    }
    const QDir ziel(argumente[1]);
    if (!QDir().mkpath(ziel.absolutePath())) {
        fehler << "Das Verzeichnis " << ziel.absolutePath() << " kann nicht angelegt werden.\n";
        return 1;
    }

    int ergebnis = 0;
    // Each table is handled on its own: one that fails sets status 1, and the others are still
    // tried.
    for (const Tabellenschema* schema : {&Tabellenschema::Frahmen(), &Tabellenschema::KDaten(), &Tabellenschema::Logo()}) {
        if (vorhanden(ziel, schema->dateiname)) {
            aus << schema->dateiname << " ist vorhanden und bleibt unverändert.\n";
            continue;
        }
        try {
            // Built beside the target and put in place whole, so an interrupted run
            // never leaves half a table that a later run would take for a real one.
            Werkstatt werkstatt(ziel.absolutePath(), u".tabellen-"_s);
            if (!werkstatt.isValid())
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                     u"Kein Arbeitsverzeichnis in %1: %2"_s.arg(ziel.absolutePath(), werkstatt.errorString()));
            const QString neu = werkstatt.filePath(schema->dateiname);
            // The empty table file is created in the working folder first and filled there: the
            // catalogue into Frahmen, the logo into Logo; KDaten stays empty.
            ErzeugeTabellendatei(neu, *schema);
            if (schema == &Tabellenschema::Frahmen())
                fuelleKatalog(werkstatt.path());
            else if (schema == &Tabellenschema::Logo())
                fuelleLogo(werkstatt.path());
            // Fails without replacing anything when a file of that name appeared in the target
            // meanwhile.
            if (!SetzeDateiEin(neu, ziel.filePath(schema->dateiname)))
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                     u"%1 konnte nicht nach %2 gelegt werden."_s.arg(schema->dateiname, ziel.absolutePath()));
            aus << schema->dateiname << " wurde angelegt.\n";
        } catch (const Tabellenfehler& e) {
            fehler << e.text() << "\n";
            ergebnis = 1;
        }
    }
    return ergebnis;
}
