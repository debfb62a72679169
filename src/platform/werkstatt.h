#pragma once

#include <QString>

// A temporary folder: beside the place of a table that is built in it and put
// there whole once complete, or for a private copy (the help). While it lives,
// its process holds a lock on it, so that a later run tells a folder that a
// killed run left behind from one in use, and removes it.
class Werkstatt final {
public:
    // A new folder "<verzeichnis>/<vorsilbe>XXXXXX". Folders of that pattern
    // that no running process holds any more are removed first.
    Werkstatt(const QString& verzeichnis, const QString& vorsilbe);
    // Removes the folder with everything in it.
    ~Werkstatt();
    Werkstatt(const Werkstatt&) = delete;
    Werkstatt& operator=(const Werkstatt&) = delete;

    bool isValid() const { return m_sperre >= 0; }
    const QString& path() const { return m_pfad; }
    QString filePath(const QString& name) const;
    // Why the folder could not be made, in German.
    const QString& errorString() const { return m_fehler; }

    // Removes the folders "<vorsilbe>*" in `verzeichnis` that this user owns
    // and no running process holds; gives their number.
    static int RaeumeAuf(const QString& verzeichnis, const QString& vorsilbe);

    // For the command-line tools: an interrupt, a hang-up or a termination
    // removes every folder that lives at that moment, then ends the process
    // as the signal would have.
    static void RaeumeBeiAbbruchAuf();

private:
    QString m_pfad;
    QString m_fehler;
    int m_sperre = -1;
    int m_platz = -1;
};
