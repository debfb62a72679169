#pragma once

#include "platform/berichtseinstellungen.h"
#include "platform/berichtsvorlage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Berichtsdaten;

struct Berichtsparameter {
    QString name;
    QString wert;
    friend bool operator==(const Berichtsparameter&, const Berichtsparameter&) = default;
};

struct Datenverbindung {
    QString name;
    const Berichtsdaten* daten = nullptr;
};

// Everything one run of a report passes to the print output.
struct Berichtsauftrag {
    std::shared_ptr<const Berichtsprojektinhalt> projekt; // the opened project file
    QString projektdatei;
    QString bericht;
    QList<Berichtsparameter> parameter; // in the order they were first set
    QList<Datenverbindung> verbindungen;
    Berichtseinstellungen einstellungen; // destination and the texts around the run
};

// Where report runs go: the engine (Berichtsausgabe) that renders to the
// preview, a printer or a PDF, or in tests a recorder of what was passed.
// The services object hands it to the holders (Dienste::druckausgabe()).
class Druckausgabe {
public:
    virtual ~Druckausgabe() = default;

    // Reads a project file for the runs that follow. Null when it is missing or
    // damaged, which is reported unless `fehlerMelden` is false.
    virtual std::shared_ptr<const Berichtsprojektinhalt> oeffne(const QString& projektdatei, bool fehlerMelden) = 0;

    // One run; true when the report went out (preview, printer or file).
    virtual bool fuehreAus(const Berichtsauftrag& auftrag) = 0;
};

// For tests of the program's commands: opens every project without reading it
// and keeps each run as it was passed, with a copy of the rows of its data
// connections as they were at that moment.
class AufgezeichneteDruckausgabe final : public Druckausgabe {
public:
    std::shared_ptr<const Berichtsprojektinhalt> oeffne(const QString& projektdatei, bool fehlerMelden) override;
    bool fuehreAus(const Berichtsauftrag& auftrag) override;

    const QStringList& geoeffnet() const { return m_geoeffnet; }
    const QList<Berichtsauftrag>& laeufe() const { return m_laeufe; }
    // The rows run `lauf` had in its connection `name`; null when it had none such.
    std::shared_ptr<const Berichtsdaten> daten(qsizetype lauf, const QString& name) const;
    void leeren();

private:
    QStringList m_geoeffnet;
    QList<Berichtsauftrag> m_laeufe;
    QList<QHash<QString, std::shared_ptr<const Berichtsdaten>>> m_daten;
};
