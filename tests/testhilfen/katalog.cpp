/*
 * Builds a Frahmen.DB catalogue from test frames, sets up services with the FRahmen alias, and
 * encodes test pictures as BMP bytes.
 */
#include "testhilfen/katalog.h"

#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <QBuffer>
#include <QDir>
#include <QtGlobal>

using namespace Qt::StringLiterals;

void LegeKatalogAn(const QString& verzeichnis, const QList<Testrahmen>& rahmen)
{
    ErzeugeTabellendatei(QDir(verzeichnis).filePath(u"Frahmen.DB"_s), Tabellenschema::Frahmen());
    const auto tabelle = Tabelle::Oeffnen(verzeichnis, u"Frahmen.DB"_s);
    // Empty texts and an empty picture are stored as null values rather than empty strings.
    const auto wert = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // All inserts run in one transaction, in list order.
    tabelle->inTransaktion([&] {
        for (const Testrahmen& r : rahmen)
            tabelle->ausfuehren(u"INSERT INTO Frahmen (BestNr, Typ, Rahmenhoehe, Oberrohrlaenge, Hersteller, Modell, "
                                "Bild, Notizen) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                {wert(r.BestNr), wert(r.Typ), wert(r.Rahmenhoehe), wert(r.Oberrohrlaenge),
                                 wert(r.Hersteller), wert(r.Modell), r.Bild.isEmpty() ? QVariant() : QVariant(r.Bild),
                                 wert(r.Notizen)});
    });
}

Katalogumgebung::Katalogumgebung()
{
    // Registers the alias, with a trailing slash, on the temporary program directory for this run
    // only.
    aliase.fuerDiesenLaufSicherstellen(u"FRahmen"_s, programm.path() + u'/');
}

QByteArray Testbild(int breite, int hoehe, QColor farbe)
{
    // Uses 24-bit RGB, unlike the 32-bit format of EinfarbigesBmp.
    QImage bild(breite, hoehe, QImage::Format_RGB888);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

