#pragma once

#include "platform/farbtext.h"
#include "platform/meldungen.h"
#include "settings/record/oberflaeche.h"

#include <QMainWindow>

#include <memory>

class Dienste;
class Farbauswahl;
class Formularspeicher;
class QAction;

namespace Ui {
class TfrmOberflaechenEinstellung;
}

// "Oberflächen Einstellungen...": the four colours of the main window's entry
// area, kept in section "Oberflaeche". Closing stores them; "Beenden" also
// hands the two text colours on at once (schriftfarbenGewaehlt), which the
// application gives to the main window. The background colours need no step:
// the main window reads them at every focus change.
class TfrmOberflaechenEinstellung final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmOberflaechenEinstellung)

public:
    explicit TfrmOberflaechenEinstellung(Dienste& dienste, QWidget* parent = nullptr);
    ~TfrmOberflaechenEinstellung() override;

    // The colour box of one of the four colours (not BDaten).
    Farbauswahl* farbbox(TOberflaeche::Farbe farbe) const;
    // The four colours as the boxes hold them; BDaten as the file has it is not touched.
    TOberflaeche auswahl() const;

    QAction* Action_Beenden_OberflaechenEinstellung() const;
    void Action_Beenden_OberflaechenEinstellungExecute();

Q_SIGNALS:
    // "Beenden": the captions and the results are to take these colours now.
    void schriftfarbenGewaehlt(Farbwert bezeichnung, Farbwert berechneteFelder);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // The four keys into the boxes; a key that names no colour leaves its box.
    // An unreadable file is told through `meldungen` when given.
    void leseFarben(Meldungen* meldungen);
    void speichern();

    std::unique_ptr<Ui::TfrmOberflaechenEinstellung> ui;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;
    Formularspeicher* m_speicher = nullptr;
    bool m_ersteAnzeige = true;
};
