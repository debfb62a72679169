/*
 * A drop-down of the twenty listed colours, each item carrying a painted swatch, a German name and
 * its Farbwert as item data. The constructor adds the entries in the order of kEintraege, so the
 * first twenty indices match that table. A colour outside the table gets one extra item after
 * them, which is reused for every later outside colour. User selections and setzeFarbwert both end
 * in farbwertGeaendert.
 */
#include "platform/farbauswahl.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Eintrag {
    const char16_t* text; // as the settings file writes it
    const char16_t* name; // as the user reads it
};

// The sixteen classic colours and the four of the extended palette.
constexpr std::array kEintraege{
    Eintrag{u"clBlack", u"Schwarz"},      Eintrag{u"clMaroon", u"Kastanienbraun"}, Eintrag{u"clGreen", u"Grün"},
    Eintrag{u"clOlive", u"Olivgrün"},     Eintrag{u"clNavy", u"Marineblau"},       Eintrag{u"clPurple", u"Purpur"},
    Eintrag{u"clTeal", u"Blaugrün"},      Eintrag{u"clGray", u"Grau"},             Eintrag{u"clSilver", u"Silber"},
    Eintrag{u"clRed", u"Rot"},            Eintrag{u"clLime", u"Hellgrün"},         Eintrag{u"clYellow", u"Gelb"},
    Eintrag{u"clBlue", u"Blau"},          Eintrag{u"clFuchsia", u"Magenta"},       Eintrag{u"clAqua", u"Türkis"},
    Eintrag{u"clWhite", u"Weiß"},         Eintrag{u"clMoneyGreen", u"Mintgrün"},   Eintrag{u"clSkyBlue", u"Himmelblau"},
    Eintrag{u"clCream", u"Creme"},        Eintrag{u"clMedGray", u"Mittelgrau"},
};

// Used both as the combo box icon size and as the pixmap size, so swatches are shown without
// scaling.
const QSize Musterformat(28, 14);

QIcon muster(Farbwert farbe)
{
    QPixmap bild(Musterformat);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setPen(QColor(0x60, 0x60, 0x60));
    maler.setBrush(QFarbe(farbe));
    // Shrunk by one pixel because a one-pixel pen draws a rectangle one pixel wider and taller
    // than given, which would clip the right and bottom edges.
    maler.drawRect(QRect(QPoint(0, 0), Musterformat).adjusted(0, 0, -1, -1));
    return QIcon(bild);
}

} // namespace

Farbauswahl::Farbauswahl(QWidget* eltern) : QComboBox(eltern)
{
    setIconSize(Musterformat);
    for (const Eintrag& e : kEintraege) {
        // Every text in kEintraege is a name in the colour table of farbtext.cpp, so the optional
        // always holds a value here.
        const Farbwert wert = *FarbwertAusText(QString::fromUtf16(e.text));
        addItem(muster(wert), QString::fromUtf16(e.name), wert);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means there is no current item, and farbwert() would then read as 0
        // (black).
        if (index >= 0)
            Q_EMIT farbwertGeaendert(farbwert());
    });
}

QStringList Farbauswahl::Standardfarben()
{
    QStringList texte;
    for (const Eintrag& e : kEintraege)
        texte << QString::fromUtf16(e.text);
    return texte;
}

Farbwert Farbauswahl::farbwert() const
{
    return static_cast<Farbwert>(currentData().toInt());
}

int Farbauswahl::eigeneFarbe() const
{
    // The extra item can only sit at index 20, right after the table entries, so its index is
    // either 20 or -1 when it does not exist.
    return count() > int(kEintraege.size()) ? int(kEintraege.size()) : -1;
}

void Farbauswahl::setzeFarbwert(Farbwert farbe)
{
    // Without a current item farbwert() reads as 0, the value of clBlack, so the separate flag
    // lets a first setting of black still be signalled.
    const bool hatteWert = currentIndex() >= 0;
    const Farbwert vorher = farbwert();
    {
        // The index-change signal is blocked so that the emission below happens at most once, and
        // only when the value really changed.
        const QSignalBlocker still(this);
        int index = findData(farbe);
        // Reached either for a colour not in the list, or when findData matches only the extra
        // item, because standard entries come first and would be found first. In both cases the
        // extra item is filled with this colour.
        if (index < 0 || index == eigeneFarbe()) {
            // One entry for a colour of one's own, the latest.
            if (eigeneFarbe() < 0)
                addItem(QString(), QVariant());
            index = int(kEintraege.size());
            setItemIcon(index, muster(farbe));
            setItemText(index, u"Eigene Farbe"_s);
            setItemData(index, farbe);
            setItemData(index, TextAusFarbwert(farbe), Qt::ToolTipRole);
        }
        setCurrentIndex(index);
    }
    if (!hatteWert || vorher != farbe)
        Q_EMIT farbwertGeaendert(farbe);
}
