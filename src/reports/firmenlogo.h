#pragma once

#include <QByteArray>
#include <QString>

class Tabelle;
class Tabellenablage;

// The company logo that the printouts carry: read from the logo table and
// written as "LogoDat.bmp" for the reports. Reads the table itself, so the
// printing needs neither the settings window nor its open table; the window
// posts a new logo at once, so the file holds what the window shows.

// The picture of the first record of "Logo.DB" in the store (the bytes of a
// BMP file); empty when the table is missing or unreadable or holds no logo,
// or one larger than any picture may be (bilddatei.h), which is not read.
// Says nothing: the missing table has been reported at start.
QByteArray GespeichertesLogo(Tabellenablage& tabellen);

// The same from the open logo table; throws Tabellenfehler when it cannot be read.
QByteArray LogoAus(Tabelle& tabelle);

// "LogoDat.bmp"
QString Logodateiname();

// Writes `logo` as "LogoDat.bmp" into `verzeichnis`, replacing an earlier
// file whole or not at all. The full file name, or empty when nothing was
// written (no logo, or the directory or file cannot be written).
QString SchreibeLogodatei(const QByteArray& logo, const QString& verzeichnis);
