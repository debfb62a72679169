/*
 * Feeds reports from a Datenmenge: Datenmengenbericht reads texts and pictures live from the data
 * set by field name, while festhalten() builds a Momentaufnahme that copies every record's texts
 * at that moment. That snapshot copies pictures too only when the data set has no `Zaehler` field
 * or no table. Otherwise it keeps each row's `Zaehler` value and the table, and reads a picture by
 * that key only when asked. Unknown fields, rows out of range and a field of the wrong kind give
 * empty values.
 */
#include "platform/datenmengenbericht.h"

#include "platform/bilddatei.h"
#include "platform/datenmenge.h"
#include "platform/tabelle.h"
#include "platform/tabellenfehler.h"

#include <QHash>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString AlsText(const QVariant& wert)
{
    return wert.isNull() ? QString() : wert.toString();
}

// A picture larger than any may be is not read at all; it would not be drawn.
QByteArray BildIn(const Datenmenge& menge, int zeile, int feld)
{
    // BildgroesseRolle gives the byte count without reading the picture, so an oversized one is
    // never loaded.
    if (menge.data(menge.index(zeile, feld), Datenmenge::BildgroesseRolle).toLongLong() > HoechsteBildbytes)
        return {};
    return menge.wertIn(zeile, feld).toByteArray();
}

class Momentaufnahme final : public Berichtsdaten {
public:
    explicit Momentaufnahme(const Datenmenge& menge)
    {
        if (!menge.istOffen())
            return;
        const QList<Felddefinition>& felder = menge.felder();
        int schluesselfeld = -1;
        for (int f = 0; f < felder.size(); ++f) {
            // Only the first `Zaehler` field becomes the key; the `< 0` test keeps later ones from
            // replacing it.
            if (felder[f].art == Feldart::Zaehler && schluesselfeld < 0)
                schluesselfeld = f;
        }
        // Without the record key a picture cannot be found again later; then it is copied now.
        const bool bilderSpaeter = schluesselfeld >= 0 && menge.tabelle();
        if (bilderSpaeter)
            m_tabelle = menge.tabelle();

        std::vector<int> textfelder;
        std::vector<int> bildfelder;
        for (int f = 0; f < felder.size(); ++f) {
            if (felder[f].art == Feldart::Bild) {
                // Each kind is numbered on its own: fields Name, Bild, Ort give Name -> 0, Ort ->
                // 1 among the texts and Bild -> 0 among the pictures.
                m_bildfelder.insert(felder[f].name.toLower(), static_cast<int>(bildfelder.size()));
                bildfelder.push_back(f);
            } else {
                m_textfelder.insert(felder[f].name.toLower(), static_cast<int>(textfelder.size()));
                textfelder.push_back(f);
            }
        }
        for (int f : bildfelder)
            m_bildfeldnamen << felder[f].name;

        const int zeilen = menge.anzahl();
        m_texte.reserve(zeilen);
        for (int z = 0; z < zeilen; ++z) {
            QStringList zeile;
            zeile.reserve(static_cast<qsizetype>(textfelder.size()));
            for (int f : textfelder)
                zeile << AlsText(menge.wertIn(z, f));
            m_texte << zeile;
            if (bilderSpaeter) {
                // Only the key is kept here; bild() fetches the picture from the table with it
                // later.
                m_schluessel << menge.wertIn(z, schluesselfeld).toLongLong();
            } else if (!bildfelder.empty()) {
                QList<QByteArray> bilder;
                for (int f : bildfelder)
                    bilder << BildIn(menge, z, f);
                m_bilder << bilder;
            }
        }
        if (bilderSpaeter)
            m_schluesselname = felder[schluesselfeld].name;
    }

    int anzahl() const override { return static_cast<int>(m_texte.size()); }

    QString text(int zeile, const QString& feld) const override
    {
        // Lower-casing the asked name matches the lower-cased keys, so "ORT" and "ort" find the
        // same column.
        const int spalte = m_textfelder.value(feld.toLower(), -1);
        if (zeile < 0 || zeile >= anzahl() || spalte < 0)
            return {};
        return m_texte[zeile][spalte];
    }

    QByteArray bild(int zeile, const QString& feld) const override
    {
        const int spalte = m_bildfelder.value(feld.toLower(), -1);
        if (zeile < 0 || zeile >= anzahl() || spalte < 0)
            return {};
        // No table kept means the constructor copied the pictures.
        if (!m_tabelle)
            return m_bilder.value(zeile).value(spalte);
        try {
            // The store hands over no picture larger than any may be.
            const QString spaltenname = SqlBezeichner(m_bildfeldnamen[spalte]);
            // The three-string arg() fills %1 to %3 and the next one %4. A picture above
            // HoechsteBildbytes yields NULL, which becomes empty bytes.
            const QList<QVariantList> gefunden = m_tabelle->abfragen(
                u"SELECT CASE WHEN length(%1) <= %4 THEN %1 END FROM %2 WHERE %3 = ?"_s
                    .arg(spaltenname, SqlBezeichner(m_tabelle->schema().name), SqlBezeichner(m_schluesselname))
                    .arg(HoechsteBildbytes),
                {QVariant(m_schluessel[zeile])});
            // A key no longer in the table finds no row and gives empty bytes.
            return gefunden.isEmpty() ? QByteArray() : gefunden.first().value(0).toByteArray();
        } catch (const Tabellenfehler&) {
            // A record deleted since, or a table held by another copy: the box stays empty.
            return {};
        }
    }

    std::shared_ptr<const Berichtsdaten> festhalten() const override
    {
        // The copy shares m_tabelle, so its pictures are still read from the same table.
        return std::make_shared<Momentaufnahme>(*this);
    }

private:
    QHash<QString, int> m_textfelder; // lower-case name -> column in m_texte
    QHash<QString, int> m_bildfelder;
    QStringList m_bildfeldnamen;
    QList<QStringList> m_texte;
    std::shared_ptr<Tabelle> m_tabelle;
    QString m_schluesselname;
    QList<qint64> m_schluessel;
    QList<QList<QByteArray>> m_bilder;
};

} // namespace

int Datenmengenbericht::anzahl() const
{
    // A closed data set counts as having no records.
    return m_menge.istOffen() ? m_menge.anzahl() : 0;
}

QString Datenmengenbericht::text(int zeile, const QString& feld) const
{
    const int nummer = m_menge.istOffen() ? m_menge.feldnummer(feld) : -1;
    // Asking for a picture field as text gives nothing, like an unknown field.
    if (nummer < 0 || m_menge.felder()[nummer].art == Feldart::Bild)
        return {};
    return AlsText(m_menge.wertIn(zeile, nummer));
}

QByteArray Datenmengenbericht::bild(int zeile, const QString& feld) const
{
    const int nummer = m_menge.istOffen() ? m_menge.feldnummer(feld) : -1;
    if (nummer < 0 || m_menge.felder()[nummer].art != Feldart::Bild)
        return {};
    return BildIn(m_menge, zeile, nummer);
}

std::shared_ptr<const Berichtsdaten> Datenmengenbericht::festhalten() const
{
    // Texts are fixed now; pictures, where a key exists, show the table's state when bild() is
    // called.
    return std::make_shared<Momentaufnahme>(m_menge);
}
