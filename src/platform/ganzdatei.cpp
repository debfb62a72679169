/*
 * Writes a file whole or not at all. oeffne() opens an inner QSaveFile, or a QFile for an existing
 * non-file target, unbuffered, and only then opens this device. writeData() collects data in a 256
 * KiB buffer and hands full buffers to the inner file. abschliessen() writes the rest and commits.
 * Each write or commit failure goes through scheitere(), which drops the inner file and records
 * the cause in m_grund; verwerfe() drops everything without committing.
 */
#include "platform/ganzdatei.h"

#include "platform/systemfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype Blockgroesse = 256 * 1024;

QString Zitiert(const QString& pfad)
{
    return u"„%1“"_s.arg(QDir::toNativeSeparators(pfad));
}

} // namespace

// Made absolute once, so a later change of the working directory does not move the target.
Ganzdatei::Ganzdatei(const QString& pfad) : m_pfad(QFileInfo(pfad).absoluteFilePath()) {}

Ganzdatei::~Ganzdatei()
{
    verwerfe();
}

bool Ganzdatei::oeffne()
{
    verwerfe();
    m_grund.clear();
    const QFileInfo ziel(m_pfad);
    if (ziel.isDir()) {
        m_grund = Systemfehlertext(EISDIR);
        return false;
    }
    // QSaveFile refuses such a file without a cause of the system's.
    if (ziel.isFile() && !ziel.isWritable()) {
        m_grund = u"die Datei ist schreibgeschützt"_s;
        return false;
    }
    std::unique_ptr<QFileDevice> datei;
    // An existing non-file target is written in place through QFile; anything else, including a
    // path not yet there, goes through QSaveFile.
    if (ziel.exists() && !ziel.isFile())
        datei = std::make_unique<QFile>(m_pfad);
    else
        datei = std::make_unique<QSaveFile>(m_pfad);
    // Cleared so that the errno read after a failed open belongs to that open.
    errno = 0;
    // Unbuffered: the blocks come from here, and a buffered QSaveFile takes a
    // last block that failed for written.
    if (!datei->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_grund = oeffnungsgrund(errno);
        return false;
    }
    m_datei = std::move(datei);
    m_puffer.reserve(Blockgroesse);
    // This device opens last, so a failed open above leaves it closed and writes to it are
    // refused.
    return QIODevice::open(QIODevice::WriteOnly);
}

QString Ganzdatei::oeffnungsgrund(int fehlernummer) const
{
    const QString verzeichnis = QFileInfo(m_pfad).absolutePath();
    if (!QFileInfo(verzeichnis).isDir()) {
        // The last part of the path that is there tells what is wrong with it.
        QString vorhanden = verzeichnis;
        // Walks up to the nearest existing ancestor and stops at the root, where absolutePath
        // returns the same path; for /a/b/c with /a a regular file it stops at /a.
        while (!QFileInfo::exists(vorhanden)) {
            const QString darueber = QFileInfo(vorhanden).absolutePath();
            if (darueber == vorhanden)
                break;
            vorhanden = darueber;
        }
        if (QFileInfo::exists(vorhanden) && !QFileInfo(vorhanden).isDir())
            return u"%1 ist kein Verzeichnis"_s.arg(Zitiert(vorhanden));
        return u"das Verzeichnis %1 gibt es nicht"_s.arg(Zitiert(verzeichnis));
    }
    switch (fehlernummer) {
    case EACCES:
    case EPERM:
        return u"keine Berechtigung, im Verzeichnis %1 zu schreiben"_s.arg(Zitiert(verzeichnis));
    case EROFS:
        return u"das Verzeichnis %1 liegt auf einem schreibgeschützten Datenträger"_s.arg(Zitiert(verzeichnis));
    default:
        return Systemfehlertext(fehlernummer);
    }
}

qint64 Ganzdatei::writeData(const char* daten, qint64 laenge)
{
    if (!m_datei)
        return -1;
    m_puffer.append(daten, laenge);
    // Example: with writes of 100 KiB each, the third brings the buffer to 300 KiB and the whole
    // buffer goes out as one block.
    if (m_puffer.size() >= Blockgroesse && !leere())
        return -1;
    return laenge;
}

bool Ganzdatei::leere()
{
    if (m_puffer.isEmpty())
        return true;
    errno = 0;
    if (m_datei->write(m_puffer) != m_puffer.size()) {
        const int nummer = errno;
        const bool voll = m_datei->error() == QFileDevice::ResourceError;
        // errno comes first; without it, a ResourceError counts as a full disk and anything else
        // as an I/O error.
        return scheitere(nummer != 0 ? nummer : voll ? ENOSPC : EIO);
    }
    m_puffer.resize(0);
    return true;
}

// The device stays open for a writer that goes on writing; it writes nothing more.
bool Ganzdatei::scheitere(int fehlernummer)
{
    m_datei.reset();
    m_puffer.clear();
    m_grund = Systemfehlertext(fehlernummer);
    return false;
}

bool Ganzdatei::abschliessen()
{
    if (!m_datei || !leere()) {
        verwerfe();
        return false;
    }
    QIODevice::close();
    errno = 0;
    auto* sicher = qobject_cast<QSaveFile*>(m_datei.get());
    // A QSaveFile commit replaces the target; a device target is only flushed.
    const bool fertig = sicher ? sicher->commit() : m_datei->flush();
    const int nummer = errno;
    if (!fertig)
        return scheitere(nummer != 0 ? nummer : EIO);
    // Released after success so that the destructor's verwerfe finds nothing to discard.
    m_datei.reset();
    return true;
}

void Ganzdatei::verwerfe()
{
    // A QSaveFile still open removes its temporary file as it goes.
    m_datei.reset();
    m_puffer.clear();
    if (isOpen())
        QIODevice::close();
}
