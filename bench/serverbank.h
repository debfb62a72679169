#pragma once

// Tables on a database server for the benchmarks: a database of its own per
// fixture on the test cluster (started on first use, gone at exit), filled
// with the same rows as the table files, and the settings file and password
// file that point a program's services at it.

#include "testhilfen/testserver.h"

#include "platform/dienste.h"
#include "platform/serverschema.h"
#include "platform/serververbindung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

inline Serverzugang BenchServerzugang(const QString& datenbank)
{
    Testserver& s = Testserver::gemeinsam();
    if (!s.laeuft())
        throw std::runtime_error(s.fehler().toStdString());
    Serverzugang z = s.zugang();
    z.datenbank = datenbank;
    return z;
}

// A new, empty database owned by the program's user.
inline Serverzugang NeueBenchDatenbank(const QString& name)
{
    Testserver& s = Testserver::gemeinsam();
    Serverzugang z = BenchServerzugang(name);
    const QString fehler = s.superuserSql(u"CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8'"_s.arg(name, s.benutzer()));
    if (!fehler.isEmpty())
        throw std::runtime_error(fehler.toStdString());
    return z;
}

// The settings file's server section and a password file (named by PGPASSFILE),
// then the services take the server as their store.
inline void RichteServerEin(Dienste& dienste, const Serverzugang& z)
{
    Einstellungsdatei& e = dienste.einstellungen();
    e.schreiben(u"Datenbankserver"_s, u"Server"_s, z.server);
    e.schreiben(u"Datenbankserver"_s, u"Port"_s, QString::number(z.port));
    e.schreiben(u"Datenbankserver"_s, u"Datenbank"_s, z.datenbank);
    e.schreiben(u"Datenbankserver"_s, u"Benutzer"_s, z.benutzer);
    // One password file for the process (libpq reads it by the environment),
    // good for every database of the cluster.
    static QTemporaryDir ordner;
    const QString pgpass = ordner.filePath(u"pgpass"_s);
    QFile datei(pgpass);
    if (!datei.open(QIODevice::WriteOnly) || !datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("pgpass");
    datei.write(u"%1:%2:*:%3:%4\n"_s.arg(z.server).arg(z.port).arg(z.benutzer, z.kennwort).toUtf8());
    datei.close();
    qputenv("PGPASSFILE", QFile::encodeName(pgpass));
    dienste.richteTabellenablageEin();
}

// Creates the table and fills it with `anzahl` rows of `felder`, many rows per
// statement; then lets the server count and mark the table as a dealer's
// server would have done by itself after a while.
inline void FuelleServertabelle(const Serverzugang& z, const Tabellenschema& schema, const QStringList& felder, int anzahl,
                                const std::function<void(int, QVariantList&)>& zeile)
{
    Serververbindung v(z, schema.name);
    ErzeugeServertabelle(v, schema);
    constexpr int ZeilenJeAnweisung = 200;
    QStringList spalten;
    for (const QString& f : felder)
        spalten << SqlBezeichner(f);
    QStringList platzhalter(felder.size(), u"?"_s);
    const QString eineZeile = u"("_s + platzhalter.join(u","_s) + u")"_s;
    auto anweisung = [&](int zeilen) {
        return u"INSERT INTO %1 (%2) VALUES %3"_s.arg(SqlBezeichner(schema.name), spalten.join(u","_s),
                                                      QStringList(zeilen, eineZeile).join(u","_s));
    };
    Tabellenanweisung voll = v.bereite(anweisung(ZeilenJeAnweisung));
    v.ausfuehren(u"BEGIN"_s);
    QVariantList werte;
    for (int i = 0; i < anzahl;) {
        const int n = std::min(ZeilenJeAnweisung, anzahl - i);
        werte.clear();
        for (int k = 0; k < n; ++k, ++i)
            zeile(i, werte);
        if (n == ZeilenJeAnweisung) {
            voll.bindeAlle(werte);
            voll.schritt();
            voll.zuruecksetzen();
        } else {
            v.ausfuehren(anweisung(n), werte);
        }
    }
    v.ausfuehren(u"COMMIT"_s);
    v.ausfuehren(u"VACUUM (ANALYZE) %1"_s.arg(SqlBezeichner(schema.name)));
}
