#pragma once

#include "platform/tabellenfehler.h"
#include "platform/tabellenschema.h"
#include "platform/serverzugang.h"
#include "platform/tabellenverbindung.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class Aliasregister;

// One open table ("Frahmen.DB", "KDaten.DB", "Logo.DB") on a connection of its
// own: a file beside the program, or a table on a database server that several
// workstations share (OeffnenAufServer). Data sets (Datenmenge) share it
// through a shared_ptr.
//
// Opening never creates or changes a file: a missing file, a file of 0 bytes, a
// file that is not an SQLite database, one without the table or without one of the
// table's fields each throw Tabellenfehler (tabelleNichtVerfuegbar() is true) and
// the file stays as it was. The program never creates a missing table; only the
// table generator does (tabellenerzeugung.h).
//
// A table that another program holds locked throws Art::Gesperrt after at most
// WartezeitBeimOeffnenMs: the start opens "KDaten.DB" once and "Logo.DB" twice,
// and together they must not hold it up for more than about a second.
//
// A file's connection (Dateiverbindung) has the collation "DEUTSCH" and a busy
// handler that waits up to setzeWartezeit() for another program copy's lock;
// Tabelle adds synchronous=FULL with the rollback journal, so a posted record is
// on disk when the post returns. A server's connection waits as long for a
// record or table another workstation holds.
class Tabelle final {
    struct Schluessel; // lets only Oeffnen construct

public:
    // <verzeichnis>/<file of the table>; the table name may be "KDaten", "KDaten.DB" or
    // "kdaten.db". A file whose name differs only in case is found as well.
    static std::shared_ptr<Tabelle> Oeffnen(const QString& verzeichnis, const QString& tabellenname);
    // The directory of the alias (Aliasregister::verzeichnis); an unknown alias throws.
    static std::shared_ptr<Tabelle> OeffnenUeberAlias(const Aliasregister& register_, const QString& alias,
                                                      const QString& tabellenname);
    // The table on a database server (serverschema.h). The same checks as for a
    // file; a server that cannot be reached or refuses the login throws
    // Art::Verbindung (Art::KennwortFehlt when it wants a password not given,
    // Art::KennwortFalsch when it refused the one given),
    // missing rights Art::Rechte, each naming the server.
    static std::shared_ptr<Tabelle> OeffnenAufServer(const Serverzugang& zugang, const QString& tabellenname);

    Tabelle(const Schluessel&, const Tabellenschema& schema, QString dateipfad,
            std::unique_ptr<Tabellenverbindung> verbindung);
    ~Tabelle();
    Tabelle(const Tabelle&) = delete;
    Tabelle& operator=(const Tabelle&) = delete;

    const Tabellenschema& schema() const { return m_schema; }
    // The file of the table; empty for a table on a server.
    const QString& dateipfad() const { return m_dateipfad; }
    bool aufServer() const { return m_dateipfad.isEmpty(); }

    // The connection, for statements prepared once and run often (the data set's
    // reads). Every value that comes from a user goes in as a bound parameter,
    // never into the SQL text.
    Tabellenverbindung& verbindung() { return *m_verbindung; }

    // How long an operation waits for a lock another program copy holds before it
    // fails with Art::Gesperrt (10 s unless set). Opening waits WartezeitBeimOeffnenMs.
    void setzeWartezeit(int millisekunden) { m_verbindung->setzeWartezeit(millisekunden); }
    static constexpr int WartezeitBeimOeffnenMs = 300;

    // Whether the file holds this secondary index; throws when the file cannot be read.
    bool hatIndex(const QString& indexname) const;

    // Runs `arbeit` in one write transaction (begun as the store waits for
    // another copy's write lock at the start, ... COMMIT); an
    // exception from `arbeit` or a failed commit rolls back and throws.
    template <class F>
    void inTransaktion(F&& arbeit)
    {
        beginne();
        try {
            arbeit();
        } catch (...) {
            zurueckrollen();
            throw;
        }
        bestaetige();
    }

    // One SQL statement with bound values (`?` in the text, in order), run to
    // its end; throws Tabellenfehler (Datenbank, or Gesperrt for a lock).
    void ausfuehren(const QString& sql, const QVariantList& werte = {});
    // The rows of one SELECT with bound values, each a list of the statement's
    // columns in order: TEXT as QString, INTEGER as qlonglong, REAL as double,
    // BLOB as QByteArray, NULL as an invalid QVariant. Throws like ausfuehren().
    QList<QVariantList> abfragen(const QString& sql, const QVariantList& werte = {});

private:
    void beginne();
    void bestaetige();
    void zurueckrollen();
    void pruefeAufbau();
    Tabellenfehler aufbauFehler(const Tabellenfehler& fehler) const;
    QString ort() const;

    const Tabellenschema& m_schema;
    QString m_dateipfad;
    std::unique_ptr<Tabellenverbindung> m_verbindung;
};
