/*
 * Converts report units to millimetres, checks and flattens text templates, turns a colour text
 * into a QColor, and looks up a report by name.
 */
#include "platform/berichtsvorlage.h"

#include "platform/farbtext.h"

using namespace Qt::StringLiterals;

double MillimeterJe(Berichtseinheit einheit)
{
    switch (einheit) {
    case Berichtseinheit::Zentimeter:
        return 10.0;
    case Berichtseinheit::Millimeter:
        return 1.0;
    case Berichtseinheit::Zoll:
        return 25.4;
    }
    // Reached only for a value outside the enum, which then counts as centimetres.
    return 10.0;
}

bool Textvorlage::istFest() const
{
    // An empty template has no pieces to fill in, so it counts as fixed.
    for (const Stueck& s : stuecke) {
        if (s.art != Art::Text)
            return false;
    }
    return true;
}

QString Textvorlage::festerText() const
{
    QString text;
    for (const Stueck& s : stuecke) {
        if (s.art == Art::Text)
            text += s.text;
    }
    return text;
}

std::optional<QColor> BerichtsfarbeAusText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QColor(Qt::transparent);
    if (t.startsWith(u'#')) {
        // Only "#" followed by six hex digits is accepted; "#FF8000" gives 0xFF8000, and
        // QColor::fromRgb sets alpha to 255 itself.
        if (t.size() != 7)
            return std::nullopt;
        bool ok = false;
        const uint rgb = QStringView(t).mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return QColor::fromRgb(static_cast<QRgb>(rgb));
    }
    // Any other text goes to the settings-file colour reader, so an unknown name yields nothing.
    const std::optional<Farbwert> wert = FarbwertAusText(t);
    if (!wert)
        return std::nullopt;
    return QFarbe(*wert);
}

const Berichtsvorlage* Berichtsprojektinhalt::bericht(const QString& name) const
{
    for (const Berichtsvorlage& b : berichte) {
        // The first report with a matching name wins, and nullptr comes back when none matches.
        if (b.name == name)
            return &b;
    }
    return nullptr;
}
