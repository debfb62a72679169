// The frame list holder over a real catalogue window and table: which report
// each print runs over which frames, its parameter and output settings on the
// recording print output, the messages of a missing table or report file, and
// the shipped lists rendered to PDF by the real engine.

#include "catalogue/frmdruckerahmenliste.h"
#include "catalogue/frmfdatenbank.h"
#include "platform/berichtsausgabe.h"
#include "platform/berichtsdaten.h"
#include "platform/bilddatei.h"
#include "platform/druckausgabe.h"
#include "platform/tabelle.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/katalog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QList<Testrahmen>& beispiel()
{
    static const QList<Testrahmen> k{
        {u"A-1"_s, u"Rennrad"_s, u"560.00"_s, u"530.00"_s, u"Brenner"_s, u"Corsa"_s},
        {u"B-2"_s, u"Hardtail MTB"_s, u"480"_s, {}, u"Steinbock"_s, u"Gams"_s},
        {u"C-3"_s, u"Rennrad"_s, u"570.00"_s, {}, u"Lombardi"_s, u"Strada"_s},
        {u"D-4"_s, u"Trekking / Reiserad"_s, u"590"_s, {}, u"Hanseat"_s, u"Elbe"_s},
    };
    return k;
}

QStringList Bestellnummern(const Berichtsdaten* daten)
{
    QStringList nummern;
    for (int z = 0; daten && z < daten->anzahl(); ++z)
        nummern << daten->text(z, u"BestNr"_s);
    return nummern;
}

// The catalogue window and the holder on one program directory.
struct Lauf {
    Katalogumgebung u;
    AufgezeichneteDruckausgabe aufnahme;
    std::unique_ptr<TfrmFDatenbank> katalog;
    std::unique_ptr<TfrmDruckeRahmenliste> halter;

    explicit Lauf(const QList<Testrahmen>& rahmen = beispiel())
    {
        LegeKatalogAn(u.programm.path(), rahmen);
        u.dienste.setzeDruckausgabe(&aufnahme);
        katalog = std::make_unique<TfrmFDatenbank>(u.dienste);
        halter = std::make_unique<TfrmDruckeRahmenliste>(u.dienste, *katalog);
        halter->setzeDatum(QDate(2011, 3, 3));
    }

    QString datei(const QString& name) const { return QDir(u.programm.path()).filePath(name); }

    // "&Drucken" once; the one run recorded, or null.
    const Berichtsauftrag* drucke(bool vorschau = true)
    {
        aufnahme.leeren();
        halter->Action_Drucken_FDatenbankExecute(vorschau);
        return aufnahme.laeufe().size() == 1 ? &aufnahme.laeufe().first() : nullptr;
    }
    QStringList gedruckt(const QString& verbindung) const
    {
        return Bestellnummern(aufnahme.daten(0, verbindung).get());
    }
};

} // namespace

class TestFrmDruckeRahmenliste final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void druckenVorDerErstenSuche_data()
    {
        QTest::addColumn<bool>("vorschau");
        QTest::newRow("Druckvorschau") << true;
        QTest::newRow("Drucker") << false;
    }

    // Before any search the query is every frame, so its list is the one printed.
    void druckenVorDerErstenSuche()
    {
        QFETCH(bool, vorschau);
        Lauf l;
        const Berichtsauftrag* lauf = l.drucke(vorschau);
        QVERIFY(lauf);
        QCOMPARE(lauf->bericht, u"Rahmenliste_Query"_s);
        QCOMPARE(lauf->projektdatei, l.datei(u"RPReport.rav"_s));
        QCOMPARE(lauf->parameter, (QList<Berichtsparameter>{{u"Datum"_s, u"03.03.2011"_s}}));
        QCOMPARE(l.gedruckt(u"RahmenQuery"_s), (QStringList{u"A-1"_s, u"B-2"_s, u"C-3"_s, u"D-4"_s}));
        QCOMPARE(l.gedruckt(u"RahmenDataSet"_s), (QStringList{u"A-1"_s, u"B-2"_s, u"C-3"_s, u"D-4"_s}));

        const Berichtseinstellungen& e = lauf->einstellungen;
        QCOMPARE(e.ziel, vorschau ? Berichtsziel::Vorschau : Berichtsziel::Drucker);
        QVERIFY(!e.ausgabeoptionen);
        QCOMPARE(e.optionentitel, u"Ausgabe Optionen"_s);
        QCOMPARE(e.statustitel, u"VELOKA - Report Status"_s);
        QCOMPARE(e.vorschautitel, u"VELOKA - Vorschau Rahmen-Liste..."_s);
        QCOMPARE(e.statusErstellen, u"Erstelle Seite %p"_s);
        QCOMPARE(e.statusDrucken, u"Drucke Seite %p"_s);
        QCOMPARE(e.druckauftrag, u"VELOKAPro Report"_s);
        QCOMPARE(e.dokumenttitel, u"Rahmenliste"_s);
        QCOMPARE(e.vorschauzoom, 100);
        QCOMPARE(e.druckskalierungX, 100.0);
        QCOMPARE(e.druckskalierungY, 100.0);
        QVERIFY(l.u.meldungen.eintraege().isEmpty());
    }

    // The last search stays the list's query after "Rahmen &Datenbank", and
    // printing neither moves nor posts the record being edited in the window.
    void letzteSucheBleibt()
    {
        Lauf l;
        QVERIFY(l.katalog->zeigeSuchergebnis(0, {}));
        l.halter->bereiteVorNachSuche();
        QVERIFY(l.katalog->zeigeKatalog());
        l.halter->bereiteVorNachKatalog();
        QVERIFY(l.u.meldungen.eintraege().isEmpty());

        Datenmenge& tabelle = l.katalog->TFRahmen();
        tabelle.geheZu(1);
        tabelle.setzeWert(u"Modell"_s, u"noch nicht gespeichert"_s);
        const Berichtsauftrag* lauf = l.drucke();
        QVERIFY(lauf);
        QCOMPARE(lauf->bericht, u"Rahmenliste_Query"_s);
        QCOMPARE(l.gedruckt(u"RahmenQuery"_s), (QStringList{u"A-1"_s, u"C-3"_s}));
        QCOMPARE(l.aufnahme.daten(0, u"RahmenDataSet"_s)->text(1, u"Modell"_s), u"Gams"_s);
        QCOMPARE(tabelle.zustand(), Datenmenge::Zustand::Bearbeiten);
        QCOMPARE(tabelle.aktuelleZeile(), 1);
        QVERIFY(!l.katalog->istSuchergebnis());

        // A frame posted since is in the next list.
        tabelle.speichern();
        tabelle.anhaengen();
        tabelle.setzeWert(u"BestNr"_s, u"E-5"_s);
        tabelle.setzeWert(u"Typ"_s, u"Rennrad"_s);
        tabelle.speichern();
        QVERIFY(l.drucke());
        QCOMPARE(l.gedruckt(u"RahmenQuery"_s), (QStringList{u"A-1"_s, u"C-3"_s, u"E-5"_s}));
        QCOMPARE(l.aufnahme.daten(0, u"RahmenDataSet"_s)->text(1, u"Modell"_s), u"noch nicht gespeichert"_s);
    }

    // A table or query that cannot be read prints nothing and says why in the
    // table layer's words: an empty list, or the whole catalogue in place of the
    // search, would pass for the right one.
    void unlesbarDruecktNichts_data()
    {
        QTest::addColumn<bool>("nachSuche");
        QTest::addColumn<QString>("ursache"); // in the message
        QTest::newRow("Tabelle fehlt") << false << u"Frahmen.DB"_s;
        QTest::newRow("Abfrage scheitert") << true << u"Abfrage"_s;
    }

    void unlesbarDruecktNichts()
    {
        QFETCH(bool, nachSuche);
        QFETCH(QString, ursache);
        Lauf l;
        if (nachSuche) {
            QVERIFY(l.katalog->zeigeSuchergebnis(0, {}));
            l.halter->bereiteVorNachSuche();
            // Another program changes the table under the open catalogue.
            Tabelle::Oeffnen(l.u.programm.path(), u"Frahmen"_s)
                ->ausfuehren(u"ALTER TABLE \"Frahmen\" RENAME COLUMN \"Typ\" TO \"Art\""_s);
        } else {
            QVERIFY(QFile::remove(l.datei(u"Frahmen.DB"_s)));
        }
        QVERIFY(l.u.meldungen.eintraege().isEmpty());

        QVERIFY(!l.drucke());
        QVERIFY(l.aufnahme.laeufe().isEmpty());
        QCOMPARE(l.u.meldungen.eintraege().size(), 1);
        QCOMPARE(l.u.meldungen.eintraege().first().art, Meldungen::Art::Fehler);
        QVERIFY2(l.u.meldungen.eintraege().first().text.contains(ursache),
                 qPrintable(l.u.meldungen.eintraege().first().text));
        QCOMPARE(l.u.meldungen.eintraege().first().ueber, l.katalog.get());
    }

    // After a search a missing table gives the beep and the two-line message.
    void ohneTabelleNachSuche()
    {
        Lauf l;
        QVERIFY(QFile::remove(l.datei(u"Frahmen.DB"_s)));
        l.halter->bereiteVorNachSuche();
        QCOMPARE(l.u.meldungen.eintraege().size(), 1);
        QCOMPARE(l.u.meldungen.eintraege().first().art, Meldungen::Art::TabelleFehlt);
        QCOMPARE(l.u.meldungen.eintraege().first().text,
                 u"Die Tabelle FRahmen.DB befindet\n\r sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"_s);
    }

    // A missing report file: nothing said at creation, named after "Rahmen
    // &Datenbank" and by "&Drucken", which then prints nothing.
    void fehlendeProjektdatei()
    {
        Lauf l;
        FesteSpeicherauswahl speicherauswahl;
        Testdrucker drucker;
        AufgezeichneteMeldungen& meldungen = l.u.meldungen;
        Berichtsausgabe ausgabe(meldungen, speicherauswahl, drucker, l.u.programm.path());
        l.u.dienste.setzeDruckausgabe(&ausgabe);
        const QString text = u"The following reporting project does not exist:\n\"%1\""_s.arg(
            QDir::toNativeSeparators(l.datei(u"RPReport.rav"_s)));
        QVERIFY(meldungen.eintraege().isEmpty());

        QVERIFY(l.katalog->zeigeKatalog());
        l.halter->bereiteVorNachKatalog();
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().text, text);
        meldungen.leeren();

        l.halter->Action_Drucken_FDatenbankExecute(true);
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().text, text);
        QVERIFY(ausgabe.vorschauen().isEmpty());
        l.katalog->close();
    }

    // A frame's picture larger than any picture may be is not read for the list.
    void bildUeberDerGrenze()
    {
        Lauf l;
        const auto tabelle = Tabelle::Oeffnen(l.u.programm.path(), u"Frahmen.DB"_s);
        tabelle->ausfuehren(u"UPDATE Frahmen SET Bild = ? WHERE BestNr = 'A-1'"_s, {Testbild(12, 8, Qt::darkCyan)});
        // As an old table may hold it; made by the database without passing through memory.
        tabelle->ausfuehren(
            u"UPDATE Frahmen SET Bild = zeroblob(%1) WHERE BestNr = 'B-2'"_s.arg(HoechsteBildbytes + 1));
        QVERIFY(l.drucke());
        const std::shared_ptr<const Berichtsdaten> daten = l.aufnahme.daten(0, u"RahmenQuery"_s);
        QVERIFY(daten);
        QCOMPARE(Bestellnummern(daten.get()).mid(0, 2), (QStringList{u"A-1"_s, u"B-2"_s}));
        QCOMPARE(daten->bild(0, u"Bild"_s), Testbild(12, 8, Qt::darkCyan));
        QCOMPARE(daten->bild(1, u"Bild"_s), QByteArray());
    }

    // The shipped lists on the real engine: 120 frames over numbered pages,
    // every frame once, its picture as a thumbnail, the date on every page.
    void gedruckteListe()
    {
        QList<Testrahmen> rahmen;
        for (int i = 1; i <= 120; ++i)
            rahmen << Testrahmen{u"R-%1"_s.arg(i, 3, 10, QChar(u'0')), i % 2 ? u"Rennrad"_s : u"Hardtail MTB"_s,
                                 QString::number(480 + i) + u".00"_s, u"530.00"_s, u"Hersteller %1"_s.arg(i),
                                 u"Modell %1"_s.arg(i), i % 3 == 0 ? Testbild(120, 80, Qt::darkCyan) : QByteArray()};
        Lauf l(rahmen);
        FesteSpeicherauswahl speicherauswahl;
        Testdrucker drucker;
        drucker.pdfDatei = l.datei(u"liste.pdf"_s);
        AufgezeichneteMeldungen& meldungen = l.u.meldungen;
        Berichtsausgabe ausgabe(meldungen, speicherauswahl, drucker, l.u.programm.path());
        l.u.dienste.setzeDruckausgabe(&ausgabe);
        QVERIFY(QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPReport.rav"),
                            l.datei(u"RPReport.rav"_s)));

        l.halter->Action_Drucken_FDatenbankExecute(false);
        QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
        const QString pdf = *drucker.pdfDatei;
        const int seiten = LiesPdfInfo(pdf).seiten;
        QVERIFY2(seiten >= 5, qPrintable(QString::number(seiten)));
        QCOMPARE(PdfBitmaps(pdf), 40);
        QString alles;
        for (int s = 1; s <= seiten; ++s) {
            const QString text = PdfText(pdf, s);
            QVERIFY2(text.contains(u"Seite %1 von %2"_s.arg(s).arg(seiten)), qPrintable(text));
            QVERIFY(text.contains(u"Datum: 03.03.2011"_s));
            QVERIFY(text.contains(u"Bestell-Nr."_s));
            alles += text;
        }
        for (const Testrahmen& r : rahmen)
            QCOMPARE(alles.count(r.BestNr), 1);
        QVERIFY(alles.contains(u"Hersteller 120"_s) && alles.contains(u"Modell 120"_s) && alles.contains(u"600.00"_s));
    }
};

QTEST_MAIN(TestFrmDruckeRahmenliste)
#include "tst_frmdruckerahmenliste.moc"
