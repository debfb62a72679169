#include "platform/tabelle.h"

#include "platform/aliasregister.h"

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

    auto tabelle = std::make_shared<Tabelle>(Schluessel{}, *schema, info.absoluteFilePath());
    // Another copy's commit holds the lock for milliseconds; a program that keeps
    // the table locked must not hold up the start for long.
    tabelle->setzeWartezeit(WartezeitBeimOeffnenMs);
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

Tabelle::Tabelle(const Schluessel&, const Tabellenschema& schema, QString dateipfad)
    : m_schema(schema)
    , m_dateipfad(std::move(dateipfad))
    , m_verbindung(m_dateipfad, Tabellenverbindung::Oeffnung::Bestehend, schema.dateiname)
{
}

Tabelle::~Tabelle() = default;

Tabellenfehler Tabelle::aufbauFehler(const Tabellenfehler& fehler) const
{
    if (fehler.art() == Tabellenfehler::Art::Gesperrt)
        return fehler;
    return Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                          u"Die Datei „%1“ ist keine Tabelle oder ist beschädigt: %2."_s.arg(
                              anzeigepfad(m_dateipfad), Tabellenfehler::SqliteUrsache(fehler.ergebniscode())),
                          fehler.ergebniscode());
}

void Tabelle::pruefeAufbau()
{
    bool gefunden = false;
    QStringList vorhanden;
    // Nothing here writes to the file: a damaged or foreign file stays as it was.
    try {
        m_verbindung.ausfuehren(u"PRAGMA trusted_schema = OFF"_s);
    } catch (const Tabellenfehler&) {
        // Older SQLite without the setting; a file that is no database fails below.
    }
    try {
        m_verbindung.ausfuehren(u"PRAGMA synchronous = FULL"_s);
        for (const QVariantList& zeile :
             m_verbindung.abfragen(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s))
            if (zeile.value(0).toString().compare(m_schema.name, Qt::CaseInsensitive) == 0)
                gefunden = true;
        if (gefunden)
            for (const QVariantList& zeile :
                 m_verbindung.abfragen(u"SELECT name FROM pragma_table_info(?)"_s, {m_schema.name}))
                vorhanden << zeile.value(0).toString().toLower();
    } catch (const Tabellenfehler& fehler) {
        throw aufbauFehler(fehler);
    }
    if (!gefunden)
        throw Tabellenfehler(Tabellenfehler::Art::TabelleFehlt,
                             u"Die Datei „%1“ enthält keine Tabelle %2."_s.arg(anzeigepfad(m_dateipfad), m_schema.name));
    for (const Felddefinition& f : m_schema.felder)
        if (!vorhanden.contains(f.name.toLower()))
            throw Tabellenfehler(Tabellenfehler::Art::FeldFehlt,
                                 u"Der Tabelle %1 in „%2“ fehlt das Feld „%3“."_s.arg(m_schema.name,
                                                                                     anzeigepfad(m_dateipfad), f.name));
}

bool Tabelle::hatIndex(const QString& indexname) const
{
    // A lock throws rather than passing for a missing index.
    return !m_verbindung
                .abfragen(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"_s,
                          {indexname})
                .isEmpty();
}

void Tabelle::ausfuehren(const QString& sql, const QVariantList& werte)
{
    m_verbindung.ausfuehren(sql, werte);
}

QList<QVariantList> Tabelle::abfragen(const QString& sql, const QVariantList& werte)
{
    return m_verbindung.abfragen(sql, werte);
}

void Tabelle::beginne()
{
    // IMMEDIATE takes the write lock at once; waiting for another copy happens
    // here, under the busy timeout, and never halfway through a post.
    ausfuehren(u"BEGIN IMMEDIATE"_s);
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
    if (!m_verbindung.inTransaktion())
        return;
    try {
        ausfuehren(u"ROLLBACK"_s);
    } catch (const Tabellenfehler&) {
        // The error that led here is the one to report.
    }
}
