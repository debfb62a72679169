// The result sheet holder on the recording print output: its project and
// output settings, the font colour of the moment, the logo file it writes for
// each run, and the file name offered for a PDF. The commands through the
// real main window are tested with the application (tests/app).

#include "platform/bilddatei.h"
#include "platform/druckausgabe.h"
#include "platform/einstellungsdatei.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/frmdruckeergebnis.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Art = Meldungen::Art;

namespace {

// A main window that has computed a frame for Anna.
class Testeingaben final : public Ergebnisblatteingaben {
public:
    Testeingaben()
    {
        daten.Name = "Anna";
        daten.Geschlecht = 0;
        daten.Rahmentyp = 3;
        for (const ErgebnisBeschreibung& b : Ergebnisbeschreibungen())
            label[static_cast<std::size_t>(b.ergebnis)] = b.winkel ? u"73.00°"_s : u"512.00 mm"_s;
    }

    TFahrerdaten fahrerdaten() const override { return daten; }
    QString labeltext(Ergebnis e) const override { return label[static_cast<std::size_t>(e)]; }
    bool druckvorschau() const override { return vorschau; }
    void fokusAufNamen() override { ++fokus; }

    TFahrerdaten daten;
    std::array<QString, AnzahlErgebnisse> label;
    bool vorschau = true;
    int fokus = 0;
};

QString Wert(const Berichtsauftrag& lauf, const QString& name)
{
    for (const Berichtsparameter& p : lauf.parameter)
        if (p.name == name)
            return p.wert;
    return u"<fehlt>"_s;
}

QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

class TestFrmDruckeErgebnis final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testdienste> m_t;
    TBerechnungsParameter m_parameter;
    AufgezeichneteDruckausgabe m_ausgabe;
    std::unique_ptr<TfrmDruckeErgebnis> m_halter;
    Testeingaben m_eingaben;
    QString m_vorher;
    std::unique_ptr<QTemporaryDir> m_arbeit;

    // One run of "&Drucken"; the run the print output received, if any.
    std::optional<Berichtsauftrag> drucke()
    {
        m_ausgabe.leeren();
        m_halter->Action_PrintExecute(m_eingaben, m_t->meldungen);
        if (m_ausgabe.laeufe().size() != 1)
            return std::nullopt;
        return m_ausgabe.laeufe().first();
    }
    QString arbeitsdatei(const QString& name) const { return QDir(m_arbeit->path()).filePath(name); }

private Q_SLOTS:
    void init()
    {
        m_t = std::make_unique<Testdienste>();
        m_t->dienste.setzeDruckausgabe(&m_ausgabe);
        m_halter = std::make_unique<TfrmDruckeErgebnis>(m_t->dienste, m_parameter);
        m_halter->setzeDatum(QDate(2026, 3, 7));
        m_eingaben = Testeingaben();
        // "LogoDat.bmp" goes into the working directory of the run.
        m_vorher = QDir::currentPath();
        m_arbeit = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_arbeit->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_vorher);
        m_halter.reset();
        m_arbeit.reset();
        m_t.reset();
    }

    // What every run hands the engine besides the parameters.
    void projektUndAusgabeeinstellungen()
    {
        QCOMPARE(m_halter->objectName(), u"frmDruckeErgebnis"_s);
        QCOMPARE(m_halter->windowTitle(), u"Drucke Ergebnis..."_s);
        QVERIFY(!m_halter->isVisible());

        const auto lauf = drucke();
        QVERIFY(lauf);
        QCOMPARE(lauf->projektdatei, QDir(m_t->programm.path()).filePath(u"RPRahmen.rav"_s));
        QCOMPARE(m_ausgabe.geoeffnet(), QStringList{lauf->projektdatei});
        QCOMPARE(lauf->bericht, u"MTB_Frau"_s);
        const Berichtseinstellungen& e = lauf->einstellungen;
        QCOMPARE(e.ziel, Berichtsziel::Vorschau);
        QVERIFY(!e.ausgabeoptionen);
        QCOMPARE(e.statustitel, u"VELOKA Report Status..."_s);
        QCOMPARE(e.statusErstellen, u"Erstelle Seite %p"_s);
        QCOMPARE(e.statusDrucken, u"Drucke Seite %p"_s);
        QCOMPARE(e.vorschautitel, u"Morvell-Software - VELOKA Report..."_s);
        QCOMPARE(e.vorschaugroesse, QSize(1000, 800));
        QCOMPARE(e.vorschauzoom, 100);
        QCOMPARE(e.druckauftrag, u"Morvell-Software - VELOKA Report"_s);
        QCOMPARE(e.druckskalierungX, 100.0);
        QCOMPARE(e.druckskalierungY, 100.0);
        QCOMPARE(e.einheit, Berichtseinheit::Zentimeter);
        QCOMPARE(e.pdfVorschlag, u"Anna 07.03.2026.pdf"_s);
        QCOMPARE(e.dokumenttitel, u"Fullsuspension MTB-Rahmen für Anna"_s);

        // The project stays open; the next run sets every parameter again.
        m_eingaben.daten.Name = "Berta";
        const auto zweiter = drucke();
        QVERIFY(zweiter);
        QCOMPARE(m_ausgabe.geoeffnet().size(), 0);
        QCOMPARE(Wert(*zweiter, u"Text_Namen"_s), u"Fullsuspension MTB-Rahmen für Berta"_s);
        QCOMPARE(zweiter->einstellungen.dokumenttitel, u"Fullsuspension MTB-Rahmen für Berta"_s);
        QCOMPARE(zweiter->parameter.size(), 31);
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);
    }

    // The one MTB report shows the frame of its kind: a rear shock only for
    // the full-suspension frame.
    void rahmenzeichnung_data()
    {
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QString>("zeichnung");
        QTest::newRow("Rennrad") << 0 << u"Rennrad_Frau"_s << u"Rahmen_Rennrad"_s;
        QTest::newRow("Hardtail MTB") << 1 << u"MTB_Frau"_s << u"Rahmen_MTB"_s;
        QTest::newRow("MTB Federgabel") << 2 << u"MTB_Frau"_s << u"Rahmen_MTB"_s;
        QTest::newRow("Fullsuspension MTB") << 3 << u"MTB_Frau"_s << u"Rahmen_Fullsuspension"_s;
        QTest::newRow("Sport-Tourenbike") << 4 << u"Trekking_Frau"_s << u"Rahmen_Trekking"_s;
        QTest::newRow("Trekkingrad") << 5 << u"Trekking_Frau"_s << u"Rahmen_Trekking"_s;
    }

    void rahmenzeichnung()
    {
        QFETCH(int, rahmentyp);
        m_eingaben.daten.Rahmentyp = rahmentyp;
        const auto lauf = drucke();
        QVERIFY(lauf);
        QTEST(lauf->bericht, "bericht");
        QTEST(Wert(*lauf, u"Rahmenzeichnung"_s), "zeichnung");
        QCOMPARE(lauf->parameter.last().name, u"Rahmenzeichnung"_s);
    }

    void pdfVorschlag_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorschlag");
        QTest::newRow("Name") << u"Anna Muster"_s << u"Anna Muster 07.03.2026.pdf"_s;
        QTest::newRow("Zeichen, die keine Datei trägt")
            << u" Meier/Schulz: \"Rad\" <1>?*| "_s << u"Meier_Schulz_ _Rad_ _1____ 07.03.2026.pdf"_s;
        QTest::newRow("Umlaute bleiben") << u"Jürgen Öztürk"_s << u"Jürgen Öztürk 07.03.2026.pdf"_s;
    }

    void pdfVorschlag()
    {
        QFETCH(QString, name);
        m_eingaben.daten.Name = name.toStdString();
        const auto lauf = drucke();
        QVERIFY(lauf);
        QTEST(lauf->einstellungen.pdfVorschlag, "vorschlag");
    }

    // Read from the settings file at the moment of each run, never kept.
    void schriftfarbe_data()
    {
        QTest::addColumn<QString>("eintrag"); // null: no key
        QTest::addColumn<bool>("unlesbar");   // a folder in the settings file's place
        QTest::addColumn<QString>("fontColor");
        QTest::newRow("ohne Eintrag") << QString() << false << u"clBlack"_s;
        QTest::newRow("Name") << u"clNavy"_s << false << u"clNavy"_s;
        QTest::newRow("Zahl") << u"$00FF0000"_s << false << u"$00FF0000"_s;
        QTest::newRow("keine Farbe, wie eingetragen") << u"Rot"_s << false << u"Rot"_s;
        QTest::newRow("Datei unlesbar") << QString() << true << QString();
    }

    void schriftfarbe()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, unlesbar);
        QVERIFY(drucke()); // a first run with the default, which must not stick
        if (!eintrag.isNull())
            Einstellungsdatei(m_t->ini()).schreiben(u"Oberflaeche"_s, u"BDaten_ColorValue"_s, eintrag);
        if (unlesbar)
            QVERIFY(QDir().mkpath(m_t->ini()));
        m_t->meldungen.leeren();

        const auto lauf = drucke();
        QVERIFY(lauf); // the run goes on after a load error
        QTEST(Wert(*lauf, u"FontColor"_s), "fontColor");
        if (unlesbar) {
            QCOMPARE(m_t->meldungen.eintraege().size(), 1);
            QCOMPARE(m_t->meldungen.eintraege().first().art, Art::Problem);
            QCOMPARE(m_t->meldungen.eintraege().first().text, DateiladefehlerText());
        } else {
            QCOMPARE(m_t->meldungen.eintraege().size(), 0);
        }
    }

    // The logo table is read at each run and the picture written into the
    // working directory; the sheet learns the file only from the run that wrote it.
    void logodatei_data()
    {
        QTest::addColumn<bool>("tabelle");
        QTest::addColumn<QByteArray>("logo");    // in the table
        QTest::addColumn<QByteArray>("frueher"); // "LogoDat.bmp" left from before
        QTest::addColumn<bool>("geschrieben");

        const QByteArray logo = EinfarbigesBmp(Qt::blue);
        const QByteArray alt = EinfarbigesBmp(Qt::red, QSize(8, 8));
        QTest::newRow("geschrieben") << true << logo << QByteArray() << true;
        QTest::newRow("alte Datei ersetzt") << true << logo << alt << true;
        QTest::newRow("kein Logo gespeichert") << true << QByteArray() << alt << false;
        QTest::newRow("ohne Logo.DB") << false << QByteArray() << alt << false;
        // Larger than any picture may be: not read from the table, the sheet has no logo.
        QTest::newRow("Logo über der Grenze") << true << QByteArray(HoechsteBildbytes + 1, 'B') << alt << false;
    }

    void logodatei()
    {
        QFETCH(bool, tabelle);
        QFETCH(QByteArray, logo);
        QFETCH(QByteArray, frueher);
        QFETCH(bool, geschrieben);
        if (tabelle)
            SchreibeLogotabelle(m_t->programm.path(), logo);
        if (!frueher.isEmpty())
            Schreibe(arbeitsdatei(u"LogoDat.bmp"_s), frueher);

        const auto lauf = drucke();
        QVERIFY(lauf);
        const QString datei = arbeitsdatei(u"LogoDat.bmp"_s);
        QCOMPARE(Wert(*lauf, u"LogoDatei"_s), geschrieben ? datei : QString());
        QCOMPARE(Inhalt(datei), geschrieben ? logo : frueher);
        QCOMPARE(QDir(m_arbeit->path()).entryList(QDir::Files),
                 geschrieben || !frueher.isEmpty() ? QStringList{u"LogoDat.bmp"_s} : QStringList());
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);
    }

    // A run that cannot write the logo leaves its sheet without one, whatever an
    // earlier run wrote: the working directory removed under the program (as
    // for root too), then read-only with the earlier file in it.
    void logodateiNichtSchreibbar()
    {
        SchreibeLogotabelle(m_t->programm.path(), EinfarbigesBmp(Qt::blue));
        const auto erster = drucke();
        QVERIFY(erster);
        QVERIFY(!Wert(*erster, u"LogoDatei"_s).isEmpty());

        QTemporaryDir entfernt;
        QVERIFY(QDir::setCurrent(entfernt.path()));
        QVERIFY(entfernt.remove());
        const auto ohne = drucke();
        QVERIFY(QDir::setCurrent(m_arbeit->path()));
        QVERIFY(ohne);
        QCOMPARE(Wert(*ohne, u"LogoDatei"_s), QString());
        QCOMPARE(m_t->meldungen.eintraege().size(), 0);

        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the removed folder covers the failure");
        const QString datei = arbeitsdatei(u"LogoDat.bmp"_s);
        QFile::setPermissions(datei, QFile::ReadOwner);
        QFile::setPermissions(m_arbeit->path(), QFile::ReadOwner | QFile::ExeOwner);
        const auto schreibgeschuetzt = drucke();
        QFile::setPermissions(m_arbeit->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(schreibgeschuetzt);
        QCOMPARE(Wert(*schreibgeschuetzt, u"LogoDatei"_s), QString());
    }
};

QTEST_MAIN(TestFrmDruckeErgebnis)
#include "tst_frmdruckeergebnis.moc"
