/*
 * Reads the <defs> contents of part files and merges into a drawing the ones it needs.
 * leseBausteindatei keeps the raw text between a file's first <defs> and last </defs>, together
 * with the ids found there. setzeZusammen collects references with regular expressions and adds
 * every file that defines a referenced id. It repeats this for references brought in by added
 * parts, and rejects any reference that nothing defines. All matching is done on the text, not by
 * parsing XML.
 */
#include "platform/svgbausteine.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

QSet<QByteArray> kennungenIn(const QByteArray& text)
{
    // Any id="..." attribute counts, wherever it stands.
    static const QRegularExpression muster(QStringLiteral(R"re(\bid="([^"]+)")re"));
    QSet<QByteArray> ergebnis;
    auto treffer = muster.globalMatch(QString::fromUtf8(text));
    while (treffer.hasNext())
        ergebnis.insert(treffer.next().captured(1).toUtf8());
    return ergebnis;
}

// Both ways a drawing names another element: xlink:href="#x" and url(#x).
QSet<QByteArray> verweiseIn(const QByteArray& text)
{
    static const QRegularExpression muster(QStringLiteral(R"re((?:href="#|url\(#)([^")]+))re"));
    QSet<QByteArray> ergebnis;
    auto treffer = muster.globalMatch(QString::fromUtf8(text));
    while (treffer.hasNext())
        ergebnis.insert(treffer.next().captured(1).toUtf8());
    return ergebnis;
}

} // namespace

bool leseBausteindatei(const QString& pfad, Bausteindatei* datei, QString* fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        *fehler = QStringLiteral("%1: %2").arg(pfad, f.errorString());
        return false;
    }
    const QByteArray text = f.readAll();
    const qsizetype anfang = text.indexOf("<defs>");
    const qsizetype ende = text.lastIndexOf("</defs>");
    if (anfang < 0 || ende < anfang) {
        *fehler = QStringLiteral("%1: kein <defs>-Abschnitt").arg(pfad);
        return false;
    }
    datei->name = pfad;
    // 6 is the length of "<defs>". Taking everything up to the last </defs> keeps nested sections
    // inside.
    datei->definitionen = text.mid(anfang + 6, ende - anfang - 6);
    // QSet order is unspecified, so kennungen has no fixed order.
    datei->kennungen = kennungenIn(datei->definitionen).values();
    return true;
}

QByteArray setzeZusammen(const QByteArray& zeichnung, const QList<Bausteindatei>& bausteine, QString* fehler)
{
    const qsizetype wurzel = zeichnung.indexOf("<svg");
    const qsizetype tagEnde = wurzel < 0 ? -1 : zeichnung.indexOf('>', wurzel);
    if (tagEnde < 0) {
        *fehler = QStringLiteral("kein <svg>-Element");
        return {};
    }

    // Ids that the drawing defines itself count as known and need no part file.
    QSet<QByteArray> bekannt = kennungenIn(zeichnung);
    QList<bool> gebraucht(bausteine.size(), false);
    QByteArray eingefuegt;
    // Parts may use other parts: repeat until no new file is needed.
    for (bool weiter = true; weiter;) {
        weiter = false;
        // Scanning the drawing together with what was already added lets a part's own references
        // bring in further files. If the drawing uses #figur from file A and A uses #pfeil from
        // file B, pass 1 adds A, pass 2 adds B, and pass 3 finds nothing new and ends.
        const QSet<QByteArray> verweise = verweiseIn(zeichnung + eingefuegt);
        for (qsizetype i = 0; i < bausteine.size(); ++i) {
            // gebraucht keeps each file from being added twice, so there are at most one pass per
            // file plus one.
            if (gebraucht[i])
                continue;
            for (const QByteArray& k : bausteine[i].kennungen) {
                if (verweise.contains(k)) {
                    gebraucht[i] = true;
                    eingefuegt += bausteine[i].definitionen;
                    for (const QByteArray& neu : bausteine[i].kennungen)
                        bekannt.insert(neu);
                    weiter = true;
                    break;
                }
            }
        }
    }
    // Only after all passes is a reference certainly unknown, and a single one empties the whole
    // result.
    for (const QByteArray& v : verweiseIn(zeichnung + eingefuegt)) {
        if (!bekannt.contains(v)) {
            *fehler = QStringLiteral("unbekannter Verweis #%1").arg(QString::fromUtf8(v));
            return {};
        }
    }

    QByteArray ergebnis = zeichnung;
    if (!eingefuegt.isEmpty())
        ergebnis.insert(tagEnde + 1, "\n<defs>" + eingefuegt + "</defs>\n");
    return ergebnis;
}
