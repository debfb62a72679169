// The application object as the one last-resort place for errors: whatever
// leaves an event handler is shown in the general error message box with its
// German text, and the program goes on handling events.

#include "app/velokaapplication.h"
#include "platform/einstellungsdatei.h"
#include "platform/meldungen.h"
#include "platform/tabellenfehler.h"

#include <QEvent>
#include <QTest>

#include <functional>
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

private:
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
