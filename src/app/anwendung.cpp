#include "app/anwendung.h"

#include "app/frminfoueber.h"
#include "app/hilfetaste.h"
#include "catalogue/frmdruckerahmenliste.h"
#include "catalogue/frmfdatenbank.h"
#include "catalogue/rahmensuchbefehl.h"
#include "customers/frmkunden.h"
#include "customers/kundenuebernahme.h"
#include "main_window/frmveloka.h"
#include "main_window/messpunktanzeige.h"
#include "platform/berichtsausgabe.h"
#include "platform/datenverzeichnis.h"
#include "platform/druckerzugang.h"
#include "platform/fehler.h"
#include "platform/fokusrahmen.h"
#include "platform/meldungen.h"
#include "platform/qthilfeanzeige.h"
#include "platform/radiogruppe.h"
#include "platform/speicherauswahl.h"
#include "platform/tabellenfehler.h"
#include "reports/datenblattzeichnungen.h"
#include "reports/druckedatenblatt.h"
#include "reports/ergebnisblatteingaben.h"
#include "reports/ergebnisblattzeichnungen.h"
#include "reports/frmdruckeergebnis.h"
#include "reports/frmdruckekundendaten.h"
#include "settings/frmdbeinstellungen.h"
#include "settings/frmoberflaecheneinstellung.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

// The frame search reads the main window's controls as they are when it runs.
class Hauptfenstereingaben final : public Rahmensucheingaben {
public:
    explicit Hauptfenstereingaben(TfrmVELOKA& fenster) : m_fenster(fenster) {}

    QString l_rh() const override { return m_fenster.wertLabel(Ergebnis::rh)->text(); }
    int rahmentyp() const override { return m_fenster.Rahmen()->itemIndex(); }
    QString ergebnisfeldtext(Ergebnis ergebnis) const override
    {
        const QLineEdit* feld = m_fenster.ergebnisfeld(ergebnis);
        return feld ? feld->text() : QString();
    }
    void fokusAufNamen() override { m_fenster.fokusAufNamen(); }

private:
    TfrmVELOKA& m_fenster;
};

// The result sheet likewise.
class Hauptfensterblatt final : public Ergebnisblatteingaben {
public:
    explicit Hauptfensterblatt(TfrmVELOKA& fenster) : m_fenster(fenster) {}

    TFahrerdaten fahrerdaten() const override { return m_fenster.fahrerdaten(); }
    QString labeltext(Ergebnis ergebnis) const override { return m_fenster.wertLabel(ergebnis)->text(); }
    bool druckvorschau() const override { return m_fenster.druckvorschau(); }
    void fokusAufNamen() override { m_fenster.fokusAufNamen(); }

private:
    TfrmVELOKA& m_fenster;
};

// The customer sheet prints what the customer window shows, posted or not.
Kundenstammblatt::Eingaben Kundenstammeingaben(const TfrmKunden& fenster)
{
    const auto text = [&fenster](KDatenSpalte::Spalte spalte) {
        const QWidget* feld = fenster.steuerelement(spalte);
        if (const auto* zeile = qobject_cast<const QLineEdit*>(feld))
            return zeile->text();
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(feld))
            return memo->toPlainText();
        return QString();
    };
    Kundenstammblatt::Eingaben e;
    e.name = text(KDatenSpalte::Namen);
    e.namen = text(KDatenSpalte::Name);
    e.vorname = text(KDatenSpalte::Vorname);
    e.strasse = text(KDatenSpalte::Strasse);
    e.plz = text(KDatenSpalte::PLZ);
    e.wohnort = text(KDatenSpalte::Wohnort);
    e.telefon = text(KDatenSpalte::Telefon);
    e.telefax = text(KDatenSpalte::Telefax);
    e.email = text(KDatenSpalte::Email);
    e.bemerkung = text(KDatenSpalte::Bemerkung);
    e.koerpergroesse = text(KDatenSpalte::Koerpergroesse);
    e.armlaenge = text(KDatenSpalte::Armlaenge);
    e.unterarmlaenge = text(KDatenSpalte::Unterarmlaenge);
    e.innenbeinlaenge = text(KDatenSpalte::Innenbeinlaenge);
    e.rumpflaenge = text(KDatenSpalte::Rumpflaenge);
    e.schulterbreite = text(KDatenSpalte::Schulterbreite);
    e.oberschenkellaenge = text(KDatenSpalte::Oberschlaenge);
    e.unterschenkellaenge = text(KDatenSpalte::Unterschlaenge);
    return e;
}

} // namespace

QString TVelokaAnwendung::Titel()
{
    return QStringLiteral("VELOKA Professionell");
}

QString TVelokaAnwendung::Hilfedatei()
{
    // The Qt help collection; its documentation "VELOKAPro.qch" lies beside it.
    return QStringLiteral("VELOKAPro.qhc");
}

TVelokaAnwendung::TVelokaAnwendung(Meldungen& meldungen, Dateiauswahl& dateiauswahl, const Dienste::Orte& orte,
                                   Kennwortabfrage* kennwortabfrage)
    : m_dienste(orte, meldungen, dateiauswahl)
{
    m_dienste.setzeKennwortabfrage(kennwortabfrage);
    m_dienste.beginneStart();
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/symbole/veloka.svg")));

    // The report engine of every holder: preview, printer and PDF.
    m_speicherauswahl = std::make_unique<DialogSpeicherauswahl>();
    m_drucker = std::make_unique<SystemDrucker>();
    m_berichtsausgabe = std::make_unique<Berichtsausgabe>(m_dienste.meldungen(), *m_speicherauswahl, *m_drucker,
                                                          m_dienste.programmverzeichnis());
    RegistriereErgebnisblattZeichnungen(m_berichtsausgabe->zeichnungen());
    RegistriereDatenblattZeichnungen(m_berichtsausgabe->zeichnungen());
    m_dienste.setzeDruckausgabe(m_berichtsausgabe.get());

    // The help viewer, whose windows have no owner; F1 in a window opens its page.
    m_hilfe = std::make_unique<QtHilfeanzeige>(m_dienste.programmdatei(Hilfedatei()), m_dienste.meldungen());
    m_dienste.setzeHilfe(m_hilfe.get());
    m_hilfetaste = std::make_unique<Hilfetaste>(m_dienste);
    QCoreApplication::instance()->installEventFilter(m_hilfetaste.get());
    m_fokusrahmen = std::make_unique<TFokusrahmen>();

    // Stored values are in force from the first calculation on, before any
    // window exists. A settings file that cannot be read leaves the initial values.
    try {
        m_parameter.Laden(m_dienste.einstellungen());
    } catch (const DateiFehler&) {
        m_dienste.meldungen().problem(DateiladefehlerText());
    }

    // The files, or the database server that section [Datenbankserver] names.
    m_dienste.richteTabellenablageEin();

    // A system installation keeps the tables in the user's data folder; its
    // first start fills it from the samples beside the program.
    if (!m_dienste.tabellen().aufServer())
        for (const QString& text :
             LegeFehlendeTabellenAn(m_dienste.programmverzeichnis(), m_dienste.datenverzeichnis()))
            m_dienste.meldungen().fehler(text);

    // Creation step of the main window: the catalogue is reached through the
    // alias "FRahmen"; one registered already is used wherever it points.
    m_dienste.aliase().fuerDiesenLaufSicherstellen(QStringLiteral("FRahmen"), m_dienste.datenverzeichnis());
    m_frmVELOKA = std::make_unique<TfrmVELOKA>(m_dienste, m_parameter);
    // The title lives in the system's title bar; no application display name,
    // which the toolkit would append to every window and dialog title.
    m_frmVELOKA->setWindowTitle(Titel());
    // Owned by the main window: the guidance of the panel "Messpunkte".
    new TMesspunktanzeige(*m_frmVELOKA, m_dienste);

    // The secondary windows, each once, in this order; the ones that open
    // tables report a missing table themselves.
    m_frmDBEinstellungen = std::make_unique<TfrmDBEinstellungen>(m_dienste, m_parameter);
    m_druckeDatenblatt = std::make_unique<TdruckeDatenblatt>(m_dienste);
    m_frmDruckeErgebnis = std::make_unique<TfrmDruckeErgebnis>(m_dienste, m_parameter);
    m_frmFDatenbank = std::make_unique<TfrmFDatenbank>(m_dienste);
    m_frmInfoUeber = std::make_unique<TfrmInfoUeber>();
    m_frmKunden = std::make_unique<TfrmKunden>(m_dienste);
    m_frmKunden->setzeHauptfenster(m_frmVELOKA.get());
    m_frmOberflaechenEinstellung = std::make_unique<TfrmOberflaechenEinstellung>(m_dienste);
    m_frmDruckeKundendaten = std::make_unique<TfrmDruckeKundendaten>(m_dienste);
    m_frmDruckeRahmenliste = std::make_unique<TfrmDruckeRahmenliste>(m_dienste, *m_frmFDatenbank);

    verbindeBefehle();
}

TVelokaAnwendung::~TVelokaAnwendung() = default;

void TVelokaAnwendung::zeigeNichtModal(QWidget* fenster)
{
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void TVelokaAnwendung::verbindeBefehle()
{
    TfrmVELOKA* haupt = m_frmVELOKA.get();
    QObject::connect(haupt->Programm_Action(), &QAction::triggered, haupt,
                     [this] { zeigeNichtModal(m_frmDBEinstellungen.get()); });
    QObject::connect(m_frmDBEinstellungen.get(), &TfrmDBEinstellungen::parameterGeaendert, haupt,
                     &TfrmVELOKA::pruefeErgebnisstand);
    QObject::connect(haupt->Oberflaeche_Action(), &QAction::triggered, haupt,
                     [this] { zeigeNichtModal(m_frmOberflaechenEinstellung.get()); });
    QObject::connect(m_frmOberflaechenEinstellung.get(), &TfrmOberflaechenEinstellung::schriftfarbenGewaehlt, haupt,
                     &TfrmVELOKA::setzeSchriftfarben);
    QObject::connect(haupt->Info_Ueber(), &QAction::triggered, haupt,
                     [this] { zeigeNichtModal(m_frmInfoUeber.get()); });
    // The viewer is asked for when a help command runs: a test replaces it.
    const auto zeigeHilfe = [this] {
        if (Hilfeanzeige* hilfe = m_dienste.hilfe())
            hilfe->zeigeStartseite();
    };
    QObject::connect(haupt->Hilfe(), &QAction::triggered, haupt, zeigeHilfe);
    QObject::connect(m_frmFDatenbank->Action_Hilfe_FDatenbank(), &QAction::triggered, m_frmFDatenbank.get(), zeigeHilfe);
    QObject::connect(haupt->Action1(), &QAction::triggered, haupt, [this] { m_frmFDatenbank->zeigeKatalog(); });
    QObject::connect(haupt->Rahmen_suchen_Action(), &QAction::triggered, haupt, [this, haupt] {
        Hauptfenstereingaben eingaben(*haupt);
        FensterMeldungen meldungen(m_dienste.meldungen(), haupt);
        Rahmen_suchen(eingaben, m_dienste.einstellungen(), meldungen, *m_frmFDatenbank);
    });
    QObject::connect(haupt->Kunden_Datenbank_Action(), &QAction::triggered, haupt, [this, haupt] {
        // The table layer's own message, and the window stays hidden.
        FensterMeldungen meldungen(m_dienste.meldungen(), haupt);
        if (AmBefehlsrand(meldungen, [this] { m_frmKunden->oeffneTabelle(); }))
            m_frmKunden->zeigeNichtModal();
    });
    QObject::connect(haupt->btnDatenKunden(), &QPushButton::clicked, haupt, [this, haupt] {
        FensterMeldungen meldungen(m_dienste.meldungen(), haupt);
        btnDatenKundenClick(*haupt, *m_frmKunden, meldungen);
    });
    QObject::connect(haupt->Action_Print(), &QAction::triggered, haupt, [this, haupt] {
        Hauptfensterblatt eingaben(*haupt);
        FensterMeldungen meldungen(m_dienste.meldungen(), haupt);
        m_frmDruckeErgebnis->Action_PrintExecute(eingaben, meldungen);
    });
    QObject::connect(haupt->Druckvorschau_Action(), &QAction::triggered, haupt, [this, haupt] {
        Hauptfensterblatt eingaben(*haupt);
        FensterMeldungen meldungen(m_dienste.meldungen(), haupt);
        m_frmDruckeErgebnis->Druckvorschau_ActionExecute(eingaben, meldungen);
    });
    // The data sheets print alike whether or not a frame has been computed.
    QObject::connect(haupt->Action_Datenblatt_Standard(), &QAction::triggered, haupt,
                     [this, haupt] { m_druckeDatenblatt->Action_Datenblatt_StandardExecute(haupt->druckvorschau()); });
    QObject::connect(haupt->Action_Datenblatt_Frau(), &QAction::triggered, haupt,
                     [this, haupt] { m_druckeDatenblatt->Action_Datenblatt_FrauExecute(haupt->druckvorschau()); });
    QObject::connect(haupt->Action_Datenblatt_Mann(), &QAction::triggered, haupt,
                     [this, haupt] { m_druckeDatenblatt->Action_Datenblatt_MannExecute(haupt->druckvorschau()); });
    QObject::connect(m_frmKunden->action_Kundenstammblatt(), &QAction::triggered, m_frmKunden.get(), [this, haupt] {
        m_frmDruckeKundendaten->action_KundenstammblattExecute(Kundenstammeingaben(*m_frmKunden),
                                                               haupt->druckvorschau());
    });
    // The frame list follows the catalogue: prepared when it is shown and after each search.
    TfrmDruckeRahmenliste* liste = m_frmDruckeRahmenliste.get();
    QObject::connect(m_frmFDatenbank.get(), &TfrmFDatenbank::katalogGezeigt, liste,
                     &TfrmDruckeRahmenliste::bereiteVorNachKatalog);
    QObject::connect(m_frmFDatenbank.get(), &TfrmFDatenbank::suchergebnisGezeigt, liste,
                     &TfrmDruckeRahmenliste::bereiteVorNachSuche);
    QObject::connect(m_frmFDatenbank->Action_Drucken_FDatenbank(), &QAction::triggered, liste,
                     [liste, haupt] { liste->Action_Drucken_FDatenbankExecute(haupt->druckvorschau()); });
}

namespace {

// Runs `geschlossen` (the end of the event loop) once the main window has
// really closed: it is hidden right after a close event that nobody refused.
// Its close handling may show a message (a settings file that cannot be
// written) whose own event loop runs while the window is still visible, so
// nothing is decided before the hiding.
// A minimised window is hidden by the window system (spontaneously): that
// does not count.
class Schliesswaechter final : public QObject {
public:
    Schliesswaechter(QWidget* fenster, std::function<void()> geschlossen)
        : QObject(fenster)
        , m_geschlossen(std::move(geschlossen))
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::Close:
            m_schliesst = true;
            break;
        case QEvent::Hide:
            if (m_schliesst && !ereignis->spontaneous())
                m_geschlossen();
            break;
        case QEvent::Show:
            m_schliesst = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<void()> m_geschlossen;
    bool m_schliesst = false;
};

} // namespace

void TVelokaAnwendung::beiSchliessenBeenden()
{
    // Only the main window ends the program, also while a secondary window is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The help windows have no owner: they go with the main window.
    m_frmVELOKA->installEventFilter(new Schliesswaechter(m_frmVELOKA.get(), [this] {
        m_hilfe->schliesseAlle();
        QCoreApplication::quit();
    }));
}

void TVelokaAnwendung::zeigeHauptfenster()
{
    // The form storage restores the stored state when the window is shown.
    m_frmVELOKA->show();

    // Show step.
    m_frmDBEinstellungen->oeffneLogotabelle();
    m_frmVELOKA->zeigeZeichnung();
    m_frmVELOKA->raise();
    m_frmVELOKA->activateWindow();
    m_frmVELOKA->fokusAufNamen();
    m_frmVELOKA->wendeSchriftfarbenAn();
    // From here on every command tries the server again and says what fails.
    m_dienste.beendeStart();
}
