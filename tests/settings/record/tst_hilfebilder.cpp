// The list of guidance pictures and the choice of one by field, picture
// variant and gender.

#include "settings/record/hilfebilder.h"

#include "settings/record/berechnungsparameter.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Registered so Bildvariante can be a QTest data column.
Q_DECLARE_METATYPE(Bildvariante)

class TestHilfebilder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bilddatei_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<Bildvariante>("variante");
        QTest::addColumn<int>("geschlecht");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Standard") << u"Oberschenkel"_s << Bildvariante::Standard << 1 << u"Oberschenkellaenge1.bmp"_s;
        QTest::newRow("Standard ohne Geschlecht")
            << u"Koerperl"_s << Bildvariante::Standard << -1 << u"kgroesse1.bmp"_s;
        QTest::newRow("Messsystem") << u"Unterschenkel"_s << Bildvariante::Messsystem << 0
                                    << u"Unterschenkellaenge.bmp"_s;
        QTest::newRow("Mensch, Frau") << u"Rumpfl"_s << Bildvariante::Mensch << 0 << u"Frau_rl_k.bmp"_s;
        QTest::newRow("Mensch, Mann") << u"Arml"_s << Bildvariante::Mensch << 1 << u"Mann_al_k.bmp"_s;
        QTest::newRow("Mensch ohne Geschlecht") << u"Arml"_s << Bildvariante::Mensch << -1 << QString();
        QTest::newRow("Namensfeld") << u"Namen"_s << Bildvariante::Standard << 0 << QString();
        QTest::newRow("Gross und klein") << u"arml"_s << Bildvariante::Standard << 0 << QString();
    }

    void bilddatei()
    {
        QFETCH(QString, feld);
        QFETCH(Bildvariante, variante);
        QFETCH(int, geschlecht);
        QFETCH(QString, datei);
        QCOMPARE(Hilfebilddatei(feld, variante, geschlecht), datei);
    }

    // What the window can ask for is exactly the list the generator draws: each
    // picture once, none of them shared by two fields or variants.
    void jedesBildGenauEinmal()
    {
        QStringList gefragt;
        for (const Hilfebildsatz& s : Hilfebildsaetze) {
            // The field is taken with its explicit size, since a view's data need not end in a
            // null character.
            const QString feld = QString::fromLatin1(s.feld.data(), qsizetype(s.feld.size()));
            // Gender matters only for Mensch, so the other variants are asked once with 0.
            gefragt << Hilfebilddatei(feld, Bildvariante::Standard, 0)
                    << Hilfebilddatei(feld, Bildvariante::Messsystem, 0)
                    << Hilfebilddatei(feld, Bildvariante::Mensch, 0) << Hilfebilddatei(feld, Bildvariante::Mensch, 1);
        }
        QSet<QString> liste;
        for (const std::string_view name : AlleHilfebilder())
            liste.insert(QString::fromLatin1(name.data(), qsizetype(name.size())));
        QCOMPARE(liste.size(), 32);
        // Set equality means every listed picture can be reached and every reachable answer is
        // listed. An empty answer would add "" and fail the comparison.
        QCOMPARE(QSet<QString>(gefragt.cbegin(), gefragt.cend()), liste);
        for (const QString& name : std::as_const(liste))
            QVERIFY2(name.endsWith(u".bmp"_s) && !name.contains(u'/'), qPrintable(name));
    }
};

// Builds main with a QCoreApplication only; the .moc include serves the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TestHilfebilder)
#include "tst_hilfebilder.moc"
