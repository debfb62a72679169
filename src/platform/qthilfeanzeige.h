#pragma once

#include "platform/hilfeanzeige.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class Hilfefenster;
class Meldungen;
class QHelpEngine;
class Werkstatt;

// The help viewer on Qt Help: the collection file (".qhc") with its
// documentation (".qch" of the same name beside it). The help is read from a
// private copy, because the engine writes into its collection and keeps its
// search index beside it, and the program directory may be read-only.
// A missing or unreadable help file is reported through the messages; the
// program goes on without help. A copy that a killed run left in the
// temporary folder is removed when the next viewer is made.
class QtHilfeanzeige final : public Hilfeanzeige {
public:
    QtHilfeanzeige(const QString& sammlungsdatei, Meldungen& meldungen);
    ~QtHilfeanzeige() override;
    QtHilfeanzeige(const QtHilfeanzeige&) = delete;
    QtHilfeanzeige& operator=(const QtHilfeanzeige&) = delete;

    void zeigeThema(const QString& seite) override;
    void schliesseAlle() override;

    // The window, once a page has been shown; null before.
    Hilfefenster* fenster() const;
    // qthelp://<namespace>/<folder>/<seite> of the help file's documentation.
    QUrl adresse(const QString& seite) const;

    static QString FehltText(const QString& datei);
    static QString UnlesbarText(const QString& datei, const QString& grund);

private:
    bool richteEin();

    QString m_sammlungsdatei;
    Meldungen& m_meldungen;
    std::unique_ptr<Werkstatt> m_kopie;
    std::unique_ptr<QHelpEngine> m_engine;
    QUrl m_wurzel; // qthelp://<namespace>/<folder>/
    QPointer<Hilfefenster> m_fenster;
};
