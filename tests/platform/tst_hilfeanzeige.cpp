/*
 * Drives the help viewer QtHilfeanzeige against the help files made by the build. It covers the
 * start page and topics, back and forward, the contents, index and full-text search of its
 * Hilfefenster, and how unusable help files are reported through Meldungen. The viewer opens one
 * window on the first request and shows the same window again after schliesseAlle. It reads a
 * private copy of the collection in the temporary folder, so checksums show that the program's own
 * files stay unchanged. Searches wait for an index built in the background, and the last test
 * calls Hilfesuche::ErsteFundstelle directly, without a window.
 */
#include "platform/hilfebrowser.h"
#include "platform/hilfefenster.h"
#include "platform/hilfesuche.h"
#include "platform/meldungen.h"
#include "platform/qthilfeanzeige.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The help files of this build, which the program finds beside itself.
QString gebaut(const QString& name)
{
    // The folder comes from a build-time macro, so the tests read the very files the build
    // produced.
    return QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS) + u'/' + name;
}

// SHA-256 of the content; an absent or unreadable file gives an empty array, so two absent files
// compare equal.
QByteArray pruefsumme(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// True only when the file opens and every byte is written.
bool schreibe(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

QString seitenname(const Hilfefenster& fenster)
{
    // Only the file name of the shown page's address, so comparisons do not depend on the folder
    // the copy lives in.
    return fenster.Seite()->source().fileName();
}

// Searches as the user does; the index is built in the background after the
// help is opened, so the search is asked again until it has found something.
bool sucheBisGefunden(Hilfefenster& fenster, const QString& text)
{
    fenster.Suchtext()->setText(text);
    // Clicking only after an empty check gives the background index another try on each poll;
    // qWaitFor processes events between polls for at most 20000 ms.
    const auto gefunden = [&] {
        if (fenster.Treffer()->count() > 0)
            return true;
        QTest::mouseClick(fenster.btnSuchen(), Qt::LeftButton);
        return false;
    };
    return QTest::qWaitFor(gefunden, 20000);
}

} // namespace

class TestHilfeanzeige : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without the built help files every test below would fail, so the run stops here with the
        // reason.
        QVERIFY2(QFile::exists(gebaut(u"VELOKAPro.qhc"_s)) && QFile::exists(gebaut(u"VELOKAPro.qch"_s)),
                 "the build makes the help files (target hilfe)");
    }

    void unbrauchbareHilfedatei_data()
    {
        QTest::addColumn<QByteArray>("sammlung");      // empty: missing
        QTest::addColumn<QByteArray>("dokumentation"); // empty: missing
        QTest::addColumn<QString>("erwartet");         // file named in the message, and how
        // With no .qhc the message names the collection; the .qch is named only when the
        // collection is usable, here a copy of the built one requested by "-".
        QTest::newRow("beide fehlen") << QByteArray() << QByteArray() << u"fehlt:VELOKAPro.qhc"_s;
        QTest::newRow("Dokumentation fehlt") << QByteArray("-") << QByteArray() << u"fehlt:VELOKAPro.qch"_s;
        // Both files hold plain text; the collection is the one reported as unreadable.
        QTest::newRow("keine Hilfedateien")
            << QByteArray("keine Datenbank\n") << QByteArray("auch keine\n") << u"unlesbar:VELOKAPro.qhc"_s;
    }

    // A missing or broken help file is said in German, once per request; no
    // window opens and nothing fails afterwards.
    void unbrauchbareHilfedatei()
    {
        QFETCH(QByteArray, sammlung);
        QFETCH(QByteArray, dokumentation);
        QFETCH(QString, erwartet);
        QTemporaryDir verzeichnis;
        QVERIFY(verzeichnis.isValid());
        const QString qhc = verzeichnis.filePath(u"VELOKAPro.qhc"_s);
        const QString qch = verzeichnis.filePath(u"VELOKAPro.qch"_s);
        if (sammlung == "-")
            QVERIFY(QFile::copy(gebaut(u"VELOKAPro.qhc"_s), qhc));
        else if (!sammlung.isEmpty())
            QVERIFY(schreibe(qhc, sammlung));
        if (!dokumentation.isEmpty())
            QVERIFY(schreibe(qch, dokumentation));
        // Taken before the viewer starts, so the end can show that opening the help left the
        // collection as it was.
        const QByteArray vorher = pruefsumme(qhc);

        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(qhc, meldungen);
        hilfe.zeigeStartseite();
        // erwartet holds kind and file name on either side of the colon: fehlt:VELOKAPro.qhc gives
        // kind fehlt and that file in the temporary folder.
        const QString art = erwartet.section(u':', 0, 0);
        const QString datei = verzeichnis.filePath(erwartet.section(u':', 1));
        QCOMPARE(meldungen.eintraege().size(), 1);
        const AufgezeichneteMeldungen::Eintrag meldung = meldungen.eintraege().constFirst();
        QCOMPARE(meldung.art, Meldungen::Art::Problem);
        if (art == u"fehlt")
            QCOMPARE(meldung.text, QtHilfeanzeige::FehltText(datei));
        else
            QVERIFY2(meldung.text.startsWith(
                         u"Die Hilfedatei „%1“ kann nicht gelesen werden ("_s.arg(QDir::toNativeSeparators(datei))),
                     qPrintable(meldung.text));
        QVERIFY(!hilfe.fenster());

        // A second request reports again rather than remembering the first failure: two messages,
        // still no window.
        hilfe.zeigeThema(u"katalog.html"_s);
        QCOMPARE(meldungen.eintraege().size(), 2);
        QVERIFY(!hilfe.fenster());
        // Closing when no window was ever opened must not fail.
        hilfe.schliesseAlle();
        // The viewer reads a copy: the program directory stays as it was.
        QCOMPARE(pruefsumme(qhc), vorher);
    }

    // The built help: a window without owner on the start page; pages, back and
    // forward, a page the help lacks, closing and opening again.
    // The help reads a private copy in the temporary folder, gone with the
    // viewer; the copy of a run that was killed is removed at the next start.
    void kopieEinesGetoetetenLaufs()
    {
        QTemporaryDir temp;
        // On Unix Qt's temporary folder follows TMPDIR, so the copies land in this test's folder;
        // the old value is put back at the end.
        const QByteArray vorher = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // A leftover copy with a hidden subfolder and a stale collection stands for a killed run;
        // a folder with a foreign prefix must survive.
        QVERIFY(QDir(temp.path()).mkpath(u"veloka-hilfe-AbCdEf/.VELOKAPro"_s));
        QVERIFY(schreibe(temp.filePath(u"veloka-hilfe-AbCdEf/VELOKAPro.qhc"_s), "alt"));
        QVERIFY(QDir(temp.path()).mkdir(u"anderes-programm-AbCdEf"_s));
        const auto kopien = [&] {
            return QDir(temp.path()).entryList({u"veloka-hilfe-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
        };
        {
            AufgezeichneteMeldungen meldungen;
            QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
            // Constructing the viewer already removes the leftover copy, before any help is shown.
            QCOMPARE(kopien(), QStringList());
            hilfe.zeigeStartseite();
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
            // Showing help makes exactly one copy.
            QCOMPARE(kopien().size(), 1);
            // A second program's viewer leaves the first one's copy alone.
            AufgezeichneteMeldungen andere;
            QtHilfeanzeige zweite(gebaut(u"VELOKAPro.qhc"_s), andere);
            QCOMPARE(kopien().size(), 1);
        }
        // When both viewers are destroyed, their copies go with them.
        QCOMPARE(kopien(), QStringList());
        QVERIFY(QFileInfo::exists(temp.filePath(u"anderes-programm-AbCdEf"_s)));
        qputenv("TMPDIR", vorher);
    }

    void startseiteUndBlaettern()
    {
        const QByteArray vorher = pruefsumme(gebaut(u"VELOKAPro.qhc"_s));
        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
        hilfe.zeigeStartseite();
        QCOMPARE(meldungen.eintraege().size(), 0);
        Hilfefenster* fenster = hilfe.fenster();
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        // No parent and not modal, so the program's other windows stay usable beside the help.
        QVERIFY(!fenster->parentWidget());
        QVERIFY(!fenster->isModal());
        QCOMPARE(fenster->Seite()->source(), hilfe.adresse(u"index.html"_s));
        QCOMPARE(fenster->Seite()->documentTitle(), u"VELOKA Professionell – Hilfe"_s);
        QVERIFY(fenster->Seite()->toPlainText().contains(u"Willkommen bei VELOKA Professionell"_s));
        // On the first page there is no history yet, so both arrows are disabled.
        QVERIFY(!fenster->btnZurueck()->isEnabled());
        QVERIFY(!fenster->btnVorwaerts()->isEnabled());

        hilfe.zeigeThema(u"katalog.html"_s);
        QCOMPARE(seitenname(*fenster), u"katalog.html"_s);
        QCOMPARE(fenster->Seite()->documentTitle(), u"Rahmen-Datenbank"_s);
        QVERIFY(fenster->btnZurueck()->isEnabled());

        // Back and forward walk the history; at its newest end forward is off again.
        QTest::mouseClick(fenster->btnZurueck(), Qt::LeftButton);
        QCOMPARE(seitenname(*fenster), u"index.html"_s);
        QVERIFY(fenster->btnVorwaerts()->isEnabled());
        QTest::mouseClick(fenster->btnVorwaerts(), Qt::LeftButton);
        QCOMPARE(seitenname(*fenster), u"katalog.html"_s);
        QVERIFY(!fenster->btnVorwaerts()->isEnabled());

        // A link of the page leads on, relative to the page.
        fenster->Seite()->setSource(QUrl(u"suche.html#textvergleich"_s));
        QCOMPARE(seitenname(*fenster), u"suche.html"_s);
        QVERIFY(fenster->Seite()->toPlainText().contains(u"560.0"_s));

        // A topic the help lacks shows the start page instead, with no message.
        hilfe.zeigeThema(u"gibt-es-nicht.html"_s);
        QCOMPARE(seitenname(*fenster), u"index.html"_s);

        // Closing hides the window; the next topic shows the same window object again.
        hilfe.schliesseAlle();
        QVERIFY(!fenster->isVisible());
        hilfe.zeigeThema(u"messen.html"_s);
        QCOMPARE(hilfe.fenster(), fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(seitenname(*fenster), u"messen.html"_s);
        QCOMPARE(meldungen.eintraege().size(), 0);
        QCOMPARE(pruefsumme(gebaut(u"VELOKAPro.qhc"_s)), vorher);
    }

    // Contents and index lead to their pages; pictures are drawn.
    void inhaltIndexUndBilder()
    {
        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
        hilfe.zeigeThema(u"messen.html"_s);
        Hilfefenster* fenster = hilfe.fenster();
        QVERIFY(fenster);

        // An SVG picture is delivered as a QImage of its own size, so pages can draw it.
        const QVariant bild =
            fenster->Seite()->loadResource(QTextDocument::ImageResource, hilfe.adresse(u"bilder/Mann_ib_k.svg"_s));
        QCOMPARE(bild.typeId(), QMetaType::QImage);
        QCOMPARE(bild.value<QImage>().size(), QSize(456, 574));

        auto* inhalt = fenster->findChild<QHelpContentWidget*>();
        QVERIFY(inhalt);
        // Contents and index models fill asynchronously, hence the QTRY waits here and below.
        QTRY_VERIFY(inhalt->model()->rowCount() == 1);
        const QModelIndex wurzel = inhalt->model()->index(0, 0);
        QTRY_COMPARE(inhalt->model()->rowCount(wurzel), 9); // the windows and themes below the start page
        const QModelIndex katalog = inhalt->indexOf(hilfe.adresse(u"katalog.html"_s));
        QVERIFY(katalog.isValid());
        // Emitting activated stands for the user choosing the entry.
        Q_EMIT inhalt->activated(katalog);
        QCOMPARE(seitenname(*fenster), u"katalog.html"_s);

        auto* index = fenster->findChild<QHelpIndexWidget*>();
        QVERIFY(index);
        QTRY_VERIFY(index->model()->rowCount() > 50);
        // Filtering for a keyword makes its entry current; activating it opens the page the
        // keyword belongs to.
        index->filterIndices(u"Rahmensuche"_s);
        QTRY_VERIFY(index->currentIndex().isValid());
        index->activateCurrentItem();
        QCOMPARE(fenster->Seite()->source(), hilfe.adresse(u"suche.html"_s));
        // The contents mark the page shown, however it was reached.
        QCOMPARE(inhalt->currentIndex(), inhalt->indexOf(hilfe.adresse(u"suche.html"_s)));
        hilfe.zeigeThema(u"info.html"_s);
        QCOMPARE(inhalt->currentIndex(), inhalt->indexOf(hilfe.adresse(u"info.html"_s)));
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    // The full-text search finds a word that only the measuring page holds, and
    // a hit opens its page.
    void volltextsuche()
    {
        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
        hilfe.zeigeStartseite();
        Hilfefenster* fenster = hilfe.fenster();
        QVERIFY(fenster);
        QListWidget* treffer = fenster->Treffer();
        // Trochanter occurs only on the measuring page, so exactly one hit with that page's title
        // is expected.
        QVERIFY(sucheBisGefunden(*fenster, u"Trochanter"_s));
        QCOMPARE(treffer->count(), 1);
        QCOMPARE(treffer->item(0)->text(), u"Einen Fahrer vermessen"_s);
        // Emitting itemClicked opens the hit's page as a click would.
        Q_EMIT treffer->itemClicked(treffer->item(0));
        QCOMPARE(seitenname(*fenster), u"messen.html"_s);
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    void volltextsucheKenntBeideSchreibweisen_data()
    {
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("seite");    // a page among the hits
        QTest::addColumn<QString>("markiert"); // selected on that page
        QTest::newRow("oe und ss für ö und ß") << u"Koerpergroesse"_s << u"messen.html"_s << u"Körpergröße"_s;
        QTest::newRow("gemischt, klein") << u"körpergroesse"_s << u"ergebnisse.html"_s << u"Körpergröße"_s;
        QTest::newRow("ß für ss") << u"Straße"_s << u"kunden.html"_s << u"Strasse"_s;
        QTest::newRow("Punkt im Wort") << u"560.0"_s << u"suche.html"_s << u"560.0"_s;
        QTest::newRow("weit unten auf der Seite") << u"Trochanter"_s << u"messen.html"_s << u"Trochanter"_s;
    }

    // A word in either spelling finds the pages with the other; a hit opens
    // its page with the first place selected and in view.
    void volltextsucheKenntBeideSchreibweisen()
    {
        QFETCH(QString, suche);
        QFETCH(QString, seite);
        QFETCH(QString, markiert);
        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
        hilfe.zeigeStartseite();
        Hilfefenster* fenster = hilfe.fenster();
        QVERIFY(fenster && QTest::qWaitForWindowExposed(fenster));
        QVERIFY(sucheBisGefunden(*fenster, suche));
        QListWidget* treffer = fenster->Treffer();
        QListWidgetItem* eintrag = nullptr;
        QStringList gefunden;
        for (int i = 0; i < treffer->count(); ++i) {
            // Each hit carries its page address in Qt::UserRole; the file names are collected only
            // for the failure text.
            const QUrl adresse = treffer->item(i)->data(Qt::UserRole).toUrl();
            gefunden << adresse.fileName();
            if (adresse == hilfe.adresse(seite))
                eintrag = treffer->item(i);
        }
        QVERIFY2(eintrag, qPrintable(gefunden.join(u", "_s)));
        // Scrolled into view first, since the click goes to the item's visible rectangle in the
        // viewport.
        treffer->scrollToItem(eintrag);
        QTest::mouseClick(treffer->viewport(), Qt::LeftButton, {}, treffer->visualItemRect(eintrag).center());
        QCOMPARE(seitenname(*fenster), seite);

        Hilfebrowser* browser = fenster->Seite();
        const QTextCursor auswahl = browser->textCursor();
        // The selection is the first place on the page in the page's own spelling, e.g.
        // Körpergröße for the search Koerpergroesse.
        QCOMPARE(auswahl.selectedText(), markiert);
        // The cursor rectangle lies inside the viewport, so the place is in view; for Trochanter,
        // far down the page, that needs a scroll offset above zero.
        QVERIFY(browser->viewport()->rect().contains(browser->cursorRect(auswahl)));
        if (suche == u"Trochanter"_s)
            QVERIFY(browser->verticalScrollBar()->value() > 0);
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    // One click on an entry of the contents opens its page.
    void einKlickImInhalt()
    {
        AufgezeichneteMeldungen meldungen;
        QtHilfeanzeige hilfe(gebaut(u"VELOKAPro.qhc"_s), meldungen);
        hilfe.zeigeStartseite();
        Hilfefenster* fenster = hilfe.fenster();
        QVERIFY(fenster && QTest::qWaitForWindowExposed(fenster));
        auto* inhalt = fenster->findChild<QHelpContentWidget*>();
        QVERIFY(inhalt);
        // The root must be expanded, otherwise the catalogue row has no visible rectangle to
        // click.
        QTRY_VERIFY(inhalt->model()->rowCount() == 1 && inhalt->isExpanded(inhalt->model()->index(0, 0)));
        const QModelIndex katalog = inhalt->indexOf(hilfe.adresse(u"katalog.html"_s));
        QVERIFY(katalog.isValid());
        const QRect zeile = inhalt->visualRect(katalog);
        QVERIFY(!zeile.isEmpty());
        // A single click, not a double click or an activation, must be enough.
        QTest::mouseClick(inhalt->viewport(), Qt::LeftButton, {}, zeile.center());
        QCOMPARE(seitenname(*fenster), u"katalog.html"_s);
        QCOMPARE(meldungen.eintraege().size(), 0);
    }

    void ersteFundstelle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("markiert"); // empty: nothing found
        QTest::newRow("oe für ö, ss für ß") << u"Die Körpergröße messen"_s << u"Koerpergroesse"_s << u"Körpergröße"_s;
        QTest::newRow("ö für oe") << u"Feld Koerpergroesse"_s << u"Körpergröße"_s << u"Koerpergroesse"_s;
        // The match starts at a word's beginning but may end inside it: the 14-letter search
        // koerpergroesse selects the 11 letters Körpergröße of Körpergrößentabelle.
        QTest::newRow("Wortanfang im langen Wort")
            << u"Die Körpergrößentabelle"_s << u"koerpergroesse"_s << u"Körpergröße"_s;
        // punkt sits inside Messpunkt, not at a word's start, so there is no place.
        QTest::newRow("nicht mitten im Wort") << u"Der Messpunkt"_s << u"punkt"_s << QString();
        // Of two search words, the one that comes first in the text is selected, not the first one
        // of the search.
        QTest::newRow("das erste von zwei Wörtern") << u"Armlänge und Schulterbreite"_s << u"Schulterbreite Armlaenge"_s
                                                    << u"Armlänge"_s;
        // A word after NOT is not looked for, so Schulterbreite is selected although Armlänge
        // comes first in the text.
        QTest::newRow("Wort nach NOT zählt nicht") << u"Armlänge und Schulterbreite"_s
                                                   << u"Schulterbreite NOT Armlänge"_s << u"Schulterbreite"_s;
        QTest::newRow("Zeichen im Wort") << u"Spalte E-mail: x"_s << u"E-mail"_s << u"E-mail"_s;
        QTest::newRow("Akzent wie im Index") << u"Müller"_s << u"Muller"_s << u"Müller"_s;
        QTest::newRow("nicht da") << u"Rahmenhöhe"_s << u"Sattel"_s << QString();
    }

    // Where a hit's page is selected: spellings, case and accents aside, at the beginning of a word.
    void ersteFundstelle()
    {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(QString, markiert);
        const std::optional<Hilfesuche::Fundstelle> stelle = Hilfesuche::ErsteFundstelle(text, suche);
        // No place gives an empty string, which matches the rows whose markiert is empty.
        QCOMPARE(stelle ? text.mid(stelle->anfang, stelle->laenge) : QString(), markiert);
    }
};

QTEST_MAIN(TestHilfeanzeige)
#include "tst_hilfeanzeige.moc"
