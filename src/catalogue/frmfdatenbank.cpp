#include "catalogue/frmfdatenbank.h"

#include "catalogue/masszahlfilter.h"
#include "platform/aliasregister.h"
#include "platform/dateiauswahl.h"
#include "platform/datengitter.h"
#include "platform/datenmengebild.h"
#include "platform/meldungen.h"
#include "platform/navigator.h"
#include "platform/tabelle.h"
#include "platform/wartezeiger.h"
#include "platform/zahleneingabe.h"

#include "ui_frmfdatenbank.h"

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

using namespace Qt::StringLiterals;

// Resources of a static library are registered only when referenced.
static void LadeKatalogsymbole()
{
    Q_INIT_RESOURCE(katalogsymbole);
}

namespace {

const QString Startabfrage = u"SELECT * FROM frahmen.db"_s;

const Tabellenschema& schema()
{
    return Tabellenschema::Frahmen();
}

int spalte(const QString& feld)
{
    return schema().feldnummer(feld);
}

// A key that changes the text of the field it is typed into.
bool aendertText(const QKeyEvent* taste)
{
    if (taste->matches(QKeySequence::Paste) || taste->matches(QKeySequence::Cut)
        || taste->matches(QKeySequence::Undo) || taste->matches(QKeySequence::Redo))
        return true;
    if (taste->key() == Qt::Key_Backspace || taste->key() == Qt::Key_Delete)
        return true;
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = taste->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

QString TfrmFDatenbank::SuchergebnisBildText()
{
    return u"Im Suchergebnis kann kein Bild gespeichert werden. Bitte öffnen Sie dazu die Rahmen-Datenbank."_s;
}

TfrmFDatenbank::TfrmFDatenbank(Aliasregister& aliase, Meldungen& meldungen, QWidget* eltern)
    : QMainWindow(eltern, Qt::Window)
    , ui(std::make_unique<Ui::TfrmFDatenbank>())
    , m_aliase(aliase)
    , m_meldungen(meldungen)
    , m_abfragetext(Startabfrage)
{
    LadeKatalogsymbole();
    ui->setupUi(this);
    m_TFRahmen.setObjectName(u"TFRahmen"_s);
    m_TFQuery.setObjectName(u"TFQuery"_s);
    m_DSFRahmen.setObjectName(u"DSFRahmen"_s);
    setzeDateiauswahl(nullptr);

    m_statuslabel = new QLabel(this);
    m_statuslabel->setObjectName(u"Statustext"_s);
    m_statuslabel->setContentsMargins(6, 0, 6, 0);
    ui->Statuszeile->addWidget(m_statuslabel, 1);
    ui->Statuszeile->setSizeGripEnabled(true);

    richteFormularEin();
    richteGitterEin();

    for (Datennavigator* navigator : {ui->NavigatorEingabe, ui->NavigatorTabelle}) {
        navigator->setzeDatenquelle(&m_DSFRahmen, &m_meldungen);
        connect(navigator, &Datennavigator::eingabenUebernehmen, this, &TfrmFDatenbank::uebernehmeEingaben);
        connect(navigator, &Datennavigator::eingabenVerwerfen, this, &TfrmFDatenbank::verwerfeEingaben);
    }
    connect(ui->NavigatorEingabe, &Datennavigator::ausgefuehrt, this, [this](Datennavigator::Knopf k) {
        if (k == Datennavigator::Knopf::Einfuegen || k == Datennavigator::Knopf::Bearbeiten)
            ui->BestNr->setFocus();
    });

    ui->Bild->setzeDatenquelle(&m_DSFRahmen, u"Bild"_s);
    // At creation the box shows pictures automatically although the check box is
    // clear; its first click therefore leaves automatic display on.
    ui->Bild->setzeAutomatisch(true);
    ui->Bild->setzeStrecken(ui->Bildstrecken->isChecked());
    connect(ui->Bild, &Datenbild::doppelklick, this, &TfrmFDatenbank::btnBildHolenClick);
    connect(ui->btnBildHolen, &QPushButton::clicked, this, &TfrmFDatenbank::btnBildHolenClick);
    connect(ui->Bildstrecken, &QCheckBox::clicked, this, &TfrmFDatenbank::BildstreckenClick);
    connect(ui->autoDarst, &QCheckBox::clicked, this, &TfrmFDatenbank::autoDarstClick);

    connect(ui->Action_Beenden_FDatenbank, &QAction::triggered, this, &QWidget::close);

    connect(&m_DSFRahmen, &Datenquelle::fehler, this, [this](const QString& text) { m_meldungen.fehler(text); });
    QAbstractItemModel* modell = m_DSFRahmen.modell();
    connect(modell, &QAbstractItemModel::modelReset, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(modell, &QAbstractItemModel::rowsInserted, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(&m_DSFRahmen, &Datenquelle::datenmengeGewechselt, this, &TfrmFDatenbank::aktualisiereStatus);
    connect(&m_TFRahmen, &Datenmenge::zustandGeaendert, this, &TfrmFDatenbank::aktualisiereStatus);

    m_DSFRahmen.setzeDatenmenge(&m_TFRahmen);
    aktualisiereStatus();
}

TfrmFDatenbank::~TfrmFDatenbank()
{
    // The views go before the data sets they show.
    m_DSFRahmen.setzeDatenmenge(nullptr);
}

void TfrmFDatenbank::richteFormularEin()
{
    m_formular = new QDataWidgetMapper(this);
    m_formular->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_DSFRahmen.bindeFormular(m_formular);

    for (const Felddefinition& f : schema().felder) {
        if (f.art == Feldart::Zaehler || f.art == Feldart::Bild)
            continue; // the record key is not shown; the picture box reads its field itself
        auto* feld = findChild<QWidget*>(f.name);
        Q_ASSERT(feld);
        if (auto* auswahl = qobject_cast<QComboBox*>(feld)) {
            auswahl->lineEdit()->setMaxLength(f.groesse);
            m_formular->addMapping(auswahl, spalte(f.name), "currentText");
            // Choosing from the list with the mouse changes the record at once.
            connect(auswahl, &QComboBox::activated, this, [this, auswahl] {
                const Datenmenge* menge = m_DSFRahmen.datenmenge();
                if (menge && menge->istOffen() && menge->aktuelleZeile() >= 0
                    && menge->text(u"Typ"_s) == auswahl->currentText())
                    return;
                beginneBearbeitung();
                m_formular->submit();
            });
        } else if (qobject_cast<QPlainTextEdit*>(feld)) {
            m_formular->addMapping(feld, spalte(f.name), "plainText");
        } else {
            m_formular->addMapping(feld, spalte(f.name));
        }
        m_datenfelder << feld;
    }
    // After the mapping, so that Enter is swallowed before the mapper sees it.
    for (const QString& name : Massfeldnamen())
        RichteMassfeldEin(findChild<QLineEdit*>(name));
    for (QWidget* feld : std::as_const(m_datenfelder))
        feld->installEventFilter(this);
}

void TfrmFDatenbank::richteGitterEin()
{
    QTableView* gitter = ui->Rahmengitter;
    m_DSFRahmen.bindeAnsicht(gitter);
    gitter->verticalHeader()->setDefaultSectionSize(gitter->fontMetrics().height() + 10);
    gitter->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gitter->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QStringList& massfelder = Massfeldnamen();
    for (const Felddefinition& f : schema().felder) {
        Zellendelegat* delegat = nullptr;
        if (f.art == Feldart::Bild)
            delegat = new BildDelegat(gitter, [this] { btnBildHolenClick(); });
        else if (f.art == Feldart::Memo)
            delegat = new MemoDelegat(gitter);
        else if (f.name == u"Typ"_s)
            delegat = new AuswahlDelegat(gitter, Rahmentyptexte(), f.groesse);
        else if (massfelder.contains(f.name))
            delegat = new TextDelegat(gitter, f.groesse,
                                      [](QLineEdit* editor) { RichteZahlenfeldEin(editor, false); });
        else if (f.art == Feldart::Text)
            delegat = new TextDelegat(gitter, f.groesse);
        if (!delegat)
            continue;
        gitter->setItemDelegateForColumn(spalte(f.name), delegat);
        m_delegaten << delegat;
    }
    passeGitterspaltenAn();
}

void TfrmFDatenbank::passeGitterspaltenAn()
{
    QTableView* gitter = ui->Rahmengitter;
    if (gitter->model()->columnCount() == 0)
        return;
    gitter->setColumnHidden(spalte(u"Zaehler"_s), true);
    // Every column as wide as its title and the values now shown, for the
    // catalogue and for each search alike; long notes stop at a readable width.
    const int hoechstens = gitter->fontMetrics().averageCharWidth() * 45;
    QHeaderView* kopf = gitter->horizontalHeader();
    for (int s = 0; s < kopf->count(); ++s) {
        if (gitter->isColumnHidden(s))
            continue;
        gitter->resizeColumnToContents(s);
        if (kopf->sectionSize(s) > hoechstens)
            kopf->resizeSection(s, hoechstens);
    }
}

Datennavigator* TfrmFDatenbank::NavigatorEingabe() const
{
    return ui->NavigatorEingabe;
}

Datennavigator* TfrmFDatenbank::NavigatorTabelle() const
{
    return ui->NavigatorTabelle;
}

QTableView* TfrmFDatenbank::Rahmengitter() const
{
    return ui->Rahmengitter;
}

QAction* TfrmFDatenbank::Action_Beenden_FDatenbank() const
{
    return ui->Action_Beenden_FDatenbank;
}

QAction* TfrmFDatenbank::Action_Drucken_FDatenbank() const
{
    return ui->Action_Drucken_FDatenbank;
}

QAction* TfrmFDatenbank::Action_Hilfe_FDatenbank() const
{
    return ui->Action_Hilfe_FDatenbank;
}

void TfrmFDatenbank::setzeDateiauswahl(Dateiauswahl* auswahl)
{
    if (!auswahl) {
        if (!m_dialog)
            m_dialog = std::make_unique<DialogDateiauswahl>();
        auswahl = m_dialog.get();
    }
    m_dateiauswahl = auswahl;
}

bool TfrmFDatenbank::istSuchergebnis() const
{
    return m_DSFRahmen.datenmenge() == &m_TFQuery;
}

std::shared_ptr<Tabelle> TfrmFDatenbank::katalogtabelle()
{
    // Opened once and kept open, for the catalogue and every search.
    if (!m_tabelle)
        m_tabelle = Tabelle::OeffnenUeberAlias(m_aliase, u"FRahmen"_s, schema().dateiname);
    return m_tabelle;
}

void TfrmFDatenbank::zeigeNichtModal()
{
    show();
    raise();
    activateWindow();
}

bool TfrmFDatenbank::zeigeKatalog()
{
    uebernehmeEingaben();
    m_TFQuery.schliessen();
    m_DSFRahmen.setzeDatenmenge(&m_TFRahmen);
    setzeNurLesen(false);
    ui->TabbedNotebook1->setCurrentWidget(ui->Eingabe);
    if (!m_TFRahmen.istOffen()) {
        try {
            m_TFRahmen.oeffneTabelle(katalogtabelle());
        } catch (const Tabellenfehler& e) {
            m_meldungen.fehler(e.text());
            return false;
        }
    }
    passeGitterspaltenAn();
    zeigeNichtModal();
    return true;
}

bool TfrmFDatenbank::zeigeSuchergebnis(int rahmentyp, const QList<Suchfilter>& filter)
{
    // What was typed into the catalogue's record stays there; the table keeps its state.
    uebernehmeEingaben();
    m_TFQuery.schliessen();
    m_abfragetext = Suchabfragetext(rahmentyp, filter);
    try {
        const std::shared_ptr<Tabelle> tabelle = katalogtabelle();
        const GebundeneAbfrage abfrage = SuchabfrageSqlite(rahmentyp, filter, tabelle->schema().name);
        QVariantList parameter;
        for (const QString& p : abfrage.parameter)
            parameter << p;
        m_TFQuery.oeffneAbfrage(tabelle, abfrage.sql, parameter);
    } catch (const Tabellenfehler& e) {
        m_meldungen.fehler(e.text());
        return false;
    }
    m_DSFRahmen.setzeDatenmenge(&m_TFQuery);
    setzeNurLesen(true);
    passeGitterspaltenAn();
    ui->TabbedNotebook1->setCurrentWidget(ui->Tabelle);
    zeigeNichtModal();
    return true;
}

void TfrmFDatenbank::setzeNurLesen(bool nurLesen)
{
    // Read-only fields are shaded like the window, so the search result looks
    // different from the catalogue it came from.
    // Leaving a field of the result must not try to write it back.
    m_formular->setSubmitPolicy(nurLesen ? QDataWidgetMapper::ManualSubmit : QDataWidgetMapper::AutoSubmit);
    QPalette schattiert = palette();
    schattiert.setColor(QPalette::Base, schattiert.color(QPalette::Window));
    for (QWidget* feld : std::as_const(m_datenfelder)) {
        if (auto* zeile = qobject_cast<QLineEdit*>(feld))
            zeile->setReadOnly(nurLesen);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(feld))
            memo->setReadOnly(nurLesen);
        else
            feld->setEnabled(!nurLesen);
        feld->setPalette(nurLesen ? schattiert : QPalette());
    }
    aktualisiereStatus();
}

QString TfrmFDatenbank::statustext() const
{
    return m_statuslabel->text();
}

void TfrmFDatenbank::aktualisiereStatus()
{
    const Datenmenge* menge = m_DSFRahmen.datenmenge();
    if (!menge || !menge->istOffen()) {
        m_statuslabel->clear();
        m_statuslabel->setToolTip({});
        return;
    }
    if (istSuchergebnis()) {
        m_statuslabel->setText(u"Suchergebnis (schreibgeschützt): %1 Rahmen gefunden"_s.arg(menge->anzahl()));
        m_statuslabel->setToolTip(m_abfragetext);
    } else {
        // A new record counts once it is posted.
        const int anzahl = menge->anzahl() - (menge->zustand() == Datenmenge::Zustand::Einfuegen ? 1 : 0);
        m_statuslabel->setText(u"Rahmen-Datenbank: %1 Rahmen"_s.arg(anzahl));
        m_statuslabel->setToolTip({});
    }
}

void TfrmFDatenbank::uebernehmeEingaben()
{
    if (!m_DSFRahmen.datenmenge() || m_DSFRahmen.datenmenge()->istNurLesen())
        return;
    // The cell editor first: taking the form's fields afterwards cannot reset it.
    for (Zellendelegat* d : std::as_const(m_delegaten))
        d->beendeOffenenEditor(true);
    m_formular->submit();
}

void TfrmFDatenbank::verwerfeEingaben()
{
    for (Zellendelegat* d : std::as_const(m_delegaten))
        d->beendeOffenenEditor(false);
    m_formular->revert();
}

void TfrmFDatenbank::beginneBearbeitung()
{
    Datenmenge* menge = m_DSFRahmen.datenmenge();
    if (!menge || !menge->istOffen() || menge->istNurLesen() || menge->zustand() != Datenmenge::Zustand::Anzeigen)
        return;
    try {
        menge->bearbeiten();
    } catch (const Tabellenfehler& e) {
        m_meldungen.fehler(e.text());
    }
}

bool TfrmFDatenbank::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress && aendertText(static_cast<QKeyEvent*>(ereignis)))
        beginneBearbeitung();
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TfrmFDatenbank::showEvent(QShowEvent* ereignis)
{
    // A command's hint still standing from the moment the window was closed
    // would hide what the window shows now.
    ui->Statuszeile->clearMessage();
    aktualisiereStatus();
    QMainWindow::showEvent(ereignis);
}

void TfrmFDatenbank::closeEvent(QCloseEvent* ereignis)
{
    // Closing only hides the window; what was typed is posted, not lost.
    uebernehmeEingaben();
    try {
        m_TFRahmen.speichern();
    } catch (const Tabellenfehler& e) {
        m_meldungen.fehler(e.text());
    }
    QMainWindow::closeEvent(ereignis);
}

void TfrmFDatenbank::BildstreckenClick()
{
    ui->Bild->setzeStrecken(ui->Bildstrecken->isChecked());
}

void TfrmFDatenbank::autoDarstClick()
{
    ui->Bild->setzeAutomatisch(ui->autoDarst->isChecked());
}

void TfrmFDatenbank::btnBildHolenClick()
{
    // The search result is read-only, and its record need not be the table's current one.
    if (istSuchergebnis()) {
        m_meldungen.information(SuchergebnisBildText());
        return;
    }
    if (!m_TFRahmen.istOffen())
        return;
    const std::optional<QString> datei =
        m_dateiauswahl->oeffnen(this, {u"Bild..."_s, u"Bitmap Dateien (*.BMP *.bmp)"_s, u"BMP"_s});
    if (!datei)
        return;

    Wartezeiger wartezeiger;
    const QImage bild = BitmapDateiLesen(*datei); // only a real bitmap, whatever the file is called
    if (bild.isNull()) {
        wartezeiger.ende();
        m_meldungen.problem(u"Die Datei „%1“ ist keine lesbare Bitmap-Datei. Das Bild wurde nicht übernommen."_s.arg(
            QDir::toNativeSeparators(*datei)));
        return;
    }
    uebernehmeEingaben();
    try {
        m_TFRahmen.setzeBild(u"Bild"_s, BmpDaten(bild));
        m_TFRahmen.speichern();
    } catch (const Tabellenfehler& e) {
        wartezeiger.ende();
        m_meldungen.fehler(e.text());
        return;
    }
    ui->Bild->zeigeBild();
}
