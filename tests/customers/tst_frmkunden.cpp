// The customer window: three pages on one data source, the search as you type
// on the four indexes, "&Daten einlesen" into the main window, odd texts, and a
// customer table that is missing, damaged or write-protected.

#include "customers/frmkunden.h"
#include "customers/kundenabgleich.h"
#include "customers/kundenuebernahme.h"
#include "main_window/frmveloka.h"
#include "platform/datengitter.h"
#include "platform/kategoriepanel.h"
#include "platform/navigator.h"
#include "platform/radiogruppe.h"
#include "platform/svgansicht.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/ereignisse.h"
#include "testhilfen/testdienste.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Kundenabgleich::Kundensatz;
using Art = AufgezeichneteMeldungen::Art;
using Knopf = Datennavigator::Knopf;

namespace {

// Every table step in these tests takes the customer schema from here: its file name, field names
// and field sizes.
const Tabellenschema& schema()
{
    return Tabellenschema::KDaten();
}

// A customer whose entries are those of a complete calculation: road bike,
// Profi/Amateur, male, and the measurements of the main window's example.
Kundensatz kunde(const QString& name, const QString& vorname = {}, const QString& plz = {}, const QString& wohnort = {},
                 const QString& rahmen = u"0"_s)
{
    Kundensatz k;
    k[KDatenSpalte::Name] = name;
    k[KDatenSpalte::Fahrstil] = u"0"_s;
    k[KDatenSpalte::Geschlecht] = u"1"_s;
    k[KDatenSpalte::Rahmen] = rahmen;
    k[KDatenSpalte::Koerpergroesse] = u"1800"_s;
    k[KDatenSpalte::Armlaenge] = u"650"_s;
    k[KDatenSpalte::Unterarmlaenge] = u"350"_s;
    k[KDatenSpalte::Innenbeinlaenge] = u"860"_s;
    k[KDatenSpalte::Rumpflaenge] = u"600"_s;
    k[KDatenSpalte::Schulterbreite] = u"400"_s;
    k[KDatenSpalte::Oberschlaenge] = u"450"_s;
    k[KDatenSpalte::Unterschlaenge] = u"440"_s;
    k[KDatenSpalte::Namen] = name;
    k[KDatenSpalte::Vorname] = vorname;
    k[KDatenSpalte::PLZ] = plz;
    k[KDatenSpalte::Wohnort] = wohnort;
    return k;
}

Kundensatz mit(Kundensatz k, KDatenSpalte::Spalte spalte, const QString& wert)
{
    // Takes the record by value and returns the changed copy, so calls can nest, as in
    // mit(mit(kunde(...), ...), ...).
    k[spalte] = wert;
    return k;
}

// In the order of their Zaehler, which is none of the search orders.
const QList<Kundensatz>& beispiel()
{
    // Built once for the whole run, so Lauf can take its address as the default table content.
    // Rows 0, 1 and 2 are Zander, Müller and mahler, and the tests that work by row number rely on
    // this order.
    static const QList<Kundensatz> k{
        kunde(u"Zander"_s, u"Petra"_s, u"80331"_s, u"München"_s, u"0"_s),
        kunde(u"Müller"_s, u"Jürgen"_s, u"28195"_s, u"Bremen"_s, u"4"_s),
        kunde(u"mahler"_s, u"Grete"_s, u"01067"_s, u"Dresden"_s, u"1"_s),
        kunde(u"Möller"_s, u"Ole"_s, u"24103"_s, u"Kiel"_s, u"2"_s),
        kunde(u"Münch"_s, u"Ömer"_s, u"50667"_s, u"Köln"_s, u"3"_s),
        kunde(u"Albers"_s, u"Anke"_s, u"10115"_s, u"Berlin"_s, u"5"_s),
        kunde(u"Özdemir"_s, u"Ayşe"_s, u"70173"_s, u"Stuttgart"_s, u"0"_s),
    };
    return k;
}

void LegeKundenAn(const QString& verzeichnis, const QList<Kundensatz>& kunden)
{
    // Creates the table file first, then opens it and fills it with one INSERT per customer.
    ErzeugeTabellendatei(QDir(verzeichnis).filePath(schema().dateiname), schema());
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, schema().dateiname);
    QStringList felder;
    QStringList platzhalter;
    // The loop starts at Name, so the record number column is left out of the insert.
    for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s) {
        felder << SqlBezeichner(schema().felder[s].name);
        platzhalter << u"?"_s;
    }
    const QString sql = u"INSERT INTO KDaten (%1) VALUES (%2)"_s.arg(felder.join(u", "_s), platzhalter.join(u", "_s));
    // All inserts run inside one transaction of the table.
    tabelle->inTransaktion([&] {
        for (const Kundensatz& k : kunden) {
            QVariantList werte;
            for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s)
                werte << (k[s].isEmpty() ? QVariant() : QVariant(k[s]));
            tabelle->ausfuehren(sql, werte);
        }
    });
}

QByteArray dateiinhalt(const QString& pfad)
{
    QFile datei(pfad);
    // A missing or unreadable file reads as an empty byte array, which the tests compare with the
    // contents taken earlier.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Types as a keyboard does: one key per character, an emoji being one character.
void tippe(QWidget* ziel, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate is sent together with the low one after it, so "🚲 V" makes three key
        // events, not four. A lone high surrogate at the end is sent alone.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Key_unknown with a text makes the widget take the text as typed input, so each key goes
        // through the widget's own input handling, including its length limit.
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Types into a grid as a keyboard does: the first key opens the cell's editor,
// which takes the rest.
void tippeInsGitter(QTableView* gitter, const QString& text)
{
    // The focus widget is read after the first key, because only then does the cell editor exist
    // and hold the focus.
    tippe(gitter, text.left(1));
    tippe(QApplication::focusWidget(), text.mid(1));
}

void loescheText(QLineEdit* feld)
{
    // Puts the cursor at the end, so each Backspace removes one character and the field sees one
    // deletion per key until it is empty.
    feld->end(false);
    while (!feld->text().isEmpty())
        QTest::keyClick(feld, Qt::Key_Backspace);
}

QStringList alsListe(const TFahrerdaten& d)
{
    // Flattens the entries into one fixed order, so two entry sets compare with a single QCOMPARE
    // and a mismatch shows the field.
    return {QString::fromStdString(d.Name),
            QString::number(d.Fahrstil),
            QString::number(d.Geschlecht),
            QString::number(d.Rahmentyp),
            QString::fromStdString(d.Koerpergroesse),
            QString::fromStdString(d.Armlaenge),
            QString::fromStdString(d.Unterarmlaenge),
            QString::fromStdString(d.Innenbeinlaenge),
            QString::fromStdString(d.Rumpflaenge),
            QString::fromStdString(d.Schulterbreite),
            QString::fromStdString(d.Oberschlaenge),
            QString::fromStdString(d.Unterschlaenge)};
}

// The entries of the fixture's customers, as the main window holds them.
TFahrerdaten beispielEintraege()
{
    // Same codes and measurements as kunde() under the name Vorher, so reading kunde(u"Vorher")
    // gives the main window exactly these entries.
    TFahrerdaten d;
    d.Name = "Vorher";
    d.Fahrstil = 0;
    d.Geschlecht = 1;
    d.Rahmentyp = 0;
    d.Koerpergroesse = "1800";
    d.Armlaenge = "650";
    d.Unterarmlaenge = "350";
    d.Innenbeinlaenge = "860";
    d.Rumpflaenge = "600";
    d.Schulterbreite = "400";
    d.Oberschlaenge = "450";
    d.Unterschlaenge = "440";
    return d;
}

// One program run: the customer table in the program directory (none when
// `kunden` is null), the main window and the customer window over it.
struct Lauf {
    // The table is written before either window is built, so both open the filled file. A null
    // pointer leaves the program directory without a table.
    explicit Lauf(const QList<Kundensatz>* kunden = &beispiel())
    {
        if (kunden)
            LegeKundenAn(umgebung.programm.path(), *kunden);
        haupt = std::make_unique<TfrmVELOKA>(umgebung.dienste, parameter);
        fenster = std::make_unique<TfrmKunden>(umgebung.dienste);
        // Links the customer window to the main window that "&Daten einlesen" and the transfer
        // work on.
        fenster->setzeHauptfenster(haupt.get());
    }

    // As "&Kunden Datenbank" shows it, active so that its fields take the focus.
    bool zeige() const
    {
        // Shows the window without blocking and returns false if it does not become active; the
        // tests turn that into a failure.
        fenster->zeigeNichtModal();
        return QTest::qWaitForWindowActive(fenster.get());
    }

    // Finds a child of the customer window by object name, or null if there is none.
    template <class T = QWidget> T* kind(const QString& name) const { return fenster->findChild<T*>(name); }
    QLineEdit* feld(KDatenSpalte::Spalte spalte) const
    {
        // Null for a control that is not a line edit, such as the remark memo or a radio group.
        return qobject_cast<QLineEdit*>(fenster->steuerelement(spalte));
    }
    QWidget* seite() const { return fenster->TabbedNotebook1()->currentWidget(); }
    Datenmenge& daten() const { return fenster->TKDaten(); }
    QString aktuell(KDatenSpalte::Spalte spalte = KDatenSpalte::Name) const
    {
        // Reads from the data set, not from the form, so it gives the record the data set is on.
        return daten().wertIn(daten().aktuelleZeile(), spalte).toString();
    }

    void klicke(Datennavigator* navigator, Knopf k) const
    {
        QToolButton* b = navigator->knopf(k);
        // A disabled button fails with the button's hint, instead of a click that does nothing.
        QVERIFY2(b->isEnabled(), qPrintable(Datennavigator::Hinweis(k)));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // One field of every record as the file holds it now, read on a connection of its own.
    QStringList gespeichert(KDatenSpalte::Spalte spalte) const
    {
        // A fresh data set reads only what has been posted, so an edit still open in the window
        // does not show here.
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(umgebung.programm.path(), schema().dateiname));
        QStringList werte;
        for (int z = 0; z < dm.anzahl(); ++z)
            werte << dm.wertIn(z, spalte).toString();
        return werte;
    }

    QString sichtbareZeichnung() const
    {
        QStringList sichtbar;
        // Lists every main-window drawing that is not hidden; the tests expect exactly one name
        // back.
        for (const QString& n : {u"rennrad_zn"_s, u"mtb_zn"_s, u"trekking_zn"_s})
            if (!haupt->findChild<TSvgAnsicht*>(n)->isHidden())
                sichtbar << n;
        return sichtbar.join(u", "_s);
    }

    QList<Art> arten() const
    {
        // The kinds of all recorded messages in arrival order, so one compare checks both their
        // number and their kinds.
        QList<Art> a;
        for (const auto& e : umgebung.meldungen.eintraege())
            a << e.art;
        return a;
    }

    // Members are built in declaration order, so the services exist before the constructor body
    // runs. They are destroyed in reverse, fenster first, then haupt, and the services last.
    Testdienste umgebung;
    AufgezeichneteMeldungen& meldungen = umgebung.meldungen;
    TBerechnungsParameter parameter;
    std::unique_ptr<TfrmVELOKA> haupt;
    std::unique_ptr<TfrmKunden> fenster;
};

QStringList spaltentitel(const QTableView* gitter)
{
    QStringList titel;
    const QHeaderView* kopf = gitter->horizontalHeader();
    for (int v = 0; v < kopf->count(); ++v) {
        // Walks the sections in visual order and maps each one to its model column, so moved
        // columns are listed where they are shown and hidden ones are skipped.
        const int s = kopf->logicalIndex(v);
        if (!kopf->isSectionHidden(s))
            titel << gitter->model()->headerData(s, Qt::Horizontal).toString();
    }
    return titel;
}

} // namespace

class TestFrmKunden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UmleitenDerKonfiguration(); }
    // Runs after every test function. A busy cursor left set is application-wide and would carry
    // over into the next test.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // --- the window as the design draws it ----------------------------------

    void aufbau()
    {
        Lauf l;
        TfrmKunden& f = *l.fenster;
        QCOMPARE(f.objectName(), u"frmKunden"_s);
        QCOMPARE(f.windowTitle(), u"Kunden-Datenbank..."_s);
        QCOMPARE(f.TKDaten().objectName(), u"TKDaten"_s);
        QCOMPARE(f.DSKDaten().objectName(), u"DSKDaten"_s);
        // Building the window records no message when the table is there.
        QVERIFY(l.meldungen.eintraege().isEmpty());

        QTabWidget* seiten = f.TabbedNotebook1();
        // Three pages, each with its object name as the tab text plus three dots.
        QCOMPARE(seiten->count(), 3);
        const QStringList seitennamen{u"Eingabe"_s, u"Tabelle"_s, u"Suchen"_s};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seiten->widget(i)->objectName(), seitennamen[i]);
            QCOMPARE(seiten->tabText(i), seitennamen[i] + u"..."_s);
        }
        // The window starts on the third page, the search page.
        QCOMPARE(l.seite()->objectName(), u"Suchen"_s);

        const struct {
            QAction* aktion;
            QString name;
            QString text;
            QString hinweis;
        } aktionen[] = {
            {f.Action_Beenden(), u"Action_Beenden"_s, u"&Beenden"_s, u"Fenster Kunden-Datenbank wird geschlossen..."_s},
            {f.Action_Daten_einlesen(), u"Action_Daten_einlesen"_s, u"&Daten einlesen"_s,
             u"Aktueller Kunden-Datensatz wird in Berechnungsformular eingelesen..."_s},
            {f.action_Kundenstammblatt(), u"action_Kundenstammblatt"_s, u"&Drucken"_s, u"Drucke Kundenstammblatt..."_s},
        };
        // Each action sits on the customer tool bar with its name, text, hint and an icon.
        auto* leiste = l.kind<QToolBar>(u"ToolBarKunden"_s);
        QVERIFY(leiste);
        for (const auto& a : aktionen) {
            QCOMPARE(a.aktion->objectName(), a.name);
            QCOMPARE(a.aktion->text(), a.text);
            QCOMPARE(a.aktion->toolTip(), a.hinweis);
            QVERIFY(!a.aktion->icon().isNull());
            QVERIFY(leiste->actions().contains(a.aktion));
        }

        // Captions, with their fields as buddies.
        const std::pair<const char16_t*, const char16_t*> beschriftung[] = {
            {u"eNamen", u"Name:"},
            {u"eKoerpergroesse", u"Körpergröße:"},
            {u"eArmlaenge", u"Armlänge:"},
            {u"eUnterarmlaenge", u"Unterarmlänge:"},
            {u"eInnenbeinlaenge", u"Innenbeinlänge:"},
            {u"eRumpflaenge", u"Rumpflänge:"},
            {u"eSchulterbreite", u"Schulterbreite:"},
            {u"eOberschenkellaenge", u"Oberschenkellänge:"},
            {u"eUnterschenkellaenge", u"Unterschenkellänge:"},
            {u"eName", u"Namen"},
            {u"eVorname", u"Vorname"},
            {u"eStrasse", u"Strasse"},
            {u"ePLZ", u"PLZ / "},
            {u"eWohnort", u"Wohnort"},
            {u"eTelefon", u"Telefon"},
            {u"eTelefax", u"Telefax"},
            {u"eEmail", u"E-mail"},
            {u"Bemerkung", u"Bemerkung"},
            {u"SName", u"Suche Name:"},
            {u"SVorname", u"Suche Vorname:"},
            {u"SPLZ", u"Suche PLZ:"},
            {u"SWohnort", u"Suche Wohnort:"},
        };
        QMap<QWidget*, QString> texte;
        // Maps each labelled control to its caption, so each field's caption is found through the
        // label's buddy rather than by the label's name.
        for (QLabel* label : f.findChildren<QLabel*>())
            if (label->buddy())
                texte[label->buddy()] = label->text();
        for (const auto& [name, text] : beschriftung) {
            QWidget* feld = l.kind(QString::fromUtf16(name));
            QVERIFY2(feld, qPrintable(QString::fromUtf16(name)));
            QCOMPARE(texte.value(feld), QString::fromUtf16(text));
        }
        // Each measurement field has a unit label whose name is mm plus the measurement.
        for (const QString& mass :
             {u"Koerpergroesse"_s, u"Armlaenge"_s, u"Unterarmlaenge"_s, u"Innenbeinlaenge"_s, u"Rumpflaenge"_s,
              u"Schulterbreite"_s, u"Oberschenkellaenge"_s, u"Unterschenkellaenge"_s})
            QCOMPARE(l.kind<QLabel>(u"mm"_s + mass)->text(), u"mm"_s);
        QCOMPARE(l.kind<TKategoriePanel>(u"Adressdaten"_s)->titel(), u"Adressdaten..."_s);
        // The address panel also holds the remark field.
        QVERIFY(l.kind<TKategoriePanel>(u"Adressdaten"_s)->isAncestorOf(l.kind(u"Bemerkung"_s)));

        const struct {
            QString name;
            QString titel;
            QStringList items;
            int spalten;
        } gruppen[] = {
            {u"Radio_Fahrstil"_s, u"Fahrstil:"_s, {u"Profi/Amateur"_s, u"Hobby"_s, u"gelegentlich"_s}, 1},
            {u"Radio_Geschlecht"_s, u"Geschlecht:"_s, {u"weiblich"_s, u"männlich"_s}, 1},
            {u"Radio_Rahmen"_s,
             u"Rahmen:"_s,
             {u"Rennrad"_s, u"MTB"_s, u"MTB Federgabel"_s, u"Fullsuspension MTB"_s, u"Sport-Tourenbike"_s,
              u"Trekking- o. Reiserad"_s},
             2},
        };
        // The item order is the code stored in the table: for the frame group Rennrad is 0 and
        // Trekking- o. Reiserad is 5, laid out in two columns.
        for (const auto& g : gruppen) {
            auto* gruppe = l.kind<TRadiogruppe>(g.name);
            QVERIFY2(gruppe, qPrintable(g.name));
            QCOMPARE(gruppe->title(), g.titel);
            QCOMPARE(gruppe->items(), g.items);
            QCOMPARE(gruppe->spalten(), g.spalten);
        }

        // Red name, bold red search fields.
        const QColor rot(Qt::red);
        // Only the text colour marks the name field; it keeps normal weight, while the four search
        // fields are red and bold.
        QCOMPARE(l.feld(KDatenSpalte::Name)->palette().color(QPalette::Active, QPalette::Text), rot);
        QVERIFY(!l.feld(KDatenSpalte::Name)->font().bold());
        for (QLineEdit* suche : {f.SName(), f.SVorname(), f.SPLZ(), f.SWohnort()}) {
            QCOMPARE(suche->palette().color(QPalette::Active, QPalette::Text), rot);
            QVERIFY(suche->font().bold());
        }

        // Any text up to the field's size: no key filter, no check of its own.
        for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s) {
            QWidget* w = f.steuerelement(static_cast<KDatenSpalte::Spalte>(s));
            QVERIFY2(w, qPrintable(schema().felder[s].name));
            if (auto* zeile = qobject_cast<QLineEdit*>(w)) {
                QCOMPARE(zeile->maxLength(), schema().felder[s].groesse);
                QCOMPARE(zeile->validator(), nullptr);
            }
        }
        QVERIFY(qobject_cast<QPlainTextEdit*>(f.steuerelement(KDatenSpalte::Bemerkung)));
        // "&Daten einlesen" puts the focus on these.
        for (const Kundenabgleich::Pflichtfeld& p : Kundenabgleich::Pflichtfelder())
            QCOMPARE(f.steuerelement(p.spalte)->objectName(), p.kundenfeld);

        // The client size of the design, centred on the screen at the first show.
        QVERIFY(l.zeige());
        // Checked after the first show, once the window has its final geometry.
        QCOMPARE(f.size(), QSize(607, 585));
        // The frame centre may lie up to six pixels, in Manhattan distance, from the centre of the
        // screen's available area.
        const QPoint abstand = f.frameGeometry().center() - f.screen()->availableGeometry().center();
        QVERIFY2(abstand.manhattanLength() <= 6, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
    }

    // Both grids: every field but Zaehler in table order under its title; the
    // code columns show their item and are edited with a radio group of the
    // form's items, the remark with a memo, the other fields with a text edit.
    void gitterspaltenUndEditoren()
    {
        Lauf l;
        QVERIFY(l.zeige());
        for (QTableView* gitter : {l.fenster->Kundengitter(), l.fenster->Suchgitter()}) {
            for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s) {
                QAbstractItemDelegate* d = gitter->itemDelegateForColumn(s);
                const QString name = schema().felder[s].name;
                // A column whose form control is a radio group must use the radio delegate, which
                // shows the item for the stored code. In row 0, Zander's frame code 0 shows as
                // Rennrad.
                if (auto* gruppe =
                        qobject_cast<TRadiogruppe*>(l.fenster->steuerelement(static_cast<KDatenSpalte::Spalte>(s)))) {
                    auto* radio = qobject_cast<RadiogruppenDelegat*>(d);
                    QVERIFY2(radio, qPrintable(name));
                    const QString code = gitter->model()->index(0, s).data().toString();
                    QCOMPARE(radio->displayText(code, {}), gruppe->items().value(code.toInt()));
                } else if (s == KDatenSpalte::Bemerkung) {
                    QVERIFY(qobject_cast<MemoDelegat*>(d));
                } else {
                    QVERIFY2(qobject_cast<TextDelegat*>(d), qPrintable(name));
                }
            }
        }

        // Müller's frame kind "4" in the grid of page "Tabelle...": its item,
        // chosen from the radio group in the cell.
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        QTableView* gitter = l.fenster->Kundengitter();
        // Row 1 is Müller, the second customer of the fixture, whose frame code is 4.
        const QModelIndex zelle = gitter->model()->index(1, KDatenSpalte::Rahmen);
        QCOMPARE(zelle.data().toString(), u"4"_s);
        gitter->setCurrentIndex(zelle);
        gitter->edit(zelle);
        // The open editor is a radio group set to the cell's code, laid out in two columns as on
        // the form.
        auto* gruppe = qobject_cast<TRadiogruppe*>(gitter->indexWidget(zelle));
        QVERIFY(gruppe);
        QCOMPARE(gruppe->itemIndex(), 4);
        QCOMPARE(gruppe->spalten(), 2);
        // Key 5 selects code 5; Down then moves to row 2, and the change is posted on the way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(l.daten().aktuelleZeile(), 2);
        // The file holds 5 for Müller, so the move posted the change and did not leave it only in
        // the grid.
        QCOMPARE(l.gespeichert(KDatenSpalte::Rahmen)[1], u"5"_s);
        QCOMPARE(l.kind<TRadiogruppe>(u"Radio_Rahmen"_s)->itemIndex(), 1); // mahler's MTB
        QVERIFY(l.meldungen.eintraege().isEmpty());

        QStringList titel;
        // Display titles of the fields from Name on, as both grids must show them.
        for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s)
            titel << schema().felder[s].anzeigename();
        // Titles spell umlauts that the field names write out: index 4, Koerpergroesse, shows as
        // Körpergröße.
        QCOMPARE(titel.mid(4, 2), (QStringList{u"Körpergröße"_s, u"Armlänge"_s}));
        // Both grids show exactly these titles in this order, so no column before Name may be
        // visible.
        for (QTableView* g : {l.fenster->Kundengitter(), l.fenster->Suchgitter()})
            QCOMPARE(spaltentitel(g), titel);
    }

    // --- one record on every page -------------------------------------------

    void alleSeitenZeigenDenselbenDatensatz_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("Navigator Eingabe") << u"Eingabe"_s;
        QTest::newRow("Gitter Tabelle") << u"Tabelle"_s;
        QTest::newRow("Navigator und Gitter Suchen") << u"Suchen"_s;
    }

    void alleSeitenZeigenDenselbenDatensatz()
    {
        QFETCH(QString, wie);
        Lauf l;
        // Checks the shared model's consistency through every move below; a broken model signal
        // fails the test.
        QAbstractItemModelTester tester(l.fenster->DSKDaten().modell(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(wie));
        // Each way ends on row 2, mahler: two Next clicks from row 0 on the input page, a click on
        // the third row of the table grid, or Last followed by a click in the search grid.
        if (wie == u"Eingabe"_s) {
            l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
            l.klicke(l.fenster->NavigatorEingabe(), Knopf::Naechster);
        } else if (wie == u"Tabelle"_s) {
            QTableView* gitter = l.fenster->Kundengitter();
            const QModelIndex z = gitter->model()->index(2, KDatenSpalte::Wohnort);
            QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, gitter->visualRect(z).center());
        } else {
            // Last first moves away from row 0, so ending on row 2 shows that the click moved the
            // record.
            l.klicke(l.fenster->NavigatorSuchen(), Knopf::Letzter);
            QTableView* gitter = l.fenster->Suchgitter();
            const QModelIndex z = gitter->model()->index(2, KDatenSpalte::Name);
            QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, gitter->visualRect(z).center());
        }
        // All pages share one data set, so the form, the radio group and both grids follow the
        // same current row.
        QCOMPARE(l.daten().aktuelleZeile(), 2);
        QCOMPARE(l.feld(KDatenSpalte::Name)->text(), u"mahler"_s);
        QCOMPARE(l.feld(KDatenSpalte::Wohnort)->text(), u"Dresden"_s);
        QCOMPARE(l.kind<TRadiogruppe>(u"Radio_Rahmen"_s)->itemIndex(), 1);
        for (QTableView* gitter : {l.fenster->Kundengitter(), l.fenster->Suchgitter()})
            QCOMPARE(gitter->currentIndex().row(), 2);
        // Row 2 of seven is neither the first nor the last, so every navigator enables both First
        // and Last.
        for (Datennavigator* nav :
             {l.fenster->NavigatorEingabe(), l.fenster->NavigatorTabelle(), l.fenster->NavigatorSuchen()}) {
            QVERIFY(nav->knopf(Knopf::Erster)->isEnabled());
            QVERIFY(nav->knopf(Knopf::Letzter)->isEnabled());
        }
    }

    // A new record left without a value typed is dropped, not stored empty.
    void unveraenderterNeuerDatensatzEntfaellt_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("Klick ins Gitter") << u"Gitter"_s;
        QTest::newRow("Navigator") << u"Navigator"_s;
    }

    void unveraenderterNeuerDatensatzEntfaellt()
    {
        QFETCH(QString, wie);
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        // Insert adds an empty row at once: the count goes from 7 to 8 while the data set is in
        // insert state.
        l.klicke(l.fenster->NavigatorTabelle(), Knopf::Einfuegen);
        QCOMPARE(l.daten().zustand(), Datenmenge::Zustand::Einfuegen);
        QCOMPARE(l.daten().anzahl(), 8);
        // Leaving the row, by a click on row 4 or by Next, ends the insert with nothing typed.
        if (wie == u"Gitter"_s) {
            QTableView* gitter = l.fenster->Kundengitter();
            const QModelIndex z = gitter->model()->index(4, KDatenSpalte::Name);
            QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, gitter->visualRect(z).center());
        } else {
            l.klicke(l.fenster->NavigatorTabelle(), Knopf::Naechster);
        }
        QCOMPARE(l.daten().zustand(), Datenmenge::Zustand::Anzeigen);
        // The empty row is gone from the data set and never reached the file.
        QCOMPARE(l.daten().anzahl(), 7);
        QCOMPARE(l.gespeichert(KDatenSpalte::Name).size(), 7);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // --- search as you type -------------------------------------------------

    void sucheBeimTippen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QStringList>("namen"); // current after each key
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("ersterOhneText");
        // Names are searched ignoring case, with umlauts read as their base letter. M lands on
        // mahler, the first M in name order, and Mü lands on Müller.
        QTest::newRow("Name") << u"SName"_s << u"Mü"_s << QStringList{u"mahler"_s, u"Müller"_s} << u"iName"_s
                              << u"Albers"_s;
        QTest::newRow("Name, Großbuchstaben")
            << u"SName"_s << u"MÜN"_s << QStringList{u"mahler"_s, u"Müller"_s, u"Münch"_s} << u"iName"_s << u"Albers"_s;
        QTest::newRow("Name, Umlaut wie Grundbuchstabe")
            << u"SName"_s << u"mo"_s << QStringList{u"mahler"_s, u"Möller"_s} << u"iName"_s << u"Albers"_s;
        // No name sorts at or after zz, so the search stays on the last name, Zander.
        QTest::newRow("Name nach dem letzten")
            << u"SName"_s << u"zz"_s << QStringList{u"Zander"_s, u"Zander"_s} << u"iName"_s << u"Albers"_s;
        // "ö" typed: Ömer, though Ole sorts before him.
        QTest::newRow("Vorname") << u"SVorname"_s << u"öm"_s << QStringList{u"Münch"_s, u"Münch"_s} << u"iVorname"_s
                                 << u"Albers"_s;
        // Plain o lands on Ole Möller, the first first name at o.
        QTest::newRow("Vorname ohne Umlaut") << u"SVorname"_s << u"o"_s << QStringList{u"Möller"_s} << u"iVorname"_s
                                             << u"Albers"_s;
        // PLZ 2 lands on 24103 and 28 on 28195. With no text, the first by postcode is mahler at
        // 01067.
        QTest::newRow("PLZ") << u"SPLZ"_s << u"28"_s << QStringList{u"Möller"_s, u"Müller"_s} << u"iPLZ"_s
                             << u"mahler"_s;
        // K and Ki stay on Kiel. Kö, read as Ko, sorts after Kiel and lands on Köln.
        QTest::newRow("Wohnort") << u"SWohnort"_s << u"Ki"_s << QStringList{u"Möller"_s, u"Möller"_s} << u"iWohnort"_s
                                 << u"Albers"_s;
        QTest::newRow("Wohnort mit Umlaut")
            << u"SWohnort"_s << u"Kö"_s << QStringList{u"Möller"_s, u"Münch"_s} << u"iWohnort"_s << u"Albers"_s;
    }

    void sucheBeimTippen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, tasten);
        QFETCH(QStringList, namen);
        QFETCH(QString, index);
        QFETCH(QString, ersterOhneText);
        Lauf l;
        QVERIFY(l.zeige());
        auto* suche = l.kind<QLineEdit>(feld);
        suche->setFocus();
        // One key per loop, so every step is checked: the active index, the current record, the
        // form's name field and the search grid's row all follow each key.
        for (qsizetype i = 0; i < tasten.size(); ++i) {
            tippe(suche, tasten.mid(i, 1));
            QCOMPARE(l.daten().aktiverIndex(), index);
            QCOMPARE(l.aktuell(), namen[i]);
            QCOMPARE(l.feld(KDatenSpalte::Name)->text(), namen[i]);
            QCOMPARE(l.fenster->Suchgitter()->currentIndex().row(), l.daten().aktuelleZeile());
        }
        // Clearing the field jumps to row 0 of the same index, the first customer in that order.
        loescheText(suche);
        QCOMPARE(l.aktuell(), ersterOhneText);
        QCOMPARE(l.daten().aktuelleZeile(), 0);
        // Nothing is filtered.
        QCOMPARE(l.fenster->Suchgitter()->model()->rowCount(), 7);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    void sucheLandetAufDemGetippten_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QStringList>("namen"); // current after each key
        QTest::newRow("Mü vor Mueller und Muller")
            << u"Müll"_s << QStringList{u"Mueller"_s, u"Müller"_s, u"Müller"_s, u"Müller"_s};
        QTest::newRow("Mün") << u"Mün"_s << QStringList{u"Mueller"_s, u"Müller"_s, u"Münch"_s};
        QTest::newRow("MÜ groß") << u"MÜ"_s << QStringList{u"Mueller"_s, u"Müller"_s};
        QTest::newRow("ohne Umlaut wie bisher") << u"mul"_s << QStringList{u"Mueller"_s, u"Mueller"_s, u"Muller"_s};
        QTest::newRow("Kö hinter vielen Koch") << u"Kö"_s << QStringList{u"Koch"_s, u"Köhler"_s};
        // Each key of Stra stays on Strasse; ß then lands on Straße.
        QTest::newRow("Straß und Strass")
            << u"Straß"_s << QStringList{u"Strasse"_s, u"Strasse"_s, u"Strasse"_s, u"Strasse"_s, u"Straße"_s};
        // No name has ö there, so Mö lands on the next name in order after Mo, which is Mueller.
        QTest::newRow("Mö: keiner, der nächste") << u"Mö"_s << QStringList{u"Mueller"_s, u"Mueller"_s};
    }

    // Typing an umlaut or ß lands on the first name that has it there, though
    // the order puts others before it; without one, the order's next as ever.
    void sucheLandetAufDemGetippten()
    {
        QFETCH(QString, tasten);
        QFETCH(QStringList, namen);
        QList<Kundensatz> kunden;
        // Names that differ only by ü against ue and u, or ß against ss, given out of order.
        for (const QString& name : {u"Münch"_s, u"Mueller"_s, u"Strasse"_s, u"Müller"_s, u"Mumm"_s, u"Straße"_s,
                                    u"Köhler"_s, u"Albers"_s, u"Muller"_s})
            kunden << kunde(name);
        // Thirty Koch records, told apart by first name, form a long run in front of Köhler, so Kö
        // must jump over all of them.
        for (int i = 0; i < 30; ++i)
            kunden << kunde(u"Koch"_s, u"Nr. %1"_s.arg(i));
        Lauf l(&kunden);
        QVERIFY(l.zeige());
        // The name search field holds the focus as soon as the window shows.
        QCOMPARE(QApplication::focusWidget(), l.fenster->SName());
        for (qsizetype i = 0; i < tasten.size(); ++i) {
            tippe(l.fenster->SName(), tasten.mid(i, 1));
            QCOMPARE(l.aktuell(), namen[i]);
            QCOMPARE(l.fenster->Suchgitter()->currentIndex().row(), l.daten().aktuelleZeile());
        }
        // The order itself is the index's.
        QStringList reihenfolge;
        // Collapses runs of equal names, so the thirty Koch rows appear once.
        for (int z = 0; z < l.daten().anzahl(); ++z)
            if (reihenfolge.isEmpty() || reihenfolge.last() != l.daten().wertIn(z, KDatenSpalte::Name).toString())
                reihenfolge << l.daten().wertIn(z, KDatenSpalte::Name).toString();
        // The index reads ü as u and, where the letters are equal, puts the plain spelling first:
        // Muller, then Müller, then Mumm, and Strasse before Straße.
        QCOMPARE(reihenfolge, (QStringList{u"Albers"_s, u"Koch"_s, u"Köhler"_s, u"Mueller"_s, u"Muller"_s, u"Müller"_s,
                                           u"Mumm"_s, u"Münch"_s, u"Strasse"_s, u"Straße"_s}));
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // The index of the last search orders every page, also after the window
    // was closed and shown again, and it keeps its record.
    void suchreihenfolgeBleibt()
    {
        Lauf l;
        QVERIFY(l.zeige());
        // PLZ 5 lands on 50667, Münch, and switches the data set to the postcode index.
        tippe(l.fenster->SPLZ(), u"5"_s);
        QCOMPARE(l.aktuell(), u"Münch"_s);
        const QStringList plzOrdnung{u"01067"_s, u"10115"_s, u"24103"_s, u"28195"_s,
                                     u"50667"_s, u"70173"_s, u"80331"_s};
        const auto gitterPlz = [&] {
            QStringList plz;
            const QAbstractItemModel* m = l.fenster->Kundengitter()->model();
            for (int z = 0; z < m->rowCount(); ++z)
                plz << m->index(z, KDatenSpalte::PLZ).data().toString();
            return plz;
        };
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        QCOMPARE(gitterPlz(), plzOrdnung);
        // Münch is fifth by postcode, so he is row 4 of the table grid.
        QCOMPARE(l.fenster->Kundengitter()->currentIndex().row(), 4);

        // Beenden hides the window; the data set keeps its index and record.
        l.fenster->Action_Beenden()->trigger();
        QVERIFY(!l.fenster->isVisible());
        // Shown again on the search page, ready for the next name.
        QVERIFY(l.zeige());
        QCOMPARE(l.seite()->objectName(), u"Suchen"_s);
        QCOMPARE(QApplication::focusWidget(), l.fenster->SName());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        QCOMPARE(l.daten().aktiverIndex(), u"iPLZ"_s);
        QCOMPARE(gitterPlz(), plzOrdnung);
        QCOMPARE(l.aktuell(), u"Münch"_s);
        QCOMPARE(l.fenster->Kundengitter()->currentIndex().row(), 4);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // An index missing from the file: the table layer's message, and the
    // record and the order stay.
    void fehlenderIndex()
    {
        Testdienste umgebung;
        LegeKundenAn(umgebung.programm.path(), beispiel());
        // Dropping iPLZ leaves the file readable but without the postcode index.
        Tabelle::Oeffnen(umgebung.programm.path(), schema().dateiname)->ausfuehren(u"DROP INDEX \"iPLZ\""_s);
        QString erwartet;
        // Causes the same failure on a separate data set to learn the table layer's text.
        try {
            Datenmenge dm;
            dm.oeffneTabelle(Tabelle::Oeffnen(umgebung.programm.path(), schema().dateiname));
            dm.setzeIndex(u"iPLZ"_s);
        } catch (const Tabellenfehler& e) {
            erwartet = e.text();
        }
        QVERIFY(!erwartet.isEmpty());

        // Built without being shown; the key events go straight to the search fields.
        TfrmKunden fenster(umgebung.dienste);
        QVERIFY(umgebung.meldungen.eintraege().isEmpty());
        tippe(fenster.SName(), u"Mü"_s);
        QCOMPARE(fenster.TKDaten().text(u"Name"_s), u"Müller"_s);
        // The postcode search fails once and reports with the window as owner. The record and the
        // name index stay as they were.
        tippe(fenster.SPLZ(), u"0"_s);
        QCOMPARE(umgebung.meldungen.eintraege().size(), 1);
        QCOMPARE(umgebung.meldungen.eintraege().first().art, Art::Fehler);
        QCOMPARE(umgebung.meldungen.eintraege().first().text, erwartet);
        QCOMPARE(umgebung.meldungen.eintraege().first().ueber.data(), &fenster);
        QCOMPARE(fenster.TKDaten().text(u"Name"_s), u"Müller"_s);
        QCOMPARE(fenster.TKDaten().aktiverIndex(), u"iName"_s);
    }

    // --- "&Daten einlesen" ---------------------------------------------------

    // The first empty one of the nine: its message, the focus on its control
    // on page "Eingabe...", and the main window as it was.
    void einlesenVerweigertLeeresFeld_data()
    {
        QTest::addColumn<int>("leer"); // the empty field, -1: an empty table
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        // With no record at all, the message names the first field, Namen, just as an empty name
        // would.
        QTest::newRow("leere Tabelle") << -1 << u"Im Feld Namen bitte Wert eingeben !"_s << u"eNamen"_s;
        const struct {
            KDatenSpalte::Spalte spalte;
            const char16_t* meldung;
            const char16_t* fokus;
        } felder[] = {
            {KDatenSpalte::Name, u"Namen", u"eNamen"},
            {KDatenSpalte::Koerpergroesse, u"Körpergröße", u"eKoerpergroesse"},
            {KDatenSpalte::Armlaenge, u"Armlänge", u"eArmlaenge"},
            {KDatenSpalte::Unterarmlaenge, u"Unterarmlänge", u"eUnterarmlaenge"},
            {KDatenSpalte::Innenbeinlaenge, u"Innenbeinlänge", u"eInnenbeinlaenge"},
            {KDatenSpalte::Rumpflaenge, u"Rumpflänge", u"eRumpflaenge"},
            {KDatenSpalte::Schulterbreite, u"Schulterbreite", u"eSchulterbreite"},
            {KDatenSpalte::Oberschlaenge, u"Oberschenkellänge", u"eOberschenkellaenge"},
            {KDatenSpalte::Unterschlaenge, u"Unterschenkellänge", u"eUnterschenkellaenge"},
        };
        // One row per mandatory field, named after the table field, with the message and focus
        // name from the list above.
        for (const auto& f : felder)
            QTest::addRow("%s", qPrintable(schema().felder[f.spalte].name))
                << int(f.spalte) << u"Im Feld %1 bitte Wert eingeben !"_s.arg(QString::fromUtf16(f.meldung))
                << QString::fromUtf16(f.fokus);
    }

    void einlesenVerweigertLeeresFeld()
    {
        QFETCH(int, leer);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        QList<Kundensatz> kunden;
        // Every field filled but the one under test, which is stored as NULL.
        if (leer >= 0)
            kunden << mit(kunde(u"Albers"_s), static_cast<KDatenSpalte::Spalte>(leer), {});
        Lauf l(&kunden);
        // The main window gets known entries first, so the test can check that the refusal leaves
        // them unchanged.
        l.haupt->setzeFahrerdaten(beispielEintraege());
        const QStringList vorher = alsListe(l.haupt->fahrerdaten());
        QVERIFY(l.zeige());

        l.fenster->Action_Daten_einlesen()->trigger();
        // Exactly one message, of kind Information, owned by the customer window.
        QCOMPARE(l.arten(), QList<Art>{Art::Information});
        QCOMPARE(l.meldungen.eintraege().first().text, meldung);
        QCOMPARE(l.meldungen.eintraege().first().ueber.data(), l.fenster.get());
        // The refusal switches to the input page and focuses the empty field's control; the window
        // stays open.
        QCOMPARE(l.seite()->objectName(), u"Eingabe"_s);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
        QCOMPARE(alsListe(l.haupt->fahrerdaten()), vorher);
        QVERIFY(l.fenster->isVisible());
    }

    // The frame kind selects the main window's drawing, also when a code in
    // front of it could not be read and the kind stayed as it was.
    void einlesenZeigtDieZeichnung_data()
    {
        QTest::addColumn<QString>("fahrstil");
        QTest::addColumn<QString>("rahmen");
        QTest::addColumn<int>("vorherRahmen");
        QTest::addColumn<int>("nachherRahmen");
        QTest::addColumn<QString>("zeichnung");
        // Frame codes map to three drawings: 0 to the road bike, 1 to 3 to the mountain bike, 4
        // and 5 to trekking. The earlier kind differs in every readable row, so a kind left
        // unchanged would show.
        QTest::newRow("0 Rennrad") << u"0"_s << u"0"_s << 4 << 0 << u"rennrad_zn"_s;
        QTest::newRow("1 MTB") << u"0"_s << u"1"_s << 0 << 1 << u"mtb_zn"_s;
        QTest::newRow("2 MTB Federgabel") << u"0"_s << u"2"_s << 5 << 2 << u"mtb_zn"_s;
        QTest::newRow("3 Fullsuspension") << u"0"_s << u"3"_s << 0 << 3 << u"mtb_zn"_s;
        QTest::newRow("4 Sport-Tourenbike") << u"0"_s << u"4"_s << 0 << 4 << u"trekking_zn"_s;
        QTest::newRow("5 Trekking") << u"0"_s << u"5"_s << 1 << 5 << u"trekking_zn"_s;
        // An unreadable riding style keeps the earlier kind 4 and its trekking drawing. An
        // unreadable frame code keeps kind 1 and the mountain bike drawing.
        QTest::newRow("Fahrstil unlesbar") << u"x"_s << u"0"_s << 4 << 4 << u"trekking_zn"_s;
        QTest::newRow("Rahmen unlesbar") << u"0"_s << u"R"_s << 1 << 1 << u"mtb_zn"_s;
    }

    void einlesenZeigtDieZeichnung()
    {
        QFETCH(QString, fahrstil);
        QFETCH(QString, rahmen);
        QFETCH(int, vorherRahmen);
        QFETCH(int, nachherRahmen);
        QFETCH(QString, zeichnung);
        const QList<Kundensatz> kunden{
            mit(mit(kunde(u"Albers"_s), KDatenSpalte::Fahrstil, fahrstil), KDatenSpalte::Rahmen, rahmen)};
        Lauf l(&kunden);
        TFahrerdaten vorher = beispielEintraege();
        vorher.Rahmentyp = vorherRahmen;
        // A body height other than the record's 1800 shows whether the measurements were taken.
        vorher.Koerpergroesse = "1700";
        l.haupt->setzeFahrerdaten(vorher);
        // The drawing for the earlier kind is in view before reading, so an unreadable row must
        // leave exactly that drawing visible.
        l.haupt->zeigeZeichnung();
        QVERIFY(l.zeige());

        l.fenster->Action_Daten_einlesen()->trigger();
        QCOMPARE(l.haupt->Rahmen()->itemIndex(), nachherRahmen);
        QCOMPARE(l.sichtbareZeichnung(), zeichnung);
        // The name is taken in every row, including those where a code cannot be read.
        QCOMPARE(l.haupt->Namen()->text(), u"Albers"_s);
        const bool lesbar = fahrstil != u"x"_s && rahmen != u"R"_s;
        if (lesbar) {
            QVERIFY(l.meldungen.eintraege().isEmpty());
            QCOMPARE(l.haupt->messfeld(u"Koerperl"_s)->text(), u"1800"_s);
        } else {
            // The conversion message; the measurements are not taken.
            QCOMPARE(l.arten(), QList<Art>{Art::Fehler});
            QCOMPARE(l.meldungen.eintraege().first().text,
                     Kundenabgleich::Umwandlungsfehler(fahrstil == u"x"_s ? fahrstil : rahmen,
                                                       fahrstil == u"x"_s ? u"Fahrstil"_s : u"Rahmen"_s));
            QCOMPARE(l.haupt->messfeld(u"Koerperl"_s)->text(), u"1700"_s);
        }
        QVERIFY(l.fenster->isVisible());
    }

    // The main window reacts only to what changes: the same entries again keep
    // a computed result, the same record twice gives the same state, and a
    // changed measurement or frame kind empties the result panel.
    void einlesenAendertNurWasAnders()
    {
        // Next from the search navigator visits these records in this order, starting on Vorher.
        const QList<Kundensatz> kunden{
            kunde(u"Vorher"_s),
            mit(kunde(u"Anders"_s), KDatenSpalte::Fahrstil, u"2"_s),
            mit(kunde(u"Kleiner"_s), KDatenSpalte::Koerpergroesse, u"1700"_s),
            mit(mit(kunde(u"Bergfahrer"_s), KDatenSpalte::Koerpergroesse, u"1700"_s), KDatenSpalte::Rahmen, u"1"_s),
        };
        Lauf l(&kunden);
        l.haupt->setzeFahrerdaten(beispielEintraege());
        // A computed result gives the main window something that a changed entry would empty.
        l.haupt->berechne_Rahmen();
        QVERIFY(!l.haupt->ohneErgebnis());
        QCOMPARE(l.arten(), QList<Art>{});
        // The frame height text before any reading, to check that the result is left untouched.
        const QString rh = l.haupt->wertLabel(Ergebnis::rh)->text();
        QVERIFY(l.zeige());
        QAction* einlesen = l.fenster->Action_Daten_einlesen();

        // The record holds exactly what the main window holds.
        einlesen->trigger();
        // Vorher's entries equal beispielEintraege, so nothing changes and the result keeps its
        // frame height text.
        QCOMPARE(alsListe(l.haupt->fahrerdaten()), alsListe(beispielEintraege()));
        QVERIFY(!l.haupt->ohneErgebnis());
        QCOMPARE(l.haupt->wertLabel(Ergebnis::rh)->text(), rh);

        // Only the riding style differs: no measurement, no kind changed.
        l.klicke(l.fenster->NavigatorSuchen(), Knopf::Naechster);
        einlesen->trigger();
        const QStringList anders = alsListe(l.haupt->fahrerdaten());
        QCOMPARE(anders[0], u"Anders"_s);
        QCOMPARE(anders[1], u"2"_s);
        QVERIFY(!l.haupt->ohneErgebnis());
        // Reading the same record a second time changes nothing.
        einlesen->trigger();
        QCOMPARE(alsListe(l.haupt->fahrerdaten()), anders);
        QVERIFY(!l.haupt->ohneErgebnis());

        l.klicke(l.fenster->NavigatorSuchen(), Knopf::Naechster);
        einlesen->trigger();
        // Kleiner's body height of 1700 differs from 1800, so the result panel is emptied.
        QCOMPARE(l.haupt->messfeld(u"Koerperl"_s)->text(), u"1700"_s);
        QVERIFY(l.haupt->ohneErgebnis());

        l.haupt->berechne_Rahmen();
        QVERIFY(!l.haupt->ohneErgebnis());
        l.klicke(l.fenster->NavigatorSuchen(), Knopf::Naechster);
        einlesen->trigger();
        // Bergfahrer has the same 1700 as Kleiner but frame code 1, so the kind change alone
        // empties the new result and shows the mountain bike drawing.
        QCOMPARE(l.haupt->Rahmen()->itemIndex(), 1);
        QVERIFY(l.haupt->ohneErgebnis());
        QCOMPARE(l.sichtbareZeichnung(), u"mtb_zn"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // What is typed into the form counts before it is posted.
    void einlesenNimmtGetipptes()
    {
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Eingabe"_s));
        QLineEdit* koerper = l.feld(KDatenSpalte::Koerpergroesse);
        koerper->setFocus();
        // Selecting all makes the typed 1911 replace the stored 1800.
        koerper->selectAll();
        tippe(koerper, u"1911"_s);
        // Read before any post: the form's unposted value reaches the main window, together with
        // Zander, the first record.
        l.fenster->Action_Daten_einlesen()->trigger();
        QCOMPARE(l.haupt->messfeld(u"Koerperl"_s)->text(), u"1911"_s);
        QCOMPARE(l.haupt->Namen()->text(), u"Zander"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // --- texts that must not hurt ---------------------------------------------

    void ungewoehnlicheTexte_data()
    {
        QTest::addColumn<QString>("text");
        // Quotes, wildcard signs, backslashes and SQL syntax must be stored and searched as plain
        // text.
        QTest::newRow("Anführungszeichen") << u"O'Brien \"Bob\" „Kalle“"_s;
        QTest::newRow("Prozent und Unterstrich") << u"100% _Rad_ %s %n"_s;
        QTest::newRow("Backslash") << u"C:\\Räder\\neu\\"_s;
        QTest::newRow("SQL") << u"x'); DROP TABLE KDaten; --"_s;
        QTest::newRow("Emoji vorn") << u"🚲 Velo-Müller"_s;
        QTest::newRow("Emoji an der Grenze") << u"Fahrradladen Nord X🚲🚴"_s;
        QString lang;
        // Repeats a phrase containing the wildcard signs, a backslash and a quote until the text
        // reaches ten thousand characters, then cuts it to exactly that length.
        while (lang.size() < 10000)
            lang += u"Radhaus Süd %_\\' "_s;
        QTest::newRow("10.000 Zeichen") << lang.left(10000);
    }

    void ungewoehnlicheTexte()
    {
        QFETCH(QString, text);
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Eingabe"_s));
        QLineEdit* name = l.feld(KDatenSpalte::Name);
        auto* bemerkung = qobject_cast<QPlainTextEdit*>(l.fenster->steuerelement(KDatenSpalte::Bemerkung));
        name->setFocus();
        name->selectAll();
        // The name field's length limit cuts the typed text; the remark has no such limit.
        tippe(name, text);
        // Typing ten thousand keys into a memo takes longer than the test may;
        // past the first keys the text comes as an input method delivers it.
        bemerkung->setFocus();
        tippe(bemerkung, text.left(40));
        QInputMethodEvent eingabe;
        eingabe.setCommitString(text.mid(40));
        QApplication::sendEvent(bemerkung, &eingabe);
        // Save posts both fields into the first record, Zander. No record is added, so the file
        // still holds seven.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Speichern);

        // The expected name is the schema's own cut to the field size, so the test follows the
        // schema if that size changes.
        const QString kurz = schema().felder[KDatenSpalte::Name].gekuerzt(text);
        QCOMPARE(l.gespeichert(KDatenSpalte::Name).first(), kurz);
        QCOMPARE(l.gespeichert(KDatenSpalte::Bemerkung).first(), text);
        QCOMPARE(l.gespeichert(KDatenSpalte::Name).size(), 7);

        // Found by its name and shown as stored.
        l.klicke(l.fenster->NavigatorEingabe(), Knopf::Letzter);
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Suchen"_s));
        l.fenster->SName()->setFocus();
        // The search field shows the same cut text and lands on the edited record, with the full
        // remark back in the memo.
        tippe(l.fenster->SName(), kurz);
        QCOMPARE(l.fenster->SName()->text(), kurz);
        QCOMPARE(l.aktuell(), kurz);
        QCOMPARE(name->text(), kurz);
        QCOMPARE(bemerkung->toPlainText(), text);
        const QTableView* gitter = l.fenster->Suchgitter();
        // The search grid's current row holds that name as well.
        QCOMPARE(gitter->model()->index(gitter->currentIndex().row(), KDatenSpalte::Name).data().toString(), kurz);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // --- closing --------------------------------------------------------------

    void schliessenVerstecktUndSpeichert_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("&Beenden") << u"Beenden"_s;
        QTest::newRow("Alt+B") << u"Alt+B"_s;
        QTest::newRow("Escape") << u"Escape"_s;
        QTest::newRow("Fensterrahmen") << u"Rahmen"_s;
    }

    void schliessenVerstecktUndSpeichert()
    {
        QFETCH(QString, wie);
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Eingabe"_s));
        QLineEdit* telefon = l.feld(KDatenSpalte::Telefon);
        telefon->setFocus();
        tippe(telefon, u"040 123"_s);
        // Four ways to close: the action, its Alt+B shortcut, Escape in a field, and the window's
        // own close.
        if (wie == u"Beenden"_s)
            l.fenster->Action_Beenden()->trigger();
        else if (wie == u"Alt+B"_s)
            QTest::keyClick(telefon, Qt::Key_B, Qt::AltModifier);
        else if (wie == u"Escape"_s)
            QTest::keyClick(telefon, Qt::Key_Escape);
        else
            QVERIFY(l.fenster->close());
        // A key reaches its button's click a moment later.
        QTRY_VERIFY(!l.fenster->isVisible());
        QVERIFY(!l.fenster->isVisible());
        // The typed phone number reached the file on closing, without a save.
        QCOMPARE(l.gespeichert(KDatenSpalte::Telefon).first(), u"040 123"_s);
        // Closing hides the window but keeps its table open, and showing it again brings back the
        // same record with the stored number.
        QVERIFY(l.fenster->tabelleOffen());
        QVERIFY(l.zeige());
        QCOMPARE(telefon->text(), u"040 123"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // Escape in a cell drops what was typed there and leaves the window open;
    // the next Escape closes it.
    void escapeImGitterVerwirftDieZelle()
    {
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        QTableView* gitter = l.fenster->Kundengitter();
        const QModelIndex zelle = gitter->model()->index(0, KDatenSpalte::Wohnort);
        gitter->setCurrentIndex(zelle);
        gitter->setFocus();
        // Typing into row 0's city cell opens a line edit holding Kiel.
        tippeInsGitter(gitter, u"Kiel"_s);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && gitter->isAncestorOf(editor));
        QCOMPARE(editor->text(), u"Kiel"_s);
        // The first Escape goes to the editor. It closes the editor without posting and gives the
        // focus back to the grid.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(l.fenster->isVisible());
        QCOMPARE(QApplication::focusWidget(), gitter);
        // Row 0 is Zander, whose city München is still in the cell.
        QCOMPARE(zelle.data().toString(), u"München"_s);
        // With no editor open, Escape in the grid closes the window, and the file still holds
        // München.
        QTest::keyClick(gitter, Qt::Key_Escape);
        QTRY_VERIFY(!l.fenster->isVisible());
        QCOMPARE(l.gespeichert(KDatenSpalte::Wohnort).first(), u"München"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // "&Daten einlesen" from the keyboard: Alt+D, as the underlined D of its button says.
    void datenEinlesenMitAltD()
    {
        Lauf l;
        QVERIFY(l.zeige());
        // The tool button for the action, whose text has the ampersand that underlines D.
        auto* knopf = qobject_cast<QToolButton*>(
            l.kind<QToolBar>(u"ToolBarKunden"_s)->widgetForAction(l.fenster->Action_Daten_einlesen()));
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), u"&Daten einlesen"_s);
        // Alb lands on Albers, the record that Alt+D then reads into the main window.
        tippe(l.fenster->SName(), u"Alb"_s);
        QCOMPARE(l.aktuell(), u"Albers"_s);
        QTest::keyClick(l.fenster->SName(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(l.haupt->Namen()->text(), u"Albers"_s);
        QCOMPARE(l.haupt->messfeld(u"Koerperl"_s)->text(), u"1800"_s);
        // The search field keeps its text and the focus.
        QCOMPARE(l.fenster->SName()->text(), u"Alb"_s);
        QCOMPARE(QApplication::focusWidget(), l.fenster->SName());
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    void tabVerlaesstDasGitter_data()
    {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<bool>("zurueck");   // Backtab
        QTest::addColumn<bool>("imEditor");  // from an open cell editor, which takes what was typed
        QTest::newRow("Suchen, Tab") << u"Suchen"_s << false << false;
        QTest::newRow("Suchen, Umschalt+Tab") << u"Suchen"_s << true << false;
        QTest::newRow("Tabelle, Tab") << u"Tabelle"_s << false << false;
        QTest::newRow("Tabelle, Tab im Zelleneditor") << u"Tabelle"_s << false << true;
        QTest::newRow("Suchen, Umschalt+Tab im Zelleneditor") << u"Suchen"_s << true << true;
    }

    // Tab and Backtab go to the next and the previous control, not from cell to cell.
    void tabVerlaesstDasGitter()
    {
        QFETCH(QString, seite);
        QFETCH(bool, zurueck);
        QFETCH(bool, imEditor);
        Lauf l;
        QVERIFY(l.zeige());
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(seite));
        QTableView* gitter = seite == u"Suchen"_s ? l.fenster->Suchgitter() : l.fenster->Kundengitter();
        // Row 1, Müller's phone cell, is made current before the key.
        const QModelIndex zelle = gitter->model()->index(1, KDatenSpalte::Telefon);
        gitter->setCurrentIndex(zelle);
        gitter->setFocus();
        QWidget* ziel = gitter;
        if (imEditor) {
            // Opens the cell editor with 0421 typed, and the Tab goes to the editor instead of the
            // grid.
            tippeInsGitter(gitter, u"0421"_s);
            ziel = QApplication::focusWidget();
            QVERIFY(ziel != gitter && gitter->isAncestorOf(ziel));
        }
        QTest::keyClick(ziel, zurueck ? Qt::Key_Backtab : Qt::Key_Tab, zurueck ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus);
        // The focus lands on a control of the customer window outside the grid, and the grid keeps
        // its current cell.
        QVERIFY2(fokus != gitter && !gitter->isAncestorOf(fokus), qPrintable(fokus->objectName()));
        QCOMPARE(fokus->window(), l.fenster.get());
        QCOMPARE(gitter->currentIndex(), zelle);
        // Backtab from the search grid reaches the city search field.
        if (seite == u"Suchen"_s && zurueck)
            QCOMPARE(fokus, l.fenster->SWohnort());
        // Leaving the editor by Tab puts the typed text into row 1 of the data set.
        if (imEditor)
            QCOMPARE(l.daten().wertIn(1, KDatenSpalte::Telefon).toString(), u"0421"_s);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // Another program copy's customers come in when the window is opened again.
    void wiederGeoeffnetLiestNeu()
    {
        Lauf l;
        QVERIFY(l.zeige());
        const int vorher = l.daten().anzahl();
        // Closed first, so the record added below arrives while the window is hidden.
        l.fenster->close();
        {
            // A data set on its own connection appends one customer and posts it.
            Datenmenge andere;
            andere.oeffneTabelle(Tabelle::Oeffnen(l.umgebung.programm.path(), schema().dateiname));
            andere.anhaengen();
            andere.setzeWert(u"Name"_s, u"Von nebenan"_s);
            andere.speichern();
        }
        // The hidden window still has the old count; showing it reads the table again and finds
        // one more.
        QCOMPARE(l.daten().anzahl(), vorher);
        QVERIFY(l.zeige());
        QCOMPARE(l.daten().anzahl(), vorher + 1);
        QVERIFY(l.gespeichert(KDatenSpalte::Name).contains(u"Von nebenan"_s));
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // --- column widths ----------------------------------------------------------

    // Columns are sized on the rows in view only: a long street far below does
    // not widen its column until it is in view.
    void spaltenbreiteNachSichtbarenZeilen()
    {
        QList<Kundensatz> kunden;
        // Names padded to three digits sort in number order. Every street is short except customer
        // 70's.
        for (int i = 0; i < 80; ++i)
            kunden << mit(kunde(u"Kunde %1"_s.arg(i, 3, 10, QChar(u'0'))), KDatenSpalte::Strasse, u"Weg 1"_s);
        const QString lang = u"Kosmonautenallee 118"_s;
        kunden[70][KDatenSpalte::Strasse] = lang;
        Lauf l(&kunden);
        QVERIFY(l.zeige());
        // Pixel width of the long street in the grid's font. The column starts narrower because
        // row 70 is out of view.
        const int langBreite = l.fenster->Suchgitter()->fontMetrics().horizontalAdvance(lang);
        QVERIFY(l.fenster->Suchgitter()->columnWidth(KDatenSpalte::Strasse) < langBreite);

        // The found record comes into view.
        tippe(l.fenster->SName(), u"Kunde 070"_s);
        QCOMPARE(l.aktuell(KDatenSpalte::Strasse), lang);
        const QTableView* such = l.fenster->Suchgitter();
        QVERIFY(
            such->viewport()->rect().contains(such->visualRect(such->model()->index(70, KDatenSpalte::Name)).center()));
        l.fenster->TabbedNotebook1()->setCurrentWidget(l.kind(u"Tabelle"_s));
        const QTableView* gitter = l.fenster->Kundengitter();
        QVERIFY(gitter->viewport()->rect().contains(
            gitter->visualRect(gitter->model()->index(70, KDatenSpalte::Name)).center()));
        // The table grid scrolls to the same row and widens the street column to fit the long
        // text.
        QVERIFY(gitter->columnWidth(KDatenSpalte::Strasse) >= langBreite);
    }

    // --- the table not there, damaged or write-protected ------------------------

    void tabelleNichtVerfuegbar_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("vorhanden");
        // Three cases: no file, an empty file, and a file whose bytes are not a table.
        QTest::newRow("fehlt") << QByteArray() << false;
        QTest::newRow("leer") << QByteArray() << true;
        static const char kaputt[] = "Paradox\x03\x00\x00 keine Kunden";
        // The length passed leaves out the closing NUL, while the zero bytes inside stay in the
        // content.
        QTest::newRow("kaputt") << QByteArray(kaputt, sizeof kaputt - 1) << true;
    }

    void tabelleNichtVerfuegbar()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, vorhanden);
        Testdienste umgebung;
        const QString pfad = umgebung.programm.filePath(schema().dateiname);
        if (vorhanden) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        }
        QString erwartet;
        // The table layer's own text for this file, taken before any window is built.
        try {
            Tabelle::Oeffnen(umgebung.dienste.programmverzeichnis(), schema().dateiname);
        } catch (const Tabellenfehler& e) {
            erwartet = e.text();
        }
        QVERIFY(!erwartet.isEmpty());

        // The beep and the two-line message once; the window stays usable.
        TFahrerdaten eintraege = beispielEintraege();
        TBerechnungsParameter parameter;
        TfrmVELOKA haupt(umgebung.dienste, parameter);
        haupt.setzeFahrerdaten(eintraege);
        TfrmKunden fenster(umgebung.dienste);
        fenster.setzeHauptfenster(&haupt);
        AufgezeichneteMeldungen& meldungen = umgebung.meldungen;
        // Building the window records exactly one message, of kind TabelleFehlt, with a fixed
        // two-line text.
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, Art::TabelleFehlt);
        QCOMPARE(meldungen.eintraege().first().text,
                 u"Die Tabelle KDaten.DB befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"_s);
        QVERIFY(!fenster.tabelleOffen());
        // With no table, every button of all three navigators is disabled.
        for (Datennavigator* nav : {fenster.NavigatorEingabe(), fenster.NavigatorTabelle(), fenster.NavigatorSuchen()})
            for (int k = 0; k < Datennavigator::AnzahlKnoepfe; ++k)
                QVERIFY(!nav->knopf(static_cast<Knopf>(k))->isEnabled());

        fenster.zeigeNichtModal();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        // Searching in a window without a table records no further message.
        tippe(fenster.SName(), u"Mü"_s);
        QCOMPARE(meldungen.eintraege().size(), 1);
        // Reading with no record gives the message for an empty name, and the main window keeps
        // its entries.
        fenster.Action_Daten_einlesen()->trigger();
        QCOMPARE(meldungen.eintraege().size(), 2);
        QCOMPARE(meldungen.eintraege().last().text, u"Im Feld Namen bitte Wert eingeben !"_s);
        QCOMPARE(alsListe(haupt.fahrerdaten()), alsListe(eintraege));

        // Asked again (the main window's command): the table layer's own text.
        try {
            // Opening again, as the main window's command does, throws with the table layer's
            // text.
            fenster.oeffneTabelle();
            QFAIL("the table opened");
        } catch (const Tabellenfehler& e) {
            QCOMPARE(e.text(), erwartet);
        }
        fenster.close();
        // The window leaves the file as it found it: still missing, or with unchanged content.
        QCOMPARE(QFile::exists(pfad), vorhanden);
        if (vorhanden)
            QCOMPARE(dateiinhalt(pfad), inhalt);
    }

    // A write-protected table is read and searched; a post is refused with the
    // table layer's message and the file stays as it was.
    void schreibgeschuetzteTabelle()
    {
        // A process running as root ignores the read-only bits, so the refusal could not happen.
        if (geteuid() == 0)
            QSKIP("root writes into read-only files");
        Testdienste umgebung;
        LegeKundenAn(umgebung.programm.path(), beispiel());
        const QString pfad = umgebung.programm.filePath(schema().dateiname);
        // Owner and group may read; no one may write.
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray vorher = dateiinhalt(pfad);

        AufgezeichneteMeldungen& meldungen = umgebung.meldungen;
        {
            TfrmKunden fenster(umgebung.dienste);
            // Opening a read-only table records no message, and the table counts as open.
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
            QVERIFY(fenster.tabelleOffen());
            fenster.zeigeNichtModal();
            QVERIFY(QTest::qWaitForWindowActive(&fenster));
            tippe(fenster.SName(), u"Mü"_s);
            QCOMPARE(fenster.TKDaten().text(u"Name"_s), u"Müller"_s);

            fenster.TabbedNotebook1()->setCurrentIndex(0);
            auto* telefon = qobject_cast<QLineEdit*>(fenster.steuerelement(KDatenSpalte::Telefon));
            telefon->setFocus();
            tippe(telefon, u"0421"_s);
            // Saving a typed phone number is refused with one error message that says the table is
            // write-protected.
            fenster.NavigatorEingabe()->fuehreAus(Knopf::Speichern);
            QCOMPARE(meldungen.eintraege().size(), 1);
            QCOMPARE(meldungen.eintraege().first().art, Art::Fehler);
            QVERIFY2(meldungen.eintraege().first().text.contains(u"schreibgeschützt"_s),
                     qPrintable(meldungen.eintraege().first().text));
            // Closing posts once more, refused once more.
            fenster.close();
            QVERIFY(!fenster.isVisible());
            QCOMPARE(meldungen.eintraege().size(), 2);
        }
        // Gives the owner write permission back, then checks that the bytes are those from before.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(dateiinhalt(pfad), vorher);
    }
    // --- "Daten <=> Kunden-DB" ----------------------------------------------

    // Every use adds one record with the main window's entries, posted, and
    // shows the window on it; "&Daten einlesen" gives the same entries back.
    void uebernahmeLegtJeEinenSatzAn()
    {
        Lauf l;
        TFahrerdaten eintraege = beispielEintraege();
        eintraege.Name = "Überlinger-Rad";
        eintraege.Fahrstil = 2;
        eintraege.Geschlecht = 1;
        eintraege.Rahmentyp = Rahmentyp::Trekkingrad;
        eintraege.Koerpergroesse = "18505"; // the field keeps four characters
        // Also five characters, so only the first four, 185., are stored.
        eintraege.Armlaenge = "185.5";
        l.haupt->setzeFahrerdaten(eintraege);
        const int vorher = l.gespeichert(KDatenSpalte::Name).size();

        // Called twice with the same entries, so two records must appear and no message.
        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        QVERIFY2(l.meldungen.eintraege().isEmpty(), qPrintable(l.meldungen.eintraege().value(0).text));
        QVERIFY(l.fenster->isVisible());
        QCOMPARE(l.daten().zustand(), Datenmenge::Zustand::Anzeigen);
        // The window shows the last new record, in display state.
        QCOMPARE(l.aktuell(), u"Überlinger-Rad"_s);

        // On a connection of its own: two records, equal but for Zaehler.
        Datenmenge dm;
        dm.oeffneTabelle(Tabelle::Oeffnen(l.umgebung.programm.path(), schema().dateiname));
        QCOMPARE(dm.anzahl(), vorher + 2);
        // Fields from Name on for the last two records in the file, the ones just added.
        QStringList satz[2];
        for (int k = 0; k < 2; ++k)
            for (int s = KDatenSpalte::Name; s < KDatenSpalte::Anzahl; ++s)
                satz[k] << dm.wertIn(vorher + k, s).toString();
        QCOMPARE(satz[0], satz[1]);
        QVERIFY(dm.wertIn(vorher, KDatenSpalte::Zaehler) != dm.wertIn(vorher + 1, KDatenSpalte::Zaehler));
        // The lists start at Name, so a column index minus Name gives the list position.
        const auto wert = [&](KDatenSpalte::Spalte s) { return satz[0][s - KDatenSpalte::Name]; };
        QCOMPARE(wert(KDatenSpalte::Fahrstil), u"2"_s);
        QCOMPARE(wert(KDatenSpalte::Geschlecht), u"1"_s);
        // Trekking is frame code 5.
        QCOMPARE(wert(KDatenSpalte::Rahmen), u"5"_s);
        QCOMPARE(wert(KDatenSpalte::Koerpergroesse), u"1850"_s);
        QCOMPARE(wert(KDatenSpalte::Armlaenge), u"185."_s);
        QCOMPARE(wert(KDatenSpalte::Unterschlaenge), u"440"_s);
        // Fields the main window has no entry for stay empty.
        QVERIFY(wert(KDatenSpalte::Namen).isEmpty() && wert(KDatenSpalte::Bemerkung).isEmpty());

        // Back into a cleared main window.
        l.haupt->setzeFahrerdaten(TFahrerdaten{});
        l.fenster->Action_Daten_einlesen()->trigger();
        // The main window gets the stored, cut values back.
        eintraege.Koerpergroesse = "1850";
        eintraege.Armlaenge = "185.";
        QCOMPARE(alsListe(l.haupt->fahrerdaten()), alsListe(eintraege));
    }

    // Each entry lands in its own column: every column of the new record,
    // read by its name, against the value the entry was given.
    void uebernahmeSpeichertJedeSpalteBeiIhremNamen()
    {
        Lauf l;
        TFahrerdaten eintraege;
        eintraege.Name = "Überlinger-Rad";
        eintraege.Fahrstil = 2;
        eintraege.Geschlecht = 0;
        eintraege.Rahmentyp = Rahmentyp::SportTourenbike;
        // Each measurement gets its own value, so a value put into the wrong column would not
        // match.
        eintraege.Koerpergroesse = "1801";
        eintraege.Armlaenge = "602";
        eintraege.Unterarmlaenge = "303";
        eintraege.Innenbeinlaenge = "804";
        eintraege.Rumpflaenge = "505";
        eintraege.Schulterbreite = "406";
        eintraege.Oberschlaenge = "407";
        eintraege.Unterschlaenge = "408";
        l.haupt->setzeFahrerdaten(eintraege);
        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        QVERIFY2(l.meldungen.eintraege().isEmpty(), qPrintable(l.meldungen.eintraege().value(0).text));

        // The expected value of each column by its table name. SportTourenbike is stored as 4, and
        // the address fields stay empty.
        const QList<std::pair<QString, QString>> erwartet{
            {u"Name"_s, u"Überlinger-Rad"_s},
            {u"Fahrstil"_s, u"2"_s},
            {u"Geschlecht"_s, u"0"_s},
            {u"Rahmen"_s, u"4"_s},
            {u"Koerpergroesse"_s, u"1801"_s},
            {u"Armlaenge"_s, u"602"_s},
            {u"Innenbeinlaenge"_s, u"804"_s},
            {u"Rumpflaenge"_s, u"505"_s},
            {u"Schulterbreite"_s, u"406"_s},
            {u"Oberschlaenge"_s, u"407"_s},
            {u"Unterschlaenge"_s, u"408"_s},
            {u"Unterarmlaenge"_s, u"303"_s},
            {u"Namen"_s, QString()},
            {u"Vorname"_s, QString()},
            {u"Strasse"_s, QString()},
            {u"PLZ"_s, QString()},
            {u"Wohnort"_s, QString()},
            {u"Telefon"_s, QString()},
            {u"Telefax"_s, QString()},
            {u"E-mail"_s, QString()},
            {u"Bemerkung"_s, QString()},
        };
        // Every stored column but the record number is in the list.
        QCOMPARE(erwartet.size(), qsizetype(KDatenSpalte::Anzahl - 1));
        QStringList spalten;
        for (const auto& [name, wert] : erwartet)
            spalten << SqlBezeichner(name);
        const auto zeilen =
            Tabelle::Oeffnen(l.umgebung.programm.path(), schema().dateiname)
                ->abfragen(u"SELECT %1 FROM KDaten ORDER BY Zaehler DESC LIMIT 1"_s.arg(spalten.join(u", "_s)));
        QCOMPARE(zeilen.size(), 1);
        for (qsizetype i = 0; i < erwartet.size(); ++i)
            QCOMPARE(std::pair(erwartet[i].first, zeilen.first().at(i).toString()), erwartet[i]);
    }

    void uebernahmeVerlangtJedesFeld_data()
    {
        QTest::addColumn<int>("stelle");
        // One row per mandatory field, named after its main-window control.
        for (int i = 0; i < Kundenabgleich::AnzahlPflichtfelder; ++i)
            QTest::newRow(qPrintable(Kundenabgleich::Pflichtfelder()[static_cast<std::size_t>(i)].hauptfeld)) << i;
    }

    // The first empty entry is named, gets the focus, and the table is not touched.
    void uebernahmeVerlangtJedesFeld()
    {
        QFETCH(int, stelle);
        Lauf l;
        const Kundenabgleich::Pflichtfeld& feld = Kundenabgleich::Pflichtfelder()[static_cast<std::size_t>(stelle)];
        TFahrerdaten eintraege = beispielEintraege();
        (eintraege.*feld.eintrag).clear();
        l.haupt->setzeFahrerdaten(eintraege);
        // The main window is shown and active, so the focus can move to its field.
        l.haupt->show();
        QVERIFY(QTest::qWaitForWindowActive(l.haupt.get()));
        // File bytes before the attempt, to show that the table is not written.
        const QByteArray vorher = dateiinhalt(l.umgebung.programm.filePath(schema().dateiname));

        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        QCOMPARE(l.meldungen.eintraege().size(), 1);
        QCOMPARE(l.meldungen.eintraege().first().art, Art::Information);
        QCOMPARE(l.meldungen.eintraege().first().text, feld.meldung);
        // The focus goes to the empty entry's control in the main window, and the customer window
        // stays hidden.
        QCOMPARE(QApplication::focusWidget()->objectName(), feld.hauptfeld);
        QVERIFY(!l.fenster->isVisible());
        QCOMPARE(dateiinhalt(l.umgebung.programm.filePath(schema().dateiname)), vorher);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A record the table refuses: its message, nothing stored, nothing left
    // half-made in the window, the window not shown, the entries kept.
    void abgelehnterSatzBleibtNirgends()
    {
        Lauf l;
        {
            const auto t = Tabelle::Oeffnen(l.umgebung.programm.path(), schema().dateiname);
            // A trigger aborts every insert into KDaten, so the table refuses the new record.
            t->ausfuehren(u"CREATE TRIGGER nein BEFORE INSERT ON KDaten BEGIN SELECT RAISE(ABORT, 'voll'); END"_s);
        }
        TFahrerdaten eintraege = beispielEintraege();
        l.haupt->setzeFahrerdaten(eintraege);
        const QStringList vorher = l.gespeichert(KDatenSpalte::Name);
        const int zeilen = l.daten().anzahl();

        // One error message. The window stays hidden, the data set is back in display state with
        // no extra row, the file is unchanged, and the main window keeps its entries.
        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        QCOMPARE(l.arten(), QList<Art>{Art::Fehler});
        QVERIFY(!l.fenster->isVisible());
        QCOMPARE(l.daten().zustand(), Datenmenge::Zustand::Anzeigen);
        QCOMPARE(l.daten().anzahl(), zeilen);
        QCOMPARE(l.gespeichert(KDatenSpalte::Name), vorher);
        QCOMPARE(alsListe(l.haupt->fahrerdaten()), alsListe(eintraege));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Without "KDaten.DB": the table layer's message, no window, no file made.
    void uebernahmeOhneTabelle()
    {
        // No table file in the program directory.
        Lauf l(nullptr);
        // Building the window already recorded the missing table, so the list is emptied to see
        // only the transfer's message.
        l.meldungen.leeren();
        l.haupt->setzeFahrerdaten(beispielEintraege());
        btnDatenKundenClick(*l.haupt, *l.fenster, l.meldungen);
        QCOMPARE(l.arten(), QList<Art>{Art::Fehler});
        QVERIFY2(l.meldungen.eintraege().first().text.contains(u"KDaten"_s),
                 qPrintable(l.meldungen.eintraege().first().text));
        QVERIFY(!l.fenster->isVisible());
        // The transfer does not create the file.
        QVERIFY(!QFile::exists(l.umgebung.programm.filePath(schema().dateiname)));
    }
};

// Runs with a full application, which the widgets need.
QTEST_MAIN(TestFrmKunden)
#include "tst_frmkunden.moc"
