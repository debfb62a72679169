#include "app/frminfoueber.h"
#include "main_window/frmveloka.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestInfoUeber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Version of this build, product name, the status bar's copyright line and
    // every linked library with its licence; a window of its own, not modal.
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

        QHash<QString, QString> lizenzen;
        for (const TfrmInfoUeber::Bibliothek& b : fenster.gezeigteBibliotheken())
            lizenzen.insert(b.name.section(u' ', 0, 1), b.lizenz);
        const QHash<QString, QString> erwartet{
            {u"Qt "_s + QString::fromLatin1(qVersion()), u"LGPL v3"_s},
            {u"Qt Print"_s, u"LGPL v3"_s},
            {u"Qt SVG"_s, u"LGPL v3"_s},
            {u"Qt Help"_s, u"LGPL v3"_s},
            {u"SQLite"_s, u"Public Domain"_s},
            {u"SimpleIni"_s, u"MIT"_s},
        };
        QCOMPARE(lizenzen, erwartet);
    }
};

QTEST_MAIN(TestInfoUeber)
#include "tst_infoueber.moc"
