#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

class Hilfebrowser;
class QHelpEngine;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace Ui {
class Hilfefenster;
}

// The window of the help: contents, index and full-text search on the left,
// the page on the right, back and forward above. It has no owner window.
class Hilfefenster final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Hilfefenster)

public:
    // `startseite`: where "Startseite" leads.
    Hilfefenster(QHelpEngine& engine, const QUrl& startseite);
    ~Hilfefenster() override;

    void zeige(const QUrl& adresse);
    // Selects the first place on the page shown where a word of the last
    // search stands, in any of its spellings, and scrolls it into view.
    void markiereFundstelle();

    Hilfebrowser* Seite() const;
    QToolButton* btnZurueck() const;
    QToolButton* btnVorwaerts() const;
    QToolButton* btnStartseite() const;
    // The full-text search: the words, the button, the pages found.
    QLineEdit* Suchtext() const;
    QPushButton* btnSuchen() const;
    QListWidget* Treffer() const;

private:
    void richteInhaltEin();
    void richteIndexEin();
    void richteSucheEin();

    std::unique_ptr<Ui::Hilfefenster> ui;
    QHelpEngine& m_engine;
    QUrl m_startseite;
    QString m_gesucht; // as typed for the search whose hits are listed
};
