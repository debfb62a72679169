// veloka_tabellen <verzeichnis>: adds the tables that are missing in the directory.
// A table that exists (under any spelling of its name) is left exactly as it is.

#include "beispielkatalog.h"
#include "zeichnungen.h"

#include "platform/datenmenge.h"
#include "platform/datenmengebild.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenschema.h"
#include "platform/tabellenspalten.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool vorhanden(const QDir& ziel, const QString& dateiname)
{
    const QStringList eintraege = ziel.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : eintraege)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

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

void fuelleLogo(const QString& verzeichnis)
{
    Datenmenge logo;
    logo.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"Logo"_s));
    logo.anhaengen();
    logo.setzeBild(u"Logo"_s, BmpDaten(ZeichneLogo()));
    logo.speichern();
}

// Moves the finished file into place unless a file of that name appeared meanwhile.
bool einsetzen(const QString& neu, const QString& ziel)
{
    if (::link(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) == 0)
        return true;
    return !QFile::exists(ziel) && QFile::rename(neu, ziel);
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen; the build may run without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);

    const QStringList argumente = app.arguments();
    if (argumente.size() != 2) {
        fehler << "Aufruf: veloka_tabellen <Verzeichnis>\n";
        return 2;
    }
    const QDir ziel(argumente[1]);
    if (!QDir().mkpath(ziel.absolutePath())) {
        fehler << "Das Verzeichnis " << ziel.absolutePath() << " kann nicht angelegt werden.\n";
        return 1;
    }

    int ergebnis = 0;
    for (const Tabellenschema* schema : {&Tabellenschema::Frahmen(), &Tabellenschema::KDaten(), &Tabellenschema::Logo()}) {
        if (vorhanden(ziel, schema->dateiname)) {
            aus << schema->dateiname << " ist vorhanden und bleibt unverändert.\n";
            continue;
        }
        try {
            // Built beside the target and put in place whole, so an interrupted run
            // never leaves half a table that a later run would take for a real one.
            QTemporaryDir werkstatt(ziel.filePath(u".tabellen-XXXXXX"_s));
            if (!werkstatt.isValid())
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                     u"Kein Arbeitsverzeichnis in %1: %2"_s.arg(ziel.absolutePath(), werkstatt.errorString()));
            const QString neu = werkstatt.filePath(schema->dateiname);
            ErzeugeTabellendatei(neu, *schema);
            if (schema == &Tabellenschema::Frahmen())
                fuelleKatalog(werkstatt.path());
            else if (schema == &Tabellenschema::Logo())
                fuelleLogo(werkstatt.path());
            if (!einsetzen(neu, ziel.filePath(schema->dateiname)))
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
