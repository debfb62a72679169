/*
 * Qt Test suite for the program's help. It checks the built help collection's pages, links,
 * anchors, index words and library table, and checks that each help command and F1 reach the
 * viewer held by the services object. A recording viewer stands in for that viewer in most tests.
 * It also checks that missing help files give one Problem message per request, and that the real
 * viewer closes with the main window. initTestCase must run first: it fills the shared temporary
 * program directory with three tables but no help files, and it points XDG_CONFIG_HOME at the
 * shared configuration directory. Each test then builds its own TVelokaAnwendung on those places.
 */
#include "app/anwendung.h"
#include "app/frminfoueber.h"
#include "app/hilfethemen.h"
#include "catalogue/frmfdatenbank.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/hilfebrowser.h"
#include "platform/hilfefenster.h"
#include "platform/meldungen.h"
#include "platform/qthilfeanzeige.h"
#include "platform/tabellenerzeugung.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/frmoberflaecheneinstellung.h"
#include "testhilfen/aufgezeichnetehilfe.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QString gebaut(const QString& name)
{
    // Path of a file in the build's program directory, for example "<build dir>/VELOKAPro.qch".
    return QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS) + u'/' + name;
}

// The help files of the build beside a program in `verzeichnis`.
bool legeHilfeAb(const QString& verzeichnis)
{
    // Copies the collection file and the .qch beside it. The && stops after the first failed copy,
    // and QFile::copy also fails where the target already exists.
    const QString qch = u"VELOKAPro.qch"_s;
    return QFile::copy(gebaut(TVelokaAnwendung::Hilfedatei()), verzeichnis + u'/' + TVelokaAnwendung::Hilfedatei()) &&
           QFile::copy(gebaut(qch), verzeichnis + u'/' + qch);
}

// Runs the event loop as main() does, ended by "Beenden"; false when it did not end by itself.
bool ereignisschleifeEndet(TVelokaAnwendung& anwendung)
{
    // A zero timer fires only once exec() below is running, so "Beenden" is triggered from inside
    // the loop as a user's click would be. With the main window as context, the call is dropped if
    // that window is gone.
    QTimer::singleShot(0, &anwendung.frmVELOKA(), [&] { anwendung.frmVELOKA().Beenden()->trigger(); });
    // Emergency brake: if the loop is still running after 10 s, it is ended with code 1, so the
    // function returns false. The timer dies with this function, so it cannot fire into a later
    // test.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    notbremse.start(10000);
    return QCoreApplication::exec() == 0;
}

} // namespace

// Tests share one temporary program directory, one configuration directory and one file chooser.
// Each test makes its own application on them.
class TestHilfe : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;
    FesteDateiauswahl m_dateiauswahl;

    // Every test except hauptfensterSchliesstDieHilfe starts the application on these places. That
    // test uses a program directory that does hold the help files.
    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programm.isValid() && m_konfiguration.isValid());
        qputenv("XDG_CONFIG_HOME", m_konfiguration.path().toUtf8());
        // The program directory gets tables but never help files, which is what ohneHilfedatei
        // depends on.
        ErzeugeTabellendatei(m_programm.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        ErzeugeTabellendatei(m_programm.filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
        ErzeugeTabellendatei(m_programm.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
    }

    // The built help holds the start page and the page of every window, each
    // with a title; every link and picture of every page leads to a file of the
    // help, and every anchor to an id of its page.
    void hilfedateiHaeltJedeSeite()
    {
        // A fresh directory with copied help files, so the check reads the build's own output.
        QTemporaryDir kopie;
        QVERIFY(legeHilfeAb(kopie.path()));
        QHelpEngineCore engine(kopie.filePath(TVelokaAnwendung::Hilfedatei()));
        QVERIFY2(engine.setupData(), qPrintable(engine.error()));
        QCOMPARE(engine.registeredDocumentations().size(), 1);
        const QString name = engine.registeredDocumentations().constFirst();
        const QUrl wurzel(u"qthelp://%1/hilfe/"_s.arg(name));

        QStringList seiten{Hilfeanzeige::Startseite()};
        for (const Hilfethema& t : Hilfethemen())
            seiten << t.seite;
        for (const QString& seite : std::as_const(seiten)) {
            const QString text = QString::fromUtf8(engine.fileData(wurzel.resolved(QUrl(seite))));
            QVERIFY2(text.contains(u"<title>"_s) && text.contains(u"<h1>"_s), qPrintable(seite));
        }

        // Every HTML file of the one registered documentation, with no filter attributes.
        const QList<QUrl> dateien = engine.files(name, QString(), u"html"_s);
        QVERIFY(dateien.size() >= 12);
        // Captures each quoted href or src value; static, so it is compiled once for all pages.
        static const QRegularExpression verweis(uR"re((?:href|src)="([^"]+)")re"_s);
        static const QRegularExpression anker(uR"re(\bid="([^"]+)")re"_s);
        int verweise = 0;
        for (const QUrl& datei : dateien) {
            const QString text = QString::fromUtf8(engine.fileData(datei));
            for (const QRegularExpressionMatch& m : verweis.globalMatch(text)) {
                // Resolved against the linking page, so a relative link such as "../x.css" works.
                // An absolute http link keeps its own scheme and fails the next check.
                const QUrl ziel = datei.resolved(QUrl(m.captured(1)));
                QVERIFY2(ziel.scheme() == u"qthelp"_s, qPrintable(datei.fileName() + u": "_s + m.captured(1)));
                QUrl ohneAnker = ziel;
                // fileData looks up files, so the fragment is cut off before the lookup; an empty
                // result means the target is not in the help.
                ohneAnker.setFragment(QString());
                const QByteArray inhalt = engine.fileData(ohneAnker);
                QVERIFY2(!inhalt.isEmpty(), qPrintable(datei.fileName() + u": "_s + m.captured(1)));
                // A link with a fragment must also name an id="..." present in the target file's
                // text.
                if (ziel.hasFragment()) {
                    QStringList ids;
                    for (const QRegularExpressionMatch& a : anker.globalMatch(QString::fromUtf8(inhalt)))
                        ids << a.captured(1);
                    QVERIFY2(ids.contains(ziel.fragment()), qPrintable(datei.fileName() + u": "_s + m.captured(1)));
                }
                ++verweise;
            }
        }
        QVERIFY(verweise > dateien.size()); // every page has its style sheet and more

        // The index knows the words a shop looks for.
        for (const QString& wort : {u"Rahmensuche"_s, u"Innenbeinlänge"_s, u"Druckvorschau"_s, u"560.0"_s})
            QVERIFY2(!engine.documentsForKeyword(wort).isEmpty(), qPrintable(wort));

        // The page of the about window names every library that window names.
        const QString info = QString::fromUtf8(engine.fileData(wurzel.resolved(QUrl(u"info.html"_s))));
        for (const TfrmInfoUeber::Bibliothek& b : TfrmInfoUeber::Bibliotheken())
            QVERIFY2(info.contains(u"<td>"_s + b.name + u"</td>"_s), qPrintable(b.name));
    }

    // Three ways to ask for help: the menu action, the ribbon button, and the catalogue window's
    // action.
    void befehleOeffnenDieStartseite_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Hilfe") << u"Hilfe"_s;
        QTest::newRow("Hilfeknopf des Menübands") << u"tbRibbonHilfe"_s;
        QTest::newRow("Hilfe der Rahmen-Datenbank") << u"Action_Hilfe_FDatenbank"_s;
    }

    // Each help command asks the viewer of the services object for the start page.
    void befehleOeffnenDieStartseite()
    {
        QFETCH(QString, befehl);
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        AufgezeichneteHilfe hilfe;
        anwendung.dienste().setzeHilfe(&hilfe);
        anwendung.zeigeHauptfenster();
        if (befehl == u"Hilfe")
            anwendung.frmVELOKA().Hilfe()->trigger();
        else if (befehl == u"Action_Hilfe_FDatenbank")
            anwendung.frmFDatenbank().Action_Hilfe_FDatenbank()->trigger();
        else {
            // The ribbon button is found by object name and clicked with the mouse, so the click
            // goes through the visible widget and not just its action.
            auto* knopf = anwendung.frmVELOKA().findChild<QToolButton*>(befehl);
            QVERIFY(knopf && knopf->isVisible());
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
        // Exactly one request, for the start page, and no message: a second request or an error
        // would fail here.
        QCOMPARE(hilfe.seiten, QStringList{Hilfeanzeige::Startseite()});
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    // Each window's object name and the help page F1 must request for it.
    void f1OeffnetDieSeiteDesFensters_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Hauptfenster") << u"frmVELOKA"_s << u"hauptfenster.html"_s;
        QTest::newRow("Rahmen-Datenbank") << u"frmFDatenbank"_s << u"katalog.html"_s;
        QTest::newRow("Kunden-Datenbank") << u"frmKunden"_s << u"kunden.html"_s;
        QTest::newRow("Datenbank-Einstellungen") << u"frmDBEinstellungen"_s << u"einstellungen.html"_s;
        QTest::newRow("Oberflächen-Einstellungen") << u"frmOberflaechenEinstellung"_s << u"oberflaeche.html"_s;
        QTest::newRow("Info über") << u"frmInfoUeber"_s << u"info.html"_s;
    }

    // F1 where the user works: in the focused control of the window, or the window itself.
    void f1OeffnetDieSeiteDesFensters()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, seite);
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        AufgezeichneteHilfe hilfe;
        anwendung.dienste().setzeHilfe(&hilfe);
        anwendung.zeigeHauptfenster();
        const QHash<QString, QWidget*> fensterNachName{
            {u"frmVELOKA"_s, &anwendung.frmVELOKA()},
            {u"frmFDatenbank"_s, &anwendung.frmFDatenbank()},
            {u"frmKunden"_s, &anwendung.frmKunden()},
            {u"frmDBEinstellungen"_s, &anwendung.frmDBEinstellungen()},
            {u"frmOberflaechenEinstellung"_s, &anwendung.frmOberflaechenEinstellung()},
            {u"frmInfoUeber"_s, &anwendung.frmInfoUeber()},
        };
        QWidget* w = fensterNachName.value(fenster);
        QVERIFY(w);
        // The table key must equal the window's object name, so each row tests the window it
        // names.
        QCOMPARE(w->objectName(), fenster);
        // zeigeHauptfenster already shows the main window; the other windows are shown and
        // activated here.
        if (w != &anwendung.frmVELOKA()) {
            w->show();
            w->activateWindow();
        }
        // Waiting for activation lets focusWidget() below refer to this window.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // F1 goes to the focused child when it belongs to w, otherwise to w itself, as a user's
        // key press would.
        QWidget* ziel =
            QApplication::focusWidget() && QApplication::focusWidget()->window() == w ? QApplication::focusWidget() : w;
        QTest::keyClick(ziel, Qt::Key_F1);
        QCOMPARE(hilfe.seiten, QStringList{seite});
        // With a modifier F1 is some other key.
        QTest::keyClick(ziel, Qt::Key_F1, Qt::ShiftModifier);
        // Shift+F1 must add no request: the list still holds only the one from plain F1.
        QCOMPARE(hilfe.seiten.size(), 1);
    }

    // Without help files the help commands say so, and the program goes on.
    void ohneHilfedatei()
    {
        // No recording viewer is set, so the real viewer looks in m_programm, where the help files
        // are absent.
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, orte());
        anwendung.zeigeHauptfenster();
        anwendung.frmVELOKA().Hilfe()->trigger();
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().constFirst().art, Meldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().constFirst().text,
                 QtHilfeanzeige::FehltText(m_programm.filePath(TVelokaAnwendung::Hilfedatei())));
        // The failed request creates no viewer window.
        QVERIFY(!anwendung.hilfeanzeige().fenster());
        QVERIFY(anwendung.frmVELOKA().isVisible());
        QTest::keyClick(&anwendung.frmVELOKA(), Qt::Key_F1);
        // F1 reports the missing file again: each request gives its own message.
        QCOMPARE(meldungen.eintraege().size(), 2);
    }

    // The real viewer on the program's help, opened with no owner; closing the
    // main window takes it along.
    void hauptfensterSchliesstDieHilfe()
    {
        // Its own program directory, this time with both help files copied in.
        QTemporaryDir programm;
        QVERIFY(legeHilfeAb(programm.path()));
        AufgezeichneteMeldungen meldungen;
        TVelokaAnwendung anwendung(meldungen, m_dateiauswahl, {programm.path(), m_konfiguration.filePath(u"VELOKA"_s)});
        // Needed before the loop runs so that "Beenden" in ereignisschleifeEndet ends the loop
        // with code 0.
        anwendung.beiSchliessenBeenden();
        anwendung.zeigeHauptfenster();
        meldungen.leeren(); // the tables this program directory lacks
        anwendung.frmFDatenbank().Action_Hilfe_FDatenbank()->trigger();
        Hilfefenster* fenster = anwendung.hilfeanzeige().fenster();
        QVERIFY(fenster && fenster->isVisible());
        QVERIFY(!fenster->parentWidget());
        // The catalogue window's help action opens the start page, index.html.
        QVERIFY(fenster->Seite()->source().toString().endsWith(u"/index.html"_s));
        QCOMPARE(meldungen.eintraege().size(), 0);

        QVERIFY(ereignisschleifeEndet(anwendung));
        // The viewer has no parent, so only the main window's closing can have hidden it.
        QVERIFY(!fenster->isVisible());
    }
};

// Creates the application object and runs every private slot in declaration order, data functions
// first.
QTEST_MAIN(TestHilfe)
#include "tst_hilfe.moc"
