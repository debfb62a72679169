#include "customers/kundenuebernahme.h"

#include "customers/frmkunden.h"
#include "customers/kundenabgleich.h"
#include "main_window/frmveloka.h"
#include "platform/datenmenge.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/tabellenschema.h"
#include "platform/wartezeiger.h"

#include <QLineEdit>

void btnDatenKundenClick(TfrmVELOKA& haupt, TfrmKunden& kunden, Meldungen& meldungen)
{
    const TFahrerdaten eintraege = haupt.fahrerdaten();
    if (const Kundenabgleich::Pflichtfeld* leer = Kundenabgleich::ErstesLeeresFeld(eintraege)) {
        meldungen.information(leer->meldung);
        QLineEdit* feld = leer->spalte == KDatenSpalte::Name ? haupt.Namen() : haupt.messfeld(leer->hauptfeld);
        if (feld)
            feld->setFocus(Qt::OtherFocusReason);
        return;
    }

    Wartezeiger warten;
    const bool gespeichert = AmBefehlsrand(meldungen, [&] {
        kunden.oeffneTabelle();
        Datenmenge& menge = kunden.TKDaten();
        // Posts what the customer window holds first; a refusal there is its
        // own message and leaves that record alone.
        kunden.uebernehmeEingaben();
        menge.anhaengen();
        try {
            const Tabellenschema& schema = Tabellenschema::KDaten();
            for (const auto& [spalte, wert] : Kundenabgleich::NeuerKundensatz(eintraege))
                menge.setzeWert(schema.felder[spalte].name, wert);
            menge.speichern();
        } catch (...) {
            // No half record stays behind in the window to be posted later.
            menge.abbrechen();
            throw;
        }
    });
    warten.ende();
    if (gespeichert)
        kunden.zeigeNichtModal();
}
