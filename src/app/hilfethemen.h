#pragma once

#include <QList>
#include <QString>

class QWidget;

// The help page of each window, by the window's objectName: F1 in a window opens
// its page. The help's project lists the same pages.
struct Hilfethema {
    QString fenster; // objectName of the window
    QString seite;   // file of the help page, e.g. "katalog.html"
};
const QList<Hilfethema>& Hilfethemen();

// The page of the window `fenster` belongs to; empty for a window without one
// (a message box, the help window itself).
QString HilfeseiteFuer(const QWidget* fenster);
