#pragma once

#include "platform/berichtsbild.h"
#include "platform/berichtsvorlage.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QStringList>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>

class Berichtsdaten;
class Berichtszeichnungen;
class QPagedPaintDevice;
class QPainter;

// One report laid out into pages: what the preview shows, the printer prints
// and a PDF holds. zeichneSeite() is the one routine that draws a page,
// whatever the device.
//
// setze() plans every page (bands have fixed heights) but fills in only the
// first; a page is filled when it is drawn, and only the last few filled pages
// are kept. So a list of thousands of frames opens in the preview at once and
// never holds all its pictures. The document keeps copies of its data
// connections (Berichtsdaten::festhalten), so the pages stay as they were when
// the run began. Copies of a document share their pages; use them on one
// thread.
class Berichtsdokument {
public:
    // Called with the page number after each page is made or output.
    using Fortschritt = std::function<void(int seite)>;

    struct Eingaben {
        QHash<QString, QString> parameter;
        QHash<QString, const Berichtsdaten*> daten;
        QStringList bildverzeichnisse; // searched in order for a picture file by relative name
        const Berichtszeichnungen* zeichnungen = nullptr;
        QDate heute;
        Berichtseinheit einheit = Berichtseinheit::Zentimeter; // when the report states none
        Fortschritt seiteGemacht; // called only while setze() runs
    };

    // Throws Fehler when the report's detail band needs a data connection the
    // program has not passed. The drawings must outlive the document.
    static Berichtsdokument setze(const Berichtsvorlage& vorlage, const Eingaben& eingaben);

    const QString& name() const { return m_name; }
    int seitenzahl() const;
    // Paper size and orientation; no margins, the report places everything itself.
    QPageLayout seitenlayout() const;
    QSizeF seitengroesseMm() const;

    // Draws page `seite` (from 0) with its corner at the painter's origin.
    void zeichneSeite(QPainter& maler, int seite, double pixelJeMmX, double pixelJeMmY) const;
    QImage seitenbild(int seite, double dpi) const;

    // The printer and the PDF path: every page onto the device, scaled in
    // percent. False when the device cannot be opened.
    bool gibAus(QPagedPaintDevice& geraet, double skalierungX = 100, double skalierungY = 100,
                const Fortschritt& seiteAusgegeben = {}) const;
    // The PDF path: the file is written whole or not at all (Ganzdatei); when
    // it is not, `grund` gets the cause in German. `titel` is the document's
    // title, the program its creator.
    bool schreibePdf(const QString& pfad, const QString& titel, QString* grund = nullptr,
                     const Fortschritt& seiteAusgegeben = {}) const;

    // What a page holds, in millimetres from the paper's corner.
    struct Stueck {
        Berichtselement::Art art = Berichtselement::Art::Text;
        QRectF kasten;
        QLineF linie;
        QString text;
        QFont schrift; // at the size the text is set in, fitted to its box
        Qt::Alignment ausrichtung;
        // Where its lines break besides its line breaks: nowhere, between words, or inside a word too long for a line.
        QTextOption::WrapMode umbruch = QTextOption::NoWrap;
        bool gekuerzt = false; // not even the smallest size holds it: the last line ends in "…"
        QColor farbe;       // text and line
        QColor rahmen;      // box frame; transparent: none
        QColor fuellung;    // box fill; transparent: none
        double staerke = 0; // millimetres
        std::optional<Berichtsbild> bild;
    };

private:
    struct Satz;

    // The pieces of page `seite` (from 0), filled now if they are not kept.
    const QList<Stueck>& stuecke(int seite) const;

    QString m_name;
    QPageSize::PageSizeId m_format = QPageSize::A4;
    QPageLayout::Orientation m_lage = QPageLayout::Portrait;
    std::shared_ptr<Satz> m_satz;
};
