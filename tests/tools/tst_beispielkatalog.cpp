// The sample catalogue the table generator writes, read back as the program
// reads it: its dimension texts and what the frame search finds in it.

#include "catalogue/rahmensuche.h"
#include "platform/datenmenge.h"
#include "platform/tabelle.h"
#include "platform/tabellenschema.h"
#include "platform/tabellenspalten.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

int rahmentypVon(const QString& typtext)
{
    for (int typ = 0; typ < 6; ++typ)
        if (TyptextFuer(typ) == typtext)
            return typ;
    return -1;
}

} // namespace

class TestBeispielkatalog : public QObject {
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;
    std::shared_ptr<Tabelle> m_tabelle;

    QString text(const Datenmenge& menge, int zeile, const QString& feld) const
    {
        return menge.wertIn(zeile, menge.feldnummer(feld)).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programm.isValid() && m_konfiguration.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfiguration.path()));
        QProcess generator;
        generator.start(QStringLiteral(VELOKA_TABELLENGENERATOR), {m_programm.path()});
        QVERIFY(generator.waitForFinished(120000));
        QCOMPARE(generator.exitCode(), 0);
        m_tabelle = Tabelle::Oeffnen(m_programm.path(), u"Frahmen"_s);
        QVERIFY(m_tabelle);
    }

    void cleanupTestCase() { m_tabelle.reset(); }

    // One form per field: two decimals, or one where the field is too short for
    // two (the fork offset holds four characters).
    void masseMitZweiNachkommastellen()
    {
        Datenmenge rahmen;
        rahmen.oeffneTabelle(m_tabelle);
        QVERIFY(rahmen.anzahl() >= 60);
        const QRegularExpression zwei(u"^[0-9]{1,4}\\.[0-9]{2}$"_s);
        const QRegularExpression eine(u"^[0-9]{1,2}\\.[0-9]$"_s);
        for (int z = 0; z < rahmen.anzahl(); ++z) {
            for (const FrahmenSpalte::Spalte spalte : FrahmenSpalte::Massfelder) {
                const QString feld = Tabellenschema::Frahmen().felder.at(spalte).name;
                const QString wert = text(rahmen, z, feld);
                const bool kurz = Tabellenschema::Frahmen().felder.at(spalte).groesse < 5;
                QVERIFY2((kurz ? eine : zwei).match(wert).hasMatch(),
                         qPrintable(text(rahmen, z, u"BestNr"_s) + u" "_s + feld + u": \""_s + wert + u'"'));
            }
        }
    }

    // A learner who computes a frame height in the ten-millimetre step of a
    // catalogue frame of the same kind finds that frame; heights on a step
    // (560) as well as between (565).
    void sucheFindetJedenRahmen()
    {
        Datenmenge rahmen;
        rahmen.oeffneTabelle(m_tabelle);
        int aufStufe = 0;
        for (int z = 0; z < rahmen.anzahl(); ++z) {
            const QString bestNr = text(rahmen, z, u"BestNr"_s);
            const int typ = rahmentypVon(text(rahmen, z, u"Typ"_s));
            QVERIFY2(typ >= 0, qPrintable(bestNr));
            const double hoehe = text(rahmen, z, u"Rahmenhoehe"_s).toDouble();
            if (std::fmod(hoehe, 10.0) == 0.0)
                ++aufStufe;

            const GebundeneAbfrage abfrage = SuchabfrageSqlite(typ, {{Suchfeld::rh, hoehe + 2.35}}, m_tabelle->schema().name);
            QVariantList parameter;
            for (const QString& p : abfrage.parameter)
                parameter << p;
            Datenmenge ergebnis;
            ergebnis.oeffneAbfrage(m_tabelle, abfrage.sql, parameter);
            QStringList gefunden;
            for (int e = 0; e < ergebnis.anzahl(); ++e)
                gefunden << text(ergebnis, e, u"BestNr"_s);
            QVERIFY2(gefunden.contains(bestNr),
                     qPrintable(bestNr + u" nicht gefunden mit "_s + abfrage.parameter.join(u", "_s)));
        }
        QVERIFY(aufStufe > 0 && aufStufe < rahmen.anzahl());
    }
};

QTEST_GUILESS_MAIN(TestBeispielkatalog)
#include "tst_beispielkatalog.moc"
