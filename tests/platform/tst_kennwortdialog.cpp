// The password question "Anmeldung am Datenbankserver": what it shows, that
// the password is hidden, and what "OK" and "Abbrechen" give back.

#include "platform/kennwortabfrage.h"
#include "platform/kennwortdialog.h"
#include "platform/serverzugang.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Checks the password question for a database login in two ways. The first test builds a
// Kennwortdialog directly from a fixed Serverzugang and an optional hint. It reads the visible
// labels, the buttons and the hidden echo of the password field, then types and presses Return.
// The second test goes through DialogKennwortabfrage::frage, which waits until the dialog closes,
// so its typing and clicking are queued on a zero-delay timer that runs inside the dialog's event
// loop. A ten-second timer closes any modal widget still open. zugang() gives both tests the same
// server, port, database and user.
Serverzugang zugang()
{
    Serverzugang z;
    z.server = u"laden-server"_s;
    z.port = 5433;
    z.datenbank = u"veloka"_s;
    z.benutzer = u"theke"_s;
    return z;
}

// Collects the text of every QLabel child that is visible at this moment, so labels the dialog
// hides do not count; the window must already be shown, or isVisible is false for all of them.
QStringList sichtbareTexte(const QWidget& fenster)
{
    QStringList texte;
    for (const QLabel* l : fenster.findChildren<QLabel*>())
        if (l->isVisible())
            texte << l->text();
    return texte;
}

} // namespace

class TestKennwortdialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zeigtServerUndBenutzer_data()
    {
        QTest::addColumn<QString>("hinweis");
        // A null hint stands for a first question with no earlier failure; the test then expects
        // no label with the hint's text.
        QTest::newRow("erste Frage") << QString();
        QTest::newRow("nach einem falschen Kennwort")
            << u"Die Anmeldung am Datenbankserver „laden-server:5433“ als „theke“ ist fehlgeschlagen."_s;
    }

    void zeigtServerUndBenutzer()
    {
        QFETCH(QString, hinweis);
        Kennwortdialog dialog(zugang(), hinweis);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), u"Anmeldung am Datenbankserver"_s);
        const QStringList texte = sichtbareTexte(dialog);
        // Server and port may share one label with other words, so the joined texts are searched
        // instead of each label; on failure all texts are printed.
        QVERIFY2(texte.join(u'|').contains(u"laden-server:5433"_s), qPrintable(texte.join(u'|')));
        QVERIFY(texte.contains(u"theke"_s));
        // A hint label must be visible exactly when a hint was given.
        QCOMPARE(texte.contains(hinweis), !hinweis.isEmpty());
        QCOMPARE(dialog.OK()->text(), u"OK"_s);
        QCOMPARE(dialog.Abbrechen()->text(), u"Abbrechen"_s);
        QCOMPARE(dialog.Kennwort()->echoMode(), QLineEdit::Password);
        QCOMPARE(QApplication::focusWidget(), dialog.Kennwort());
        // Nothing to send before something is typed.
        QVERIFY(!dialog.OK()->isEnabled());
        // The typed password holds a space, which kennwort() must give back unchanged.
        QTest::keyClicks(dialog.Kennwort(), u"geh eim"_s);
        QVERIFY(dialog.OK()->isEnabled());
        // In Password echo mode the display text is mask characters only, so no part of the typed
        // text shows.
        QVERIFY(!dialog.Kennwort()->displayText().contains(u"geh"_s));
        QTest::keyClick(dialog.Kennwort(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.kennwort(), u"geh eim"_s);
    }

    void frage_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Abbrechen") << false;
    }

    // The real question, modal: answered by the typed password, or nothing.
    void frage()
    {
        QFETCH(bool, ok);
        QString gesehen;
        // With delay 0 the lambda runs once the modal dialog's event loop has started, so
        // activeModalWidget is the dialog; the captured locals outlive it because frage returns
        // only after the dialog closes.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<Kennwortdialog*>(QApplication::activeModalWidget());
            // If another widget is modal, nothing is typed and gesehen stays empty, so the title
            // comparison after frage fails.
            if (!dialog)
                return;
            gesehen = dialog->windowTitle();
            QTest::keyClicks(dialog->Kennwort(), u"geheim"_s);
            QTest::mouseClick(ok ? dialog->OK() : dialog->Abbrechen(), Qt::LeftButton);
        });
        // A dialog that was not found stays open: the timer closes it so the test never hangs.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, this, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        notbremse.start(10000);
        DialogKennwortabfrage abfrage;
        const std::optional<QString> antwort = abfrage.frage(zugang(), {});
        QCOMPARE(gesehen, u"Anmeldung am Datenbankserver"_s);
        // Cancelling must give nullopt, not an empty string.
        QCOMPARE(antwort, ok ? std::optional<QString>(u"geheim"_s) : std::nullopt);
    }
};

QTEST_MAIN(TestKennwortdialog)
#include "tst_kennwortdialog.moc"
