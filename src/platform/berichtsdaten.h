#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A data connection of a report: the rows a detail band repeats over, their
// fields by name. The holders implement it over a table, a query result or a
// plain list, so the engine knows no table. A field the rows do not have gives
// an empty text and no picture.
class Berichtsdaten {
public:
    virtual ~Berichtsdaten() = default;

    virtual int anzahl() const = 0;
    virtual QString text(int zeile, const QString& feld) const = 0;
    // The bytes of a picture file (BMP, PNG, JPEG or SVG); empty when there is none.
    virtual QByteArray bild(int zeile, const QString& feld) const = 0;

    // The rows as they are now, for a document that reads them later: the
    // preview makes a page only when it is shown, and the table may have
    // changed by then. Pictures may still be read when asked for.
    virtual std::shared_ptr<const Berichtsdaten> festhalten() const = 0;
};
