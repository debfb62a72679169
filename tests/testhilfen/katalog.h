#pragma once

#include "platform/aliasregister.h"
#include "platform/dateiauswahl.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// One frame of a test catalogue; empty texts are stored as empty fields.
struct Testrahmen {
    QString BestNr;
    QString Typ;
    QString Rahmenhoehe;
    QString Oberrohrlaenge = {};
    QString Hersteller = {};
    QString Modell = {};
    QByteArray Bild = {};
    QString Notizen = {};
};

// "Frahmen.DB" with these frames in `verzeichnis`, in this order (Zaehler 1, 2, ...).
void LegeKatalogAn(const QString& verzeichnis, const QList<Testrahmen>& rahmen);

// A program directory for a catalogue and a configuration directory whose alias
// registry has "FRahmen" pointing at the program directory for this run.
struct Katalogumgebung {
    Katalogumgebung();
    QTemporaryDir programm;
    QTemporaryDir konfiguration;
    Aliasregister aliase;
};

// A BMP file's bytes of the given size and colour.
QByteArray Testbild(int breite, int hoehe, QColor farbe);

// Answers the file dialog with a prepared file name (or a cancel) and keeps what it was asked.
class FesteDateiauswahl final : public Dateiauswahl {
public:
    std::optional<QString> oeffnen(QWidget* eltern, const Dialog& dialog) override;

    std::optional<QString> antwort;
    int aufrufe = 0;
    Dialog zuletzt;
};

// Sets XDG_CONFIG_HOME to a directory that lives as long as the test program.
void UmleitenDerKonfiguration();
