#include "app/frminfoueber.h"
#include "main_window/frmveloka.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestInfoUeber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Version of this build, product name, the status bar's copyright line and
    // every linked library with the version it runs with and its licence; a
    // window of its own, not modal.
    void zeigtVersionUndLizenzen()
    {
        TfrmInfoUeber fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(!fenster.isModal());
        QVERIFY(fenster.isWindow());
        QCOMPARE(fenster.windowTitle(), u"Info Über..."_s);
        QCOMPARE(fenster.versionText(), u"Version "_s + QStringLiteral(VELOKA_VERSION_ERWARTET));
        QCOMPARE(fenster.copyrightText(), TfrmVELOKA::Standardstatustext());

        QHash<QString, QString> gezeigt; // "name version" -> licence
        for (const TfrmInfoUeber::Bibliothek& b : fenster.gezeigteBibliotheken())
            gezeigt.insert((b.name + u' ' + b.version).trimmed(), b.lizenz);
        const QString qt = QString::fromLatin1(qVersion());
        // The libpq number is major * 10000 + minor, so 160004 gives "16.4" below.
        const int pq = PQlibVersion();
        const QHash<QString, QString> erwartet{
            {u"Qt (Core, GUI, Widgets) "_s + qt, u"LGPL v3"_s},
            {u"Qt Print Support "_s + qt, u"LGPL v3"_s},
            {u"Qt SVG "_s + qt, u"LGPL v3"_s},
            {u"Qt Help "_s + qt, u"LGPL v3"_s},
            {u"Qt SQL "_s + qt, u"LGPL v3"_s},
            {u"OpenGL-Schnittstelle (libglvnd)"_s, u"MIT"_s},
            {u"SQLite "_s + QString::fromLatin1(sqlite3_libversion()), u"Public Domain"_s},
            {u"PostgreSQL-Client (libpq) %1.%2"_s.arg(pq / 10000).arg(pq % 10000), u"PostgreSQL-Lizenz"_s},
            {u"SimpleIni"_s, u"MIT"_s},
            {u"GNU C++-Standardbibliothek (libstdc++, libgcc)"_s, u"GPL v3 mit GCC-Laufzeitausnahme"_s},
        };
        // value() gives an empty string for a missing key, so an absent row fails with its key as
        // the message.
        for (auto it = erwartet.begin(); it != erwartet.end(); ++it)
            QVERIFY2(gezeigt.value(it.key()) == it.value(), qPrintable(it.key()));
        // The glibc version differs between machines, so only the start of its row is fixed.
        QVERIFY(std::any_of(gezeigt.keyBegin(), gezeigt.keyEnd(),
                            [](const QString& n) { return n.startsWith(u"GNU C-Bibliothek (glibc) 2."_s); }));
        // One more than expected is the glibc row, so any unexpected extra row fails here.
        QCOMPARE(gezeigt.size(), erwartet.size() + 1);
    }

    // Every shared library the built program needs itself (its ELF NEEDED
    // entries) is one of the rows: a library added to the link shows here.
    void nenntJedeGelinkteBibliothek()
    {
        const QString programm = QStringLiteral(VELOKA_BUILD_PROGRAMMVERZEICHNIS "/veloka");
        QProcess readelf;
        readelf.start(u"readelf"_s, {u"--dynamic"_s, programm});
        // Needs readelf on the PATH; a missing tool or a timeout after 30 s fails with its error
        // output.
        QVERIFY2(readelf.waitForFinished(30000) && readelf.exitCode() == 0, readelf.readAllStandardError().constData());
        // Captures the file name from lines like "(NEEDED) Shared library: [libpq.so.5]".
        static const QRegularExpression benoetigt(uR"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"_s);
        QStringList bibliotheken;
        for (const QRegularExpressionMatch& m : benoetigt.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput())))
            bibliotheken << m.captured(1);
        QVERIFY(bibliotheken.size() >= 8);

        // The file name of each library, and the row that names it.
        const QList<std::pair<QString, QString>> zeilen{
            {u"libQt6Core.so"_s, u"Qt (Core, GUI, Widgets)"_s},
            {u"libQt6Gui.so"_s, u"Qt (Core, GUI, Widgets)"_s},
            {u"libQt6Widgets.so"_s, u"Qt (Core, GUI, Widgets)"_s},
            {u"libQt6PrintSupport.so"_s, u"Qt Print Support"_s},
            {u"libQt6Svg.so"_s, u"Qt SVG"_s},
            {u"libQt6Help.so"_s, u"Qt Help"_s},
            {u"libQt6Sql.so"_s, u"Qt SQL"_s},
            {u"libGLX.so"_s, u"OpenGL-Schnittstelle (libglvnd)"_s},
            {u"libOpenGL.so"_s, u"OpenGL-Schnittstelle (libglvnd)"_s},
            {u"libsqlite3.so"_s, u"SQLite"_s},
            {u"libpq.so"_s, u"PostgreSQL-Client (libpq)"_s},
            {u"libstdc++.so"_s, u"GNU C++-Standardbibliothek (libstdc++, libgcc)"_s},
            {u"libgcc_s.so"_s, u"GNU C++-Standardbibliothek (libstdc++, libgcc)"_s},
            {u"libc.so"_s, u"GNU C-Bibliothek (glibc)"_s},
            {u"libm.so"_s, u"GNU C-Bibliothek (glibc)"_s},
        };
        QStringList namen;
        // Compared with the static list, not with the rows a window instance shows.
        for (const TfrmInfoUeber::Bibliothek& b : TfrmInfoUeber::Bibliotheken())
            namen << b.name;
        for (const QString& datei : std::as_const(bibliotheken)) {
            // The sanitizer build's own runtime is no part of the program.
            static const QRegularExpression pruefhilfe(uR"(^lib(asan|ubsan|lsan|tsan)\.so)"_s);
            if (pruefhilfe.match(datei).hasMatch())
                continue;
            // The added dot ties a file to its exact base name: "libc.so.6" matches "libc.so", but
            // "libc.so" can never match "libcrypt.so.1".
            const auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                            [&](const auto& z) { return datei.startsWith(z.first + u'.'); });
            QVERIFY2(zeile != zeilen.end(), qPrintable(u"%1 fehlt im Fenster Info Über"_s.arg(datei)));
            QVERIFY2(namen.contains(zeile->second), qPrintable(zeile->second));
        }
        // libpq is linked directly with soname version 5.
        QVERIFY(bibliotheken.contains(u"libpq.so.5"_s));
    }
};

QTEST_MAIN(TestInfoUeber)
#include "tst_infoueber.moc"
