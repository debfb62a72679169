#pragma once

#include <QByteArray>
#include <QString>

class Einstellungsdatei;
class Meldungen;

// The company logo of sheets made without the program's window (the
// command-line calculator), taken where the program takes it: from the
// database server that the settings file's section [Datenbankserver] names,
// with the password from the database client's password file (never asked),
// or else from the logo table in `datenverzeichnis`. Where a server gives no
// logo (not reached, no password, no table), the message says why and that
// the sheets go without one; a file store says nothing, as in the program.
QByteArray BlattlogoNachEinstellungen(const Einstellungsdatei& einstellungen, const QString& datenverzeichnis,
                                      Meldungen& meldungen);
