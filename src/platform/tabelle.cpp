#include "platform/tabelle.h"

#include "platform/aliasregister.h"
#include "platform/dateiverbindung.h"
#include "platform/serververbindung.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

struct Tabelle::Schluessel {};

namespace {

QString anzeigepfad(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// The file of the table in the directory; a name that differs only in case (files
// copied from a Windows installation) is found too. Empty when there is none.
QString sucheDatei(const QString& verzeichnis, const QString& dateiname)
{
    const QDir dir(verzeichnis);
    if (QFileInfo::exists(dir.filePath(dateiname)))
        return dir.filePath(dateiname);
    const QStringList eintraege = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : eintraege)
        if (e.compare(dateiname, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

std::shared_ptr<Tabelle> Tabelle::Oeffnen(const QString& verzeichnis, const QString& tabellenname)
{
    const Tabellenschema* schema = Tabellenschema::NachName(tabellenname);
    if (!schema)
        throw Tabellenfehler(Tabellenfehler::Art::TabelleFehlt, u"Unbekannte Tabelle „%1“."_s.arg(tabellenname));

    const QString pfad = sucheDatei(verzeichnis, schema->dateiname);
    if (pfad.isEmpty())
        throw Tabellenfehler(Tabellenfehler::Art::DateiFehlt,
                             u"Die Tabelle %1 wurde im Verzeichnis „%2“ nicht gefunden."_s.arg(
                                 schema->dateiname, anzeigepfad(verzeichnis)));
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                             u"„%1“ ist keine Tabellendatei."_s.arg(anzeigepfad(pfad)));
    // SQLite would take a file of 0 bytes for a new, empty database and write into it.
    if (info.size() == 0)
        throw Tabellenfehler(Tabellenfehler::Art::DateiLeer,
                             u"Die Tabellendatei „%1“ ist leer (0 Bytes)."_s.arg(anzeigepfad(pfad)));

    auto tabelle = std::make_shared<Tabelle>(
        Schluessel{}, *schema, info.absoluteFilePath(),
        std::make_unique<Dateiverbindung>(info.absoluteFilePath(), Dateiverbindung::Oeffnung::Bestehend,
                                          schema->dateiname));
    // Another copy's commit holds the lock for milliseconds; a program that keeps
    // the table locked must not hold up the start for long.
    tabelle->setzeWartezeit(WartezeitBeimOeffnenMs);
    try {
        // Nothing here writes to the file: a damaged or foreign file stays as it was.
        try {
            tabelle->ausfuehren(u"PRAGMA trusted_schema = OFF"_s);
        } catch (const Tabellenfehler&) {
            // Older SQLite without the setting; a file that is no database fails below.
        }
        tabelle->ausfuehren(u"PRAGMA synchronous = FULL"_s);
    } catch (const Tabellenfehler& fehler) {
        throw tabelle->aufbauFehler(fehler);
    }
    tabelle->pruefeAufbau();
    tabelle->setzeWartezeit(Tabellenverbindung::StandardWartezeitMs);
    return tabelle;
}

std::shared_ptr<Tabelle> Tabelle::OeffnenUeberAlias(const Aliasregister& register_, const QString& alias,
                                                    const QString& tabellenname)
{
    const std::optional<QString> verzeichnis = register_.verzeichnis(alias);
    if (!verzeichnis)
        throw Tabellenfehler(Tabellenfehler::Art::AliasUnbekannt, u"Der Alias „%1“ ist nicht bekannt."_s.arg(alias));
    return Oeffnen(*verzeichnis, tabellenname);
}

std::shared_ptr<Tabelle> Tabelle::OeffnenAufServer(const Serverzugang& zugang, const QString& tabellenname)
{
    const Tabellenschema* schema = Tabellenschema::NachName(tabellenname);
    if (!schema)
        throw Tabellenfehler(Tabellenfehler::Art::TabelleFehlt, u"Unbekannte Tabelle „%1“."_s.arg(tabellenname));
    auto tabelle = std::make_shared<Tabelle>(Schluessel{}, *schema, QString(),
                                             std::make_unique<Serververbindung>(zugang, schema->name));
    tabelle->setzeWartezeit(WartezeitBeimOeffnenMs);
    tabelle->pruefeAufbau();
    tabelle->setzeWartezeit(Tabellenverbindung::StandardWartezeitMs);
    return tabelle;
}

Tabelle::Tabelle(const Schluessel&, const Tabellenschema& schema, QString dateipfad,
                 std::unique_ptr<Tabellenverbindung> verbindung)
    : m_schema(schema), m_dateipfad(std::move(dateipfad)), m_verbindung(std::move(verbindung))
{
}

QString Tabelle::ort() const
{
    if (const auto* server = dynamic_cast<const Serververbindung*>(m_verbindung.get()))
        return u"der Datenbank „%1“ auf dem Datenbankserver „%2“"_s.arg(server->zugang().datenbank,
                                                                        server->zugang().anzeigename());
    return u"„%1“"_s.arg(anzeigepfad(m_dateipfad));
}

Tabelle::~Tabelle() = default;

Tabellenfehler Tabelle::aufbauFehler(const Tabellenfehler& fehler) const
{
    if (fehler.art() == Tabellenfehler::Art::Gesperrt || aufServer())
        return fehler;
    return Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                          u"Die Datei „%1“ ist keine Tabelle oder ist beschädigt: %2."_s.arg(
                              anzeigepfad(m_dateipfad), Tabellenfehler::SqliteUrsache(fehler.ergebniscode())),
                          fehler.ergebniscode());
}

void Tabelle::pruefeAufbau()
{
    std::optional<QStringList> vorhanden;
    try {
        vorhanden = m_verbindung->tabellenfelder(m_schema.name);
    } catch (const Tabellenfehler& fehler) {
        throw aufbauFehler(fehler);
    }
    if (!vorhanden)
        throw Tabellenfehler(Tabellenfehler::Art::TabelleFehlt,
                             aufServer() ? u"In %1 fehlt die Tabelle %2."_s.arg(ort(), m_schema.name)
                                         : u"Die Datei %1 enthält keine Tabelle %2."_s.arg(ort(), m_schema.name));
    for (const Felddefinition& f : m_schema.felder)
        if (!vorhanden->contains(f.name.toLower()))
            throw Tabellenfehler(Tabellenfehler::Art::FeldFehlt,
                                 u"Der Tabelle %1 in %2 fehlt das Feld „%3“."_s.arg(m_schema.name, ort(), f.name));
}

bool Tabelle::hatIndex(const QString& indexname) const
{
    // A lock throws rather than passing for a missing index.
    return m_verbindung->hatIndex(indexname);
}

void Tabelle::ausfuehren(const QString& sql, const QVariantList& werte)
{
    m_verbindung->ausfuehren(sql, werte);
}

QList<QVariantList> Tabelle::abfragen(const QString& sql, const QVariantList& werte)
{
    return m_verbindung->abfragen(sql, werte);
}

void Tabelle::beginne()
{
    // Waiting for another copy happens here, under the wait limit, and never
    // halfway through a post.
    ausfuehren(m_verbindung->beginneSchreiben());
}

void Tabelle::bestaetige()
{
    try {
        ausfuehren(u"COMMIT"_s);
    } catch (...) {
        zurueckrollen();
        throw;
    }
}

void Tabelle::zurueckrollen()
{
    if (!m_verbindung->inTransaktion())
        return;
    try {
        ausfuehren(u"ROLLBACK"_s);
    } catch (const Tabellenfehler&) {
        // The error that led here is the one to report.
    }
}
