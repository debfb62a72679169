#pragma once

#include "platform/berichtsdaten.h"

class Datenmenge;

// A data set as a report's data connection: its records in their present
// order, every field by name as the data set gives it ("Zaehler" as a number).
// A closed data set has no rows.
//
// festhalten() copies the texts of every record at once but not the pictures:
// those are read from the table by the record's `Zaehler` when a page asks for
// them, so a list of thousands of frames holds a page's pictures at a time.
class Datenmengenbericht final : public Berichtsdaten {
public:
    explicit Datenmengenbericht(const Datenmenge& menge) : m_menge(menge) {}

    int anzahl() const override;
    QString text(int zeile, const QString& feld) const override;
    QByteArray bild(int zeile, const QString& feld) const override;
    std::shared_ptr<const Berichtsdaten> festhalten() const override;

    const Datenmenge& datenmenge() const { return m_menge; }

private:
    const Datenmenge& m_menge;
};
