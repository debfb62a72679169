// The installation: "cmake --install" of this build into a temporary prefix
// gives a desktop application (commands, desktop entry, symbol, AppStream
// data) that the desktop's own checkers accept, and the installed program,
// whose directory the user cannot write, keeps its tables in the user's data
// folder: it makes them there on its first start, and a customer posted there
// is found at the next start.

#include "app/anwendung.h"
#include "app/velokaapplication.h"
#include "customers/frmkunden.h"
#include "main_window/frmveloka.h"
#include "platform/datenmenge.h"
#include "platform/datenverzeichnis.h"
#include "platform/konfigurationsort.h"
#include "platform/tabelle.h"
#include "platform/tabellenspalten.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/record/hilfebilder.h"
#include "testhilfen/testdienste.h"

#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Kennung = QStringLiteral(VELOKA_ANWENDUNGSKENNUNG);
const QStringList Tabellen{u"Frahmen.DB"_s, u"KDaten.DB"_s, u"Logo.DB"_s};
constexpr uid_t Niemand = 65534; // "nobody" of Debian

QList<int> symbolgroessen()
{
    QList<int> groessen;
    for (const QString& g : QStringLiteral(VELOKA_SYMBOLGROESSEN).split(u' ', Qt::SkipEmptyParts))
        groessen << g.toInt();
    return groessen;
}

// Runs a command to its end; its exit code and everything it wrote.
struct Prozessergebnis {
    int code = -1;
    QString ausgabe;
};

Prozessergebnis fuehreAus(const QString& programm, const QStringList& argumente,
                          const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment())
{
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(240000) || prozess.exitStatus() != QProcess::NormalExit)
        return {-1, programm + u": "_s + prozess.errorString() + u'\n' + QString::fromUtf8(prozess.readAll())};
    return {prozess.exitCode(), QString::fromUtf8(prozess.readAll())};
}

QString verweisziel(const QString& pfad)
{
    char ziel[4096];
    const ssize_t laenge = ::readlink(QFile::encodeName(pfad).constData(), ziel, sizeof ziel);
    return laenge < 0 ? QString() : QFile::decodeName(QByteArray(ziel, laenge));
}

QStringList eintraege(const QString& verzeichnis)
{
    return QDir(verzeichnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The program directory read-only for as long as this lives.
class Schreibschutz {
public:
    explicit Schreibschutz(QString verzeichnis) : m_verzeichnis(std::move(verzeichnis))
    {
        m_gesetzt = QFile::setPermissions(m_verzeichnis, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    ~Schreibschutz()
    {
        QFile::setPermissions(m_verzeichnis, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    Schreibschutz(const Schreibschutz&) = delete;
    Schreibschutz& operator=(const Schreibschutz&) = delete;

    bool gesetzt() const { return m_gesetzt; }
    // Whether the permissions bind this process (they do not bind root).
    bool bindetUns() const { return !KannDateienAnlegen(m_verzeichnis); }

private:
    QString m_verzeichnis;
    bool m_gesetzt = false;
};

const QFileDevice::Permissions FuerAlle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TFahrerdaten beispielfahrer()
{
    TFahrerdaten f;
    f.Name = "Installationskunde";
    f.Fahrstil = 1;
    f.Geschlecht = 0;
    f.Rahmentyp = 4;
    f.Koerpergroesse = "1720";
    f.Armlaenge = "640";
    f.Unterarmlaenge = "340";
    f.Innenbeinlaenge = "810";
    f.Oberschlaenge = "430";
    f.Unterschlaenge = "420";
    f.Rumpflaenge = "590";
    f.Schulterbreite = "390";
    return f;
}

} // namespace

class TestInstallation final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_wurzel;
    QString m_prefix;
    QString m_programm;

    QString installiert(const QString& pfad) const { return m_prefix + u'/' + pfad; }

    // An unprivileged user's start of an installed command: this user, or
    // "nobody" through setpriv when the test runs as root, whom the read-only
    // program directory would not stop. Empty when that is not possible.
    QStringList alsBenutzer(const QString& befehl, const QStringList& argumente) const
    {
        if (geteuid() != 0)
            return QStringList{befehl} + argumente;
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            return {};
        const QString id = QString::number(Niemand);
        return QStringList{setpriv, u"--reuid="_s + id, u"--regid="_s + id, u"--clear-groups"_s, u"--"_s, befehl} +
               argumente;
    }

    // A home of its own that the unprivileged user may write: data and
    // configuration folders below it.
    QProcessEnvironment umgebungIn(const QString& heim) const
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"HOME"_s, heim);
        umgebung.insert(u"XDG_DATA_HOME"_s, heim + u"/.local/share"_s);
        umgebung.insert(u"XDG_CONFIG_HOME"_s, heim + u"/.config"_s);
        umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        return umgebung;
    }

    QString neuesHeim(const QString& name) const
    {
        const QString heim = m_wurzel.filePath(name);
        if (!QDir().mkpath(heim) || !QFile::setPermissions(heim, FuerAlle))
            return {};
        return heim;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_wurzel.isValid());
        // The unprivileged user must reach the installation below it.
        QVERIFY(QFile::setPermissions(m_wurzel.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                           QFileDevice::ExeOther));
        m_prefix = m_wurzel.filePath(u"prefix"_s);
        m_programm = installiert(QStringLiteral(VELOKA_INSTALL_PROGRAMMDIR));
        const Prozessergebnis e =
            fuehreAus(QStringLiteral(VELOKA_CMAKE_BEFEHL),
                      {u"--install"_s, QStringLiteral(VELOKA_BUILDVERZEICHNIS), u"--prefix"_s, m_prefix});
        QVERIFY2(e.code == 0, qPrintable(e.ausgabe));
    }

    void dateien_data()
    {
        QTest::addColumn<QString>("pfad");
        const QString programm = QStringLiteral(VELOKA_INSTALL_PROGRAMMDIR) + u'/';
        QStringList pfade{u"bin/veloka"_s, u"bin/veloka-rechner"_s, u"bin/veloka_tabellen"_s};
        for (const QString& name : {u"veloka"_s, u"veloka-rechner"_s, u"veloka_tabellen"_s, u"RPRahmen.rav"_s, u"RPReport.rav"_s})
            pfade << programm + name;
        for (const QString& name : Tabellen)
            pfade << programm + name;
        for (std::string_view bild : AlleHilfebilder())
            pfade << programm + QString::fromLatin1(bild.data(), qsizetype(bild.size()));
        pfade << u"share/applications/%1.desktop"_s.arg(Kennung) << u"share/metainfo/%1.metainfo.xml"_s.arg(Kennung)
              << u"share/icons/hicolor/scalable/apps/%1.svg"_s.arg(Kennung);
        for (const QString& befehl : {u"veloka"_s, u"veloka-rechner"_s, u"veloka_tabellen"_s})
            pfade << u"share/man/man1/%1.1.gz"_s.arg(befehl);
        pfade << u"share/doc/veloka/copyright"_s << u"share/doc/veloka/changelog.gz"_s;
        for (int g : symbolgroessen())
            pfade << u"share/icons/hicolor/%1x%1/apps/%2.png"_s.arg(g).arg(Kennung);
        for (const QString& p : pfade)
            QTest::newRow(qPrintable(p)) << p;
    }

    void dateien()
    {
        QFETCH(QString, pfad);
        const QFileInfo datei(installiert(pfad));
        QVERIFY2(datei.isFile() && datei.size() > 0, qPrintable(datei.filePath()));
    }

    // The commands on the PATH are relative links to the programs, and the
    // desktop entry starts the one of them it names.
    void befehle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("veloka") << u"veloka"_s;
        QTest::newRow("veloka-rechner") << u"veloka-rechner"_s;
    }

    void befehle()
    {
        QFETCH(QString, name);
        const QString befehl = installiert(u"bin/"_s + name);
        QVERIFY(QFileInfo(befehl).isSymLink());
        const QString ziel = verweisziel(befehl);
        QVERIFY2(QDir::isRelativePath(ziel), qPrintable(ziel));
        QCOMPARE(QFileInfo(befehl).canonicalFilePath(), QFileInfo(m_programm + u'/' + name).canonicalFilePath());
        QVERIFY(QFileInfo(befehl).isExecutable());
    }

    void desktopeintrag()
    {
        const QString eintrag = QString::fromUtf8(inhalt(installiert(u"share/applications/%1.desktop"_s.arg(Kennung))));
        QVERIFY(eintrag.contains(u"\nIcon=%1\n"_s.arg(Kennung)));
        QVERIFY(eintrag.contains(u"\nExec=veloka\n"_s));
        const QString metainfo =
            QString::fromUtf8(inhalt(installiert(u"share/metainfo/%1.metainfo.xml"_s.arg(Kennung))));
        QVERIFY(metainfo.contains(u"<id>%1</id>"_s.arg(Kennung)));
        QVERIFY(metainfo.contains(u"<launchable type=\"desktop-id\">%1.desktop</launchable>"_s.arg(Kennung)));
        // The windows carry the same name, so the desktop finds entry and symbol.
        QCOMPARE(QGuiApplication::desktopFileName(), Kennung);
    }

    void pruefprogramme_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("desktop-file-validate")
            << u"desktop-file-validate"_s << QStringList{installiert(u"share/applications/%1.desktop"_s.arg(Kennung))};
        QTest::newRow("appstreamcli") << u"appstreamcli"_s
                                      << QStringList{u"validate"_s, u"--no-net"_s,
                                                     installiert(u"share/metainfo/%1.metainfo.xml"_s.arg(Kennung))};
    }

    // Checked by the desktop's own tools (tools/install-deps installs them).
    void pruefprogramme()
    {
        QFETCH(QString, programm);
        QFETCH(QStringList, argumente);
        const QString pfad = QStandardPaths::findExecutable(programm);
        QVERIFY2(!pfad.isEmpty(), qPrintable(programm + u" fehlt (tools/install-deps)"_s));
        const Prozessergebnis e = fuehreAus(pfad, argumente);
        QVERIFY2(e.code == 0, qPrintable(e.ausgabe));
    }

    void symbole()
    {
        for (int g : symbolgroessen()) {
            const QImage bild(installiert(u"share/icons/hicolor/%1x%1/apps/%2.png"_s.arg(g).arg(Kennung)));
            QCOMPARE(bild.size(), QSize(g, g));
            // Drawn: the middle is covered, the corners of the round symbol are not.
            QCOMPARE(qAlpha(bild.pixel(g / 2, g / 2)), 255);
            QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
        }
    }

    // The help goes with the program when the build made it.
    void hilfe()
    {
        const QStringList dateien{u"VELOKAPro.qch"_s, u"VELOKAPro.qhc"_s};
        bool gebaut = false;
        for (const QString& name : dateien) {
            if (!QFileInfo::exists(QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS) + u'/' + name))
                continue;
            gebaut = true;
            QVERIFY2(QFileInfo(m_programm + u'/' + name).size() > 0, qPrintable(name));
        }
        if (!gebaut)
            QSKIP("this build made no help files");
    }

    // Each installed command says its version, and the program its usage, on
    // a machine without a display: no window is opened for them.
    void versionUndHilfe_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("erwartet");
        const QString version = QStringLiteral(VELOKA_VERSION_ERWARTET);
        QTest::newRow("veloka --version")
            << u"veloka"_s << u"--version"_s << u"VELOKA Professionell %1\n"_s.arg(version);
        QTest::newRow("veloka --help") << u"veloka"_s << u"--help"_s << u"Aufruf: veloka [--help | --version]\n"_s;
        QTest::newRow("veloka-rechner --version")
            << u"veloka-rechner"_s << u"--version"_s << u"veloka-rechner (VELOKA Professionell) %1\n"_s.arg(version);
        QTest::newRow("veloka_tabellen --version")
            << u"veloka_tabellen"_s << u"--version"_s << u"veloka_tabellen (VELOKA Professionell) %1\n"_s.arg(version);
        QTest::newRow("veloka_tabellen --hilfe")
            << u"veloka_tabellen"_s << u"--hilfe"_s << u"Aufruf: veloka_tabellen <Verzeichnis>\n"_s;
    }

    void versionUndHilfe()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, option);
        QFETCH(QString, erwartet);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
            umgebung.remove(name);
        const Prozessergebnis e = fuehreAus(installiert(u"bin/"_s + befehl), {option}, umgebung);
        QVERIFY2(e.code == 0, qPrintable(e.ausgabe));
        QVERIFY2(e.ausgabe.startsWith(erwartet), qPrintable(e.ausgabe));
    }

    // The Debian package of this build, checked as a packager checks it:
    // lintian finds no error, and the package depends on the package of
    // every Qt plugin the programs load at run time (the help viewer's
    // SQLite driver, the SVG pictures and symbols, the X11 and offscreen
    // platforms, the JPEG, GIF and ICO readers).
    void debianPaket()
    {
        const QString lintian = QStandardPaths::findExecutable(u"lintian"_s);
        QVERIFY2(!lintian.isEmpty(), "lintian fehlt (tools/install-deps)");
        const QString cpack = QFileInfo(QStringLiteral(VELOKA_CMAKE_BEFEHL)).absolutePath() + u"/cpack"_s;
        const QString ablage = m_wurzel.filePath(u"paket"_s);
        const Prozessergebnis gepackt =
            fuehreAus(cpack, {u"-G"_s, u"DEB"_s, u"--config"_s,
                              QStringLiteral(VELOKA_BUILDVERZEICHNIS) + u"/CPackConfig.cmake"_s, u"-B"_s, ablage});
        QVERIFY2(gepackt.code == 0, qPrintable(gepackt.ausgabe));
        const QStringList pakete = QDir(ablage).entryList({u"*.deb"_s}, QDir::Files);
        QCOMPARE(pakete.size(), 1);
        const QString paket = QDir(ablage).filePath(pakete.constFirst());

        const Prozessergebnis pruefung =
            fuehreAus(lintian, {u"--fail-on"_s, u"error"_s, u"--no-tag-display-limit"_s, paket});
        QStringList fehler;
        for (const QString& zeile : pruefung.ausgabe.split(u'\n'))
            if (zeile.startsWith(u"E: "_s))
                fehler << zeile;
        QVERIFY2(fehler.isEmpty(), qPrintable(pruefung.ausgabe));
        QVERIFY2(pruefung.code == 0, qPrintable(pruefung.ausgabe));

        const Prozessergebnis abhaengig = fuehreAus(u"dpkg-deb"_s, {u"-f"_s, paket, u"Depends"_s});
        QVERIFY2(abhaengig.code == 0, qPrintable(abhaengig.ausgabe));
        QStringList namen;
        for (const QString& eintrag : abhaengig.ausgabe.split(u',', Qt::SkipEmptyParts))
            namen << eintrag.trimmed().section(u' ', 0, 0).section(u'|', 0, 0).trimmed();
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
        for (const QString& plugin :
             {u"sqldrivers/libqsqlite.so"_s, u"imageformats/libqsvg.so"_s, u"iconengines/libqsvgicon.so"_s,
              u"platforms/libqxcb.so"_s, u"platforms/libqoffscreen.so"_s, u"imageformats/libqjpeg.so"_s,
              u"imageformats/libqgif.so"_s, u"imageformats/libqico.so"_s}) {
            const Prozessergebnis herkunft = fuehreAus(u"dpkg"_s, {u"-S"_s, plugins + u'/' + plugin});
            QVERIFY2(herkunft.code == 0, qPrintable(herkunft.ausgabe));
            const QString name = herkunft.ausgabe.section(u':', 0, 0).trimmed();
            QVERIFY2(namen.contains(name), qPrintable(plugin + u": "_s + name + u" fehlt in "_s + namen.join(u", "_s)));
        }
        QVERIFY2(namen.contains(u"qt6-translations-l10n"_s), qPrintable(namen.join(u", "_s)));
    }

    // The installed program through its command, as an unprivileged user whose
    // program directory is read-only: its first start makes the tables in the
    // data folder and leaves the program directory as it was. The calculator
    // finds its report file through its link and writes a sheet.
    void ersterStartMitSchreibgeschuetztemProgrammverzeichnis()
    {
        const QString heim = neuesHeim(u"heim"_s);
        QVERIFY(!heim.isEmpty());
        const QString daten = heim + u"/.local/share/VELOKA"_s;
        const QStringList vorher = eintraege(m_programm);
        Schreibschutz schutz(m_programm);
        QVERIFY(schutz.gesetzt());

        const QStringList programm = alsBenutzer(installiert(u"bin/veloka"_s), {});
        if (programm.isEmpty())
            QSKIP("running as root without setpriv: no unprivileged user to start the program as");
        QProcess veloka;
        veloka.setProcessEnvironment(umgebungIn(heim));
        veloka.setProcessChannelMode(QProcess::MergedChannels);
        veloka.start(programm.first(), programm.mid(1));
        QVERIFY2(veloka.waitForStarted(), qPrintable(veloka.errorString()));
        const auto tabellenDa = [&] {
            for (const QString& name : Tabellen)
                if (!QFileInfo::exists(QDir(daten).filePath(name)))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tabellenDa() || veloka.state() == QProcess::NotRunning, 60000);
        const bool lief = veloka.state() == QProcess::Running;
        veloka.terminate();
        if (!veloka.waitForFinished(10000))
            veloka.kill();
        veloka.waitForFinished(10000);
        QVERIFY2(lief && tabellenDa(), qPrintable(QString::fromUtf8(veloka.readAll())));

        QCOMPARE(eintraege(m_programm), vorher);
        for (const QString& name : Tabellen) {
            const QFileInfo kopie(QDir(daten).filePath(name));
            // Made by the program's own user, and a table.
            QCOMPARE(kopie.ownerId(), geteuid() == 0 ? Niemand : geteuid());
            QVERIFY(Tabelle::Oeffnen(daten, name));
        }

        // As the test's own user: a sanitizer build's leak check cannot run in
        // a process of another user here (its /proc entries are closed to it).
        const QString blatt = heim + u"/blatt.pdf"_s;
        const QStringList rechner =
            QStringList{installiert(u"bin/veloka-rechner"_s), u"--pdf"_s, blatt} +
            u"--name Installationskunde --rahmentyp 0 --fahrstil 0 --geschlecht 1 --koerpergroesse 1800 "
            u"--armlaenge 650 --unterarmlaenge 350 --innenbeinlaenge 860 --oberschlaenge 450 "
            u"--unterschlaenge 440 --rumpflaenge 600 --schulterbreite 400"_s.split(u' ');
        const Prozessergebnis e = fuehreAus(rechner.first(), rechner.mid(1), umgebungIn(heim));
        QVERIFY2(e.code == 0, qPrintable(e.ausgabe));
        QVERIFY(inhalt(blatt).startsWith("%PDF"));
        QCOMPARE(eintraege(m_programm), vorher);
    }

    // The start sequence on the installed program directory, places taken by
    // the start's own rule: the customer posted through "Daten <=> Kunden-DB"
    // goes to the data folder and is there at the next start; the sample
    // table beside the program stays as installed. Where the test runs as root,
    // which the read-only directory does not stop, the rule is given the answer
    // an unprivileged user gets (shown by the test above).
    void kundeBleibtUeberZweiStarts()
    {
        const QString heim = neuesHeim(u"heim2"_s);
        QVERIFY(!heim.isEmpty());
        const QStringList vorher = eintraege(m_programm);
        const QByteArray vorlage = inhalt(m_programm + u"/KDaten.DB"_s);
        Schreibschutz schutz(m_programm);
        QVERIFY(schutz.gesetzt());
        const Schreibprobe probe =
            schutz.bindetUns() ? Schreibprobe(KannDateienAnlegen) : Schreibprobe([](const QString&) { return false; });

        qputenv("XDG_DATA_HOME", (heim + u"/.local/share"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", (heim + u"/.config"_s).toUtf8());
        const Dienste::Orte orte{m_programm, Konfigurationsverzeichnis(),
                                 Datenverzeichnis(m_programm, Benutzerdatenverzeichnis(), probe)};
        const QString daten = heim + u"/.local/share/VELOKA/"_s;
        QCOMPARE(orte.datenverzeichnis, daten);

        FesteDateiauswahl dateiauswahl;
        {
            AufgezeichneteMeldungen meldungen;
            TVelokaAnwendung anwendung(meldungen, dateiauswahl, orte);
            anwendung.zeigeHauptfenster();
            QCOMPARE(*anwendung.aliase().verzeichnis(u"FRahmen"_s), daten);
            QCOMPARE(anwendung.frmDBEinstellungen().logotabelle()->dateipfad(), daten + u"Logo.DB"_s);
            anwendung.frmVELOKA().setzeFahrerdaten(beispielfahrer());
            anwendung.frmVELOKA().btnDatenKunden()->click();
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
            QVERIFY(anwendung.frmKunden().isVisible());
        }
        {
            AufgezeichneteMeldungen meldungen;
            TVelokaAnwendung anwendung(meldungen, dateiauswahl, orte);
            anwendung.frmKunden().oeffneTabelle();
            Datenmenge& kunden = anwendung.frmKunden().TKDaten();
            QStringList namen;
            for (int z = 0; z < kunden.anzahl(); ++z)
                namen << kunden.wertIn(z, KDatenSpalte::Name).toString();
            QVERIFY2(namen.contains(u"Installationskunde"_s), qPrintable(namen.join(u", "_s)));
            QVERIFY2(meldungen.eintraege().isEmpty(), qPrintable(meldungen.eintraege().value(0).text));
        }
        QCOMPARE(eintraege(m_programm), vorher);
        QCOMPARE(inhalt(m_programm + u"/KDaten.DB"_s), vorlage);
    }
};

int main(int argc, char** argv)
{
    VelokaApplication anwendung(argc, argv);
    TestInstallation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_installation.moc"
