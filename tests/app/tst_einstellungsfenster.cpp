#include "app/anwendung.h"
#include "catalogue/frmfdatenbank.h"
#include "main_window/frmveloka.h"
#include "platform/einstellungsdatei.h"
#include "platform/farbauswahl.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "platform/tabellenerzeugung.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/frmoberflaecheneinstellung.h"
#include "settings/record/hilfebilder.h"
#include "testhilfen/katalog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using F = TOberflaeche::Farbe;

// Each guidance picture in a colour of its own, so the shown one tells its file.
QColor farbeFuer(const QString& datei)
{
    return QColor(QColor::fromHsv(int(qHash(datei) % 360), 200, 200).rgb());
}

QColor schriftfarbe(const TfrmVELOKA& haupt, const QString& name)
{
    return haupt.findChild<QWidget*>(name)->palette().color(QPalette::WindowText);
}

QColor hintergrund(const QLineEdit* feld)
{
    return feld->palette().color(feld->backgroundRole());
}

class Lauf {
public:
    explicit Lauf(const Dienste::Orte& orte) : anwendung(meldungen, dateiauswahl, orte)
    {
        anwendung.zeigeHauptfenster();
        aktiv = QTest::qWaitForWindowActive(&haupt);
    }

    void rechne()
    {
        const std::pair<const char16_t*, const char16_t*> werte[] = {
            {u"Koerperl", u"1800"},    {u"Arml", u"650"},          {u"Unterarml", u"350"}, {u"Innenbeinl", u"860"},
            {u"Oberschenkel", u"450"}, {u"Unterschenkel", u"440"}, {u"Rumpfl", u"600"},    {u"Schulterl", u"400"},
        };
        for (const auto& [name, wert] : werte)
            haupt.messfeld(QString::fromUtf16(name))->setText(QString::fromUtf16(wert));
        haupt.btnBerechnen()->trigger();
    }

    QString ergebnis(Ergebnis e) const { return haupt.wertLabel(e)->text(); }

    int gefundeneRahmen() const { return anwendung.frmFDatenbank().Rahmengitter()->model()->rowCount(); }

    template <class T>
    T* einstellung(const QString& name) const
    {
        return anwendung.frmDBEinstellungen().findChild<T*>(name);
    }

    // Types over the whole text, as the dealer does.
    void tippe(const QString& name, const QString& text) const
    {
        auto* feld = einstellung<QLineEdit>(name);
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }

    void klicke(const QString& seite, const QString& knopf) const
    {
        einstellung<QTabWidget>(u"Seiten"_s)->setCurrentWidget(einstellung<QWidget>(seite));
        QTest::mouseClick(einstellung<QAbstractButton>(knopf), Qt::LeftButton);
    }

    AufgezeichneteMeldungen meldungen;
    FesteDateiauswahl dateiauswahl;
    TVelokaAnwendung anwendung;
    TfrmVELOKA& haupt = anwendung.frmVELOKA();
    TfrmDBEinstellungen& einstellungen = anwendung.frmDBEinstellungen();
    TfrmOberflaechenEinstellung& oberflaeche = anwendung.frmOberflaechenEinstellung();
    bool aktiv = false;
};

} // namespace

// The two settings windows through the real program: what they change reaches
// the main window, the calculation, the search and the next start.
class TestEinstellungsfenster : public QObject {
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_konfiguration;

    Dienste::Orte orte() const { return {m_programm.path(), m_konfiguration.filePath(u"VELOKA"_s)}; }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_konfiguration.path()));
        ErzeugeTabellendatei(m_programm.filePath(u"KDaten.DB"_s), Tabellenschema::KDaten());
        ErzeugeTabellendatei(m_programm.filePath(u"Logo.DB"_s), Tabellenschema::Logo());
        // The computed frame height is 567.51 mm: 560 .. 570 is near it, 580 is not.
        LegeKatalogAn(m_programm.path(), {{u"R1"_s, u"Rennrad"_s, u"560.00"_s},
                                          {u"R2"_s, u"Rennrad"_s, u"570.00"_s},
                                          {u"R3"_s, u"Rennrad"_s, u"580.00"_s}});
        for (const std::string_view name : AlleHilfebilder()) {
            const QString datei = QString::fromLatin1(name.data(), qsizetype(name.size()));
            QImage bild(40, 50, QImage::Format_RGB32);
            bild.fill(farbeFuer(datei));
            QVERIFY(bild.save(m_programm.filePath(datei), "BMP"));
        }
    }

    void init() { QFile::remove(m_konfiguration.filePath(u"VELOKA/VELOKA.INI"_s)); }

    // A changed alpha counts at the next calculation with the window still
    // open; until then the results on view say they belong to the old
    // settings. A text that is still no number computes nothing; closing
    // stores the setting and the next start computes with it at once.
    void parameterFuerDieBerechnung()
    {
        {
            Lauf l(orte());
            QVERIFY(l.aktiv);
            QLabel* stand = l.haupt.Ergebnisstand();
            l.rechne();
            QCOMPARE(l.ergebnis(Ergebnis::alpha), u"74.00°"_s);
            QVERIFY(stand->isHidden());
            l.haupt.Programm_Action()->trigger();
            QVERIFY(l.einstellungen.isVisible());

            // Another group's setting does not touch a road bike's results.
            auto* seiten = l.einstellung<QTabWidget>(u"Seiten"_s);
            seiten->setCurrentWidget(l.einstellung<QWidget>(u"SeiteMountainBike"_s));
            l.tippe(u"E_mtb_Alpha"_s, u"70"_s);
            QVERIFY(stand->isHidden());
            seiten->setCurrentWidget(l.einstellung<QWidget>(u"SeiteRennrad"_s));

            l.tippe(u"E_Alpha"_s, u"abc"_s);
            QVERIFY(!stand->isHidden());
            l.rechne();
            QCOMPARE(l.ergebnis(Ergebnis::alpha), u"74.00°"_s);
            QCOMPARE(l.meldungen.eintraege().size(), 1);
            QVERIFY(l.meldungen.eintraege().first().text.contains(u"E_Alpha_Text"_s));
            QVERIFY(!stand->isHidden());

            l.tippe(u"E_Alpha"_s, u"72,50"_s);
            l.rechne();
            QCOMPARE(l.ergebnis(Ergebnis::alpha), u"72.50°"_s);
            QVERIFY(stand->isHidden());
            // The same number written otherwise changes nothing.
            l.tippe(u"E_Alpha"_s, u"72.5"_s);
            QVERIFY(stand->isHidden());
            l.tippe(u"E_Alpha"_s, u"72.6"_s);
            QVERIFY(!stand->isHidden());
            // "&Standard" is a change like typing; emptied results need no note.
            l.klicke(u"SeiteRennrad"_s, u"btnStandardRennrad"_s);
            QCOMPARE(l.einstellungen.findChild<QLineEdit*>(u"E_Alpha"_s)->text(), u"74.00"_s);
            QVERIFY(!stand->isHidden());
            l.haupt.messfeld(u"Arml"_s)->setText(u"651"_s);
            QVERIFY(stand->isHidden());

            l.tippe(u"E_Alpha"_s, u"72.50"_s);
            l.einstellungen.Action_Beenden_DBEinstellungen()->trigger();
            QVERIFY(!l.einstellungen.isVisible());
        }
        Lauf neu(orte());
        neu.rechne();
        QCOMPARE(neu.ergebnis(Ergebnis::alpha), u"72.50°"_s);
        QVERIFY(neu.meldungen.eintraege().isEmpty());
    }

    // The frame-height filter reaches the search once the window is closed.
    void rahmenhoehenfilterNachDemSchliessen()
    {
        Lauf l(orte());
        l.rechne();
        QCOMPARE(l.ergebnis(Ergebnis::rh), u"567.51 mm"_s);
        l.haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(l.gefundeneRahmen(), 2);

        l.haupt.Programm_Action()->trigger();
        l.klicke(u"SeiteDatenFilterung"_s, u"C_rh"_s);
        l.haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(l.gefundeneRahmen(), 2);
        QVERIFY(l.einstellungen.close());
        l.haupt.Rahmen_suchen_Action()->trigger();
        QCOMPARE(l.gefundeneRahmen(), 3);
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // "Anzeigenvariante mit Messsystem" chosen and the window closed: the
    // guidance shows the measuring-system pictures.
    void bildvariante()
    {
        Lauf l(orte());
        QLineEdit* koerper = l.haupt.messfeld(u"Koerperl"_s);
        const auto gezeigt = [&] {
            const QPixmap bild = l.haupt.findChild<QLabel*>(u"Bild"_s)->pixmap();
            return bild.isNull() ? QColor() : bild.toImage().pixelColor(bild.width() / 2, bild.height() / 2);
        };
        l.haupt.Geschlecht()->setItemIndex(1);
        koerper->setFocus();
        QTRY_COMPARE(gezeigt(), farbeFuer(u"Mann_kg_k.bmp"_s));

        l.haupt.Programm_Action()->trigger();
        l.klicke(u"SeiteBilder"_s, u"Variante_Messsystem"_s);
        l.einstellungen.Action_Beenden_DBEinstellungen()->trigger();
        l.haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l.haupt));
        l.haupt.fokusAufNamen();
        koerper->setFocus();
        QTRY_COMPARE(gezeigt(), farbeFuer(u"kgroesse.bmp"_s));
        QVERIFY(l.meldungen.eintraege().isEmpty());
    }

    // "Beenden" recolours the captions and results at once, and the next start
    // shows the same; the frame's close button stores the choice, but the main
    // window keeps its text colours until the next start. The background
    // colours count at the next focus change either way.
    void oberflaechenfarben()
    {
        const QColor navy(0, 0, 0x80), teal(0, 0x80, 0x80), rot(Qt::red), blau(Qt::blue);
        {
            Lauf l(orte());
            QCOMPARE(schriftfarbe(l.haupt, u"Label2"_s), navy);
            QCOMPARE(schriftfarbe(l.haupt, u"W_e"_s), teal);
            l.haupt.Oberflaeche_Action()->trigger();
            QVERIFY(l.oberflaeche.isVisible());
            l.oberflaeche.farbbox(F::SchriftfarbeBezeichnung)->setzeFarbwert(*FarbwertAusText(u"clRed"_s));
            l.oberflaeche.farbbox(F::SchriftfarbeberechneteFelder)->setzeFarbwert(*FarbwertAusText(u"clBlue"_s));
            l.oberflaeche.farbbox(F::Hintergrundaktiv)->setzeFarbwert(*FarbwertAusText(u"clLime"_s));
            l.oberflaeche.Action_Beenden_OberflaechenEinstellung()->trigger();
            QVERIFY(!l.oberflaeche.isVisible());
            for (const QString& name : {u"Label2"_s, u"Label11"_s, u"Fahrstil"_s, u"Rahmen"_s})
                QCOMPARE(schriftfarbe(l.haupt, name), rot);
            for (const QString& name : {u"BLabel1"_s, u"l_rh"_s, u"Lf"_s, u"W_e"_s, u"BLabelWb"_s})
                QCOMPARE(schriftfarbe(l.haupt, name), blau);

            l.haupt.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&l.haupt));
            QLineEdit* arm = l.haupt.messfeld(u"Arml"_s);
            arm->setFocus();
            QTRY_COMPARE(hintergrund(arm), QColor(Qt::green));

            // Closed by the frame: stored, the main window unchanged.
            l.haupt.Oberflaeche_Action()->trigger();
            l.oberflaeche.farbbox(F::SchriftfarbeBezeichnung)->setzeFarbwert(*FarbwertAusText(u"clPurple"_s));
            QVERIFY(l.oberflaeche.close());
            QCOMPARE(schriftfarbe(l.haupt, u"Label2"_s), rot);
        }
        const QColor purpur(0x80, 0, 0x80);
        Lauf neu(orte());
        QCOMPARE(schriftfarbe(neu.haupt, u"Label2"_s), purpur);
        QCOMPARE(schriftfarbe(neu.haupt, u"l_rh"_s), blau);
        QCOMPARE(neu.oberflaeche.farbbox(F::SchriftfarbeBezeichnung)->farbwert(), *FarbwertAusText(u"clPurple"_s));
        QVERIFY(neu.meldungen.eintraege().isEmpty());
    }
};

QTEST_MAIN(TestEinstellungsfenster)
#include "tst_einstellungsfenster.moc"
