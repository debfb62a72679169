// The program with its tables on a database server: the start, the customer
// window, the catalogue, the logo and the frame search read the server; the
// password is asked once; a server that cannot be reached, a refused or
// cancelled login, missing rights and a missing table are each said once at
// start, naming the server and the cause, and the program goes on.

#include "app/anwendung.h"
#include "app/velokaapplication.h"
#include "catalogue/frmfdatenbank.h"
#include "catalogue/rahmensuche.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/datenmenge.h"
#include "platform/meldungen.h"
#include "platform/serverschema.h"
#include "platform/serververbindung.h"
#include "platform/tabellenschema.h"
#include "reports/firmenlogo.h"
#include "settings/frmdbeinstellungen.h"
#include "testhilfen/aufgezeichnetekennwortabfrage.h"
#include "testhilfen/katalog.h"
#include "testhilfen/testdienste.h"
#include "testhilfen/testserver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Art = AufgezeichneteMeldungen::Art;

namespace {

QStringList texteDerArt(const AufgezeichneteMeldungen& m, Art art)
{
    QStringList texte;
    for (const auto& e : m.eintraege())
        if (e.art == art)
            texte << e.text;
    return texte;
}

Testserver& server()
{
    return Testserver::gemeinsam();
}

QString anzeigename(int port)
{
    return server().host() + u':' + QString::number(port);
}

const QByteArray& logo()
{
    static const QByteArray bild = Testbild(40, 20, Qt::darkGreen);
    return bild;
}

// The tables the test asks for, as the program's user creates them, with two
// customers, three frames and the logo.
void LegeServertabellenAn(bool mitKunden)
{
    server().leereDatenbank();
    Serververbindung v(server().zugang(), u"Einrichtung"_s);
    ErzeugeServertabelle(v, Tabellenschema::Frahmen());
    ErzeugeServertabelle(v, Tabellenschema::Logo());
    v.ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s, {logo()});
    const QString rahmen =
        u"INSERT INTO \"Frahmen\" (\"BestNr\", \"Typ\", \"Rahmenhoehe\", \"Hersteller\", \"Modell\") VALUES (?, ?, ?, ?, ?)"_s;
    v.ausfuehren(rahmen, {u"R-560"_s, u"Rennrad"_s, u"560.00"_s, u"Faber"_s, u"Strada"_s});
    v.ausfuehren(rahmen, {u"R-540"_s, u"Rennrad"_s, u"540.00"_s, u"Faber"_s, u"Strada"_s});
    v.ausfuehren(rahmen, {u"T-560"_s, u"Trekking / Reiserad"_s, u"560.00"_s, u"Wander"_s, u"Weit"_s});
    if (!mitKunden)
        return;
    ErzeugeServertabelle(v, Tabellenschema::KDaten());
    const QString kunde =
        u"INSERT INTO \"KDaten\" (\"Name\", \"Namen\", \"Vorname\", \"Wohnort\") VALUES (?, ?, ?, ?)"_s;
    v.ausfuehren(kunde, {u"Zander"_s, u"Zander"_s, u"Petra"_s, u"München"_s});
    v.ausfuehren(kunde, {u"Özdemir"_s, u"Özdemir"_s, u"Ayşe"_s, u"Stuttgart"_s});
}

} // namespace

class TestDatenbankserver : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;
    FesteDateiauswahl m_dateiauswahl;

    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.path()}; }
    QString ini() const { return m_konfiguration.filePath(u"VELOKA.INI"_s); }

    void schreibeIni(int port, const QString& benutzer)
    {
        QFile datei(ini());
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(u"[Datenbankserver]\nServer=%1\nPort=%2\nDatenbank=%3\nBenutzer=%4\n"_s.arg(server().host())
                        .arg(port)
                        .arg(server().datenbank(), benutzer)
                        .toUtf8());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(server().laeuft(), qPrintable(server().fehler()));
        QVERIFY(m_programm.isValid() && m_konfiguration.isValid());
        // The catalogue readies the frame list when it is shown.
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            m_programm.filePath(u"RPReport.rav"_s)));
        // Neither a developer's password file nor environment answers for the question.
        qputenv("PGPASSFILE", QFile::encodeName(m_konfiguration.filePath(u"keine-pgpass"_s)));
        qunsetenv("PGPASSWORD");
    }

    void init() { QFile::remove(ini()); }

    void datenVomServer_data()
    {
        QTest::addColumn<bool>("erstFalsch");
        QTest::newRow("richtiges Kennwort") << false;
        QTest::newRow("erst ein falsches") << true;
    }

    // Every window shows the server's records; the password is asked once for
    // all openings (again only after the server refused it) and never reaches
    // the settings file.
    void datenVomServer()
    {
        QFETCH(bool, erstFalsch);
        LegeServertabellenAn(true);
        schreibeIni(server().port(), server().benutzer());
        const QString falsch = u"Falsch-4711"_s;
        AufgezeichneteKennwortabfrage frage;
        if (erstFalsch)
            frage.antworten << falsch;
        frage.antworten << server().kennwort();
        AufgezeichneteMeldungen meldungen;
        {
            TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte(), &frage);
            anwendung.zeigeHauptfenster();
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
            const int fragen = erstFalsch ? 2 : 1;
            QCOMPARE(frage.fragen, fragen);
            QCOMPARE(frage.server.first(), anzeigename(server().port()));
            QCOMPARE(frage.benutzer.first(), server().benutzer());
            QCOMPARE(frage.hinweise.first(), QString());
            if (erstFalsch)
                QVERIFY2(frage.hinweise.last().contains(anzeigename(server().port())) &&
                             frage.hinweise.last().contains(u"Kennwort"_s),
                         qPrintable(frage.hinweise.last()));

            TfrmKunden& kunden = anwendung.frmKunden();
            anwendung.frmVELOKA().Kunden_Datenbank_Action()->trigger();
            QVERIFY(kunden.isVisible());
            QCOMPARE(kunden.TKDaten().anzahl(), 2);
            QStringList namen;
            for (int zeile = 0; zeile < 2; ++zeile)
                namen << kunden.TKDaten().wertIn(zeile, KDatenSpalte::Vorname).toString();
            QCOMPARE(namen, (QStringList{u"Petra"_s, u"Ayşe"_s}));
            kunden.SName()->setText(u"Oz"_s);
            QCOMPARE(kunden.TKDaten().text(u"Vorname"_s), u"Ayşe"_s);

            TfrmFDatenbank& katalog = anwendung.frmFDatenbank();
            anwendung.frmVELOKA().Action1()->trigger();
            QVERIFY(katalog.isVisible());
            QCOMPARE(katalog.statustext(), u"Rahmen-Datenbank: 3 Rahmen"_s);
            QVERIFY(katalog.zeigeSuchergebnis(0, {{Suchfeld::rh, 561.0}}));
            QCOMPARE(katalog.TFQuery().anzahl(), 1);
            QCOMPARE(katalog.TFQuery().text(u"BestNr"_s), u"R-560"_s);

            QVERIFY(anwendung.frmDBEinstellungen().logotabelle());
            QCOMPARE(anwendung.frmDBEinstellungen().LogoTabelle().bild(u"Logo"_s), logo());
            QCOMPARE(GespeichertesLogo(anwendung.dienste().tabellen()), logo());
            QCOMPARE(frage.fragen, fragen);
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));

            // What saves the settings: the settings window's and the main window's closing.
            anwendung.frmVELOKA().Programm_Action()->trigger();
            anwendung.frmDBEinstellungen().close();
            anwendung.frmVELOKA().close();
        }
        QFile datei(ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY2(inhalt.contains("optDruckvorschau_Checked") && inhalt.contains("[Datenbankserver]"),
                 inhalt.constData());
        QVERIFY(!inhalt.contains(server().kennwort().toUtf8()));
        QVERIFY(!inhalt.contains(falsch.toUtf8()));
        QVERIFY(!inhalt.toLower().contains("kennwort"));
    }

    void startMitServerfehler_data()
    {
        QTest::addColumn<bool>("erreichbar");
        QTest::addColumn<bool>("gast");
        QTest::addColumn<bool>("mitKunden");
        QTest::addColumn<bool>("abbrechen");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<QStringList>("ursachen"); // one message each, in the order the windows are made

        QTest::newRow("nicht erreichbar")
            << false << false << true << false << 0 << QStringList{u"ist nicht erreichbar: an Port"_s};
        QTest::newRow("Kennwort abgebrochen")
            << true << false << true << true << 1 << QStringList{u"verlangt für den Benutzer"_s};
        QTest::newRow("ohne Rechte") << true << true << true << false << 1
                                     << QStringList{u"darf die Tabelle Logo"_s, u"darf die Tabelle KDaten"_s};
        QTest::newRow("Kundentabelle fehlt")
            << true << false << false << false << 1 << QStringList{u"fehlt die Tabelle KDaten"_s};
    }

    // Each cause once, naming the server; the main window comes up as with a
    // missing table file; a command later tries again and says it again.
    void startMitServerfehler()
    {
        QFETCH(bool, erreichbar);
        QFETCH(bool, gast);
        QFETCH(bool, mitKunden);
        QFETCH(bool, abbrechen);
        QFETCH(int, fragen);
        QFETCH(QStringList, ursachen);
        LegeServertabellenAn(mitKunden);
        const int port = erreichbar ? server().port() : Testserver::freierPort();
        schreibeIni(port, gast ? server().gastBenutzer() : server().benutzer());
        AufgezeichneteKennwortabfrage frage;
        frage.antworten << (abbrechen ? QString() : gast ? server().gastKennwort() : server().kennwort());
        AufgezeichneteMeldungen meldungen;

        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte(), &frage);
        anwendung.zeigeHauptfenster();
        QVERIFY(QTest::qWaitForWindowActive(&anwendung.frmVELOKA()));
        QTRY_COMPARE(QApplication::focusWidget(), anwendung.frmVELOKA().Namen());
        QVERIFY(texteDerArt(meldungen, Art::TabelleFehlt).isEmpty());
        const QStringList fehler = texteDerArt(meldungen, Art::Fehler);
        QCOMPARE(meldungen.eintraege().size(), fehler.size());
        QCOMPARE(fehler.size(), ursachen.size());
        for (qsizetype i = 0; i < ursachen.size(); ++i)
            QVERIFY2(fehler[i].contains(u"„%1“"_s.arg(anzeigename(port))) && fehler[i].contains(ursachen[i]),
                     qPrintable(fehler[i]));
        QCOMPARE(frage.fragen, fragen);
        QVERIFY(!anwendung.frmKunden().tabelleOffen());

        // After the start the command asks the server again; a cancelled question stays cancelled.
        anwendung.frmVELOKA().Kunden_Datenbank_Action()->trigger();
        QVERIFY(!anwendung.frmKunden().isVisible());
        const QStringList danach = texteDerArt(meldungen, Art::Fehler);
        QCOMPARE(danach.size(), fehler.size() + 1);
        QVERIFY2(fehler.contains(danach.last()), qPrintable(danach.last()));
        QCOMPARE(frage.fragen, fragen);
    }
};

int main(int argc, char** argv)
{
    VelokaApplication anwendung(argc, argv);
    TestDatenbankserver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datenbankserver.moc"
