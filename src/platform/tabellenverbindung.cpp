/*
 * Runs one statement prepared by the store's own bereite, with all values bound at once.
 * ausfuehren discards any rows, and abfragen copies each row into a list of values. Both reset the
 * statement after the last step.
 */
#include "platform/tabellenverbindung.h"

void Tabellenverbindung::ausfuehren(const QString& sql, const QVariantList& werte) const
{
    Tabellenanweisung a = bereite(sql);
    a.bindeAlle(werte);
    // Stepping to the end runs the whole statement, even one that returns rows; those rows are
    // ignored.
    while (a.schritt()) {
    }
    a.zuruecksetzen();
}

QList<QVariantList> Tabellenverbindung::abfragen(const QString& sql, const QVariantList& werte) const
{
    Tabellenanweisung a = bereite(sql);
    a.bindeAlle(werte);
    // The column count is read once and reused for every row.
    const int spalten = a.spaltenzahl();
    QList<QVariantList> zeilen;
    while (a.schritt()) {
        QVariantList zeile;
        zeile.reserve(spalten);
        for (int s = 0; s < spalten; ++s)
            zeile << a.wert(s);
        zeilen << std::move(zeile);
    }
    a.zuruecksetzen();
    return zeilen;
}
