#include "platform/farbauswahl.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFarbauswahl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every listed colour shows its swatch and German name and gives its value back.
    void standardfarben()
    {
        Farbauswahl box;
        const QStringList texte = Farbauswahl::Standardfarben();
        QCOMPARE(texte.size(), 20);
        QCOMPARE(box.count(), texte.size());
        for (int i = 0; i < texte.size(); ++i) {
            const Farbwert wert = *FarbwertAusText(texte[i]);
            box.setzeFarbwert(wert);
            QCOMPARE(box.currentIndex(), i);
            QCOMPARE(box.farbwert(), wert);
            const QImage muster = box.itemIcon(i).pixmap(box.iconSize()).toImage();
            const QPoint mitte(muster.width() / 2, muster.height() / 2);
            QCOMPARE(muster.pixelColor(mitte), QFarbe(wert));
        }
        QCOMPARE(box.count(), texte.size());
        box.setzeFarbwert(*FarbwertAusText(u"clAqua"_s));
        QCOMPARE(box.currentText(), u"Türkis"_s);
        box.setzeFarbwert(*FarbwertAusText(u"clNavy"_s));
        QCOMPARE(box.currentText(), u"Marineblau"_s);
    }

    // A colour from the file outside the list is kept as one entry of its own.
    void eigeneFarbe()
    {
        Farbauswahl box;
        QSignalSpy geaendert(&box, &Farbauswahl::farbwertGeaendert);
        box.setzeFarbwert(1234567);
        QCOMPARE(box.farbwert(), 1234567);
        QCOMPARE(box.currentText(), u"Eigene Farbe"_s);
        box.setzeFarbwert(7654321);
        QCOMPARE(box.farbwert(), 7654321);
        QCOMPARE(box.count(), Farbauswahl::Standardfarben().size() + 1);
        box.setzeFarbwert(7654321); // unchanged: no signal
        box.setzeFarbwert(*FarbwertAusText(u"clRed"_s));
        QCOMPARE(box.currentText(), u"Rot"_s);
        QCOMPARE(geaendert.size(), 3);
        QCOMPARE(geaendert.at(1).at(0).value<Farbwert>(), 7654321);

        // The user's choice in the list is a change as well.
        box.setCurrentIndex(0);
        QCOMPARE(geaendert.size(), 4);
        QCOMPARE(geaendert.last().at(0).value<Farbwert>(), *FarbwertAusText(u"clBlack"_s));
    }
};

QTEST_MAIN(TestFarbauswahl)
#include "tst_farbauswahl.moc"
