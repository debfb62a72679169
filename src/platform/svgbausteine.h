#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A drawing refers to shared parts (figures, tools, arrows) by "#id"; the parts
// live in separate files so that one change reaches every picture. Putting a
// drawing together copies the definitions of every part file it needs into it,
// so that the result is one self-contained SVG document.
struct Bausteindatei {
    QString name;
    QByteArray definitionen;     // the content of the file's <defs>
    QList<QByteArray> kennungen; // the ids defined there
};

// Reads the <defs> of one part file; returns false with a reason in *fehler.
bool leseBausteindatei(const QString& pfad, Bausteindatei* datei, QString* fehler);

// Returns the drawing with the definitions of all needed part files inserted
// after its root element's start tag, or an empty array with a reason in *fehler
// (a reference that no part defines, a document without <svg>).
QByteArray setzeZusammen(const QByteArray& zeichnung, const QList<Bausteindatei>& bausteine, QString* fehler);
