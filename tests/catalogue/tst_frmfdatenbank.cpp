/*
 * Tests the frame catalogue window against a fresh example catalogue for each test. The tests
 * cover its captions and edit limits, the key filter of the dimension fields, editing through the
 * navigators and the grid, column widths, the read-only search result, loading and showing
 * pictures, a table that cannot be opened, and closing. Each test builds a Lauf, which writes the
 * catalogue files into the environment's program directory and creates the window on its services.
 * Messages and file choices go to recorders whose answers a test sets beforehand. Stored values
 * are read back through a separate table connection, so a check sees only what was posted, not
 * what the window still holds in edit mode.
 */
#include "catalogue/frmfdatenbank.h"
#include "catalogue/masszahlfilter.h"
#include "platform/datenbild.h"
#include "platform/datenmengebild.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/tabelle.h"
#include "testhilfen/katalog.h"
#include "testhilfen/meldungsfenster.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using Knopf = Datennavigator::Knopf;

namespace {

// A 40×30 red picture that sits on the first example frame. bilddarstellung expects exactly this
// size when that frame's picture is shown.
const QByteArray Rot = Testbild(40, 30, Qt::red);

// Five frames shared by all tests, built once as a function-local static; each Lauf writes them
// into its own files. Only A-1 has a second dimension, a picture and a two-line note. A-1 and C-3
// both have type Rennrad, which the searches by that type rely on.
const QList<Testrahmen>& beispiel()
{
    static const QList<Testrahmen> k{
        {u"A-1"_s, u"Rennrad"_s, u"560.00"_s, u"530.00"_s, u"Brenner"_s, u"Corsa"_s, Rot, u"Alu\nCarbongabel"_s},
        {u"B-2"_s, u"Hardtail MTB"_s, u"480"_s, {}, u"Steinbock"_s, u"Gams"_s},
        {u"C-3"_s, u"Rennrad"_s, u"570.00"_s, {}, u"Lombardi"_s, u"Strada"_s},
        {u"D-4"_s, u"Trekking / Reiserad"_s, u"590"_s, {}, u"Hanseat"_s, u"Elbe"_s},
        {u"E-5"_s, u"Eigenbau"_s, u"600"_s, {}, u"Werkstatt"_s, u"Unikat"_s},
    };
    return k;
}

// One catalogue window on a fresh copy of the example catalogue.
struct Lauf {
    // The catalogue files are written before the window is created, so the window finds them when
    // it opens the table. The fixed size gives the grid the same room in every run.
    explicit Lauf(const QList<Testrahmen>& katalog = beispiel())
    {
        LegeKatalogAn(umgebung.programm.path(), katalog);
        fenster = std::make_unique<TfrmFDatenbank>(umgebung.dienste);
        fenster->resize(1000, 700);
    }

    // "Rahmen &Datenbank", and the window active so its fields can take the focus.
    bool zeige() const
    {
        // The && short-circuits: when zeigeKatalog fails, the helper does not wait for a window
        // that stays hidden. Tests that set focus or send keys need the window to be active, not
        // just shown.
        return fenster->zeigeKatalog() && QTest::qWaitForWindowActive(fenster.get());
    }

    // Finds the child by object name and returns null when none matches. Callers that may get null
    // guard it with QVERIFY.
    QLineEdit* feld(const QString& name) const { return fenster->findChild<QLineEdit*>(name); }
    // The default of QWidget lets beschriftungen compare a label's buddy with any widget of a
    // given name.
    template <class T = QWidget>
    T* kind(const QString& name) const
    {
        return fenster->findChild<T*>(name);
    }
    QTabWidget* seiten() const { return kind<QTabWidget>(u"TabbedNotebook1"_s); }
    Datenbild* bild() const { return kind<Datenbild>(u"Bild"_s); }

    // A QVERIFY2 inside this void helper only returns from the helper. The test is marked failed
    // but carries on with its next checks. The failure message is the button's hint text.
    void klicke(Datennavigator* navigator, Knopf k) const
    {
        QToolButton* b = navigator->knopf(k);
        QVERIFY2(b->isEnabled(), qPrintable(Datennavigator::Hinweis(k)));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The values of one field as the file holds them now, read on a connection of its own.
    QStringList gespeichert(const QString& feldname) const
    {
        // Each call opens its own data set on the table file, so unposted edits in the window
        // never show up here. Values come back in the table's row order, so first() is A-1 in the
        // example catalogue.
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(umgebung.programm.path(), u"Frahmen"_s));
        QStringList werte;
        for (int z = 0; z < dm.anzahl(); ++z)
            werte << dm.wertIn(z, dm.feldnummer(feldname)).toString();
        return werte;
    }
    // Returns the raw stored picture bytes of one row. The result is empty when the row has no
    // picture.
    QByteArray gespeichertesBild(int zeile) const
    {
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(umgebung.programm.path(), u"Frahmen"_s));
        return dm.wertIn(zeile, dm.feldnummer(u"Bild"_s)).toByteArray();
    }

    // Message kinds in recording order. Tests compare the whole list, which checks both the count
    // and the order.
    QList<AufgezeichneteMeldungen::Art> arten() const
    {
        QList<AufgezeichneteMeldungen::Art> a;
        for (const auto& e : meldungen.eintraege())
            a << e.art;
        return a;
    }

    // Members are built in declaration order, so the two references below bind to an environment
    // that already exists. fenster is declared last, so it is destroyed before the environment it
    // uses.
    Katalogumgebung umgebung;
    AufgezeichneteMeldungen& meldungen = umgebung.meldungen;
    FesteDateiauswahl& auswahl = umgebung.dateiauswahl;
    std::unique_ptr<TfrmFDatenbank> fenster;
};

// Column indices come from the table schema's field numbers. This works because the grid model
// keeps the schema's column order, which gitterspaltenUndEditoren checks.
int spalte(const QString& feld)
{
    return Tabellenschema::Frahmen().feldnummer(feld);
}

} // namespace

class TestFrmFDatenbank : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UmleitenDerKonfiguration(); }

    void beschriftungen()
    {
        Lauf l;
        TfrmFDatenbank& f = *l.fenster;
        QCOMPARE(f.objectName(), u"frmFDatenbank"_s);
        QCOMPARE(f.windowTitle(), u"Fahrrad-Datenbank..."_s);
        const struct {
            QAction* aktion;
            QString text;
            QString hinweis;
        } aktionen[] = {
            {f.Action_Beenden_FDatenbank(), u"&Beenden"_s, u"Fenster Fahrrad-Datenbank wird geschlossen..."_s},
            {f.Action_Drucken_FDatenbank(), u"&Drucken"_s, u"Drucke Liste aus Fahrrad-Datenbank..."_s},
            {f.Action_Hilfe_FDatenbank(), u"&Hilfe"_s, u"Hilfe zur Fahrrad-Datenbank wird geöffnet..."_s},
        };
        for (const auto& a : aktionen) {
            QCOMPARE(a.aktion->text(), a.text);
            QCOMPARE(a.aktion->toolTip(), a.hinweis);
            QVERIFY(!a.aktion->icon().isNull());
        }
        QCOMPARE(l.seiten()->count(), 2);
        QCOMPARE(l.seiten()->tabText(0), u"Eingabe"_s);
        QCOMPARE(l.seiten()->tabText(1), u"Tabelle"_s);
        QCOMPARE(l.seiten()->widget(0)->objectName(), u"Eingabe"_s);

        const QStringList beschriftung{
            u"BestNr"_s,          u"Bestell-Nr.:"_s,      u"Typ"_s,          u"Typ:"_s,
            u"Hersteller"_s,      u"Hersteller:"_s,       u"Modell"_s,       u"Modell:"_s,
            u"Rahmenhoehe"_s,     u"Rahmenhöhe:"_s,       u"Oberrohrlaenge"_s, u"Oberrohrlänge:"_s,
            u"Rahmenlaenge"_s,    u"Rahmenlänge (rl):"_s, u"Rahmenlaenge1"_s, u"Rahmenlänge (rl1):"_s,
            u"Steuerrohrlaenge"_s, u"Steuerrohrlänge:"_s, u"Laenge"_s,       u"Länge:"_s,
            u"Gabelvorlauf"_s,    u"Gabelvorlauf:"_s,     u"Abstandvl"_s,    u"Abstand (vl):"_s,
            u"Kettenstrebe"_s,    u"Kettenstrebe:"_s,     u"GesRahmenlaenge"_s, u"ges. Rahmenlänge:"_s,
            u"WinkelA"_s,         u"Winkel α:"_s,         u"WinkelB"_s,      u"Winkel β:"_s,
            u"WinkelD"_s,         u"Winkel δ:"_s,         u"WinkelG"_s,      u"Winkel γ:"_s,
            u"WinkelE"_s,         u"Winkel ε:"_s,
        };
        // The list alternates field name and caption, hence the step of 2. Each label is named
        // "lbl" plus the field name, and its buddy must be the edit of that field.
        for (qsizetype i = 0; i < beschriftung.size(); i += 2) {
            const QLabel* label = l.kind<QLabel>(u"lbl"_s + beschriftung[i]);
            QVERIFY2(label, qPrintable(beschriftung[i]));
            QCOMPARE(label->text(), beschriftung[i + 1]);
            QCOMPARE(label->buddy(), l.kind(beschriftung[i]));
        }
        // Fields whose names start with Winkel get a degree sign as their unit; every other
        // dimension field gets mm.
        for (const QString& name : Massfeldnamen())
            QCOMPARE(l.kind<QLabel>(u"einheit"_s + name)->text(),
                     name.startsWith(u"Winkel"_s) ? u"°"_s : u"mm"_s);

        // Each data edit takes at most what its field holds.
        for (const Felddefinition& feld : Tabellenschema::Frahmen().felder) {
            // Only fields of kind Text are checked here.
            if (feld.art != Feldart::Text)
                continue;
            // Typ is an editable combo box, so its length limit sits on the combo's line edit.
            const QLineEdit* edit = feld.name == u"Typ"_s ? l.kind<QComboBox>(u"Typ"_s)->lineEdit() : l.feld(feld.name);
            QVERIFY2(edit, qPrintable(feld.name));
            QCOMPARE(edit->maxLength(), feld.groesse);
        }
        // Gabelvorlauf's limit of 4 is checked on its own. The tastenfilter row for this field
        // shows the fifth typed character being dropped.
        QCOMPARE(l.feld(u"Gabelvorlauf"_s)->maxLength(), 4);

        auto* typ = l.kind<QComboBox>(u"Typ"_s);
        QVERIFY(typ->isEditable());
        QStringList eintraege;
        for (int i = 0; i < typ->count(); ++i)
            eintraege << typ->itemText(i);
        // The combo must list exactly the shared type texts, in the same order.
        QCOMPARE(eintraege, Rahmentyptexte());
        QCOMPARE(l.kind<QPlainTextEdit>(u"Notizen"_s)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        auto* strecken = l.kind<QCheckBox>(u"Bildstrecken"_s);
        QCOMPARE(strecken->text(), u"Bild einpassen"_s);
        QVERIFY(strecken->isChecked());
        QCOMPARE(strecken->toolTip(), u"Bild wird in Feld eingepaßt..."_s);
        auto* auto_ = l.kind<QCheckBox>(u"autoDarst"_s);
        QCOMPARE(auto_->text(), u"autom. Darstellung"_s);
        QVERIFY(!auto_->isChecked());
        QCOMPARE(auto_->toolTip(),
                 u"bei Deaktivierung wird Bild erst bei Doppelclick dargestellt => Geschwindigkeitsvorteil !"_s);
        auto* holen = l.kind<QPushButton>(u"btnBildHolen"_s);
        QCOMPARE(holen->text(), u"Bild &holen"_s);
        QCOMPARE(holen->toolTip(), u"Dialog zum auswählen eines Bildes für Datenbank wird geladen..."_s);
    }

    // The key filter of the 15 dimension and angle fields, typed keys.
    void tastenfilter_data()
    {
        // Each row types keys into one field and expects the filtered text. Minus and comma both
        // become a point, and letters, blanks and plus are dropped. So "-12,5" gives ".12.5" and
        // "a5 4x0+" gives "540". The length limit cuts "42.56" to "42.5" (4 characters) and
        // "107,005" to "107.00" (6 characters). BestNr has no filter and keeps "RR-1,5". The loop
        // adds "-1,x5" giving ".1.5" for every dimension field.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::newRow("Minus und Komma") << u"Rahmenhoehe"_s << u"-12,5"_s << u".12.5"_s;
        QTest::newRow("73,5") << u"WinkelA"_s << u"73,5"_s << u"73.5"_s;
        QTest::newRow("Buchstaben und Blanks") << u"Oberrohrlaenge"_s << u"a5 4x0+"_s << u"540"_s;
        QTest::newRow("Gabelvorlauf nimmt 4 Zeichen") << u"Gabelvorlauf"_s << u"42.56"_s << u"42.5"_s;
        QTest::newRow("Rahmenhoehe nimmt 8 Zeichen") << u"Rahmenhoehe"_s << u"1234567890"_s << u"12345678"_s;
        QTest::newRow("Winkel nehmen 6 Zeichen") << u"WinkelE"_s << u"107,005"_s << u"107.00"_s;
        QTest::newRow("Textfeld ohne Filter") << u"BestNr"_s << u"RR-1,5"_s << u"RR-1,5"_s;
        for (const QString& name : Massfeldnamen())
            QTest::addRow("%s", qPrintable(name)) << name << u"-1,x5"_s << u".1.5"_s;
    }

    void tastenfilter()
    {
        QFETCH(QString, feld);
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        Lauf l;
        QVERIFY(l.zeige());
        QLineEdit* edit = l.feld(feld);
        // The field is cleared so that only the typed keys make up its text.
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, tasten);
        QCOMPARE(edit->text(), text);
        // Typing put the record into edit mode; posting stores the filtered text.
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Bearbeiten);
        // Posting through the navigator writes the filtered text, which is then read back from the
        // file.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Speichern);
        QCOMPARE(l.gespeichert(feld).first(), text);
    }

    // Pasted text passes the same filter as typed text.
    void eingefuegterText()
    {
        // Pasting "5 6,5-x" over the selected text drops the blank and the x, and turns the comma
        // and the minus into points, giving "56.5.". The test is skipped where the clipboard does
        // not hand the text back.
        Lauf l;
        QVERIFY(l.zeige());
        QLineEdit* edit = l.feld(u"Rahmenhoehe"_s);
        edit->setFocus();
        edit->selectAll();
        QApplication::clipboard()->setText(u"5 6,5-x"_s);
        if (QApplication::clipboard()->text() != u"5 6,5-x"_s)
            QSKIP("Diese Plattform hat keine Zwischenablage.");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), u"56.5."_s);
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Bearbeiten);
        // With the cursor after "56", pasting "a,1" inserts ".1", giving "56.1.5.". The cursor
        // ends after the two inserted characters, at position 4.
        edit->setCursorPosition(2);
        QApplication::clipboard()->setText(u"a,1"_s);
        edit->paste();
        QCOMPARE(edit->text(), u"56.1.5."_s);
        QCOMPARE(edit->cursorPosition(), 4);
    }

    // Enter in a numeric field neither moves on nor inserts anything.
    void enterImZahlenfeld()
    {
        // Return and Enter are both sent to a field that already holds "560.001".
        Lauf l;
        QVERIFY(l.zeige());
        QLineEdit* edit = l.feld(u"Rahmenhoehe"_s);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->end(false);
        QTest::keyClicks(edit, u"1"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(edit->text(), u"560.001"_s);
        QVERIFY(edit->hasFocus());
        QCOMPARE(l.fenster->TFRahmen().aktuelleZeile(), 0);
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Bearbeiten);
        // The file still holds "560.00", so neither key posted the record.
        QCOMPARE(l.gespeichert(u"Rahmenhoehe"_s).first(), u"560.00"_s);
    }

    // Insert, post, edit, cancel and delete through the navigator of page "Eingabe".
    void einfuegenSpeichernAbbrechenLoeschen()
    {
        // The window opens on the first of five records. Erster and Vorheriger are disabled there,
        // and so are Speichern and Abbrechen while nothing is being edited.
        Lauf l;
        QVERIFY(l.zeige());
        Datennavigator* nav = l.fenster->NavigatorEingabe();
        Datenmenge& t = l.fenster->TFRahmen();
        QCOMPARE(t.anzahl(), 5);
        QVERIFY(!nav->knopf(Knopf::Erster)->isEnabled());
        QVERIFY(!nav->knopf(Knopf::Vorheriger)->isEnabled());
        QVERIFY(nav->knopf(Knopf::Letzter)->isEnabled());
        QVERIFY(!nav->knopf(Knopf::Speichern)->isEnabled());
        QVERIFY(!nav->knopf(Knopf::Abbrechen)->isEnabled());

        // insert and post
        l.klicke(nav, Knopf::Naechster);
        // Inserting after moving to row 1 adds an unposted row, so the set counts 6 while the
        // status line still says 5.
        l.klicke(nav, Knopf::Einfuegen);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Einfuegen);
        QCOMPARE(t.anzahl(), 6);
        // the status line counts the frames there are: a new one once it is posted
        QCOMPARE(l.fenster->statustext(), u"Rahmen-Datenbank: 5 Rahmen"_s);
        QVERIFY(l.feld(u"BestNr"_s)->text().isEmpty());
        QVERIFY(l.feld(u"Rahmenhoehe"_s)->text().isEmpty());
        // Focus goes to BestNr so that typing starts in the first field.
        QVERIFY(l.feld(u"BestNr"_s)->hasFocus());
        QVERIFY(!nav->knopf(Knopf::Bearbeiten)->isEnabled());
        QTest::keyClicks(l.feld(u"BestNr"_s), u"NEU-6"_s);
        auto* typ = l.kind<QComboBox>(u"Typ"_s);
        typ->setFocus();
        QTest::keyClicks(typ, u"Fullsuspension MTB"_s);
        l.feld(u"Rahmenhoehe"_s)->setFocus();
        QTest::keyClicks(l.feld(u"Rahmenhoehe"_s), u"555,5"_s);
        l.kind<QPlainTextEdit>(u"Notizen"_s)->setFocus();
        QTest::keyClicks(l.kind<QPlainTextEdit>(u"Notizen"_s), u"neu"_s);
        l.klicke(nav, Knopf::Speichern);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(l.fenster->statustext(), u"Rahmen-Datenbank: 6 Rahmen"_s);
        QCOMPARE(l.gespeichert(u"BestNr"_s).last(), u"NEU-6"_s);
        QCOMPARE(l.gespeichert(u"Typ"_s).last(), u"Fullsuspension MTB"_s);
        QCOMPARE(l.gespeichert(u"Rahmenhoehe"_s).last(), u"555.5"_s);
        QCOMPARE(l.gespeichert(u"Notizen"_s).last(), u"neu"_s);
        // Posting gave the new row a Zaehler value above 5, which the file shows as it is read
        // back.
        QVERIFY(t.wert(u"Zaehler"_s).toLongLong() > 5);
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"NEU-6"_s);

        // a change, cancelled
        l.klicke(nav, Knopf::Erster);
        QLineEdit* hersteller = l.feld(u"Hersteller"_s);
        hersteller->setFocus();
        QTest::keyClicks(hersteller, u"XYZ"_s);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Bearbeiten);
        QVERIFY(nav->knopf(Knopf::Abbrechen)->isEnabled());
        // Both navigators work on one data set, so the table page's Speichern is enabled as soon
        // as the form starts editing.
        QVERIFY(l.fenster->NavigatorTabelle()->knopf(Knopf::Speichern)->isEnabled());
        l.klicke(nav, Knopf::Abbrechen);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Anzeigen);
        // Cancelling restores the shown text and leaves the file unchanged.
        QCOMPARE(hersteller->text(), u"Brenner"_s);
        QCOMPARE(l.gespeichert(u"Hersteller"_s).first(), u"Brenner"_s);

        // a change taken by moving on, as leaving a record posts it
        hersteller->setFocus();
        // The cursor is moved to the end so the typed text is appended to "Brenner".
        hersteller->end(false);
        QTest::keyClicks(hersteller, u" Radwerk"_s);
        l.klicke(nav, Knopf::Naechster);
        QCOMPARE(l.gespeichert(u"Hersteller"_s).first(), u"Brenner Radwerk"_s);

        // delete only after the question
        l.klicke(nav, Knopf::Erster);
        // With the answer "no", the question is asked and recorded, and all 6 rows stay.
        l.meldungen.antwort = false;
        l.klicke(nav, Knopf::Loeschen);
        QCOMPARE(l.meldungen.eintraege().size(), 1);
        QCOMPARE(l.meldungen.eintraege().last().art, AufgezeichneteMeldungen::Art::Frage);
        QCOMPARE(l.meldungen.eintraege().last().text, u"Datensatz löschen?"_s);
        QCOMPARE(l.meldungen.eintraege().last().ueber.data(), l.fenster.get());
        QCOMPARE(l.gespeichert(u"BestNr"_s).size(), 6);
        l.meldungen.antwort = true;
        // With the answer "yes", A-1 is deleted and the form moves to B-2, the next record.
        // Exactly two questions are recorded and no other message.
        l.klicke(nav, Knopf::Loeschen);
        QCOMPARE(l.gespeichert(u"BestNr"_s), (QStringList{u"B-2"_s, u"C-3"_s, u"D-4"_s, u"E-5"_s, u"NEU-6"_s}));
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"B-2"_s);
        QCOMPARE(l.arten(), (QList<AufgezeichneteMeldungen::Art>{AufgezeichneteMeldungen::Art::Frage,
                                                                  AufgezeichneteMeldungen::Art::Frage}));
    }

    // Both pages, both navigators and the grid show and move the same record.
    void beideSeitenZeigenDenselbenDatensatz()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QTableView* gitter = l.fenster->Rahmengitter();
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
        // A move on the form's navigator moves the grid's current row as well.
        QCOMPARE(gitter->currentIndex().row(), 1);

        l.seiten()->setCurrentIndex(1);
        const QModelIndex dritte = gitter->model()->index(3, spalte(u"Modell"_s));
        // A click at the centre of the Modell cell in row 3 makes D-4 the current record,
        // including on the form page.
        QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, gitter->visualRect(dritte).center());
        QCOMPARE(l.fenster->TFRahmen().aktuelleZeile(), 3);
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"D-4"_s);

        l.klicke(l.fenster->NavigatorTabelle(), Knopf::Letzter);
        QCOMPARE(gitter->currentIndex().row(), 4);
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"E-5"_s);
        QCOMPARE(l.kind<QComboBox>(u"Typ"_s)->currentText(), u"Eigenbau"_s); // typed by hand, shown as it is
        // At the last record, Naechster on the other page's navigator is disabled too.
        QVERIFY(!l.fenster->NavigatorEingabe()->knopf(Knopf::Naechster)->isEnabled());
    }

    // Columns in table order without Zaehler, titled with the field names; an
    // editor of each field's kind.
    void gitterspaltenUndEditoren()
    {
        Lauf l;
        QVERIFY(l.zeige());
        l.seiten()->setCurrentIndex(1);
        QTableView* gitter = l.fenster->Rahmengitter();
        QStringList titel;
        const QHeaderView* kopf = gitter->horizontalHeader();
        // Headers are walked in visual order and mapped to their logical sections. Hidden sections
        // such as Zaehler are skipped.
        for (int v = 0; v < kopf->count(); ++v) {
            const int s = kopf->logicalIndex(v);
            if (!kopf->isSectionHidden(s))
                titel << gitter->model()->headerData(s, Qt::Horizontal).toString();
        }
        QCOMPARE(titel, (QStringList{u"BestNr"_s,          u"Typ"_s,          u"Hersteller"_s,     u"Modell"_s,
                                     u"Rahmenhoehe"_s,     u"Oberrohrlaenge"_s, u"Rahmenlaenge"_s,  u"Rahmenlaenge1"_s,
                                     u"Steuerrohrlaenge"_s, u"Laenge"_s,       u"Gabelvorlauf"_s,   u"Abstandvl"_s,
                                     u"Kettenstrebe"_s,    u"GesRahmenlaenge"_s, u"WinkelA"_s,      u"WinkelB"_s,
                                     u"WinkelD"_s,         u"WinkelG"_s,      u"WinkelE"_s,        u"Bild"_s,
                                     u"Notizen"_s}));

        // Makes the cell in row 0 current and opens its editor. Returns the editor widget, or null
        // when no editor opened.
        const auto oeffne = [&](const QString& feld) -> QWidget* {
            const QModelIndex i = gitter->model()->index(0, spalte(feld));
            gitter->scrollTo(i);
            gitter->setCurrentIndex(i);
            gitter->edit(i);
            return gitter->indexWidget(i);
        };
        // Escape closes an editor without taking its value.
        const auto schliesse = [&](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Escape); };

        auto* typ = qobject_cast<QComboBox*>(oeffne(u"Typ"_s));
        QVERIFY(typ);
        QVERIFY(typ->isEditable());
        // The grid's type editor has the same 6 entries and the same length limit of 20 as the
        // form's combo. It starts on row 0's stored type.
        QCOMPARE(typ->count(), 6);
        QCOMPARE(typ->itemText(4), u"Trekking / Reiserad"_s);
        QCOMPARE(typ->currentText(), u"Rennrad"_s);
        QCOMPARE(typ->lineEdit()->maxLength(), 20);
        schliesse(typ);

        auto* hoehe = qobject_cast<QLineEdit*>(oeffne(u"Rahmenhoehe"_s));
        QVERIFY(hoehe);
        QCOMPARE(hoehe->maxLength(), 8);
        hoehe->selectAll();
        QTest::keyClicks(hoehe, u"-12,5"_s);
        // In the grid the filter turns "-12,5" into ".12.5", as it does on the form.
        QCOMPARE(hoehe->text(), u".12.5"_s);
        schliesse(hoehe);
        // After Escape the data set keeps its stored value, even though the editor showed filtered
        // text.
        QCOMPARE(l.fenster->TFRahmen().text(u"Rahmenhoehe"_s), u"560.00"_s);

        auto* gabel = qobject_cast<QLineEdit*>(oeffne(u"Gabelvorlauf"_s));
        QCOMPARE(gabel->maxLength(), 4);
        schliesse(gabel);

        auto* bestnr = qobject_cast<QLineEdit*>(oeffne(u"BestNr"_s));
        QVERIFY(bestnr);
        QCOMPARE(bestnr->maxLength(), 20);
        // BestNr's editor has no validator, so its text passes unfiltered.
        QCOMPARE(bestnr->validator(), nullptr);
        schliesse(bestnr);

        auto* notizen = qobject_cast<QPlainTextEdit*>(oeffne(u"Notizen"_s));
        QVERIFY(notizen);
        QCOMPARE(notizen->toPlainText(), u"Alu\nCarbongabel"_s);
        QCOMPARE(notizen->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // larger than its cell
        QVERIFY(notizen->height() > gitter->rowHeight(0));
        QVERIFY(notizen->width() >= gitter->visualRect(gitter->currentIndex()).width());
        schliesse(notizen);
        QCOMPARE(gitter->model()->index(0, spalte(u"Notizen"_s)).data().toString(), u"Alu\nCarbongabel"_s);

        auto* bild = qobject_cast<QLabel*>(oeffne(u"Bild"_s));
        QVERIFY(bild);
        QVERIFY(!bild->pixmap().isNull());
        QVERIFY(bild->height() > gitter->rowHeight(0));
        // a double click on the picture runs the picture command
        l.auswahl.antwort.reset();
        // No file choice is answered, so the picture dialog is cancelled. The double click still
        // counts as one call to the file choice.
        QTest::mouseDClick(bild, Qt::LeftButton);
        QCOMPARE(l.auswahl.aufrufe, 1);
        schliesse(bild);
        QCOMPARE(l.meldungen.eintraege().size(), 0);
    }

    // Every column is as wide as its title and the values on view, at the first
    // show and after each search alike; a long note stops at a readable width.
    void spaltenbreitenNachInhalt()
    {
        // One short row and one row with a long maker, model and note. Together they test both the
        // widening of columns and the cap on the note column.
        const QString langeNotiz = u"Rahmen aus Scandium, Gabel aus Carbon, Steuersatz integriert, Farbe "
                                   "Perlmuttweiß mit Dekor in Tiefseeblau, Züge innen verlegt"_s;
        Lauf l({
            {u"K-1"_s, u"Hardtail MTB"_s, u"480.00"_s, {}, u"Kurz"_s, u"X"_s},
            {u"L-2"_s, u"Rennrad"_s, u"560.00"_s, u"530.00"_s, u"Brenner Radwerk Hamburg-Altona"_s,
             u"Strada Veloce Carbon Ultegra"_s, {}, langeNotiz},
        });
        QTableView* gitter = l.fenster->Rahmengitter();
        const QAbstractItemView* ansicht = gitter;
        const QHeaderView* kopf = gitter->horizontalHeader();
        // For each visible column, the section must be at least as wide as its header hint and its
        // content hint. The exception is the note column: when its content would need more than
        // 600 pixels, its width must stay under 600.
        const auto pruefe = [&](const char* wann) {
            QVERIFY2(gitter->model()->rowCount() > 0, wann);
            const int notizen = spalte(u"Notizen"_s);
            for (int s = 0; s < kopf->count(); ++s) {
                if (gitter->isColumnHidden(s))
                    continue;
                const QString name = gitter->model()->headerData(s, Qt::Horizontal).toString() + u" ("_s
                    + QLatin1StringView(wann) + u')';
                QVERIFY2(kopf->sectionSize(s) >= kopf->sectionSizeHint(s), qPrintable(name));
                if (s == notizen && ansicht->sizeHintForColumn(s) > 600)
                    QVERIFY2(kopf->sectionSize(s) < 600, qPrintable(name));
                else
                    QVERIFY2(kopf->sectionSize(s) >= ansicht->sizeHintForColumn(s), qPrintable(name));
            }
        };

        QVERIFY(l.zeige());
        l.seiten()->setCurrentIndex(1);
        pruefe("Katalog");
        // Search 1 and then search 0 reload the grid, and the widths are checked again after each.
        QVERIFY(l.fenster->zeigeSuchergebnis(1, {}));
        pruefe("erste Suche");
        QVERIFY(l.fenster->zeigeSuchergebnis(0, {}));
        pruefe("zweite Suche");
        // A failed QVERIFY2 inside the lambda only leaves the lambda, so the test stops here
        // before the last check.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(kopf->sectionSize(spalte(u"Hersteller"_s))
                >= gitter->fontMetrics().horizontalAdvance(u"Brenner Radwerk Hamburg-Altona"_s));
    }

    // A hint shown when the window was closed (the one of "&Beenden") does not
    // stand in the status line when it is shown again.
    void statuszeileBeimWiederanzeigen()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QAction* beenden = l.fenster->Action_Beenden_FDatenbank();
        QCOMPARE(beenden->statusTip(), u"Fenster Fahrrad-Datenbank wird geschlossen..."_s);
        auto* leiste = l.fenster->findChild<QToolBar*>();
        QVERIFY(leiste);
        QWidget* knopf = leiste->widgetForAction(beenden);
        QVERIFY(knopf);
        // The status tip is sent by hand, the same way hovering over the button would send it. The
        // click on the button then hides the window.
        QStatusTipEvent tipp(beenden->statusTip()); // as the mouse over the button sends it
        QApplication::sendEvent(knopf, &tipp);
        QCOMPARE(l.fenster->statusBar()->currentMessage(), beenden->statusTip());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!l.fenster->isVisible());

        // The mouse goes to the main window, whose command shows the window again.
        QWidget haupt;
        // A second window is placed where the catalogue was and the mouse is moved onto it. The
        // catalogue is then shown again.
        haupt.setGeometry(QRect(l.fenster->geometry().center(), QSize(200, 100)));
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QTest::mouseMove(&haupt);
        QVERIFY(l.zeige());
        // The old hint is gone, and the permanent status label shows the frame count once more.
        QCOMPARE(l.fenster->statusBar()->currentMessage(), QString());
        auto* status = l.fenster->findChild<QLabel*>(u"Statustext"_s);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), u"Rahmen-Datenbank: 5 Rahmen"_s);
    }

    // A real question from this window: over this window, not over the main
    // window behind it, with the program's name as its title.
    void frageUeberDiesemFenster()
    {
        // Real dialogs are used, parented to a main window at the top left. The services are built
        // by hand, and the table alias is set up for this run before the catalogue is written.
        QWidget haupt;
        haupt.setGeometry(20, 20, 200, 150);
        haupt.show();
        DialogMeldungen dialoge(&haupt);
        Katalogumgebung umgebung;
        Dienste dienste(umgebung.orte(), dialoge, umgebung.dateiauswahl);
        dienste.aliase().fuerDiesenLaufSicherstellen(u"FRahmen"_s, dienste.programmverzeichnis());
        LegeKatalogAn(umgebung.programm.path(), beispiel());
        TfrmFDatenbank fenster(dienste);
        fenster.setGeometry(260, 120, 900, 600);
        QVERIFY(fenster.zeigeKatalog());
        QVERIFY(QTest::qWaitForWindowActive(&fenster));

        GezeigteMeldung gesehen;
        // Arranges for the next message box to be answered with "&Nein" and records what it
        // showed.
        BeantworteMeldung(u"&Nein"_s, gesehen);
        QTest::mouseClick(fenster.NavigatorEingabe()->knopf(Knopf::Loeschen), Qt::LeftButton);
        QVERIFY(gesehen.gezeigt);
        QCOMPARE(gesehen.titel, u"VELOKA Professionell"_s);
        QCOMPARE(gesehen.text, u"Datensatz löschen?"_s);
        QCOMPARE(gesehen.knoepfe, (QStringList{u"&Ja"_s, u"&Nein"_s}));
        QCOMPARE(gesehen.eltern.data(), &fenster);
        // The dialog's centre must lie within 20 pixels of the catalogue window's centre, not over
        // the main window. Answering "no" leaves all five rows.
        const QPoint abstand = gesehen.lage.center() - fenster.frameGeometry().center();
        QVERIFY2(abstand.manhattanLength() <= 20, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
        QCOMPARE(fenster.TFRahmen().anzahl(), 5);
    }

    // Enter leaves a cell editor with its value, up and down leave it and move.
    void gitterEnterUndPfeiltasten()
    {
        Lauf l;
        QVERIFY(l.zeige());
        l.seiten()->setCurrentIndex(1);
        QTableView* gitter = l.fenster->Rahmengitter();
        Datenmenge& t = l.fenster->TFRahmen();
        // Makes the cell current and opens its editor, as in gitterspaltenUndEditoren, but for any
        // row.
        const auto oeffne = [&](int zeile, const QString& feld) -> QWidget* {
            const QModelIndex i = gitter->model()->index(zeile, spalte(feld));
            gitter->setCurrentIndex(i);
            gitter->edit(i);
            return gitter->indexWidget(i);
        };

        auto* modell = qobject_cast<QLineEdit*>(oeffne(0, u"Modell"_s));
        QVERIFY(modell);
        modell->end(false);
        QTest::keyClicks(modell, u" SL"_s);
        // Return closes the editor and puts its value into the data set, which stays in edit mode
        // without posting.
        QTest::keyClick(modell, Qt::Key_Return);
        QCOMPARE(gitter->indexWidget(gitter->model()->index(0, spalte(u"Modell"_s))), nullptr);
        QCOMPARE(gitter->currentIndex().row(), 0);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(t.text(u"Modell"_s), u"Corsa SL"_s);

        // Down: the value is taken, the grid moves on and leaving the row posts it.
        auto* hoehe = qobject_cast<QLineEdit*>(oeffne(0, u"Rahmenhoehe"_s));
        hoehe->selectAll();
        QTest::keyClicks(hoehe, u"561"_s);
        // Down leaves the editor and moves to row 1 in the same column. Leaving row 0 posts both
        // changes to it: Modell "Corsa SL" and Rahmenhoehe "561".
        QTest::keyClick(hoehe, Qt::Key_Down);
        QCOMPARE(gitter->currentIndex().row(), 1);
        QCOMPARE(gitter->currentIndex().column(), spalte(u"Rahmenhoehe"_s));
        QCOMPARE(t.aktuelleZeile(), 1);
        QCOMPARE(t.zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(l.gespeichert(u"Modell"_s).first(), u"Corsa SL"_s);
        QCOMPARE(l.gespeichert(u"Rahmenhoehe"_s).first(), u"561"_s);

        // Up from the type list and from the notes box.
        auto* typ = qobject_cast<QComboBox*>(oeffne(2, u"Typ"_s));
        // Up from the type editor in row 2 moves to row 1 without changing row 2's stored type.
        QTest::keyClick(typ, Qt::Key_Up);
        QCOMPARE(gitter->currentIndex().row(), 1);
        QCOMPARE(l.gespeichert(u"Typ"_s)[2], u"Rennrad"_s);

        auto* notizen = qobject_cast<QPlainTextEdit*>(oeffne(1, u"Notizen"_s));
        QTest::keyClicks(notizen, u"Zeile 1"_s);
        // Shift+Return adds a line break in the note, and a plain Return then closes the editor
        // with both lines.
        QTest::keyClick(notizen, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(notizen, u"Zeile 2"_s);
        QTest::keyClick(notizen, Qt::Key_Return);
        QCOMPARE(gitter->indexWidget(gitter->model()->index(1, spalte(u"Notizen"_s))), nullptr);
        QCOMPARE(t.text(u"Notizen"_s), u"Zeile 1\nZeile 2"_s);

        // The navigator's post takes an open cell editor's text first.
        auto* hersteller = qobject_cast<QLineEdit*>(oeffne(1, u"Hersteller"_s));
        hersteller->selectAll();
        QTest::keyClicks(hersteller, u"Trailwerk"_s);
        // Speichern on the table navigator takes the open Hersteller editor's text first, then
        // posts row 1 together with its note.
        l.klicke(l.fenster->NavigatorTabelle(), Knopf::Speichern);
        QCOMPARE(l.gespeichert(u"Hersteller"_s)[1], u"Trailwerk"_s);
        QCOMPARE(l.gespeichert(u"Notizen"_s)[1], u"Zeile 1\nZeile 2"_s);
        QCOMPARE(l.meldungen.eintraege().size(), 0);
    }

    // The search result can be looked at, not changed.
    void suchergebnisIstSchreibgeschuetzt()
    {
        Lauf l;
        QVERIFY(l.zeige());
        // Search 0 with a frame height of 567.8 finds two rows and switches to the Tabelle page.
        QVERIFY(l.fenster->zeigeSuchergebnis(0, {{Suchfeld::rh, 567.8}}));
        QCOMPARE(l.fenster->TFQuery().anzahl(), 2);
        QCOMPARE(l.seiten()->currentWidget()->objectName(), u"Tabelle"_s);

        // On both navigators every button that changes data is disabled, while moving still works.
        for (Datennavigator* nav : {l.fenster->NavigatorEingabe(), l.fenster->NavigatorTabelle()}) {
            for (Knopf k : {Knopf::Einfuegen, Knopf::Loeschen, Knopf::Bearbeiten, Knopf::Speichern, Knopf::Abbrechen})
                QVERIFY2(!nav->knopf(k)->isEnabled(), qPrintable(Datennavigator::Hinweis(k)));
            QVERIFY(nav->knopf(Knopf::Naechster)->isEnabled());
        }

        // the form
        l.seiten()->setCurrentIndex(0);
        QLineEdit* hoehe = l.feld(u"Rahmenhoehe"_s);
        QVERIFY(hoehe->isReadOnly());
        hoehe->setFocus();
        // The read-only field ignores the typed 9 and keeps its value.
        QTest::keyClicks(hoehe, u"9"_s);
        QCOMPARE(hoehe->text(), u"560.00"_s);
        QVERIFY(!l.kind<QComboBox>(u"Typ"_s)->isEnabled());
        QVERIFY(l.kind<QPlainTextEdit>(u"Notizen"_s)->isReadOnly());

        // the grid
        l.seiten()->setCurrentIndex(1);
        QTableView* gitter = l.fenster->Rahmengitter();
        const QModelIndex zelle = gitter->model()->index(0, spalte(u"Hersteller"_s));
        gitter->setCurrentIndex(zelle);
        // No editor opens in the read-only grid.
        gitter->edit(zelle);
        QCOMPARE(gitter->indexWidget(zelle), nullptr);
        // a change that reaches the data set anyway is refused with its message
        QVERIFY(!gitter->model()->setData(zelle, u"X"_s));
        QCOMPARE(l.arten(), QList<AufgezeichneteMeldungen::Art>{AufgezeichneteMeldungen::Art::Fehler});
        QVERIFY(l.meldungen.eintraege().last().text.contains(u"schreibgeschützt"_s));

        // the picture command, so no picture lands on the wrong frame
        l.meldungen.leeren();
        // The file choice has an answer ready, but the button never asks for it: no call is made
        // and an information message is shown. The stored maker is unchanged.
        l.auswahl.antwort = u"/gibt/es/nicht.bmp"_s;
        QTest::mouseClick(l.kind<QPushButton>(u"btnBildHolen"_s), Qt::LeftButton);
        QCOMPARE(l.auswahl.aufrufe, 0);
        QCOMPARE(l.arten(), QList<AufgezeichneteMeldungen::Art>{AufgezeichneteMeldungen::Art::Information});
        QCOMPARE(l.meldungen.eintraege().last().text,
                 u"Im Suchergebnis kann kein Bild gespeichert werden. Bitte öffnen Sie dazu die Rahmen-Datenbank."_s);
        QCOMPARE(l.gespeichert(u"Hersteller"_s).first(), u"Brenner"_s);
    }

    // "Rahmen &Datenbank" after a search: all frames again, on page "Eingabe", editable.
    void katalogNachSuche()
    {
        Lauf l;
        // The model tester turns any broken model rule into a test failure while the window
        // switches between catalogue and search.
        QAbstractItemModelTester tester(l.fenster->DSFRahmen().modell(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(l.zeige());
        // The catalogue's current record before the searches is E-5.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Letzter);
        // Search 3 finds no rows, so the status line counts 0 and the form is empty.
        QVERIFY(l.fenster->zeigeSuchergebnis(3, {}));
        QCOMPARE(l.fenster->TFQuery().anzahl(), 0);
        QCOMPARE(l.fenster->statustext(), u"Suchergebnis (schreibgeschützt): 0 Rahmen gefunden"_s);
        QVERIFY(l.feld(u"BestNr"_s)->text().isEmpty());
        QVERIFY(l.fenster->zeigeSuchergebnis(0, {}));
        QCOMPARE(l.fenster->abfragetext(), u"SELECT * FROM frahmen.db WHERE ( Typ = \"Rennrad\" )"_s);
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"A-1"_s);

        // Opening the catalogue again closes the query, returns to the Eingabe page with all five
        // rows, and makes the form and navigator editable. The table's record is still E-5, and
        // the last query text stays for the frame list.
        QVERIFY(l.zeige());
        QVERIFY(!l.fenster->istSuchergebnis());
        QVERIFY(!l.fenster->TFQuery().istOffen());
        QCOMPARE(l.seiten()->currentWidget()->objectName(), u"Eingabe"_s);
        QCOMPARE(l.fenster->Rahmengitter()->model()->rowCount(), 5);
        QCOMPARE(l.fenster->statustext(), u"Rahmen-Datenbank: 5 Rahmen"_s);
        // the table kept its record
        QCOMPARE(l.feld(u"BestNr"_s)->text(), u"E-5"_s);
        QVERIFY(!l.feld(u"BestNr"_s)->isReadOnly());
        QVERIFY(l.kind<QComboBox>(u"Typ"_s)->isEnabled());
        QVERIFY(l.fenster->NavigatorEingabe()->knopf(Knopf::Einfuegen)->isEnabled());
        QVERIFY(l.fenster->Rahmengitter()->isColumnHidden(spalte(u"Zaehler"_s)));
        // the last search's text stays for the frame list
        QCOMPARE(l.fenster->abfragetext(), u"SELECT * FROM frahmen.db WHERE ( Typ = \"Rennrad\" )"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // "Bild &holen": a bitmap into the current record, posted.
    void bildHolen()
    {
        // The test writes a real 64×48 blue BMP into a temporary directory to load.
        Lauf l;
        QTemporaryDir d;
        const QString bmp = d.filePath(u"rahmen.bmp"_s);
        QImage blau(64, 48, QImage::Format_RGB32);
        blau.fill(Qt::blue);
        QVERIFY(blau.save(bmp, "BMP"));
        QVERIFY(l.zeige());
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
        auto* holen = l.kind<QPushButton>(u"btnBildHolen"_s);

        // cancelled: nothing changes
        QTest::mouseClick(holen, Qt::LeftButton);
        // With no answer set, the file choice is cancelled. Its title, filter and default
        // extension are checked, and row 1 (B-2) still has no picture.
        QCOMPARE(l.auswahl.aufrufe, 1);
        QCOMPARE(l.auswahl.zuletzt.titel, u"Bild..."_s);
        QCOMPARE(l.auswahl.zuletzt.filter, u"Bitmap Dateien (*.BMP *.bmp)"_s);
        QCOMPARE(l.auswahl.zuletzt.standardendung, u"BMP"_s);
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Anzeigen);
        QVERIFY(l.gespeichertesBild(1).isEmpty());

        // chosen: stored as BMP bytes and posted, with what was typed meanwhile
        l.feld(u"Modell"_s)->setFocus();
        // Text typed before the picture command is posted along with the picture.
        QTest::keyClicks(l.feld(u"Modell"_s), u" 29"_s);
        l.auswahl.antwort = bmp;
        QTest::mouseClick(holen, Qt::LeftButton);
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Anzeigen);
        // The stored bytes decode as the chosen 64×48 blue bitmap, and the widget shows the same
        // size. The busy cursor has been removed again.
        const QImage gespeichert = BildAusBmp(l.gespeichertesBild(1));
        QCOMPARE(gespeichert.size(), QSize(64, 48));
        QCOMPARE(gespeichert.pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(l.gespeichert(u"Modell"_s)[1], u"Gams 29"_s);
        QCOMPARE(l.bild()->bild().size(), QSize(64, 48));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // not a bitmap: a clear message, nothing changed
        for (const QByteArray& inhalt : {QByteArray("kein Bild"), QByteArray()}) {
            // A text file and an empty file, both named .bmp, each give one problem message naming
            // the file.
            QFile falsch(d.filePath(u"falsch.bmp"_s));
            QVERIFY(falsch.open(QIODevice::WriteOnly | QIODevice::Truncate));
            falsch.write(inhalt);
            falsch.close();
            l.auswahl.antwort = falsch.fileName();
            QTest::mouseClick(holen, Qt::LeftButton);
            QCOMPARE(l.meldungen.eintraege().size(), 1);
            QCOMPARE(l.meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Problem);
            QVERIFY(l.meldungen.eintraege().first().text.contains(u"falsch.bmp"_s));
            l.meldungen.leeren();
        }
        QImage png(8, 8, QImage::Format_RGB32);
        png.fill(Qt::green);
        QVERIFY(png.save(d.filePath(u"getarnt.bmp"_s), "PNG"));
        // A PNG saved under a .bmp name is refused with one problem message. Row 1 keeps its
        // earlier 64×48 picture and no busy cursor is left.
        l.auswahl.antwort = d.filePath(u"getarnt.bmp"_s);
        QTest::mouseClick(holen, Qt::LeftButton);
        QCOMPARE(l.arten(), QList<AufgezeichneteMeldungen::Art>{AufgezeichneteMeldungen::Art::Problem});
        QCOMPARE(BildAusBmp(l.gespeichertesBild(1)).size(), QSize(64, 48));
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // "Bild einpassen" and "autom. Darstellung", with the first click that leaves
    // automatic display on.
    void bilddarstellung()
    {
        Lauf l;
        QVERIFY(l.zeige());
        Datenbild* bild = l.bild();
        // A-1's picture is shown at start, with automatic display and stretching both on.
        QVERIFY(bild->automatisch());
        QVERIFY(bild->strecken());
        QVERIFY(bild->istAngezeigt());
        QCOMPARE(bild->bild().size(), QSize(40, 30));

        auto* strecken = l.kind<QCheckBox>(u"Bildstrecken"_s);
        QTest::mouseClick(strecken, Qt::LeftButton);
        QVERIFY(!bild->strecken());
        QTest::mouseClick(strecken, Qt::LeftButton);
        QVERIFY(bild->strecken());

        auto* autoDarst = l.kind<QCheckBox>(u"autoDarst"_s);
        // The checkbox starts unchecked while automatic display is already on. The first click
        // only checks it and display stays automatic; the second click switches automatic display
        // off.
        QTest::mouseClick(autoDarst, Qt::LeftButton);
        QVERIFY(autoDarst->isChecked());
        QVERIFY(bild->automatisch());
        QTest::mouseClick(autoDarst, Qt::LeftButton);
        QVERIFY(!autoDarst->isChecked());
        QVERIFY(!bild->automatisch());

        // Now a record's picture is read only on a double click.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
        // After moving away and back, A-1's picture is not read. A double click reads it and then
        // opens the picture command, which is cancelled here and leaves the record in display
        // mode.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Erster);
        QVERIFY(!bild->istAngezeigt());
        QVERIFY(bild->bild().isNull());
        QTest::mouseDClick(bild, Qt::LeftButton, {}, bild->rect().center());
        QVERIFY(bild->istAngezeigt());
        QCOMPARE(bild->bild().size(), QSize(40, 30));
        QCOMPARE(l.auswahl.aufrufe, 1); // then the picture dialog, here cancelled
        QCOMPARE(l.fenster->TFRahmen().zustand(), Datenmenge::Zustand::Anzeigen);

        // With automatic display on again, moving to B-2 displays the record at once. B-2 has no
        // picture.
        QTest::mouseClick(autoDarst, Qt::LeftButton);
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
        QVERIFY(bild->istAngezeigt());
        QVERIFY(bild->bild().isNull()); // that frame has no picture
    }

    // A table that cannot be opened is reported, and the window stays hidden.
    void tabelleNichtVerfuegbar_data()
    {
        // Three cases: no file at all, an empty file, and a file of non-database bytes.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("fehlt") << QByteArray() << false;
        QTest::newRow("leer") << QByteArray() << true;
        // sizeof minus 1 drops only the trailing terminator. The length keeps the embedded zero
        // bytes, which a plain C-string constructor would cut off at the first zero.
        static const char kaputt[] = "Paradox\x03\x00\x00 kein SQLite";
        QTest::newRow("kaputt") << QByteArray(kaputt, sizeof kaputt - 1) << true;
    }

    void tabelleNichtVerfuegbar()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, vorhanden);
        Katalogumgebung u;
        const QString pfad = u.programm.filePath(u"Frahmen.DB"_s);
        if (vorhanden) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        }
        QString erwartet;
        // The expected text comes from opening the table through the alias directly and catching
        // the table error. The window's single error message must match it word for word.
        try {
            Tabelle::OeffnenUeberAlias(u.aliase, u"FRahmen"_s, u"Frahmen.DB"_s);
        } catch (const Tabellenfehler& e) {
            erwartet = e.text();
        }
        QVERIFY(!erwartet.isEmpty());

        AufgezeichneteMeldungen& meldungen = u.meldungen;
        TfrmFDatenbank fenster(u.dienste);
        QVERIFY(!fenster.zeigeKatalog());
        QVERIFY(!fenster.isVisible());
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Fehler);
        QCOMPARE(meldungen.eintraege().first().text, erwartet);
        // Every navigator button stays disabled when there is no table.
        for (int k = 0; k < Datennavigator::AnzahlKnoepfe; ++k)
            QVERIFY(!fenster.NavigatorEingabe()->knopf(static_cast<Knopf>(k))->isEnabled());

        // Neither the search nor the picture command nor a second try crashes.
        QVERIFY(!fenster.zeigeSuchergebnis(0, {{Suchfeld::rh, 560.0}}));
        // The search, the picture command and a second show together add two more messages. The
        // window stays hidden.
        fenster.btnBildHolenClick();
        QVERIFY(!fenster.zeigeKatalog());
        QCOMPARE(meldungen.eintraege().size(), 3);
        QVERIFY(!fenster.isVisible());
        // A file that already exists is left exactly as it was written.
        if (vorhanden) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QCOMPARE(datei.readAll(), inhalt); // the file stays as it was
        }
    }

    // "&Beenden" hides the window; what was typed is posted, not lost.
    void beenden()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QVERIFY(l.fenster->isVisible());
        QLineEdit* modell = l.feld(u"Modell"_s);
        modell->setFocus();
        modell->end(false);
        QTest::keyClicks(modell, u" SL"_s);
        // Beenden posts the pending " SL" before hiding the window. Showing the window again still
        // shows the posted text.
        l.fenster->Action_Beenden_FDatenbank()->trigger();
        QVERIFY(!l.fenster->isVisible());
        QCOMPARE(l.gespeichert(u"Modell"_s).first(), u"Corsa SL"_s);
        QVERIFY(l.zeige());
        QVERIFY(l.fenster->isVisible());
        QCOMPARE(modell->text(), u"Corsa SL"_s);
    }
};

QTEST_MAIN(TestFrmFDatenbank)
#include "tst_frmfdatenbank.moc"
