/*
 * Turns a report request into output. fuehreAus finds the report in the opened project and picks
 * the target, falling back from printer to preview when no printer is set up. It then builds a
 * Berichtsdokument from parameters, data connections, picture directories, date and unit, and
 * writes a PDF, prints, or opens a preview window. Statusanzeige shows a busy pointer and, after a
 * delay, a page-counting window fed by progress callbacks; every failure path ends it before
 * showing a message. Previews are tracked through QPointer, delete themselves on close and are
 * deleted by the destructor, and drucke and speichereAlsPdf serve their buttons.
 */
#include "platform/berichtsausgabe.h"

#include "platform/berichtsdokument.h"
#include "platform/berichtsleser.h"
#include "platform/berichtsstatus.h"
#include "platform/berichtsvorschau.h"
#include "platform/druckerzugang.h"
#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "platform/speicherauswahl.h"
#include "platform/wartezeiger.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>

#include <climits>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// True only when the application object is a QApplication. A plain QCoreApplication gives false,
// and then no busy pointer, status window or preview window is made.
bool HatFenster()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The busy pointer and, once a run takes a while, the status window counting
// the pages; between pages the program repaints its windows.
class Statusanzeige {
public:
    Statusanzeige(const Berichtseinstellungen& einstellungen, int verzoegerung)
        : m_titel(einstellungen.statustitel)
        , m_verzoegerung(verzoegerung)
    {
        // Without widgets the busy pointer stays empty, which turns seite() into a no-op, so no
        // status window is ever created.
        if (HatFenster())
            m_wartezeiger.emplace();
        m_uhr.start();
    }

    void seite(const QString& muster, int seite)
    {
        if (!m_wartezeiger)
            return;
        // The window is created on the first page reported after the delay has passed. With
        // INT_MAX no page ever reaches it, but events are still processed.
        if (!m_fenster && m_uhr.elapsed() >= m_verzoegerung) {
            m_fenster = std::make_unique<TBerichtsstatus>(m_titel);
            m_fenster->show();
        }
        if (m_fenster) {
            QString text = muster;
            // The copy keeps the pattern intact for the next page: "Seite %p" with page 3 shows
            // "Seite 3".
            m_fenster->zeige(text.replace(u"%p"_s, QString::number(seite)));
        }
        // Lets windows repaint between pages without handing clicks or keys to the program in the
        // middle of a run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // Before a message or a window of the run's own.
    void ende()
    {
        // Destroying the window closes it, so the message that follows is not covered and the
        // pointer no longer shows busy.
        m_fenster.reset();
        if (m_wartezeiger)
            m_wartezeiger->ende();
    }

private:
    QString m_titel;
    int m_verzoegerung;
    QElapsedTimer m_uhr;
    std::optional<Wartezeiger> m_wartezeiger;
    std::unique_ptr<TBerichtsstatus> m_fenster;
};

QString Dokumenttitel(const Berichtseinstellungen& einstellungen)
{
    return einstellungen.dokumenttitel.isEmpty() ? einstellungen.druckauftrag : einstellungen.dokumenttitel;
}

QString PdfNichtGeschriebenText(const QString& pfad, const QString& grund)
{
    return u"Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2."_s.arg(QDir::toNativeSeparators(pfad), grund);
}

// Names the job, draws every page with the configured scaling and counts each printed page in the
// status window. On failure it ends the status before the error message and returns false.
bool DruckeAuf(QPrinter& drucker, const Berichtsdokument& dokument, const Berichtseinstellungen& einstellungen,
               Statusanzeige& status, Meldungen& meldungen)
{
    drucker.setDocName(einstellungen.druckauftrag);
    drucker.setCreator(u"VELOKA Professionell"_s);
    if (dokument.gibAus(drucker, einstellungen.druckskalierungX, einstellungen.druckskalierungY,
                        [&](int seite) { status.seite(einstellungen.statusDrucken, seite); }))
        return true;
    status.ende();
    meldungen.fehler(u"Der Drucker \"%1\" nimmt den Bericht nicht an."_s.arg(drucker.printerName()));
    return false;
}

} // namespace

Berichtsausgabe::Berichtsausgabe(Meldungen& meldungen, Speicherauswahl& speicherauswahl, Druckerzugang& drucker,
                                 const QString& programmverzeichnis)
    : m_meldungen(meldungen)
    , m_speicherauswahl(speicherauswahl)
    , m_drucker(drucker)
    , m_programmverzeichnis(programmverzeichnis)
{}

Berichtsausgabe::~Berichtsausgabe()
{
    // Closed previews have already deleted themselves and their QPointer reads null, and deleting
    // a null pointer does nothing.
    for (const QPointer<TBerichtsvorschau>& v : std::as_const(m_vorschauen))
        delete v.data();
}

std::shared_ptr<const Berichtsprojektinhalt> Berichtsausgabe::oeffne(const QString& projektdatei, bool fehlerMelden)
{
    const QFileInfo datei(projektdatei);
    if (!datei.exists()) {
        // The one English text: the program has always shown it so.
        if (fehlerMelden)
            m_meldungen.fehler(u"The following reporting project does not exist:\n\"%1\""_s.arg(
                QDir::toNativeSeparators(datei.absoluteFilePath())));
        // With fehlerMelden false, a missing file or a read error gives null without any message.
        return nullptr;
    }
    try {
        // Read errors arrive as Fehler exceptions and become a message and a null result.
        return std::make_shared<const Berichtsprojektinhalt>(LeseBerichtsprojekt(datei.absoluteFilePath()));
    } catch (const Fehler& f) {
        if (fehlerMelden)
            m_meldungen.fehler(f.text());
        return nullptr;
    }
}

bool Berichtsausgabe::fuehreAus(const Berichtsauftrag& auftrag)
{
    const Berichtseinstellungen& einstellungen = auftrag.einstellungen;
    // A missing project and an unknown report name both lead to the same message.
    const Berichtsvorlage* vorlage = auftrag.projekt ? auftrag.projekt->bericht(auftrag.bericht) : nullptr;
    if (!vorlage) {
        m_meldungen.fehler(u"Die Berichtsdatei \"%1\" enthält keinen Bericht \"%2\"; es wird nichts ausgegeben."_s.arg(
            QDir::toNativeSeparators(auftrag.projektdatei), auftrag.bericht));
        return false;
    }
    Berichtsziel ziel = einstellungen.ziel;
    // Only PDF output works without widgets, since the printer dialog, status window and preview
    // all need them.
    if (ziel != Berichtsziel::PdfDatei && !HatFenster()) {
        m_meldungen.fehler(u"Vorschau und Drucker gibt es nur im Programmfenster; der Bericht \"%1\" wird nicht "
                           u"ausgegeben."_s.arg(auftrag.bericht));
        return false;
    }

    std::unique_ptr<QPrinter> drucker;
    if (ziel == Berichtsziel::Drucker) {
        Druckerzugang::Wahl wahl =
            m_drucker.drucker(nullptr, einstellungen.ausgabeoptionen, einstellungen.optionentitel);
        // Cancelling the printer choice ends the run with false and no message.
        if (wahl.abgebrochen)
            return false;
        drucker = std::move(wahl.drucker);
        if (!drucker) {
            m_meldungen.information(u"Es ist kein Drucker eingerichtet. Der Bericht wird deshalb in der Vorschau "
                                    u"gezeigt; von dort können Sie ihn drucken, sobald ein Drucker eingerichtet ist, "
                                    u"oder als PDF-Datei speichern."_s);
            // From here on the run is a preview, so the report is still shown.
            ziel = Berichtsziel::Vorschau;
        }
    }

    // For PDF the delay INT_MAX keeps the status window from ever appearing, while the busy
    // pointer still shows.
    Statusanzeige status(einstellungen, ziel == Berichtsziel::PdfDatei ? INT_MAX : m_statusverzoegerung);
    Berichtsdokument::Eingaben eingaben;
    for (const Berichtsparameter& p : auftrag.parameter)
        eingaben.parameter.insert(p.name, p.wert);
    for (const Datenverbindung& v : auftrag.verbindungen)
        eingaben.daten.insert(v.name, v.daten);
    eingaben.bildverzeichnisse = {m_programmverzeichnis, QDir::currentPath()};
    eingaben.zeichnungen = &m_zeichnungen;
    eingaben.heute = m_datum.isValid() ? m_datum : QDate::currentDate();
    // The project's own unit takes precedence over the unit in the settings; the project is known
    // to exist here because a report was found in it.
    eingaben.einheit = auftrag.projekt->einheit.value_or(einstellungen.einheit);
    // Berichtsdokument::setze reports the first page through this and clears it from the copy the
    // document keeps, so the reference to the local status does not outlive this call.
    eingaben.seiteGemacht = [&](int seite) { status.seite(einstellungen.statusErstellen, seite); };

    std::shared_ptr<const Berichtsdokument> dokument;
    try {
        // Layout errors, such as a data connection the report needs but was not given, arrive as
        // Fehler.
        dokument = std::make_shared<const Berichtsdokument>(Berichtsdokument::setze(*vorlage, eingaben));
    } catch (const Fehler& f) {
        status.ende();
        m_meldungen.fehler(f.text());
        return false;
    }

    switch (ziel) {
    case Berichtsziel::PdfDatei: {
        QString grund;
        if (!dokument->schreibePdf(einstellungen.pdfDatei, Dokumenttitel(einstellungen), &grund)) {
            status.ende();
            m_meldungen.fehler(PdfNichtGeschriebenText(einstellungen.pdfDatei, grund));
            return false;
        }
        return true;
    }
    case Berichtsziel::Drucker:
        // The target is still Drucker only when a printer was chosen, so drucker is set here.
        return DruckeAuf(*drucker, *dokument, einstellungen, status, m_meldungen);
    case Berichtsziel::Vorschau:
        status.ende();
        // The preview receives the shared document and fills further pages from it as they are
        // shown.
        zeigeVorschau(std::move(dokument), einstellungen);
        return true;
    }
    return false;
}

void Berichtsausgabe::zeigeVorschau(std::shared_ptr<const Berichtsdokument> dokument,
                                    const Berichtseinstellungen& einstellungen)
{
    // Drops the entries of previews already closed, so the list does not grow with every run.
    m_vorschauen.removeIf([](const QPointer<TBerichtsvorschau>& v) { return v.isNull(); });
    auto* vorschau = new TBerichtsvorschau(std::move(dokument), einstellungen, *this);
    vorschau->setAttribute(Qt::WA_DeleteOnClose);
    m_vorschauen.append(vorschau);
    vorschau->show();
    vorschau->raise();
    vorschau->activateWindow();
}

QList<TBerichtsvorschau*> Berichtsausgabe::vorschauen() const
{
    QList<TBerichtsvorschau*> offen;
    for (const QPointer<TBerichtsvorschau>& v : m_vorschauen) {
        if (v)
            offen.append(v.data());
    }
    return offen;
}

bool Berichtsausgabe::drucke(const Berichtsdokument& dokument, const Berichtseinstellungen& einstellungen,
                             QWidget* eltern)
{
    FensterMeldungen meldungen(m_meldungen, eltern);
    // Here printer options are always offered, whatever the settings say.
    Druckerzugang::Wahl wahl = m_drucker.drucker(eltern, true, einstellungen.optionentitel);
    if (wahl.abgebrochen)
        return false;
    if (!wahl.drucker) {
        meldungen.information(u"Es ist kein Drucker eingerichtet. Sie können den Bericht als PDF-Datei speichern."_s);
        return false;
    }
    Statusanzeige status(einstellungen, m_statusverzoegerung);
    return DruckeAuf(*wahl.drucker, dokument, einstellungen, status, meldungen);
}

bool Berichtsausgabe::speichereAlsPdf(const Berichtsdokument& dokument, const Berichtseinstellungen& einstellungen,
                                      QWidget* eltern)
{
    // Without a suggested name, the document's name plus ".pdf" is proposed, e.g. "Liste" gives
    // "Liste.pdf".
    const QString vorschlag =
        einstellungen.pdfVorschlag.isEmpty() ? dokument.name() + u".pdf"_s : einstellungen.pdfVorschlag;
    const std::optional<QString> pfad =
        m_speicherauswahl.speichern(eltern, {u"Als PDF speichern"_s, u"PDF-Dateien (*.pdf)"_s, u"pdf"_s}, vorschlag);
    // A cancelled file dialog returns false without a message.
    if (!pfad)
        return false;
    // Only the busy pointer shows while the file is written; it ends before the error message.
    Wartezeiger warten;
    QString grund;
    if (!dokument.schreibePdf(*pfad, Dokumenttitel(einstellungen), &grund)) {
        warten.ende();
        FensterMeldungen(m_meldungen, eltern).fehler(PdfNichtGeschriebenText(*pfad, grund));
        return false;
    }
    return true;
}
