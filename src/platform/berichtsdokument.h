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

#include <functional>
#include <optional>

class Berichtsdaten;
class Berichtszeichnungen;
class QPagedPaintDevice;
class QPainter;

// One report laid out into pages with every text filled in: what the preview
// shows, the printer prints and a PDF holds. zeichneSeite() is the one routine
// that draws a page, whatever the device.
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
        Fortschritt seiteGemacht;
    };

    // Throws Fehler when the report's detail band needs a data connection the
    // program has not passed.
    static Berichtsdokument setze(const Berichtsvorlage& vorlage, const Eingaben& eingaben);

    const QString& name() const { return m_name; }
    int seitenzahl() const { return static_cast<int>(m_seiten.size()); }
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
    bool schreibePdf(const QString& pfad, const QString& titel, const Fortschritt& seiteAusgegeben = {}) const;

    // What a page holds, in millimetres from the paper's corner.
    struct Stueck {
        Berichtselement::Art art = Berichtselement::Art::Text;
        QRectF kasten;
        QLineF linie;
        QString text;
        QFont schrift;
        Qt::Alignment ausrichtung;
        bool umbruch = false;
        QColor farbe;       // text and line
        QColor rahmen;      // box frame; transparent: none
        QColor fuellung;    // box fill; transparent: none
        double staerke = 0; // millimetres
        std::optional<Berichtsbild> bild;
    };

private:
    QString m_name;
    QPageSize::PageSizeId m_format = QPageSize::A4;
    QPageLayout::Orientation m_lage = QPageLayout::Portrait;
    QList<QList<Stueck>> m_seiten;
};
