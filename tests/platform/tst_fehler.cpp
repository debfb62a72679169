// The platform's one error type and the helper that reports it at a command's
// edge: table and settings-file errors are caught as one, anything else is left
// to the application's last-resort error box.

#include "platform/einstellungsdatei.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/tabelle.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

enum class Befehl { LaeuftDurch, TabelleFehlt, EinstellungsdateiIstOrdner, EigenerFehler };

} // namespace

Q_DECLARE_METATYPE(Befehl)

class TestFehler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amBefehlsrand_data()
    {
        QTest::addColumn<Befehl>("befehl");
        QTest::addColumn<QString>("meldung"); // empty: the command runs through
        QTest::newRow("läuft durch") << Befehl::LaeuftDurch << QString();
        QTest::newRow("Tabelle fehlt") << Befehl::TabelleFehlt << u"Die Tabelle KDaten.DB wurde im Verzeichnis"_s;
        QTest::newRow("Einstellungsdatei ist ein Ordner")
            << Befehl::EinstellungsdateiIstOrdner << u"Die Einstellungsdatei "_s;
        QTest::newRow("eigener Fehler") << Befehl::EigenerFehler << u"Größe überschritten"_s;
    }

    // Real errors of the table layer and the settings file: the command stops
    // where it failed, the German text is shown once, the result says so.
    void amBefehlsrand()
    {
        QFETCH(Befehl, befehl);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"VELOKA.INI"_s));
        AufgezeichneteMeldungen meldungen;
        bool begonnen = false;
        bool beendet = false;
        const bool durch = AmBefehlsrand(meldungen, [&] {
            begonnen = true;
            switch (befehl) {
            case Befehl::LaeuftDurch:
                break;
            case Befehl::TabelleFehlt:
                Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
                break;
            case Befehl::EinstellungsdateiIstOrdner:
                Einstellungsdatei(dir.filePath(u"VELOKA.INI"_s)).lesen(u"S"_s, u"K"_s, QString());
                break;
            case Befehl::EigenerFehler:
                throw Fehler(u"Größe überschritten"_s);
            }
            beendet = true;
        });
        QVERIFY(begonnen);
        QCOMPARE(durch, meldung.isEmpty());
        QCOMPARE(beendet, meldung.isEmpty());
        if (meldung.isEmpty()) {
            QVERIFY(meldungen.eintraege().isEmpty());
            return;
        }
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege()[0].art, AufgezeichneteMeldungen::Art::Fehler);
        QVERIFY2(meldungen.eintraege()[0].text.startsWith(meldung), qPrintable(meldungen.eintraege()[0].text));
    }

    // Not a platform error: no message here, it goes on to the last-resort box.
    void andereAusnahmenGehenWeiter()
    {
        AufgezeichneteMeldungen meldungen;
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 AmBefehlsrand(meldungen, [] { throw std::logic_error("Programmfehler"); }));
        QVERIFY(meldungen.eintraege().isEmpty());
    }

    // Code that knows only std::exception reads the same German sentence.
    void whatTraegtDenTextInUtf8()
    {
        const Tabellenfehler tabelle(Tabellenfehler::Art::Gesperrt, u"Die Tabelle Logo.DB ist gesperrt – später!"_s);
        const DateiFehler datei(u"Die Einstellungsdatei „VELOKA.INI“ fehlt."_s);
        for (const Fehler* f : {static_cast<const Fehler*>(&tabelle), static_cast<const Fehler*>(&datei)})
            QCOMPARE(QString::fromUtf8(f->what()), f->text());
    }
};

QTEST_GUILESS_MAIN(TestFehler)
#include "tst_fehler.moc"
