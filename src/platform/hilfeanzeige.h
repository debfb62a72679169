#pragma once

#include <QString>

// The help viewer: shows a page of the program's help in a window of its own
// that has no owner window, so it stays usable beside every window of the
// program. Commands reach it through the services object; a test puts a
// recording one there.
class Hilfeanzeige {
public:
    virtual ~Hilfeanzeige() = default;

    // The page a help command opens.
    static QString Startseite() { return QStringLiteral("index.html"); }

    void zeigeStartseite() { zeigeThema(Startseite()); }
    // One page of the help by its file name, e.g. "katalog.html".
    virtual void zeigeThema(const QString& seite) = 0;
    // Every help window goes: the main window closes.
    virtual void schliesseAlle() = 0;
};
