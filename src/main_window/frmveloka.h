#pragma once

#include "calc/rahmenmasse.h"
#include "platform/bildschirmeinpassung.h"
#include "platform/farbtext.h"
#include "platform/meldungen.h"
#include "settings/record/berechnungseingabe.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class Dienste;
class Einstellungsdatei;
class Formularspeicher;
class Meldungen;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QKeyEvent;
class TBerechnungsParameter;
class TBandtastatur;
class TKategoriePanel;
class TRadiogruppe;
class TSvgAnsicht;

namespace Ui {
class TfrmVELOKA;
}

// The program's main window: the rider's entries on the left, the computed frame
// on the right, the ribbon bar and the application menu with every command.
//
// Commands whose work belongs to other windows are reachable here by name
// (the accessors below, or findChild<QAction*>(objectName)); the application
// connects them. Controls are found by their objectName as well.
class TfrmVELOKA final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmVELOKA)

public:
    TfrmVELOKA(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* eltern = nullptr);
    ~TfrmVELOKA() override;

    // --- commands -----------------------------------------------------------
    QAction* aktion(const QString& name) const;
    QAction* btnBerechnen() const;
    QAction* Rahmen_suchen_Action() const;
    QAction* Action1() const;
    QAction* Kunden_Datenbank_Action() const;
    QAction* Action_Print() const;
    QAction* Druckvorschau_Action() const;
    QAction* optDruckvorschau() const;
    QAction* Action_Datenblatt_Standard() const;
    QAction* Action_Datenblatt_Frau() const;
    QAction* Action_Datenblatt_Mann() const;
    QAction* Programm_Action() const;
    QAction* Oberflaeche_Action() const;
    QAction* Hilfe() const;
    QAction* Info_Ueber() const;
    QAction* Beenden() const;
    QMenu* Menu_Button() const;

    // --- the rider's entries ------------------------------------------------
    QLineEdit* Namen() const;
    // Koerperl, Arml, ... by objectName; null for any other name.
    QLineEdit* messfeld(const QString& name) const;
    TRadiogruppe* Fahrstil() const;
    TRadiogruppe* Geschlecht() const;
    TRadiogruppe* Rahmen() const;
    QPushButton* btnDatenKunden() const;

    // The entries as they stand now.
    TFahrerdaten fahrerdaten() const;
    // Puts a rider's entries into the controls (customer transfer). A changed
    // measurement or frame kind empties the result panel, as typing would.
    void setzeFahrerdaten(const TFahrerdaten& daten);

    // --- results ------------------------------------------------------------
    QLabel* wertLabel(Ergebnis e) const;
    // Null for sh and vorbau, which have no hidden result field.
    QLineEdit* ergebnisfeld(Ergebnis e) const;
    // True while the panel shows no result (l_rh reads exactly "mm").
    bool ohneErgebnis() const;
    // Shows or hides the note that the results on view were computed with
    // other calculation settings than the record now holds. Run whenever the
    // settings change.
    void pruefeErgebnisstand();
    // The note's label.
    QLabel* Ergebnisstand() const;

    // The ribbon by keyboard (Alt or F10).
    TBandtastatur* bandtastatur() const { return m_bandtastatur; }

    // The print-preview option: checked means the result sheet goes to the preview.
    bool druckvorschau() const;

    // --- steps of the start sequence ----------------------------------------
    // Captions navy, results teal by default; read from section "Oberflaeche".
    void wendeSchriftfarbenAn();
    // The caption group (20 controls) and the result group (49) in these
    // colours at once: the appearance window's "Beenden".
    void setzeSchriftfarben(Farbwert bezeichnung, Farbwert berechneteFelder);
    void fokusAufNamen();
    // Shows exactly one frame drawing, the one of the selected frame kind.
    void zeigeZeichnung();

    // --- handlers -----------------------------------------------------------
    void berechne_Rahmen();
    void leere_Eingabefelder();
    void btnLeerenClick();

    // The fixed line of the status bar.
    static QString Standardstatustext();
    QString statustext() const;

Q_SIGNALS:
    // A measurement field got the focus; its colour is set. The guidance shows here.
    void messfeldBetreten(QLineEdit* feld);
    // A measurement field was left; Panel1, Info and its small pictures are hidden.
    void messfeldVerlassen(QLineEdit* feld);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void richteBefehleEin();
    void richteMenueEin();
    void richteEingabenEin();
    void richteErgebnispanelEin();
    void richteStatuszeileEin();
    void richteFarbenEin();
    void richteFlaechenEin();

    void betreteFeld(QLineEdit* feld);
    void verlasseFeld(QLineEdit* feld);
    void meldeUnplausibel(QLineEdit* feld, const QString& text);
    void fokusZurueck(QLineEdit* feld);
    void rolleZuMesspunkten(QLineEdit* feld);
    void kundenknopfNachMessfeld();
    void kundenknopfNachNamensfeld();
    void zeigeErgebnis(Ergebnis e, double wert);

    void setzeStatustext(const QString& text);
    void faerbeEin(const QStringList& namen, const QColor& farbe);

    // The form storage "AppEinstellung" of section "Einstellungen".
    void richteFormularspeicherEin();

    std::unique_ptr<Ui::TfrmVELOKA> ui;
    Dienste& m_dienste;
    Einstellungsdatei& m_einstellungen;
    TBerechnungsParameter& m_parameter;
    FensterMeldungen m_meldungen;

    QMenu* m_menue = nullptr;
    QLabel* m_statusfelder[4] = {};
    std::array<QLineEdit*, 8> m_messfelder{};
    // The field whose entering ran and whose leaving has not run yet.
    QPointer<QLineEdit> m_betretenesFeld;
    // While set, the focus is on its way back to this field; leaving another
    // field then checks nothing, so no second message can follow the first.
    QPointer<QLineEdit> m_rueckFeld;
    // The frame kind, riding style and parameters of the results on view.
    struct Berechnungsstand {
        int rahmentyp = -1;
        int fahrstil = -1;
        Parameterzahlen zahlen;
    };
    std::optional<Berechnungsstand> m_berechnetMit;
    Formularspeicher* m_AppEinstellung = nullptr;
    TBandtastatur* m_bandtastatur = nullptr;
    bool m_ersteAnzeige = true;
    // From the first show on the window lies within the free area of its screen.
    Bildschirmeinpassung m_einpassung;
};
