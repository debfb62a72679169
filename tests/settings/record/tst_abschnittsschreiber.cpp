// One writer per section of the settings file: the calculation settings record
// writes "DBEinstellung" and its line lists, the appearance record the four
// colours of "Oberflaeche"; neither touches a key of another section
// ("Einstellungen" is the main window's form storage's).

#include "settings/record/berechnungsparameter.h"
#include "settings/record/oberflaeche.h"

#include "platform/einstellungsdatei.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Section -> its lines "key=value", as the file holds them.
using Inhalt = QMap<QString, QStringList>;

// Each section holds a Fenster_Links line with its own value, next to keys of other writers, so
// any write outside a record's own section changes lines. Lines end in CRLF, and Memo1's list sits
// in a subsection of Count and Item lines.
const QByteArray kFremdeAbschnitte = "[Einstellungen]\r\n"
                                     "optDruckvorschau_Checked=FALSE\r\n"
                                     "Koerperl_Color=clLime\r\n"
                                     "Fenster_Links=40\r\n"
                                     "[Oberflaeche]\r\n"
                                     "Hintergrundaktiv_ColorValue=clRed\r\n"
                                     "BDaten_ColorValue=clBlue\r\n"
                                     "Fenster_Links=80\r\n"
                                     "[DBEinstellung]\r\n"
                                     "E_f_Text=91.00\r\n"
                                     "Fenster_Links=120\r\n"
                                     "[DBEinstellung\\Memo1_Lines]\r\n"
                                     "Count=1\r\n"
                                     "Item0=eigene Zeile\r\n";

} // namespace

class TestAbschnittsschreiber : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString pfad() const { return m_dir.filePath(u"VELOKA.INI"_s); }

    // Parses the file back into sections. A missing file gives an empty map, lines before any
    // header go under the empty section name, and blank lines are dropped.
    Inhalt inhalt() const
    {
        QFile f(pfad());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        Inhalt ergebnis;
        QString abschnitt;
        static const QRegularExpression kopf(u"^\\[(.*)\\]$"_s);
        // Splitting on \r?\n reads CRLF and LF files alike.
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QRegularExpression(u"\r?\n"_s))) {
            const auto treffer = kopf.match(zeile);
            if (treffer.hasMatch()) {
                abschnitt = treffer.captured(1);
                // Creates the entry even when no line follows, so an empty section still counts as
                // present.
                ergebnis[abschnitt];
            } else if (!zeile.isEmpty()) {
                ergebnis[abschnitt] << zeile;
            }
        }
        return ergebnis;
    }

    void schreibe(const QByteArray& text)
    {
        QFile f(pfad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // The sections whose lines differ between the two states.
    static QStringList geaenderteAbschnitte(const Inhalt& vorher, const Inhalt& nachher)
    {
        // Through value(), a section on one side only counts as an empty list, so it is reported
        // only if the other side has lines; lines are compared as lists, so their order counts
        // too.
        QStringList namen = vorher.keys() + nachher.keys();
        namen.removeDuplicates();
        QStringList geaendert;
        for (const QString& a : std::as_const(namen))
            if (vorher.value(a) != nachher.value(a))
                geaendert << a;
        return geaendert;
    }

private Q_SLOTS:
    // m_dir lives as long as the test object, so the file is removed to let each test start
    // without one.
    void init() { QFile::remove(pfad()); }

    void berechnungsparameter()
    {
        schreibe(kFremdeAbschnitte);
        const Inhalt vorher = inhalt();
        TBerechnungsParameter p;
        // Two new lines make the line-list subsection change, not just the main section.
        p.Memo1 = QStringList{u"neu"_s, u"zwei"_s};
        Einstellungsdatei datei(pfad());
        p.Speichern(datei);
        const QStringList geaendert = geaenderteAbschnitte(vorher, inhalt());
        QVERIFY(geaendert.contains(u"DBEinstellung"_s));
        // Every changed section must be DBEinstellung or one of its subsections; "Einstellungen"
        // and "Oberflaeche" stay as written.
        for (const QString& a : geaendert)
            QVERIFY2(a == u"DBEinstellung"_s || a.startsWith(u"DBEinstellung\\"_s), qPrintable(a));
        // The settings window's own placement in the section stays its storage's.
        QCOMPARE(datei.lesen(u"DBEinstellung"_s, u"Fenster_Links"_s, QString()), u"120"_s);
    }

    void oberflaeche()
    {
        schreibe(kFremdeAbschnitte);
        const Inhalt vorher = inhalt();
        Einstellungsdatei datei(pfad());
        // Starts from what the file holds, so saving changes only the one colour.
        TOberflaeche o = TOberflaeche::Lesen(datei);
        o.setzeText(TOberflaeche::Farbe::Hintergrundinaktiv, u"clWhite"_s);
        o.Speichern(datei);
        // Only Oberflaeche changes, and within it the other colour and the placement keep their
        // values.
        QCOMPARE(geaenderteAbschnitte(vorher, inhalt()), QStringList{u"Oberflaeche"_s});
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"BDaten_ColorValue"_s, QString()), u"clBlue"_s);
        QCOMPARE(datei.lesen(u"Oberflaeche"_s, u"Fenster_Links"_s, QString()), u"80"_s);
    }

    // What the two records write lies in sections no other writer has.
    void schluesselGetrennt()
    {
        Einstellungsdatei datei(pfad());
        // Default records, each saved into a file that does not exist yet.
        TBerechnungsParameter().Speichern(datei);
        const Inhalt parameter = inhalt();
        // Removed in between so that `farben` holds what the appearance record wrote.
        QFile::remove(pfad());
        TOberflaeche().Speichern(datei);
        const Inhalt farben = inhalt();
        QVERIFY(!parameter.isEmpty() && !farben.isEmpty());
        for (const QString& a : parameter.keys())
            QVERIFY2(!farben.contains(a) && a != u"Einstellungen"_s, qPrintable(a));
        QCOMPARE(farben.keys(), QStringList{u"Oberflaeche"_s});
    }
};

QTEST_GUILESS_MAIN(TestAbschnittsschreiber)
#include "tst_abschnittsschreiber.moc"
