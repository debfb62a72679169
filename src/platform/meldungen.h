#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The program's German message dialogs. Windows receive a Meldungen& and never
// open a QMessageBox themselves, so tests can read what would have been shown.
class Meldungen {
public:
    virtual ~Meldungen() = default;

    // Title "Informationen", information icon, the single button "&Ja".
    virtual void information(const QString& text) = 0;
    // Caption "Problem", error icon (load errors of settings and pictures).
    virtual void problem(const QString& text) = 0;
    // The standard beep, then the two-line message that a table is missing:
    // "Die Tabelle <name> befindet" LF CR " sich nicht im aktuellen Verzeichnis von VELOKA Professionell!"
    virtual void tabelleFehlt(const QString& tabellenname) = 0;
    // The application's general error message box; the program goes on.
    virtual void fehler(const QString& text) = 0;
    // A yes/no question such as "Datensatz löschen?"; true for yes.
    virtual bool frage(const QString& text) = 0;

    static QString TabelleFehltText(const QString& tabellenname);
};

// Real dialogs, centred over the active window of the program, or over the
// given window (may be null) while none is active.
class DialogMeldungen final : public Meldungen {
public:
    explicit DialogMeldungen(QWidget* elternfenster = nullptr) : m_eltern(elternfenster) {}
    void setzeElternfenster(QWidget* fenster) { m_eltern = fenster; }

    void information(const QString& text) override;
    void problem(const QString& text) override;
    void tabelleFehlt(const QString& tabellenname) override;
    void fehler(const QString& text) override;
    bool frage(const QString& text) override;

private:
    QWidget* elternfenster() const;

    QPointer<QWidget> m_eltern;
};

// For tests: records every message and answers questions with `antwort`.
class AufgezeichneteMeldungen final : public Meldungen {
public:
    enum class Art { Information, Problem, TabelleFehlt, Fehler, Frage };
    struct Eintrag {
        Art art;
        QString text;
    };

    void information(const QString& text) override { m_eintraege.append({Art::Information, text}); }
    void problem(const QString& text) override { m_eintraege.append({Art::Problem, text}); }
    void tabelleFehlt(const QString& tabellenname) override
    {
        m_eintraege.append({Art::TabelleFehlt, TabelleFehltText(tabellenname)});
    }
    void fehler(const QString& text) override { m_eintraege.append({Art::Fehler, text}); }
    bool frage(const QString& text) override
    {
        m_eintraege.append({Art::Frage, text});
        return antwort;
    }

    const QList<Eintrag>& eintraege() const { return m_eintraege; }
    void leeren() { m_eintraege.clear(); }

    bool antwort = true;

private:
    QList<Eintrag> m_eintraege;
};
