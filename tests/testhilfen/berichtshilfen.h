#pragma once

#include "platform/berichtsdaten.h"
#include "platform/druckerzugang.h"
#include "platform/speicherauswahl.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

// Reading back what the report engine wrote, with poppler-utils (tools/install-deps).

// The text of a PDF (one page from 1, or all), laid out as on the page.
QString PdfText(const QString& pfad, int seite = 0);

struct PdfInfo {
    bool gelesen = false;
    int seiten = 0;
    QSizeF groesse; // first page, in points
    QString titel;
    QString ersteller; // the program that made it
    QString autor;
};
PdfInfo LiesPdfInfo(const QString& pfad);

// The table of `pdffonts`: one line per font with its embedding.
QString PdfSchriften(const QString& pfad);

// How many bitmaps the pages of a PDF draw (`pdfimages -list`); -1 when it could not be read.
int PdfBitmaps(const QString& pfad);

// A BMP file of one colour.
QByteArray EinfarbigesBmp(const QColor& farbe, QSize groesse = QSize(40, 20));

// A small PNG whose header, checksum and all, states `angegeben` points: a
// picture that would take gigabytes once decoded.
QByteArray PngMitAngabe(QSize angegeben);

// Makes "Logo.DB" in `verzeichnis` holding `logo` in its first record (none when empty).
void SchreibeLogotabelle(const QString& verzeichnis, const QByteArray& logo);

// A data connection of rows given in the test; `beimLesen` is called with the
// row whenever a field is read (to look at the program while a list is made).
class Testberichtsdaten final : public Berichtsdaten {
public:
    Testberichtsdaten(QStringList felder, QList<QStringList> zeilen, QList<QByteArray> bilder = {})
        : m_felder(std::move(felder))
        , m_zeilen(std::move(zeilen))
        , m_bilder(std::move(bilder))
    {}

    int anzahl() const override { return static_cast<int>(m_zeilen.size()); }
    QString text(int zeile, const QString& feld) const override;
    QByteArray bild(int zeile, const QString& feld) const override;
    std::shared_ptr<const Berichtsdaten> festhalten() const override
    {
        return std::make_shared<Testberichtsdaten>(*this);
    }

    std::function<void(int zeile)> beimLesen;

private:
    QStringList m_felder;
    QList<QStringList> m_zeilen;
    QList<QByteArray> m_bilder; // the field "Bild" of each row
};

// Answers the save dialog with a prepared file name (or a cancel) and keeps what it was offered.
class FesteSpeicherauswahl final : public Speicherauswahl {
public:
    std::optional<QString> speichern(QWidget* eltern, const Dateiauswahl::Dialog& dialog,
                                     const QString& vorschlag) override;

    std::optional<QString> antwort;
    int aufrufe = 0;
    Dateiauswahl::Dialog zuletzt;
    QString vorschlag;
};

// A printer for tests: none at all (a fresh machine), or one that writes a PDF.
class Testdrucker final : public Druckerzugang {
public:
    Wahl drucker(QWidget* eltern, bool optionen, const QString& titel) override;

    std::optional<QString> pdfDatei; // none: no printer is set up
    bool abbrechen = false;          // the user cancels the options dialog
    int aufrufe = 0;
    bool mitOptionen = false;
};
