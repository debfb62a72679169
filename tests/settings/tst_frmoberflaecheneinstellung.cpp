/*
 * Tests the interface-colour window TfrmOberflaechenEinstellung. Lauf may write settings text
 * before creating the window, which reads the file while it is constructed. The tests cover the
 * default colours and the layout, reading colour names and numbers, storing on both ways of
 * closing, and the schriftfarbenGewaehlt signal, which only "Beenden" emits. They also cover files
 * that cannot be read or written.
 */
#include "settings/frmoberflaecheneinstellung.h"

#include "platform/einstellungsdatei.h"
#include "platform/farbauswahl.h"
#include "testhilfen/dateigroessengrenze.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Art = AufgezeichneteMeldungen::Art;
using F = TOberflaeche::Farbe;

Farbwert farbe(const QString& text)
{
    // Used only with names that these tests expect to be known colours.
    return *FarbwertAusText(text);
}

class Lauf {
public:
    explicit Lauf(const QByteArray& einstellungen = {})
    {
        // Empty means no file is written, so the window starts without one.
        if (!einstellungen.isEmpty()) {
            QFile datei(t.ini());
            if (datei.open(QIODevice::WriteOnly))
                datei.write(einstellungen);
        }
        fenster = std::make_unique<TfrmOberflaechenEinstellung>(t.dienste);
    }

    bool zeige()
    {
        fenster->show();
        fenster->activateWindow();
        return QTest::qWaitForWindowActive(fenster.get());
    }

    Farbwert wert(F f) const { return fenster->farbbox(f)->farbwert(); }
    QString gespeichert(F f) const
    {
        // Reads the file on disk anew each time; "<fehlt>" marks an absent key.
        return Einstellungsdatei(t.ini()).lesen(TOberflaeche::Abschnitt(), TOberflaeche::Schluessel(f), u"<fehlt>"_s);
    }

    Testdienste t;
    std::unique_ptr<TfrmOberflaechenEinstellung> fenster;
};

} // namespace

class TestFrmOberflaechenEinstellung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a settings file: aqua, yellow, navy and teal, each box beside its
    // label on the one page.
    void ohneEinstellungsdatei()
    {
        Lauf l;
        QVERIFY(l.zeige());
        QCOMPARE(l.fenster->objectName(), u"frmOberflaechenEinstellung"_s);
        QCOMPARE(l.fenster->windowTitle(), u"Oberflächen Einstellungen..."_s);
        auto* seiten = l.fenster->findChild<QTabWidget*>(u"Seiten"_s);
        QCOMPARE(seiten->count(), 1);
        QCOMPARE(seiten->tabText(0), u"Eingabefelder..."_s);
        QAction* beenden = l.fenster->Action_Beenden_OberflaechenEinstellung();
        QCOMPARE(beenden->text(), u"&Beenden"_s);
        QCOMPARE(beenden->toolTip(), u"Fenster Oberflächen-Einstellungen wird geschlossen..."_s);

        const std::tuple<F, const char16_t*, const char16_t*> erwartet[] = {
            {F::Hintergrundaktiv, u"clAqua", u"Hintergrundfarbe bei aktivem Feld:"},
            {F::Hintergrundinaktiv, u"clYellow", u"Hintergrundfarbe bei inaktivem Feld:"},
            {F::SchriftfarbeBezeichnung, u"clNavy", u"Schriftfarbe Feldbezeichnung:"},
            {F::SchriftfarbeberechneteFelder, u"clTeal", u"Schriftfarbe berechnete Felder:"},
        };
        int oben = -1;
        for (const auto& [f, text, beschriftung] : erwartet) {
            Farbauswahl* box = l.fenster->farbbox(f);
            // The box is named after its key's part before the first underscore, for example
            // "Hintergrundaktiv" from "Hintergrundaktiv_ColorValue"; its label is "lbl" plus that
            // name.
            QCOMPARE(box->objectName(), TOberflaeche::Schluessel(f).section(u'_', 0, 0));
            QCOMPARE(l.wert(f), farbe(QString::fromUtf16(text)));
            QCOMPARE(box->width(), 161);
            auto* label = l.fenster->findChild<QLabel*>(u"lbl"_s + box->objectName());
            QCOMPARE(label->text(), QString::fromUtf16(beschriftung));
            QCOMPARE(label->buddy(), box);
            // Label and box on one line, the box to the right, the lines in order.
            const QRect lb = label->geometry();
            const QRect bb = box->geometry();
            QVERIFY(lb.right() < bb.left());
            // Vertical centres may differ by at most 2 points.
            QVERIFY(qAbs(lb.center().y() - bb.center().y()) <= 2);
            // Each box must start lower than the one before it, so the lines follow the table's
            // order.
            QVERIFY(bb.top() > oben);
            oben = bb.top();
            QVERIFY(seiten->widget(0)->rect().contains(box->mapTo(seiten->widget(0), box->rect().bottomRight())));
        }
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
        // Showing the window alone creates no settings file.
        QVERIFY(!QFile::exists(l.t.ini()));
    }

    // The colours as the file holds them, a number as well; a text that names
    // no colour leaves the box at its default.
    void gespeicherteFarben()
    {
        Lauf l("[Oberflaeche]\nHintergrundaktiv_ColorValue=clLime\nHintergrundinaktiv_ColorValue=12632256\n"
               "SchriftfarbeBezeichnung_ColorValue=1234567\nSchriftfarbeberechneteFelder_ColorValue=Blau\n");
        QCOMPARE(l.wert(F::Hintergrundaktiv), farbe(u"clLime"_s));
        // A number that equals a named colour compares equal to that name's value.
        QCOMPARE(l.wert(F::Hintergrundinaktiv), farbe(u"clSilver"_s));
        QCOMPARE(l.wert(F::SchriftfarbeBezeichnung), 1234567);
        // A number with no name shows the item "Eigene Farbe".
        QCOMPARE(l.fenster->farbbox(F::SchriftfarbeBezeichnung)->currentText(), u"Eigene Farbe"_s);
        // "Blau" is not a colour text the file is read with, so the box keeps its default.
        QCOMPARE(l.wert(F::SchriftfarbeberechneteFelder), farbe(u"clTeal"_s));
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    void schliessen_data()
    {
        QTest::addColumn<bool>("perBeenden");
        QTest::newRow("Beenden") << true;
        QTest::newRow("Fensterrahmen") << false;
    }

    // Both ways of closing store the four colours (a number as a number,
    // "BDaten_ColorValue" untouched); only "Beenden" hands the text colours on.
    void schliessen()
    {
        QFETCH(bool, perBeenden);
        // This key is not one of the window's four, so a write must carry it over unchanged.
        Lauf l("[Oberflaeche]\nBDaten_ColorValue=clMaroon\n");
        QVERIFY(l.zeige());
        QSignalSpy gewaehlt(l.fenster.get(), &TfrmOberflaechenEinstellung::schriftfarbenGewaehlt);
        Farbauswahl* bezeichnung = l.fenster->farbbox(F::SchriftfarbeBezeichnung);
        // Chosen by item text "Rot", which is stored as "clRed".
        bezeichnung->setCurrentIndex(bezeichnung->findText(u"Rot"_s));
        l.fenster->farbbox(F::Hintergrundinaktiv)->setzeFarbwert(1234567);
        if (perBeenden)
            l.fenster->Action_Beenden_OberflaechenEinstellung()->trigger();
        else
            QVERIFY(l.fenster->close());

        QVERIFY(!l.fenster->isVisible());
        QCOMPARE(l.gespeichert(F::SchriftfarbeBezeichnung), u"clRed"_s);
        // A colour without a name is stored as its decimal number.
        QCOMPARE(l.gespeichert(F::Hintergrundinaktiv), u"1234567"_s);
        QCOMPARE(l.gespeichert(F::Hintergrundaktiv), u"clAqua"_s);
        QCOMPARE(l.gespeichert(F::SchriftfarbeberechneteFelder), u"clTeal"_s);
        QCOMPARE(l.gespeichert(F::BDaten), u"clMaroon"_s);
        QCOMPARE(Einstellungsdatei(l.t.ini()).lesen(u"Oberflaeche"_s, u"Fenster_Zustand"_s, QString()), u"Normal"_s);
        if (perBeenden) {
            QCOMPARE(gewaehlt.size(), 1);
            // The first argument is the label colour and the second the colour of computed fields.
            QCOMPARE(gewaehlt.first().at(0).value<Farbwert>(), farbe(u"clRed"_s));
            QCOMPARE(gewaehlt.first().at(1).value<Farbwert>(), farbe(u"clTeal"_s));
        } else {
            QCOMPARE(gewaehlt.size(), 0);
        }

        // The next start shows what was stored.
        l.fenster.reset();
        // Built anew from the same services, so it reads only what the close wrote.
        l.fenster = std::make_unique<TfrmOberflaechenEinstellung>(l.t.dienste);
        QCOMPARE(l.wert(F::SchriftfarbeBezeichnung), farbe(u"clRed"_s));
        QCOMPARE(l.wert(F::Hintergrundinaktiv), 1234567);
        QVERIFY(l.t.meldungen.eintraege().isEmpty());
    }

    // A settings file that cannot be read: the load-error message at creation,
    // the boxes keep their defaults.
    void dateiNichtLesbar()
    {
        Testdienste t;
        // A folder at the file's path makes reading fail.
        QVERIFY(QDir().mkpath(t.ini())); // a folder where the file belongs
        TfrmOberflaechenEinstellung fenster(t.dienste);
        QCOMPARE(t.meldungen.eintraege().size(), 1);
        QCOMPARE(t.meldungen.eintraege().first().art, Art::Problem);
        QCOMPARE(t.meldungen.eintraege().first().text, u"Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden."_s);
        QCOMPARE(fenster.farbbox(F::Hintergrundaktiv)->farbwert(), farbe(u"clAqua"_s));
        QCOMPARE(fenster.farbbox(F::SchriftfarbeberechneteFelder)->farbwert(), farbe(u"clTeal"_s));
    }

    // A file that cannot be written: the message, the file as it was, and the
    // choice in force for the rest of the run.
    void dateiNichtSchreibbar()
    {
        const QByteArray vorher = "[Oberflaeche]\nHintergrundaktiv_ColorValue=clLime\n";
        Lauf l(vorher);
        QVERIFY(l.zeige());
        l.fenster->farbbox(F::Hintergrundaktiv)->setzeFarbwert(farbe(u"clFuchsia"_s));
        {
            // The limit lasts only for this scope, so reading the file back below is not affected.
            Dateigroessengrenze grenze(16);
            QVERIFY(grenze.aktiv());
            l.fenster->Action_Beenden_OberflaechenEinstellung()->trigger();
        }
        QCOMPARE(l.t.meldungen.eintraege().size(), 1);
        QCOMPARE(l.t.meldungen.eintraege().first().art, Art::Fehler);
        QVERIFY(l.t.meldungen.eintraege().first().text.startsWith(u"Die Einstellungen konnten nicht gespeichert werden."_s));
        QFile datei(l.t.ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), vorher);
        // In-memory settings hold the new colour although the file kept its old content.
        QCOMPARE(l.t.dienste.einstellungen().lesen(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, QString()),
                 u"clFuchsia"_s);
    }
};

QTEST_MAIN(TestFrmOberflaechenEinstellung)
#include "tst_frmoberflaecheneinstellung.moc"
