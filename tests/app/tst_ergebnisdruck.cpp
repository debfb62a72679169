// The result sheet from the main window's commands "&Drucken" and
// "Druck&vorschau", as the application wires them: the parameters of a real
// calculation, the report of gender and frame kind, the destination by the
// option "Druckvorschau", and the two refusals. The print output is the
// recording substitute; the sheets themselves are rendered in tests/reports.

#include "app/anwendung.h"
#include "main_window/frmveloka.h"
#include "platform/berichtsausgabe.h"
#include "platform/druckausgabe.h"
#include "platform/radiogruppe.h"
#include "platform/tabellenerzeugung.h"
#include "reports/frmdruckeergebnis.h"
#include "testhilfen/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using Art = Meldungen::Art;

namespace {

// The program started on fresh directories with its tables, the main window
// shown, the print output recorded.
struct Programm {
    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    AufgezeichneteDruckausgabe druck;
    // Declared last, so it is destroyed first: the application goes before the recorders,
    // directories and file chooser that it was given.
    std::unique_ptr<TVelokaAnwendung> anwendung;

    // The table files are made before the application is built, so that the start finds all three
    // tables in the program directory.
    Programm()
    {
        for (const Tabellenschema* s : {&Tabellenschema::KDaten(), &Tabellenschema::Frahmen(), &Tabellenschema::Logo()})
            ErzeugeTabellendatei(programm.filePath(s->dateiname), *s);
        anwendung = std::make_unique<TVelokaAnwendung>(meldungen, dateiauswahl,
                                                       Dienste::Orte{programm.path(), konfiguration.path()});
        anwendung->zeigeHauptfenster();
        // A fixed date makes the parameter Datum come out as "07.03.2026", whatever day the test
        // runs.
        anwendung->frmDruckeErgebnis().setzeDatum(QDate(2026, 3, 7));
        // Set after the start, this replaces the application's own report engine (see
        // engineEingerichtet); from here on each print command adds one run to druck.laeufe()
        // instead of printing.
        anwendung->dienste().setzeDruckausgabe(&druck);
    }

    TfrmVELOKA& haupt() const { return anwendung->frmVELOKA(); }

    // The rider of the worked example, computed.
    void rechneBeispiel(int geschlecht = 1, int rahmentyp = 0)
    {
        haupt().Namen()->setText(u"Anna Muster"_s);
        const std::pair<const char16_t*, const char16_t*> werte[] = {
            {u"Koerperl", u"1800"},    {u"Arml", u"650"},          {u"Unterarml", u"350"}, {u"Innenbeinl", u"860"},
            {u"Oberschenkel", u"450"}, {u"Unterschenkel", u"440"}, {u"Rumpfl", u"600"},    {u"Schulterl", u"400"},
        };
        for (const auto& [name, wert] : werte)
            haupt().messfeld(QString::fromUtf16(name))->setText(QString::fromUtf16(wert));
        haupt().Fahrstil()->setItemIndex(0);
        haupt().Geschlecht()->setItemIndex(geschlecht);
        haupt().Rahmen()->setItemIndex(rahmentyp);
        // The three choices are set before the calculation, so the results belong to exactly this
        // rider.
        haupt().btnBerechnen()->trigger();
        // A failure here is recorded, but it returns only from this helper; the calling test goes
        // on.
        QVERIFY(!haupt().ohneErgebnis());
    }

    QAction* befehl(const QString& name) const
    {
        // Any name other than "Drucken" picks the preview command.
        return name == "Drucken"_L1 ? haupt().Action_Print() : haupt().Druckvorschau_Action();
    }
};

// Takes the first parameter of that name. "<fehlt>" for an absent one keeps a missing parameter
// apart from one whose value is empty, such as LogoDatei.
QString Wert(const Berichtsauftrag& lauf, const QString& name)
{
    for (const Berichtsparameter& p : lauf.parameter)
        if (p.name == name)
            return p.wert;
    return u"<fehlt>"_s;
}

} // namespace

class TestErgebnisdruck final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own engine stands behind the holders, with the drawings the sheets name.
    void engineEingerichtet()
    {
        // A run of its own rather than Programm, because Programm swaps in the recorder and this
        // test checks what the application wired itself.
        AufgezeichneteMeldungen meldungen;
        FesteDateiauswahl dateiauswahl;
        QTemporaryDir programm;
        QTemporaryDir konfiguration;
        TVelokaAnwendung anwendung(meldungen, dateiauswahl, {programm.path(), konfiguration.path()});
        // This compares pointers, so the holder must be this application's own engine object.
        QCOMPARE(anwendung.dienste().druckausgabe(), &anwendung.berichtsausgabe());
        for (const QString& name :
             {u"Rahmen_Rennrad"_s, u"Rahmen_MTB"_s, u"Rahmen_Trekking"_s, u"Figur_Frau"_s, u"Figur_Mann"_s}) {
            QVERIFY2(anwendung.berichtsausgabe().zeichnungen().bild(name), qPrintable(name));
        }
        QCOMPARE(anwendung.frmDruckeErgebnis().Ergebnisse().projektdatei(),
                 QDir(programm.path()).filePath(u"RPRahmen.rav"_s));
    }

    // All 29 parameters of a real calculation in their order with the texts of
    // the window, then the logo file (none stored).
    void parameterEinerBerechnung()
    {
        Programm p;
        p.rechneBeispiel();
        // Messages from the start and the calculation are dropped, so the check below counts only
        // what printing says.
        p.meldungen.leeren();
        p.haupt().Action_Print()->trigger();

        QCOMPARE(p.meldungen.eintraege().size(), 0);
        QCOMPARE(p.druck.laeufe().size(), 1);
        const Berichtsauftrag& lauf = p.druck.laeufe().first();
        QCOMPARE(lauf.bericht, u"Rennrad_Mann"_s);
        QCOMPARE(lauf.projektdatei, QDir(p.programm.path()).filePath(u"RPRahmen.rav"_s));
        const QString memo = u"Information:\n"
                             "Diese Rahmenmaße wurden auf Basis Ihrer Körpermaße berechnet. \n"
                             "Bitte beachten Sie, daß es sich hierbei nur um einen Vorschlag\n"
                             "handeln kann. Die Maße ersetzen aber keine individuelle\n"
                             "Beratung durch einen Rahmenbauer. \n"
                             "Die Werte geben Ihnen aber eine Vorstellung von Ihrem Maßrahmen."_s;
        // QCOMPARE on the lists checks the order as well as the values, and leading spaces such as
        // " 80.00 mm" count too.
        const QList<Berichtsparameter> erwartet{
            {u"Oberrohrlaenge"_s, u"  531.25 mm"_s},
            {u"d"_s, u"156.43 mm"_s},
            {u"rl"_s, u"510.67 mm"_s},
            {u"rl1"_s, u"512.98 mm"_s},
            {u"rh"_s, u"567.51 mm"_s},
            {u"hl"_s, u"400.52 mm"_s},
            {u"vl"_s, u"579.84 mm"_s},
            {u"c"_s, u"545.53 mm"_s},
            {u"sl"_s, u"132.55 mm"_s},
            {u"f"_s, u" 80.00 mm"_s},
            {u"b"_s, u" 42.00 mm"_s},
            {u"rst"_s, u"980.36 mm"_s},
            {u"w_a"_s, u"74.00°"_s},
            {u"w_e"_s, u"107.00°"_s},
            {u"w_g"_s, u" 60.85°"_s},
            {u"w_d"_s, u" 62.48°"_s},
            {u"w_b"_s, u"73.00°"_s},
            {u"koerpergroesse"_s, u"1800 mm"_s},
            {u"armlaenge"_s, u"650 mm"_s},
            {u"unterarmlaenge"_s, u"350 mm"_s},
            {u"schrittlaenge"_s, u"860 mm"_s},
            {u"oberschenkellaenge"_s, u"450 mm"_s},
            {u"unterschenkellaenge"_s, u"440 mm"_s},
            {u"rumpflaenge"_s, u"600 mm"_s},
            {u"schulterbreite"_s, u"400 mm"_s},
            {u"Text_Namen"_s, u"Rennradrahmen für Anna Muster"_s},
            {u"Datum"_s, u"07.03.2026"_s},
            {u"Memo"_s, memo},
            {u"FontColor"_s, u"clBlack"_s},
            {u"LogoDatei"_s, QString()},
            {u"Rahmenzeichnung"_s, u"Rahmen_Rennrad"_s},
        };
        QCOMPARE(lauf.parameter, erwartet);
        // The texts are the window's own.
        QCOMPARE(Wert(lauf, u"w_d"_s), p.haupt().wertLabel(Ergebnis::delta)->text());
    }

    void berichtNachGeschlechtUndArt_data()
    {
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QString>("titel");
        // Both arrays are indexed by the frame kind 0..5; six kinds share three report groups.
        const char* gruppe[] = {"Rennrad", "MTB", "MTB", "MTB", "Trekking", "Trekking"};
        const QString titel[] = {u"Rennradrahmen für "_s,
                                 u"Hardtail MTB-Rahmen für "_s,
                                 u"MTB-Rahmen mit Federgabel für "_s,
                                 u"Fullsuspension MTB-Rahmen für "_s,
                                 u"Sport-/Tourenbike Rahmen für "_s,
                                 u"Trekking-/Reiserad Rahmen für "_s};
        // Twelve rows: for example g=0, r=3 gives "MTB_Frau" and "Fullsuspension MTB-Rahmen für ".
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 6; ++r)
                QTest::addRow("%s %d", g ? "männlich" : "weiblich", r)
                    << g << r << QString::fromLatin1(gruppe[r]) + (g ? u"_Mann"_s : u"_Frau"_s) << titel[r];
    }

    void berichtNachGeschlechtUndArt()
    {
        QFETCH(int, geschlecht);
        QFETCH(int, rahmentyp);
        Programm p;
        p.rechneBeispiel(geschlecht, rahmentyp);
        // The preview command is used throughout; the report chosen depends only on gender and
        // frame kind.
        p.haupt().Druckvorschau_Action()->trigger();
        QCOMPARE(p.druck.laeufe().size(), 1);
        // QTEST compares against this row's value in the column "bericht".
        QTEST(p.druck.laeufe().first().bericht, "bericht");
        QFETCH(QString, titel);
        QCOMPARE(Wert(p.druck.laeufe().first(), u"Text_Namen"_s), titel + u"Anna Muster"_s);
    }

    void ziel_data()
    {
        QTest::addColumn<bool>("druckvorschau");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<Berichtsziel>("ziel");
        // Drucken follows the option, while Druckvorschau previews with the option either on or
        // off.
        QTest::newRow("Drucken mit Vorschau") << true << u"Drucken"_s << Berichtsziel::Vorschau;
        QTest::newRow("Drucken ohne Vorschau") << false << u"Drucken"_s << Berichtsziel::Drucker;
        QTest::newRow("Druckvorschau ohne Vorschau") << false << u"Druckvorschau"_s << Berichtsziel::Vorschau;
        QTest::newRow("Druckvorschau mit Vorschau") << true << u"Druckvorschau"_s << Berichtsziel::Vorschau;
    }

    void ziel()
    {
        QFETCH(bool, druckvorschau);
        QFETCH(QString, befehl);
        Programm p;
        p.rechneBeispiel();
        QVERIFY(p.haupt().druckvorschau()); // checked from the start
        // Because the option starts checked, triggering it once turns it off.
        if (!druckvorschau)
            p.haupt().optDruckvorschau()->trigger();
        QCOMPARE(p.haupt().druckvorschau(), druckvorschau);
        p.befehl(befehl)->trigger();
        QCOMPARE(p.druck.laeufe().size(), 1);
        QTEST(p.druck.laeufe().first().einstellungen.ziel, "ziel");
        // No row asks for output options.
        QVERIFY(!p.druck.laeufe().first().einstellungen.ausgabeoptionen);
    }

    void verweigert_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        const QString name = u"Im Feld \"Namen\" haben Sie keinen Text eingegeben, um den Druck richtig ausgeben zu "
                             "können, sollten Sie im Feld \"Namen\" einen Text eigeben."_s;
        const QString werte = u"Es wurden nicht alle Werte errechnet. Ein Ausdruck ist nicht möglich."_s;
        // Three cases for each command, six rows in all; the name case and the two value cases
        // have their own messages, and the value cases share one text.
        for (const QString& befehl : {u"Drucken"_s, u"Druckvorschau"_s}) {
            QTest::addRow("%s: Name leer", qPrintable(befehl)) << befehl << u"Name leer"_s << name;
            QTest::addRow("%s: nicht berechnet", qPrintable(befehl)) << befehl << u"nicht berechnet"_s << werte;
            QTest::addRow("%s: Maß danach geändert", qPrintable(befehl)) << befehl << u"Maß geändert"_s << werte;
        }
    }

    // The information message over the main window, nothing run; the focus
    // goes into Namen for the missing name.
    void verweigert()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, fall);
        Programm p;
        QVERIFY(QTest::qWaitForWindowActive(&p.haupt()));
        // In the case "nicht berechnet" only the name is filled in, so the missing calculation is
        // the only reason to refuse.
        if (fall != "nicht berechnet"_L1)
            p.rechneBeispiel();
        else
            p.haupt().Namen()->setText(u"Anna Muster"_s);
        QLineEdit* koerper = p.haupt().messfeld(u"Koerperl"_s);
        // The focus is set here and waited for, so the end of the test can tell whether the
        // refusal moved it.
        koerper->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), koerper);
        // The name is cleared after the calculation, so the results stand and only the name is
        // missing.
        if (fall == "Name leer"_L1)
            p.haupt().Namen()->clear();
        if (fall == u"Maß geändert"_s) {
            // Real key presses turn "1800" into "1801", as a user's edit would, after the
            // calculation has run.
            QTest::keyClick(koerper, Qt::Key_End);
            QTest::keyClick(koerper, Qt::Key_Backspace);
            QTest::keyClick(koerper, Qt::Key_1);
            QCOMPARE(koerper->text(), u"1801"_s);
        }
        // Cleared so that the single entry expected below is the refusal itself.
        p.meldungen.leeren();

        p.befehl(befehl)->trigger();
        // A refusal starts no print run at all.
        QCOMPARE(p.druck.laeufe().size(), 0);
        QCOMPARE(p.meldungen.eintraege().size(), 1);
        QCOMPARE(p.meldungen.eintraege().first().art, Art::Information);
        QTEST(p.meldungen.eintraege().first().text, "meldung");
        // The message must be shown over the main window, not as a window of its own.
        QCOMPARE(p.meldungen.eintraege().first().ueber.data(), static_cast<QWidget*>(&p.haupt()));
        // The move into Namen may arrive later, hence the retrying comparison; in the other cases
        // the focus has to stay in Koerperl.
        if (fall == "Name leer"_L1)
            QTRY_COMPARE(QApplication::focusWidget(), p.haupt().Namen());
        else
            QCOMPARE(QApplication::focusWidget(), koerper);
    }
};

// QTEST_MAIN provides the application object that the widgets need and then runs each slot, the
// data rows included.
QTEST_MAIN(TestErgebnisdruck)
#include "tst_ergebnisdruck.moc"
