// The application object as the one last-resort place for errors: whatever
// leaves an event handler is shown in the general error message box with its
// German text, and the program goes on handling events. It also makes Qt's own
// texts German.

#include "app/velokaapplication.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/tabellenfehler.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using Ausloeser = std::function<void()>;

// Throws from its event handler, as a handler with a failing command would.
class FehlerhafterEmpfaenger final : public QObject {
public:
    Ausloeser ausloeser;
    int behandelt = 0;

protected:
    bool event(QEvent* ereignis) override
    {
        if (ereignis->type() != QEvent::User)
            return QObject::event(ereignis);
        ++behandelt;
        if (ausloeser)
            ausloeser();
        return true;
    }
};

} // namespace

Q_DECLARE_METATYPE(Ausloeser)

class TestVelokaApplication : public QObject {
    Q_OBJECT

private:
    VelokaApplication* anwendung() { return qobject_cast<VelokaApplication*>(QCoreApplication::instance()); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(anwendung());
        anwendung()->setzeMeldungen(&m_meldungen);
        m_meldungen.leeren();
    }

    void cleanup() { anwendung()->setzeMeldungen(nullptr); }

    void letzterAusweg_data()
    {
        QTest::addColumn<Ausloeser>("ausloeser");
        QTest::addColumn<QString>("text");
        QTest::newRow("Tabellenfehler") << Ausloeser([] {
            throw Tabellenfehler(Tabellenfehler::Art::Gesperrt, u"Die Tabelle KDaten.DB ist gerade gesperrt."_s);
        }) << u"Die Tabelle KDaten.DB ist gerade gesperrt."_s;
        QTest::newRow("DateiFehler") << Ausloeser([] {
            throw DateiFehler(u"Die Einstellungsdatei „VELOKA.INI“ kann nicht gelesen werden."_s);
        }) << u"Die Einstellungsdatei „VELOKA.INI“ kann nicht gelesen werden."_s;
        QTest::newRow("std::exception") << Ausloeser([] { throw std::runtime_error("Überlauf in Schritt 12"); })
                                        << u"Überlauf in Schritt 12"_s;
        QTest::newRow("std::exception ohne Text") << Ausloeser([] { throw std::runtime_error(""); })
                                                  << u"Unbekannter Fehler."_s;
        QTest::newRow("keine std::exception") << Ausloeser([] { throw 42; }) << u"Unbekannter Fehler."_s;
    }

    // Sent directly and through the event loop: one message each, and the next
    // event is handled as if nothing had happened.
    void letzterAusweg()
    {
        QFETCH(Ausloeser, ausloeser);
        QFETCH(QString, text);
        FehlerhafterEmpfaenger empfaenger;
        empfaenger.ausloeser = ausloeser;

        QEvent gesendet(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&empfaenger, &gesendet), false);
        QCOMPARE(m_meldungen.eintraege().size(), 1);
        QCOMPARE(m_meldungen.eintraege()[0].art, AufgezeichneteMeldungen::Art::Fehler);
        QCOMPARE(m_meldungen.eintraege()[0].text, text);

        QCoreApplication::postEvent(&empfaenger, new QEvent(QEvent::User));
        QTRY_COMPARE(m_meldungen.eintraege().size(), 2);
        QCOMPARE(m_meldungen.eintraege()[1].text, text);

        empfaenger.ausloeser = nullptr;
        QCoreApplication::postEvent(&empfaenger, new QEvent(QEvent::User));
        QTRY_COMPARE(empfaenger.behandelt, 3);
        QCOMPARE(m_meldungen.eintraege().size(), 2);
    }

    // Qt's own texts are German whatever the desktop's language (the tests run
    // under LC_ALL=C.UTF-8): standard buttons, the context menu of the edit
    // fields, and Qt's own file and print dialogs, which the program shows
    // wherever the desktop offers none of its own.
    void qtTexteDeutsch()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
        QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(ohneKuerzel(knoepfe.button(QDialogButtonBox::Cancel)->text()), u"Abbrechen"_s);
        QCOMPARE(ohneKuerzel(knoepfe.button(QDialogButtonBox::Save)->text()), u"Speichern"_s);

        QLineEdit feld(u"Rahmenhöhe"_s);
        const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
        QStringList eintraege;
        for (const QAction* a : menue->actions())
            if (!a->isSeparator())
                eintraege << ohneKuerzel(a->text());
        // Each entry names its key after a tab; which key it is depends on the desktop.
        QCOMPARE(eintraege.constFirst(), u"Rückgängig\tStrg+Z"_s);
        for (QString& eintrag : eintraege)
            eintrag = eintrag.section(u'\t', 0, 0);
        QCOMPARE(eintraege, (QStringList{u"Rückgängig"_s, u"Wiederherstellen"_s, u"Ausschneiden"_s, u"Kopieren"_s,
                                         u"Einfügen"_s, u"Löschen"_s, u"Alles auswählen"_s}));

        QFileDialog oeffnen(nullptr, u"Logo laden"_s, QDir::tempPath(), u"Bilder (*.bmp)"_s);
        oeffnen.setOption(QFileDialog::DontUseNativeDialog);
        oeffnen.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(kindtext(oeffnen, "lookInLabel"), u"Suchen in:"_s);
        QCOMPARE(kindtext(oeffnen, "fileNameLabel"), u"Dateiname:"_s);
        QCOMPARE(kindtext(oeffnen, "fileTypeLabel"), u"Dateien des Typs:"_s);
        auto* dialogknoepfe = oeffnen.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(dialogknoepfe);
        QCOMPARE(ohneKuerzel(dialogknoepfe->button(QDialogButtonBox::Open)->text()), u"Öffnen"_s);
        QCOMPARE(ohneKuerzel(dialogknoepfe->button(QDialogButtonBox::Cancel)->text()), u"Abbrechen"_s);
        oeffnen.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(ohneKuerzel(dialogknoepfe->button(QDialogButtonBox::Save)->text()), u"Speichern"_s);

        QPrinter drucker;
        QPrintDialog drucken(&drucker);
        QCOMPARE(drucken.windowTitle(), u"Drucken"_s);
    }

private:
    static QString ohneKuerzel(QString text) { return text.remove(u'&'); }
    static QString kindtext(const QWidget& dialog, const char* name)
    {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? ohneKuerzel(label->text()) : u"<%1 fehlt>"_s.arg(QString::fromLatin1(name));
    }

    AufgezeichneteMeldungen m_meldungen;
};

int main(int argc, char** argv)
{
    VelokaApplication anwendung(argc, argv);
    TestVelokaApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_velokaapplication.moc"
