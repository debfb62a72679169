/*
 * Shows the Qt Help collection in one help window, set up on first use from a private, writable
 * copy of the collection and its documentation. richteEin checks that both files exist, copies
 * them, sets up the engine and finds the start page. It keeps the copy, the engine and the root
 * address only once every step has worked. zeigeThema calls it before each showing, so a failed
 * set-up is tried and reported again on the next request for help.
 */
#include "platform/qthilfeanzeige.h"

#include "platform/hilfefenster.h"
#include "platform/meldungen.h"
#include "platform/werkstatt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpSearchEngine>

using namespace Qt::StringLiterals;

namespace {

// The documentation of a collection: the file of the same name with ".qch".
QString DokumentationZu(const QFileInfo& sammlung)
{
    // Example: "/opt/v/hilfe.qhc" gives "/opt/v/hilfe.qch". completeBaseName keeps any inner dots,
    // so "a.b.qhc" gives "a.b.qch".
    return sammlung.absolutePath() + u'/' + sammlung.completeBaseName() + u".qch"_s;
}

// The private copies of all runs of the program in the temporary folder.
const QString KopieVorsilbe = u"veloka-hilfe-"_s;

// The owner gets read and write permission, so the copy is writable even when the installed file
// is read-only.
bool KopiereBeschreibbar(const QString& von, const QString& nach)
{
    return QFile::copy(von, nach) && QFile::setPermissions(nach, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QtHilfeanzeige::QtHilfeanzeige(const QString& sammlungsdatei, Meldungen& meldungen)
    : m_sammlungsdatei(sammlungsdatei)
    , m_meldungen(meldungen)
{
    // The copy of a run that was killed, before this run's help makes its own.
    Werkstatt::RaeumeAuf(QDir::tempPath(), KopieVorsilbe);
}

QtHilfeanzeige::~QtHilfeanzeige()
{
    // Before the engine whose widgets it holds.
    delete m_fenster.data();
}

Hilfefenster* QtHilfeanzeige::fenster() const
{
    return m_fenster;
}

QString QtHilfeanzeige::FehltText(const QString& datei)
{
    return u"Die Hilfedatei „%1“ wurde nicht gefunden.\n\nDie Hilfe kann nicht angezeigt werden; "
           u"VELOKA Professionell arbeitet ohne sie weiter. Bitte installieren Sie das Programm "
           u"vollständig, damit die Hilfe wieder zur Verfügung steht."_s.arg(QDir::toNativeSeparators(datei));
}

QString QtHilfeanzeige::UnlesbarText(const QString& datei, const QString& grund)
{
    return u"Die Hilfedatei „%1“ kann nicht gelesen werden (%2).\n\nDie Hilfe kann nicht angezeigt werden; "
           u"VELOKA Professionell arbeitet ohne sie weiter. Bitte installieren Sie das Programm "
           u"vollständig, damit die Hilfe wieder zur Verfügung steht."_s.arg(QDir::toNativeSeparators(datei), grund);
}

// Resolved against the root address. For example, "kunden.html" becomes the root followed by
// "kunden.html". Before a successful set-up the root is empty.
QUrl QtHilfeanzeige::adresse(const QString& seite) const
{
    return m_wurzel.resolved(QUrl(seite));
}

bool QtHilfeanzeige::richteEin()
{
    // A successful set-up is done only once.
    if (m_engine)
        return true;
    const QFileInfo sammlung(m_sammlungsdatei);
    const QString dokumentation = DokumentationZu(sammlung);
    for (const QString& datei : {sammlung.absoluteFilePath(), dokumentation}) {
        if (!QFileInfo(datei).isFile()) {
            m_meldungen.problem(FehltText(datei));
            return false;
        }
    }

    auto kopie = std::make_unique<Werkstatt>(QDir::tempPath(), KopieVorsilbe);
    const QString kopieSammlung = kopie->filePath(sammlung.fileName());
    if (!kopie->isValid() || !KopiereBeschreibbar(sammlung.absoluteFilePath(), kopieSammlung) ||
        !KopiereBeschreibbar(dokumentation, kopie->filePath(QFileInfo(dokumentation).fileName()))) {
        m_meldungen.problem(UnlesbarText(sammlung.absoluteFilePath(), u"sie lässt sich nicht kopieren"_s));
        return false;
    }

    // Both copies live in the Werkstatt folder, and the engine opens the copied collection, never
    // the installed one.
    auto engine = std::make_unique<QHelpEngine>(kopieSammlung);
    // Asked for before the set-up, so the search index is built once the help is read.
    engine->searchEngine();
    const bool eingerichtet = engine->setupData();
    const QStringList dokumente = engine->registeredDocumentations();
    if (!eingerichtet || dokumente.isEmpty()) {
        const QString grund = engine->error().isEmpty() ? u"sie enthält keine Dokumentation"_s : engine->error();
        m_meldungen.problem(UnlesbarText(sammlung.absoluteFilePath(), grund));
        return false;
    }
    // The root is built from the namespace of the first registered documentation and the folder
    // "hilfe".
    const QUrl wurzel(u"qthelp://%1/hilfe/"_s.arg(dokumente.constFirst()));
    if (engine->fileData(wurzel.resolved(QUrl(Startseite()))).isEmpty()) {
        m_meldungen.problem(UnlesbarText(dokumentation, u"ihr fehlt die Startseite"_s));
        return false;
    }
    // Reached only when every check has passed. On each earlier return, the copy and the engine
    // are destroyed with their unique_ptrs.
    m_kopie = std::move(kopie);
    m_engine = std::move(engine);
    m_wurzel = wurzel;
    return true;
}

void QtHilfeanzeige::zeigeThema(const QString& seite)
{
    if (!richteEin())
        return;
    QUrl ziel = adresse(seite);
    // A page the help does not have: its start page rather than an empty window.
    if (m_engine->fileData(ziel).isEmpty())
        ziel = adresse(Startseite());
    // The window is made once, with the start page as its home; later topics reuse it.
    if (!m_fenster)
        m_fenster = new Hilfefenster(*m_engine, adresse(Startseite()));
    m_fenster->zeige(ziel);
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

void QtHilfeanzeige::schliesseAlle()
{
    // Only closes the window; it stays alive for the next topic, and the destructor deletes it.
    if (m_fenster)
        m_fenster->close();
}
