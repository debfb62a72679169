/*
 * Tests the command-line calculator. Most tests run it in-process through RechnerAusfuehren, with
 * anonymous temporary files as standard input, output and error. A few start the installed
 * veloka-rechner with QProcess. The helpers in the anonymous namespace build option lists, CSV
 * headers and records, and the expected result columns, and starte is the path every in-process
 * run takes. Blaetter adds a program directory, settings and a Pdfblattausgabe for the sheet
 * tests. The statuses the tests expect are 0 for success, 1 for refused input, 2 for a file that
 * cannot be read or written, and 3 for an arithmetic fault.
 */
#include "platform/einstellungsdatei.h"
#include "platform/serverschema.h"
#include "platform/serververbindung.h"
#include "platform/tabellenschema.h"
#include "rechner/einstellungsquelle.h"
#include "rechner/pdfblattausgabe.h"
#include "rechner/rechner.h"
#include "settings/record/berechnungsparameter.h"
#include "testhilfen/berichtshilfen.h"
#include "testhilfen/dateigroessengrenze.h"
#include "testhilfen/testserver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs the calculator with the given arguments and standard input; captures
// both output streams.
struct Lauf {
    // Return value of RechnerAusfuehren. The -1 remains only in a Lauf that is declared but never
    // assigned from starte.
    int status = -1;
    // Standard output and standard error of the run, each read back from its first byte and
    // decoded as UTF-8.
    QString ausgabe;
    QString fehler;
};

// Rewinds first, because the calculator leaves the position after its last write, then reads
// 4096-byte blocks until fread yields 0. Since it starts at the beginning each time, a second call
// on Blaetter::fehler returns everything written so far, not just what is new.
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
    // Static, so one default-constructed parameter object is built on the first call and serves
    // every later one.
    static const TBerechnungsParameter parameter;
    return ParameterquelleAus(parameter);
}

// `ausgabeDatei` replaces the captured standard output, e.g. by "/dev/full".
Lauf starte(const QStringList& argumente, const QByteArray& eingabe = {},
            const Parameterquelle& quelle = anfangswerte(), const QString& ausgabeDatei = {},
            Blattausgabe* blatt = nullptr)
{
    // The input is written to an anonymous temporary file and rewound, so the calculator reads it
    // from its first byte.
    std::FILE* ein = std::tmpfile();
    // Without ausgabeDatei the output goes to a temporary file. With one, the named file is opened
    // for writing; for /dev/full every write of the calculator then fails.
    std::FILE* aus = ausgabeDatei.isEmpty() ? std::tmpfile() : std::fopen(qPrintable(ausgabeDatei), "wb");
    std::FILE* err = std::tmpfile();
    std::fwrite(eingabe.constData(), 1, std::size_t(eingabe.size()), ein);
    std::rewind(ein);
    // toStdString yields UTF-8, so umlauts in names reach the calculator as UTF-8 bytes.
    std::vector<std::string> args;
    for (const QString& a : argumente)
        args.push_back(a.toStdString());
    Lauf lauf;
    // With blatt null the run has no sheet output; only the PDF tests pass one.
    lauf.status = RechnerAusfuehren(args, quelle, ein, aus, err, blatt);
    // Both streams are read before they are closed, because a tmpfile file disappears once closed.
    lauf.ausgabe = lies(aus);
    lauf.fehler = lies(err);
    std::fclose(ein);
    std::fclose(aus);
    std::fclose(err);
    return lauf;
}

// The result columns of the worked example's rider after the name.
const QString beispielErgebnisse = u",567.51,761.10,531.25,510.67,512.98,132.55,156.43,545.53,80.00,42.00,"
                                   "579.84,400.52,980.36,120,74.00,73.00,62.48,60.85,107.00,"_s;

// Quotes a field only when it holds a comma, a quote, LF or CR, and doubles inner quotes. For
// example, Meier, "Hans" becomes "Meier, ""Hans""" while Meier stays bare. The tests expect the
// calculator's output to quote by the same rule.
QByteArray csvFeld(const QByteArray& text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    QByteArray zitiert = text;
    zitiert.replace("\"", "\"\"");
    return '"' + zitiert + '"';
}

// A program directory with the shipped report file and a logo, the dealer's
// settings, and the calculator's sheets written from there.
struct Blaetter {
    // Stands for the program directory: it gets the report file and the logo table, and the
    // settings file below konfiguration.
    QTemporaryDir programm;
    // Target directory for the sheets; dateien lists what is in it.
    QTemporaryDir ziel;
    TBerechnungsParameter parameter;
    // Declared after programm, because members are built in declaration order and this path comes
    // from programm.
    Einstellungsdatei einstellungen{programm.filePath(u"konfiguration/VELOKA.INI"_s)};
    // Collects the messages of the sheet output apart from the run's own error stream; tests read
    // it with lies.
    std::FILE* fehler = std::tmpfile();
    // Built from einstellungen, parameter, fehler and the program path, all declared above, so
    // each exists before this member is constructed.
    Pdfblattausgabe ausgabe{einstellungen, parameter, fehler, programm.path()};

    // The default logo is a plain-colour BMP; logoVomDatenbankserver passes an empty array when
    // the server holds the logo.
    explicit Blaetter(bool mitBerichtsdatei = true, const QByteArray& logo = EinfarbigesBmp(Qt::darkBlue))
    {
        // Without the report file, pdfVerweigert expects status 2 and the report engine's message.
        if (mitBerichtsdatei)
            QFile::copy(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/RPRahmen.rav"),
                        programm.filePath(u"RPRahmen.rav"_s));
        SchreibeLogotabelle(programm.path(), logo);
    }
    // Owns fehler, so it closes it; copies are forbidden because they would close the same FILE
    // twice.
    ~Blaetter() { std::fclose(fehler); }
    Blaetter(const Blaetter&) = delete;
    Blaetter& operator=(const Blaetter&) = delete;

    QString pdf(const QString& name) const { return ziel.filePath(name); }
    // Lists only regular files, sorted by name, so a directory created inside ziel is not counted.
    QStringList dateien() const { return QDir(ziel.path()).entryList(QDir::Files, QDir::Name); }
};

// Options and values alternate, so each value sits right after its option. Index 1 is the frame
// type, index 3 the riding style and index 7 the body height, and the first 20 entries stop just
// before --schulterbreite. These values yield beispielErgebnisse.
QStringList beispielOptionen()
{
    return {u"--rahmentyp"_s, u"0"_s, u"--fahrstil"_s, u"0"_s, u"--geschlecht"_s, u"1"_s,
            u"--koerpergroesse"_s, u"1800"_s, u"--armlaenge"_s, u"650"_s, u"--unterarmlaenge"_s, u"350"_s,
            u"--innenbeinlaenge"_s, u"860"_s, u"--oberschlaenge"_s, u"450"_s, u"--unterschlaenge"_s, u"440"_s,
            u"--rumpflaenge"_s, u"600"_s, u"--schulterbreite"_s, u"400"_s};
}

// The options with some values replaced: {"--koerpergroesse", "1800.5"}, ...
QStringList optionenMit(QStringList optionen, const QList<std::pair<QString, QString>>& werte)
{
    // Each option must already be in the list; its new value goes into the slot right after it.
    for (const auto& [option, wert] : werte)
        optionen[optionen.indexOf(option) + 1] = wert;
    return optionen;
}

// The result columns of a batch line (after the name) for the rider the
// options describe, as the single rider's run computes them.
QString ergebnisspalten(const QStringList& optionen)
{
    // Each output line is "name, tab, value", as in einFahrer, so the section after the first tab
    // keeps the value: "rh\t567.51" adds ",567.51". The trailing comma leaves the Fehler column
    // empty. A failed run returns a text that no batch line can match, so the comparison shows the
    // status.
    const Lauf lauf = starte(optionen);
    QString spalten;
    for (const QString& zeile : lauf.ausgabe.split(u'\n', Qt::SkipEmptyParts))
        spalten += u',' + zeile.section(u'\t', 1);
    return lauf.status == 0 ? spalten + u',' : u"(Lauf mit Optionen: %1)"_s.arg(lauf.status);
}

// A line refused before it is computed: empty results, then the message.
QString verweigert(const QString& name, const QString& meldung)
{
    // The 20 commas are one after the name and one after each of the 19 empty result columns,
    // ending at the Fehler column. The message is quoted only when it holds a comma or a quote:
    // "Zeile 4, Spalte …" gets quotes, "Zeile 4: 11 Felder statt 12" does not.
    const bool zitieren = meldung.contains(u',') || meldung.contains(u'"');
    QString feld = meldung;
    feld.replace(u"\""_s, u"\"\""_s);
    return name + QString(20, u',') + (zitieren ? u'"' + feld + u'"' : feld);
}

// The header with the columns in the order of the values below, joined by `trenner`.
QByteArray kopf(char trenner)
{
    // Twelve column names; with ';' the result reads Name;Rahmentyp;Fahrstil;…
    return QByteArray("Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,Innenbeinlaenge,"
                      "Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite")
        .replace(',', trenner);
}

// The worked example's rider with `koerpergroesse` as written in the file.
QByteArray fahrer(const QByteArray& name, char trenner, const QByteArray& koerpergroesse = "1800",
                  const QByteArray& schulterbreite = "400")
{
    // The record is built with commas, and the commas are turned into trenner before the two
    // placeholders are replaced. A value such as 1800,5 therefore keeps its comma even when the
    // separator is ';' or tab. After the name come frame type 0, riding style 0, gender code 1 and
    // the worked example's measurements.
    return QByteArray(name + ",0,0,1," + "\x01" + ",650,350,860,450,440,600," + "\x02")
        .replace(',', trenner)
        .replace("\x01", koerpergroesse)
        .replace("\x02", schulterbreite);
}

QByteArray testdatei(const QString& name)
{
    // Returns an empty array when the file cannot be opened; callers check for that.
    QFile datei(QStringLiteral(VELOKA_TESTDATEN) + u'/' + name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

} // namespace

class TestRechner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void einFahrer()
    {
        // One line per result, each as name, tab, value, in a fixed order; vorbau is printed
        // without decimals.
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
        // Uses both the --alpha=73 and the --beta 73 forms. With f at 0 and these angles the
        // calculation hits a floating-point fault, so status 3 is expected.
        args << u"--json"_s << u"--alpha=73"_s << u"--beta"_s << u"73"_s << u"--f"_s << u"0"_s;
        const Lauf lauf = starte(args);
        QCOMPARE(lauf.status, 3);
        // Values computed before the fault are printed and later ones such as rl are left out. The
        // fault goes into a Fehler key that closes the object.
        QVERIFY(lauf.ausgabe.startsWith(u"{\"rh\": 567.51, \"sh\": 761.10, "_s));
        QVERIFY(lauf.ausgabe.contains(u"\"sl\": "_s));
        QVERIFY(!lauf.ausgabe.contains(u"\"rl\""_s));
        // Either wording is accepted, as the test leaves open which floating-point fault is
        // raised.
        QVERIFY(lauf.ausgabe.contains(u"\"Fehler\": \"Ungültige Gleitkommaoperation\"}"_s)
                || lauf.ausgabe.contains(u"\"Fehler\": \"Gleitkommadivision durch Null\"}"_s));
        QVERIFY(lauf.fehler.contains(u"Gleitkomma"_s));
    }

    // The dealer's settings file as the program reads it: a decimal comma or
    // blanks around a number are fine; a text that is still no number stops
    // with the key named, whatever the parameter, and prints no frame.
    void einstellungstexte_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("erwartet"); // an output line, or the message
        // Keys of the DBEinstellung section; an accepted value is printed with two decimals.
        QTest::newRow("Punkt") << u"E_Alpha_Text"_s << u"73.50"_s << 0 << u"alpha\t73.50\n"_s;
        QTest::newRow("Komma") << u"E_Alpha_Text"_s << u"73,5"_s << 0 << u"alpha\t73.50\n"_s;
        QTest::newRow("Komma in einer Länge") << u"E_b_Text"_s << u"85,5"_s << 0 << u"b\t85.50\n"_s;
        QTest::newRow("Blanks") << u"E_f_Text"_s << u" 79.5 "_s << 0 << u"f\t79.50\n"_s;
        // -0 is printed as 0.00, without a sign.
        QTest::newRow("minus Null") << u"E_b_Text"_s << u"-0"_s << 0 << u"b\t0.00\n"_s;
        // The three placeholders are the text, the key, and the parameter's name on the settings
        // page.
        const QString keine = u"»%1« der Einstellung %2 (Seite »Rennrad«, Amateur/Profi Fahrer, %3) ist keine "
                              "gültige Zahl"_s;
        QTest::newRow("zwei Trenner") << u"E_Alpha_Text"_s << u"73.5.1"_s << 1
                                      << keine.arg(u"73.5.1"_s, u"E_Alpha_Text"_s, u"Winkel α"_s);
        QTest::newRow("leer") << u"E_Beta_Text"_s << QString() << 1
                              << keine.arg(QString(), u"E_Beta_Text"_s, u"Winkel β"_s);
        QTest::newRow("Buchstaben") << u"E_f_Text"_s << u"abc"_s << 1
                                    << keine.arg(u"abc"_s, u"E_f_Text"_s, u"Tretlagerhöhe (f)"_s);
        // 1e400 lies beyond the double range and counts as no number.
        QTest::newRow("zu groß") << u"E_b_Text"_s << u"1e400"_s << 1
                                 << keine.arg(u"1e400"_s, u"E_b_Text"_s, u"Gabelvorlauf (b)"_s);
        // Of a 10000-character text the message quotes only the first 40 characters and an
        // ellipsis.
        QTest::newRow("10000 Zeichen") << u"E_b_Text"_s << QString(10000, u'x') << 1
                                       << keine.arg(QString(40, u'x') + u"…"_s, u"E_b_Text"_s, u"Gabelvorlauf (b)"_s);
    }

    void einstellungstexte()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QString, erwartet);
        // Each row writes a fresh settings file holding only its one key and loads it into a
        // default parameter object.
        QTemporaryDir konfiguration;
        Einstellungsdatei datei(konfiguration.filePath(u"VELOKA.INI"_s));
        datei.schreiben(u"DBEinstellung"_s, schluessel, text);
        TBerechnungsParameter parameter;
        parameter.Laden(datei);
        const Lauf lauf = starte(beispielOptionen(), {}, ParameterquelleAus(parameter));
        QCOMPARE(lauf.status, status);
        // On success the value appears and standard error stays empty. On failure the message
        // starts with the program's prefix and no frame is printed.
        if (status == 0) {
            QVERIFY2(lauf.ausgabe.contains(erwartet), qPrintable(lauf.ausgabe));
            QCOMPARE(lauf.fehler, QString());
        } else {
            QVERIFY2(lauf.fehler.startsWith(u"veloka-rechner: Der Wert "_s) && lauf.fehler.contains(erwartet),
                     qPrintable(lauf.fehler));
            QCOMPARE(lauf.ausgabe, QString());
        }
        // An option given in its place is used instead; a faulty one is named as the option.
        const QString option = u"--"_s + schluessel.section(u'_', 1, 1).toLower();
        // The worked example's values of these four parameters. Given as options, they replace
        // even a faulty setting, and the run succeeds.
        const QHash<QString, QString> anfang{
            {u"--alpha"_s, u"74"_s}, {u"--beta"_s, u"73"_s}, {u"--b"_s, u"42"_s}, {u"--f"_s, u"80"_s}};
        QCOMPARE(starte(beispielOptionen() << option << anfang.value(option), {}, ParameterquelleAus(parameter)).status,
                 0);
        // A letter O stands in place of a zero; the message then names the option, not the
        // setting.
        const Lauf mitOption = starte(beispielOptionen() << option << u"8O"_s, {}, ParameterquelleAus(parameter));
        QCOMPARE(mitOption.status, 1);
        QVERIFY2(mitOption.fehler.contains(u"»8O« der Option %1 ist keine gültige Zahl"_s.arg(option)),
                 qPrintable(mitOption.fehler));
    }

    void falscheAufrufe_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");

        // Every case ends with status 1, the message on standard error and nothing on standard
        // output.
        QTest::newRow("unbekannte Option") << QStringList{u"--farbe"_s, u"rot"_s} << u"--farbe"_s;
        QStringList ohneWert = beispielOptionen();
        ohneWert << u"--alpha"_s;
        QTest::newRow("fehlender Wert") << ohneWert << u"--alpha fehlt ihr Wert"_s;
        QStringList code = beispielOptionen();
        // Index 1 is the value of --rahmentyp; 6 lies outside the codes the calculator accepts.
        code[1] = u"6"_s;
        QTest::newRow("Code ausserhalb") << code << u"--rahmentyp »6«"_s;
        QStringList keineZahl = beispielOptionen();
        // Index 7 is the value of --koerpergroesse.
        keineZahl[7] = u"18x0"_s;
        QTest::newRow("Mass keine Zahl") << keineZahl << u"--koerpergroesse »18x0« ist keine Zahl"_s;
        // Keeping the first 20 entries drops the --schulterbreite pair.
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
        // The header lists the columns backwards and adds the optional alpha column. The first
        // record therefore has 13 fields, with alpha left empty.
        const QByteArray eingabe =
            "Schulterbreite,Rumpflaenge,Unterschlaenge,Oberschlaenge,Innenbeinlaenge,Unterarmlaenge,Armlaenge,"
            "Koerpergroesse,Geschlecht,Fahrstil,Rahmentyp,Name,alpha\r\n"
            "400,600,440,450,860,350,650,1800,1,0,0,\"Meier, \"\"Hans\"\"\",\r\n"
            "400,600,440,450,860,350,650,1800,1,0\r\n"
            "400,600,0,450,860,350,650,1800,1,0,0,Rennrad ohne Unterschenkel,\n"
            "400,600,440,450,860,350,650,1800,0,2,0,\"Zwei\nZeilen\",73.5\n";
        // "-" makes the calculator read the CSV from standard input.
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        // Status 1 because lines were refused, although the remaining riders are computed.
        QCOMPARE(lauf.status, 1);
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        QCOMPARE(zeilen.value(0), u"Name,rh,sh,ol,rl,rl1,sl,d,c,f,b,vl,hl,Rst,vorbau,alpha,beta,delta,gamma,epsilon,Fehler"_s);
        QCOMPARE(zeilen.value(1), u"\"Meier, \"\"Hans\"\"\",567.51,761.10,531.25,510.67,512.98,132.55,156.43,545.53,"
                                  "80.00,42.00,579.84,400.52,980.36,120,74.00,73.00,62.48,60.85,107.00,"_s);
        // The third file line has only 10 fields while Name is the twelfth column, so the refused
        // line starts with an empty name.
        QCOMPARE(zeilen.value(2), u",,,,,,,,,,,,,,,,,,,,Zeile 3: 10 Felder statt 13"_s);
        // Below the main window's lower limit: refused, not computed into an arithmetic fault.
        QCOMPARE(zeilen.value(3), u"Rennrad ohne Unterschenkel,,,,,,,,,,,,,,,,,,,,\"Zeile 4, Spalte »Unterschlaenge« "
                                  "(»0«): Bitte prüfen Sie Ihre Eingabe im Feld Unterschenkellänge, die Eingabe ist "
                                  "nicht plausibel !\""_s);
        // The quoted name holds a line break, so splitting on LF cuts this rider's output line in
        // two.
        QCOMPARE(zeilen.value(4), u"\"Zwei"_s);
        // With gender 0, riding style 2 and alpha 73.5, the values from ol on differ from the
        // example's.
        QVERIFY(zeilen.value(5).startsWith(u"Zeilen\",567.51,761.10,501.25,480.61,481.75,"_s));
        QVERIFY(zeilen.value(5).endsWith(u",946.58,120,73.50,73.00,62.01,58.69,107.00,"_s));
        QVERIFY(lauf.fehler.contains(u"Zeile 3: 10 Felder statt 13"_s));
    }

    void csvKopfzeileFalsch()
    {
        // Header problems stop the run before any rider: each problem is named and nothing is
        // printed.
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
        // A VELOKA subdirectory below the temporary directory, where the installed program finds
        // the file through XDG_CONFIG_HOME further down.
        Einstellungsdatei datei(konfiguration.filePath(u"VELOKA/VELOKA.INI"_s));
        // Keys carrying "hobby" are used when the riding style is 1.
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
        // Points the program's configuration search at the temporary directory; all other
        // variables come from the test's own environment.
        umgebung.insert(u"XDG_CONFIG_HOME"_s, konfiguration.path());
        rechner.setProcessEnvironment(umgebung);
        // --f 81 overrides the file's 70, while alpha still comes from the file.
        rechner.start(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/veloka-rechner"), args + QStringList{u"--f"_s, u"81"_s});
        QVERIFY(rechner.waitForFinished(30000));
        QCOMPARE(rechner.exitCode(), 0);
        const QString ausgabe = QString::fromUtf8(rechner.readAllStandardOutput());
        QVERIFY2(ausgabe.contains(u"\"f\": 81.00"_s), qPrintable(ausgabe));
        QVERIFY(ausgabe.contains(u"\"alpha\": 75.00"_s));

        // A setting that is no number stops the program with the key named.
        datei.schreiben(u"DBEinstellung"_s, u"E_hobby_alpha_Text"_s, u"75.0.0"_s);
        rechner.start(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/veloka-rechner"), args);
        QVERIFY(rechner.waitForFinished(30000));
        QCOMPARE(rechner.exitCode(), 1);
        const QString meldung = QString::fromUtf8(rechner.readAllStandardError());
        QVERIFY2(meldung.contains(u"»75.0.0« der Einstellung E_hobby_alpha_Text"_s), qPrintable(meldung));
        QCOMPARE(rechner.readAllStandardOutput(), QByteArray());
    }

    // Spreadsheets quote every name of the header and put a byte order mark
    // in front.
    void csvKopfzeileInAnfuehrungszeichen()
    {
        // "Meier" is quoted throughout like the header. "Lang" has one field too many and "Kurz"
        // one too few, while "Schulz" is plain.
        const QByteArray eingabe =
            "\xEF\xBB\xBF\"Name\",\"Rahmentyp\",\"Fahrstil\",\"Geschlecht\",\"Koerpergroesse\",\"Armlaenge\","
            "\"Unterarmlaenge\",\"Innenbeinlaenge\",\"Oberschlaenge\",\"Unterschlaenge\",\"Rumpflaenge\","
            "\"Schulterbreite\"\r\n"
            "\"Meier\",\"0\",\"0\",\"1\",\"1800\",\"650\",\"350\",\"860\",\"450\",\"440\",\"600\",\"400\"\r\n"
            "Lang,0,0,1,1800,650,350,860,450,440,600,400,7\r\n"
            "Kurz,0,0,1,1800,650,350,860,450,440,600\r\n"
            "Schulz,0,0,1,1800,650,350,860,450,440,600,400\r\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        // None of the quoted header names may be reported as unknown or missing.
        QVERIFY2(!lauf.fehler.contains(u"Spalte"_s), qPrintable(lauf.fehler));
        QCOMPARE(lauf.status, 1);
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        QCOMPARE(zeilen.value(0), u"Name,rh,sh,ol,rl,rl1,sl,d,c,f,b,vl,hl,Rst,vorbau,alpha,beta,delta,gamma,epsilon,Fehler"_s);
        QCOMPARE(zeilen.value(1), u"Meier"_s + beispielErgebnisse);
        // Too many fields with ',' as separator: the message adds a hint about a number with a
        // decimal comma, quoting "1800,5" as the example.
        QCOMPARE(zeilen.value(2), u"Lang,,,,,,,,,,,,,,,,,,,,\"Zeile 3: 13 Felder statt 12 (bei Komma als Trennzeichen "
                                  "steht eine Zahl mit Dezimalkomma in Anführungszeichen: \"\"1800,5\"\")\""_s);
        QCOMPARE(zeilen.value(3), u"Kurz,,,,,,,,,,,,,,,,,,,,Zeile 4: 11 Felder statt 12"_s);
        QCOMPARE(zeilen.value(4), u"Schulz"_s + beispielErgebnisse);
        // The header, four riders and the empty string after the final LF.
        QCOMPARE(zeilen.size(), 6);
    }

    // The input is read in blocks: records, quoted names with doubled quotes,
    // line breaks and CR LF pairs fall on every side of a block's end, and one
    // name is longer than several blocks. The line numbers of the messages
    // still count the lines of the file.
    void csvUeberBlockgrenzen()
    {
        QByteArray eingabe = "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,"
                             "Innenbeinlaenge,Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\r\n";
        QByteArray erwartet = "Name,rh,sh,ol,rl,rl1,sl,d,c,f,b,vl,hl,Rst,vorbau,alpha,beta,delta,gamma,epsilon,Fehler\n";
        const QByteArray werte = ",0,0,1,1800,650,350,860,450,440,600,400";
        // 3000 riders whose names run from 0 to 88 x plus the index, which shifts where each
        // record ends. Every third name gets quotes and a comma, and every seventh a CR LF inside.
        for (int i = 0; i < 3000; ++i) {
            QByteArray name = QByteArray(i % 89, 'x') + QByteArray::number(i);
            if (i % 3 == 0)
                name += " \"Rad\", ";
            if (i % 7 == 0)
                name += "\r\nzweite Zeile";
            // Rider 1500's name of over 220000 bytes, with an LF inside, spans several blocks.
            if (i == 1500)
                name += QByteArray(150000, 'y') + "\n" + QByteArray(70000, 'z');
            QByteArray feld = name;
            feld.replace("\"", "\"\"");
            // Odd indexes are always quoted and even ones only when csvFeld needs it. Every fifth
            // record ends with LF alone, the rest with CR LF.
            eingabe += (i % 2 ? "\"" + feld + "\"" : csvFeld(name)) + werte + (i % 5 ? "\r\n" : "\n");
            // The output quotes only where needed and ends each line with LF alone.
            erwartet += csvFeld(name) + beispielErgebnisse.toUtf8() + '\n';
        }
        // Counts every LF, including those inside quoted names, plus one: the file line on which
        // the last record starts, which its message must name.
        const qsizetype letzteZeile = eingabe.count('\n') + 1;
        // The last record has no line ending and only 3 fields.
        eingabe += "1,2,3";
        erwartet += "1,,,,,,,,,,,,,,,,,,,,Zeile " + QByteArray::number(letzteZeile) + ": 3 Felder statt 12\n";

        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        QCOMPARE(lauf.status, 1);
        // The lengths are compared first, so a mismatch shows two numbers. The content check uses
        // QVERIFY, which prints no text on failure.
        QCOMPARE(lauf.ausgabe.size(), QString::fromUtf8(erwartet).size());
        QVERIFY(lauf.ausgabe == QString::fromUtf8(erwartet));
    }

    // A result beyond the largest double is a fault of the calculation, never
    // a number "INF"; a number below the smallest one reads as 0.
    void grenzenDerZahlen_data()
    {
        // "b=1e308" replaces the value of --b or adds the option; "json=" with an empty value adds
        // --json alone.
        QTest::addColumn<QStringList>("aenderungen"); // option=value, replacing the example's or added
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("meldung");

        // 1e308 for b overflows: status 3, yet f, computed before the fault, is still printed.
        QTest::newRow("b 1e308 laeuft ueber") << QStringList{u"b=1e308"_s} << 3 << u"\nf\t80.00\n"_s
                                               << u"veloka-rechner: Gleitkommaüberlauf\n"_s;
        QTest::newRow("als JSON") << QStringList{u"b=1e308"_s, u"json="_s} << 3
                                  << u"\"Fehler\": \"Gleitkommaüberlauf\"}"_s << u"Gleitkommaüberlauf"_s;
        QTest::newRow("Innenbein 1e308") << QStringList{u"innenbeinlaenge=1e308"_s} << 3 << u"\nf\t80.00\n"_s
                                         << u"Gleitkommaüberlauf"_s;
        // 1e-400 underflows and reads as 0, with no message.
        QTest::newRow("f 1e-400 ist 0") << QStringList{u"f=1e-400"_s} << 0 << u"\nf\t0.00\n"_s << QString();
        // A body height read as 0 gives vorbau 80 instead of 120.
        QTest::newRow("Koerpergroesse 1e-400 ist 0")
            << QStringList{u"koerpergroesse=1e-400"_s} << 0 << u"\nvorbau\t80\n"_s << QString();
    }

    void grenzenDerZahlen()
    {
        QFETCH(QStringList, aenderungen);
        QFETCH(int, status);
        QFETCH(QString, ausgabe);
        QFETCH(QString, meldung);
        QStringList args = beispielOptionen();
        for (const QString& a : aenderungen) {
            // For "b=1e308" the option is "--b"; section with a single index takes everything
            // after the first '=' as the value.
            const QString option = u"--"_s + a.section(u'=', 0, 0);
            const QString wert = a.section(u'=', 1);
            const qsizetype stelle = args.indexOf(option);
            if (wert.isEmpty())
                args << option;
            else if (stelle >= 0)
                args[stelle + 1] = wert;
            else
                args << option << wert;
        }
        const Lauf lauf = starte(args);
        QCOMPARE(lauf.status, status);
        QVERIFY2(lauf.ausgabe.contains(ausgabe), qPrintable(lauf.ausgabe));
        // An overflow must never appear as INF, neither in text nor in JSON.
        QVERIFY2(!lauf.ausgabe.contains(u"INF"_s), qPrintable(lauf.ausgabe));
        // vl comes after the fault, so it must be missing in both output forms.
        if (status == 3)
            QVERIFY2(!lauf.ausgabe.contains(u"\nvl"_s) && !lauf.ausgabe.contains(u"\"vl\""_s), qPrintable(lauf.ausgabe));
        if (meldung.isEmpty())
            QCOMPARE(lauf.fehler, QString());
        else
            QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
    }

    void csvUeberlaufIstRechenfehler()
    {
        // An extra b column: one rider with 1e308, one with an empty field, which then takes b
        // from the parameters.
        const QByteArray eingabe = "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,"
                                   "Innenbeinlaenge,Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite,b\n"
                                   "Riese,0,0,1,1800,650,350,860,450,440,600,400,1e308\n"
                                   "Meier,0,0,1,1800,650,350,860,450,440,600,400,\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        // One faulty rider makes the batch end with status 3, although the next rider is computed.
        QCOMPARE(lauf.status, 3);
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        // rl, rl1 and sl come after vl and stay empty like vl, hl and Rst.
        QVERIFY2(zeilen.value(1).startsWith(u"Riese,567.51,761.10,531.25,,,,156.43,545.53,80.00,"_s),
                 qPrintable(zeilen.value(1)));
        // The overflowing b itself is printed in exponent form, while vl, hl, Rst, delta and gamma
        // stay empty.
        QVERIFY2(zeilen.value(1).endsWith(u"e+308,,,,120,74.00,73.00,,,107.00,Gleitkommaüberlauf"_s),
                 qPrintable(zeilen.value(1)));
        // The batch goes on after the fault, with the default b for Meier.
        QCOMPARE(zeilen.value(2), u"Meier"_s + beispielErgebnisse);
    }

    // Whatever cannot be written or read ends with a German message and
    // status 2, never with 0.
    void ein_und_ausgabefehler_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("ausgabeDatei");
        QTest::addColumn<QString>("meldung");

        // Writes to /dev/full fail for lack of space; the whole German message is compared.
        const QString voll = u"/dev/full"_s;
        const QString nichtGeschrieben = u"veloka-rechner: die Ausgabe lässt sich nicht schreiben: "
                                         "kein Platz mehr auf dem Datenträger.\n"_s;
        QTest::newRow("ein Fahrer") << beispielOptionen() << QByteArray() << voll << nichtGeschrieben;
        QTest::newRow("JSON") << beispielOptionen() + QStringList{u"--json"_s} << QByteArray() << voll << nichtGeschrieben;
        // Even a failed write of the help text gives status 2.
        QTest::newRow("Hilfe") << QStringList{u"--hilfe"_s} << QByteArray() << voll << nichtGeschrieben;
        QTest::newRow("CSV") << QStringList{u"--csv"_s, u"-"_s}
                             << QByteArray("Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,"
                                           "Innenbeinlaenge,Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n"
                                           "0,0,1,1800,650,350,860,450,440,600,400\n")
                             << voll << nichtGeschrieben;
        // A directory named as CSV input gives a read error with its own message.
        QTest::newRow("CSV aus einem Verzeichnis") << QStringList{u"--csv"_s, QDir::tempPath()} << QByteArray()
                                                   << QString()
                                                   << u"veloka-rechner: die CSV-Eingabe lässt sich nicht lesen: "
                                                      "das ist ein Verzeichnis.\n"_s;
    }

    void ein_und_ausgabefehler()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, ausgabeDatei);
        QFETCH(QString, meldung);
        // Skipped where the special file does not exist.
        if (!ausgabeDatei.isEmpty() && !QFileInfo::exists(ausgabeDatei))
            QSKIP("kein /dev/full auf diesem System");
        const Lauf lauf = starte(argumente, eingabe, anfangswerte(), ausgabeDatei);
        // The whole error stream must equal the message, one line and nothing more.
        QCOMPARE(lauf.fehler, meldung);
        QCOMPARE(lauf.status, 2);
    }

    // --name and --pdf: the rider's sheet through the program's reports, the
    // results on standard output as before.
    void pdfEinesFahrers()
    {
        Blaetter b;
        QStringList args = beispielOptionen();
        // --name sets the sheet's title; the results still go to standard output.
        args << u"--name"_s << u"Anna Muster"_s << u"--pdf"_s << b.pdf(u"anna.pdf"_s);
        // Passing the Blaetter's output object makes --pdf possible in this run.
        const Lauf lauf = starte(args, {}, anfangswerte(), {}, &b.ausgabe);
        QCOMPARE(lauf.fehler, QString());
        QCOMPARE(lauf.status, 0);
        QVERIFY(lauf.ausgabe.startsWith(u"rh\t567.51\nsh\t761.10\n"_s));
        const PdfInfo info = LiesPdfInfo(b.pdf(u"anna.pdf"_s));
        QCOMPARE(info.seiten, 1);
        QCOMPARE(info.titel, u"Rennradrahmen für Anna Muster"_s);
        QCOMPARE(info.ersteller, u"VELOKA Professionell"_s);
        // A4 portrait in PDF points, allowed to differ by less than one point.
        QVERIFY(qAbs(info.groesse.width() - 595.3) < 1 && qAbs(info.groesse.height() - 841.9) < 1);
        const QString text = PdfText(b.pdf(u"anna.pdf"_s)).simplified();
        for (const QString& wert : {u"Rennradrahmen für Anna Muster"_s, u"567.51 mm"_s, u"107.00°"_s, u"1800 mm"_s,
                                    u"Information:"_s, u"Rumpflänge"_s})
            QVERIFY2(text.contains(wert), qPrintable(wert + u"\n"_s + text));
        // Searchable as typed: no ligature glyphs.
        QVERIFY(std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'\uFB00' && c <= u'\uFB06'; }));
        QCOMPARE(PdfBitmaps(b.pdf(u"anna.pdf"_s)), 1); // the dealer's logo
    }

    // Refused as the main window refuses; a sheet that cannot be made says why.
    void pdfVerweigert_data()
    {
        QTest::addColumn<QStringList>("zusatz");
        QTest::addColumn<bool>("berichtsdatei");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");

        // %1 is filled with the target path in pdfVerweigert.
        const QString pdf = u"--pdf=%1"_s;
        const QString name = u"Im Feld \"Namen\" haben Sie keinen Text eingegeben, um den Druck richtig ausgeben zu "
                             "können, sollten Sie im Feld \"Namen\" einen Text eigeben."_s;
        // Without --name, or with an empty one, the sheet is refused with the main window's
        // message and status 1.
        QTest::newRow("ohne --name") << QStringList{pdf} << true << 1 << name;
        QTest::newRow("leerer Name") << QStringList{u"--name="_s, pdf} << true << 1 << name;
        // The same arithmetic fault as in jsonMitFehlerUndVorgaben: status 3 and no sheet.
        QTest::newRow("Rechenfehler")
            << QStringList{u"--name=Anna"_s, pdf, u"--f=0"_s, u"--alpha=73"_s, u"--beta=73"_s} << true << 3
            << u"Es wurden nicht alle Werte errechnet. Ein Ausdruck ist nicht möglich."_s;
        // Blaetter(false) leaves out the report file; the report engine's message is in English.
        QTest::newRow("Berichtsdatei fehlt") << QStringList{u"--name=Anna"_s, pdf} << false << 2
                                             << u"The following reporting project does not exist:"_s;
        QTest::newRow("PDF nicht schreibbar")
            << QStringList{u"--name=Anna"_s, u"--pdf=/nicht/da/anna.pdf"_s} << true << 2
            << u"Die PDF-Datei \"/nicht/da/anna.pdf\" kann nicht geschrieben werden: das Verzeichnis „/nicht/da“ "
               "gibt es nicht."_s;
        // --pdf-verzeichnis applies only to batches read with --csv.
        QTest::newRow("Verzeichnis ohne --csv") << QStringList{u"--name=Anna"_s, u"--pdf-verzeichnis=."_s} << true
                                                << 1 << u"--pdf-verzeichnis gilt mit --csv"_s;
    }

    void pdfVerweigert()
    {
        QFETCH(QStringList, zusatz);
        QFETCH(bool, berichtsdatei);
        QFETCH(int, status);
        QFETCH(QString, meldung);
        Blaetter b(berichtsdatei);
        QStringList args = beispielOptionen();
        for (const QString& z : zusatz)
            args << (z.contains(u"%1"_s) ? z.arg(b.pdf(u"anna.pdf"_s)) : z);
        const Lauf lauf = starte(args, {}, anfangswerte(), {}, &b.ausgabe);
        QCOMPARE(lauf.status, status);
        // The message may come from the run or from the sheet output, so both streams are
        // searched.
        QVERIFY2((lauf.fehler + lies(b.fehler)).contains(meldung), qPrintable(lauf.fehler + lies(b.fehler)));
        // No file, not even a partial one, may be left in the target directory.
        QCOMPARE(b.dateien(), QStringList());
    }

    // A sheet that cannot be written is never reported as written: exit
    // status 2, the cause in German, nothing left behind, an older file whole.
    void pdfNichtGeschrieben_data()
    {
        QTest::addColumn<QString>("ziel");  // %1: the target folder
        QTest::addColumn<qint64>("grenze"); // bytes a file may grow to while it is written; 0: any
        QTest::addColumn<QString>("grund"); // %1 likewise

        QTest::newRow("Datenträger voll") << u"/dev/full"_s << qint64(0) << u"kein Platz mehr auf dem Datenträger"_s;
        // A path that runs through the file alt.pdf, so a directory is expected where a file
        // stands.
        QTest::newRow("Datei im Pfad") << u"%1/alt.pdf/anna.pdf"_s << qint64(0)
                                       << u"„%1/alt.pdf“ ist kein Verzeichnis"_s;
        QTest::newRow("Ziel ist ein Verzeichnis") << u"%1"_s << qint64(0) << u"das ist ein Verzeichnis"_s;
        // With growth capped at 8192 bytes the sheet cannot be finished. The target is alt.pdf
        // itself, which must keep its old content.
        QTest::newRow("Platz geht aus") << u"%1/alt.pdf"_s << qint64(8192)
                                        << u"die Datei würde größer, als das System erlaubt"_s;
        // A 300-character name exceeds what a file name may hold.
        QTest::newRow("Name zu lang") << u"%1/"_s + QString(300, u'a') + u".pdf"_s << qint64(0)
                                      << u"der Dateiname ist zu lang"_s;
    }

    void pdfNichtGeschrieben()
    {
        QFETCH(QString, ziel);
        QFETCH(qint64, grenze);
        QFETCH(QString, grund);
        if (ziel == "/dev/full"_L1 && !QFile::exists(ziel))
            QSKIP("kein /dev/full auf diesem System");
        Blaetter b;
        {
            // Written in its own scope, so the file is closed before the run.
            QFile alt(b.pdf(u"alt.pdf"_s));
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
        }
        // %1 in the target and in the reason stands for the target directory.
        const QString pfad = QString(ziel).replace(u"%1"_s, b.ziel.path());
        QVERIFY(b.ausgabe.bereit()); // the report file read before any limit
        Lauf lauf;
        {
            // The size limit lasts only for the run; leaving the scope lifts it before the checks
            // read files.
            std::optional<Dateigroessengrenze> begrenzt;
            if (grenze > 0)
                begrenzt.emplace(grenze);
            lauf = starte(beispielOptionen() + QStringList{u"--name"_s, u"Anna"_s, u"--pdf"_s, pfad}, {},
                          anfangswerte(), {}, &b.ausgabe);
        }
        // Status 2 in every case, with exactly one message line in the sheet output's error file.
        QCOMPARE(lauf.status, 2);
        QCOMPARE(lies(b.fehler), u"veloka-rechner: Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2.\n"_s.arg(
                                     pfad, QString(grund).replace(u"%1"_s, b.ziel.path())));
        // Afterwards the directory holds only alt.pdf, with its content unchanged.
        QCOMPARE(b.dateien(), QStringList{u"alt.pdf"_s});
        QFile alt(b.pdf(u"alt.pdf"_s));
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
    }

    // After a sheet that failed, the next one is written: a batch can go on.
    void blattNachFehlschlag()
    {
        Blaetter b;
        TFahrerdaten fahrer;
        fahrer.Name = "Anna";
        fahrer.Rahmentyp = 0;
        fahrer.Geschlecht = 0;
        const TRahmenmasse masse;
        // The missing folder is not created: schreibe returns false and names the folder in its
        // message.
        QVERIFY(!b.ausgabe.schreibe(fahrer, masse, b.pdf(u"fehlt/anna.pdf"_s).toStdString()));
        QVERIFY(lies(b.fehler).contains(u"das Verzeichnis „%1“ gibt es nicht."_s.arg(b.pdf(u"fehlt"_s))));
        // The same output object writes the next sheet after the failure.
        QVERIFY(b.ausgabe.schreibe(fahrer, masse, b.pdf(u"anna.pdf"_s).toStdString()));
        QVERIFY(PdfText(b.pdf(u"anna.pdf"_s)).contains(u"Rennradrahmen für Anna"_s));
    }

    // One sheet per rider named by line and name: riders of the same name keep
    // a file each; a rider without a name gets none and the batch goes on.
    void pdfVerzeichnis()
    {
        Blaetter b;
        const QByteArray eingabe =
            "Name,Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,Innenbeinlaenge,"
            "Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n"
            "Anna Muster,0,0,0,1700,600,330,820,430,420,580,380\n"
            "Anna Muster,5,1,0,1650,580,320,790,410,400,560,370\n"
            ",1,0,1,1800,650,350,860,450,440,600,400\n"
            "\"Meier/Schulz: \"\"Rad\"\"\",2,0,1,1800,650,350,860,450,440,600,400\n";
        // Does not exist yet; the run creates it, nested folder included.
        const QString verzeichnis = b.ziel.filePath(u"neu/blaetter"_s); // made when missing
        const Lauf lauf = starte({u"--csv"_s, u"-"_s, u"--pdf-verzeichnis"_s, verzeichnis}, eingabe, anfangswerte(),
                                 {}, &b.ausgabe);
        // Status 1 because of the nameless rider only.
        QCOMPARE(lauf.status, 1);
        QVERIFY2(lauf.fehler.contains(u"Zeile 4: Im Feld \"Namen\" haben Sie keinen Text eingegeben"_s),
                 qPrintable(lauf.fehler));
        // Header plus four riders: the nameless rider's results are printed too.
        QCOMPARE(lauf.ausgabe.count(u'\n'), 5); // every rider's results as before
        const QDir ordner(verzeichnis);
        // The four-digit line numbers keep two riders of one name apart, and '/', ':' and '"'
        // become '_' in the file name.
        QCOMPARE(ordner.entryList(QDir::Files, QDir::Name),
                 (QStringList{u"0002 Anna Muster.pdf"_s, u"0003 Anna Muster.pdf"_s,
                              u"0005 Meier_Schulz_ _Rad_.pdf"_s}));
        const QString erste = PdfText(ordner.filePath(u"0002 Anna Muster.pdf"_s)).simplified();
        const QString zweite = PdfText(ordner.filePath(u"0003 Anna Muster.pdf"_s)).simplified();
        QVERIFY2(erste.contains(u"Rennradrahmen für Anna Muster"_s), qPrintable(erste));
        // Frame type 5 prints the trekking title, and the second Anna's own body height of 1650.
        QVERIFY2(zweite.contains(u"Trekking-/Reiserad Rahmen für Anna Muster"_s), qPrintable(zweite));
        QVERIFY(zweite.contains(u"1650 mm"_s) && !zweite.contains(u"1700 mm"_s));
        QVERIFY(PdfText(ordner.filePath(u"0005 Meier_Schulz_ _Rad_.pdf"_s))
                    .contains(u"MTB-Rahmen mit Federgabel für Meier/Schulz: \"Rad\""_s));
    }

    // The installed calculator on a machine without a display: no platform
    // named, no display to connect to.
    void pdfOhneAnzeige()
    {
        QTemporaryDir ziel;
        QTemporaryDir konfiguration;
        QProcess rechner;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // Removes each variable that names a platform or a display, so the program must write the
        // PDF without one.
        for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
            umgebung.remove(name);
        // An empty configuration directory, so there are no dealer settings.
        umgebung.insert(u"XDG_CONFIG_HOME"_s, konfiguration.path());
        rechner.setProcessEnvironment(umgebung);
        rechner.start(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/veloka-rechner"),
                      beispielOptionen() + QStringList{u"--name"_s, u"Bernd"_s, u"--pdf"_s, ziel.filePath(u"b.pdf"_s)});
        QVERIFY(rechner.waitForFinished(60000));
        // On failure the program's standard error is shown.
        QVERIFY2(rechner.exitCode() == 0, rechner.readAllStandardError().constData());
        QVERIFY(PdfText(ziel.filePath(u"b.pdf"_s)).contains(u"Rennradrahmen für Bernd"_s));
    }

    // Real exports of one sheet (daten/libreoffice-quelle.ods) by LibreOffice
    // Calc in the German locale: LC_ALL=de_DE.UTF-8 soffice --headless
    // --convert-to "csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,false,true,true"
    // (59 ';', 9 tab, 44 ','; 76 UTF-8, 1 Windows-1252). German header names
    // with umlauts, a shop's own columns, decimal commas, a name with umlauts
    // and ß, a remark with typographic quotes and a comma.
    void csvAusTabellenkalkulationen_data()
    {
        // Each export holds the same two riders and the same two unknown columns.
        QTest::addColumn<QString>("datei");
        QTest::newRow("Semikolon, UTF-8") << u"libreoffice-semikolon-utf8.csv"_s;
        QTest::newRow("Semikolon, Windows-1252") << u"libreoffice-semikolon-windows1252.csv"_s;
        QTest::newRow("Tabulator, UTF-8") << u"libreoffice-tabulator-utf8.csv"_s;
        QTest::newRow("Komma, UTF-8") << u"libreoffice-komma-utf8.csv"_s;
    }

    void csvAusTabellenkalkulationen()
    {
        QFETCH(QString, datei);
        const QByteArray eingabe = testdatei(datei);
        QVERIFY(!eingabe.isEmpty());
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        // The unknown columns are named once in a warning, and the run still succeeds.
        QCOMPARE(lauf.fehler, u"veloka-rechner: unbekannte Spalten »Kundennummer«, »Bemerkung« werden übergangen.\n"_s);
        QCOMPARE(lauf.status, 0);
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        // Jürgen Groß has the worked example's measurements.
        QCOMPARE(zeilen.value(1), u"Jürgen Groß"_s + beispielErgebnisse);
        // Anna Müller's expected columns come from a single-rider run with the same values, with
        // the decimal commas written as points.
        QCOMPARE(zeilen.value(2), u"Anna Müller"_s + ergebnisspalten(optionenMit(beispielOptionen(),
                                                                                 {{u"--rahmentyp"_s, u"5"_s},
                                                                                  {u"--fahrstil"_s, u"1"_s},
                                                                                  {u"--geschlecht"_s, u"0"_s},
                                                                                  {u"--koerpergroesse"_s, u"1650.5"_s},
                                                                                  {u"--armlaenge"_s, u"580"_s},
                                                                                  {u"--unterarmlaenge"_s, u"320"_s},
                                                                                  {u"--innenbeinlaenge"_s, u"790.25"_s},
                                                                                  {u"--oberschlaenge"_s, u"410"_s},
                                                                                  {u"--unterschlaenge"_s, u"400"_s},
                                                                                  {u"--rumpflaenge"_s, u"560"_s},
                                                                                  {u"--schulterbreite"_s, u"370"_s}})));
        // The header, two riders and the empty string after the final LF.
        QCOMPARE(zeilen.size(), 4);
    }

    // A Windows-1252 file's names stay whole in the sheet and its file name;
    // the measurement typed with a decimal comma is printed as the main window
    // shows it.
    void pdfAusWindows1252()
    {
        Blaetter b;
        const Lauf lauf = starte({u"--csv"_s, u"-"_s, u"--pdf-verzeichnis"_s, b.ziel.path()},
                                 testdatei(u"libreoffice-semikolon-windows1252.csv"_s), anfangswerte(), {}, &b.ausgabe);
        QCOMPARE(lauf.status, 0);
        // The umlauts and ß survive decoding into the file names.
        QCOMPARE(b.dateien(), (QStringList{u"0002 Jürgen Groß.pdf"_s, u"0003 Anna Müller.pdf"_s}));
        const QString text = PdfText(b.pdf(u"0003 Anna Müller.pdf"_s)).simplified();
        // Values typed with a decimal comma appear with a point and their own decimals, such as
        // 1650.5 and 790.25.
        QVERIFY2(text.contains(u"Trekking-/Reiserad Rahmen für Anna Müller"_s) && text.contains(u"1650.5 mm"_s) &&
                     text.contains(u"790.25 mm"_s),
                 qPrintable(text));
        QVERIFY(PdfText(b.pdf(u"0002 Jürgen Groß.pdf"_s)).contains(u"Rennradrahmen für Jürgen Groß"_s));
    }

    // Input that must not hurt: a correct result, or a German message naming
    // the line (and the column) and no number at all for that line.
    void csvFalscheEingaben_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("zeilen"); // the output after its header
        QTest::addColumn<QString>("meldung");    // in the error output; empty: none at all

        // Expected columns for a body height of 1800.5, taken from a single-rider run.
        const QString mit1800_5 =
            ergebnisspalten(optionenMit(beispielOptionen(), {{u"--koerpergroesse"_s, u"1800.5"_s}}));
        const QString plausibel = u"Bitte prüfen Sie Ihre Eingabe im Feld %1, die Eingabe ist nicht plausibel !"_s;

        // With ';' or tab as separator, 1800,5 reads as 1800.5 whether quoted or bare; with ','
        // only the quoted form does.
        QTest::newRow("Semikolon, zitiertes 1800,5") << kopf(';') + "\n" + fahrer("A", ';', "\"1800,5\"") + "\n"
                                                     << 0 << QStringList{u"A"_s + mit1800_5} << QString();
        QTest::newRow("Tabulator, 1800,5") << kopf('\t') + "\n" + fahrer("A", '\t', "1800,5") + "\n"
                                           << 0 << QStringList{u"A"_s + mit1800_5} << QString();
        QTest::newRow("Komma, zitiertes 1800,5") << kopf(',') + "\n" + fahrer("A", ',', "\"1800,5\"") + "\n"
                                                 << 0 << QStringList{u"A"_s + mit1800_5} << QString();
        const QString geteilt = u"Zeile 2: 13 Felder statt 12 (bei Komma als Trennzeichen steht eine Zahl mit "
                                "Dezimalkomma in Anführungszeichen: \"1800,5\")"_s;
        // A bare 1800,5 with ',' as separator splits into two fields, giving 13 instead of 12, so
        // the rider is refused with the hint.
        QTest::newRow("Komma, 1800,5 ohne Anführungszeichen")
            << kopf(',') + "\n" + fahrer("A", ',', "1800,5") + "\n"
            << 1 << QStringList{verweigert(u"A"_s, geteilt)} << geteilt;
        // 1.800 is not taken as 1800 but refused as an implausible body height.
        const QString tausend = u"Zeile 2, Spalte »Koerpergroesse« (»1.800«): "_s + plausibel.arg(u"Körperlänge"_s);
        QTest::newRow("1.800") << kopf(';') + "\n" + fahrer("A", ';', "1.800") + "\n"
                               << 1 << QStringList{verweigert(u"A"_s, tausend)} << tausend;
        // A point and a comma together make no number at all.
        const QString tausendKomma = u"Zeile 2, Spalte »Koerpergroesse« (»1.800,5«): keine Zahl"_s;
        QTest::newRow("1.800,5") << kopf(';') + "\n" + fahrer("A", ';', "1.800,5") + "\n"
                                 << 1 << QStringList{verweigert(u"A"_s, tausendKomma)} << tausendKomma;
        // A shoulder width of 300 is refused and 300,5 accepted, so the limit itself lies outside
        // the allowed range.
        const QString grenze = u"Zeile 2, Spalte »Schulterbreite« (»300«): "_s + plausibel.arg(u"Schulterbreite"_s);
        QTest::newRow("Grenze selbst, knapp darüber")
            << kopf(';') + "\n" + fahrer("A", ';', "1800", "300") + "\n" + fahrer("B", ';', "1800", "300,5") + "\n"
            << 1
            << QStringList{verweigert(u"A"_s, grenze),
                           u"B"_s +
                               ergebnisspalten(optionenMit(beispielOptionen(), {{u"--schulterbreite"_s, u"300.5"_s}}))}
            << grenze;
        // German header names in Windows-1252 after a byte order mark, followed by a rider whose
        // name uses the same encoding.
        QTest::newRow("BOM und Windows-1252")
            << QByteArray("\xEF\xBB\xBFName;Rahmentyp;Fahrstil;Geschlecht;K\xF6rpergr\xF6\xDF"
                          "e;Arml\xE4nge;"
                          "Unterarml\xE4nge;Innenbeinl\xE4nge;Oberschenkell\xE4nge;Unterschenkell\xE4nge;"
                          "Rumpfl\xE4nge;Schulterbreite\r\n") +
                   fahrer("J\xFCrgen Gro\xDF", ';') + "\r\n"
            << 0 << QStringList{u"Jürgen Groß"_s + beispielErgebnisse} << QString();
        // LF, a lone CR and CR LF as line endings in one file.
        QTest::newRow("gemischte Zeilenenden")
            << kopf(';') + "\r\n" + fahrer("A", ';') + "\n" + fahrer("B", ';') + "\r" + fahrer("C", ';') + "\r\n"
            << 0 << QStringList{u"A"_s + beispielErgebnisse, u"B"_s + beispielErgebnisse, u"C"_s + beispielErgebnisse}
            << QString();
        // A trailing separator in the header and in one record adds no column and refuses nothing.
        QTest::newRow("Trennzeichen am Ende der Kopfzeile")
            << kopf(';') + ";\n" + fahrer("A", ';') + "\n" + fahrer("B", ';') + ";\n"
            << 0 << QStringList{u"A"_s + beispielErgebnisse, u"B"_s + beispielErgebnisse} << QString();
        QTest::newRow("Excels sep-Zeile") << "sep=;\n" + kopf(';') + "\n" + fahrer("A", ';', "1.800") + "\n"
                                          << 1 << QStringList{verweigert(u"A"_s, u"Zeile 3"_s + tausend.mid(7))}
                                          << u"Zeile 3, Spalte »Koerpergroesse«"_s;
        QByteArray breit = kopf(';');
        QByteArray breitFahrer = fahrer("A", ';');
        // 88 extra columns make 100 in all; the warning lists the first ten and counts the other
        // 78.
        for (int i = 1; i <= 88; ++i) {
            breit += ";Extra" + QByteArray::number(i);
            breitFahrer += ";" + QByteArray::number(i);
        }
        QTest::newRow("100 Spalten") << breit + "\n" + breitFahrer + "\n"
                                     << 0 << QStringList{u"A"_s + beispielErgebnisse}
                                     << u"veloka-rechner: unbekannte Spalten »Extra1«, »Extra2«, »Extra3«, »Extra4«, "
                                        "»Extra5«, »Extra6«, »Extra7«, »Extra8«, »Extra9«, »Extra10« und 78 weitere "
                                        "werden übergangen.\n"_s;
        // For a 50 MB field the message quotes 40 characters and an ellipsis.
        const QString riesig = u"Zeile 2, Spalte »Koerpergroesse« (»%1…«): keine Zahl"_s.arg(QString(40, u'1'));
        QTest::newRow("Zeile von 50 MB") << kopf(';') + "\n" + fahrer("A", ';', QByteArray(50 * 1024 * 1024, '1')) +
                                                "\n"
                                         << 1 << QStringList{verweigert(u"A"_s, riesig)} << riesig;
        // Körpergröße names the same column as Koerpergroesse, so the header is refused and no
        // rider is printed.
        QTest::newRow("Spalte doppelt") << kopf(';') + ";Körpergröße\n" + fahrer("A", ';') + ";1800\n"
                                        << 1 << QStringList{} << u"Spalte »Körpergröße« steht zweimal"_s;
        // Units in parentheses or brackets, a trailing colon and capitals do not keep a name from
        // matching its column.
        QTest::newRow("Spaltennamen mit Einheit")
            << QByteArray("Name;Rahmentyp;Fahrstil;Geschlecht;Körpergröße (mm);Armlänge [mm];Unterarmlänge:;"
                          "Innenbeinlänge;Oberschenkellänge;Unterschenkellänge;Rumpflänge;SCHULTERBREITE\n") +
                   fahrer("A", ';') + "\n"
            << 0 << QStringList{u"A"_s + beispielErgebnisse} << QString();
        // Input with a UTF-16 byte order mark is refused as a whole.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEN\0a\0m\0e\0") << 1 << QStringList{} << u"UTF-16"_s;
    }

    void csvFalscheEingaben()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(int, status);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, meldung);
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        if (meldung.isEmpty())
            QCOMPARE(lauf.fehler, QString());
        else
            QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler.left(2000)));
        // One line per message, however long the input.
        QVERIFY2(lauf.fehler.size() < 2000, qPrintable(lauf.fehler.left(2000)));
        QCOMPARE(lauf.status, status);
        QStringList ausgabe = lauf.ausgabe.split(u'\n');
        // Drops the empty string after the final LF; mid(1) then skips the header.
        ausgabe.removeLast();
        QCOMPARE(ausgabe.mid(1), zeilen);
    }

    // A rider whose sheet cannot be written is named with his line, the batch
    // writes the next riders' sheets, and its status says so at the end. A name
    // too long for a file name is shortened to what the file system takes,
    // behind the line number that keeps it the only one of its line.
    void pdfVerzeichnisGehtWeiter()
    {
        Blaetter b;
        // 300 bytes are more than a file name may hold, so the name must be shortened.
        const QByteArray lang(300, 'x');
        // A directory bearing the name that the fourth line's sheet would get blocks that sheet.
        QVERIFY(QDir(b.ziel.path()).mkdir(u"0004 Versperrt.pdf"_s)); // a folder where the sheet should go
        const QByteArray eingabe = kopf(',') + "\n" + fahrer(lang, ',') + "\n" + fahrer(lang, ',') + "\n" +
                                   fahrer("Versperrt", ',') + "\n" + fahrer("Anna", ',') + "\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s, u"--pdf-verzeichnis"_s, b.ziel.path()}, eingabe, anfangswerte(),
                                 {}, &b.ausgabe);
        // Status 2 because one sheet was not written, although every rider is computed.
        QCOMPARE(lauf.status, 2);
        QVERIFY2(lauf.fehler.contains(u"veloka-rechner: Zeile 4: das Ergebnisblatt »0004 Versperrt.pdf« wurde nicht "
                                      "geschrieben."_s),
                 qPrintable(lauf.fehler));
        const QStringList zeilen = lauf.ausgabe.split(u'\n');
        // The message follows the results in that line's Fehler column.
        QCOMPARE(zeilen.value(3), u"Versperrt"_s + beispielErgebnisse +
                                      u"Zeile 4: das Ergebnisblatt »0004 Versperrt.pdf« wurde nicht geschrieben"_s);
        QCOMPARE(zeilen.value(4), u"Anna"_s + beispielErgebnisse);
        const QStringList dateien = b.dateien();
        // Two shortened names and Anna's file; the blocking directory is not a file and is not
        // listed.
        QCOMPARE(dateien.size(), 3);
        QCOMPARE(dateien.value(2), u"0005 Anna.pdf"_s);
        for (int i = 0; i < 2; ++i) {
            const QString datei = dateien.value(i);
            QVERIFY2(datei.startsWith(u"000%1 xxx"_s.arg(i + 2)) && datei.endsWith(u"x.pdf"_s), qPrintable(datei));
            // Shortened to exactly the longest name, in bytes, that the target's file system
            // takes.
            QCOMPARE(datei.toUtf8().size(), qsizetype(LaengsterDateiname(b.ziel.path().toStdString())));
            const QString text = PdfText(b.pdf(datei));
            QVERIFY2(text.contains(u"Rennradrahmen für"_s), qPrintable(text));
        }
    }

    // Shortened on a character boundary, the line number kept whole.
    void blattdateiname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hoechstens");
        QTest::addColumn<QString>("erwartet");
        // Blattdateiname puts "0007 " before the name and ".pdf" after it; the limit counts UTF-8
        // bytes.
        QTest::newRow("passt") << u"Anna Muster"_s << 255 << u"0007 Anna Muster.pdf"_s;
        // A limit of 30 less 5 and 4 leaves 21 bytes. Each ä takes 2, so 10 fit and the half
        // character is dropped.
        QTest::newRow("Umlaute, gekürzt") << QString(200, u'ä') << 30 << u"0007 "_s + QString(10, u'ä') + u".pdf"_s;
        // A limit of 31 leaves 22 bytes, which holds 11 ä.
        QTest::newRow("ungerade Grenze") << QString(200, u'ä') << 31 << u"0007 "_s + QString(11, u'ä') + u".pdf"_s;
        // A limit of 20 leaves 11 bytes, "Anna Maria ", and the blank at the cut is dropped.
        QTest::newRow("Blank am Schnitt") << u"Anna Maria Muster"_s << 20 << u"0007 Anna Maria.pdf"_s;
        // A limit of 9 leaves no byte for the name, so neither the name nor its blank is written.
        QTest::newRow("kein Platz für den Namen") << u"Anna"_s << 9 << u"0007.pdf"_s;
    }

    void blattdateiname()
    {
        QFETCH(QString, name);
        QFETCH(int, hoechstens);
        QFETCH(QString, erwartet);
        const std::string datei = Blattdateiname(7, name.toStdString(), std::size_t(hoechstens));
        QCOMPARE(QString::fromStdString(datei), erwartet);
        QVERIFY(datei.size() <= std::size_t(hoechstens) || erwartet == u"0007.pdf"_s);
    }

    // On a shop whose settings name a database server, the sheets carry the
    // logo stored there, as the program's do; without a password the sheet
    // is written without one and the run says why, its status unchanged.
    void logoVomDatenbankserver_data()
    {
        QTest::addColumn<bool>("logoAufServer");
        QTest::addColumn<bool>("kennwort");
        QTest::addColumn<int>("bilder");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Logo des Servers") << true << true << 1 << QString();
        QTest::newRow("Server ohne Logo, nicht das der Datei") << false << true << 0 << QString();
        QTest::newRow("ohne Kennwort") << true << false << 0
                                       << u"verlangt für den Benutzer „veloka“ ein Kennwort. Das Kennwort steht in der "
                                          "Kennwortdatei des Datenbankclients"_s;
    }

    void logoVomDatenbankserver()
    {
        QFETCH(bool, logoAufServer);
        QFETCH(bool, kennwort);
        QFETCH(int, bilder);
        QFETCH(QString, meldung);
        // One server is shared by all tests and emptied before each row.
        Testserver& server = Testserver::gemeinsam();
        QVERIFY2(server.laeuft(), qPrintable(server.fehler()));
        server.leereDatenbank();
        {
            // The connection lives in its own scope, so it is closed before the run.
            Serververbindung verbindung(server.zugang(), u"Logo"_s);
            ErzeugeServertabelle(verbindung, Tabellenschema::Logo());
            if (logoAufServer)
                verbindung.ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s, {EinfarbigesBmp(Qt::darkRed)});
        }
        QTemporaryDir kennwoerter;
        QFile pgpass(kennwoerter.filePath(u"pgpass"_s));
        QVERIFY(pgpass.open(QIODevice::WriteOnly));
        // One host:port:database:user:password line, or an empty file in the row without a
        // password.
        if (kennwort)
            pgpass.write(u"%1:%2:%3:%4:%5\n"_s
                             .arg(server.host(), QString::number(server.port()), server.datenbank(), server.benutzer(),
                                  server.kennwort())
                             .toUtf8());
        pgpass.close();
        // libpq ignores a password file that others may read, so the file is made readable by its
        // owner only.
        QVERIFY(pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // PGPASSFILE points the client at this file; PGPASSWORD is removed so it cannot supply the
        // password instead.
        qputenv("PGPASSFILE", QFile::encodeName(pgpass.fileName()));
        qunsetenv("PGPASSWORD");

        // When the server holds the logo, the file's logo is empty. In the row without a server
        // logo the file has one, yet the sheet must show none.
        Blaetter b(true, logoAufServer ? QByteArray() : EinfarbigesBmp(Qt::darkBlue));
        // The server is named in the settings only after Blaetter is built; the run reads them.
        b.einstellungen.schreiben({{u"Datenbankserver"_s, u"Server"_s, server.host()},
                                   {u"Datenbankserver"_s, u"Port"_s, QString::number(server.port())},
                                   {u"Datenbankserver"_s, u"Datenbank"_s, server.datenbank()},
                                   {u"Datenbankserver"_s, u"Benutzer"_s, server.benutzer()},
                                   {u"Datenbankserver"_s, u"Verschluesselung"_s, u"aus"_s}});
        QStringList args = beispielOptionen();
        args << u"--name"_s << u"Anna"_s << u"--pdf"_s << b.pdf(u"anna.pdf"_s);
        const Lauf lauf = starte(args, {}, anfangswerte(), {}, &b.ausgabe);
        // Unset right after the run, before any check can end the test early.
        qunsetenv("PGPASSFILE");
        const QString meldungen = lies(b.fehler);
        // Status 0 in every row; a missing password only drops the logo and adds a message.
        QCOMPARE(lauf.status, 0);
        if (meldung.isEmpty())
            QCOMPARE(meldungen, QString());
        else
            QVERIFY2(meldungen.contains(meldung) && meldungen.contains(u"ohne das Firmenlogo"_s),
                     qPrintable(meldungen));
        QCOMPARE(PdfBitmaps(b.pdf(u"anna.pdf"_s)), bilder);
    }

    // Each command says its version and ends.
    void version()
    {
        const Lauf lauf = starte({u"--version"_s});
        QCOMPARE(lauf.status, 0);
        QCOMPARE(lauf.ausgabe,
                 u"veloka-rechner (VELOKA Professionell) %1\n"_s.arg(QStringLiteral(VELOKA_VERSION_ERWARTET)));
    }

    void csvLeereMessung()
    {
        // There is no Name column. The empty Unterarmlaenge field gets the main window's message
        // in the output line, and the run ends with status 1.
        const QByteArray eingabe = "Rahmentyp,Fahrstil,Geschlecht,Koerpergroesse,Armlaenge,Unterarmlaenge,"
                                   "Innenbeinlaenge,Oberschlaenge,Unterschlaenge,Rumpflaenge,Schulterbreite\n"
                                   "5,1,0,1700,600,,800,420,430,560,380\n";
        const Lauf lauf = starte({u"--csv"_s, u"-"_s}, eingabe);
        QCOMPARE(lauf.status, 1);
        QVERIFY(lauf.ausgabe.contains(u"Zeile 2: Im Feld Unterarmlänge bitte Wert eingeben !"_s));
    }
};

// Unlike the number-input test, this one creates an application object.
QTEST_MAIN(TestRechner)
#include "tst_rechner.moc"
