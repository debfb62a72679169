#include "platform/einstellungsdatei.h"
#include "rechner/einstellungsquelle.h"
#include "rechner/rechner.h"
#include "settings/berechnungsparameter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Runs the calculator with the given arguments and standard input; captures
// both output streams.
struct Lauf {
    int status = -1;
    QString ausgabe;
    QString fehler;
};

QString lies(std::FILE* datei)
{
    std::rewind(datei);
    QByteArray inhalt;
    char puffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(puffer, 1, sizeof puffer, datei)) > 0)
        inhalt.append(puffer, qsizetype(n));
    return QString::fromUtf8(inhalt);
}

// The parameters of a dealer who changed nothing.
Parameterquelle anfangswerte()
{
    static const TBerechnungsParameter parameter;
    return ParameterquelleAus(parameter);
}

Lauf starte(const QStringList& argumente, const QByteArray& eingabe = {},
            const Parameterquelle& quelle = anfangswerte())
{
    std::FILE* ein = std::tmpfile();
    std::FILE* aus = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(eingabe.constData(), 1, std::size_t(eingabe.size()), ein);
    std::rewind(ein);
    std::vector<std::string> args;
    for (const QString& a : argumente)
        args.push_back(a.toStdString());
    Lauf lauf;
    lauf.status = RechnerAusfuehren(args, quelle, ein, aus, err);
    lauf.ausgabe = lies(aus);
    lauf.fehler = lies(err);
    std::fclose(ein);
    std::fclose(aus);
    std::fclose(err);
    return lauf;
}

QStringList beispielOptionen()
{
    return {u"--rahmentyp"_s, u"0"_s, u"--fahrstil"_s, u"0"_s, u"--geschlecht"_s, u"1"_s,
            u"--koerpergroesse"_s, u"1800"_s, u"--armlaenge"_s, u"650"_s, u"--unterarmlaenge"_s, u"350"_s,
            u"--innenbeinlaenge"_s, u"860"_s, u"--oberschlaenge"_s, u"450"_s, u"--unterschlaenge"_s, u"440"_s,
            u"--rumpflaenge"_s, u"600"_s, u"--schulterbreite"_s, u"400"_s};
}

} // namespace

class TestRechner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void einFahrer()
    {
        const Lauf lauf = starte(beispielOptionen());
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.fehler, QString());
        QCOMPARE(lauf.ausgabe,
                 u"rh\t567.51\nsh\t761.10\nol\t531.25\nrl\t510.67\nrl1\t512.98\nsl\t132.55\nd\t156.43\n"
                 "c\t545.53\nf\t80.00\nb\t42.00\nvl\t579.84\nhl\t400.52\nRst\t980.36\nvorbau\t120\n"
                 "alpha\t74.00\nbeta\t73.00\ndelta\t62.48\ngamma\t60.85\nepsilon\t107.00\n"_s);
    }

    void jsonMitFehlerUndVorgaben()
    {
        QStringList args = beispielOptionen();
        args << u"--json"_s << u"--alpha=73"_s << u"--beta"_s << u"73"_s << u"--f"_s << u"0"_s;
        const Lauf lauf = starte(args);
        QCOMPARE(lauf.status, 3);
        QVERIFY(lauf.ausgabe.startsWith(u"{\"rh\": 567.51, \"sh\": 761.10, "_s));
        QVERIFY(lauf.ausgabe.contains(u"\"sl\": "_s));
        QVERIFY(!lauf.ausgabe.contains(u"\"rl\""_s));
        QVERIFY(lauf.ausgabe.contains(u"\"Fehler\": \"Ungültige Gleitkommaoperation\"}"_s)
                || lauf.ausgabe.contains(u"\"Fehler\": \"Gleitkommadivision durch Null\"}"_s));
        QVERIFY(lauf.fehler.contains(u"Gleitkomma"_s));
    }

    // Parameters not given come from the dealer's settings.
    void parameterAusDenEinstellungen()
    {
        TBerechnungsParameter parameter;
        parameter.E_f = u"abc"_s;
        const Parameterquelle quelle = ParameterquelleAus(parameter);
        const Lauf lauf = starte(beispielOptionen(), {}, quelle);
        QCOMPARE(lauf.status, 1);
        QVERIFY2(lauf.fehler.contains(u"»abc« der Einstellung E_f ist keine gültige Zahl"_s), qPrintable(lauf.fehler));
        QCOMPARE(lauf.ausgabe, QString());

        QStringList args = beispielOptionen();
        args << u"--f"_s << u"80"_s;
        QCOMPARE(starte(args, {}, quelle).status, 0);
    }

    void falscheAufrufe_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");

        QTest::newRow("unbekannte Option") << QStringList{u"--farbe"_s, u"rot"_s} << u"--farbe"_s;
        QStringList ohneWert = beispielOptionen();
        ohneWert << u"--alpha"_s;
        QTest::newRow("fehlender Wert") << ohneWert << u"--alpha fehlt ihr Wert"_s;
        QStringList code = beispielOptionen();
        code[1] = u"6"_s;
        QTest::newRow("Code ausserhalb") << code << u"--rahmentyp »6«"_s;
        QStringList keineZahl = beispielOptionen();
        keineZahl[7] = u"18x0"_s;
        QTest::newRow("Mass keine Zahl") << keineZahl << u"--koerpergroesse »18x0« ist keine Zahl"_s;
        QStringList fehlt = beispielOptionen().mid(0, 20);
        QTest::newRow("Mass fehlt") << fehlt << u"--schulterbreite fehlt"_s;
        QTest::newRow("Datei fehlt") << QStringList{u"--csv"_s, u"/nicht/da.csv"_s} << u"/nicht/da.csv"_s;
    }

    void falscheAufrufe()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        const Lauf lauf = starte(argumente);
        QCOMPARE(lauf.status, 1);
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
        QCOMPARE(lauf.ausgabe, QString());
    }

    // Columns in any order, quoting both ways, a faulty line that does not stop
    // the batch, a rider ended by an arithmetic fault.
    void csvStapel()
    {
        const QByteArray eingabe =
            "Schulterbreite,Rumpflaenge,Unterschlaenge,Oberschlaenge,Innenbeinlaenge,Unterarmlaenge,Armlaenge,"
            "Koerpergroesse,Geschlecht,Fahrstil,Rahmentyp,Name,alpha\r\n"
            "400,600,440,450,860,350,650,1800,1,0,0,\"Meier, \"\"Hans\"\"\",\r\n"
            "400,600,440,450,860,350,650,1800,1,0\r\n"
            "400,600,0,450,860,350,650,1800,1,0,0,Rennrad ohne Unterschenkel,\n"
            "400,600,440,450,860,350,650,1800,0,2,0,\"Zwei\nZeilen\",73.5\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        QCOMPARE(lauf.status, 1);
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        QCOMPARE(zeilen.value(0), u"Name,rh,sh,ol,rl,rl1,sl,d,c,f,b,vl,hl,Rst,vorbau,alpha,beta,delta,gamma,epsilon,Fehler"_s);
        QCOMPARE(zeilen.value(1), u"\"Meier, \"\"Hans\"\"\",567.51,761.10,531.25,510.67,512.98,132.55,156.43,545.53,"
                                  "80.00,42.00,579.84,400.52,980.36,120,74.00,73.00,62.48,60.85,107.00,"_s);
        QCOMPARE(zeilen.value(2), u",,,,,,,,,,,,,,,,,,,,Zeile 3: 10 Felder statt 13"_s);
        QCOMPARE(zeilen.value(3), u"Rennrad ohne Unterschenkel,,,,,,,,,,42.00,,,,,74.00,73.00,,,107.00,"
                                  "Gleitkommadivision durch Null"_s);
        QCOMPARE(zeilen.value(4), u"\"Zwei"_s);
        QVERIFY(zeilen.value(5).startsWith(u"Zeilen\",567.51,761.10,501.25,480.61,481.75,"_s));
        QVERIFY(zeilen.value(5).endsWith(u",946.58,120,73.50,73.00,62.01,58.69,107.00,"_s));
        QVERIFY(lauf.fehler.contains(u"Zeile 3: 10 Felder statt 13"_s));
    }

    void csvKopfzeileFalsch()
    {
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, "Name,Rahmentyp,Fahrstil,Gewicht\n");
        QCOMPARE(lauf.status, 1);
        QVERIFY(lauf.fehler.contains(u"unbekannte Spalte »Gewicht«"_s));
        QVERIFY(lauf.fehler.contains(u"Spalte »Koerpergroesse« fehlt"_s));
        QCOMPARE(lauf.ausgabe, QString());
    }

    // Parameters not given as options come from the dealer's settings file,
    // the same one the program reads.
    void liestDieEinstellungenDesHaendlers()
    {
        QTemporaryDir konfiguration;
        QVERIFY(konfiguration.isValid());
        Einstellungsdatei datei(konfiguration.filePath(u"VELOKA/VELOKA.INI"_s));
        datei.schreiben({{u"DBEinstellung"_s, u"E_hobby_f_Text"_s, u"70.00"_s},
                         {u"DBEinstellung"_s, u"E_hobby_alpha_Text"_s, u"75.00"_s}});
        TBerechnungsParameter parameter;
        parameter.Laden(datei);

        QStringList args = beispielOptionen();
        args[3] = u"1"_s; // Hobby
        args << u"--json"_s;
        const Lauf lauf = starte(args, {}, ParameterquelleAus(parameter));
        QCOMPARE(lauf.status, 0);
        QVERIFY2(lauf.ausgabe.contains(u"\"f\": 70.00"_s), qPrintable(lauf.ausgabe));
        QVERIFY(lauf.ausgabe.contains(u"\"alpha\": 75.00"_s));

        // The installed program finds the same file through XDG_CONFIG_HOME.
        QProcess rechner;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"XDG_CONFIG_HOME"_s, konfiguration.path());
        rechner.setProcessEnvironment(umgebung);
        rechner.start(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/veloka-rechner"), args + QStringList{u"--f"_s, u"81"_s});
        QVERIFY(rechner.waitForFinished(30000));
        QCOMPARE(rechner.exitCode(), 0);
        const QString ausgabe = QString::fromUtf8(rechner.readAllStandardOutput());
        QVERIFY2(ausgabe.contains(u"\"f\": 81.00"_s), qPrintable(ausgabe));
        QVERIFY(ausgabe.contains(u"\"alpha\": 75.00"_s));
    }

    void csvLeereMessung()
    {
        const QByteArray eingabe = "Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,"
                                   "Innenbeinlaenge,Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n"
                                   "5,1,0,1700,600,,800,420,430,560,380\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        QCOMPARE(lauf.status, 1);
        QVERIFY(lauf.ausgabe.contains(u"Zeile 2: Im Feld Unterarmlänge bitte Wert eingeben !"_s));
    }
};

QTEST_GUILESS_MAIN(TestRechner)
#include "tst_rechner.moc"
