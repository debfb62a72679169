/*
 * Maps alias names to directories from two sources: a JSON file whose object under "Aliase" is
 * reread on every lookup, and a hash kept for this run. Lookup tries the file first and falls back
 * to the hash. Registering for this run adds to the hash only when no lookup finds the alias. A
 * lasting registration rewrites the whole file through QSaveFile. Directories are stored with
 * forward slashes and one trailing slash.
 */
#include "platform/aliasregister.h"

#include "platform/konfigurationsort.h"
#include "platform/tabellenfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

const QString AliaseSchluessel = u"Aliase"_s;

// "/daten" becomes "/daten/"; "/daten/" stays as it is.
QString mitTrenner(const QString& verzeichnis)
{
    QString v = QDir::fromNativeSeparators(verzeichnis);
    if (!v.endsWith(u'/'))
        v += u'/';
    return v;
}

enum class Lesestand { Gelesen, Fehlt, Unlesbar };

struct Dateiinhalt {
    Lesestand stand = Lesestand::Fehlt;
    QJsonObject aliase;
    QString fehler;
};

// A missing file gives Fehlt with no aliases. An open failure, bad JSON, a non-object root or a
// non-object "Aliase" gives Unlesbar with a message for the caller.
Dateiinhalt lesen(const QString& pfad)
{
    Dateiinhalt inhalt;
    QFile datei(pfad);
    if (!datei.exists())
        return inhalt;
    if (!datei.open(QIODevice::ReadOnly)) {
        inhalt.stand = Lesestand::Unlesbar;
        inhalt.fehler = datei.errorString();
        return inhalt;
    }
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(datei.readAll(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject()
        || !dokument.object().value(AliaseSchluessel).isObject()) {
        inhalt.stand = Lesestand::Unlesbar;
        inhalt.fehler = fehler.error != QJsonParseError::NoError ? fehler.errorString() : u"kein Aliasverzeichnis"_s;
        return inhalt;
    }
    inhalt.stand = Lesestand::Gelesen;
    inhalt.aliase = dokument.object().value(AliaseSchluessel).toObject();
    return inhalt;
}

// Compares keys without regard to case; non-string or empty values count as absent. When keys
// differ only in case, the first in the object's key order wins.
std::optional<QString> suche(const QJsonObject& aliase, const QString& alias)
{
    for (auto it = aliase.begin(); it != aliase.end(); ++it)
        if (it.key().compare(alias, Qt::CaseInsensitive) == 0 && it.value().isString()
            && !it.value().toString().isEmpty())
            return mitTrenner(it.value().toString());
    return std::nullopt;
}

} // namespace

Aliasregister::Aliasregister(QString dateipfad) : m_dateipfad(std::move(dateipfad)) {}

QString Aliasregister::PfadIn(const QString& verzeichnis)
{
    return verzeichnis + u"/Aliase.json"_s;
}

QString Aliasregister::StandardPfad()
{
    return PfadIn(Konfigurationsverzeichnis());
}

std::optional<QString> Aliasregister::verzeichnis(const QString& alias) const
{
    const Dateiinhalt inhalt = lesen(m_dateipfad);
    if (inhalt.stand == Lesestand::Gelesen)
        if (auto v = suche(inhalt.aliase, alias))
            return v;
    // Hash keys are stored lower-cased, so the lookup lower-cases the alias as well.
    const auto it = m_diesesLaufs.constFind(alias.toLower());
    if (it != m_diesesLaufs.constEnd())
        return *it;
    return std::nullopt;
}

bool Aliasregister::fuerDiesenLaufSicherstellen(const QString& alias, const QString& verzeichnis)
{
    // Looks at both the file and the hash, so a second call for the same alias returns false.
    if (istBekannt(alias))
        return false;
    m_diesesLaufs.insert(alias.toLower(), mitTrenner(verzeichnis));
    return true;
}

bool Aliasregister::dauerhaftRegistrieren(const QString& alias, const QString& verzeichnis)
{
    Dateiinhalt inhalt = lesen(m_dateipfad);
    // A missing file is fine and starts empty; only unreadable content throws, so that content is
    // never overwritten.
    if (inhalt.stand == Lesestand::Unlesbar)
        throw Tabellenfehler(Tabellenfehler::Art::Aliasdatei,
                             u"Die Aliasdatei „%1“ kann nicht gelesen werden (%2); der Alias „%3“ wurde nicht eingetragen."_s
                                 .arg(QDir::toNativeSeparators(m_dateipfad), inhalt.fehler, alias));
    // Only the file is checked here, so an alias known only for this run can still be made
    // lasting.
    if (suche(inhalt.aliase, alias))
        return false;

    // The alias is stored with the spelling the caller gave.
    inhalt.aliase.insert(alias, mitTrenner(verzeichnis));
    QJsonObject wurzel;
    wurzel.insert(AliaseSchluessel, inhalt.aliase);

    // The result of mkpath is not checked; a folder that cannot be made shows up as the open
    // failure below.
    QDir().mkpath(QFileInfo(m_dateipfad).absolutePath());
    QSaveFile datei(m_dateipfad);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file untouched.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(QJsonDocument(wurzel).toJson()) < 0 || !datei.commit())
        throw Tabellenfehler(Tabellenfehler::Art::Aliasdatei,
                             u"Die Aliasdatei „%1“ konnte nicht geschrieben werden: %2"_s.arg(
                                 QDir::toNativeSeparators(m_dateipfad), datei.errorString()));
    return true;
}
