#pragma once

#include "platform/berichtszeichnungen.h"
#include "platform/druckausgabe.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

class Berichtsdokument;
class Druckerzugang;
class Meldungen;
class Speicherauswahl;
class TBerichtsvorschau;
class QWidget;

// The report engine: reads project files of our format, lays a report out with
// the run's parameters and data connections, and hands the pages to the
// preview, a printer or a PDF file. Every failure is a German message through
// Meldungen; nothing is output then.
//
// Pictures given by a relative file name are looked for in the program
// directory, then in the working directory at the time of the run.
class Berichtsausgabe final : public Druckausgabe {
public:
    Berichtsausgabe(Meldungen& meldungen, Speicherauswahl& speicherauswahl, Druckerzugang& drucker,
                    const QString& programmverzeichnis);
    ~Berichtsausgabe() override;
    Berichtsausgabe(const Berichtsausgabe&) = delete;
    Berichtsausgabe& operator=(const Berichtsausgabe&) = delete;

    // The drawings the reports may name; filled by the program at start.
    Berichtszeichnungen& zeichnungen() { return m_zeichnungen; }

    // The status window appears once making or printing has taken this long,
    // so a one-page sheet does not flash it (250 ms).
    void setzeStatusverzoegerung(int millisekunden) { m_statusverzoegerung = millisekunden; }
    // The date of {#Heute}; invalid: the day of the run.
    void setzeDatum(QDate datum) { m_datum = datum; }

    std::shared_ptr<const Berichtsprojektinhalt> oeffne(const QString& projektdatei, bool fehlerMelden) override;
    bool fuehreAus(const Berichtsauftrag& auftrag) override;

    // What the preview's buttons do; messages open over `eltern`.
    bool drucke(const Berichtsdokument& dokument, const Berichtseinstellungen& einstellungen, QWidget* eltern);
    bool speichereAlsPdf(const Berichtsdokument& dokument, const Berichtseinstellungen& einstellungen, QWidget* eltern);

    // The preview windows still open.
    QList<TBerichtsvorschau*> vorschauen() const;

private:
    void zeigeVorschau(std::shared_ptr<const Berichtsdokument> dokument, const Berichtseinstellungen& einstellungen);

    Meldungen& m_meldungen;
    Speicherauswahl& m_speicherauswahl;
    Druckerzugang& m_drucker;
    QString m_programmverzeichnis;
    Berichtszeichnungen m_zeichnungen;
    int m_statusverzoegerung = 250;
    QDate m_datum;
    QList<QPointer<TBerichtsvorschau>> m_vorschauen;
};
