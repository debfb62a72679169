/*
 * Makes temporary folders and removes them in the destructor, in a later run's RaeumeAuf, or from
 * a signal handler. Each live folder is held under an exclusive flock on an open descriptor, so
 * RaeumeAuf removes only folders whose lock it can take. The path of each live folder also sits in
 * a fixed array of slots that the handler walks without allocating. RaeumeBeiAbbruchAuf installs
 * that handler.
 */
#include "platform/werkstatt.h"

#include <QDir>
#include <QFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The folders alive now, for the signal handler, which may neither allocate
// nor take a lock.
struct Platz {
    // Set only after pfad is written, and cleared before the folder is removed, so the handler
    // reads a whole path.
    std::atomic<bool> belegt{false};
    std::array<char, 4096> pfad{};
};
// At most eight live folders are known to the handler. Further folders still work, but a signal
// leaves them behind.
std::array<Platz, 8> Plaetze;

int belege(const QByteArray& pfad)
{
    // The path and its terminating null must fit the 4096 bytes; a longer path gets no slot (-1).
    if (pfad.size() >= qsizetype(Plaetze[0].pfad.size()))
        return -1;
    for (std::size_t i = 0; i < Plaetze.size(); ++i) {
        Platz& p = Plaetze[i];
        if (p.belegt.load())
            continue;
        // The +1 also copies QByteArray's terminating null.
        std::memcpy(p.pfad.data(), pfad.constData(), std::size_t(pfad.size()) + 1);
        p.belegt.store(true);
        return static_cast<int>(i);
    }
    return -1;
}

QString ursache(int nummer)
{
    switch (nummer) {
    case EACCES:
    case EPERM:
        return u"keine Berechtigung"_s;
    case ENOSPC:
        return u"kein Platz mehr auf dem Datenträger"_s;
    case EDQUOT:
        return u"das Speicherkontingent ist erschöpft"_s;
    case ENOENT:
        return u"das Verzeichnis gibt es nicht"_s;
    case ENOTDIR:
        return u"das ist kein Verzeichnis"_s;
    case EROFS:
        return u"das Dateisystem ist schreibgeschützt"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(nummer));
    }
}

// Only calls the signal handler may make: the directory's entries through
// getdents64, removed with unlinkat, folders inside to a small depth.
void entferneImSignal(int ordner, const char* name, int tiefe)
{
    // O_NOFOLLOW keeps a symbolic link from being followed into another directory.
    const int fd = ::openat(ordner, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) std::array<char, 4096> puffer;
    for (bool weiter = true; weiter;) {
        weiter = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, puffer.data(), puffer.size());
            if (n <= 0)
                break;
            for (long pos = 0; pos < n;) {
                const char* eintrag = puffer.data() + pos;
                unsigned short laenge = 0;
                // In a linux_dirent64 record, d_reclen is 2 bytes at offset 16, after two 8-byte
                // fields, and the name starts at offset 19, after the 1-byte d_type.
                std::memcpy(&laenge, eintrag + 16, sizeof laenge);
                const char* datei = eintrag + 19;
                pos += laenge;
                if (std::strcmp(datei, ".") == 0 || std::strcmp(datei, "..") == 0)
                    continue;
                // On Linux, unlinkat without flags fails with EISDIR for a directory. Its contents
                // are then removed first, down to the remaining depth, and that call's closing
                // AT_REMOVEDIR deletes it.
                if (::unlinkat(fd, datei, 0) == 0) {
                    weiter = true;
                } else if (errno == EISDIR && tiefe > 0) {
                    entferneImSignal(fd, datei, tiefe - 1);
                    weiter = true;
                }
            }
        }
    }
    ::close(fd);
    ::unlinkat(ordner, name, AT_REMOVEDIR);
}

void beimAbbruch(int signal)
{
    // Goes four levels below each folder. Anything deeper stays, and removing the directories
    // above it fails.
    for (Platz& p : Plaetze)
        if (p.belegt.load())
            entferneImSignal(AT_FDCWD, p.pfad.data(), 4);
    // The handler was reset on entry: the signal now ends the process.
    ::raise(signal);
}

} // namespace

Werkstatt::Werkstatt(const QString& verzeichnis, const QString& vorsilbe)
{
    // Only folders of earlier runs can match here, since this run's folder does not exist yet.
    RaeumeAuf(verzeichnis, vorsilbe);
    // A later run that cleans up may take the new folder before it is locked;
    // then it is gone and made anew.
    for (int versuch = 0; versuch < 5 && m_sperre < 0; ++versuch) {
        QByteArray vorlage = QFile::encodeName(QDir(verzeichnis).filePath(vorsilbe + u"XXXXXX"_s));
        if (!::mkdtemp(vorlage.data())) {
            m_fehler = ursache(errno);
            return;
        }
        const int fd = ::open(vorlage.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        // After five failed attempts m_sperre stays -1 and isValid() is false, with m_fehler taken
        // from the last failure.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
            m_fehler = ursache(errno);
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        m_sperre = fd;
        // Clears the error of an earlier failed attempt.
        m_fehler.clear();
        m_pfad = QFile::decodeName(vorlage);
        // m_platz is -1 when no slot was free or the path was too long. The folder then works, but
        // a signal does not remove it.
        m_platz = belege(vorlage);
    }
}

Werkstatt::~Werkstatt()
{
    // The slot is freed first, so a signal arriving now does not walk a folder that is being
    // deleted.
    if (m_platz >= 0)
        Plaetze[std::size_t(m_platz)].belegt.store(false);
    if (m_sperre < 0)
        return;
    // The lock is released only after the removal, so another run's RaeumeAuf never finds the
    // folder free while it is half removed.
    QDir(m_pfad).removeRecursively();
    ::close(m_sperre);
}

QString Werkstatt::filePath(const QString& name) const
{
    return QDir(m_pfad).filePath(name);
}

int Werkstatt::RaeumeAuf(const QString& verzeichnis, const QString& vorsilbe)
{
    int entfernt = 0;
    const QFileInfoList ordner =
        QDir(verzeichnis)
            .entryInfoList({vorsilbe + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& o : ordner) {
        const QByteArray pfad = QFile::encodeName(o.absoluteFilePath());
        struct stat info {};
        // lstat skips a symbolic link that matches the pattern, and only folders of the effective
        // user are touched.
        if (::lstat(pfad.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held by its run while it lives; free, its run has ended without removing it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(o.absoluteFilePath()).removeRecursively())
            ++entfernt;
        ::close(fd);
    }
    return entfernt;
}

void Werkstatt::RaeumeBeiAbbruchAuf()
{
    struct sigaction aktion {};
    aktion.sa_handler = beimAbbruch;
    // SA_RESETHAND restores the default action on entry to the handler, so the raise at its end
    // ends the process.
    aktion.sa_flags = SA_RESETHAND;
    sigemptyset(&aktion.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &aktion, nullptr);
}
