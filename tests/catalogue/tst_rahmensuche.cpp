/*
 * Checks the catalogue's frame search from three sides: the bounds that one measured value gives,
 * the query text built from a frame type and a list of filters, and the bound form of that query
 * run on a real SQLite table. The bound form must carry the same literals, in the same order, as
 * the text form, with one placeholder per parameter. The last test shows that heights stored as
 * text are compared character by character, so a range can take in values that do not lie between
 * the bounds as numbers.
 */
#include "catalogue/rahmensuche.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH can carry a filter list as test data only once its type is a
// registered metatype.
Q_DECLARE_METATYPE(QList<Suchfilter>)

class TestRahmensuche : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grenzen_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unten");
        QTest::addColumn<QString>("oben");

        // The rows expect the lower bound cut down to the ten below and the upper bound rounded to
        // the nearest ten, with halves going to the even ten: 567.80 gives 560.00 and 570.00,
        // 565.00 gives 560.00 for both, and 575.00 gives 570.00 and 580.00.
        QTest::newRow("562.35") << 562.35 << u"560.00"_s << u"560.00"_s;
        QTest::newRow("567.80") << 567.80 << u"560.00"_s << u"570.00"_s;
        QTest::newRow("565.00 Halbe zur geraden") << 565.00 << u"560.00"_s << u"560.00"_s;
        QTest::newRow("575.00 Halbe zur geraden") << 575.00 << u"570.00"_s << u"580.00"_s;
        QTest::newRow("99.90") << 99.90 << u"90.00"_s << u"100.00"_s;
        QTest::newRow("keine Zahl") << 0.0 << u"0.00"_s << u"0.00"_s;
    }

    void grenzen()
    {
        QFETCH(double, x);
        QFETCH(QString, unten);
        QFETCH(QString, oben);
        const Suchgrenzen g = Grenzen(x);
        QCOMPARE(g.unten, unten);
        QCOMPARE(g.oben, oben);
    }

    void abfragetext_data()
    {
        QTest::addColumn<int>("rahmentyp");
        QTest::addColumn<QList<Suchfilter>>("filter");
        QTest::addColumn<QString>("text");

        // Every expected text starts with this prefix, and the frame type index picks the quoted
        // type name after it: 0 is Rennrad and 5 is Trekking / Reiserad.
        const QString anfang = u"SELECT * FROM frahmen.db WHERE ( Typ = "_s;
        QTest::newRow("Rennrad 567.80") << 0 << QList<Suchfilter>{{Suchfeld::rh, 567.80}}
            << anfang + u"\"Rennrad\" ) AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"570.00\")"_s;
        QTest::newRow("Hardtail 562.35") << 1 << QList<Suchfilter>{{Suchfeld::rh, 562.35}}
            << anfang + u"\"Hardtail MTB\" ) AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"560.00\")"_s;
        QTest::newRow("Federgabel 565") << 2 << QList<Suchfilter>{{Suchfeld::rh, 565.0}}
            << anfang + u"\"MTB mit Federgabel\" ) AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"560.00\")"_s;
        QTest::newRow("Fullsuspension ohne Filter") << 3 << QList<Suchfilter>{}
            << anfang + u"\"Fullsuspension MTB\" )"_s;
        QTest::newRow("Sport-Touren 575") << 4 << QList<Suchfilter>{{Suchfeld::rh, 575.0}}
            << anfang + u"\"Sportrad / Tourenrad\" ) AND ( Rahmenhoehe >= \"570.00\") AND ( Rahmenhoehe <= \"580.00\")"_s;
        QTest::newRow("Trekking 99.90") << 5 << QList<Suchfilter>{{Suchfeld::rh, 99.9}}
            << anfang + u"\"Trekking / Reiserad\" ) AND ( Rahmenhoehe >= \"90.00\") AND ( Rahmenhoehe <= \"100.00\")"_s;
        // Further flags follow in clause order; c, d and f have no catalogue field.
        QTest::newRow("weitere Filter") << 0
            << QList<Suchfilter>{{Suchfeld::Alpha, 74.0}, {Suchfeld::d, 156.43}, {Suchfeld::rh, 567.51},
                                 {Suchfeld::ol, 531.25}, {Suchfeld::f, 80.0}, {Suchfeld::c, 545.0}}
            << anfang + u"\"Rennrad\" ) AND ( Rahmenhoehe >= \"560.00\") AND ( Rahmenhoehe <= \"570.00\")"
                        " AND ( Oberrohrlaenge >= \"530.00\") AND ( Oberrohrlaenge <= \"530.00\")"
                        " AND ( WinkelA >= \"70.00\") AND ( WinkelA <= \"70.00\")"_s;
        // As in the row above, the clauses follow the order height, top tube, angle, whatever
        // order the filters come in. 531.25 gives 530.00 for both top tube bounds. With no height
        // filter, the angle clause follows the type directly: 107 gives 100.00 and 110.00.
        QTest::newRow("ohne Hoehe, mit Winkel") << 0 << QList<Suchfilter>{{Suchfeld::Epsilon, 107.0}}
            << anfang + u"\"Rennrad\" ) AND ( WinkelE >= \"100.00\") AND ( WinkelE <= \"110.00\")"_s;
    }

    void abfragetext()
    {
        QFETCH(int, rahmentyp);
        QFETCH(QList<Suchfilter>, filter);
        QFETCH(QString, text);
        QCOMPARE(Suchabfragetext(rahmentyp, filter), text);
        // The bound form carries the same literals in the same order.
        const GebundeneAbfrage gebunden = SuchabfrageSqlite(rahmentyp, filter);
        // The type and each bound are parameters, so one height filter gives three placeholders
        // against three values.
        QCOMPARE(gebunden.sql.count(u'?'), gebunden.parameter.size());
        QStringList literale;
        // Steps from one opening quote to the next. The closing quote is the first one after i,
        // and the next opening quote is searched just past it, so the Rennrad row yields Rennrad,
        // 560.00 and 570.00.
        for (qsizetype i = text.indexOf(u'"'); i >= 0; i = text.indexOf(u'"', text.indexOf(u'"', i + 1) + 1))
            literale << text.mid(i + 1, text.indexOf(u'"', i + 1) - i - 1);
        QCOMPARE(gebunden.parameter, literale);
    }

    // The heights are compared as text, character by character.
    void textvergleichAufSqlite_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QStringList>("gefunden");
        // For 562.35 both bounds are 560.00, so only that exact string matches and 560 does not.
        QTest::newRow("562.35") << 562.35 << QStringList{u"560.00"_s};
        // The range 560.00 to 570.00 is compared as text. 562, 565 and 57 fall inside by their
        // leading characters, and 5600 does because 0 sorts after the point. 560 is shorter than
        // 560.00 and sorts below it.
        QTest::newRow("567.80") << 567.80 << QStringList{u"560.00"_s, u"562"_s, u"565"_s, u"57"_s, u"5600"_s, u"570.00"_s};
        // The bounds 90.00 and 100.00 are out of order as text, since 9 sorts after 1, so nothing
        // matches.
        QTest::newRow("99.90") << 99.9 << QStringList{};
    }

    void textvergleichAufSqlite()
    {
        QFETCH(double, x);
        QFETCH(QStringList, gefunden);
        QTemporaryDir verzeichnis;
        QVERIFY(verzeichnis.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"suche"_s);
            db.setDatabaseName(verzeichnis.filePath(u"Frahmen.DB"_s));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Rahmenhoehe is a text column, so the comparisons against the string parameters are
            // text comparisons.
            QVERIFY(q.exec(u"CREATE TABLE Frahmen (Zaehler INTEGER PRIMARY KEY, Typ VARCHAR(20), Rahmenhoehe VARCHAR(8))"_s));
            const QStringList hoehen{u"560"_s, u"560.00"_s, u"562"_s, u"565"_s, u"57"_s, u"5600"_s, u"570.00"_s};
            for (const QString& h : hoehen) {
                q.prepare(u"INSERT INTO Frahmen (Typ, Rahmenhoehe) VALUES (?, ?)"_s);
                q.addBindValue(u"Rennrad"_s);
                q.addBindValue(h);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            q.prepare(u"INSERT INTO Frahmen (Typ, Rahmenhoehe) VALUES ('Hardtail MTB', '565')"_s);
            QVERIFY(q.exec());

            const GebundeneAbfrage abfrage = SuchabfrageSqlite(0, {{Suchfeld::rh, x}});
            QVERIFY(q.prepare(abfrage.sql));
            for (const QString& p : abfrage.parameter)
                q.addBindValue(p);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QStringList zeilen;
            while (q.next())
                zeilen << q.value(2).toString();
            QCOMPARE(zeilen, gefunden);
        }
        QSqlDatabase::removeDatabase(u"suche"_s);
    }
};

QTEST_GUILESS_MAIN(TestRahmensuche)
#include "tst_rahmensuche.moc"
