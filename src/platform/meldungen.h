#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The program's German message dialogs. Windows receive a Meldungen& and never
// open a QMessageBox themselves, so tests can read what would have been shown.
// Every message passes through melde(), with the window it opens over.
class Meldungen {
public:
    enum class Art { Information, Problem, TabelleFehlt, Fehler, Frage };

    virtual ~Meldungen() = default;

    // Title "Informationen", information icon, the single button "&Ja".
    void information(const QString& text) { melde(Art::Information, text, fenster()); }
    // Caption "Problem", error icon (load errors of settings and pictures).
    void problem(const QString& text) { melde(Art::Problem, text, fenster()); }
    // The standard beep, then the two-line message that a table is missing:
    // "Die Tabelle <name> befindet" LF CR " sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"
    void tabelleFehlt(const QString& tabellenname)
    {
        melde(Art::TabelleFehlt, TabelleFehltText(tabellenname), fenster());
    }
    // The application's general error message box; the program goes on.
    void fehler(const QString& text) { melde(Art::Fehler, text, fenster()); }
    // A yes/no question such as "Datensatz löschen?"; true for yes.
    bool frage(const QString& text) { return melde(Art::Frage, text, fenster()); }

    // Shows the message over `ueber` (null: over the window the user works in).
    // The result answers a question; other messages give true.
    virtual bool melde(Art art, const QString& text, QWidget* ueber) = 0;

    static QString TabelleFehltText(const QString& tabellenname);

protected:
    // The window this object's messages open over; null: the active one.
    virtual QWidget* fenster() const { return nullptr; }
};

// The messages of one window: they open over that window, whichever window is
// active at the moment (a command of the catalogue asks over the catalogue).
// Each window holds one around the program's Meldungen.
class FensterMeldungen final : public Meldungen {
public:
    FensterMeldungen(Meldungen& ziel, QWidget* fenster) : m_ziel(ziel), m_fenster(fenster) {}

    bool melde(Art art, const QString& text, QWidget* ueber) override { return m_ziel.melde(art, text, ueber); }

protected:
    QWidget* fenster() const override { return m_fenster; }

private:
    Meldungen& m_ziel;
    QPointer<QWidget> m_fenster;
};

// Real dialogs, centred over the window that asks; without one, over the active
// window of the program, or over the given window while none is active.
class DialogMeldungen final : public Meldungen {
public:
    explicit DialogMeldungen(QWidget* elternfenster = nullptr) : m_eltern(elternfenster) {}
    void setzeElternfenster(QWidget* fenster) { m_eltern = fenster; }

    bool melde(Art art, const QString& text, QWidget* ueber) override;

private:
    QWidget* elternfenster(QWidget* ueber) const;

    QPointer<QWidget> m_eltern;
};

// For tests: records every message with the window it would have opened over,
// and answers questions with `antwort`.
class AufgezeichneteMeldungen final : public Meldungen {
public:
    struct Eintrag {
        Art art;
        QString text;
        QPointer<QWidget> ueber = {};
    };

    bool melde(Art art, const QString& text, QWidget* ueber) override
    {
        m_eintraege.append({art, text, ueber});
        return art == Art::Frage ? antwort : true;
    }

    const QList<Eintrag>& eintraege() const { return m_eintraege; }
    void leeren() { m_eintraege.clear(); }

    bool antwort = true;

private:
    QList<Eintrag> m_eintraege;
};
