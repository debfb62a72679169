/*
 * Builds and runs the main window of a frame-size calculator. The constructor runs the set-up
 * steps in a fixed order: colours, the scrolling left column, commands and shortcuts, the round
 * application menu, the measurement fields, the result panel, the status bar and the form storage,
 * and then the drawing. eventFilter passes focus changes in entry fields to betreteFeld and
 * verlasseFeld. These recolour the field, hide help panels and range-check the value; a failed
 * check posts its message and the return of focus through a zero-delay timer, with m_rueckFeld
 * marking the pending return. berechne_Rahmen reads the rider data, converts the stored parameters
 * for the chosen frame kind and riding style, and writes each result into its label.
 * m_berechnetMit keeps those parameters so pruefeErgebnisstand can mark the results as outdated,
 * and any change to a measurement or the frame kind resets the result labels to their units.
 */
#include "main_window/frmveloka.h"

#include "ui_frmveloka.h"

#include "calc/rahmengeometrie.h"
#include "calc/zahltext.h"
#include "main_window/bandtastatur.h"
#include "main_window/messeingabe.h"
#include "platform/befehlsgruppe.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/farbtext.h"
#include "platform/formularspeicher.h"
#include "platform/kategoriepanel.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "platform/svgansicht.h"
#include "platform/wartezeiger.h"
#include "settings/record/berechnungseingabe.h"
#include "settings/record/berechnungsparameter.h"
#include "settings/record/oberflaeche.h"

#include <QFile>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Background of the left column, its scrolled viewport and the result panel. It is also the colour
// each coloured label starts with, and the default for colour keys whose control this window
// lacks.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
// Starting base and text colours of the entry fields; the appearance settings replace the base
// colour on each focus change.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);


// The application menu: an entry shows its own tip where it has one, otherwise
// the command's hint; commands without a hint show no tip at all.
class TAnwendungsmenue final : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // Only tool-tip events are handled here; every other event goes to QMenu unchanged.
    bool event(QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::ToolTip) {
            // A ToolTip event is always delivered as a QHelpEvent, so the static cast matches the
            // event's real type.
            auto* hilfe = static_cast<QHelpEvent*>(ereignis);
            QAction* eintrag = actionAt(hilfe->pos());
            QString tipp;
            if (eintrag) {
                // Submenu entries carry "menuTipp", set in richteMenueEin; plain commands normally
                // lack it and give an empty string.
                tipp = eintrag->property("menuTipp").toString();
                // QAction::toolTip falls back to the caption when no tip is set, so a non-empty
                // status tip is the test that the command has a real hint; without it the caption
                // would pop up as a tip.
                if (tipp.isEmpty() && !eintrag->statusTip().isEmpty())
                    tipp = eintrag->toolTip();
            }
            // Hiding explicitly removes a tip left over from the entry hovered before. Passing the
            // entry's geometry keeps a tip only while the pointer stays inside that entry.
            if (tipp.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(hilfe->globalPos(), tipp, this, actionGeometry(eintrag));
            // Returning true marks the event as handled, so QMenu does not show a tip of its own
            // as well.
            return true;
        }
        return QMenu::event(ereignis);
    }
};

// The 99 controls whose background colour is kept in section "Einstellungen".
const QStringList& FarbSteuerelemente()
{
    // Function-local static, built once on first call and then shared. A name with no matching
    // child is skipped in richteFarbenEin, and richteFormularspeicherEin gives it a
    // carried-through value instead.
    static const QStringList namen{
        u"Arml"_s,      u"BLabel1"_s,    u"BLabel12"_s,   u"BLabel14"_s,     u"BLabel24"_s,    u"BLabel25"_s,
        u"BLabel17"_s,  u"BLabel26"_s,   u"BLabel27"_s,   u"BLabel28"_s,     u"BLabel29"_s,    u"BLabel30"_s,
        u"BLabel31"_s,  u"BLabel32"_s,   u"BLabel33"_s,   u"BLabel34"_s,     u"BLabel35"_s,    u"BLabel37"_s,
        u"BLabel38"_s,  u"BLabel39"_s,   u"BLabel40"_s,   u"BLabel41"_s,     u"BLabel42"_s,    u"BLabel43"_s,
        u"BLabel44"_s,  u"BLabel45"_s,   u"BLabel46"_s,   u"BLabel47"_s,     u"BLabel48"_s,    u"BLabelWb"_s,
        u"e_l_ol"_s,    u"e_l_rh"_s,     u"e_l_sl"_s,     u"Fahrstil"_s,     u"Geschlecht"_s,  u"Innenbeinl"_s,
        u"Koerperl"_s,  u"L_b"_s,        u"l_b_erg"_s,    u"l_c"_s,          u"l_c_erg"_s,     u"l_d"_s,
        u"l_d_erg"_s,   u"l_f_erg"_s,    u"L_hl"_s,       u"l_hl_erg"_s,     u"l_ol"_s,        u"l_ol_erg"_s,
        u"l_rh"_s,      u"l_rh_erg"_s,   u"l_rl"_s,       u"l_rl_erg"_s,     u"l_rl1"_s,       u"l_rl1_erg"_s,
        u"L_Rst"_s,     u"l_Rst_erg"_s,  u"l_sh"_s,       u"l_sl"_s,         u"l_sl_erg"_s,    u"L_vl"_s,
        u"l_vl_erg"_s,  u"l_vorbau"_s,   u"Label10"_s,    u"Label11"_s,      u"Label12"_s,     u"Label14"_s,
        u"Label15"_s,   u"Label16"_s,    u"Label18"_s,    u"Label19"_s,      u"Label2"_s,      u"Label20"_s,
        u"Label23"_s,   u"Label3"_s,     u"Label36"_s,    u"Label4"_s,       u"Label5"_s,      u"Label6"_s,
        u"Label7"_s,    u"Label8"_s,     u"Label9"_s,     u"Lf"_s,           u"Namen"_s,       u"Oberschenkel"_s,
        u"Rahmen"_s,    u"Rumpfl"_s,     u"Schulterl"_s,  u"Unterarml"_s,    u"Unterschenkel"_s, u"W_a"_s,
        u"W_a_erg"_s,   u"W_b"_s,        u"W_b_erg"_s,    u"W_d"_s,          u"W_d_erg"_s,     u"W_e"_s,
        u"W_e_erg"_s,   u"W_g"_s,        u"W_g_erg"_s,
    };
    return namen;
}

// Captions of the entry area (text colour "SchriftfarbeBezeichnung").
const QStringList& Bezeichnungen()
{
    // A name with no matching child is skipped silently in faerbeEin.
    static const QStringList namen{
        u"Fahrstil"_s, u"Geschlecht"_s, u"Rahmen"_s,  u"Label23"_s, u"Label2"_s,  u"Label3"_s,  u"Label5"_s,
        u"Label4"_s,   u"Label18"_s,    u"Label19"_s, u"Label6"_s,  u"Label7"_s,  u"Label12"_s, u"Label15"_s,
        u"Label14"_s,  u"Label16"_s,    u"Label8"_s,  u"Label9"_s,  u"Label10"_s, u"Label11"_s,
    };
    return namen;
}

// Every label of the result panel (text colour "SchriftfarbeberechneteFelder").
const QStringList& Ergebnisbeschriftungen()
{
    // This list and Bezeichnungen share no name, so the order of the two faerbeEin calls never
    // matters.
    static const QStringList namen{
        u"BLabel1"_s,  u"BLabel24"_s, u"BLabel25"_s, u"BLabel26"_s, u"BLabel27"_s, u"BLabel12"_s, u"BLabel28"_s,
        u"BLabel29"_s, u"BLabel14"_s, u"BLabel30"_s, u"BLabel31"_s, u"BLabel32"_s, u"BLabel33"_s, u"BLabel48"_s,
        u"BLabel17"_s, u"BLabel34"_s, u"BLabel35"_s, u"Label36"_s,  u"BLabel37"_s, u"BLabelWb"_s, u"BLabel38"_s,
        u"BLabel39"_s, u"BLabel40"_s, u"BLabel41"_s, u"BLabel42"_s, u"BLabel43"_s, u"BLabel44"_s, u"BLabel45"_s,
        u"BLabel46"_s, u"BLabel47"_s, u"l_rh"_s,     u"l_sh"_s,     u"l_ol"_s,     u"l_rl"_s,     u"l_rl1"_s,
        u"l_sl"_s,     u"l_d"_s,      u"l_c"_s,      u"Lf"_s,       u"L_b"_s,      u"L_vl"_s,     u"L_hl"_s,
        u"L_Rst"_s,    u"l_vorbau"_s, u"W_a"_s,      u"W_b"_s,      u"W_d"_s,      u"W_g"_s,      u"W_e"_s,
    };
    return namen;
}

QString alsText(std::string_view text)
{
    // Passing the length explicitly means the view need not end in a terminator.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string alsStd(const QString& text)
{
    // Qt encodes the result as UTF-8, so alsStd and alsText round-trip each other.
    return text.toStdString();
}

// The colour a control shows as its own background: the base of an edit, the
// window colour of anything else.
QPalette::ColorRole hintergrundrolle(const QWidget* w)
{
    // A line edit paints its own background from Base. Other widgets only show the Window colour
    // when auto-fill is on.
    return qobject_cast<const QLineEdit*>(w) ? QPalette::Base : QPalette::Window;
}

void setzeHintergrund(QWidget* w, const QColor& farbe)
{
    const QPalette::ColorRole rolle = hintergrundrolle(w);
    // Skips the palette change when nothing would change. For an edit, the Base colour alone
    // decides this; for another widget, the colour also needs auto-fill already on to be visible.
    // This spares a palette change on every focus change.
    if (w->palette().color(rolle) == farbe && (rolle == QPalette::Base || w->autoFillBackground()))
        return;
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
    // Without auto-fill, a label or group would not paint its Window colour at all.
    if (rolle == QPalette::Window)
        w->setAutoFillBackground(true);
}

void setzeSchriftfarbe(QWidget* w, const QColor& farbe)
{
    // All three text roles are set, so whichever role the widget's style draws its text with gets
    // the colour.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    p.setColor(QPalette::ButtonText, farbe);
    p.setColor(QPalette::Text, farbe);
    w->setPalette(p);
}

} // namespace

TfrmVELOKA::TfrmVELOKA(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* eltern)
    : QMainWindow(eltern)
    , ui(std::make_unique<Ui::TfrmVELOKA>())
    , m_dienste(dienste)
    , m_einstellungen(dienste.einstellungen())
    , m_parameter(parameter)
    , m_meldungen(dienste.meldungen(), this)
{
    // Resources compiled into a static library are only there once referenced.
#ifdef VELOKA_HAT_ZEICHNUNGEN
    Q_INIT_RESOURCE(zeichnungen);
#endif
#ifdef VELOKA_HAT_MESSPUNKTE
    Q_INIT_RESOURCE(messpunkte);
#endif
    // Must come first, because every later step reaches the widgets through ui or findChild.
    ui->setupUi(this);

    // The order counts. The colours must be in place before richteFormularspeicherEin registers
    // the controls, so the storage takes the panel colour as each label's own.
    richteFarbenEin();
    richteFlaechenEin();
    richteBefehleEin();
    richteMenueEin();
    richteEingabenEin();
    richteErgebnispanelEin();
    richteStatuszeileEin();
    richteFormularspeicherEin();
    // Shows the drawing for the frame kind the form starts with. With no kind chosen, the drawings
    // keep their visibility from the form.
    zeigeZeichnung();
}

// Defined here, where Ui::TfrmVELOKA is a complete type, so the unique_ptr can delete it.
TfrmVELOKA::~TfrmVELOKA() = default;

// ---------------------------------------------------------------------------
// Set-up

void TfrmVELOKA::richteFarbenEin()
{
    // The scroll area's viewport is coloured besides the panel it holds, because the viewport's
    // own background shows wherever the panel does not fill it.
    for (QWidget* flaeche : {static_cast<QWidget*>(ui->Panel_Gruppe), ui->Panel_Gruppe_Rollbereich->viewport(),
                             static_cast<QWidget*>(ui->Ergebnispanel)}) {
        QPalette p = flaeche->palette();
        p.setColor(QPalette::Window, kSkyBlue);
        flaeche->setPalette(p);
        flaeche->setAutoFillBackground(true);
    }
    // Panel3 alone gets a white background.
    QPalette weiss = ui->Panel3->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    ui->Panel3->setPalette(weiss);
    ui->Panel3->setAutoFillBackground(true);

    // The entry fields start yellow with teal text.
    for (QLineEdit* feld : ui->Inhalt_Personen->findChildren<QLineEdit*>()) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, kYellow);
        p.setColor(QPalette::Text, kTeal);
        feld->setPalette(p);
    }
    // Labels and groups carry the colour of the panel they lie on as their own,
    // so that it is what the form storage keeps for them.
    for (const QString& name : FarbSteuerelemente()) {
        QWidget* w = findChild<QWidget*>(name);
        // Line edits are left out: what they show is their Base colour, which keeps the yellow set
        // above. Auto-fill stays off here, so each label goes on showing the same-coloured panel
        // behind it.
        if (!w || qobject_cast<QLineEdit*>(w))
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, kSkyBlue);
        w->setPalette(p);
    }

    // The plain QToolButton rules apply to every tool button in the ribbon. The rules naming
    // AdvShapeButton1 and tbRibbonHilfe override them through their higher specificity. The
    // menu-indicator rule removes the arrow from the round menu button.
    ui->Menueband->setStyleSheet(uR"(
        QFrame#Menueband { background: #dfe9f5; border-bottom: 1px solid #9fb6d4; }
        QToolButton#AdvShapeButton1 { color: #1f447a; font-weight: bold; font-size: 15px; border: 1px solid #1b3a66;
                                      border-radius: 14px;
                                      background: qradialgradient(cx:0.35, cy:0.3, radius:0.9, fx:0.35, fy:0.3,
                                                                  stop:0 #ffffff, stop:0.55 #dbe8f8, stop:1 #8fb2df); }
        QToolButton#AdvShapeButton1:hover { background: qradialgradient(cx:0.35, cy:0.3, radius:0.9, fx:0.35, fy:0.3,
                                                                        stop:0 #ffffff, stop:0.55 #fff2c8, stop:1 #f2c25a); }
        QToolButton#AdvShapeButton1::menu-indicator { image: none; width: 0px; }
        QToolButton#tbRibbonHilfe { color: #1f447a; font-weight: bold; border: 1px solid transparent;
                                    border-radius: 10px; min-width: 20px; min-height: 20px; }
        QToolButton#tbRibbonHilfe:hover { border-color: #e3c36a; background: #fff2c8; }
        QTabWidget#ToolBarHaupt::pane { border: none; border-top: 1px solid #9fb6d4;
            background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdff, stop:1 #dde8f5); }
        QTabWidget#ToolBarHaupt QTabBar::tab { padding: 4px 16px; margin-left: 2px; color: #1f3b63;
            border: 1px solid transparent; border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px; }
        QTabWidget#ToolBarHaupt QTabBar::tab:selected { background: #fbfdff; border-color: #9fb6d4; }
        QTabWidget#ToolBarHaupt QTabBar::tab:hover:!selected { background: #eef4fb; }
        QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px 4px; color: #1f2f45; }
        QToolButton:hover { border-color: #e3c36a; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
            stop:0 #fff9e3, stop:1 #ffe59a); }
        QToolButton:pressed { background: #f7c95c; }
        QCheckBox { color: #1f2f45; }
    )"_s);
}

void TfrmVELOKA::richteFlaechenEin()
{
    // The system's title bar carries the caption; the round menu button and the
    // help button sit at the two ends of the page tabs.
    ui->ToolBarHaupt->setCornerWidget(ui->AdvShapeButton1, Qt::TopLeftCorner);
    ui->ToolBarHaupt->setCornerWidget(ui->tbRibbonHilfe, Qt::TopRightCorner);

    // On a low screen the left column scrolls; it keeps its width and the scroll
    // bar comes beside it only while it is needed.
    QScrollArea* spalte = ui->Panel_Gruppe_Rollbereich;
    // rangeChanged fires whenever the content or the viewport height changes; a maximum above zero
    // means the bar is needed.
    QScrollBar* leiste = spalte->verticalScrollBar();
    // For example, a panel minimum of 300 and a scroll-bar extent of 17 give a fixed width of 317
    // while scrolling is needed and 300 otherwise. The check spares setFixedWidth when the width
    // is already right.
    const auto passeBreiteAn = [this, spalte, leiste] {
        const int breite = ui->Panel_Gruppe->minimumWidth()
            + (leiste->maximum() > 0 ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, leiste) : 0);
        if (spalte->minimumWidth() != breite || spalte->maximumWidth() != breite)
            spalte->setFixedWidth(breite);
    };
    connect(leiste, &QScrollBar::rangeChanged, this, passeBreiteAn);
    // Runs once now, so the width is right before any range change arrives.
    passeBreiteAn();
}

void TfrmVELOKA::richteBefehleEin()
{
    // Only named actions that are direct children are taken. The icon path is built from the
    // object name, and a missing file leaves the icon as it is. Adding the action to the window
    // makes its shortcut work while the window is active, even when no visible widget shows the
    // action.
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->objectName().isEmpty())
            continue;
        const QString symbol = u":/symbole/"_s + a->objectName() + u".svg"_s;
        if (QFile::exists(symbol))
            a->setIcon(QIcon(symbol));
        addAction(a);
    }

    // The letter marked in a command's caption is its shortcut with Alt, on
    // whichever ribbon page the command sits; commands without a marked letter,
    // and "Rahmen &Datenbank" whose D is the one of "&Drucken", have theirs
    // in the form. A button that carries the same letter (btnBerechne) leaves
    // it to the command, or the key would be ambiguous and do nothing.
    QList<QAction*> befehle;
    for (QAction* a : actions()) {
        // mnemonic gives Alt plus the letter marked with &: "&Drucken" gives Alt+D, and a caption
        // without a marked letter gives an empty sequence. A shortcut already set in the form is
        // kept.
        const QKeySequence buchstabe = QKeySequence::mnemonic(a->text());
        if (!buchstabe.isEmpty() && a->shortcut().isEmpty())
            a->setShortcut(buchstabe);
        // befehle gets every action with any shortcut, whether it came from the form or from its
        // mnemonic.
        if (!a->shortcut().isEmpty())
            befehle.append(a);
    }
    // Only buttons whose shortcut equals a command's lose it; buttons without a shortcut are
    // untouched.
    for (QAbstractButton* knopf : findChildren<QAbstractButton*>())
        for (QAction* a : std::as_const(befehle))
            if (!knopf->shortcut().isEmpty() && knopf->shortcut() == a->shortcut())
                knopf->setShortcut(QKeySequence());
    m_bandtastatur = new TBandtastatur(this, ui->ToolBarHaupt, befehle);

    // Each large button of the ribbon names its command in the property "aktion".
    for (QToolButton* knopf : ui->ToolBarHaupt->findChildren<QToolButton*>()) {
        // A button without the property gives an empty name, and aktion returns null for that, so
        // such a button is left alone.
        const QString name = knopf->property("aktion").toString();
        if (QAction* a = aktion(name)) {
            // The default action gives the button the action's caption, icon and enabled state,
            // and its click triggers the action. NoFocus means a click on the ribbon does not take
            // the focus, so the entered field is not left.
            knopf->setDefaultAction(a);
            knopf->setFocusPolicy(Qt::NoFocus);
        }
    }

    // The calculation runs only through the action. btnBerechne triggers it, so the button, the
    // menu entry and the shortcut all take one path.
    connect(ui->btnBerechnen, &QAction::triggered, this, &TfrmVELOKA::berechne_Rahmen);
    connect(ui->btnBerechne, &QPushButton::clicked, ui->btnBerechnen, &QAction::trigger);
    connect(ui->btnLeeren, &QPushButton::clicked, this, &TfrmVELOKA::btnLeerenClick);
    connect(ui->Beenden, &QAction::triggered, this, &QWidget::close);
    connect(ui->tbRibbonHilfe, &QToolButton::clicked, ui->Hilfe, &QAction::trigger);

    // The check box on the ribbon and the command are one option.
    connect(ui->chkDruckvorschau, &QCheckBox::clicked, ui->optDruckvorschau, [this](bool an) {
        // The action is triggered only when its state differs from the box. Triggering, rather
        // than setChecked, runs the action's triggered handlers as a menu click would.
        if (ui->optDruckvorschau->isChecked() != an)
            ui->optDruckvorschau->trigger();
    });
    connect(ui->optDruckvorschau, &QAction::toggled, ui->chkDruckvorschau, &QCheckBox::setChecked);
    // Brings the box into line with the option's starting state; after this, toggled keeps the two
    // in step.
    ui->chkDruckvorschau->setChecked(ui->optDruckvorschau->isChecked());
}

void TfrmVELOKA::richteMenueEin()
{
    // Parented to the window, so it is deleted with it.
    m_menue = new TAnwendungsmenue(this);
    m_menue->setObjectName(u"Menu_Button"_s);
    m_menue->setToolTipsVisible(true);

    struct Gruppe {
        QString name;
        QString titel;
        QString tipp;
        QList<QAction*> eintraege;
    };
    // Each group becomes a submenu. Its tip goes into "menuTipp", which TAnwendungsmenue shows as
    // the tool tip, and into the status tip, which reaches the status bar through event.
    const QList<Gruppe> gruppen{
        {u"Menu_Daten"_s, u"&Daten"_s, u"Menü Daten wird geöffnet..."_s,
         {ui->btnBerechnen, ui->Rahmen_suchen_Action, ui->Action1, ui->Kunden_Datenbank_Action,
          ui->Druckvorschau_Action, ui->Action_Print}},
        {u"Menu_Datenblaetter"_s, u"Datenblätter"_s, u"Menü Datenblätter wird geöffnet..."_s,
         {ui->Action_Datenblatt_Standard, ui->Action_Datenblatt_Frau, ui->Action_Datenblatt_Mann}},
        {u"Menu_Einstellungen"_s, u"Einstellungen"_s, u"Menü Einstellungen wird geöffnet..."_s,
         {ui->Programm_Action, ui->Oberflaeche_Action}},
        {u"Menu_Hilfe"_s, u"Hilfe"_s, u"Menü Hilfe wird geöffnet..."_s, {ui->Hilfe, ui->Info_Ueber}},
    };
    for (const Gruppe& g : gruppen) {
        // The submenus are TAnwendungsmenue as well, so their entries follow the same tip rule.
        auto* untermenue = new TAnwendungsmenue(g.titel, m_menue);
        untermenue->setObjectName(g.name);
        untermenue->setToolTipsVisible(true);
        untermenue->addActions(g.eintraege);
        QAction* eintrag = untermenue->menuAction();
        eintrag->setProperty("menuTipp", g.tipp);
        eintrag->setStatusTip(g.tipp);
        m_menue->addMenu(untermenue);
    }
    m_menue->addSeparator();
    m_menue->addAction(ui->Beenden);

    ui->AdvShapeButton1->setMenu(m_menue);
}

void TfrmVELOKA::richteEingabenEin()
{
    // m_messfelder[i] is the field of Messfelder()[i]. messfeld and the customer-button checks
    // rely on this parallel order, and so does berechne_Rahmen through Messgroessen.
    for (std::size_t i = 0; i < Messfelder().size(); ++i) {
        QLineEdit* feld = findChild<QLineEdit*>(Messfelder()[i].name);
        Q_ASSERT(feld);
        m_messfelder[i] = feld;
        // The filter sends focus and mouse events to eventFilter. Mouse tracking makes MouseMove
        // arrive without a pressed button, so the status text changes on plain hovering.
        feld->installEventFilter(this);
        feld->setMouseTracking(true);
        RichteZahlenfeldEin(feld);
        // Every edit of a measurement resets the result labels, so the results on view never
        // belong to other measurements. The name field has no such link.
        connect(feld, &QLineEdit::textChanged, this, &TfrmVELOKA::leere_Eingabefelder);
    }
    ui->Namen->installEventFilter(this);
    ui->Namen->setMouseTracking(true);
    // Entering a measurement field scrolls its guidance into view through this connection.
    connect(this, &TfrmVELOKA::messfeldBetreten, this, &TfrmVELOKA::rolleZuMesspunkten);

    // Tab follows the page: frame kind, riding style, gender, then the name, the
    // measurements and the buttons. Of each radio group only the chosen item
    // takes Tab; the arrow keys move within the group.
    QList<QWidget*> kette;
    // The inner loop ends at the first index for which knopf returns null.
    for (TRadiogruppe* gruppe : {ui->Rahmen, ui->Fahrstil, ui->Geschlecht})
        for (int i = 0; gruppe->knopf(i); ++i)
            kette.append(gruppe->knopf(i));
    kette << ui->Namen;
    for (QLineEdit* feld : m_messfelder)
        kette << feld;
    kette << ui->btnBerechne << ui->btnLeeren << ui->btnDatenKunden;
    // Each widget is chained to the next, from the first radio button to btnDatenKunden.
    for (qsizetype i = 0; i + 1 < kette.size(); ++i)
        setTabOrder(kette[i], kette[i + 1]);

    // Results belong to one frame kind: another kind, chosen by the user or set
    // by code ("Leeren", a customer record), empties the panel and the drawing
    // follows. Passing through the group with Tab, or clicking the kind already
    // chosen, changes nothing, so the results stay.
    connect(ui->Rahmen, &TRadiogruppe::itemIndexChanged, this, [this] {
        // Resets the results first, then switches the drawing to the new kind.
        leere_Eingabefelder();
        zeigeZeichnung();
    });
}

void TfrmVELOKA::richteErgebnispanelEin()
{
    // The title becomes bold and 1.35 times as large, so 9 pt becomes 12.15 pt.
    QFont titel = ui->BLabel1->font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.35);
    ui->BLabel1->setFont(titel);

    // Figures in a fixed-width font line up under each other, right-aligned.
    QFont ziffern = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed font takes the window's point size, so the figures match the size of the captions.
    ziffern.setPointSizeF(font().pointSizeF());
    ziffern.setBold(true);
    const QFontMetrics fm(ziffern);
    // The width fits four integer digits, two decimals and the unit. Angles use the narrower
    // sample with the degree sign.
    const int breite = fm.horizontalAdvance(u"  0000.00 mm"_s);
    for (const ErgebnisBeschreibung& b : Ergebnisbeschreibungen()) {
        QLabel* label = wertLabel(b.ergebnis);
        label->setFont(ziffern);
        label->setMinimumWidth(b.winkel ? fm.horizontalAdvance(u" 000.00°"_s) : breite);
    }

    // These five labels keep their own font family and only become bold.
    QFont griechisch = ui->BLabel35->font();
    griechisch.setBold(true);
    for (QLabel* l : {ui->BLabel35, ui->BLabelWb, ui->BLabel40, ui->BLabel43, ui->BLabel46})
        l->setFont(griechisch);

    // One even row pitch for all results.
    const int zeilenhoehe = qMax(fm.height(), fontMetrics().height()) + 5;
    for (int i = 0; i < ui->Ergebnisraster->count(); ++i)
        if (QWidget* w = ui->Ergebnisraster->itemAt(i)->widget())
            w->setFixedHeight(zeilenhoehe);

    // The result line edits are never shown; zeigeErgebnis still writes values into them.
    for (QLineEdit* feld : ui->Ergebnispanel->findChildren<QLineEdit*>())
        feld->setVisible(false);

    for (QWidget* w : std::initializer_list<QWidget*>{ui->Kategorie_Allgemein, ui->Kategorie_Personen,
                                                     ui->Kategorie_Messpunkte, ui->Ergebnispanel, ui->Panel3,
                                                     ui->Seite_Daten}) {
        w->setMouseTracking(true);
        // With this filter, the pointer moving over these areas restores the standard status text
        // in eventFilter.
        w->installEventFilter(this);
    }
}

void TfrmVELOKA::richteStatuszeileEin()
{
    // Entry 0 is unused, because the first field stretches with factor 1. The other three sit on
    // the right at minimum widths of 150, 150 and 110.
    const int breiten[4] = {0, 150, 150, 110};
    for (int i = 0; i < 4; ++i) {
        auto* feld = new QLabel(ui->Statuszeile);
        feld->setObjectName(u"Statusfeld%1"_s.arg(i + 1));
        feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        feld->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            ui->Statuszeile->addWidget(feld, 1);
        else {
            feld->setMinimumWidth(breiten[i]);
            ui->Statuszeile->addPermanentWidget(feld);
        }
        m_statusfelder[i] = feld;
    }
    // At least 21 px high, or the font height plus 6 when that is more.
    ui->Statuszeile->setFixedHeight(qMax(21, fontMetrics().height() + 6));
    setzeStatustext(Standardstatustext());
}

// ---------------------------------------------------------------------------
// Accessors

QAction* TfrmVELOKA::aktion(const QString& name) const
{
    // An empty name would let findChild match the first child action of any name, so it is turned
    // away here.
    if (name.isEmpty())
        return nullptr;
    // Direct children only, the same set richteBefehleEin added to the window.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QAction* TfrmVELOKA::btnBerechnen() const { return ui->btnBerechnen; }
QAction* TfrmVELOKA::Rahmen_suchen_Action() const { return ui->Rahmen_suchen_Action; }
QAction* TfrmVELOKA::Action1() const { return ui->Action1; }
QAction* TfrmVELOKA::Kunden_Datenbank_Action() const { return ui->Kunden_Datenbank_Action; }
QAction* TfrmVELOKA::Action_Print() const { return ui->Action_Print; }
QAction* TfrmVELOKA::Druckvorschau_Action() const { return ui->Druckvorschau_Action; }
QAction* TfrmVELOKA::optDruckvorschau() const { return ui->optDruckvorschau; }
QAction* TfrmVELOKA::Action_Datenblatt_Standard() const { return ui->Action_Datenblatt_Standard; }
QAction* TfrmVELOKA::Action_Datenblatt_Frau() const { return ui->Action_Datenblatt_Frau; }
QAction* TfrmVELOKA::Action_Datenblatt_Mann() const { return ui->Action_Datenblatt_Mann; }
QAction* TfrmVELOKA::Programm_Action() const { return ui->Programm_Action; }
QAction* TfrmVELOKA::Oberflaeche_Action() const { return ui->Oberflaeche_Action; }
QAction* TfrmVELOKA::Hilfe() const { return ui->Hilfe; }
QAction* TfrmVELOKA::Info_Ueber() const { return ui->Info_Ueber; }
QAction* TfrmVELOKA::Beenden() const { return ui->Beenden; }
QMenu* TfrmVELOKA::Menu_Button() const { return m_menue; }

QLineEdit* TfrmVELOKA::Namen() const { return ui->Namen; }

QLineEdit* TfrmVELOKA::messfeld(const QString& name) const
{
    // A linear search over the descriptions; an unknown name gives null.
    for (std::size_t i = 0; i < Messfelder().size(); ++i)
        if (Messfelder()[i].name == name)
            return m_messfelder[i];
    return nullptr;
}

TRadiogruppe* TfrmVELOKA::Fahrstil() const { return ui->Fahrstil; }
TRadiogruppe* TfrmVELOKA::Geschlecht() const { return ui->Geschlecht; }
TRadiogruppe* TfrmVELOKA::Rahmen() const { return ui->Rahmen; }
QPushButton* TfrmVELOKA::btnDatenKunden() const { return ui->btnDatenKunden; }

QLabel* TfrmVELOKA::wertLabel(Ergebnis e) const
{
    // Callers use the result without a null check, so every result description must name an
    // existing label.
    return findChild<QLabel*>(alsText(Beschreibung(e).wertLabel));
}

QLineEdit* TfrmVELOKA::ergebnisfeld(Ergebnis e) const
{
    const std::string_view name = Beschreibung(e).ergebnisFeld;
    // An empty field name means the result has no hidden field; zeigeErgebnis then writes the
    // label only.
    return name.empty() ? nullptr : findChild<QLineEdit*>(alsText(name));
}

bool TfrmVELOKA::ohneErgebnis() const
{
    // Tests one result label for the bare unit text that leere_Eingabefelder writes into length
    // labels.
    return ui->l_rh->text() == u"mm"_s;
}

bool TfrmVELOKA::druckvorschau() const
{
    return ui->optDruckvorschau->isChecked();
}

TFahrerdaten TfrmVELOKA::fahrerdaten() const
{
    TFahrerdaten d;
    // Measurements are passed on as raw text; berechne_Rahmen converts them to numbers. A negative
    // index, which berechne_Rahmen tests for, means no item is chosen.
    d.Name = alsStd(ui->Namen->text());
    d.Fahrstil = ui->Fahrstil->itemIndex();
    d.Geschlecht = ui->Geschlecht->itemIndex();
    d.Rahmentyp = ui->Rahmen->itemIndex();
    d.Koerpergroesse = alsStd(ui->Koerperl->text());
    d.Armlaenge = alsStd(ui->Arml->text());
    d.Unterarmlaenge = alsStd(ui->Unterarml->text());
    d.Innenbeinlaenge = alsStd(ui->Innenbeinl->text());
    d.Oberschlaenge = alsStd(ui->Oberschenkel->text());
    d.Unterschlaenge = alsStd(ui->Unterschenkel->text());
    d.Rumpflaenge = alsStd(ui->Rumpfl->text());
    d.Schulterbreite = alsStd(ui->Schulterl->text());
    return d;
}

void TfrmVELOKA::setzeFahrerdaten(const TFahrerdaten& d)
{
    // Setting a different frame kind fires itemIndexChanged, and each changed measurement fires
    // textChanged, so loading a record also clears the results.
    ui->Namen->setText(alsText(d.Name));
    ui->Fahrstil->setItemIndex(d.Fahrstil);
    ui->Geschlecht->setItemIndex(d.Geschlecht);
    ui->Rahmen->setItemIndex(d.Rahmentyp);
    ui->Koerperl->setText(alsText(d.Koerpergroesse));
    ui->Arml->setText(alsText(d.Armlaenge));
    ui->Unterarml->setText(alsText(d.Unterarmlaenge));
    ui->Innenbeinl->setText(alsText(d.Innenbeinlaenge));
    ui->Oberschenkel->setText(alsText(d.Oberschlaenge));
    ui->Unterschenkel->setText(alsText(d.Unterschlaenge));
    ui->Rumpfl->setText(alsText(d.Rumpflaenge));
    ui->Schulterl->setText(alsText(d.Schulterbreite));
}

QString TfrmVELOKA::Standardstatustext()
{
    // Shown whenever the pointer is outside the entry fields and whenever a status tip is empty.
    return u"VELOKA Professionell © 2003-2026 VELOKA Fahrradtechnik"_s;
}

QString TfrmVELOKA::statustext() const
{
    return m_statusfelder[0]->text();
}

void TfrmVELOKA::setzeStatustext(const QString& text)
{
    // eventFilter calls this on every mouse move, so an unchanged text is not set again.
    if (m_statusfelder[0]->text() != text)
        m_statusfelder[0]->setText(text);
}

// ---------------------------------------------------------------------------
// Start sequence

namespace {

// Read at the moment of use, so a colour changed in the appearance window
// counts at the next focus change.
std::optional<QColor> oberflaechenfarbe(const Einstellungsdatei& datei, TOberflaeche::Farbe farbe, Meldungen& meldungen)
{
    // When the setting cannot be read, the result is empty, and callers leave the colours as they
    // are.
    const auto wert = TOberflaeche::FarbeLesen(datei, farbe, meldungen);
    if (!wert)
        return std::nullopt;
    return QFarbe(*wert);
}

} // namespace

void TfrmVELOKA::wendeSchriftfarbenAn()
{
    // Each group is recoloured only if its setting could be read; a failed read leaves that group
    // unchanged.
    if (auto farbe = oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::SchriftfarbeBezeichnung, m_meldungen))
        faerbeEin(Bezeichnungen(), *farbe);
    if (auto farbe = oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::SchriftfarbeberechneteFelder, m_meldungen))
        faerbeEin(Ergebnisbeschriftungen(), *farbe);
}

void TfrmVELOKA::setzeSchriftfarben(Farbwert bezeichnung, Farbwert berechneteFelder)
{
    // Takes the colours directly instead of reading them from the settings.
    faerbeEin(Bezeichnungen(), QFarbe(bezeichnung));
    faerbeEin(Ergebnisbeschriftungen(), QFarbe(berechneteFelder));
}

void TfrmVELOKA::faerbeEin(const QStringList& namen, const QColor& farbe)
{
    // Names with no matching child are skipped.
    for (const QString& name : namen)
        if (auto* w = findChild<QWidget*>(name))
            setzeSchriftfarbe(w, farbe);
}

void TfrmVELOKA::fokusAufNamen()
{
    // OtherFocusReason is not PopupFocusReason, so eventFilter treats this as entering the field.
    ui->Namen->setFocus(Qt::OtherFocusReason);
}

void TfrmVELOKA::zeigeZeichnung()
{
    TSvgAnsicht* sichtbar = nullptr;
    // Index 0 shows rennrad_zn, indices 1 to 3 show mtb_zn, and 4 to 5 show trekking_zn.
    switch (ui->Rahmen->itemIndex()) {
    case 0: sichtbar = ui->rennrad_zn; break;
    case 1:
    case 2:
    case 3: sichtbar = ui->mtb_zn; break;
    case 4:
    case 5: sichtbar = ui->trekking_zn; break;
    default: return; // no kind chosen: the drawing on view stays
    }
    // The other two drawings are hidden first, so only one drawing is visible at the end.
    for (TSvgAnsicht* z : {ui->rennrad_zn, ui->mtb_zn, ui->trekking_zn})
        if (z != sichtbar)
            z->setVisible(false);
    sichtbar->setVisible(true);
}

// ---------------------------------------------------------------------------
// Measurement entry

bool TfrmVELOKA::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    // Only the name field and the named measurement fields count as entry fields.
    const bool eingabefeld = feld && (feld == ui->Namen || MessfeldNamens(feld->objectName()));
    if (eingabefeld) {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            // A menu closing gives the focus back without the field having been left.
            if (static_cast<QFocusEvent*>(ereignis)->reason() != Qt::PopupFocusReason)
                betreteFeld(feld);
            break;
        case QEvent::FocusOut: {
            // Switching to another window or opening a menu is no leaving of the field.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
                verlasseFeld(feld);
            break;
        }
        case QEvent::Enter:
        case QEvent::MouseMove:
            // Hovering over an entry field puts a short hint in the status bar.
            setzeStatustext(u"Eingabefeld..."_s);
            break;
        default:
            break;
        }
        // The filter never consumes an event; the field still handles it as usual.
        return QMainWindow::eventFilter(objekt, ereignis);
    }
    // All other filtered objects are the areas registered in richteErgebnispanelEin; hovering over
    // them restores the standard text.
    if (ereignis->type() == QEvent::MouseMove || ereignis->type() == QEvent::Enter)
        setzeStatustext(Standardstatustext());
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TfrmVELOKA::betreteFeld(QLineEdit* feld)
{
    // The focus may have come here without the previous field being told
    // (it moved while the window was inactive); finish that leaving first,
    // while a pending way back still keeps it from checking.
    if (m_betretenesFeld && m_betretenesFeld != feld)
        verlasseFeld(m_betretenesFeld);
    // Arriving at the field that a pending check wanted to return to ends that pending return.
    if (m_rueckFeld == feld)
        m_rueckFeld = nullptr;
    // FocusIn arrives again when the window becomes active, because the matching FocusOut was
    // ignored. In that case schonBetreten is true, so the field does not scroll into view a second
    // time.
    const bool schonBetreten = m_betretenesFeld == feld;
    m_betretenesFeld = feld;

    if (auto farbe = oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::Hintergrundaktiv, m_meldungen))
        setzeHintergrund(feld, *farbe);
    // The name field has no guidance, so it emits no signal.
    if (feld != ui->Namen && !schonBetreten)
        Q_EMIT messfeldBetreten(feld);
}

void TfrmVELOKA::verlasseFeld(QLineEdit* feld)
{
    // Cleared only when this is the entered field, so leaving an older field keeps the current
    // one.
    if (m_betretenesFeld == feld)
        m_betretenesFeld = nullptr;

    if (auto farbe = oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::Hintergrundinaktiv, m_meldungen))
        setzeHintergrund(feld, *farbe);

    // The name field has no range, so no check follows.
    if (feld == ui->Namen) {
        kundenknopfNachNamensfeld();
        ui->Info->setVisible(false);
        return;
    }

    const Messfeld* beschreibung = MessfeldNamens(feld->objectName());
    // Hides the help panels shown while the field was entered.
    ui->Panel1->setVisible(false);
    kundenknopfNachMessfeld();
    ui->Info->setVisible(false);
    for (const QString& panel : beschreibung->kleineBilder)
        if (auto* w = findChild<QWidget*>(panel))
            w->setVisible(false);
    Q_EMIT messfeldVerlassen(feld);

    const QString text = feld->text();
    // An empty field is not checked; berechne_Rahmen reports missing measurements instead.
    if (text.isEmpty())
        return;
    // While focus is being sent back to another field, leaving this one starts no check, so at
    // most one message is pending.
    if (m_rueckFeld && m_rueckFeld != feld)
        return;
    // The limits come from the field's description.
    if (IstPlausibel(text, beschreibung->untergrenze, beschreibung->obergrenze))
        return;

    // The message and the way back come once the focus change has finished, so
    // no dialog opens in the middle of it.
    m_rueckFeld = feld;
    // The QPointer makes the deferred call skip a field destroyed in the meantime. The captured
    // text lets meldeUnplausibel notice a later change.
    QTimer::singleShot(0, this, [this, ziel = QPointer<QLineEdit>(feld), text] {
        if (ziel)
            meldeUnplausibel(ziel, text);
    });
}

void TfrmVELOKA::rolleZuMesspunkten(QLineEdit* feld)
{
    // On a low screen the left column scrolls: the guidance comes wholly into
    // view together with the field typed in, so nobody scrolls to see how to measure.
    QScrollArea* spalte = ui->Panel_Gruppe_Rollbereich;
    // The guidance category comes into view first, then the field with a margin of 6 px. When both
    // do not fit, the second call wins and the field stays visible.
    spalte->ensureWidgetVisible(ui->Kategorie_Messpunkte, 0, 0);
    spalte->ensureWidgetVisible(feld, 0, 6);
}

void TfrmVELOKA::meldeUnplausibel(QLineEdit* feld, const QString& text)
{
    // Emptied or corrected in the meantime (for instance by "Leeren"): nothing to report.
    if (feld->text() != text) {
        if (m_rueckFeld == feld)
            m_rueckFeld = nullptr;
        return;
    }
    // After the message, the focus goes back to the field with the rejected value.
    m_meldungen.information(Plausibilitaetsmeldung(*MessfeldNamens(feld->objectName())));
    fokusZurueck(feld);
}

void TfrmVELOKA::fokusZurueck(QLineEdit* feld)
{
    // Set before setFocus, so the current field's FocusOut during that call sees a pending return
    // and skips its own check. When the window is inactive the focus does not arrive, and the
    // return stays pending until betreteFeld ends it.
    m_rueckFeld = feld;
    feld->setFocus(Qt::OtherFocusReason);
    if (feld->hasFocus())
        m_rueckFeld = nullptr;
}

void TfrmVELOKA::kundenknopfNachMessfeld()
{
    // A snapshot of every measurement text in field order. An empty answer leaves the button as it
    // is.
    std::array<QString, AnzahlMessfelder> texte;
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = m_messfelder[i]->text();
    if (auto an = KundenknopfNachMessfeld(texte))
        ui->btnDatenKunden->setEnabled(*an);
}

void TfrmVELOKA::kundenknopfNachNamensfeld()
{
    // The same snapshot as in kundenknopfNachMessfeld, judged by the rule for leaving the name
    // field.
    std::array<QString, AnzahlMessfelder> texte;
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = m_messfelder[i]->text();
    if (auto an = KundenknopfNachNamensfeld(texte))
        ui->btnDatenKunden->setEnabled(*an);
}

void TfrmVELOKA::leere_Eingabefelder()
{
    // Writes the unit alone into every result label: the degree sign for angles, "mm" for lengths.
    // The hidden result fields keep their old values.
    for (const ErgebnisBeschreibung& b : Ergebnisbeschreibungen())
        wertLabel(b.ergebnis)->setText(b.winkel ? u"°"_s : u"mm"_s);
    // With the results gone, the outdated hint no longer applies.
    ui->Ergebnisstand->setVisible(false);
}

void TfrmVELOKA::pruefeErgebnisstand()
{
    bool veraltet = false;
    // Checked only after a calculation, and only while results are on view. The parameters are
    // converted again for the same frame kind and riding style and compared with the numbers used;
    // a conversion failure also counts as outdated.
    if (m_berechnetMit && !ohneErgebnis()) {
        std::string fehler;
        const auto jetzt = Parameter_umwandeln(
            ParametertexteFuer(m_parameter, m_berechnetMit->rahmentyp, m_berechnetMit->fahrstil), fehler);
        veraltet = !jetzt || *jetzt != m_berechnetMit->zahlen;
    }
    ui->Ergebnisstand->setVisible(veraltet);
}

QLabel* TfrmVELOKA::Ergebnisstand() const
{
    return ui->Ergebnisstand;
}

void TfrmVELOKA::btnLeerenClick()
{
    {
        // The wait cursor lives only in this block. Each cleared field fires textChanged, and a
        // changed frame kind switches the drawing.
        Wartezeiger sanduhr;
        ui->Namen->clear();
        ui->Fahrstil->setItemIndex(0);
        ui->Geschlecht->setItemIndex(0);
        ui->Rahmen->setItemIndex(0);
        for (QLineEdit* feld : {ui->Koerperl, ui->Arml, ui->Unterarml, ui->Innenbeinl, ui->Rumpfl, ui->Schulterl,
                                ui->Oberschenkel, ui->Unterschenkel})
            feld->clear();
    }
    // Disabled and hidden; berechne_Rahmen shows the button again.
    ui->btnDatenKunden->setEnabled(false);
    ui->btnDatenKunden->setVisible(false);
}

// ---------------------------------------------------------------------------
// Calculation

void TfrmVELOKA::zeigeErgebnis(Ergebnis e, double wert)
{
    // The visible label always gets the text; the hidden field only when the result has one.
    wertLabel(e)->setText(alsText(Labeltext(e, wert)));
    if (QLineEdit* feld = ergebnisfeld(e))
        feld->setText(alsText(Ergebnisfeldtext(e, wert)));
}

void TfrmVELOKA::berechne_Rahmen()
{
    // The wait cursor ends through ende() before each message, so no dialog appears under a busy
    // cursor.
    Wartezeiger sanduhr;

    const TFahrerdaten daten = fahrerdaten();
    if (const Messgroesse* leer = ErstesLeeresMass(daten)) {
        sanduhr.ende();
        m_meldungen.information(alsText(Leermeldung(*leer)));
        // The panel holds the fields in the order of the measurements.
        fokusZurueck(m_messfelder[static_cast<std::size_t>(leer - Messgroessen().data())]);
        return;
    }

    Rahmeneingaben e;
    e.Rahmentyp = daten.Rahmentyp;
    e.Fahrstil = daten.Fahrstil;
    e.Geschlecht = daten.Geschlecht;
    for (const Messgroesse& m : Messgroessen())
        e.*m.wert = Zahlenwert_lesen(daten.*m.text);
    // With no frame kind chosen, nothing is calculated, yet the customer button is still shown.
    if (e.Rahmentyp >= 0) {
        std::string fehler;
        const auto zahlen = Parameter_umwandeln(ParametertexteFuer(m_parameter, e.Rahmentyp, e.Fahrstil), fehler);
        if (!zahlen) {
            sanduhr.ende();
            m_meldungen.fehler(alsText(fehler));
            return;
        }
        ParameterEinsetzen(e, *zahlen);
        // Recorded before the calculation runs, so pruefeErgebnisstand compares against these
        // numbers even when the calculation then reports an error.
        m_berechnetMit = Berechnungsstand{e.Rahmentyp, e.Fahrstil, *zahlen};
        ui->Ergebnisstand->setVisible(false);

        const Rechenergebnis ergebnis
            = berechneRahmenMit(e, [this](Ergebnis erg, double wert) { zeigeErgebnis(erg, wert); });
        if (ergebnis.fehler != Rechenfehler::keiner) {
            sanduhr.ende();
            m_meldungen.fehler(alsText(Fehlertext(ergebnis.fehler)));
            return;
        }
    }
    ui->btnDatenKunden->setVisible(true);
}

// ---------------------------------------------------------------------------
// Window events

bool TfrmVELOKA::event(QEvent* ereignis)
{
    // m_einpassung sees every event first.
    m_einpassung.ereignis(*this, *ereignis);
    // Status tips from hovered actions and menus arrive here. An empty tip, sent when the pointer
    // leaves, restores the standard text. Returning true keeps QMainWindow's status-bar handling
    // from writing the tip as well.
    if (ereignis->type() == QEvent::StatusTip) {
        const QString tipp = static_cast<QStatusTipEvent*>(ereignis)->tip();
        setzeStatustext(tipp.isEmpty() ? Standardstatustext() : tipp);
        return true;
    }
    return QMainWindow::event(ereignis);
}

// ---------------------------------------------------------------------------
// Form storage "AppEinstellung"

void TfrmVELOKA::richteFormularspeicherEin()
{
    // Parented to the window. It stores its values in the section "Einstellungen".
    m_AppEinstellung = new Formularspeicher(m_einstellungen, u"Einstellungen"_s, this, &m_meldungen);
    m_AppEinstellung->setObjectName(u"AppEinstellung"_s);
    // Registers the option's checked state with the storage.
    m_AppEinstellung->haken(ui->optDruckvorschau);

    // Keys of controls this window does not have are carried through unchanged.
    // The getters run while the window is destroyed, so the values live on the heap.
    auto mitgefuehrt = std::make_shared<QHash<QString, Farbwert>>();
    for (const QString& name : FarbSteuerelemente()) {
        if (auto* w = findChild<QWidget*>(name)) {
            // Controls that exist are registered for their background colour directly.
            m_AppEinstellung->hintergrundfarbe(w);
            continue;
        }
        const QString schluessel = name + u"_Color"_s;
        // Names starting with "e_l_" default to white and all others to sky blue, so
        // "e_l_ol_Color" starts white.
        const Farbwert anfang = name.startsWith(u"e_l_"_s) ? FarbwertAus(Qt::white) : FarbwertAus(kSkyBlue);
        mitgefuehrt->insert(schluessel, anfang);
        // The getter and setter share the hash through the shared pointer, which keeps it alive
        // until the last lambda is gone.
        m_AppEinstellung->farbe(
            schluessel, [mitgefuehrt, schluessel] { return mitgefuehrt->value(schluessel); },
            [mitgefuehrt, schluessel](Farbwert f) { mitgefuehrt->insert(schluessel, f); });
    }
}

void TfrmVELOKA::showEvent(QShowEvent* ereignis)
{
    // The form storage has restored the stored state just before this; without
    // a stored placement the window sits in the middle of the screen.
    if (m_ersteAnzeige && isWindow()) {
        m_ersteAnzeige = false;
        // The stored colours may hold the focus colour of the field that had the
        // focus when the program ended; only the field that has it now shows it.
        const auto aktiv = oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::Hintergrundaktiv, m_meldungen);
        // The inactive colour is read only when the active one could be read.
        const auto inaktiv =
            aktiv ? oberflaechenfarbe(m_einstellungen, TOberflaeche::Farbe::Hintergrundinaktiv, m_meldungen)
                  : std::nullopt;
        // With equal colours there is nothing to put right.
        if (aktiv && inaktiv && *aktiv != *inaktiv) {
            QList<QLineEdit*> felder{ui->Namen};
            for (QLineEdit* feld : m_messfelder)
                felder << feld;
            for (QLineEdit* feld : felder)
                if (feld != m_betretenesFeld && feld->palette().color(QPalette::Base) == *aktiv)
                    setzeHintergrund(feld, *inaktiv);
        }
        // A restored placement is kept; otherwise the window is centred.
        m_einpassung.ersteAnzeige(*this, geometry(),
                                  m_AppEinstellung->lageWiederhergestellt() ? Platzierung::Behalten
                                                                            : Platzierung::Zentrieren);
    }
    QMainWindow::showEvent(ereignis);
}
