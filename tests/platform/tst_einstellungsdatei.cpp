#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "testhilfen/dateigroessengrenze.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestEinstellungsdatei : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_konfig;
    QTemporaryDir m_dir;

    QString pfad() const { return m_dir.filePath(u"VELOKA.INI"_s); }

    static void roh_schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
    static QByteArray roh_lesen(const QString& pfad)
    {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_konfig.isValid());
        qputenv("XDG_CONFIG_HOME", m_konfig.path().toUtf8());
    }

    void init()
    {
        QFile::remove(pfad());
    }

    void standardpfadLiegtImKonfigurationsverzeichnis()
    {
        QCOMPARE(Einstellungsdatei::StandardPfad(), m_konfig.path() + u"/VELOKA/VELOKA.INI"_s);
        // Writing creates the folder.
        Einstellungsdatei datei(Einstellungsdatei::StandardPfad());
        datei.schreiben(u"Oberflaeche"_s, u"BDaten_ColorValue"_s, u"clRed"_s);
        QVERIFY(QFile::exists(m_konfig.path() + u"/VELOKA/VELOKA.INI"_s));
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"BDaten_ColorValue"_s, u"clBlack"_s), u"clRed"_s);
    }

    void fehlendesGibtStandard()
    {
        Einstellungsdatei datei(pfad());
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"Hintergrundaktiv_ColorValue"_s, u"clAqua"_s), u"clAqua"_s);
        QVERIFY(datei.schluessel(u"Oberflaeche"_s).isEmpty());
        QVERIFY(!QFile::exists(pfad())); // reading never creates the file

        roh_schreiben(pfad(), "[Oberflaeche]\nA=1\n");
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"A"_s, u"std"_s), u"std"_s);
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"B"_s, u"std"_s), u"std"_s);
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"A"_s, u"std"_s), u"1"_s);
    }

    void namenOhneRuecksichtAufGrossschreibung()
    {
        roh_schreiben(pfad(), "[dbeinstellung]\nvariante_standard_checked=TRUE\n");
        Einstellungsdatei datei(pfad());
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"Variante_Standard_Checked"_s, QString()), u"TRUE"_s);
        QCOMPARE(datei.lesen(u"DBEINSTELLUNG"_s, u"VARIANTE_STANDARD_CHECKED"_s, QString()), u"TRUE"_s);

        // Writing under another spelling replaces the value instead of adding a second key.
        datei.schreiben(u"DBEinstellung"_s, u"Variante_Standard_Checked"_s, u"FALSE"_s);
        QCOMPARE(datei.schluessel(u"DBEinstellung"_s).size(), 1);
        QCOMPARE(datei.lesen(u"dbeinstellung"_s, u"variante_standard_checked"_s, QString()), u"FALSE"_s);
        QCOMPARE(roh_lesen(pfad()).count("[dbeinstellung]") + roh_lesen(pfad()).count("[DBEinstellung]"), 1);
    }

    void werteKommenUnveraendertZurueck_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("schlicht") << u"80.00"_s;
        QTest::newRow("leer") << QString();
        QTest::newRow("blank am ende") << u"Diese Rahmenmaße wurden auf Basis Ihrer Körpermaße berechnet. "_s;
        QTest::newRow("blank am anfang") << u"  eingerückt"_s;
        QTest::newRow("anfuehrungszeichen") << u"\"zitiert\""_s;
        QTest::newRow("ein anfuehrungszeichen") << u"\""_s;
        QTest::newRow("gleich und semikolon") << u"a=b; #c [d]"_s;
        QTest::newRow("umlaute") << u"Größe Übersicht äöüß €"_s;
        QTest::newRow("pfad") << u"C:\\Bilder\\Logo Firma.bmp"_s;
    }
    void werteKommenUnveraendertZurueck()
    {
        QFETCH(QString, wert);
        Einstellungsdatei datei(pfad());
        datei.schreiben(u"DBEinstellung"_s, u"Wert"_s, wert);
        datei.schreiben(u"DBEinstellung"_s, u"Danach"_s, u"x"_s);
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"Wert"_s, u"std"_s), wert);
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"Danach"_s, u"std"_s), u"x"_s);
        QStringDecoder utf8(QStringConverter::Utf8);
        (void)utf8.decode(roh_lesen(pfad()));
        QVERIFY(!utf8.hasError());
    }

    void zeilenumbruchImWertBleibtEineZeile()
    {
        Einstellungsdatei datei(pfad());
        datei.schreiben(u"S"_s, u"A"_s, u"eins\nzwei\r\n[Falle]\rB=1"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"A"_s, QString()), u"eins zwei [Falle] B=1"_s);
        QCOMPARE(datei.lesen(u"Falle"_s, u"B"_s, u"nein"_s), u"nein"_s);
    }

    void schreibenBehaeltAllesAndere()
    {
        roh_schreiben(pfad(), "; VELOKA Einstellungen\n\n"
                              "[Oberflaeche]\n; aktiv\nHintergrundaktiv_ColorValue=clLime\nZweiter=2\n\n"
                              "[Fremd]\nX=y\n");
        Einstellungsdatei datei(pfad());
        datei.schreiben(QList<Einstellungsdatei::Aenderung>{
            {u"Oberflaeche"_s, u"Neu"_s, u"n"_s},
            {u"Oberflaeche"_s, u"Zweiter"_s, std::nullopt},
            {u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, u"FALSE"_s},
        });
        const QByteArray inhalt = roh_lesen(pfad());
        QVERIFY(inhalt.contains("; VELOKA Einstellungen"));
        QVERIFY(inhalt.contains("; aktiv"));
        QVERIFY(!inhalt.contains("Zweiter"));
        QCOMPARE(datei.schluessel(u"Oberflaeche"_s), (QStringList{u"Hintergrundaktiv_ColorValue"_s, u"Neu"_s}));
        QCOMPARE(datei.lesen(u"Fremd"_s, u"X"_s, QString()), u"y"_s);
        QCOMPARE(datei.lesen(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, QString()), u"FALSE"_s);
        // Sections keep their order; the new one comes last.
        QVERIFY(inhalt.indexOf("[Oberflaeche]") < inhalt.indexOf("[Fremd]"));
        QVERIFY(inhalt.indexOf("[Fremd]") < inhalt.indexOf("[Einstellungen]"));
    }

    void keinZwischenspeicher()
    {
        Einstellungsdatei a(pfad());
        Einstellungsdatei b(pfad());
        a.schreiben(u"Oberflaeche"_s, u"K"_s, u"1"_s);
        QCOMPARE(b.lesen(u"Oberflaeche"_s, u"K"_s, QString()), u"1"_s);
        roh_schreiben(pfad(), "[Oberflaeche]\nK=von Hand\n");
        QCOMPARE(a.lesen(u"Oberflaeche"_s, u"K"_s, QString()), u"von Hand"_s);
        const auto abbild = a.abbild();
        b.schreiben(u"Oberflaeche"_s, u"K"_s, u"2"_s);
        QCOMPARE(abbild.lesen(u"Oberflaeche"_s, u"K"_s, QString()), u"von Hand"_s); // a snapshot stays
        QCOMPARE(a.lesen(u"Oberflaeche"_s, u"K"_s, QString()), u"2"_s);
    }

    void windows1252BehaeltUmlaute()
    {
        // "Maße für Körper € „x“" in Windows-1252
        roh_schreiben(pfad(), "[DBEinstellung\\Memo1_Lines]\nCount=1\nItem0=Ma\xDF" "e f\xFCr K\xF6rper \x80 \x84x\x93\n");
        Einstellungsdatei datei(pfad());
        const QString erwartet = u"Maße für Körper € „x“"_s;
        QCOMPARE(datei.lesen(u"DBEinstellung\\Memo1_Lines"_s, u"Item0"_s, QString()), erwartet);
        datei.schreiben(u"DBEinstellung\\Memo1_Lines"_s, u"Count"_s, u"1"_s);
        QCOMPARE(datei.lesen(u"DBEinstellung\\Memo1_Lines"_s, u"Item0"_s, QString()), erwartet);
        QVERIFY(roh_lesen(pfad()).contains(erwartet.toUtf8())); // now stored as UTF-8
    }

    void utf8MitBom()
    {
        roh_schreiben(pfad(), "\xEF\xBB\xBF[S]\nA=\xC3\xA4\n");
        QCOMPARE(Einstellungsdatei(pfad()).lesen(u"S"_s, u"A"_s, QString()), u"ä"_s);
    }

    void eineFremdeZeileAendertKeineAndere_data()
    {
        QTest::addColumn<QByteArray>("zeile");   // the one line that is not UTF-8
        QTest::addColumn<QString>("schluessel"); // its key in section [Fremd]
        QTest::addColumn<QString>("erwartet");   // read as Windows-1252
        QTest::newRow("Wert") << QByteArray("Gruss=Gr\xFC\xDF" "e\n") << u"Gruss"_s << u"Grüße"_s;
        QTest::newRow("Kommentar") << QByteArray("; von Hand ge\xE4ndert\n") << QString() << QString();
        QTest::newRow("halbes Zeichen") << QByteArray("Halb=a\xC3\n") << u"Halb"_s << u"aÃ"_s;
        QTest::newRow("letzte Zeile ohne Umbruch") << QByteArray("Euro=\x80") << u"Euro"_s << u"€"_s;
    }

    // One line typed in with an old editor: every other line keeps its text and
    // its bytes through a save.
    void eineFremdeZeileAendertKeineAndere()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);
        const QString memo = u"Maße für Körper € „x“"_s;
        const QByteArrayList richtig{"Item0=" + memo.toUtf8() + '\n', "Notiz=" + u"Größe ½"_s.toUtf8() + '\n'};
        roh_schreiben(pfad(), "[DBEinstellung\\Memo1_Lines]\nCount=1\n" + richtig[0] + "[Oberflaeche]\n" + richtig[1]
                                  + "[Fremd]\n" + zeile);
        Einstellungsdatei datei(pfad());
        for (int runde = 0; runde < 2; ++runde) {
            QCOMPARE(datei.lesen(u"DBEinstellung\\Memo1_Lines"_s, u"Item0"_s, QString()), memo);
            QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"Notiz"_s, QString()), u"Größe ½"_s);
            if (!schluessel.isEmpty())
                QCOMPARE(datei.lesen(u"Fremd"_s, schluessel, QString()), erwartet);
            datei.schreiben(u"Einstellungen"_s, u"optDruckvorschau_Checked"_s, u"TRUE"_s);
            const QByteArray danach = roh_lesen(pfad());
            for (const QByteArray& z : richtig)
                QVERIFY2(danach.contains(z), danach.constData());
        }
    }

    void utf16MitBom_data()
    {
        QTest::addColumn<int>("kodierung");
        QTest::newRow("little endian") << int(QStringConverter::Utf16LE);
        QTest::newRow("big endian") << int(QStringConverter::Utf16BE);
    }

    // Saved by Windows Notepad as "Unicode".
    void utf16MitBom()
    {
        QFETCH(int, kodierung);
        QStringEncoder kodierer(QStringConverter::Encoding(kodierung), QStringConverter::Flag::WriteBom);
        roh_schreiben(pfad(), kodierer.encode(u"[S]\r\nA=Grüße €\r\nB=2\r\n"_s));
        Einstellungsdatei datei(pfad());
        QCOMPARE(datei.lesen(u"S"_s, u"A"_s, QString()), u"Grüße €"_s);
        datei.schreiben(u"S"_s, u"B"_s, u"3"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"A"_s, QString()), u"Grüße €"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"B"_s, QString()), u"3"_s);
    }

    void riesigeOderEndloseDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("3,9 MB") << u"groesse:4089446"_s << true;
        QTest::newRow("4,1 MB") << u"groesse:4299161"_s << false;
        QTest::newRow("Verknüpfung auf /dev/zero") << u"null"_s << false;
        QTest::newRow("Pipe") << u"pipe"_s << false;
    }

    // Refused at once with the load-error message, and left as it is; never read
    // forever, never replaced by a save.
    void riesigeOderEndloseDatei()
    {
        QFETCH(QString, art);
        QFETCH(bool, lesbar);
        QByteArray inhalt;
        if (art.startsWith(u"groesse:"_s)) {
            inhalt = "[S]\nK=gut\n";
            const QByteArray zeile = "; " + QByteArray(75, 'x') + '\n';
            inhalt += zeile.repeated((art.mid(8).toInt() - inhalt.size()) / zeile.size() + 1);
            roh_schreiben(pfad(), inhalt);
        } else if (art == u"null"_s) {
            QVERIFY(QFile::link(u"/dev/zero"_s, pfad()));
        } else {
            QCOMPARE(mkfifo(QFile::encodeName(pfad()).constData(), 0600), 0);
        }
        Einstellungsdatei datei(pfad());
        AufgezeichneteMeldungen meldungen;
        const QString gelesen = LesenMitMeldung(datei, u"S"_s, u"K"_s, u"std"_s, meldungen);
        if (lesbar) {
            QCOMPARE(gelesen, u"gut"_s);
            QCOMPARE(meldungen.eintraege().size(), 0);
            return;
        }
        QCOMPARE(gelesen, u"std"_s);
        QCOMPARE(meldungen.eintraege().size(), 1);
        QCOMPARE(meldungen.eintraege().first().art, AufgezeichneteMeldungen::Art::Problem);
        QCOMPARE(meldungen.eintraege().first().text, DateiladefehlerText());
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"K"_s, u"neu"_s));

        const QFileInfo info(pfad());
        if (art == u"null"_s)
            QCOMPARE(info.symLinkTarget(), u"/dev/zero"_s);
        else if (art == u"pipe"_s)
            QVERIFY(!info.isFile() && info.exists());
        else
            QCOMPARE(roh_lesen(pfad()), inhalt);
        QFile::remove(pfad());
    }

    // Bad files: the valid entry [S] K=gut must be read, and survive a write
    // together with whatever else `bleibt` names.
    void schlechteDateien_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QByteArray>("bleibt");

        QTest::newRow("leer") << QByteArray() << QByteArray();

        QByteArray binaer;
        QRandomGenerator zufall(4711);
        for (int i = 0; i < 4096; ++i)
            binaer.append(static_cast<char>(zufall.bounded(256)));
        binaer[100] = '\0';
        QTest::newRow("binaer") << binaer + "\n[S]\nK=gut\n" + binaer << QByteArray("[S]");

        QTest::newRow("megabyte-zeile") << "[S]\nLang=" + QByteArray(1 << 20, 'x') + "\nK=gut\n"
                                        << "Lang=" + QByteArray(1 << 20, 'x');
        QTest::newRow("ohne abschnitte") << QByteArray("A=1\nB=2\n") << QByteArray("A=1\nB=2\n");
        QTest::newRow("doppelte schluessel") << QByteArray("[S]\nK=gut\nK=zweiter\n") << QByteArray("K=zweiter");
        QTest::newRow("doppelte abschnitte") << QByteArray("[S]\nA=1\n[T]\nX=1\n[s]\nK=gut\n") << QByteArray("A=1");
        QTest::newRow("schluessel ohne gleich") << QByteArray("[S]\nOhneGleich\nK=gut\nAuchOhne\n") << QByteArray("K=gut");
        QTest::newRow("kaputte abschnittszeile") << QByteArray("[S\nX=1\n[S]\nK=gut\n") << QByteArray("K=gut");
        QTest::newRow("nul-byte") << QByteArray("[S]\nA=1\0\n", 9) + "K=gut\n" << QByteArray("A=1");
    }
    void schlechteDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QByteArray, bleibt);
        roh_schreiben(pfad(), inhalt);
        Einstellungsdatei datei(pfad());
        const QString erwartetK = inhalt.contains("K=gut") ? u"gut"_s : u"std"_s;
        QCOMPARE(datei.lesen(u"S"_s, u"K"_s, u"std"_s), erwartetK);
        QCOMPARE(datei.lesen(u"S"_s, u"OhneGleich"_s, u"std"_s), u"std"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"Fehlt"_s, u"std"_s), u"std"_s);

        datei.schreiben(u"Neu"_s, u"N"_s, u"1"_s);
        QCOMPARE(datei.lesen(u"Neu"_s, u"N"_s, QString()), u"1"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"K"_s, u"std"_s), erwartetK);
        QVERIFY(roh_lesen(pfad()).contains(bleibt));
    }

    void verzeichnisStattDateiIstFehler()
    {
        QVERIFY(QDir().mkpath(pfad()));
        Einstellungsdatei datei(pfad());
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.lesen(u"S"_s, u"K"_s, QString()));
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.abbild());
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"K"_s, u"1"_s));
        QVERIFY(QFileInfo(pfad()).isDir());
        QVERIFY(QDir().rmdir(pfad()));
    }

    void unlesbareDateiIstFehler()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        roh_schreiben(pfad(), "[S]\nK=1\n");
        QVERIFY(QFile::setPermissions(pfad(), QFileDevice::Permissions()));
        Einstellungsdatei datei(pfad());
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.lesen(u"S"_s, u"K"_s, QString()));
        // An unreadable file is not replaced by a file holding only the new key.
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"N"_s, u"2"_s));
        QVERIFY(QFile::setPermissions(pfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(roh_lesen(pfad()), QByteArray("[S]\nK=1\n"));
    }

    void verzeichnisNichtAnlegbar()
    {
        // The folder's place is taken by a regular file, so nothing can be written there.
        const QString blockiert = m_dir.filePath(u"blockiert"_s);
        roh_schreiben(blockiert, "kein Verzeichnis");
        Einstellungsdatei datei(blockiert + u"/VELOKA.INI"_s);
        QCOMPARE(datei.lesen(u"S"_s, u"K"_s, u"std"_s), u"std"_s);
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"K"_s, u"1"_s));
        QCOMPARE(roh_lesen(blockiert), QByteArray("kein Verzeichnis"));
    }

    void schreibgeschuetztesVerzeichnis()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; abgebrochenesSchreiben covers the failure");
        QTemporaryDir dir;
        const QString p = dir.filePath(u"VELOKA.INI"_s);
        roh_schreiben(p, "[S]\nK=alt\n");
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Einstellungsdatei datei(p);
        QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"K"_s, u"neu"_s));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QCOMPARE(roh_lesen(p), QByteArray("[S]\nK=alt\n"));
    }

    // A change that could not be written holds for the run through the same
    // object, and reaches the file with the next write that succeeds.
    void ungeschriebenesGiltImLauf()
    {
        const QByteArray alt = "[S]\nK=alt\nAnderes=bleibt\n";
        roh_schreiben(pfad(), alt);
        Einstellungsdatei datei(pfad());
        {
            Dateigroessengrenze grenze(16);
            QVERIFY(grenze.aktiv());
            QVERIFY_THROWS_EXCEPTION(DateiFehler, datei.schreiben(u"S"_s, u"K"_s, u"neu"_s));
        }
        QCOMPARE(roh_lesen(pfad()), alt);
        QVERIFY(datei.hatUngeschriebenes());
        QCOMPARE(datei.lesen(u"S"_s, u"K"_s, QString()), u"neu"_s);
        QCOMPARE(datei.abbild().lesen(u"S"_s, u"Anderes"_s, QString()), u"bleibt"_s);
        QCOMPARE(Einstellungsdatei(pfad()).lesen(u"S"_s, u"K"_s, QString()), u"alt"_s);

        datei.schreiben(u"S"_s, u"Weiter"_s, u"1"_s);
        QVERIFY(!datei.hatUngeschriebenes());
        Einstellungsdatei frisch(pfad());
        QCOMPARE(frisch.lesen(u"S"_s, u"K"_s, QString()), u"neu"_s);
        QCOMPARE(frisch.lesen(u"S"_s, u"Weiter"_s, QString()), u"1"_s);
        QCOMPARE(frisch.lesen(u"S"_s, u"Anderes"_s, QString()), u"bleibt"_s);
    }

    void abgebrochenesSchreibenLaesstAlteDatei()
    {
        // A file size limit makes the write of the new file fail half-way, also for root.
        const QByteArray alt = "[S]\nK=alt\n";
        roh_schreiben(pfad(), alt);
        Einstellungsdatei datei(pfad());

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit vorher{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
        rlimit eng = vorher;
        eng.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        bool geworfen = false;
        try {
            datei.schreiben(u"S"_s, u"K"_s, QString(4096, u'n'));
        } catch (const DateiFehler&) {
            geworfen = true;
        }
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &vorher), 0);

        QVERIFY(geworfen);
        QCOMPARE(roh_lesen(pfad()), alt);
        QCOMPARE(QDir(m_dir.path()).entryList({u"VELOKA.INI*"_s}, QDir::Files | QDir::Hidden), QStringList{u"VELOKA.INI"_s}); // no leftover
    }
};

QTEST_GUILESS_MAIN(TestEinstellungsdatei)
#include "tst_einstellungsdatei.moc"
