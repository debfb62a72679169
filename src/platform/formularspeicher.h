#pragma once

#include "platform/einstellungsdatei.h"
#include "platform/farbtext.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class Meldungen;
class QAbstractButton;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps a window's listed control properties and its placement in one section
// of the settings file. Keys are "<Control>_<Property>" ("Namen_Color",
// "optDruckvorschau_Checked", "E_f_Text"); line lists live in their own section
// "<Abschnitt>\<Name>_Lines" as "Count", "Item0", ...
//
// Restores the first time the window is shown in a run (before the window's own
// show handling; a missing key leaves the control unchanged), writes when the
// window gets its close event, and when the window is destroyed only if nothing
// was written since the restore. A storage never restored in this run writes
// nothing, so a window that was never opened cannot overwrite stored values.
// Every save is one atomic write through Einstellungsdatei.
//
// Create it with the window as `fenster` after the window's controls exist; it
// becomes the window's child. Getters and setters are still called while the
// window is being destroyed (its child widgets are alive then, the members of
// the window's class are not): capture control pointers, not `ui`.
class Formularspeicher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Formularspeicher)

public:
    // `meldungen` (may be null) is told about a settings file that cannot be
    // read on restore (the load-error message) or written on closing.
    Formularspeicher(Einstellungsdatei& datei, QString abschnitt, QWidget* fenster, Meldungen* meldungen = nullptr);

    // Registration. `schluessel` is the full key; `waechter` (optional) is the
    // control the getter and setter use: once it is gone, the key is skipped.
    void text(const QString& schluessel, std::function<QString()> holen, std::function<void(const QString&)> setzen,
              const QObject* waechter = nullptr);
    void schalter(const QString& schluessel, std::function<bool()> holen, std::function<void(bool)> setzen,
                  const QObject* waechter = nullptr);
    void farbe(const QString& schluessel, std::function<Farbwert()> holen, std::function<void(Farbwert)> setzen,
               const QObject* waechter = nullptr);
    // `name` gives the section "<Abschnitt>\<name>_Lines".
    void zeilen(const QString& name, std::function<QStringList()> holen, std::function<void(const QStringList&)> setzen,
                const QObject* waechter = nullptr);

    // Shorthands for controls, keyed by their objectName.
    void hintergrundfarbe(QWidget* kontrolle); // "<name>_Color"
    void haken(QAbstractButton* kontrolle);    // "<name>_Checked"
    void haken(QAction* aktion);               // "<name>_Checked"
    void text(QLineEdit* kontrolle);           // "<name>_Text"
    void zeilen(QPlainTextEdit* kontrolle);    // section "<Abschnitt>\<name>_Lines"

    // Which parts of the window placement are kept (default: position, size and
    // state). Keys "Fenster_Links", "Fenster_Oben", "Fenster_Breite",
    // "Fenster_Hoehe", "Fenster_Zustand" ("Normal" or "Maximiert") and
    // "Fenster_Fokus" (objectName of the control that had the focus). A stored
    // position and size come back wholly inside the free area of a screen: of
    // the one that shows them, else of the current one (LageImBildschirm).
    enum Lageteil { Lage = 0x1, Zustand = 0x2, Fokus = 0x4 };
    Q_DECLARE_FLAGS(Lageteile, Lageteil)
    void setzeLageteile(Lageteile teile) { m_lageteile = teile; }

    // Restore now and count as restored (the calculation settings window's
    // storage at program start); later shows restore nothing. Does nothing when
    // already restored. A file that cannot be read leaves the storage unrestored.
    void wiederherstellen();
    // Write now; nothing when not restored in this run. Throws DateiFehler.
    void speichern();

    bool wiederhergestellt() const { return m_wiederhergestellt; }
    // True when the restore put a stored placement back, brought onto a screen
    // where it had to be (the window then does not centre itself).
    bool lageWiederhergestellt() const { return m_lageWiederhergestellt; }

    QString abschnitt() const { return m_abschnitt; }

    // Default colour of a control's background when none is set on it: the
    // system colour of its background role (clWindow for edits, clBtnFace else).
    static Farbwert Hintergrundfarbe(const QWidget* kontrolle);
    static void SetzeHintergrundfarbe(QWidget* kontrolle, Farbwert farbe);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    enum class Art { Text, Schalter, Farbe, Zeilen };
    struct Eintrag {
        Art art;
        QString schluessel;
        std::function<QString()> holen;           // as written to the file
        std::function<void(const QString&)> setzen; // from the text in the file
        std::function<QStringList()> holenZeilen;
        std::function<void(const QStringList&)> setzenZeilen;
        QPointer<const QObject> waechter;
        bool mitWaechter;
    };

    bool lebt(const Eintrag& e) const { return !e.mitWaechter || !e.waechter.isNull(); }
    QString zeilenAbschnitt(const QString& name) const;
    void lageWiederherstellen(const Einstellungsdatei::Abbild& abbild);
    void speichernGemeldet();
    void fensterZerstoert();

    Einstellungsdatei& m_datei;
    QString m_abschnitt;
    QWidget* m_fenster;
    Meldungen* m_meldungen;
    QList<Eintrag> m_eintraege;
    Lageteile m_lageteile{Lage | Zustand};
    bool m_wiederhergestellt = false;
    bool m_geschriebenSeitWiederherstellen = false;
    bool m_lageWiederhergestellt = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Formularspeicher::Lageteile)

// The lines of a memo as they are kept: an empty box has none, a final line
// break adds none.
QStringList MemoZeilen(const QPlainTextEdit* memo);
