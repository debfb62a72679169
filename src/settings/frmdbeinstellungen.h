#pragma once

#include "platform/datenmenge.h"
#include "platform/datenmengequelle.h"
#include "platform/meldungen.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class Dienste;
class Formularspeicher;
class QAction;
class QLineEdit;
class Tabelle;
class TBerechnungsParameter;
enum class ParameterGruppe;

namespace Ui {
class TfrmDBEinstellungen;
}

// "Datenbank Einstellungen...": the dealer edits the one TBerechnungsParameter
// here. Every edit, check box and radio button is one field of the record (by
// objectName) and changes it as it is typed or clicked, so the next calculation
// uses it at once; there is no apply and no cancel. Closing writes the record
// to the settings file, and so does the end of the program while the window
// is shown. The page "Firmen-Logo" shows and replaces the first record of
// "Logo.DB", which the printing reads.
class TfrmDBEinstellungen final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDBEinstellungen)

public:
    TfrmDBEinstellungen(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* parent = nullptr);
    ~TfrmDBEinstellungen() override;

    // Closes the logo table and opens "Logo.DB" in the store again; a table
    // that cannot be opened is reported (Dienste::meldeNichtGeoeffnet).
    bool oeffneLogotabelle();
    // The open logo table, or null.
    std::shared_ptr<Tabelle> logotabelle() const { return m_logotabelle; }
    // The table component of the logo page, its current record in edit mode
    // after each activation and each "&Bild holen".
    Datenmenge& LogoTabelle() { return m_LogoTabelle; }

    // "&Standard" of a parameter page: that group's standard texts; the remark stays.
    void btnStandardClick(ParameterGruppe gruppe);
    // "&Bild holen": a picture file becomes the stored logo (a bitmap).
    void btnBildHolenClick();
    void LogostreckenClick();
    void LogozentrierenClick();

    QAction* Action_Beenden_DBEinstellungen() const;

    // "Bitmap Dateien (*.BMP *.bmp);;Windows MetaFile ...": the dialog's filter.
    static QString Logofilter();

    // The message for a numeric field left with a text that is no number,
    // naming its page and field.
    static QString Zahlfeldmeldung(QStringView name, const QString& text);
    // The message when the window is to close with such fields (names in order).
    QString Zahlfeldermeldung(const QStringList& namen) const;

Q_SIGNALS:
    // A numeric parameter of the record changed (typed, or "&Standard").
    void parameterGeaendert();

protected:
    bool event(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void bindeFelder();
    void zeigeWerte();
    void richteFormularspeicherEin();
    // "Logo.DB" of the store into LogoTabelle; throws Tabellenfehler.
    void oeffneLogo();
    // Opens the table if it is closed and puts its current record into edit
    // mode; quietly, as it runs at each activation.
    void logoBearbeiten();
    void speichereParameter();
    // A numeric field left with a text that is no number: the message, then
    // the focus goes back to it, once the focus change has finished.
    void pruefeVerlassenesFeld(QLineEdit* feld);
    // Shows the field's page and puts the focus into it, its text selected.
    void zurueckInsFeld(QLineEdit* feld);

    std::unique_ptr<Ui::TfrmDBEinstellungen> ui;
    TBerechnungsParameter& m_parameter;
    Dienste& m_dienste;
    FensterMeldungen m_meldungen;
    std::shared_ptr<Tabelle> m_logotabelle;
    Datenmenge m_LogoTabelle;
    Datenquelle m_DSLogo;
    Formularspeicher* m_speicher = nullptr;
    // While the controls are filled from the record, nothing flows back.
    bool m_fuelltAus = false;
    bool m_ersteAnzeige = true;
    // While set, the focus is on its way back to this field after a message;
    // leaving another field then checks nothing.
    QPointer<QLineEdit> m_rueckFeld;
};
