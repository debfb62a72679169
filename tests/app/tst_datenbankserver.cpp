// The program with its tables on a database server: the start, the customer
// window, the catalogue, the logo and the frame search read the server; the
// password is asked once; a server that cannot be reached, a refused or
// cancelled login, missing rights and a missing table are each said once at
// start, naming the server and the cause, and the program goes on. Two
// program copies on one customer table, on the server and in files.

#include "app/anwendung.h"
#include "app/velokaapplication.h"
#include "catalogue/frmfdatenbank.h"
#include "catalogue/rahmensuche.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/datenmenge.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/serverschema.h"
#include "platform/serververbindung.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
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
#include <QPushButton>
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

    void zweiArbeitsplaetze_data()
    {
        QTest::addColumn<bool>("aufServer");
        QTest::addColumn<bool>("offenGelassen"); // the second copy's customer window stays open meanwhile
        QTest::newRow("Dateien, wieder geöffnet") << false << false;
        QTest::newRow("Dateien, offen gelassen") << false << true;
        QTest::newRow("Server, wieder geöffnet") << true << false;
        QTest::newRow("Server, offen gelassen") << true << true;
    }

    // Two program copies on one customer table. The first adds a customer
    // ("Daten <=> Kunden-DB") and changes a measurement; the second one's
    // "&Kunden Datenbank" shows both, and its "&Daten einlesen" puts the
    // changed value into its main window, not the one it had read before.
    void zweiArbeitsplaetze()
    {
        QFETCH(bool, aufServer);
        QFETCH(bool, offenGelassen);
        QTemporaryDir dateien; // the tables of the file store; the settings file names the server
        QVERIFY(dateien.isValid());
        Dienste::Orte ablage = orte();
        // Every customer a complete rider: the three codes and the eight measurements.
        const QString massSql = u"UPDATE \"KDaten\" SET \"Fahrstil\" = ?, \"Geschlecht\" = ?, \"Rahmen\" = ?, "
                                u"\"Koerpergroesse\" = ?, \"Armlaenge\" = ?, \"Unterarmlaenge\" = ?, "
                                u"\"Innenbeinlaenge\" = ?, \"Rumpflaenge\" = ?, \"Schulterbreite\" = ?, "
                                u"\"Oberschlaenge\" = ?, \"Unterschlaenge\" = ?"_s;
        const QVariantList masse{u"0"_s,   u"1"_s,   u"0"_s,   u"1800"_s, u"650"_s, u"350"_s,
                                 u"860"_s, u"600"_s, u"400"_s, u"450"_s,  u"440"_s};
        if (aufServer) {
            LegeServertabellenAn(true);
            schreibeIni(server().port(), server().benutzer());
            Serververbindung(server().zugang(), u"Einrichtung"_s).ausfuehren(massSql, masse);
        } else {
            ablage = {dateien.path(), dateien.path()};
            for (const Tabellenschema* schema : {&Tabellenschema::KDaten(), &Tabellenschema::Frahmen(), &Tabellenschema::Logo()})
                ErzeugeTabellendatei(dateien.filePath(schema->dateiname), *schema);
            const auto t = Tabelle::Oeffnen(dateien.path(), Tabellenschema::KDaten().dateiname);
            for (const QString& name : {u"Zander"_s, u"Özdemir"_s})
                t->ausfuehren(u"INSERT INTO \"KDaten\" (\"Name\") VALUES (?)"_s, {name});
            t->ausfuehren(massSql, masse);
        }
        AufgezeichneteKennwortabfrage frageA;
        AufgezeichneteKennwortabfrage frageB;
        frageA.antworten << server().kennwort();
        frageB.antworten << server().kennwort();
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung erste(meldungen, m_dateiauswahl, ablage, &frageA);
        TVelokaAnwendung zweite(meldungen, m_dateiauswahl, ablage, &frageB);
        erste.zeigeHauptfenster();
        zweite.zeigeHauptfenster();
        QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
        QCOMPARE(frageA.fragen + frageB.fragen, aufServer ? 2 : 0);

        // The second copy shows Zander with 1800.
        TfrmKunden& kundenZwei = zweite.frmKunden();
        zweite.frmVELOKA().Kunden_Datenbank_Action()->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&kundenZwei));
        QCOMPARE(kundenZwei.TKDaten().anzahl(), 2);
        QTest::keyClicks(kundenZwei.SName(), u"Zan"_s);
        auto* koerperZwei = qobject_cast<QLineEdit*>(kundenZwei.steuerelement(KDatenSpalte::Koerpergroesse));
        QCOMPARE(koerperZwei->text(), u"1800"_s);
        if (!offenGelassen)
            QVERIFY(kundenZwei.close());

        // The first copy: a new customer from its main window, and Zander grown.
        TfrmVELOKA& hauptEins = erste.frmVELOKA();
        TFahrerdaten neu;
        neu.Name = "Neukunde";
        neu.Koerpergroesse = "1700";
        neu.Armlaenge = "600";
        neu.Unterarmlaenge = "300";
        neu.Innenbeinlaenge = "800";
        neu.Rumpflaenge = "550";
        neu.Schulterbreite = "380";
        neu.Oberschlaenge = "420";
        neu.Unterschlaenge = "410";
        hauptEins.setzeFahrerdaten(neu);
        hauptEins.berechne_Rahmen(); // the button is there once a frame is computed
        QVERIFY(hauptEins.btnDatenKunden()->isVisible() && hauptEins.btnDatenKunden()->isEnabled());
        QTest::mouseClick(hauptEins.btnDatenKunden(), Qt::LeftButton);
        TfrmKunden& kundenEins = erste.frmKunden();
        QVERIFY(QTest::qWaitForWindowActive(&kundenEins));
        QCOMPARE(kundenEins.TKDaten().anzahl(), 3);
        QTest::keyClicks(kundenEins.SName(), u"Zan"_s);
        kundenEins.TabbedNotebook1()->setCurrentIndex(0);
        auto* koerperEins = qobject_cast<QLineEdit*>(kundenEins.steuerelement(KDatenSpalte::Koerpergroesse));
        koerperEins->setFocus();
        koerperEins->selectAll();
        QTest::keyClicks(koerperEins, u"1911"_s);
        kundenEins.NavigatorEingabe()->fuehreAus(Datennavigator::Knopf::Speichern);
        QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));

        // The second copy's command reads the table again.
        TfrmVELOKA& hauptZwei = zweite.frmVELOKA();
        hauptZwei.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&hauptZwei));
        hauptZwei.Kunden_Datenbank_Action()->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&kundenZwei));
        QCOMPARE(kundenZwei.TKDaten().anzahl(), 3);
        QStringList namen;
        for (int zeile = 0; zeile < 3; ++zeile)
            namen << kundenZwei.TKDaten().wertIn(zeile, KDatenSpalte::Name).toString();
        QVERIFY2(namen.contains(u"Neukunde"_s), qPrintable(namen.join(u", "_s)));
        QCOMPARE(kundenZwei.TKDaten().text(u"Name"_s), u"Zander"_s);
        QCOMPARE(koerperZwei->text(), u"1911"_s);
        kundenZwei.Action_Daten_einlesen()->trigger();
        QCOMPARE(hauptZwei.Namen()->text(), u"Zander"_s);
        QCOMPARE(hauptZwei.messfeld(u"Koerperl"_s)->text(), u"1911"_s);
        QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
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
