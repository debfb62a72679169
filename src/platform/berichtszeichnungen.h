#pragma once

#include "platform/berichtsbild.h"

#include <QHash>
#include <QString>

#include <optional>

// The program's own drawings under the names the reports use
// (<bild zeichnung="Rahmen_Rennrad"/>): the frame drawings and body figures
// lie as SVG resources in other libraries, so the engine only knows what they
// register here at start.
class Berichtszeichnungen {
public:
    // An SVG file or resource (":/zeichnungen/rennrad.svg"), read at its first use.
    void registriere(const QString& name, const QString& svgPfad);
    // A drawing routine; `groesse` gives its proportions.
    void registriere(const QString& name, QSizeF groesse, Berichtsbild::Zeichner zeichner);

    bool enthaelt(const QString& name) const { return m_eintraege.contains(name); }
    // Nothing when the name is unknown or its SVG cannot be read.
    std::optional<Berichtsbild> bild(const QString& name) const;

private:
    struct Eintrag {
        QString svgPfad;
        std::optional<Berichtsbild> bild; // read once
        bool gelesen = false;
    };
    mutable QHash<QString, Eintrag> m_eintraege;
};
