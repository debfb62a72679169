#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the tables ("Frahmen.DB", "KDaten.DB", "Logo.DB") live. Beside the
// program when the user can make files there: a build directory or an unpacked
// copy. The program directory of a system installation takes no new files from
// the user, and every post would fail there; its tables then live in the user's
// data folder, filled once from the sample tables installed beside the program.
// Pictures, report files and help stay in the program directory either way.

// Whether a new file can be made in `verzeichnis`: one is created and removed
// again. Permission bits and QFileInfo::isWritable() know nothing of ACLs or
// read-only mounts, and SQLite must create its journal beside the table.
bool KannDateienAnlegen(const QString& verzeichnis);

using Schreibprobe = std::function<bool(const QString& verzeichnis)>;

// The folder "VELOKA" in the user's data directory ($XDG_DATA_HOME, else
// ~/.local/share).
QString Benutzerdatenverzeichnis();

// The directory of the tables, ending in "/": `programmverzeichnis` when
// `beschreibbar` says files can be made there, else `benutzerdaten`.
QString Datenverzeichnis(const QString& programmverzeichnis, const QString& benutzerdaten,
                         const Schreibprobe& beschreibbar = KannDateienAnlegen);

// Copies every table that `datenverzeichnis` lacks (under any spelling of its
// name) from `programmverzeichnis`, making the folder when needed; a table
// there is never replaced, and a table without a sample is left to the window
// that opens it to report. Nothing happens when both are the same directory.
// Returns one German text per table that could not be copied.
QStringList LegeFehlendeTabellenAn(const QString& programmverzeichnis, const QString& datenverzeichnis);
