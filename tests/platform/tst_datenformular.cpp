// The data-aware form: controls bound to a customer table, typing starts an
// edit, post and cancel through the navigator, field sizes, read-only shading,
// grid editors per field kind; and the column enums against the schemas.

#include "platform/datenformular.h"
#include "platform/datengitter.h"
#include "platform/datenmenge.h"
#include "platform/datenmengequelle.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/radiogruppe.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "platform/tabellenspalten.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A small customer window: name, first name, a memo, a combo, a navigator, a grid.
struct Kundenformular {
    // Every fixture has its own temporary directory, so the KDaten file made in the constructor
    // disappears with the fixture.
    QTemporaryDir dir;
    std::shared_ptr<Tabelle> tabelle;
    AufgezeichneteMeldungen meldungen;
    Datenmenge menge;
    Datenquelle quelle;
    QWidget fenster;
    // These widgets are children of fenster, so fenster deletes them. They are created in
    // declaration order after fenster exists.
    QLineEdit* name = new QLineEdit(&fenster);
    QLineEdit* vorname = new QLineEdit(&fenster);
    QComboBox* wohnort = new QComboBox(&fenster);
    QPlainTextEdit* bemerkung = new QPlainTextEdit(&fenster);
    TRadiogruppe* rahmen = new TRadiogruppe(&fenster);
    Datennavigator* navigator = new Datennavigator(&fenster);
    QTableView* gitter = new QTableView(&fenster);
    // Declared last because members are built in declaration order: quelle, meldungen and every
    // widget pointer already exist when the form is constructed from them.
    Datenformular formular{quelle, Tabellenschema::KDaten(), meldungen};

    // Creates the table file, fills it, configures and binds the controls, and only then hands the
    // data set to the source and opens the table.
    explicit Kundenformular(const QStringList& namen)
    {
        ErzeugeTabellendatei(dir.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        tabelle = Tabelle::Oeffnen(dir.path(), u"KDaten"_s);
        // Each name becomes one record whose Vorname is "Vor" plus the name and whose Rahmen is
        // the name's last character, or NULL for an empty name; for example, "Albers2" gives
        // Vorname "VorAlbers2" and Rahmen "2".
        for (const QString& n : namen)
            tabelle->ausfuehren(u"INSERT INTO KDaten (Name, Vorname, Rahmen) VALUES (?, ?, ?)"_s,
                                {n, u"Vor"_s + n, n.isEmpty() ? QVariant() : QVariant(n.right(1))});
        // The combo is made editable so it has a line edit, which the typing and field-size tests
        // use.
        wohnort->setEditable(true);
        wohnort->addItems({u"Bremen"_s, u"Hamburg"_s});
        // Four items give item indexes 0 to 3; a stored code like "x" or "7" names none of them.
        rahmen->setItems({u"Rennrad"_s, u"MTB"_s, u"MTB Federgabel"_s, u"Fullsuspension MTB"_s});
        auto* layout = new QVBoxLayout(&fenster);
        for (QWidget* w : std::initializer_list<QWidget*>{name, vorname, wohnort, bemerkung, rahmen, navigator, gitter})
            layout->addWidget(w);
        // Controls are bound by KDatenSpalte numbers; spaltenFolgenDemSchema checks these numbers
        // against the schema.
        formular.binde(name, KDatenSpalte::Name);
        formular.binde(vorname, KDatenSpalte::Vorname);
        formular.binde(wohnort, KDatenSpalte::Wohnort);
        formular.binde(bemerkung, KDatenSpalte::Bemerkung);
        formular.binde(rahmen, KDatenSpalte::Rahmen);
        formular.bindeNavigator(navigator);
        formular.bindeGitter(gitter);
        // The data set is attached after every binding and the table is opened last. The tests
        // then expect the first record to be in the controls and the grid right away.
        quelle.setzeDatenmenge(&menge);
        menge.oeffneTabelle(tabelle);
        // The window is shown so that focus, key events and mouse clicks reach the controls.
        fenster.show();
    }

    // The destructor body runs before any member is destroyed, so the source lets go of the data
    // set while the form and widgets still exist.
    ~Kundenformular() { quelle.setzeDatenmenge(nullptr); }

    // Reads through a second data set on a freshly opened table, so it reports what is on disk
    // rather than the pending edit in menge.
    QString gespeichert(int zeile, int spalte) const
    {
        Datenmenge andere;
        andere.oeffneTabelle(Tabelle::Oeffnen(dir.path(), u"KDaten"_s));
        return andere.wertIn(zeile, spalte).toString();
    }
};

// Types as a keyboard does: one key per character, an emoji being one character.
void tippe(QWidget* ziel, const QString& text)
{
    // An emoji such as "🚲" is two UTF-16 units. A high surrogate with a unit after it sets n to 2,
    // and both units go out as one key event. For "🚲xy" this sends three events: "🚲", "x" and "y".
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bounds check keeps a lone high surrogate at the end to a single unit.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        // Skips the second unit of a pair; the loop's ++i does the rest.
        i += n - 1;
    }
}

} // namespace

// Each private slot is one test, and each _data slot supplies rows to the slot of the same name.
class TestDatenformular final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spaltenFolgenDemSchema_data();
    void spaltenFolgenDemSchema();
    void bindungZeigtDenAktuellenDatensatz();
    void ersteTasteBeginntBearbeitungUndSpeichernSchreibt_data();
    void ersteTasteBeginntBearbeitungUndSpeichernSchreibt();
    void abbrechenZeigtGespeichertesWieder();
    void feldgroesseBegrenztDieEingabe();
    void auswahlAusDerListeAendertSofort();
    void radiogruppeZeigtUndSchreibtDenCode();
    void nurLesenSchattiertUndSchreibtNichts();
    void gitterHatEditorJeFeldart();
    void radiogruppeImGitter_data();
    void radiogruppeImGitter();
};

void TestDatenformular::spaltenFolgenDemSchema_data()
{
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tabelle");
    // Adds one row named like "Frahmen.BestNr"; the column enum goes in as an int.
    const auto zeile = [](const char* tabelle, int spalte, const QString& name) {
        QTest::addRow("%s.%s", tabelle, qPrintable(name)) << spalte << name << QString::fromLatin1(tabelle);
    };
    zeile("Frahmen", FrahmenSpalte::BestNr, u"BestNr"_s);
    zeile("Frahmen", FrahmenSpalte::Rahmenhoehe, u"Rahmenhoehe"_s);
    zeile("Frahmen", FrahmenSpalte::WinkelE, u"WinkelE"_s);
    zeile("Frahmen", FrahmenSpalte::Bild, u"Bild"_s);
    zeile("Frahmen", FrahmenSpalte::Notizen, u"Notizen"_s);
    zeile("KDaten", KDatenSpalte::Name, u"Name"_s);
    zeile("KDaten", KDatenSpalte::Rahmen, u"Rahmen"_s);
    zeile("KDaten", KDatenSpalte::Unterarmlaenge, u"Unterarmlaenge"_s);
    zeile("KDaten", KDatenSpalte::Namen, u"Namen"_s);
    // Shows that an enum name need not match its field name: Email points at "E-mail".
    zeile("KDaten", KDatenSpalte::Email, u"E-mail"_s);
    zeile("KDaten", KDatenSpalte::Bemerkung, u"Bemerkung"_s);
    zeile("Logo", LogoSpalte::Logo, u"Logo"_s);
}

void TestDatenformular::spaltenFolgenDemSchema()
{
    QFETCH(int, spalte);
    QFETCH(QString, name);
    QFETCH(QString, tabelle);
    // A null schema stops the row at QVERIFY before it is dereferenced.
    const Tabellenschema* schema = Tabellenschema::NachName(tabelle);
    QVERIFY(schema);
    QCOMPARE(schema->feldnummer(name), spalte);
    // Every field has its enum and no enum points past the table.
    const int anzahl = tabelle == u"Frahmen"_s  ? int(FrahmenSpalte::Anzahl)
                       : tabelle == u"KDaten"_s ? int(KDatenSpalte::Anzahl)
                                                : int(LogoSpalte::Anzahl);
    QCOMPARE(schema->felder.size(), anzahl);
    if (tabelle == u"Frahmen"_s) {
        // Each enum in Massfelder must index a field of kind Text.
        for (FrahmenSpalte::Spalte m : FrahmenSpalte::Massfelder)
            QCOMPARE(schema->felder[m].art, Feldart::Text);
    }
}

void TestDatenformular::bindungZeigtDenAktuellenDatensatz()
{
    Kundenformular k({u"Albers"_s, u"Brandt"_s});
    QCOMPARE(k.name->text(), u"Albers"_s);
    QCOMPARE(k.vorname->text(), u"VorAlbers"_s);
    // The data set is moved directly, not through the controls; the bound line edit and the grid's
    // current row follow it.
    k.menge.naechster();
    QCOMPARE(k.name->text(), u"Brandt"_s);
    QCOMPARE(k.gitter->currentIndex().row(), 1);
}

void TestDatenformular::ersteTasteBeginntBearbeitungUndSpeichernSchreibt_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("tasten");
    // One row per kind of text control. The emoji rows check that a first key made of two UTF-16
    // units is enough to start editing.
    QTest::addRow("line edit") << u"name"_s << u"xy"_s;
    QTest::addRow("editable combo box") << u"wohnort"_s << u"xy"_s;
    QTest::addRow("memo") << u"bemerkung"_s << u"xy"_s;
    QTest::addRow("line edit, emoji first") << u"name"_s << u"🚲xy"_s;
    QTest::addRow("memo, emoji first") << u"bemerkung"_s << u"🚲xy"_s;
}

void TestDatenformular::ersteTasteBeginntBearbeitungUndSpeichernSchreibt()
{
    QFETCH(QString, feld);
    QFETCH(QString, tasten);
    Kundenformular k({u"Albers"_s});
    // The target is the widget that actually gets the keys; for the combo that is its inner line
    // edit.
    QWidget* ziel = feld == u"name"_s ? static_cast<QWidget*>(k.name)
                    : feld == u"wohnort"_s ? static_cast<QWidget*>(k.wohnort->lineEdit())
                                           : static_cast<QWidget*>(k.bemerkung);
    const int spalte = feld == u"name"_s      ? KDatenSpalte::Name
                       : feld == u"wohnort"_s ? KDatenSpalte::Wohnort
                                              : KDatenSpalte::Bemerkung;
    // While the record is only browsed, Save is disabled.
    QVERIFY(!k.navigator->knopf(Datennavigator::Knopf::Speichern)->isEnabled());
    ziel->setFocus();
    // End puts the cursor after the existing text, so the typed keys are appended; this is why the
    // stored value is checked with endsWith.
    QTest::keyClick(ziel, Qt::Key_End);
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Anzeigen); // moving the cursor changes nothing
    // Sends only the first character (two units for an emoji, otherwise one), so the state check
    // sees the effect of one key; for "🚲xy", "🚲" goes now and "xy" afterwards.
    tippe(ziel, tasten.first(tasten.at(0).isHighSurrogate() ? 2 : 1));
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Bearbeiten);
    tippe(ziel, tasten.mid(tasten.at(0).isHighSurrogate() ? 2 : 1));
    QVERIFY(k.navigator->knopf(Datennavigator::Knopf::Speichern)->isEnabled());
    // The post takes what is on the screen, without the control being left first.
    k.navigator->fuehreAus(Datennavigator::Knopf::Speichern);
    // When the list is empty, value(0) yields a default entry, so the message text is only
    // meaningful on failure.
    QVERIFY2(k.meldungen.eintraege().isEmpty(), qPrintable(k.meldungen.eintraege().value(0).text));
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Anzeigen);
    // Name "Albers" plus "xy" is stored as "Albersxy"; the combo and memo start empty, so endsWith
    // covers every row.
    QVERIFY(k.gespeichert(0, spalte).endsWith(tasten));
}

void TestDatenformular::abbrechenZeigtGespeichertesWieder()
{
    Kundenformular k({u"Albers"_s});
    k.name->setFocus();
    // No explicit edit call: the typing alone starts the edit that Abbrechen then discards.
    QTest::keyClicks(k.name, u"mann"_s);
    QCOMPARE(k.name->text(), u"Albersmann"_s);
    k.navigator->fuehreAus(Datennavigator::Knopf::Abbrechen);
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Anzeigen);
    QCOMPARE(k.name->text(), u"Albers"_s);
    QCOMPARE(k.gespeichert(0, KDatenSpalte::Name), u"Albers"_s);
}

void TestDatenformular::feldgroesseBegrenztDieEingabe()
{
    // One record with an empty name and a NULL Rahmen. Both Name and Wohnort are limited to 20
    // characters.
    Kundenformular k({u""_s});
    QCOMPARE(k.name->maxLength(), 20);
    QCOMPARE(k.wohnort->lineEdit()->maxLength(), 20);
    k.name->setFocus();
    // Of the 25 typed characters, only the first 20 are kept.
    QTest::keyClicks(k.name, QString(25, u'x'));
    QCOMPARE(k.name->text(), QString(20, u'x'));

    // An emoji that no longer fits is dropped whole, at the end or amid the text.
    const QString neunzehn(19, u'y');
    // Nineteen units plus an emoji's two would be 21, over the limit of 20. At position 19 (the
    // end) and at position 5, the text and the cursor stay as they were.
    for (int stelle : {19, 5}) {
        k.name->setText(neunzehn);
        k.name->setCursorPosition(stelle);
        tippe(k.name, u"🚲"_s);
        QCOMPARE(k.name->text(), neunzehn);
        QCOMPARE(k.name->cursorPosition(), stelle);
    }
    // 18 + 2 = 20, so the first emoji fits; the second would make 22 and is dropped. The post then
    // stores the 20 units unchanged.
    k.name->setText(QString(18, u'y'));
    tippe(k.name, u"🚲🚲"_s);
    QCOMPARE(k.name->text(), QString(18, u'y') + u"🚲"_s);
    k.navigator->fuehreAus(Datennavigator::Knopf::Speichern);
    QCOMPARE(k.gespeichert(0, KDatenSpalte::Name), QString(18, u'y') + u"🚲"_s);
}

void TestDatenformular::auswahlAusDerListeAendertSofort()
{
    Kundenformular k({u"Albers"_s});
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would. The
    // data set takes the value at once, without leaving the control or posting.
    k.wohnort->setCurrentIndex(1);
    Q_EMIT k.wohnort->activated(1);
    QCOMPARE(k.menge.text(u"Wohnort"_s), u"Hamburg"_s);
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Bearbeiten);
}

void TestDatenformular::radiogruppeZeigtUndSchreibtDenCode()
{
    // The last character of each name is its stored code: "2", "x" (no item), "7" (beyond the items).
    Kundenformular k({u"Albers2"_s, u"Brandtx"_s, u"Claasen7"_s});
    // Record 0 has code "2", so item 2 is checked; "x" and "7" show no item.
    QCOMPARE(k.rahmen->itemIndex(), 2);
    k.menge.naechster();
    QCOMPARE(k.rahmen->itemIndex(), -1);
    k.menge.naechster();
    QCOMPARE(k.rahmen->itemIndex(), -1);
    k.menge.erster();
    QCOMPARE(k.rahmen->itemIndex(), 2);

    // Clicking the fourth button starts an edit and writes its index, "3", as the code.
    QTest::mouseClick(k.rahmen->knopf(3), Qt::LeftButton);
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Bearbeiten);
    QCOMPARE(k.menge.text(u"Rahmen"_s), u"3"_s);
    k.navigator->fuehreAus(Datennavigator::Knopf::Speichern);
    QCOMPARE(k.gespeichert(0, KDatenSpalte::Rahmen), u"3"_s);

    // The navigator takes what the form shows before it moves or posts; a code
    // the group cannot show is not written over.
    for (Datennavigator::Knopf knopf :
         {Datennavigator::Knopf::Naechster, Datennavigator::Knopf::Naechster, Datennavigator::Knopf::Erster})
        k.navigator->fuehreAus(knopf);
    // The navigator has visited records 1 and 2, whose group showed nothing, and is back on record
    // 0; now record 1 ("Brandtx", code "x") becomes current.
    k.menge.naechster();
    k.navigator->fuehreAus(Datennavigator::Knopf::Bearbeiten);
    k.name->setFocus();
    QTest::keyClicks(k.name, u"s"_s);
    k.navigator->fuehreAus(Datennavigator::Knopf::Speichern);
    // The name change is posted while the Rahmen code "x" survives. Record 2's "7" also survives
    // the navigator visiting it.
    QCOMPARE(k.gespeichert(1, KDatenSpalte::Name), u"Brandtxs"_s);
    QCOMPARE(k.gespeichert(1, KDatenSpalte::Rahmen), u"x"_s);
    QCOMPARE(k.gespeichert(2, KDatenSpalte::Rahmen), u"7"_s);
    QVERIFY2(k.meldungen.eintraege().isEmpty(), qPrintable(k.meldungen.eintraege().value(0).text));
}

void TestDatenformular::nurLesenSchattiertUndSchreibtNichts()
{
    Kundenformular k({u"Albers"_s});
    // The original base colour is kept so that switching read-only off can be checked against it.
    const QColor grund = k.name->palette().color(QPalette::Base);

    // Read-only makes the line edit and the memo read-only, disables the combo and the radio
    // group, and shades the base with the window colour.
    k.formular.setzeNurLesen(true);
    QVERIFY(k.name->isReadOnly());
    QVERIFY(k.bemerkung->isReadOnly());
    QVERIFY(!k.wohnort->isEnabled());
    QVERIFY(!k.rahmen->isEnabled());
    QCOMPARE(k.name->palette().color(QPalette::Base), k.name->palette().color(QPalette::Window));
    // A key in the read-only edit does not start editing, and taking over the inputs writes
    // nothing.
    QTest::keyClicks(k.name, u"x"_s);
    QCOMPARE(k.menge.zustand(), Datenmenge::Zustand::Anzeigen);
    k.formular.uebernehmeEingaben();
    QCOMPARE(k.gespeichert(0, KDatenSpalte::Name), u"Albers"_s);

    k.formular.setzeNurLesen(false);
    QVERIFY(!k.name->isReadOnly());
    QVERIFY(k.wohnort->isEnabled());
    // Switching back restores exactly the original base colour.
    QCOMPARE(k.name->palette().color(QPalette::Base), grund);
}

void TestDatenformular::gitterHatEditorJeFeldart()
{
    Kundenformular k({u"Albers"_s});
    // Each field gets a delegate by its kind: text for Name, memo for Bemerkung, and nothing of
    // the Zellendelegat family for Zaehler.
    QVERIFY(qobject_cast<TextDelegat*>(k.gitter->itemDelegateForColumn(KDatenSpalte::Name)));
    QVERIFY(qobject_cast<MemoDelegat*>(k.gitter->itemDelegateForColumn(KDatenSpalte::Bemerkung)));
    QVERIFY(!qobject_cast<Zellendelegat*>(k.gitter->itemDelegateForColumn(KDatenSpalte::Zaehler)));

    // A special case from the window wins over the kind's editor.
    QTableView zweites;
    Datenquelle quelle;
    AufgezeichneteMeldungen meldungen;
    Datenformular formular(quelle, Tabellenschema::Frahmen(), meldungen);
    // The callback is asked per field. Returning nullptr keeps the kind's delegate, as BestNr
    // shows; a returned delegate replaces it, as Typ shows.
    formular.bindeGitter(&zweites, [](QTableView* gitter, const Felddefinition& feld, int) -> Zellendelegat* {
        if (feld.name == u"Typ"_s)
            return new AuswahlDelegat(gitter, Rahmentyptexte(), feld.groesse);
        return nullptr;
    });
    QVERIFY(qobject_cast<AuswahlDelegat*>(zweites.itemDelegateForColumn(FrahmenSpalte::Typ)));
    QVERIFY(qobject_cast<TextDelegat*>(zweites.itemDelegateForColumn(FrahmenSpalte::BestNr)));
}

// The radio group as a grid cell's editor: the code's item chosen, a digit
// chooses, Enter takes, up and down take and move, Escape drops; a code that
// names no item is kept unless the user chooses one.
void TestDatenformular::radiogruppeImGitter_data()
{
    // zeile is the row edited, tasten the keys typed, abschluss the closing key, wert the expected
    // stored code and danachZeile the expected current row.
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<int>("abschluss"); // Qt::Key
    QTest::addColumn<QString>("wert");
    QTest::addColumn<int>("danachZeile");
    QTest::newRow("Ziffer, Enter") << 0 << u"3"_s << int(Qt::Key_Return) << u"3"_s << 0;
    // Row 0 holds "2". The digit 3 picks an item, but Escape drops it, so "2" is stored.
    QTest::newRow("Ziffer, Escape") << 0 << u"3"_s << int(Qt::Key_Escape) << u"2"_s << 0;
    QTest::newRow("Ziffer, runter") << 0 << u"1"_s << int(Qt::Key_Down) << u"1"_s << 1;
    QTest::newRow("Ziffer, hoch") << 1 << u"0"_s << int(Qt::Key_Up) << u"0"_s << 0;
    // The digit 7 names no item, so nothing changes and "2" stays.
    QTest::newRow("Ziffer ohne Item") << 0 << u"7"_s << int(Qt::Key_Return) << u"2"_s << 0;
    // Row 1 holds "x". With no key typed, Return keeps "x"; the next row shows that the digit 0
    // replaces it.
    QTest::newRow("Code ohne Item bleibt") << 1 << QString() << int(Qt::Key_Return) << u"x"_s << 1;
    QTest::newRow("Code ohne Item, Ziffer") << 1 << u"0"_s << int(Qt::Key_Return) << u"0"_s << 1;
}

void TestDatenformular::radiogruppeImGitter()
{
    QFETCH(int, zeile);
    QFETCH(QString, tasten);
    QFETCH(int, abschluss);
    QFETCH(QString, wert);
    QFETCH(int, danachZeile);
    // The last character of each name is its stored code.
    Kundenformular k({u"Albers2"_s, u"Brandtx"_s, u"Claasen1"_s});
    // The window must be active for focus to reach the editor's buttons.
    QVERIFY(QTest::qWaitForWindowActive(&k.fenster));
    const QStringList items{u"Rennrad"_s, u"MTB"_s, u"MTB Federgabel"_s, u"Fullsuspension MTB"_s};
    // Replaces the form's delegate for Rahmen with one laid out in two columns.
    auto* delegat = new RadiogruppenDelegat(k.gitter, items, 2);
    k.gitter->setItemDelegateForColumn(KDatenSpalte::Rahmen, delegat);

    // Codes that name an item show the item's text; any other code is shown as stored.
    QCOMPARE(delegat->displayText(u"2"_s, {}), u"MTB Federgabel"_s);
    QCOMPARE(delegat->displayText(u"x"_s, {}), u"x"_s);
    QCOMPARE(delegat->displayText(u"7"_s, {}), u"7"_s);

    const QModelIndex zelle = k.gitter->model()->index(zeile, KDatenSpalte::Rahmen);
    k.gitter->setCurrentIndex(zelle);
    // Opens the editor. indexWidget then returns the group that serves as that cell's editor.
    k.gitter->edit(zelle);
    auto* gruppe = qobject_cast<TRadiogruppe*>(k.gitter->indexWidget(zelle));
    QVERIFY(gruppe);
    QCOMPARE(gruppe->items(), items);
    QCOMPARE(gruppe->spalten(), 2);
    QCOMPARE(gruppe->wert(), k.menge.text(u"Rahmen"_s));
    // The checked item is -1 for "x" and otherwise the code read as an index.
    QCOMPARE(gruppe->itemIndex(), k.menge.text(u"Rahmen"_s) == u"x"_s ? -1 : k.menge.text(u"Rahmen"_s).toInt());
    // The editor is at least as wide as the column, not smaller than its minimum size hint, and
    // taller than the row, so all buttons fit.
    QVERIFY(gruppe->width() >= k.gitter->columnWidth(KDatenSpalte::Rahmen));
    QVERIFY(gruppe->height() >= gruppe->minimumSizeHint().height());
    QVERIFY(gruppe->height() > k.gitter->rowHeight(zeile));
    // The keys go where the user's keys go: to the focused button.
    QVERIFY(gruppe->isAncestorOf(QApplication::focusWidget()));

    tippe(QApplication::focusWidget(), tasten);
    // Every closing key closes the editor. Up and Down also move the grid and the data set
    // together to the neighbouring row.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(abschluss));
    QCOMPARE(k.gitter->indexWidget(zelle), nullptr);
    QCOMPARE(k.gitter->currentIndex().row(), danachZeile);
    QCOMPARE(k.menge.aktuelleZeile(), danachZeile);
    k.navigator->fuehreAus(Datennavigator::Knopf::Speichern);
    // The stored code is checked in the row that was edited, not in the row reached afterwards.
    QCOMPARE(k.gespeichert(zeile, KDatenSpalte::Rahmen), wert);
    QVERIFY2(k.meldungen.eintraege().isEmpty(), qPrintable(k.meldungen.eintraege().value(0).text));
}

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestDatenformular)
#include "tst_datenformular.moc"
