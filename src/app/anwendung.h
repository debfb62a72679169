#pragma once

#include "platform/dienste.h"
#include "settings/record/berechnungsparameter.h"

#include <memory>

class Berichtsausgabe;
class Dateiauswahl;
class DialogSpeicherauswahl;
class Hilfetaste;
class Kennwortabfrage;
class Meldungen;
class QtHilfeanzeige;
class QWidget;
class SystemDrucker;
class TdruckeDatenblatt;
class TFokusrahmen;
class TfrmDBEinstellungen;
class TfrmDruckeErgebnis;
class TfrmDruckeKundendaten;
class TfrmDruckeRahmenliste;
class TfrmFDatenbank;
class TfrmInfoUeber;
class TfrmKunden;
class TfrmOberflaechenEinstellung;
class TfrmVELOKA;

// Owns everything that lives from start to end: the settings file, the one
// calculation settings record, the alias registry and every window.
class TVelokaAnwendung final {
public:
    // The title of the application and of the ribbon bar.
    static QString Titel();
    // The help file (Qt help collection), found in the program directory.
    static QString Hilfedatei();

    // Runs the start sequence up to the event loop: title, calculation settings,
    // the main window, then the nine secondary windows in their order. The
    // services object is made here from the dialogs and the places given.
    // `kennwortabfrage` asks for a database server's password; null: nobody asks.
    TVelokaAnwendung(Meldungen& meldungen, Dateiauswahl& dateiauswahl,
                     const Dienste::Orte& orte = Dienste::StandardOrte(),
                     Kennwortabfrage* kennwortabfrage = nullptr);
    ~TVelokaAnwendung();
    TVelokaAnwendung(const TVelokaAnwendung&) = delete;
    TVelokaAnwendung& operator=(const TVelokaAnwendung&) = delete;

    // Shows the main window and runs its show step.
    void zeigeHauptfenster();

    // From now on closing the main window ends the event loop, and only that:
    // closing the last secondary window does not.
    void beiSchliessenBeenden();

    TfrmVELOKA& frmVELOKA() const { return *m_frmVELOKA; }
    TfrmDBEinstellungen& frmDBEinstellungen() const { return *m_frmDBEinstellungen; }
    TfrmFDatenbank& frmFDatenbank() const { return *m_frmFDatenbank; }
    TfrmKunden& frmKunden() const { return *m_frmKunden; }
    TfrmInfoUeber& frmInfoUeber() const { return *m_frmInfoUeber; }
    TfrmOberflaechenEinstellung& frmOberflaechenEinstellung() const { return *m_frmOberflaechenEinstellung; }
    TfrmDruckeErgebnis& frmDruckeErgebnis() const { return *m_frmDruckeErgebnis; }
    TfrmDruckeKundendaten& frmDruckeKundendaten() const { return *m_frmDruckeKundendaten; }
    TdruckeDatenblatt& druckeDatenblatt() const { return *m_druckeDatenblatt; }
    TfrmDruckeRahmenliste& frmDruckeRahmenliste() const { return *m_frmDruckeRahmenliste; }
    // The report engine, which the services object hands to the holders.
    Berichtsausgabe& berichtsausgabe() const { return *m_berichtsausgabe; }
    // The help viewer, which the services object hands to the help commands.
    QtHilfeanzeige& hilfeanzeige() const { return *m_hilfe; }
    // The frame around the focused control, in every window.
    TFokusrahmen& fokusrahmen() const { return *m_fokusrahmen; }
    Dienste& dienste() { return m_dienste; }
    Einstellungsdatei& einstellungen() { return m_dienste.einstellungen(); }
    TBerechnungsParameter& parameter() { return m_parameter; }
    Aliasregister& aliase() { return m_dienste.aliase(); }

private:
    void verbindeBefehle();
    static void zeigeNichtModal(QWidget* fenster);

    Dienste m_dienste;
    TBerechnungsParameter m_parameter;

    // Declared before the windows: it outlives the holders that run reports on it.
    std::unique_ptr<DialogSpeicherauswahl> m_speicherauswahl;
    std::unique_ptr<SystemDrucker> m_drucker;
    std::unique_ptr<Berichtsausgabe> m_berichtsausgabe;
    std::unique_ptr<QtHilfeanzeige> m_hilfe;
    std::unique_ptr<Hilfetaste> m_hilfetaste;
    std::unique_ptr<TFokusrahmen> m_fokusrahmen;

    std::unique_ptr<TfrmVELOKA> m_frmVELOKA;
    std::unique_ptr<TfrmDBEinstellungen> m_frmDBEinstellungen;
    std::unique_ptr<TdruckeDatenblatt> m_druckeDatenblatt;
    std::unique_ptr<TfrmDruckeErgebnis> m_frmDruckeErgebnis;
    std::unique_ptr<TfrmFDatenbank> m_frmFDatenbank;
    std::unique_ptr<TfrmInfoUeber> m_frmInfoUeber;
    std::unique_ptr<TfrmKunden> m_frmKunden;
    std::unique_ptr<TfrmOberflaechenEinstellung> m_frmOberflaechenEinstellung;
    std::unique_ptr<TfrmDruckeKundendaten> m_frmDruckeKundendaten;
    std::unique_ptr<TfrmDruckeRahmenliste> m_frmDruckeRahmenliste;
};
