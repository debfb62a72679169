#include "app/anwendung.h"
#include "app/frminfoueber.h"
#include "app/velokaapplication.h"
#include "catalogue/frmfdatenbank.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/frmoberflaecheneinstellung.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// An object whose event handler fails, as a handler with a database error would.
class FehlerhafterEmpfaenger final : public QObject {
protected:
    bool event(QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::User)
            throw std::runtime_error("Tabelle gesperrt");
        return QObject::event(ereignis);
    }
};

QStringList texteDerArt(const AufgezeichneteMeldungen& m, AufgezeichneteMeldungen::Art art)
{
    QStringList texte;
    for (const auto& e : m.eintraege())
        if (e.art == art)
            texte << e.text;
    return texte;
}

// Behaves like the real dialogs without a user: each message runs an event
// loop of its own, as a modal message box does, until the events waiting at
// that moment have been handled ("OK" is pressed at once).
class ModaleMeldungen final : public Meldungen {
public:
    bool melde(Art art, const QString& text, QWidget*) override
    {
        if (art == Art::Fehler)
            m_fehler << text;
        zeige(text);
        return true;
    }

    const QStringList& fehlertexte() const { return m_fehler; }

private:
    static void zeige(const QString&)
    {
        QEventLoop dialog;
        QTimer::singleShot(0, &dialog, &QEventLoop::quit);
        dialog.exec();
    }

    QStringList m_fehler;
};

// Runs the event loop as main() does; false when it did not end by itself.
bool ereignisschleifeEndet(TVelokaAnwendung& anwendung)
{
    QTimer::singleShot(0, &anwendung.frmVELOKA(), [&] { anwendung.frmVELOKA().Beenden()->trigger(); });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    notbremse.start(10000);
    return QCoreApplication::exec() == 0;
}

// Another program holds the table locked until this object goes.
class Sperre {
public:
    explicit Sperre(const QString& pfad)
    {
        if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            m_gesperrt = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Sperre()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    bool gesperrt() const { return m_gesperrt; }

private:
    sqlite3* m_db = nullptr;
    bool m_gesperrt = false;
};

} // namespace

class TestAnwendung : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;
    QTemporaryDir m_anderesVerzeichnis;

    FesteDateiauswahl m_dateiauswahl;

    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programm.isValid() && m_konfiguration.isValid() && m_anderesVerzeichnis.isValid());
        qputenv("XDG_CONFIG_HOME", m_konfiguration.path().toUtf8());
        ErzeugeTabellendatei(m_programm.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        ErzeugeTabellendatei(m_programm.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
    }

    // "Logo.DB" missing: the message at the settings window's creation and again
    // in the show step; the main window opens all the same with the focus in Namen.
    void startOhneLogotabelle()
    {
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        QVERIFY(QTest::qWaitForWindowActive(&anwendung.frmVELOKA()));
        const QString text = u"Die Tabelle Logo.DB befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"_s;
        QCOMPARE(texteDerArt(meldungen, AufgezeichneteMeldungen::Art::TabelleFehlt), (QStringList{text, text}));
        QCOMPARE(meldungen.eintraege().size(), 2);
        QVERIFY(anwendung.frmVELOKA().isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), anwendung.frmVELOKA().Namen());
        QCOMPARE(anwendung.frmVELOKA().windowTitle(), u"VELOKA Professionell"_s);
        // No display name of its own, which the toolkit would append to every title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    // Every path is formed from the program directory, not the working directory.
    void startAusAnderemVerzeichnis()
    {
        ErzeugeTabellendatei(m_programm.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(m_anderesVerzeichnis.path());
        AufgezeichneteMeldungen meldungen;
        {
            TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
            anwendung.zeigeHauptfenster();
            QVERIFY(anwendung.frmKunden().tabelleOffen());
            QVERIFY(anwendung.frmDBEinstellungen().logotabelle());
            QCOMPARE(*anwendung.aliase().verzeichnis(u"FRahmen"_s), m_programm.path() + u'/');
        }
        QDir::setCurrent(vorher);
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    void aliasAndersRegistriert()
    {
        Aliasregister register_(m_konfiguration.filePath(u"VELOKA/Aliase.json"_s));
        QVERIFY(register_.dauerhaftRegistrieren(u"FRahmen"_s, m_anderesVerzeichnis.path()));
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        QCOMPARE(*anwendung.aliase().verzeichnis(u"FRahmen"_s), m_anderesVerzeichnis.path() + u'/');
        QFile::remove(m_konfiguration.filePath(u"VELOKA/Aliase.json"_s));
    }

    // The secondary windows exist from the start, hidden, each with its caption.
    void fensterUndBefehle()
    {
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        struct Fenster {
            QWidget* fenster;
            QString name;
            QString titel;
            QAction* befehl;
        };
        const TfrmVELOKA& haupt = anwendung.frmVELOKA();
        const QList<Fenster> fenster{
            {&anwendung.frmDBEinstellungen(), u"frmDBEinstellungen"_s, u"Datenbank Einstellungen..."_s, haupt.Programm_Action()},
            {&anwendung.frmOberflaechenEinstellung(), u"frmOberflaechenEinstellung"_s,
             u"Oberflächen Einstellungen..."_s, haupt.Oberflaeche_Action()},
            {&anwendung.frmKunden(), u"frmKunden"_s, u"Kunden-Datenbank..."_s, haupt.Kunden_Datenbank_Action()},
            {&anwendung.frmInfoUeber(), u"frmInfoUeber"_s, u"Info Über..."_s, haupt.Info_Ueber()},
        };
        for (const Fenster& f : fenster) {
            QCOMPARE(f.fenster->objectName(), f.name);
            QCOMPARE(f.fenster->windowTitle(), f.titel);
            QVERIFY(!f.fenster->isVisible());
            f.befehl->trigger();
            QVERIFY2(f.fenster->isVisible(), qPrintable(f.name));
            // Not modal: the main window stays usable.
            QVERIFY(!f.fenster->isModal());
            QVERIFY(haupt.isEnabled());
        }
        QCOMPARE(anwendung.frmFDatenbank().windowTitle(), u"Fahrrad-Datenbank..."_s);
        QVERIFY(TfrmInfoUeber::Versionstext().startsWith(u"Version 1."_s));
    }

    // Closing the main window ends the event loop, also with a secondary window
    // open, and its form storage writes the stored state.
    void schliessenBeendetDasProgramm()
    {
        const QString einstellungen = m_konfiguration.filePath(u"VELOKA/VELOKA.INI"_s);
        QFile::remove(einstellungen);
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.beiSchliessenBeenden();
        anwendung.zeigeHauptfenster();
        anwendung.frmVELOKA().Info_Ueber()->trigger();
        QVERIFY(anwendung.frmInfoUeber().isVisible());
        anwendung.frmVELOKA().optDruckvorschau()->trigger();

        QVERIFY(ereignisschleifeEndet(anwendung));
        QVERIFY(!anwendung.frmVELOKA().isVisible());
        QCOMPARE(Einstellungsdatei(einstellungen).lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, QString()),
                 u"FALSE"_s);
    }

    void beendenAuchWennEinstellungenNichtSchreibbar_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("Verknüpfung ins Leere") << u"verknuepfung"_s;
        QTest::newRow("Verknüpfung unter eine Datei") << u"unterDatei"_s;
        QTest::newRow("schreibgeschützte Datei") << u"datei"_s;
        QTest::newRow("schreibgeschützter Ordner") << u"ordner"_s;
    }

    // The main window's settings cannot be written at closing: the error is shown
    // (its dialog runs its own event loop), then the program ends all the same,
    // and the settings file is as it was.
    void beendenAuchWennEinstellungenNichtSchreibbar()
    {
        QFETCH(QString, fall);
        QTemporaryDir konfiguration;
        const QString ordner = konfiguration.filePath(u"VELOKA"_s);
        QVERIFY(QDir().mkpath(ordner));
        const QString ini = ordner + u"/VELOKA.INI"_s;
        const QByteArray inhalt = "[Einstellungen]\noptDruckvorschau_Checked=TRUE\n";
        QString ziel;
        if (fall == u"verknuepfung"_s || fall == u"unterDatei"_s) {
            if (fall == u"unterDatei"_s) {
                QFile datei(konfiguration.filePath(u"datei"_s));
                QVERIFY(datei.open(QIODevice::WriteOnly));
            }
            ziel = konfiguration.filePath(fall == u"verknuepfung"_s ? u"fehlt/VELOKA.INI"_s : u"datei/VELOKA.INI"_s);
            QVERIFY(QFile::link(ziel, ini));
        } else {
            if (geteuid() == 0)
                QSKIP("root writes into read-only files and folders");
            QFile datei(ini);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
            datei.close();
            if (fall == u"datei"_s)
                QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner));
            else
                QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }

        ModaleMeldungen meldungen;
        bool beendet = false;
        {
            TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, {m_programm.path(), ordner});
            anwendung.beiSchliessenBeenden();
            anwendung.zeigeHauptfenster();
            anwendung.frmVELOKA().optDruckvorschau()->trigger();
            beendet = ereignisschleifeEndet(anwendung);
        }
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QVERIFY(beendet);
        QCOMPARE(meldungen.fehlertexte().size(), 1);
        QVERIFY2(meldungen.fehlertexte().first().contains(u"VELOKA.INI"_s), qPrintable(meldungen.fehlertexte().first()));
        if (ziel.isEmpty()) {
            QFile datei(ini);
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QCOMPARE(datei.readAll(), inhalt);
            QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{u"VELOKA.INI"_s});
        } else {
            QCOMPARE(QFileInfo(ini).symLinkTarget(), ziel);
            QVERIFY(!QFileInfo::exists(ziel));
        }
    }

    // Another program holds "KDaten.DB" locked: the start gives the missing-table
    // message of the customer window, the command then says that it is locked.
    void kundentabelleGesperrt()
    {
        AufgezeichneteMeldungen meldungen;
        {
            Sperre sperre(m_programm.filePath(u"KDaten.DB"_s));
            QVERIFY(sperre.gesperrt());
            TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
            QVERIFY(texteDerArt(meldungen, AufgezeichneteMeldungen::Art::TabelleFehlt)
                        .contains(Meldungen::TabelleFehltText(u"KDaten.DB"_s)));
            anwendung.frmVELOKA().Kunden_Datenbank_Action()->trigger();
            const QStringList fehler = texteDerArt(meldungen, AufgezeichneteMeldungen::Art::Fehler);
            QCOMPARE(fehler.size(), 1);
            QVERIFY2(fehler.first().contains(u"gesperrt"_s) && !fehler.first().contains(u"locked"_s),
                     qPrintable(fehler.first()));
            QVERIFY(!anwendung.frmKunden().isVisible());
        }
        // Once the lock is gone the command opens the window.
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.frmVELOKA().Kunden_Datenbank_Action()->trigger();
        QVERIFY(anwendung.frmKunden().isVisible());
    }

    // "KDaten.DB" missing: the message at the customer window's creation; the
    // command then shows the table layer's own message and no window.
    void kundentabelleFehlt()
    {
        const QString pfad = m_programm.filePath(u"KDaten.DB"_s);
        QVERIFY(QFile::rename(pfad, pfad + u".weg"_s));
        AufgezeichneteMeldungen meldungen;
        {
            TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
            QCOMPARE(texteDerArt(meldungen, AufgezeichneteMeldungen::Art::TabelleFehlt),
                     QStringList{u"Die Tabelle KDaten.DB befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"_s});
            anwendung.frmVELOKA().Kunden_Datenbank_Action()->trigger();
            const QStringList fehler = texteDerArt(meldungen, AufgezeichneteMeldungen::Art::Fehler);
            QCOMPARE(fehler.size(), 1);
            QVERIFY2(fehler.first().contains(u"KDaten"_s), qPrintable(fehler.first()));
            QVERIFY(!anwendung.frmKunden().isVisible());
        }
        QVERIFY(!QFile::exists(pfad)); // nothing was created in its place
        QVERIFY(QFile::rename(pfad + u".weg"_s, pfad));
    }

    void getippteBuchstabenLandenInSucheName_data()
    {
        QTest::addColumn<bool>("uebernahme");
        QTest::newRow("&Kunden Datenbank") << false;
        QTest::newRow("Daten <=> Kunden-DB") << true;
    }

    // Both commands show the customer window on "Suchen..." with the focus in
    // "Suche Name:". The window system makes the window active some time after
    // the command; letters typed meanwhile reach the main window, and from
    // there the search field, not the main window's name.
    void getippteBuchstabenLandenInSucheName()
    {
        QFETCH(bool, uebernahme);
        {
            const auto t = Tabelle::Oeffnen(m_programm.path(), u"KDaten.DB"_s);
            t->ausfuehren(u"DELETE FROM KDaten"_s);
            for (const QString& name : {u"Mueller"_s, u"Müller"_s, u"Albers"_s})
                t->ausfuehren(u"INSERT INTO KDaten (Name) VALUES (?)"_s, {name});
        }
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        TfrmVELOKA& haupt = anwendung.frmVELOKA();
        TfrmKunden& kunden = anwendung.frmKunden();
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
        TFahrerdaten eintraege;
        eintraege.Name = "Zander";
        eintraege.Koerpergroesse = "1800";
        eintraege.Armlaenge = "650";
        eintraege.Unterarmlaenge = "350";
        eintraege.Innenbeinlaenge = "860";
        eintraege.Rumpflaenge = "600";
        eintraege.Schulterbreite = "400";
        eintraege.Oberschlaenge = "450";
        eintraege.Unterschlaenge = "440";
        haupt.setzeFahrerdaten(eintraege);
        haupt.berechne_Rahmen(); // the transfer's button is there once a frame is computed
        QVERIFY(haupt.btnDatenKunden()->isVisible() && haupt.btnDatenKunden()->isEnabled());
        haupt.Namen()->setFocus();
        haupt.Namen()->end(false);
        kunden.TabbedNotebook1()->setCurrentIndex(0); // left on "Eingabe..." last time

        if (uebernahme)
            QTest::mouseClick(haupt.btnDatenKunden(), Qt::LeftButton);
        else
            haupt.Kunden_Datenbank_Action()->trigger();
        QVERIFY(kunden.isVisible());
        QCOMPARE(QGuiApplication::focusWindow(), haupt.windowHandle());
        // As the window system delivers keys: to the window active now.
        for (const auto& [taste, text] : {std::pair{Qt::Key_M, u"M"_s}, std::pair{Qt::Key_Udiaeresis, u"ü"_s}}) {
            qt_handleKeyEvent(haupt.windowHandle(), QEvent::KeyPress, taste, Qt::NoModifier, text);
            qt_handleKeyEvent(haupt.windowHandle(), QEvent::KeyRelease, taste, Qt::NoModifier, text);
        }
        QCOMPARE(haupt.Namen()->text(), u"Zander"_s);

        QVERIFY(QTest::qWaitForWindowActive(&kunden));
        QCOMPARE(kunden.TabbedNotebook1()->currentWidget()->objectName(), u"Suchen"_s);
        QCOMPARE(QApplication::focusWidget(), kunden.SName());
        QCOMPARE(kunden.SName()->text(), u"Mü"_s);
        QCOMPARE(kunden.TKDaten().text(u"Name"_s), u"Müller"_s);
        // Once the window is active, keys go where they always go.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_L);
        QCOMPARE(kunden.SName()->text(), u"Mül"_s);
        QCOMPARE(haupt.Namen()->text(), u"Zander"_s);
        QCOMPARE(kunden.TKDaten().anzahl(), uebernahme ? 4 : 3);
        QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
    }

    // An error that reaches the event loop is shown, and the program goes on.
    void fehlerImEreignisWirdGemeldet()
    {
        auto* app = qobject_cast<VelokaApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        AufgezeichneteMeldungen meldungen;
        app->setzeMeldungen(&meldungen);
        FehlerhafterEmpfaenger empfaenger;
        QEvent ereignis(QEvent::User);
        QCoreApplication::sendEvent(&empfaenger, &ereignis);
        app->setzeMeldungen(nullptr);
        QCOMPARE(texteDerArt(meldungen, AufgezeichneteMeldungen::Art::Fehler), QStringList{u"Tabelle gesperrt"_s});
    }
};

int main(int argc, char** argv)
{
    VelokaApplication anwendung(argc, argv);
    TestAnwendung test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_anwendung.moc"
