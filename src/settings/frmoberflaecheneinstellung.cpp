/*
 * A window where the user picks four colours, which are loaded from the settings file into colour
 * boxes and written back to it. At construction each box first gets its default from a fresh
 * TOberflaeche, and then any colour the file holds is laid over it; an unreadable file is
 * reported. The first show that is not spontaneous reads the file again without a message and
 * centres the window. Closing, or destruction while the window is visible, turns the boxes back
 * into a TOberflaeche through auswahl and saves it, reporting a failed write. "Beenden" sends the
 * two text colours before it closes the window.
 */
#include "settings/frmoberflaecheneinstellung.h"

#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/farbauswahl.h"
#include "platform/formularspeicher.h"

#include "ui_frmoberflaecheneinstellung.h"

#include <QCloseEvent>
#include <QScreen>

using namespace Qt::StringLiterals;

static void LadeEinstellungssymbole()
{
    Q_INIT_RESOURCE(einstellungssymbole);
}

namespace {

// The colours this window edits, in the order the boxes are filled and read; BDaten is not among
// them, so these loops never ask farbbox for it.
constexpr TOberflaeche::Farbe Fensterfarben[] = {
    TOberflaeche::Farbe::Hintergrundaktiv,
    TOberflaeche::Farbe::Hintergrundinaktiv,
    TOberflaeche::Farbe::SchriftfarbeBezeichnung,
    TOberflaeche::Farbe::SchriftfarbeberechneteFelder,
};

} // namespace

TfrmOberflaechenEinstellung::TfrmOberflaechenEinstellung(Dienste& dienste, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmOberflaechenEinstellung>())
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
{
    LadeEinstellungssymbole();
    ui->setupUi(this);
    connect(ui->Action_Beenden_OberflaechenEinstellung, &QAction::triggered, this,
            &TfrmOberflaechenEinstellung::Action_Beenden_OberflaechenEinstellungExecute);

    // The defaults first: they stay where the file cannot be read.
    const TOberflaeche standard;
    // The default's value is dereferenced for each of the four colours, so a default TOberflaeche
    // must hold a value for every one of them.
    for (const TOberflaeche::Farbe f : Fensterfarben)
        farbbox(f)->setzeFarbwert(*standard.wert(f));
    // The window's message channel is passed so that a failed read at creation is reported; the
    // later read at first show passes null and stays silent.
    leseFarben(&m_meldungen);

    // The colours have their own writer (TOberflaeche); the storage keeps the
    // window state and the focused control beside them.
    m_speicher = new Formularspeicher(m_dienste.einstellungen(), TOberflaeche::Abschnitt(), this);
    m_speicher->setzeLageteile(Formularspeicher::Zustand | Formularspeicher::Fokus);
}

TfrmOberflaechenEinstellung::~TfrmOberflaechenEinstellung()
{
    // The end of the program while the window is open counts as its closing.
    if (isVisible())
        speichern();
}

Farbauswahl* TfrmOberflaechenEinstellung::farbbox(TOberflaeche::Farbe farbe) const
{
    switch (farbe) {
    case TOberflaeche::Farbe::Hintergrundaktiv: return ui->Hintergrundaktiv;
    case TOberflaeche::Farbe::Hintergrundinaktiv: return ui->Hintergrundinaktiv;
    case TOberflaeche::Farbe::SchriftfarbeBezeichnung: return ui->SchriftfarbeBezeichnung;
    case TOberflaeche::Farbe::SchriftfarbeberechneteFelder: return ui->SchriftfarbeberechneteFelder;
    // BDaten has no box here and falls through to null, like any value outside the listed cases.
    case TOberflaeche::Farbe::BDaten: break;
    }
    return nullptr;
}

TOberflaeche TfrmOberflaechenEinstellung::auswahl() const
{
    TOberflaeche o;
    for (const TOberflaeche::Farbe f : Fensterfarben)
        o.setzeText(f, TextAusFarbwert(farbbox(f)->farbwert()));
    return o;
}

QAction* TfrmOberflaechenEinstellung::Action_Beenden_OberflaechenEinstellung() const
{
    return ui->Action_Beenden_OberflaechenEinstellung;
}

void TfrmOberflaechenEinstellung::leseFarben(Meldungen* meldungen)
{
    TOberflaeche gelesen;
    try {
        // The file is read into a local first, so a read that throws changes no box.
        gelesen = TOberflaeche::Lesen(m_dienste.einstellungen());
    } catch (const DateiFehler&) {
        if (meldungen)
            meldungen->problem(DateiladefehlerText());
        return;
    }
    for (const TOberflaeche::Farbe f : Fensterfarben)
        if (const auto wert = gelesen.wert(f))
            farbbox(f)->setzeFarbwert(*wert);
}

void TfrmOberflaechenEinstellung::speichern()
{
    try {
        auswahl().Speichern(m_dienste.einstellungen());
    } catch (const DateiFehler& fehler) {
        m_meldungen.fehler(NichtGespeichertText(fehler));
    }
}

void TfrmOberflaechenEinstellung::Action_Beenden_OberflaechenEinstellungExecute()
{
    // Sent before close(), whose closeEvent then saves all four colours.
    Q_EMIT schriftfarbenGewaehlt(ui->SchriftfarbeBezeichnung->farbwert(), ui->SchriftfarbeberechneteFelder->farbwert());
    close();
}

void TfrmOberflaechenEinstellung::showEvent(QShowEvent* ereignis)
{
    // A spontaneous show, one that comes from the window system, neither re-reads nor re-centres.
    // Clearing the flag limits both steps to the first show the program asks for.
    if (m_ersteAnzeige && !ereignis->spontaneous()) {
        m_ersteAnzeige = false;
        // What the file holds now; its error was told at creation.
        leseFarben(nullptr);
        if (const QScreen* bildschirm = screen(); bildschirm && !isMaximized()) {
            // The frame geometry includes the window decorations, so the whole frame is centred on
            // the screen's free area; a maximized window is left where it is.
            QRect lage = frameGeometry();
            lage.moveCenter(bildschirm->availableGeometry().center());
            move(lage.topLeft());
        }
    }
    QMainWindow::showEvent(ereignis);
}

void TfrmOberflaechenEinstellung::closeEvent(QCloseEvent* ereignis)
{
    // The close is always accepted: nothing here is checked before saving.
    speichern();
    QMainWindow::closeEvent(ereignis);
}
