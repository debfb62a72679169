#pragma once

#include "platform/berichtseinstellungen.h"
#include "platform/druckausgabe.h"

#include <QList>
#include <QString>

#include <memory>

class Berichtsdaten;
class Dienste;

// The report project of one holder with its output settings: the project file,
// the named text parameters, the data connections, and runs of its reports by
// name through the print output of the services object.
//
// The project file is read by the first run (or oeffnen()) and stays open: later
// runs use what was read until schliessen() or another file. Parameters keep
// their values between runs; each run may set them again. Data connections are
// not owned and must live as long as they are set.
class Berichtsprojekt {
public:
    explicit Berichtsprojekt(Dienste& dienste);
    // Without a services object (the command-line calculator).
    explicit Berichtsprojekt(Druckausgabe& ausgabe);
    Berichtsprojekt(const Berichtsprojekt&) = delete;
    Berichtsprojekt& operator=(const Berichtsprojekt&) = delete;

    // Another file closes the open project.
    void setzeProjektdatei(const QString& pfad);
    const QString& projektdatei() const { return m_datei; }

    // False when the file is missing or damaged; reported unless `fehlerMelden` is false.
    bool oeffnen(bool fehlerMelden = true);
    void schliessen();
    bool istOffen() const { return m_projekt != nullptr; }

    void setzeParameter(const QString& name, const QString& wert);

    // Null removes the connection.
    void setzeDatenverbindung(const QString& name, const Berichtsdaten* daten);

    Berichtseinstellungen& einstellungen() { return m_einstellungen; }
    const Berichtseinstellungen& einstellungen() const { return m_einstellungen; }

    // Runs the report `name`, opening the project first when it is closed.
    // True when it went out; every failure has been reported.
    bool fuehreBerichtAus(const QString& name);

private:
    Druckausgabe* ausgabe() const;

    Dienste* m_dienste = nullptr;
    Druckausgabe* m_ausgabe = nullptr;
    QString m_datei;
    std::shared_ptr<const Berichtsprojektinhalt> m_projekt;
    QList<Berichtsparameter> m_parameter;
    QList<Datenverbindung> m_verbindungen;
    Berichtseinstellungen m_einstellungen;
};
