#pragma once

#include "testhilfen/testdienste.h"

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

// Services whose alias registry has "FRahmen" pointing at the program
// directory for this run, as the program sets it at start.
struct Katalogumgebung : Testdienste {
    Katalogumgebung();
    Aliasregister& aliase = dienste.aliase();
};

// A BMP file's bytes of the given size and colour.
QByteArray Testbild(int breite, int hoehe, QColor farbe);
