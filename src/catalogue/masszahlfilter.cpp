/*
 * Builds the names of the catalogue's dimension and angle fields from the frame schema once, and
 * gives those fields the shared number-input setup.
 */
#include "catalogue/masszahlfilter.h"

#include "platform/tabellenschema.h"
#include "platform/tabellenspalten.h"
#include "platform/zahleneingabe.h"

using namespace Qt::StringLiterals;

const QStringList& Massfeldnamen()
{
    // The lambda runs on the first call only; later calls return the same list, in the order of
    // FrahmenSpalte::Massfelder.
    static const QStringList namen = [] {
        QStringList n;
        for (const FrahmenSpalte::Spalte spalte : FrahmenSpalte::Massfelder)
            n << Tabellenschema::Frahmen().felder.at(spalte).name;
        return n;
    }();
    return namen;
}

void RichteMassfeldEin(QLineEdit* feld)
{
    RichteZahlenfeldEin(feld);
}
