/*
 * Implements the customer window. One data set over the customer table feeds a form, two grids and
 * three navigators through a single data source. The table is opened in the constructor and
 * refreshed each time zeigeNichtModal brings the window up again. Typing in any of the four search
 * fields switches the set's index and looks up the typed text. Closing posts pending edits. "Daten
 * einlesen" checks the current record's required fields, then copies the record into the main
 * window's rider data and redraws the drawing.
 */
#include "customers/frmkunden.h"

#include "main_window/frmveloka.h"
#include "platform/datenformular.h"
#include "platform/datengitter.h"
#include "platform/dienste.h"
#include "platform/fehler.h"
#include "platform/feldlaenge.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/radiogruppe.h"
#include "platform/tabelle.h"
#include "platform/tastenumleitung.h"
#include "platform/wartezeiger.h"

#include "ui_frmkunden.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

// Resources of a static library are registered only when referenced.
static void LadeKundensymbole()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits at file
    // scope.
    Q_INIT_RESOURCE(kundensymbole);
}

namespace {

const Tabellenschema& schema()
{
    // Every column index and field size in this window is taken from this one schema.
    return Tabellenschema::KDaten();
}

} // namespace

// Order matters here. setupUi must run before anything binds ui widgets. The form must exist
// before the grids and navigators are bound to it. The data set is attached only after all signal
// connections, so the model reset that opening causes reaches them.
TfrmKunden::TfrmKunden(Dienste& dienste, QWidget* eltern)
    : QMainWindow(eltern, Qt::Window)
    , ui(std::make_unique<Ui::TfrmKunden>())
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
{
    LadeKundensymbole();
    ui->setupUi(this);
    m_TKDaten.setObjectName(u"TKDaten"_s);
    m_DSKDaten.setObjectName(u"DSKDaten"_s);

    richteFormularEin();
    richteGitterEin(ui->Kundengitter);
    richteGitterEin(ui->Suchgitter);
    // All three navigators drive the same source, so moving in one moves the others and the grids.
    for (Datennavigator* navigator : {ui->NavigatorEingabe, ui->NavigatorTabelle, ui->NavigatorSuchen})
        m_formular->bindeNavigator(navigator);
    // Only insert and edit on the input page's navigator move the focus to eNamen; other buttons
    // leave the focus where it is.
    connect(ui->NavigatorEingabe, &Datennavigator::ausgefuehrt, this, [this](Datennavigator::Knopf k) {
        if (k == Datennavigator::Knopf::Einfuegen || k == Datennavigator::Knopf::Bearbeiten)
            ui->eNamen->setFocus();
    });

    // A search key longer than its field could never be found.
    const std::pair<QLineEdit*, KDatenSpalte::Spalte> suchfelder[] = {
        {ui->SName, KDatenSpalte::Name},
        {ui->SVorname, KDatenSpalte::Vorname},
        {ui->SPLZ, KDatenSpalte::PLZ},
        {ui->SWohnort, KDatenSpalte::Wohnort},
    };
    for (const auto& [feld, spalte] : suchfelder)
        BegrenzeFeldlaenge(feld, schema().felder[spalte].groesse);
    connect(ui->SName, &QLineEdit::textChanged, this, &TfrmKunden::SNameChange);
    connect(ui->SVorname, &QLineEdit::textChanged, this, &TfrmKunden::SVornameChange);
    connect(ui->SPLZ, &QLineEdit::textChanged, this, &TfrmKunden::SPLZChange);
    connect(ui->SWohnort, &QLineEdit::textChanged, this, &TfrmKunden::SWohnortChange);
    // Kept for zeigeNichtModal, which arms it with bisFensterAktiv after activating the window.
    m_tastenumleitung = new Tastenumleitung(ui->SName);

    connect(ui->Action_Beenden, &QAction::triggered, this, &QWidget::close);
    connect(ui->Action_Daten_einlesen, &QAction::triggered, this, &TfrmKunden::Action_Daten_einlesenExecute);
    // Errors the data source reports appear as error messages of this window.
    connect(&m_DSKDaten, &Datenquelle::fehler, this, [this](const QString& text) { m_meldungen.fehler(text); });
    // The record number stays hidden: a reset of the model (opening the
    // records) shows every column again.
    connect(m_DSKDaten.modell(), &QAbstractItemModel::modelReset, this, [this] {
        for (QTableView* gitter : {ui->Kundengitter, ui->Suchgitter})
            gitter->setColumnHidden(KDatenSpalte::Zaehler, true);
    });
    // After a page switch only the visible grid is sized, because passeGitterspaltenAn works from
    // the viewport height.
    connect(ui->TabbedNotebook1, &QTabWidget::currentChanged, this, [this] {
        for (QTableView* gitter : {ui->Kundengitter, ui->Suchgitter})
            if (gitter->isVisible())
                passeGitterspaltenAn(gitter);
    });

    m_DSKDaten.setzeDatenmenge(&m_TKDaten);
    try {
        oeffneTabelle();
    } catch (const Tabellenfehler& fehler) {
        // Also a locked table: the command reports the cause when it is used.
        m_dienste.meldeNichtGeoeffnet(m_meldungen, fehler, schema().dateiname);
    }
}

TfrmKunden::~TfrmKunden()
{
    // The views go before the records they show.
    m_DSKDaten.setzeDatenmenge(nullptr);
}

void TfrmKunden::richteFormularEin()
{
    // The form is a child of the window, so Qt deletes it together with the window.
    m_formular = new Datenformular(m_DSKDaten, schema(), m_meldungen, this);
    const std::pair<QWidget*, KDatenSpalte::Spalte> felder[] = {
        {ui->eNamen, KDatenSpalte::Name},
        {ui->Radio_Fahrstil, KDatenSpalte::Fahrstil},
        {ui->Radio_Geschlecht, KDatenSpalte::Geschlecht},
        {ui->Radio_Rahmen, KDatenSpalte::Rahmen},
        {ui->eKoerpergroesse, KDatenSpalte::Koerpergroesse},
        {ui->eArmlaenge, KDatenSpalte::Armlaenge},
        {ui->eInnenbeinlaenge, KDatenSpalte::Innenbeinlaenge},
        {ui->eRumpflaenge, KDatenSpalte::Rumpflaenge},
        {ui->eSchulterbreite, KDatenSpalte::Schulterbreite},
        {ui->eOberschenkellaenge, KDatenSpalte::Oberschlaenge},
        {ui->eUnterschenkellaenge, KDatenSpalte::Unterschlaenge},
        {ui->eUnterarmlaenge, KDatenSpalte::Unterarmlaenge},
        {ui->eName, KDatenSpalte::Namen},
        {ui->eVorname, KDatenSpalte::Vorname},
        {ui->eStrasse, KDatenSpalte::Strasse},
        {ui->ePLZ, KDatenSpalte::PLZ},
        {ui->eWohnort, KDatenSpalte::Wohnort},
        {ui->eTelefon, KDatenSpalte::Telefon},
        {ui->eTelefax, KDatenSpalte::Telefax},
        {ui->eEmail, KDatenSpalte::Email},
        {ui->Bemerkung, KDatenSpalte::Bemerkung},
    };
    // m_steuerelemente maps each bound column to its control. Columns not listed here keep a null
    // entry, which steuerelement and the grid delegate factory read as such.
    for (const auto& [feld, spalte] : felder) {
        m_formular->binde(feld, spalte);
        m_steuerelemente[spalte] = feld;
    }
}

void TfrmKunden::richteGitterEin(QTableView* gitter)
{
    // The code columns offer the items of the form's radio groups.
    m_formular->bindeGitter(gitter, [this](QTableView* g, const Felddefinition&, int spalte) -> Zellendelegat* {
        // Only columns bound to a TRadiogruppe get a delegate with that group's items and column
        // count. For any other column, including a null entry where qobject_cast yields null, the
        // factory returns null.
        if (const auto* gruppe = qobject_cast<TRadiogruppe*>(m_steuerelemente[static_cast<std::size_t>(spalte)]))
            return new RadiogruppenDelegat(g, gruppe->items(), gruppe->spalten());
        return nullptr;
    });
}

void TfrmKunden::passeGitterspaltenAn(QTableView* gitter)
{
    // Before the table is open the model has no columns and there is nothing to size.
    if (gitter->model()->columnCount() == 0)
        return;
    QHeaderView* kopf = gitter->horizontalHeader();
    // Only the rows on view are measured: a shop may keep a million customers.
    const int zeilenhoehe = std::max(1, gitter->verticalHeader()->defaultSectionSize());
    // The precision is the number of rows that fit on view, rounded up. Example: a 300 px viewport
    // with 30 px rows gives 10, and 310 px gives 11. A 0 px viewport still gives 1.
    kopf->setResizeContentsPrecision(std::max(1, (gitter->viewport()->height() + zeilenhoehe - 1) / zeilenhoehe));
    // Each column is capped at 40 average character widths, so one long text column cannot push
    // the others out of view.
    const int hoechstens = gitter->fontMetrics().averageCharWidth() * 40;
    for (int s = 0; s < kopf->count(); ++s) {
        if (gitter->isColumnHidden(s))
            continue;
        gitter->resizeColumnToContents(s);
        if (kopf->sectionSize(s) > hoechstens)
            kopf->resizeSection(s, hoechstens);
    }
}

void TfrmKunden::setzeHauptfenster(TfrmVELOKA* haupt)
{
    m_haupt = haupt;
}

void TfrmKunden::oeffneTabelle()
{
    // The table is opened once; later calls do nothing while the set is open.
    if (m_TKDaten.istOffen())
        return;
    // The customer table lies in the data directory itself (or on the server), not behind the alias.
    if (!m_tabelle)
        m_tabelle = m_dienste.oeffneTabelle(schema().dateiname);
    m_TKDaten.oeffneTabelle(m_tabelle);
    // Every search field switches the order on its first key; read them now.
    m_TKDaten.bereiteIndizesVor();
    for (QTableView* gitter : {ui->Kundengitter, ui->Suchgitter})
        if (gitter->isVisible())
            passeGitterspaltenAn(gitter);
}

void TfrmKunden::uebernehmeEingaben()
{
    m_formular->uebernehmeEingaben();
}

void TfrmKunden::zeigeNichtModal()
{
    // Opened again, or brought to the front after a day behind the main
    // window: what other workstations posted meanwhile comes in.
    if (m_TKDaten.istOffen()) {
        try {
            // A failed refresh is reported, and the window is still shown.
            m_TKDaten.auffrischen();
        } catch (const Tabellenfehler& fehler) {
            m_meldungen.fehler(fehler.text());
        }
    }
    // Each call starts on the search page.
    ui->TabbedNotebook1->setCurrentWidget(ui->Suchen);
    // Only the minimized flag is cleared, so a maximized window stays maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // Taken when the window becomes active; a new search replaces the last one.
    ui->SName->setFocus(Qt::OtherFocusReason);
    ui->SName->selectAll();
    activateWindow();
    m_tastenumleitung->bisFensterAktiv();
}

void TfrmKunden::showEvent(QShowEvent* ereignis)
{
    // Centering happens once, on the first show the program itself requests. Spontaneous show
    // events from the window system do not count.
    if (m_ersteAnzeige && !ereignis->spontaneous()) {
        m_ersteAnzeige = false;
        if (const QScreen* bildschirm = screen()) {
            QRect lage = frameGeometry();
            lage.moveCenter(bildschirm->availableGeometry().center());
            move(lage.topLeft());
        }
    }
    QMainWindow::showEvent(ereignis);
    // Visible grids are resized on every show, after the base handler has run.
    for (QTableView* gitter : {ui->Kundengitter, ui->Suchgitter})
        if (gitter->isVisible())
            passeGitterspaltenAn(gitter);
}

void TfrmKunden::closeEvent(QCloseEvent* ereignis)
{
    // Closing only hides the window; what was typed is posted, not lost.
    if (m_TKDaten.istOffen()) {
        // Edits still held in the form or an open grid cell go into the record before it is saved.
        uebernehmeEingaben();
        // AmBefehlsrand reports a failed save through m_meldungen, and its result is not checked,
        // so the close goes on regardless.
        AmBefehlsrand(m_meldungen, [this] { m_TKDaten.speichern(); });
    }
    QMainWindow::closeEvent(ereignis);
}

// ---------------------------------------------------------------------------
// Search as you type

void TfrmKunden::sucheSchrittweise(const QString& index, const QString& text)
{
    // Without the table there is nothing to find; that was reported when the window was made.
    if (!m_TKDaten.istOffen())
        return;
    // Each keystroke sets its field's index and searches with the field's whole current text. Any
    // failure is reported as a message, not thrown.
    AmBefehlsrand(m_meldungen, [&] {
        m_TKDaten.setzeIndex(index);
        m_TKDaten.sucheNaechsten(text);
    });
}

void TfrmKunden::SNameChange()
{
    sucheSchrittweise(u"iName"_s, ui->SName->text());
}

void TfrmKunden::SVornameChange()
{
    sucheSchrittweise(u"iVorname"_s, ui->SVorname->text());
}

void TfrmKunden::SPLZChange()
{
    sucheSchrittweise(u"iPLZ"_s, ui->SPLZ->text());
}

void TfrmKunden::SWohnortChange()
{
    sucheSchrittweise(u"iWohnort"_s, ui->SWohnort->text());
}

// ---------------------------------------------------------------------------
// "&Daten einlesen"

Kundenabgleich::Kundensatz TfrmKunden::aktuellerSatz() const
{
    Kundenabgleich::Kundensatz satz;
    // Without an open table or a current row, the record is returned as it was constructed.
    const int zeile = m_TKDaten.istOffen() ? m_TKDaten.aktuelleZeile() : -1;
    if (zeile >= 0)
        for (int s = 0; s < KDatenSpalte::Anzahl; ++s)
            satz[static_cast<std::size_t>(s)] = m_TKDaten.wertIn(zeile, s).toString();
    return satz;
}

void TfrmKunden::Action_Daten_einlesenExecute()
{
    // Without a main window to fill, the command does nothing.
    if (!m_haupt)
        return;
    uebernehmeEingaben();
    Kundenabgleich::Kundensatz satz;
    // A failure while reading the record has already been reported by AmBefehlsrand, and the
    // command ends.
    if (!AmBefehlsrand(m_meldungen, [&] { satz = aktuellerSatz(); }))
        return;
    // Only the first empty required field is reported, and its control gets the focus.
    if (const Kundenabgleich::Pflichtfeld* leer = Kundenabgleich::ErstesLeeresFeld(satz)) {
        m_meldungen.information(leer->meldung);
        // The control takes the focus only on its page.
        ui->TabbedNotebook1->setCurrentWidget(ui->Eingabe);
        m_steuerelemente[static_cast<std::size_t>(leer->spalte)]->setFocus(Qt::OtherFocusReason);
        return;
    }

    Wartezeiger warten;
    // The main window's current rider data go in. The entries read are written back before any
    // error is checked, so values read before a failing field are kept.
    const Kundenabgleich::Einlesung einlesung = Kundenabgleich::Einlesen(satz, m_haupt->fahrerdaten());
    m_haupt->setzeFahrerdaten(einlesung.eintraege);
    // The busy cursor ends here, before any error message appears.
    warten.ende();
    if (einlesung.fehlerfeld)
        m_meldungen.fehler(einlesung.fehler);
    // The kind chosen now, also when a code before it stopped the reading.
    m_haupt->zeigeZeichnung();
}

// ---------------------------------------------------------------------------
// Controls

QAction* TfrmKunden::Action_Beenden() const
{
    return ui->Action_Beenden;
}

QAction* TfrmKunden::Action_Daten_einlesen() const
{
    return ui->Action_Daten_einlesen;
}

QAction* TfrmKunden::action_Kundenstammblatt() const
{
    return ui->action_Kundenstammblatt;
}

QTabWidget* TfrmKunden::TabbedNotebook1() const
{
    return ui->TabbedNotebook1;
}

Datennavigator* TfrmKunden::NavigatorEingabe() const
{
    return ui->NavigatorEingabe;
}

Datennavigator* TfrmKunden::NavigatorTabelle() const
{
    return ui->NavigatorTabelle;
}

Datennavigator* TfrmKunden::NavigatorSuchen() const
{
    return ui->NavigatorSuchen;
}

QTableView* TfrmKunden::Kundengitter() const
{
    return ui->Kundengitter;
}

QTableView* TfrmKunden::Suchgitter() const
{
    return ui->Suchgitter;
}

QLineEdit* TfrmKunden::SName() const
{
    return ui->SName;
}

QLineEdit* TfrmKunden::SVorname() const
{
    return ui->SVorname;
}

QLineEdit* TfrmKunden::SPLZ() const
{
    return ui->SPLZ;
}

QLineEdit* TfrmKunden::SWohnort() const
{
    return ui->SWohnort;
}

// A column outside 0..Anzahl-1, or one without a bound control, yields null.
QWidget* TfrmKunden::steuerelement(KDatenSpalte::Spalte spalte) const
{
    return spalte >= 0 && spalte < KDatenSpalte::Anzahl ? m_steuerelemente[static_cast<std::size_t>(spalte)] : nullptr;
}
