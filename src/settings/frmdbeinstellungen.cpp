#include "settings/frmdbeinstellungen.h"

#include "calc/zahltext.h"
#include "platform/bilddatei.h"
#include "platform/dateiauswahl.h"
#include "platform/datenmengebild.h"
#include "platform/dienste.h"
#include "platform/einstellungsdatei.h"
#include "platform/fehler.h"
#include "platform/formularspeicher.h"
#include "platform/tabelle.h"
#include "platform/wartezeiger.h"
#include "settings/record/berechnungsparameter.h"

#include "ui_frmdbeinstellungen.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A pasted page of text would fill the message box.
QString Gekuerzt(const QString& text)
{
    constexpr qsizetype laenge = 40;
    return text.size() <= laenge ? text : text.left(laenge) + u"…"_s;
}

} // namespace

// Resources of a static library are registered only when referenced.
static void LadeEinstellungsressourcen()
{
    Q_INIT_RESOURCE(beispielbilder);
    Q_INIT_RESOURCE(einstellungssymbole);
}

TfrmDBEinstellungen::TfrmDBEinstellungen(Dienste& dienste, TBerechnungsParameter& parameter, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , ui(std::make_unique<Ui::TfrmDBEinstellungen>())
    , m_parameter(parameter)
    , m_dienste(dienste)
    , m_meldungen(dienste.meldungen(), this)
{
    LadeEinstellungsressourcen();
    ui->setupUi(this);
    m_LogoTabelle.setObjectName(u"LogoTabelle"_s);
    m_DSLogo.setObjectName(u"DSLogo"_s);

    bindeFelder();
    const std::pair<QPushButton*, ParameterGruppe> standardknoepfe[] = {
        {ui->btnStandardRennrad, ParameterGruppe::Rennrad},
        {ui->btnStandardMountainBike, ParameterGruppe::MountainBike},
        {ui->btnStandardSportTouren, ParameterGruppe::SportTouren},
        {ui->btnStandardTrekking, ParameterGruppe::Trekking},
    };
    for (const auto& [knopf, gruppe] : standardknoepfe)
        connect(knopf, &QPushButton::clicked, this, [this, gruppe] { btnStandardClick(gruppe); });

    m_DSLogo.setzeDatenmenge(&m_LogoTabelle);
    ui->Logo->setzeDatenquelle(&m_DSLogo, u"Logo"_s);
    ui->Logo->setzeAutomatisch(true);
    connect(&m_DSLogo, &Datenquelle::fehler, this, [this](const QString& text) { m_meldungen.fehler(text); });
    connect(ui->btnBildHolen, &QPushButton::clicked, this, &TfrmDBEinstellungen::btnBildHolenClick);
    connect(ui->Logostrecken, &QCheckBox::clicked, this, &TfrmDBEinstellungen::LogostreckenClick);
    connect(ui->Logozentrieren, &QCheckBox::clicked, this, &TfrmDBEinstellungen::LogozentrierenClick);
    connect(ui->Action_Beenden_DBEinstellungen, &QAction::triggered, this, &QWidget::close);

    zeigeWerte();
    richteFormularspeicherEin();
    oeffneLogotabelle();
}

TfrmDBEinstellungen::~TfrmDBEinstellungen()
{
    // The end of the program while the window is open counts as its closing.
    if (isVisible())
        speichereParameter();
    // The picture box goes before the data set it shows.
    m_DSLogo.setzeDatenmenge(nullptr);
}

void TfrmDBEinstellungen::bindeFelder()
{
    for (const TBerechnungsParameter::Textfeld& t : TBerechnungsParameter::Textfelder()) {
        auto* feld = findChild<QLineEdit*>(t.name.toString());
        Q_ASSERT_X(feld, "TfrmDBEinstellungen", "an edit for every text field");
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textChanged, this, [this, f = t.feld](const QString& text) {
            if (!m_fuelltAus) {
                m_parameter.*f = text;
                Q_EMIT parameterGeaendert();
            }
        });
    }
    for (const TBerechnungsParameter::Schalterfeld& s : TBerechnungsParameter::Schalterfelder()) {
        auto* knopf = findChild<QAbstractButton*>(s.name.toString());
        Q_ASSERT_X(knopf, "TfrmDBEinstellungen", "a button for every flag");
        // The three variants are one exclusive group: each button keeps its own flag.
        connect(knopf, &QAbstractButton::toggled, this, [this, f = s.feld](bool an) {
            if (!m_fuelltAus)
                m_parameter.*f = an;
        });
    }
    for (const TBerechnungsParameter::Zeilenfeld& z : TBerechnungsParameter::Zeilenfelder()) {
        auto* memo = findChild<QPlainTextEdit*>(z.name.toString());
        Q_ASSERT_X(memo, "TfrmDBEinstellungen", "a remark box for every line list");
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, f = z.feld] {
            if (!m_fuelltAus)
                m_parameter.*f = MemoZeilen(memo);
        });
    }
}

void TfrmDBEinstellungen::zeigeWerte()
{
    m_fuelltAus = true;
    for (const TBerechnungsParameter::Textfeld& t : TBerechnungsParameter::Textfelder()) {
        auto* feld = findChild<QLineEdit*>(t.name.toString());
        // Only a changed text: the cursor of an unchanged field stays where it is.
        if (feld->text() != m_parameter.*t.feld)
            feld->setText(m_parameter.*t.feld);
    }
    for (const TBerechnungsParameter::Schalterfeld& s : TBerechnungsParameter::Schalterfelder())
        findChild<QAbstractButton*>(s.name.toString())->setChecked(m_parameter.*s.feld);
    for (const TBerechnungsParameter::Zeilenfeld& z : TBerechnungsParameter::Zeilenfelder()) {
        auto* memo = findChild<QPlainTextEdit*>(z.name.toString());
        if (MemoZeilen(memo) != m_parameter.*z.feld)
            memo->setPlainText((m_parameter.*z.feld).join(u'\n'));
    }
    m_fuelltAus = false;
    ui->Logo->setzeStrecken(m_parameter.Logo.Stretch);
    ui->Logo->setzeZentriert(m_parameter.Logo.Center);
}

void TfrmDBEinstellungen::richteFormularspeicherEin()
{
    // The record is its own writer of the section; the storage keeps only the
    // window state and the focused control. Its failures are told with the record's.
    m_speicher = new Formularspeicher(m_dienste.einstellungen(), TBerechnungsParameter::Abschnitt(), this);
    m_speicher->setzeLageteile(Formularspeicher::Zustand | Formularspeicher::Fokus);
    // At start, so that the window opens as it was left even the first time.
    m_speicher->wiederherstellen();
    // The window opens on "Rennrad": a control of another page cannot have the focus then.
    QWidget* fokus = focusWidget();
    const bool sichtbar =
        fokus && (!ui->Seiten->isAncestorOf(fokus) || ui->Seiten->currentWidget()->isAncestorOf(fokus));
    if (!sichtbar)
        ui->E_f->setFocus(Qt::OtherFocusReason);
}

QAction* TfrmDBEinstellungen::Action_Beenden_DBEinstellungen() const
{
    return ui->Action_Beenden_DBEinstellungen;
}

bool TfrmDBEinstellungen::oeffneLogotabelle()
{
    m_LogoTabelle.schliessen();
    m_logotabelle.reset();
    try {
        oeffneLogo();
    } catch (const Tabellenfehler& fehler) {
        m_dienste.meldeNichtGeoeffnet(m_meldungen, fehler, u"Logo.DB"_s);
        return false;
    }
    return true;
}

void TfrmDBEinstellungen::oeffneLogo()
{
    auto tabelle = m_dienste.oeffneTabelle(u"Logo.DB"_s);
    m_LogoTabelle.oeffneTabelle(tabelle);
    m_logotabelle = std::move(tabelle);
}

void TfrmDBEinstellungen::logoBearbeiten()
{
    // A server is not tried again at each activation: one that does not answer
    // would hold the window up every time. "&Bild holen" tries it.
    if (!m_LogoTabelle.istOffen() && m_dienste.tabellen().aufServer())
        return;
    try {
        if (!m_LogoTabelle.istOffen())
            oeffneLogo();
        if (m_LogoTabelle.zustand() == Datenmenge::Zustand::Anzeigen)
            m_LogoTabelle.bearbeiten();
    } catch (const Tabellenfehler&) {
        // Said at creation and by "&Bild holen"; a message here would come back
        // with every activation, also the one after the message itself.
    }
}

void TfrmDBEinstellungen::btnStandardClick(ParameterGruppe gruppe)
{
    m_parameter.SetzeStandard(gruppe);
    zeigeWerte();
    Q_EMIT parameterGeaendert();
}

QString TfrmDBEinstellungen::Logofilter()
{
    return u"Bitmap Dateien (*.BMP *.bmp);;Windows MetaFile (*.WMF *.wmf);;Icons (*.ICO *.ico);;"
           "PNG-Bilder (*.PNG *.png);;JPEG-Bilder (*.JPG *.jpg *.JPEG *.jpeg);;SVG-Grafiken (*.SVG *.svg);;"
           "Alle Bilddateien (*.BMP *.bmp *.PNG *.png *.JPG *.jpg *.JPEG *.jpeg *.SVG *.svg *.ICO *.ico *.WMF *.wmf)"_s;
}

void TfrmDBEinstellungen::btnBildHolenClick()
{
    // Without the table no file is asked for: the engine's own message says why.
    if (!m_LogoTabelle.istOffen() && !AmBefehlsrand(m_meldungen, [this] { oeffneLogo(); }))
        return;

    const std::optional<QString> datei = m_dienste.dateiauswahl().oeffnen(
        this, {u"Logo / Bild..."_s, Logofilter(), u"BMP"_s, m_parameter.OpenDialog1_FileName});
    if (datei) {
        m_parameter.OpenDialog1_FileName = *datei;
        const QImage bild = HoleBilddatei(*datei, Bildauswahl::Logo, m_meldungen);
        if (!bild.isNull()) {
            const bool gespeichert = AmBefehlsrand(m_meldungen, [&] {
                Wartezeiger wartezeiger;
                if (m_LogoTabelle.zustand() == Datenmenge::Zustand::Anzeigen)
                    m_LogoTabelle.bearbeiten();
                m_LogoTabelle.setzeBild(u"Logo"_s, BmpDaten(bild));
                m_LogoTabelle.speichern();
            });
            // A post that failed leaves the stored logo on show, not the refused one.
            if (!gespeichert)
                AmBefehlsrand(m_meldungen, [this] { m_LogoTabelle.abbrechen(); });
        }
    }
    logoBearbeiten();
}

void TfrmDBEinstellungen::LogostreckenClick()
{
    m_parameter.Logo.Stretch = ui->Logostrecken->isChecked();
    ui->Logo->setzeStrecken(m_parameter.Logo.Stretch);
}

void TfrmDBEinstellungen::LogozentrierenClick()
{
    m_parameter.Logo.Center = ui->Logozentrieren->isChecked();
    ui->Logo->setzeZentriert(m_parameter.Logo.Center);
}

void TfrmDBEinstellungen::speichereParameter()
{
    try {
        m_parameter.Speichern(m_dienste.einstellungen());
    } catch (const DateiFehler& fehler) {
        m_meldungen.fehler(NichtGespeichertText(fehler));
    }
}

bool TfrmDBEinstellungen::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::WindowActivate)
        logoBearbeiten();
    return QMainWindow::event(ereignis);
}

void TfrmDBEinstellungen::showEvent(QShowEvent* ereignis)
{
    if (m_ersteAnzeige && !ereignis->spontaneous()) {
        m_ersteAnzeige = false;
        if (const QScreen* bildschirm = screen(); bildschirm && !isMaximized()) {
            QRect lage = frameGeometry();
            lage.moveCenter(bildschirm->availableGeometry().center());
            move(lage.topLeft());
        }
    }
    zeigeWerte();
    QMainWindow::showEvent(ereignis);
}

bool TfrmDBEinstellungen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld && ereignis->type() == QEvent::FocusIn && feld == m_rueckFeld)
        m_rueckFeld = nullptr;
    if (feld && ereignis->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu is no leaving of the field.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
            pruefeVerlassenesFeld(feld);
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

QString TfrmDBEinstellungen::Zahlfeldmeldung(QStringView name, const QString& text)
{
    const QString wo = TBerechnungsParameter::Feldbeschreibung(name);
    const QString was = text.trimmed().isEmpty()
                            ? u"Es ist kein Wert eingegeben (%1)."_s.arg(wo)
                            : u"Die Eingabe »%1« ist keine gültige Zahl (%2)."_s.arg(Gekuerzt(text), wo);
    return was + u"\nBitte geben Sie eine Zahl ein, zum Beispiel 73.5 oder 73,5."_s;
}

QString TfrmDBEinstellungen::Zahlfeldermeldung(const QStringList& namen) const
{
    constexpr qsizetype hoechstens = 10;
    QString text = u"Diese Einstellungen sind keine gültigen Zahlen:"_s;
    for (qsizetype i = 0; i < namen.size() && i < hoechstens; ++i) {
        const QString* wert = m_parameter.textfeld(namen[i]);
        const QString gezeigt = wert->trimmed().isEmpty() ? u"leer"_s : u"»%1«"_s.arg(Gekuerzt(*wert));
        text += u"\n    %1: %2"_s.arg(TBerechnungsParameter::Feldbeschreibung(namen[i]), gezeigt);
    }
    if (namen.size() > hoechstens)
        text += u"\n    und %1 weitere"_s.arg(namen.size() - hoechstens);
    return text + u"\nBitte geben Sie dort Zahlen ein, zum Beispiel 73.5 oder 73,5; "
                  "bis dahin bleibt das Fenster geöffnet."_s;
}

void TfrmDBEinstellungen::pruefeVerlassenesFeld(QLineEdit* feld)
{
    if (m_rueckFeld && m_rueckFeld != feld)
        return;
    const QString text = feld->text();
    if (Einstellungszahl_lesen(text.toStdString()))
        return;
    m_rueckFeld = feld;
    // The message comes once the focus change has finished, so no dialog
    // opens in the middle of it.
    QTimer::singleShot(0, this, [this, ziel = QPointer<QLineEdit>(feld), text] {
        if (!ziel)
            return;
        // Corrected in the meantime ("&Standard"), or the window went away.
        if (ziel->text() != text || !isVisible()) {
            if (m_rueckFeld == ziel)
                m_rueckFeld = nullptr;
            return;
        }
        m_meldungen.information(Zahlfeldmeldung(ziel->objectName(), text));
        zurueckInsFeld(ziel);
    });
}

void TfrmDBEinstellungen::zurueckInsFeld(QLineEdit* feld)
{
    for (QWidget* w = feld; w; w = w->parentWidget())
        if (ui->Seiten->indexOf(w) >= 0) {
            ui->Seiten->setCurrentWidget(w);
            break;
        }
    m_rueckFeld = feld;
    feld->setFocus(Qt::OtherFocusReason);
    feld->selectAll();
    if (feld->hasFocus())
        m_rueckFeld = nullptr;
}

void TfrmDBEinstellungen::closeEvent(QCloseEvent* ereignis)
{
    // The calculation refuses a setting that is no number; the dealer is told
    // here, where it can be mended, and the window stays.
    const QStringList falsch = m_parameter.UngueltigeZahlenfelder();
    if (!falsch.isEmpty()) {
        ereignis->ignore();
        m_meldungen.information(Zahlfeldermeldung(falsch));
        zurueckInsFeld(findChild<QLineEdit*>(falsch.first()));
        return;
    }
    speichereParameter();
    QMainWindow::closeEvent(ereignis);
}
