// Database aliases: "FRahmen" for this run, lasting registrations in the
// registry's own file, and which directory a table opened by alias comes from.

#include "platform/aliasregister.h"
#include "platform/konfigurationsort.h"
#include "platform/programmverzeichnis.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A catalogue whose only frame names the directory it lies in.
void katalogMitKennung(const QString& verzeichnis, const QString& kennung)
{
    ErzeugeTabellendatei(verzeichnis + u"/Frahmen.DB"_s, Tabellenschema::Frahmen());
    auto t = Tabelle::Oeffnen(verzeichnis, u"Frahmen"_s);
    t->ausfuehren(u"INSERT INTO Frahmen (Modell) VALUES (?)"_s, {kennung});
}

QString kennungDes(const std::shared_ptr<Tabelle>& t)
{
    return t->abfragen(u"SELECT Modell FROM Frahmen"_s).value(0).value(0).toString();
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("fehlt");
}

} // namespace

class TestAliasregister : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_konfig = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfig->path()));
    }

    void registerdateiLiegtBeimKonfigurationsverzeichnis()
    {
        QCOMPARE(Aliasregister::StandardPfad(), m_konfig->path() + u"/VELOKA/Aliase.json"_s);
        QCOMPARE(Aliasregister(Aliasregister::StandardPfad()).dateipfad(), Konfigurationsverzeichnis() + u"/Aliase.json"_s);
    }

    void fuerDiesenLaufWennUnbekannt()
    {
        QTemporaryDir programm;
        Aliasregister r(Aliasregister::StandardPfad());
        QVERIFY(!r.verzeichnis(u"FRahmen"_s));
        QVERIFY(r.fuerDiesenLaufSicherstellen(u"FRahmen"_s, programm.path()));
        QCOMPARE(r.verzeichnis(u"FRahmen"_s), programm.path() + u'/');
        QCOMPARE(r.verzeichnis(u"frahmen"_s), programm.path() + u'/'); // names without regard to case
        QVERIFY(!r.fuerDiesenLaufSicherstellen(u"FRAHMEN"_s, u"/anderswo"_s));
        QCOMPARE(r.verzeichnis(u"FRahmen"_s), programm.path() + u'/');
        // Only for this run: nothing is written, and the next run does not know it.
        QVERIFY(!QFile::exists(r.dateipfad()));
        QVERIFY(!Aliasregister(Aliasregister::StandardPfad()).istBekannt(u"FRahmen"_s));
    }

    // Started with "FRahmen" registered to another directory: the catalogue comes from there.
    void registrierterAliasGewinntUeberProgrammverzeichnis()
    {
        QTemporaryDir programm;
        QTemporaryDir woanders;
        katalogMitKennung(programm.path(), u"Programmverzeichnis"_s);
        katalogMitKennung(woanders.path(), u"Aliasverzeichnis"_s);
        QVERIFY(Aliasregister(Aliasregister::StandardPfad()).dauerhaftRegistrieren(u"FRahmen"_s, woanders.path()));

        const QString programmverzeichnis = MitTrenner(programm.path());
        Aliasregister r(Aliasregister::StandardPfad()); // a new run
        QVERIFY(!r.fuerDiesenLaufSicherstellen(u"FRahmen"_s, programmverzeichnis));
        QCOMPARE(r.verzeichnis(u"FRahmen"_s), woanders.path() + u'/');
        QCOMPARE(kennungDes(Tabelle::OeffnenUeberAlias(r, u"FRahmen"_s, u"Frahmen.DB"_s)), u"Aliasverzeichnis"_s);
        // The customer table is opened by directory, not by alias.
        QCOMPARE(kennungDes(Tabelle::Oeffnen(programmverzeichnis, u"Frahmen.DB"_s)), u"Programmverzeichnis"_s);
    }

    void ohneRegistrierungDasProgrammverzeichnis()
    {
        QTemporaryDir programm;
        katalogMitKennung(programm.path(), u"Programmverzeichnis"_s);
        Aliasregister r(Aliasregister::StandardPfad());
        QVERIFY(r.fuerDiesenLaufSicherstellen(u"FRahmen"_s, MitTrenner(programm.path())));
        QCOMPARE(kennungDes(Tabelle::OeffnenUeberAlias(r, u"FRahmen"_s, u"Frahmen"_s)), u"Programmverzeichnis"_s);
    }

    // The print command registers without checking the outcome: an existing alias stays as it is.
    void dauerhaftUeberschreibtKeinenEintrag()
    {
        Aliasregister r(Aliasregister::StandardPfad());
        QVERIFY(r.dauerhaftRegistrieren(u"FRahmen"_s, u"/erstes"_s));
        QVERIFY(r.dauerhaftRegistrieren(u"Kunden"_s, u"/kunden"_s));
        QVERIFY(!r.dauerhaftRegistrieren(u"frahmen"_s, u"/zweites"_s));
        Aliasregister neu(Aliasregister::StandardPfad());
        QCOMPARE(neu.verzeichnis(u"FRahmen"_s), u"/erstes/"_s);
        QCOMPARE(neu.verzeichnis(u"Kunden"_s), u"/kunden/"_s);
        // A lasting registration made during the run wins over the run's own one.
        Aliasregister lauf(Aliasregister::StandardPfad());
        QVERIFY(lauf.fuerDiesenLaufSicherstellen(u"Bilder"_s, u"/lauf"_s));
        QVERIFY(Aliasregister(Aliasregister::StandardPfad()).dauerhaftRegistrieren(u"Bilder"_s, u"/dauerhaft"_s));
        QCOMPARE(lauf.verzeichnis(u"Bilder"_s), u"/dauerhaft/"_s);
    }

    void unbekannterAlias()
    {
        try {
            Tabelle::OeffnenUeberAlias(Aliasregister(Aliasregister::StandardPfad()), u"FRahmen"_s, u"Frahmen"_s);
            QFAIL("Alias ist unbekannt");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.art(), Tabellenfehler::Art::AliasUnbekannt);
            QVERIFY(e.tabelleNichtVerfuegbar());
        }
    }

    // A registry file that is not ours: lookups ignore it, registering leaves it untouched.
    void unlesbareRegisterdatei()
    {
        Aliasregister r(Aliasregister::StandardPfad());
        QVERIFY(QDir().mkpath(QFileInfo(r.dateipfad()).absolutePath()));
        QFile f(r.dateipfad());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Aliase]\nFRahmen=/x\n");
        f.close();
        const QByteArray vorher = inhalt(r.dateipfad());
        QVERIFY(!r.verzeichnis(u"FRahmen"_s));
        QVERIFY(r.fuerDiesenLaufSicherstellen(u"FRahmen"_s, u"/programm"_s));
        try {
            r.dauerhaftRegistrieren(u"FRahmen"_s, u"/neu"_s);
            QFAIL("Datei hätte überschrieben werden können");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.art(), Tabellenfehler::Art::Aliasdatei);
        }
        QCOMPARE(inhalt(r.dateipfad()), vorher);
    }

    void registerdateiNichtSchreibbar()
    {
        // A file where the registry's directory should be.
        QTemporaryDir dir;
        QFile sperre(dir.filePath(u"VELOKA"_s));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        Aliasregister r(dir.filePath(u"VELOKA/Aliase.json"_s));
        QVERIFY_THROWS_EXCEPTION(Tabellenfehler, r.dauerhaftRegistrieren(u"FRahmen"_s, u"/x"_s));
        QVERIFY(!r.istBekannt(u"FRahmen"_s));
    }

private:
    std::unique_ptr<QTemporaryDir> m_konfig;
};

QTEST_MAIN(TestAliasregister)
#include "tst_aliasregister.moc"
