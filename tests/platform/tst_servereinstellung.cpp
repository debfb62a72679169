// Section [Datenbankserver] of the settings file: which store the services
// object takes at start, what it says about what it cannot read, and that a
// password written there by hand is never used.

#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/servereinstellung.h"
#include "testhilfen/testdienste.h"

#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Art = AufgezeichneteMeldungen::Art;
using V = Serverzugang::Verschluesselung;

// Tests how the services object picks its table store from the [Datenbankserver] section of the
// settings file. Each data row writes raw INI bytes to the Testdienste settings path and calls
// richteTabellenablageEin. It then checks the recorded messages, whether the store is on a server,
// and every field of its Serverzugang; without a server the store must use the data directory. The
// unreadable-file test puts a folder where the file should be: the start falls back with no
// message of its own, and ServerzugangAus on the same settings throws DateiFehler.
class TestServereinstellung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void abschnitt_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("datenbank");
        QTest::addColumn<QString>("benutzer"); // empty: the login name
        QTest::addColumn<int>("verschluesselung");
        QTest::addColumn<QStringList>("meldung"); // parts of the one message; none: no message

        // The path every password message must point to instead of the settings file.
        const QString kennwortdatei = u"~/.pgpass"_s;
        QTest::newRow("kein Abschnitt") << QByteArray("[Einstellungen]\noptDruckvorschau_Checked=TRUE\n") << false
                                        << QString() << 0 << QString() << QString() << 0 << QStringList();
        // A server of blanks only counts as none, so the other keys are ignored and no message
        // comes.
        QTest::newRow("Server leer") << QByteArray("[Datenbankserver]\nServer=  \nPort=6000\nBenutzer=theke\n") << false
                                     << QString() << 0 << QString() << QString() << 0 << QStringList();
        // Blanks around the server name are trimmed, and the encryption value pruefen selects
        // Pruefen.
        QTest::newRow("alles angegeben")
            << QByteArray("[Datenbankserver]\nServer= laden-server \nPort=6543\nDatenbank=rahmen\nBenutzer=theke1\n"
                          "Verschluesselung=pruefen\n")
            << true << u"laden-server"_s << 6543 << u"rahmen"_s << u"theke1"_s << int(V::Pruefen) << QStringList();
        // Only the server given: the expected defaults are port 5432, database veloka, the login
        // name as user and Bevorzugt encryption.
        QTest::newRow("Vorgaben") << QByteArray("[Datenbankserver]\nServer=10.0.0.5\n") << true << u"10.0.0.5"_s << 5432
                                  << u"veloka"_s << QString() << int(V::Bevorzugt) << QStringList();
        // Section names, key names and the encryption value are all matched without regard to
        // case.
        QTest::newRow("Schlüssel in anderer Schreibung")
            << QByteArray("[DATENBANKSERVER]\nserver=db\nPORT=5433\nverschluesselung=Erforderlich\n") << true << u"db"_s
            << 5433 << u"veloka"_s << QString() << int(V::Erforderlich) << QStringList();
        QTest::newRow("ohne Verschlüsselung")
            << QByteArray("[Datenbankserver]\nServer=db\nVerschluesselung=aus\n") << true << u"db"_s << 5432
            << u"veloka"_s << QString() << int(V::Aus) << QStringList();
        // Each bad port is refused: one not a number, one outside 1 to 65535, or one with a blank
        // inside. The single message names the file, the value and the range, and says the table
        // files are used instead.
        for (const char* port : {"abc", "0", "65536", "-1", "54 32"})
            QTest::addRow("Port %s", port) << (QByteArray("[Datenbankserver]\nServer=db\nPort=") + port + '\n') << false
                                           << QString() << 0 << QString() << QString() << 0
                                           << QStringList{u"VELOKA.INI"_s, u"Port „%1“"_s.arg(QLatin1StringView(port)),
                                                          u"1 bis 65535"_s, u"Tabellendateien"_s};
        // An unknown encryption word is refused in the same way; the message quotes the value and
        // names at least bevorzugt as a choice.
        QTest::newRow("unbekannte Verschlüsselung")
            << QByteArray("[Datenbankserver]\nServer=db\nVerschluesselung=immer\n") << false << QString() << 0
            << QString() << QString() << 0
            << QStringList{u"VELOKA.INI"_s, u"„immer“"_s, u"bevorzugt"_s, u"Tabellendateien"_s};
        // A password in the file does not stop the server from being used, but it is never taken,
        // and the one message points to the password file.
        QTest::newRow("Kennwort im Abschnitt")
            << QByteArray("[Datenbankserver]\nServer=db\nBenutzer=theke\nKennwort=geheim\n") << true << u"db"_s << 5432
            << u"veloka"_s << u"theke"_s << int(V::Bevorzugt)
            << QStringList{u"VELOKA.INI"_s, u"Kennwörter gehören nicht"_s, kennwortdatei, u"beim Start"_s};
        // With no server the files are used, yet the password warning still comes, without the
        // words naming the start.
        QTest::newRow("Kennwort ohne Server")
            << QByteArray("[Datenbankserver]\nKennwort=geheim\n") << false << QString() << 0 << QString() << QString()
            << 0 << QStringList{u"Kennwörter gehören nicht"_s, kennwortdatei};
    }

    // The store the start decides on, with at most one message, and never a
    // password from the file.
    void abschnitt()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, server);
        QFETCH(QStringList, meldung);
        // Testdienste gives the settings path through ini() and records every message in
        // meldungen.
        Testdienste t;
        QFile datei(t.ini());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(ini);
        datei.close();

        t.dienste.richteTabellenablageEin();

        // At most one message per start: none when the row lists no parts, otherwise exactly one
        // Problem entry that contains every listed part.
        QCOMPARE(t.meldungen.eintraege().size(), meldung.isEmpty() ? 0 : 1);
        for (const QString& teil : std::as_const(meldung)) {
            QCOMPARE(t.meldungen.eintraege().first().art, Art::Problem);
            QVERIFY2(t.meldungen.eintraege().first().text.contains(teil),
                     qPrintable(t.meldungen.eintraege().first().text));
        }
        QCOMPARE(t.dienste.tabellen().aufServer(), server);
        // Without a server the other columns are not fetched; the store must then use the
        // services' data directory.
        if (!server) {
            QCOMPARE(t.dienste.tabellen().verzeichnis(), t.dienste.datenverzeichnis());
            return;
        }
        QFETCH(QString, rechner);
        QFETCH(int, port);
        QFETCH(QString, datenbank);
        QFETCH(QString, benutzer);
        QFETCH(int, verschluesselung);
        // An empty expected user stands for the login name of the effective user, read with
        // getpwuid.
        if (benutzer.isEmpty()) {
            const passwd* eintrag = getpwuid(geteuid());
            QVERIFY(eintrag);
            benutzer = QString::fromLocal8Bit(eintrag->pw_name);
        }
        const Serverzugang& z = t.dienste.tabellen().zugang();
        QCOMPARE(z.server, rechner);
        QCOMPARE(z.port, port);
        QCOMPARE(z.datenbank, datenbank);
        QCOMPARE(z.benutzer, benutzer);
        QCOMPARE(int(z.verschluesselung), verschluesselung);
        // Even with Kennwort= in the file, the access data carry no password.
        QVERIFY(z.kennwort.isEmpty());
    }

    // A settings file that cannot be read leaves the files, without a word of
    // its own: the start's first reader has said so already.
    void dateiNichtLesbar()
    {
        Testdienste t;
        // mkpath makes a directory at the settings path, so reading it as a file fails.
        QVERIFY(QDir().mkpath(t.ini())); // a folder in the file's place
        t.dienste.richteTabellenablageEin();
        QVERIFY(!t.dienste.tabellen().aufServer());
        QVERIFY(t.meldungen.eintraege().isEmpty());
        // Reading the access data directly does report the failure, as a DateiFehler exception.
        QVERIFY_THROWS_EXCEPTION(DateiFehler, ServerzugangAus(t.dienste.einstellungen()));
    }
};

QTEST_GUILESS_MAIN(TestServereinstellung)
#include "tst_servereinstellung.moc"
