#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryFile>

// The screens of the tests that place windows: a notebook of 1366 x 768 (the
// primary screen) and a large screen of 1920 x 1200 to its right.
inline const QRect KleinerBildschirm(0, 0, 1366, 768);
inline const QRect GrosserBildschirm(1366, 0, 1920, 1200);

// Gives the offscreen platform those two screens. Call it from the test class's
// initMain(): the platform reads its configuration when the application starts.
// Under QT_SCALE_FACTOR the screens have that many more pixels, so that the
// windows still see the two screens above (a notebook scaled by two is a screen
// of 2732 x 1536); Qt keeps where a screen begins and scales only its size. A
// real display (another platform) is used as it is.
inline void RichteTestbildschirmeEin()
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (!plattform.isEmpty() && plattform != "offscreen")
        return;
    static QTemporaryFile datei(QDir::tempPath() + QStringLiteral("/veloka-bildschirme-XXXXXX.json"));
    if (!datei.open())
        return;
    bool zahl = false;
    double faktor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&zahl);
    if (!zahl || faktor <= 0)
        faktor = 1;
    const auto pixel = [faktor](int logisch) { return QByteArray::number(qRound(logisch * faktor)); };
    const auto bildschirm = [&pixel](const char* name, const QRect& r) {
        return QByteArray(R"({"name": ")") + name + R"(", "x": )" + QByteArray::number(r.x()) + R"(, "y": )"
            + QByteArray::number(r.y()) + R"(, "width": )" + pixel(r.width()) + R"(, "height": )" + pixel(r.height())
            + "}";
    };
    // The platform adds the screens in the order of their names: "A" is the primary one.
    datei.write(R"({"screens": [)" + bildschirm("A", KleinerBildschirm) + ", " + bildschirm("B", GrosserBildschirm)
                + "]}");
    datei.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(datei.fileName()));
}
