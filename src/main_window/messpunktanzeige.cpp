/*
 * Shows the guidance for the measurement field that just got the focus. On each messfeldBetreten
 * signal of the main window it loads the large picture chosen by the settings' picture variant and
 * the selected gender, fills one or both instruction labels and shows the field's small picture
 * panels. Every panel in the size table filters the events of itself and of all its children, so a
 * left click anywhere inside it switches it between normal and large geometry. The object is a
 * child of the window and looks up its widgets by objectName when it is constructed, so those
 * widgets must exist by then.
 */
#include "main_window/messpunktanzeige.h"

#include "main_window/frmveloka.h"
#include "main_window/messeingabe.h"
#include "platform/datenmengebild.h"
#include "platform/dienste.h"
#include "platform/meldungen.h"
#include "platform/radiogruppe.h"
#include "settings/record/berechnungsparameter.h"
#include "settings/record/hilfebilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>

#include <array>

namespace {

// One entry per measurement field; text2 is null where there is no second text.
struct Anleitung {
    const char* feld;
    const char* text;
    const char* text2;
};

// Instruction texts per measurement field; the pictures are in hilfebilder.h.
const std::array<Anleitung, 8> anleitungen{{
    {"Koerperl", "Körperlänge vom Fußboden bis zum Kopf", nullptr},
    {"Arml", "Handgelenk bis Gelenkspalt des Oberarmknochen", nullptr},
    {"Unterarml",
     "Heben Sie mit der Hand einen Stab. Messen Sie nun die Länge vom Ellenbogen bis zum Anfang des Stabes", nullptr},
    {"Innenbeinl",
     "Heben Sie eine Wasserwage stramm in den Schritt (waagerecht). Messen Sie nun die Länge von Fußboden bis "
     "Oberkante Wasserwaage",
     nullptr},
    {"Oberschenkel", "Messen Sie die Länge von der Kniemitte bis Oberschenkelknochen", nullptr},
    {"Unterschenkel", "Messen Sie die Länge vom Fußboden bis zur Kniemitte", nullptr},
    {"Rumpfl",
     "Trochanter Major bis Gelenkspalt zwischen Oberarmknochen und Schlüsselbein mit möglichst gestreckter "
     "Wirbelsäule.",
     "Der Trochanter Major sitzt am Übergang von Oberschenkelhals zum Oberschenkelschaft. Man kann ihn hier als "
     "großen Knochenwulst am äusseren, oberen Ende des Oberschenkels deutlich durch die Haut spüren."},
    {"Schulterl",
     "Vom oberen, äusseren Ende des einen Oberarmknochens bis zum Ende des anderen Oberarmknochens. Arme dabei "
     "locker in Gebetshaltung vor dem Körper hängen lassen",
     nullptr},
}};

// Linear search by exact objectName. Null for any name outside the eight fields, which makes
// zeigeFuer return early.
const Anleitung* anleitungFuer(const QString& feldname)
{
    for (const Anleitung& a : anleitungen)
        if (feldname == QLatin1String(a.feld))
            return &a;
    return nullptr;
}

// Height x width, and the top where the click also moves the panel (-1: stays).
struct Groessen {
    const char* panel;
    int normalHoehe, normalBreite, normalOben;
    int grossHoehe, grossBreite, grossOben;
};

// Each row holds height, width and top for the normal size, then for the large size.
// schalteGroesse tells the two states apart only by the panel's current height.
const std::array<Groessen, 13> groessen{{
    {"Bild_Kopf", 111, 103, -1, 195, 180, -1},
    {"Bild_Fuss", 86, 114, 207, 150, 200, 143},
    {"Bild_Arm1", 89, 96, -1, 178, 192, -1},
    {"Bild_Arm2", 120, 106, 173, 240, 212, 53},
    {"Bild_Elle", 97, 129, 8, 194, 258, 8},
    {"Bild_Hand", 121, 129, 172, 242, 258, 51},
    {"Bild_IB1", 113, 141, 8, 226, 282, 8},
    {"Bild_OS1", 105, 118, -1, 210, 236, -1},
    {"Bild_OS2", 121, 137, 172, 242, 274, 51},
    {"Bild_US1", 113, 129, 8, 226, 258, 8},
    {"Bild_Rumpf1", 58, 142, -1, 116, 284, -1},
    {"Bild_Rumpf2", 109, 141, 184, 218, 282, 75},
    {"Bild_SB", 58, 146, -1, 116, 292, -1},
}};

} // namespace

TMesspunktanzeige::TMesspunktanzeige(TfrmVELOKA& fenster, Dienste& dienste)
    : QObject(&fenster)
    , m_fenster(fenster)
    , m_dienste(dienste)
    , m_einstellungen(dienste.einstellungen())
    , m_meldungen(dienste.meldungen(), &fenster)
    , m_Panel1(fenster.findChild<QWidget*>(QStringLiteral("Panel1")))
    , m_Bild(fenster.findChild<QLabel*>(QStringLiteral("Bild")))
    , m_Info(fenster.findChild<QWidget*>(QStringLiteral("Info")))
    , m_lInfoText(fenster.findChild<QLabel*>(QStringLiteral("lInfoText")))
    , m_lInfoText1(fenster.findChild<QLabel*>(QStringLiteral("lInfoText1")))
{
    // Checked only in debug builds; a release build goes on with null pointers.
    Q_ASSERT(m_Panel1 && m_Bild && m_Info && m_lInfoText && m_lInfoText1);
    for (const Groessen& g : groessen) {
        // Every panel named in the table must exist among the window's children.
        auto* panel = fenster.findChild<QWidget*>(QLatin1String(g.panel));
        Q_ASSERT(panel);
        // The click lands on the picture inside the panel.
        for (QWidget* kind : panel->findChildren<QWidget*>())
            kind->installEventFilter(this);
        panel->installEventFilter(this);
    }
    // The boolean result is dropped here; a failed load has already shown its message through
    // ladeBild.
    connect(&fenster, &TfrmVELOKA::messfeldBetreten, this, [this](QLineEdit* feld) { zeigeFuer(feld); });
}

QString TMesspunktanzeige::Bilddatei(const QString& feldname, Bildvariante variante, int geschlecht)
{
    return Hilfebilddatei(feldname, variante, geschlecht);
}

QString TMesspunktanzeige::Infotext(const QString& feldname)
{
    const Anleitung* a = anleitungFuer(feldname);
    return a ? QString::fromUtf8(a->text) : QString();
}

QString TMesspunktanzeige::Infotext2(const QString& feldname)
{
    const Anleitung* a = anleitungFuer(feldname);
    // A null second text yields an empty string, which zeigeFuer takes as "one text only".
    return a && a->text2 ? QString::fromUtf8(a->text2) : QString();
}

QStringList TMesspunktanzeige::KleineBilder(const QString& feldname)
{
    const Messfeld* feld = MessfeldNamens(feldname);
    return feld ? feld->kleineBilder : QStringList();
}

bool TMesspunktanzeige::ladeBild(const QString& pfad)
{
    const QImage bild = BitmapDateiLesen(pfad);
    // A null image shows the problem message and leaves the previous pixmap in place.
    if (bild.isNull()) {
        m_meldungen.problem(QStringLiteral("Dateiladefehler. Konnte Bild nicht laden."));
        return false;
    }
    m_Bild->setPixmap(QPixmap::fromImage(bild));
    return true;
}

bool TMesspunktanzeige::zeigeFuer(const QLineEdit* feld)
{
    const QString name = feld->objectName();
    // Fields without an instruction entry leave the panels as they are and count as success.
    if (!anleitungFuer(name))
        return true;

    const Bildvariante variante = BildvarianteLesen(m_einstellungen, m_meldungen);
    // The gender group's item index is passed as is, including -1 when nothing is selected.
    const QString datei = Bilddatei(name, variante, m_fenster.Geschlecht()->itemIndex());
    // Mensch without a gender loads nothing: the previous picture stays.
    if (!datei.isEmpty() && !ladeBild(m_dienste.programmdatei(datei)))
        return false;

    m_Panel1->show();
    // Info is hidden while its labels change and shown again afterwards. lInfoText1 is visible
    // only when there is a second text, as for Rumpfl.
    m_Info->hide();
    const QString zweiterText = Infotext2(name);
    if (!zweiterText.isEmpty()) {
        m_lInfoText->setText(Infotext(name));
        m_lInfoText1->show();
        m_lInfoText1->setText(zweiterText);
    } else {
        m_lInfoText1->hide();
        m_lInfoText->setText(Infotext(name));
    }
    m_Info->show();
    // Panels that are not found are skipped. raise() puts each found panel above its overlapping
    // siblings.
    for (const QString& panelname : KleineBilder(name))
        if (auto* panel = m_fenster.findChild<QWidget*>(panelname)) {
            panel->show();
            panel->raise();
        }
    return true;
}

void TMesspunktanzeige::schalteGroesse(QWidget* panel)
{
    for (const Groessen& g : groessen) {
        if (panel->objectName() != QLatin1String(g.panel))
            continue;
        const QRect r = panel->geometry();
        // For example, Bild_Fuss at height 86 becomes 200 wide and 150 high at top 143. At height
        // 150 it returns to 114 by 86 at top 207. At any other height it is only raised. The x
        // position is always kept.
        if (r.height() == g.normalHoehe)
            panel->setGeometry(r.x(), g.grossOben >= 0 ? g.grossOben : r.y(), g.grossBreite, g.grossHoehe);
        else if (r.height() == g.grossHoehe)
            panel->setGeometry(r.x(), g.normalOben >= 0 ? g.normalOben : r.y(), g.normalBreite, g.normalHoehe);
        panel->raise();
        return;
    }
}

bool TMesspunktanzeige::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        auto* widget = qobject_cast<QWidget*>(objekt);
        // Climbs from the clicked widget, itself included, to the first widget whose name starts
        // with "Bild_", so a click on the picture inside a panel reaches the panel.
        while (widget && !widget->objectName().startsWith(QLatin1String("Bild_")))
            widget = widget->parentWidget();
        if (widget) {
            schalteGroesse(widget);
            // The click is consumed and goes no further to the clicked widget.
            return true;
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}
