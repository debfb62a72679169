#include "platform/tabelle.h"

#include "platform/aliasregister.h"
#include "platform/sortierung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>

using namespace Qt::StringLiterals;

struct Tabelle::Schluessel {};

namespace {

// SQLite's own busy handler sleeps up to 100 ms between tries; a copy that posts
// record after record then leaves its gaps unseen, and the other copy waits until
// it gives up. Trying again every millisecond finds the gap between two posts.
int warteAufSperre(void* zustand, int versuch)
{
    auto* warten = static_cast<Tabelle::Warten*>(zustand);
    if (versuch == 0)
        warten->seit.start();
    if (warten->seit.elapsed() >= warten->grenzeMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

QString anzeigepfad(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// The driver gives SQLite's result code as a text; SQLITE_ERROR when there is none.
int sqliteCode(const QSqlError& fehler)
{
    bool ok = false;
    const int code = fehler.nativeErrorCode().toInt(&ok);
    return ok ? code : SQLITE_ERROR;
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

QString neuerVerbindungsname()
{
    static std::atomic<int> zaehler{0};
    return u"veloka-tabelle-%1"_s.arg(++zaehler);
}

sqlite3* sqliteAus(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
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
    tabelle->m_warten.grenzeMs = WartezeitBeimOeffnenMs;
    tabelle->verbinde();
    tabelle->pruefeAufbau();
    tabelle->m_warten.grenzeMs = Warten{}.grenzeMs;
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
    : m_schema(schema), m_dateipfad(std::move(dateipfad)), m_verbindungsname(neuerVerbindungsname())
{
}

void Tabelle::verbinde()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_verbindungsname);
    // mode=rw: open an existing file for reading and writing, never create one.
    db.setDatabaseName(QUrl::fromLocalFile(m_dateipfad).toString(QUrl::FullyEncoded) + u"?mode=rw"_s);
    db.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
    if (!db.open())
        throw Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                             u"Die Tabellendatei „%1“ kann nicht geöffnet werden: %2."_s.arg(
                                 anzeigepfad(m_dateipfad), Tabellenfehler::SqliteUrsache(sqliteCode(db.lastError()))));
    m_sqlite = sqliteAus(db);
    if (m_sqlite)
        sqlite3_busy_handler(m_sqlite, &warteAufSperre, &m_warten);
    if (!m_sqlite || !RegistriereDeutscheSortierung(m_sqlite))
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Die Sortierung für die Tabelle „%1“ kann nicht eingerichtet werden."_s.arg(
                                 anzeigepfad(m_dateipfad)));
}

Tabelle::~Tabelle()
{
    if (!QSqlDatabase::contains(m_verbindungsname))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_verbindungsname, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_verbindungsname);
}

QSqlDatabase Tabelle::datenbank() const
{
    return QSqlDatabase::database(m_verbindungsname, false);
}

Tabellenfehler Tabelle::aufbauFehler(const QSqlError& fehler) const
{
    const int code = sqliteCode(fehler);
    if (Tabellenfehler::IstSperre(code))
        return Tabellenfehler::AusSqlite(code, m_schema.dateiname);
    return Tabellenfehler(Tabellenfehler::Art::KeineDatenbank,
                          u"Die Datei „%1“ ist keine Tabelle oder ist beschädigt: %2."_s.arg(
                              anzeigepfad(m_dateipfad), Tabellenfehler::SqliteUrsache(code)));
}

void Tabelle::pruefeAufbau()
{
    QSqlDatabase db = datenbank();
    QSqlQuery q(db);
    // Nothing here writes to the file: a damaged or foreign file stays as it was.
    q.exec(u"PRAGMA trusted_schema = OFF"_s);
    if (!q.exec(u"PRAGMA synchronous = FULL"_s) || !q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s))
        throw aufbauFehler(q.lastError());
    bool gefunden = false;
    while (q.next())
        if (q.value(0).toString().compare(m_schema.name, Qt::CaseInsensitive) == 0)
            gefunden = true;
    q.finish();
    if (!gefunden)
        throw Tabellenfehler(Tabellenfehler::Art::TabelleFehlt,
                             u"Die Datei „%1“ enthält keine Tabelle %2."_s.arg(anzeigepfad(m_dateipfad), m_schema.name));

    QStringList vorhanden;
    q.prepare(u"SELECT name FROM pragma_table_info(?)"_s);
    q.addBindValue(m_schema.name);
    if (!q.exec())
        throw aufbauFehler(q.lastError());
    while (q.next())
        vorhanden << q.value(0).toString().toLower();
    q.finish();
    for (const Felddefinition& f : m_schema.felder)
        if (!vorhanden.contains(f.name.toLower()))
            throw Tabellenfehler(Tabellenfehler::Art::FeldFehlt,
                                 u"Der Tabelle %1 in „%2“ fehlt das Feld „%3“."_s.arg(m_schema.name,
                                                                                     anzeigepfad(m_dateipfad), f.name));
}

bool Tabelle::hatIndex(const QString& indexname) const
{
    QSqlQuery q(datenbank());
    q.prepare(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"_s);
    q.addBindValue(indexname);
    // A lock must not pass for a missing index.
    if (!q.exec())
        throw Tabellenfehler::AusSqlite(sqliteCode(q.lastError()), m_schema.dateiname);
    const bool da = q.next();
    q.finish();
    return da;
}

void Tabelle::ausfuehren(const QString& sql, const QVariantList& werte)
{
    QSqlQuery q(datenbank());
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& w : werte)
            q.addBindValue(w);
        ok = q.exec();
    }
    if (!ok)
        throw Tabellenfehler::AusSqlite(sqliteCode(q.lastError()), m_schema.dateiname);
    q.finish();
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
    if (m_sqlite && !sqlite3_get_autocommit(m_sqlite)) {
        QSqlQuery q(datenbank());
        q.exec(u"ROLLBACK"_s);
    }
}
