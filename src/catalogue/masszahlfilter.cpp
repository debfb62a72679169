#include "catalogue/masszahlfilter.h"

#include "platform/zahleneingabe.h"

using namespace Qt::StringLiterals;

const QStringList& Massfeldnamen()
{
    static const QStringList namen{
        u"Rahmenhoehe"_s,  u"Oberrohrlaenge"_s,  u"Rahmenlaenge"_s, u"Rahmenlaenge1"_s, u"Steuerrohrlaenge"_s,
        u"Laenge"_s,       u"Gabelvorlauf"_s,    u"Abstandvl"_s,    u"Kettenstrebe"_s,  u"GesRahmenlaenge"_s,
        u"WinkelA"_s,      u"WinkelB"_s,         u"WinkelD"_s,      u"WinkelG"_s,       u"WinkelE"_s,
    };
    return namen;
}

void RichteMassfeldEin(QLineEdit* feld)
{
    RichteZahlenfeldEin(feld);
}
