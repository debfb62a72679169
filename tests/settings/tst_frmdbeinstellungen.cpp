/*
 * Tests the database settings window TfrmDBEinstellungen by driving it the way a user would,
 * through Qt Test mouse and key events. Each slot builds a Lauf, which prepares the Logo table in
 * the test program directory and then creates the window over a TBerechnungsParameter record. The
 * slots then compare the controls, the record, the recorded messages, the file-chooser stub and
 * the settings file. Order matters: the table must exist in its final state before the window is
 * created, because the window looks at it then. Only closing or destroying a shown window writes
 * the settings file.
 */
#include "settings/frmdbeinstellungen.h"

#include "platform/bilddatei.h"
#include "platform/datenbild.h"
#include "platform/datenmengebild.h"
#include "platform/einstellungsdatei.h"
#include "platform/svgansicht.h"
#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/dateigroessengrenze.h"
#include "testhilfen/katalog.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ParameterGruppe)

namespace {

using Art = AufgezeichneteMeldungen::Art;

// Stored and drawn pixels are compared against this colour, so it must differ from whatever the
// logo box paints around a picture.
const QColor LogoRot(200, 0, 0);

// The same section name is used for reading the file on disk and the in-memory settings of the
// services, so both lookups name the same keys.
QString abschnitt()
{
    return TBerechnungsParameter::Abschnitt();
}

// "Logo.DB" in the program directory, with a red logo of 40 x 30 points or empty.
void LegeLogotabelleAn(const QString& verzeichnis, bool mitLogo)
{
    // The table file is created even when no logo is wanted, so Leer and UeberDerGrenze start from
    // an existing table with no records.
    ErzeugeTabellendatei(verzeichnis + u"/Logo.DB"_s, Tabellenschema::Logo());
    if (!mitLogo)
        return;
    // Appends one record holding a 40 x 30 picture and saves it, so the table then has exactly one
    // record.
    Datenmenge logo;
    logo.oeffneTabelle(Tabelle::Oeffnen(verzeichnis, u"Logo"_s));
    logo.anhaengen();
    logo.setzeBild(u"Logo"_s, Testbild(40, 30, LogoRot));
    logo.speichern();
}

// The logos of the table file, first record first, as the printing reads them.
QList<QImage> GespeicherteLogos(const QString& verzeichnis)
{
    QList<QImage> logos;
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, u"Logo"_s);
    // Ordering by rowid gives insertion order, so first() is the record the window opened; column
    // 0 of each row holds the BMP bytes that BildAusBmp decodes.
    for (const QVariantList& zeile : tabelle->abfragen(u"SELECT \"Logo\" FROM \"Logo\" ORDER BY rowid"_s))
        logos << BildAusBmp(zeile.first().toByteArray());
    return logos;
}

// Writes a single-colour picture file in a Qt format name such as "PNG" or "BMP", outside the
// program directory, for the file-chooser stub to hand back.
QImage Bilddatei(const QString& pfad, int breite, int hoehe, QColor farbe, const char* format)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    bild.save(pfad, format);
    return bild;
}

// One test run. The members are destroyed in reverse order, so the window goes before the record
// and the services; a window that writes on destruction (see programmende) still finds both alive.
class Lauf {
public:
    // Keines means no Logo.DB at all, Leer an empty table, Rot one red 40 x 30 record, and
    // UeberDerGrenze an otherwise empty table holding one blob of HoechsteBildbytes + 1 bytes.
    enum class Logo { Keines, Leer, Rot, UeberDerGrenze };

    explicit Lauf(Logo logo = Logo::Rot)
    {
        if (logo != Logo::Keines)
            LegeLogotabelleAn(t.programm.path(), logo == Logo::Rot);
        // As an old table may hold it; made by the database without passing through memory.
        if (logo == Logo::UeberDerGrenze)
            Tabelle::Oeffnen(t.programm.path(), u"Logo"_s)
                ->ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (zeroblob(%1))"_s.arg(HoechsteBildbytes + 1));
        // The window is created last, so it sees the table exactly as set up above.
        erzeuge();
    }

    // make_unique builds the new window before the old one is released, so callers reset fenster
    // first whenever the old window must write before the new one reads.
    void erzeuge() { fenster = std::make_unique<TfrmDBEinstellungen>(t.dienste, parameter); }

    bool zeige()
    {
        fenster->show();
        fenster->activateWindow();
        // Steps that depend on focus, such as Tab or checks of focusWidget, need an active window,
        // so every caller checks this result with QVERIFY.
        return QTest::qWaitForWindowActive(fenster.get());
    }

    template <class T>
    T* kind(const QString& name) const
    {
        // Looks up by object name in the whole window tree; a miss yields nullptr after a warning
        // naming the widget, so a failed lookup can be traced in the log.
        T* k = fenster->findChild<T*>(name);
        if (!k)
            qWarning("kein %s", qPrintable(name));
        return k;
    }
    QLineEdit* feld(const QString& name) const { return kind<QLineEdit>(name); }
    Datenbild* logo() const { return kind<Datenbild>(u"Logo"_s); }
    // A real mouse click goes through the button's own handling, so toggles and clicked signals
    // fire as they would for the user.
    void klicke(const QString& knopf) const { QTest::mouseClick(kind<QAbstractButton>(knopf), Qt::LeftButton); }
    void zeigeSeite(const QString& seite) const
    {
        // Pages are found by the object name of their widget, not by the tab text.
        kind<QTabWidget>(u"Seiten"_s)->setCurrentWidget(kind<QWidget>(seite));
    }

    // Selects the field's text and types over it, as the dealer does.
    void tippe(const QString& name, const QString& text) const
    {
        QLineEdit* f = feld(name);
        f->setFocus();
        f->selectAll();
        // Each keystroke is a separate edit, so the record is updated as the text is typed rather
        // than when the field is left.
        QTest::keyClicks(f, text);
    }

    QString gespeichert(const QString& schluessel) const
    {
        // Reads the file on disk anew each time, not the services' in-memory settings, so it shows
        // only what was actually written; "<fehlt>" marks a key that is absent.
        return Einstellungsdatei(t.ini()).lesen(abschnitt(), schluessel, u"<fehlt>"_s);
    }

    QList<Art> arten() const
    {
        // Message kinds in the order they were recorded, so comparing with a list checks both the
        // count and the order.
        QList<Art> a;
        for (const auto& e : t.meldungen.eintraege())
            a << e.art;
        return a;
    }

    Testdienste t;
    TBerechnungsParameter parameter;
    std::unique_ptr<TfrmDBEinstellungen> fenster;
};

} // namespace

// m_dateien holds picture files for the whole test object; each slot uses its own file names in
// it.
class TestFrmDBEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dateien;

private Q_SLOTS:
    // Seven pages in order, "Rennrad" current; every field of the record has
    // its control on the page of its group.
    void seitenUndFelder()
    {
        Lauf l;
        QCOMPARE(l.fenster->objectName(), u"frmDBEinstellungen"_s);
        QCOMPARE(l.fenster->windowTitle(), u"Datenbank Einstellungen..."_s);
        auto* seiten = l.kind<QTabWidget>(u"Seiten"_s);
        QStringList titel;
        for (int i = 0; i < seiten->count(); ++i)
            titel << seiten->tabText(i);
        QCOMPARE(titel, (QStringList{u"Rennrad"_s, u"Mountain-Bike"_s, u"Sport-Touren-Bike"_s,
                                     u"Trekking- oder Reiserad"_s, u"Daten-Filterung"_s, u"Firmen-Logo"_s, u"Bilder"_s}));
        QCOMPARE(seiten->currentWidget()->objectName(), u"SeiteRennrad"_s);

        // Prefixes are tried in order and the first match wins, so the general "E_" must come
        // last. For example, "E_mtb_g_f" stops at "E_mtb_" and "E_Federgabel" at its own entry,
        // before either reaches "E_".
        const std::pair<const char16_t*, const char16_t*> seiteFuer[] = {
            {u"E_mtb_", u"SeiteMountainBike"}, {u"E_ST_", u"SeiteSportTouren"}, {u"E_TR_", u"SeiteTrekking"},
            {u"E_Federgabel", u"SeiteMountainBike"}, {u"E_", u"SeiteRennrad"}};
        for (const auto& t : TBerechnungsParameter::Textfelder()) {
            QLineEdit* edit = l.feld(t.name.toString());
            QVERIFY(edit);
            // Textfelder pairs each control name with a pointer to the record member, so the
            // control is compared with the member it edits.
            QCOMPARE(edit->text(), l.parameter.*t.feld);
            // 32767 is QLineEdit's default maxLength.
            QCOMPARE(edit->maxLength(), 32767); // no key filter, no limit
            for (const auto& [anfang, seite] : seiteFuer)
                if (t.name.startsWith(QStringView(anfang))) {
                    QVERIFY2(l.kind<QWidget>(QString::fromUtf16(seite))->isAncestorOf(edit), qPrintable(t.name.toString()));
                    break;
                }
        }
        // Each switch's checked state must match the record's bool member for it.
        for (const auto& s : TBerechnungsParameter::Schalterfelder())
            QCOMPARE(l.kind<QAbstractButton>(s.name.toString())->isChecked(), l.parameter.*s.feld);
        const std::pair<const char16_t*, const char16_t*> memos[] = {
            {u"Memo1", u"SeiteRennrad"}, {u"e_mtb_text", u"SeiteMountainBike"},
            {u"E_ST_text", u"SeiteSportTouren"}, {u"E_TR_text", u"SeiteTrekking"}};
        for (const auto& [memo, seite] : memos) {
            auto* box = l.kind<QPlainTextEdit>(QString::fromUtf16(memo));
            QVERIFY(l.kind<QWidget>(QString::fromUtf16(seite))->isAncestorOf(box));
            // The standard remark is a list of lines; each memo shows it joined with newlines.
            QCOMPARE(box->toPlainText(), TBerechnungsParameter::StandardBemerkung().join(u'\n'));
            QCOMPARE(box->toolTip(), u"geben Sie in diesem Feld Ihre eigenen Notizen zu obigen Werten ein..."_s);
        }
        QCOMPARE(l.kind<QLabel>(u"lblRennradWinkelAlpha"_s)->text(), u"Winkel α:"_s);
        QCOMPARE(l.kind<QLabel>(u"lblRennradWinkelBeta"_s)->text(), u"Winkel β:"_s);
        QCOMPARE(l.kind<QLabel>(u"lblFedergabel"_s)->text(), u"Rahmenerhöhung durch Federgabel:"_s);
        QCOMPARE(l.kind<QCheckBox>(u"C_Rst"_s)->text(), u"gesamter Rahmen (Rst)"_s);
        QCOMPARE(l.kind<QPushButton>(u"btnBildHolen"_s)->toolTip(),
                 u"Auswahl eines Bildes / Logos, daß beim Druck ausgegeben wird..."_s);
        QAction* beenden = l.fenster->Action_Beenden_DBEinstellungen();
        QCOMPARE(beenden->text(), u"&Beenden"_s);
        QCOMPARE(beenden->toolTip(), u"Fenster Datenbank-Einstellungen wird geschlossen..."_s);
        // Default Lauf has a Logo.DB with a record, so creating and inspecting the window must
        // record no message.
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    // The colours and fonts the dealer knows, and the sample pictures framed
    // at 120 x 160 with the drawing inside the frame.
    void aussehen()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QLineEdit* edit = l.feld(u"E_mtb_g_Beta"_s);
        // Polishing applies the window's style before the palette and font are read; without it
        // the defaults could be compared.
        edit->ensurePolished();
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 0x80, 0x80));
        QVERIFY(edit->font().bold());
        QLineEdit* gabel = l.feld(u"E_Federgabel"_s);
        gabel->ensurePolished();
        QCOMPARE(gabel->palette().color(QPalette::Text), QColor(Qt::red));
        auto* memo = l.kind<QPlainTextEdit>(u"E_TR_text"_s);
        memo->ensurePolished();
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::red));
        auto* filter = l.kind<QCheckBox>(u"C_Gamma"_s);
        filter->ensurePolished();
        QCOMPARE(filter->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        for (const QString& kopf : {u"lblRennradSpalte0"_s, u"lblTrekkingSpalte2"_s, u"KopfFilterungTitel"_s,
                                    u"KopfBilderTitel"_s, u"lblLogoTitel"_s}) {
            const QFont schrift = l.kind<QLabel>(kopf)->font();
            QVERIFY2(schrift.bold() && schrift.underline(), qPrintable(kopf));
        }

        // The picture page is shown first so its frames have been laid out before their geometry
        // is read.
        l.zeigeSeite(u"SeiteBilder"_s);
        for (const QString& name : {u"Bild_Standard"_s, u"Bild_Messsystem"_s, u"Bild_Frau"_s, u"Bild_Mann"_s}) {
            auto* bild = l.kind<TSvgAnsicht>(name);
            QVERIFY2(bild->geladen(), qPrintable(name));
            const QWidget* rahmen = bild->parentWidget();
            QCOMPARE(rahmen->size(), QSize(120, 160));
            // zeichenflaeche is in the view's own coordinates; shifting it by the view's position
            // gives frame coordinates.
            const QRectF flaeche = bild->zeichenflaeche().translated(bild->pos());
            // The frame is inset by one point on each side, so the drawing must not touch the
            // frame's edge.
            QVERIFY(QRectF(rahmen->rect()).adjusted(1, 1, -1, -1).contains(flaeche));
            // The drawing must fill the frame in at least one direction, within 20 points of 120
            // or 160.
            QVERIFY(flaeche.width() > 100 || flaeche.height() > 140);
        }
        // Each variant's pictures lie under its button, the two of Mensch side by side.
        const auto links = [&](const QString& name) { return l.kind<QWidget>(name)->mapTo(l.fenster.get(), QPoint()).x(); };
        QVERIFY(links(u"RahmenStandard"_s) < links(u"RahmenMesssystem"_s));
        QVERIFY(links(u"RahmenMesssystem"_s) < links(u"RahmenFrau"_s));
        // Adding the frame width of 120 means Mann's frame starts at or after Frau's right edge,
        // side by side without overlap.
        QVERIFY(links(u"RahmenFrau"_s) + 120 <= links(u"RahmenMann"_s));
        QCOMPARE(links(u"Variante_Mensch"_s), links(u"RahmenFrau"_s));
    }

    void standard_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QStringList>("gFelder"); // f, b, alpha, beta of "Gelegenheits Fahrer:"
        QTest::addColumn<QStringList>("gTexte");
        QTest::addColumn<QString>("federgabel");
        // Mountain-Bike, Sport-Touren and Trekking share the same occasional-rider standards.
        const QStringList mtb{u"35.00"_s, u"10.00"_s, u"73.00"_s, u"74.00"_s};
        QTest::newRow("Rennrad") << u"btnStandardRennrad"_s << u"SeiteRennrad"_s
                                 << QStringList{u"E_g_f"_s, u"E_g_b"_s, u"E_g_Alpha"_s, u"E_g_Beta"_s}
                                 << QStringList{u"80.00"_s, u"42.00"_s, u"73.00"_s, u"72.50"_s} << u"7"_s;
        QTest::newRow("Mountain-Bike") << u"btnStandardMountainBike"_s << u"SeiteMountainBike"_s
                                       << QStringList{u"E_mtb_g_f"_s, u"E_mtb_g_b"_s, u"E_mtb_g_Alpha"_s, u"E_mtb_g_Beta"_s}
                                       << mtb << u"0.00"_s;
        QTest::newRow("Sport-Touren-Bike") << u"btnStandardSportTouren"_s << u"SeiteSportTouren"_s
                                           << QStringList{u"E_ST_g_f"_s, u"E_ST_g_b"_s, u"E_ST_g_Alpha"_s, u"E_ST_g_Beta"_s}
                                           << mtb << u"7"_s;
        QTest::newRow("Trekking") << u"btnStandardTrekking"_s << u"SeiteTrekking"_s
                                  << QStringList{u"E_TR_g_f"_s, u"E_TR_g_b"_s, u"E_TR_g_Alpha"_s, u"E_TR_g_Beta"_s}
                                  << mtb << u"7"_s;
    }

    // "&Standard" sets the page's twelve fields (and on Mountain-Bike the fork
    // raise); the remark and the other pages stay.
    void standard()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, seite);
        QFETCH(QStringList, gFelder);
        QFETCH(QStringList, gTexte);
        QFETCH(QString, federgabel);
        Lauf l;
        QVERIFY(l.zeige());
        // Every line edit gets the placeholder "7", so any field the button changed is told apart
        // from one it left alone.
        for (QLineEdit* edit : l.fenster->findChildren<QLineEdit*>())
            edit->setText(u"7"_s);
        // Each page has one memo; it is found through the page widget, since the memos' names
        // differ in case and form.
        auto* memo = l.kind<QWidget>(seite)->findChild<QPlainTextEdit*>();
        memo->setPlainText(u"Eigene Notiz"_s);
        l.zeigeSeite(seite);
        l.klicke(knopf);

        for (QLineEdit* edit : l.kind<QWidget>(seite)->findChildren<QLineEdit*>()) {
            // The fork field is checked below against the row's own expectation.
            if (edit->objectName() == u"E_Federgabel"_s)
                continue;
            QVERIFY2(edit->text() != u"7"_s, qPrintable(edit->objectName()));
            // textfeld maps a control name to the record member, so the record must follow the
            // field after the button.
            QCOMPARE(*l.parameter.textfeld(edit->objectName()), edit->text());
        }
        for (int i = 0; i < gFelder.size(); ++i)
            QCOMPARE(l.feld(gFelder[i])->text(), gTexte[i]);
        QCOMPARE(l.feld(u"E_Federgabel"_s)->text(), federgabel);
        QCOMPARE(l.parameter.E_Federgabel, federgabel);
        QCOMPARE(memo->toPlainText(), u"Eigene Notiz"_s);
        // A field from a different page: Trekking's for the Rennrad row, Rennrad's for all others.
        const QString anderes = seite == u"SeiteRennrad"_s ? u"E_TR_f"_s : u"E_f"_s;
        QCOMPARE(l.feld(anderes)->text(), u"7"_s);
        QCOMPARE(*l.parameter.textfeld(anderes), u"7"_s);
    }

    // A numeric field left with a text that is no number says so, naming the
    // page and the field, and takes the focus back; a number typed with a
    // decimal comma or blanks around it is one. Closing with such a field is
    // refused with the list of them, and nothing is written.
    void zahlenfelder_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("zahl");
        QTest::newRow("Punkt") << u"73.5"_s << true;
        QTest::newRow("Komma") << u"73,5"_s << true;
        QTest::newRow("Blanks") << u" 73.5 "_s << true;
        // "-0" counts as a number, while a value beyond range, whether in exponent form or as
        // 10000 digits, does not.
        QTest::newRow("minus Null") << u"-0"_s << true;
        QTest::newRow("zwei Trenner") << u"73.5.1"_s << false;
        QTest::newRow("leer") << QString() << false;
        QTest::newRow("Buchstaben") << u"abc"_s << false;
        QTest::newRow("zu groß") << u"1e400"_s << false;
        QTest::newRow("10000 Zeichen") << QString(10000, u'7') << false;
    }

    void zahlenfelder()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, zahl);
        Lauf l;
        QVERIFY(l.zeige());
        QLineEdit* feld = l.feld(u"E_hobby_alpha"_s);
        // Empty text cannot be typed, since tippe would leave the old value merely selected, and
        // typing 10000 keys is slow, so both are set directly.
        if (eingabe.size() > 20 || eingabe.isEmpty()) {
            feld->setFocus();
            feld->setText(eingabe);
        } else {
            l.tippe(u"E_hobby_alpha"_s, eingabe);
        }
        // The record keeps the raw text, blanks and comma included, before the field is left.
        QCOMPARE(l.parameter.E_hobby_alpha, eingabe);
        QTest::keyClick(feld, Qt::Key_Tab);
        // Leaving the field by Tab starts the check; processing events delivers anything posted by
        // it before the messages are read.
        QCoreApplication::processEvents();

        const auto& eintraege = l.t.meldungen.eintraege();
        if (zahl) {
            QVERIFY(eintraege.isEmpty());
            QVERIFY(QApplication::focusWidget() != feld);
            QVERIFY(l.fenster->close());
            // The stored value is the text exactly as typed, for example " 73.5 " with its blanks.
            QCOMPARE(l.gespeichert(u"E_hobby_alpha_Text"_s), eingabe);
            return;
        }
        QCOMPARE(eintraege.size(), 1);
        QCOMPARE(eintraege.first().art, Art::Information);
        QVERIFY2(eintraege.first().text.contains(u"(Seite »Rennrad«, Hobby Fahrer, Winkel α)"_s),
                 qPrintable(eintraege.first().text));
        // The message stays short even for the 10000-character input, so the whole input is not
        // quoted in it.
        QVERIFY(eintraege.first().text.size() < 300);
        // QTRY waits, since the focus may be handed back after a posted event.
        QTRY_COMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(feld->text(), eingabe);

        // A second faulty field on a page not on view: closing names both and
        // shows the first; the window stays and the file is not written.
        l.feld(u"E_mtb_g_Beta"_s)->setText(u"7O"_s);
        // Messages are cleared so that the count below covers only the refused close.
        l.t.meldungen.leeren();
        QVERIFY(!l.fenster->close());
        QVERIFY(l.fenster->isVisible());
        QCOMPARE(eintraege.size(), 1);
        QVERIFY2(eintraege.first().text.contains(u"Hobby Fahrer, Winkel α"_s)
                     && eintraege.first().text.contains(u"Seite »Mountain-Bike«, Gelegenheits Fahrer, Winkel β: »7O«"_s),
                 qPrintable(eintraege.first().text));
        // Focus stays on the first faulty field, the one on the page in view, not on the
        // Mountain-Bike field.
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(l.gespeichert(u"E_hobby_alpha_Text"_s), u"<fehlt>"_s);

        // Mended, the window closes and stores.
        feld->setText(u"73.0"_s);
        l.zeigeSeite(u"SeiteMountainBike"_s);
        // With the first field mended, the close is still refused for the Mountain-Bike field, and
        // focus goes there because its page is now in view.
        QVERIFY(!l.fenster->close());
        QCOMPARE(QApplication::focusWidget(), l.feld(u"E_mtb_g_Beta"_s));
        l.feld(u"E_mtb_g_Beta"_s)->setText(u"74,5"_s);
        QVERIFY(l.fenster->close());
        QCOMPARE(l.gespeichert(u"E_mtb_g_Beta_Text"_s), u"74,5"_s);
    }

    // What is typed or clicked is the record's at once, as typed; the file
    // waits for the closing.
    void eingabenGeltenSofort()
    {
        Lauf l;
        // Set after the window was created but before it is shown; the field shows it, so the
        // controls take their values from the record when shown.
        l.parameter.E_b = u"41.50"_s; // as a start with stored settings leaves it
        QVERIFY(l.zeige());
        QCOMPARE(l.feld(u"E_b"_s)->text(), u"41.50"_s);

        l.tippe(u"E_Alpha"_s, u"73,5"_s);
        QCOMPARE(l.parameter.E_Alpha, u"73,5"_s);
        l.tippe(u"E_hobby_alpha"_s, u"abc"_s);
        QCOMPARE(l.parameter.E_hobby_alpha, u"abc"_s);
        auto* memo = l.kind<QPlainTextEdit>(u"Memo1"_s);
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, u"Zeile 1"_s);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, u"Zeile 2"_s);
        // The memo's text goes into the record as a list of lines split at the line break.
        QCOMPARE(l.parameter.Memo1, (QStringList{u"Zeile 1"_s, u"Zeile 2"_s}));

        l.zeigeSeite(u"SeiteDatenFilterung"_s);
        l.klicke(u"C_rh"_s);
        l.klicke(u"C_Epsilon"_s);
        // One click flips each switch, so C_rh ends false and C_Epsilon ends true.
        QVERIFY(!l.parameter.C_rh);
        QVERIFY(l.parameter.C_Epsilon);
        l.zeigeSeite(u"SeiteBilder"_s);
        QVERIFY(l.kind<QRadioButton>(u"Variante_Mensch"_s)->isChecked());
        l.klicke(u"Variante_Messsystem"_s);
        QCOMPARE(l.parameter.Variante(), Bildvariante::Messsystem);
        // The radio buttons are exclusive, and the record's three flags follow, with only the
        // chosen one set.
        QVERIFY(!l.parameter.Variante_Mensch && !l.parameter.Variante_Standard);
        l.klicke(u"Variante_Standard"_s);
        QCOMPARE(l.parameter.Variante(), Bildvariante::Standard);
        QVERIFY(!l.parameter.Variante_Messsystem);

        // Nothing reaches the file before the window closes.
        QCOMPARE(l.gespeichert(u"E_Alpha_Text"_s), u"<fehlt>"_s);
        QCOMPARE(l.gespeichert(u"C_rh_Checked"_s), u"<fehlt>"_s);
    }

    void schliessenSchreibt_data()
    {
        QTest::addColumn<bool>("perBeenden");
        QTest::newRow("&Beenden") << true;
        QTest::newRow("Fensterrahmen") << false;
    }

    // Closing writes the record, the window state and the focused control; the
    // next start reads them back.
    void schliessenSchreibt()
    {
        QFETCH(bool, perBeenden);
        Lauf l;
        QVERIFY(l.zeige());
        l.tippe(u"E_Alpha"_s, u"72.50"_s);
        l.zeigeSeite(u"SeiteDatenFilterung"_s);
        l.klicke(u"C_rh"_s);
        l.zeigeSeite(u"SeiteRennrad"_s);
        l.feld(u"E_hobby_b"_s)->setFocus();
        // The close must happen with E_hobby_b focused, so the wait ensures Fenster_Fokus records
        // it.
        QTRY_COMPARE(QApplication::focusWidget(), l.feld(u"E_hobby_b"_s));
        if (perBeenden)
            l.fenster->Action_Beenden_DBEinstellungen()->trigger();
        else
            QVERIFY(l.fenster->close());
        QVERIFY(!l.fenster->isVisible());

        QCOMPARE(l.gespeichert(u"E_Alpha_Text"_s), u"72.50"_s);
        // Switches are stored as the text "FALSE" or "TRUE".
        QCOMPARE(l.gespeichert(u"C_rh_Checked"_s), u"FALSE"_s);
        QCOMPARE(l.gespeichert(u"Fenster_Zustand"_s), u"Normal"_s);
        QCOMPARE(l.gespeichert(u"Fenster_Fokus"_s), u"E_hobby_b"_s);
        TBerechnungsParameter neuerStart;
        neuerStart.Laden(Einstellungsdatei(l.t.ini()));
        // Loading the written file into a fresh record must give back every field of the record in
        // use.
        QCOMPARE(neuerStart, l.parameter);

        // The next start opens the window where it was left.
        l.fenster.reset();
        l.parameter = neuerStart;
        l.erzeuge();
        QVERIFY(l.zeige());
        QTRY_COMPARE(QApplication::focusWidget(), l.feld(u"E_hobby_b"_s));
        QCOMPARE(l.feld(u"E_Alpha"_s)->text(), u"72.50"_s);
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    // The program ends while the window is open: the record is written then. A
    // window that was not open writes no field.
    void programmende_data()
    {
        QTest::addColumn<bool>("offen");
        QTest::newRow("offen") << true;
        QTest::newRow("geschlossen") << false;
    }

    void programmende()
    {
        QFETCH(bool, offen);
        Lauf l;
        l.parameter.E_TR_f = u"36.00"_s;
        if (offen)
            QVERIFY(l.zeige());
        // Destroying the window stands for the program ending; only a window that was shown writes
        // the record then.
        l.fenster.reset();
        QCOMPARE(l.gespeichert(u"E_TR_f_Text"_s), offen ? u"36.00"_s : u"<fehlt>"_s);
    }

    void nichtSchreibbar_data()
    {
        QTest::addColumn<bool>("schreibgeschuetzt"); // else: the new file cannot be written whole
        QTest::newRow("schreibgeschützte Datei") << true;
        QTest::newRow("Datei kann nicht wachsen") << false;
    }

    // A settings file that cannot be written: the change holds for the run, a
    // message says it was not stored, and the file keeps everything it had.
    void nichtSchreibbar()
    {
        QFETCH(bool, schreibgeschuetzt);
        if (schreibgeschuetzt && geteuid() == 0)
            QSKIP("root writes into read-only files; the other row covers the failure");
        Lauf l;
        // Two sections, so the test can check that content from another section survives the
        // failed write.
        const QByteArray vorher = "[Einstellungen]\noptDruckvorschau_Checked=FALSE\n[DBEinstellung]\nE_f_Text=81.00\n";
        {
            QFile datei(l.t.ini());
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(vorher);
        }
        QVERIFY(l.zeige());
        l.tippe(u"E_Beta"_s, u"71.00"_s);
        {
            // The limit exists only in the file-size row, and its scope ends before permissions
            // are restored and the file is read back.
            std::optional<Dateigroessengrenze> grenze;
            if (schreibgeschuetzt)
                QVERIFY(QFile::setPermissions(l.t.ini(), QFileDevice::ReadOwner));
            else
                QVERIFY(grenze.emplace(16).aktiv());
            l.fenster->Action_Beenden_DBEinstellungen()->trigger();
        }
        // Write permission comes back for both rows, so the temporary directory can be cleaned up.
        QFile::setPermissions(l.t.ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QVERIFY(!l.fenster->isVisible());
        QCOMPARE(l.arten(), QList<Art>{Art::Fehler});
        const QString text = l.t.meldungen.eintraege().first().text;
        QVERIFY2(text.startsWith(u"Die Einstellungen konnten nicht gespeichert werden."_s) && text.contains(u"VELOKA.INI"_s)
                     && text.contains(u"bis VELOKA Professionell beendet wird"_s),
                 qPrintable(text));
        QFile datei(l.t.ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), vorher);
        QCOMPARE(l.parameter.E_Beta, u"71.00"_s);
        // Every reader of this run sees the change.
        QCOMPARE(l.t.dienste.einstellungen().lesen(abschnitt(), u"E_Beta_Text"_s, QString()), u"71.00"_s);
        QCOMPARE(l.t.dienste.einstellungen().lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, QString()),
                 u"FALSE"_s);
    }

    // "Logo.DB" missing: the beep and message at creation, the window all the
    // same; "&Bild holen" then says why and asks for no file.
    void logotabelleFehlt()
    {
        Lauf l(Lauf::Logo::Keines);
        // The message comes while the window is constructed, before it is shown.
        QCOMPARE(l.arten(), QList<Art>{Art::TabelleFehlt});
        QCOMPARE(l.t.meldungen.eintraege().first().text,
                 u"Die Tabelle Logo.DB befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"_s);
        // logotabelle() gives no table when Logo.DB is missing, yet the window is still usable.
        QVERIFY(!l.fenster->logotabelle());
        QVERIFY(l.zeige());
        QCOMPARE(l.t.meldungen.eintraege().size(), 1); // activations say nothing more
        l.t.meldungen.leeren();
        l.zeigeSeite(u"SeiteFirmenLogo"_s);
        l.klicke(u"btnBildHolen"_s);
        QCOMPARE(l.arten(), QList<Art>{Art::Fehler});
        QVERIFY(l.t.meldungen.eintraege().first().text.contains(u"Logo"_s));
        // The chooser stub counts its calls; zero proves no file was asked for.
        QCOMPARE(l.t.dateiauswahl.aufrufe, 0);
    }

    // "&Bild holen": cancelled, nothing changes; a picture file becomes the
    // stored bitmap and is shown; the record is in edit mode after each step.
    void bildHolen()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QCOMPARE(l.fenster->LogoTabelle().zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(l.logo()->bild().size(), QSize(40, 30));
        l.zeigeSeite(u"SeiteFirmenLogo"_s);

        // With no answer set, the stub cancels the chooser.
        l.klicke(u"btnBildHolen"_s);
        QCOMPARE(l.t.dateiauswahl.aufrufe, 1);
        QCOMPARE(l.t.dateiauswahl.zuletzt.titel, u"Logo / Bild..."_s);
        QVERIFY(l.t.dateiauswahl.zuletzt.filter.startsWith(
            u"Bitmap Dateien (*.BMP *.bmp);;Windows MetaFile (*.WMF *.wmf);;Icons (*.ICO *.ico)"_s));
        QCOMPARE(l.t.dateiauswahl.zuletzt.standardendung, u"BMP"_s);
        // No start file on the first call, since none was chosen before.
        QCOMPARE(l.t.dateiauswahl.zuletzt.startdatei, QString());
        QCOMPARE(l.fenster->LogoTabelle().zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(GespeicherteLogos(l.t.programm.path()).first().size(), QSize(40, 30));
        QVERIFY(l.parameter.OpenDialog1_FileName.isEmpty());

        // A PNG is accepted although the filter lists bitmaps, metafiles and icons first.
        const QString png = m_dateien.filePath(u"logo.png"_s);
        Bilddatei(png, 64, 48, Qt::blue, "PNG");
        l.t.dateiauswahl.antwort = png;
        l.klicke(u"btnBildHolen"_s);
        const QList<QImage> logos = GespeicherteLogos(l.t.programm.path());
        QCOMPARE(logos.size(), 1);
        QCOMPARE(logos.first().size(), QSize(64, 48));
        QCOMPARE(logos.first().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(l.logo()->bild().size(), QSize(64, 48));
        QCOMPARE(l.fenster->LogoTabelle().zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(l.parameter.OpenDialog1_FileName, png);
        // Any wait cursor set during loading must be removed again.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(l.t.meldungen.eintraege().isEmpty());

        // The dialog opens on the file chosen last.
        l.t.dateiauswahl.antwort.reset();
        l.klicke(u"btnBildHolen"_s);
        QCOMPARE(l.t.dateiauswahl.zuletzt.startdatei, png);
    }

    // A table without a record: the chosen logo becomes its first record.
    void bildHolenInLeereTabelle()
    {
        Lauf l(Lauf::Logo::Leer);
        QVERIFY(l.zeige());
        const QString bmp = m_dateien.filePath(u"neu.bmp"_s);
        Bilddatei(bmp, 20, 10, Qt::green, "BMP");
        l.t.dateiauswahl.antwort = bmp;
        // Calling the slot directly needs no visible page or button.
        l.fenster->btnBildHolenClick();
        const QList<QImage> logos = GespeicherteLogos(l.t.programm.path());
        QCOMPARE(logos.size(), 1);
        QCOMPARE(logos.first().size(), QSize(20, 10));
        QCOMPARE(l.logo()->bild().size(), QSize(20, 10));
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    void bildNichtUebernommen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("grund");
        QTest::newRow("beschädigt") << u"kaputt.png"_s << u"beschädigt"_s;
        QTest::newRow("50 MB") << u"gross.bmp"_s << u"50,0 MB"_s;
        QTest::newRow("riesige Angabe") << u"riesig.bmp"_s << u"Punkten"_s;
    }

    // A file that cannot be taken: a clear message, the stored logo stays and
    // is still shown, the record back in edit mode.
    void bildNichtUebernommen()
    {
        QFETCH(QString, name);
        QFETCH(QString, grund);
        const QString pfad = m_dateien.filePath(name);
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (name == u"kaputt.png"_s) {
                QBuffer puffer;
                puffer.open(QIODevice::WriteOnly);
                QImage(300, 200, QImage::Format_RGB32).save(&puffer, "PNG");
                // Only the first half of a valid 300 x 200 PNG is written, so decoding fails.
                datei.write(puffer.data().left(puffer.data().size() / 2));
            } else if (name == u"gross.bmp"_s) {
                // The file is enlarged to 50 MiB without writing data; the message gives its size
                // as "50,0 MB".
                QVERIFY(datei.resize(50LL * 1024 * 1024));
            } else {
                QByteArray bmp = Testbild(4, 4, Qt::blue);
                // Offsets 18 and 22 are the width and height fields of the BMP header. Setting
                // both to 16000 declares 16000 x 16000 points while the pixel data stays 4 x 4.
                qToLittleEndian<qint32>(16000, bmp.data() + 18);
                qToLittleEndian<qint32>(16000, bmp.data() + 22);
                datei.write(bmp);
            }
        }
        Lauf l;
        QVERIFY(l.zeige());
        l.t.dateiauswahl.antwort = pfad;
        l.fenster->btnBildHolenClick();

        QCOMPARE(l.arten(), QList<Art>{Art::Problem});
        const QString text = l.t.meldungen.eintraege().first().text;
        QVERIFY2(text.contains(pfad) && text.contains(grund) && text.endsWith(u"Das Bild wurde nicht übernommen."_s),
                 qPrintable(text));
        // The stored record still holds the red 40 x 30 logo.
        QCOMPARE(GespeicherteLogos(l.t.programm.path()).first().pixelColor(1, 1), LogoRot);
        QCOMPARE(l.logo()->bild().size(), QSize(40, 30));
        QCOMPARE(l.fenster->LogoTabelle().zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A logo larger than any picture may be is not read to be shown; the box
    // says why, and the window works as ever.
    void logoUeberDerGrenze()
    {
        Lauf l(Lauf::Logo::UeberDerGrenze);
        QVERIFY(l.zeige());
        l.zeigeSeite(u"SeiteFirmenLogo"_s);
        // The box is on view but holds no picture; the hint text shows instead.
        QVERIFY(l.logo()->istAngezeigt());
        QVERIFY(l.logo()->bild().isNull());
        QCOMPARE(l.logo()->hinweis(), u"Das gespeicherte Bild ist zu groß, um es zu zeigen."_s);
        QCOMPARE(l.fenster->LogoTabelle().zustand(), Datenmenge::Zustand::Bearbeiten);
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    // "Bild einpassen" and "Bild zentrieren" set their flags and how the box draws.
    void logoDarstellung()
    {
        Lauf l;
        QVERIFY(l.zeige());
        l.zeigeSeite(u"SeiteFirmenLogo"_s);
        Datenbild* logo = l.logo();
        QVERIFY(!logo->strecken() && logo->zentriert());
        // Two points in from the contents edge keep the samples off the frame.
        const QRect innen = logo->contentsRect().adjusted(2, 2, -2, -2);
        // grab renders the box as it is now, so each call sees the latest drawing flags.
        const auto farbeBei = [&](QPoint p) { return logo->grab().toImage().pixelColor(p); };
        QCOMPARE(farbeBei(innen.center()), LogoRot);
        // A 40 x 30 picture centred in the box leaves its top-left corner uncovered.
        QVERIFY(farbeBei(innen.topLeft() + QPoint(2, 2)) != LogoRot);

        l.klicke(u"Logozentrieren"_s); // checked: the flag set, still centred
        QVERIFY(l.parameter.Logozentrieren && l.parameter.Logo.Center);
        l.klicke(u"Logozentrieren"_s); // clear: drawn at the top left
        QVERIFY(!l.parameter.Logozentrieren && !l.parameter.Logo.Center);
        QVERIFY(!logo->zentriert());
        QCOMPARE(farbeBei(innen.topLeft() + QPoint(2, 2)), LogoRot);
        QVERIFY(farbeBei(innen.center()) != LogoRot);

        l.klicke(u"Logostrecken"_s);
        QVERIFY(l.parameter.Logostrecken && l.parameter.Logo.Stretch);
        QVERIFY(logo->strecken());
        // The top centre is red only when the picture is stretched over the whole box.
        QCOMPARE(farbeBei(innen.topLeft() + QPoint(innen.width() / 2, 2)), LogoRot);
    }
};

QTEST_MAIN(TestFrmDBEinstellungen)
#include "tst_frmdbeinstellungen.moc"
