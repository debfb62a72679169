/*
 * Saves and restores a window's registered control values and its placement in one section of the
 * settings file. Each registration becomes an Eintrag whose getter yields the text to write and
 * whose setter takes the text read. Schalter and Farbe entries wrap their typed callbacks in text
 * conversion; Zeilen entries use list callbacks and a section of their own. The event filter
 * restores on the first Show and saves on Close. The window's destroyed signal saves again only if
 * nothing was written since the restore, and speichern() does nothing before a restore.
 */
#include "platform/formularspeicher.h"

#include "platform/bildschirmeinpassung.h"
#include "platform/meldungen.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The two system colours that Hintergrundfarbe returns as a control's default; a top byte of 0xFF
// is what istSystemfarbe tests for.
constexpr Farbwert kClWindow = static_cast<Farbwert>(0xFF000005u);
constexpr Farbwert kClBtnFace = static_cast<Farbwert>(0xFF00000Fu);

const QString kLinks = QStringLiteral("Fenster_Links");
const QString kOben = QStringLiteral("Fenster_Oben");
const QString kBreite = QStringLiteral("Fenster_Breite");
const QString kHoehe = QStringLiteral("Fenster_Hoehe");
const QString kZustand = QStringLiteral("Fenster_Zustand");
const QString kFokus = QStringLiteral("Fenster_Fokus");

bool istSystemfarbe(Farbwert f)
{
    return (static_cast<std::uint32_t>(f) & 0xFF000000u) == 0xFF000000u;
}

bool farbeGesetzt(const QWidget* k)
{
    // Counts only a palette set on this very widget whose background-role brush is set for the
    // active group; an inherited palette does not count.
    return k->testAttribute(Qt::WA_SetPalette) && k->palette().isBrushSet(QPalette::Active, k->backgroundRole());
}

} // namespace

Formularspeicher::Formularspeicher(Einstellungsdatei& datei, QString abschnitt, QWidget* fenster, Meldungen* meldungen)
    : QObject(fenster)
    , m_datei(datei)
    , m_abschnitt(std::move(abschnitt))
    , m_fenster(fenster)
    , m_meldungen(meldungen)
{
    Q_ASSERT(fenster);
    // The filter sits on the window itself so that it sees the window's Show and Close events.
    fenster->installEventFilter(this);
    // A widget announces its destruction before its children go, so the
    // controls can still be read then.
    connect(fenster, &QObject::destroyed, this, &Formularspeicher::fensterZerstoert);
}

void Formularspeicher::text(const QString& schluessel, std::function<QString()> holen,
                            std::function<void(const QString&)> setzen, const QObject* waechter)
{
    // mitWaechter records whether a guard was given, so lebt() can tell a deleted guard (null
    // QPointer) from one never given.
    m_eintraege.append({Art::Text, schluessel, std::move(holen), std::move(setzen), {}, {}, waechter, waechter != nullptr});
}

void Formularspeicher::schalter(const QString& schluessel, std::function<bool()> holen, std::function<void(bool)> setzen,
                                const QObject* waechter)
{
    m_eintraege.append({Art::Schalter, schluessel, [holen = std::move(holen)] { return TextAusSchalter(holen()); },
                        [setzen = std::move(setzen)](const QString& t) {
                            // Anything but the true and false words leaves the control as it is.
                            if (const auto wert = SchalterAusText(t))
                                setzen(*wert);
                        },
                        {}, {}, waechter, waechter != nullptr});
}

void Formularspeicher::farbe(const QString& schluessel, std::function<Farbwert()> holen,
                             std::function<void(Farbwert)> setzen, const QObject* waechter)
{
    m_eintraege.append({Art::Farbe, schluessel, [holen = std::move(holen)] { return TextAusFarbwert(holen()); },
                        [setzen = std::move(setzen)](const QString& t) {
                            // Text that FarbwertAusText cannot read leaves the colour as it is.
                            if (const auto wert = FarbwertAusText(t))
                                setzen(*wert);
                        },
                        {}, {}, waechter, waechter != nullptr});
}

void Formularspeicher::zeilen(const QString& name, std::function<QStringList()> holen,
                              std::function<void(const QStringList&)> setzen, const QObject* waechter)
{
    // Zeilen entries leave the text callbacks empty; only the list callbacks are used, and the
    // name becomes part of a section name.
    m_eintraege.append({Art::Zeilen, name, {}, {}, std::move(holen), std::move(setzen), waechter, waechter != nullptr});
}

void Formularspeicher::hintergrundfarbe(QWidget* kontrolle)
{
    // The control guards its own entry, so once it is deleted the key is skipped on restore and
    // save.
    farbe(
        kontrolle->objectName() + QStringLiteral("_Color"), [kontrolle] { return Hintergrundfarbe(kontrolle); },
        [kontrolle](Farbwert f) { SetzeHintergrundfarbe(kontrolle, f); }, kontrolle);
}

void Formularspeicher::haken(QAbstractButton* kontrolle)
{
    schalter(
        kontrolle->objectName() + QStringLiteral("_Checked"), [kontrolle] { return kontrolle->isChecked(); },
        [kontrolle](bool b) { kontrolle->setChecked(b); }, kontrolle);
}

void Formularspeicher::haken(QAction* aktion)
{
    schalter(
        aktion->objectName() + QStringLiteral("_Checked"), [aktion] { return aktion->isChecked(); },
        [aktion](bool b) { aktion->setChecked(b); }, aktion);
}

void Formularspeicher::text(QLineEdit* kontrolle)
{
    text(
        kontrolle->objectName() + QStringLiteral("_Text"), [kontrolle] { return kontrolle->text(); },
        [kontrolle](const QString& t) { kontrolle->setText(t); }, kontrolle);
}

void Formularspeicher::zeilen(QPlainTextEdit* kontrolle)
{
    zeilen(
        kontrolle->objectName(),
        [kontrolle] { return MemoZeilen(kontrolle); },
        [kontrolle](const QStringList& z) { kontrolle->setPlainText(z.join(QLatin1Char('\n'))); }, kontrolle);
}

QStringList MemoZeilen(const QPlainTextEdit* memo)
{
    QString t = memo->toPlainText();
    if (t.isEmpty())
        return {};
    // Example: "a\nb\n" gives ["a","b"], "a\n\n" gives ["a",""], and an empty box gives no lines
    // rather than one empty line.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

Farbwert Formularspeicher::Hintergrundfarbe(const QWidget* kontrolle)
{
    if (farbeGesetzt(kontrolle))
        return FarbwertAus(kontrolle->palette().color(kontrolle->backgroundRole()));
    // Unset: the Base role (edits) reports the window system colour, and any other role reports
    // the button-face one.
    return kontrolle->backgroundRole() == QPalette::Base ? kClWindow : kClBtnFace;
}

void Formularspeicher::SetzeHintergrundfarbe(QWidget* kontrolle, Farbwert farbe)
{
    const QColor c = QFarbe(farbe);
    // An invalid colour from QFarbe leaves the control untouched.
    if (!c.isValid())
        return;
    // The control's own default comes back as its system colour: leave it
    // unset, so it keeps following the palette and does not start painting.
    if (istSystemfarbe(farbe) && !farbeGesetzt(kontrolle) && farbe == Hintergrundfarbe(kontrolle))
        return;
    QPalette p = kontrolle->palette();
    p.setColor(kontrolle->backgroundRole(), c);
    kontrolle->setPalette(p);
    // A Window-role widget paints no background unless autoFillBackground is on; a fully
    // transparent colour does not switch it on.
    if (kontrolle->backgroundRole() == QPalette::Window && c.alpha() != 0)
        kontrolle->setAutoFillBackground(true);
}

QString Formularspeicher::zeilenAbschnitt(const QString& name) const
{
    // Example: section "Haupt" and name "Memo1" give "Haupt\Memo1_Lines".
    return m_abschnitt + QLatin1Char('\\') + name + QStringLiteral("_Lines");
}

void Formularspeicher::wiederherstellen()
{
    if (m_wiederhergestellt)
        return;
    // One snapshot of the file serves every entry and the placement, so everything is read from
    // the same file state.
    Einstellungsdatei::Abbild abbild;
    try {
        abbild = m_datei.abbild();
    } catch (const DateiFehler&) {
        // Unrestored, the storage also writes nothing over the file it could not read.
        if (m_meldungen)
            m_meldungen->problem(DateiladefehlerText());
        return;
    }
    for (const Eintrag& e : std::as_const(m_eintraege)) {
        // Entries whose guard is gone are skipped; a key missing from the file leaves its control
        // unchanged.
        if (!lebt(e))
            continue;
        if (e.art == Art::Zeilen) {
            if (const auto z = abbild.zeilen(zeilenAbschnitt(e.schluessel)))
                e.setzenZeilen(*z);
        } else if (const auto w = abbild.wert(m_abschnitt, e.schluessel)) {
            e.setzen(*w);
        }
    }
    // Placement is applied after the control values, and the flags are set only once all of it has
    // run.
    lageWiederherstellen(abbild);
    m_wiederhergestellt = true;
    // Cleared so that the destroyed handler saves if no Close save follows this restore.
    m_geschriebenSeitWiederherstellen = false;
}

void Formularspeicher::lageWiederherstellen(const Einstellungsdatei::Abbild& abbild)
{
    if (m_lageteile.testFlag(Lage)) {
        bool ok[4] = {};
        const QRect r(abbild.lesen(m_abschnitt, kLinks, QString()).toInt(&ok[0]),
                      abbild.lesen(m_abschnitt, kOben, QString()).toInt(&ok[1]),
                      abbild.lesen(m_abschnitt, kBreite, QString()).toInt(&ok[2]),
                      abbild.lesen(m_abschnitt, kHoehe, QString()).toInt(&ok[3]));
        // All four values must parse as integers and both sides must lie in 1..20000; otherwise no
        // placement is applied and lageWiederhergestellt stays false.
        const bool brauchbar = ok[0] && ok[1] && ok[2] && ok[3] && r.width() > 0 && r.height() > 0
            && r.width() <= 20000 && r.height() <= 20000;
        if (brauchbar) {
            // Nothing may open out of reach or cut off: a placement is brought
            // wholly onto the screen that shows it, one left from a screen that
            // is gone (another monitor, another resolution) onto the current one.
            const QScreen* schirm = BildschirmMit(r);
            const bool fremd = !schirm;
            if (fremd)
                schirm = AktuellerBildschirm(*m_fenster);
            // A rectangle on a known screen is fitted with Behalten, one from a screen that is
            // gone with ZentrierenWennZuGross; with no screen at all the stored rectangle is set
            // as read.
            m_fenster->setGeometry(schirm ? LageImBildschirm(*m_fenster, r, *schirm,
                                                             fremd ? Platzierung::ZentrierenWennZuGross
                                                                   : Platzierung::Behalten)
                                          : r);
            m_lageWiederhergestellt = true;
        }
    }
    if (m_lageteile.testFlag(Zustand)) {
        const QString zustand = abbild.lesen(m_abschnitt, kZustand, QString());
        // Only the maximized and minimized bits are replaced, so other state bits such as full
        // screen stay; any text other than the two words leaves the state unchanged.
        const Qt::WindowStates ohne = m_fenster->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
        if (zustand == u"Maximiert")
            m_fenster->setWindowState(ohne | Qt::WindowMaximized);
        else if (zustand == u"Normal")
            m_fenster->setWindowState(ohne);
    }
    if (m_lageteile.testFlag(Fokus)) {
        const QString name = abbild.lesen(m_abschnitt, kFokus, QString());
        // findChild searches all descendants; an empty name is not looked up, and a control that
        // takes no focus is left alone.
        QWidget* ziel = name.isEmpty() ? nullptr : m_fenster->findChild<QWidget*>(name);
        if (ziel && ziel->focusPolicy() != Qt::NoFocus)
            ziel->setFocus(Qt::OtherFocusReason);
    }
}

void Formularspeicher::speichern()
{
    if (!m_wiederhergestellt)
        return;
    // The file is read again so that ZeilenAenderungen can compare line sections with what is
    // stored; a read failure throws DateiFehler out of speichern.
    const auto vorher = m_datei.abbild();
    QList<Einstellungsdatei::Aenderung> aenderungen;
    for (const Eintrag& e : std::as_const(m_eintraege)) {
        if (!lebt(e))
            continue;
        if (e.art == Art::Zeilen)
            Einstellungsdatei::ZeilenAenderungen(aenderungen, vorher, zeilenAbschnitt(e.schluessel), e.holenZeilen());
        else
            aenderungen.append({m_abschnitt, e.schluessel, e.holen()});
    }
    if (m_lageteile.testFlag(Lage)) {
        const bool normal = !(m_fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        // While maximized, minimized or full screen, normalGeometry gives the size to return to,
        // so a maximized window does not store the screen's size.
        const QRect r = normal ? m_fenster->geometry() : m_fenster->normalGeometry();
        // An invalid rectangle adds no position keys, leaving the old ones in the file.
        if (r.isValid()) {
            aenderungen.append({m_abschnitt, kLinks, QString::number(r.x())});
            aenderungen.append({m_abschnitt, kOben, QString::number(r.y())});
            aenderungen.append({m_abschnitt, kBreite, QString::number(r.width())});
            aenderungen.append({m_abschnitt, kHoehe, QString::number(r.height())});
        }
    }
    if (m_lageteile.testFlag(Zustand)) {
        // Minimized and full-screen windows are stored as Normal, since only isMaximized is
        // checked.
        aenderungen.append({m_abschnitt, kZustand,
                            m_fenster->isMaximized() ? QStringLiteral("Maximiert") : QStringLiteral("Normal")});
    }
    if (m_lageteile.testFlag(Fokus)) {
        const QWidget* f = m_fenster->focusWidget();
        // Only a named descendant that has the focus is stored; otherwise the previous key stays
        // in the file.
        if (f && f != m_fenster && m_fenster->isAncestorOf(f) && !f->objectName().isEmpty())
            aenderungen.append({m_abschnitt, kFokus, f->objectName()});
    }
    // Every change of this save goes into one schreiben call.
    m_datei.schreiben(aenderungen);
    m_geschriebenSeitWiederherstellen = true;
}

void Formularspeicher::speichernGemeldet()
{
    try {
        speichern();
    } catch (const DateiFehler& f) {
        // A failed save on Close is reported to the user with the error's own sentence; the throw
        // goes no further.
        if (m_meldungen)
            m_meldungen->fehler(QString::fromUtf8(f.what()));
    }
}

void Formularspeicher::fensterZerstoert()
{
    // Skipped before any restore, and when a save already followed the restore (usually on Close),
    // so closing and destroying do not both write.
    if (!m_wiederhergestellt || m_geschriebenSeitWiederherstellen)
        return;
    try {
        speichern();
    } catch (const DateiFehler&) {
        // No dialog while the window is being torn down; the old file stays whole.
    }
}

bool Formularspeicher::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_fenster) {
        // Only the first show restores; after a failed restore the flag stays false, so the next
        // show tries again.
        if (ereignis->type() == QEvent::Show && !m_wiederhergestellt)
            wiederherstellen();
        else if (ereignis->type() == QEvent::Close)
            speichernGemeldet();
    }
    return QObject::eventFilter(objekt, ereignis);
}
