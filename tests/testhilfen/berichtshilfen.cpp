/*
 * Runs the poppler-utils programs on a PDF and parses their output into text, page data, a font
 * table or a picture count. It also makes report inputs: a one-coloured BMP, a PNG whose header
 * claims another size, and a logo table. It implements the data source, save dialog and printer of
 * the header, which record what they were asked and answer with fields the test set.
 */
#include "testhilfen/berichtshilfen.h"

#include "platform/tabelle.h"
#include "platform/tabellenerzeugung.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Returns the program's standard output. It returns an empty string when the program does not
// finish within 60 seconds or crashes. A nonzero exit code still returns whatever was written, so
// callers treat empty output as the failure case.
QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        qWarning("%s lief nicht (poppler-utils fehlt? tools/install-deps)", qPrintable(programm));
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString PdfText(const QString& pfad, int seite)
{
    QStringList argumente{u"-layout"_s, u"-enc"_s, u"UTF-8"_s};
    // For seite 3 both the first and the last page are 3. The trailing "-" as output file makes
    // pdftotext write to standard output.
    if (seite > 0)
        argumente << u"-f"_s << QString::number(seite) << u"-l"_s << QString::number(seite);
    return Ausgabe(u"pdftotext"_s, argumente << pfad << u"-"_s);
}

PdfInfo LiesPdfInfo(const QString& pfad)
{
    PdfInfo info;
    const QString text = Ausgabe(u"pdfinfo"_s, {pfad});
    const QRegularExpressionMatch seiten =
        QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption).match(text);
    const QRegularExpressionMatch groesse =
        QRegularExpression(u"^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s, QRegularExpression::MultilineOption)
            .match(text);
    // A field that pdfinfo does not print yields an empty string.
    const auto feld = [&](const QString& name) {
        return QRegularExpression(u"^%1:\\s+(.*)$"_s.arg(name), QRegularExpression::MultilineOption)
            .match(text)
            .captured(1)
            .trimmed();
    };
    // Without both the page count and the page size nothing is filled and gelesen stays false. For
    // example, "Page size: 595.28 x 841.89 pts" gives QSizeF(595.28, 841.89).
    if (!seiten.hasMatch() || !groesse.hasMatch())
        return info;
    info.gelesen = true;
    info.seiten = seiten.captured(1).toInt();
    info.groesse = QSizeF(groesse.captured(1).toDouble(), groesse.captured(2).toDouble());
    info.titel = feld(u"Title"_s);
    info.ersteller = feld(u"Creator"_s);
    info.autor = feld(u"Author"_s);
    return info;
}

QString PdfSchriften(const QString& pfad)
{
    return Ausgabe(u"pdffonts"_s, {pfad});
}

int PdfBitmaps(const QString& pfad)
{
    // Two lines of heading, then one line per picture.
    const QStringList zeilen = Ausgabe(u"pdfimages"_s, {u"-list"_s, pfad}).split(u'\n', Qt::SkipEmptyParts);
    // Empty output splits into no lines and gives -1. The two heading lines plus three picture
    // lines give 3.
    return zeilen.size() < 2 ? -1 : static_cast<int>(zeilen.size()) - 2;
}

QByteArray EinfarbigesBmp(const QColor& farbe, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

QByteArray PngMitAngabe(QSize angegeben)
{
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    // In PNG the IHDR width and height sit at bytes 16 and 20, after the 8-byte signature, the
    // chunk length and the type. The chunk CRC follows the 13 data bytes at byte 29. It must be
    // recomputed over bytes 12 to 28, or decoders reject the header.
    qToBigEndian<quint32>(quint32(angegeben.width()), d.data() + 16);
    qToBigEndian<quint32>(quint32(angegeben.height()), d.data() + 20);
    // The checksum of the header chunk, its type and data.
    quint32 crc = 0xFFFFFFFFu;
    // Bitwise CRC-32 as PNG defines it: it starts from all ones and is inverted when written.
    for (const char c : QByteArrayView(d).sliced(12, 17)) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(~crc, d.data() + 29);
    return d;
}

void SchreibeLogotabelle(const QString& verzeichnis, const QByteArray& logo)
{
    const QString pfad = QDir(verzeichnis).filePath(u"Logo.DB"_s);
    ErzeugeTabellendatei(pfad, Tabellenschema::Logo());
    // The table file is always created, so an empty logo leaves an empty table rather than no
    // file.
    if (!logo.isEmpty())
        Tabelle::Oeffnen(verzeichnis, u"Logo.DB"_s)
            ->ausfuehren(u"INSERT INTO \"Logo\" (\"Logo\") VALUES (?)"_s, {logo});
}

QString Testberichtsdaten::text(int zeile, const QString& feld) const
{
    // The hook runs before the lookup, even for an unknown field. A field not in m_felder gives an
    // empty text, and a row shorter than the field list gives an empty value. zeile must still be
    // a valid row for at().
    if (beimLesen)
        beimLesen(zeile);
    const qsizetype spalte = m_felder.indexOf(feld);
    return spalte < 0 ? QString() : m_zeilen.at(zeile).value(spalte);
}

QByteArray Testberichtsdaten::bild(int zeile, const QString& feld) const
{
    // Any other field, or a row past the picture list, gives an empty array.
    return feld == QLatin1String("Bild") ? m_bilder.value(zeile) : QByteArray();
}

std::optional<QString> FesteSpeicherauswahl::speichern(QWidget*, const Dateiauswahl::Dialog& dialog,
                                                       const QString& angeboten)
{
    // Records the call, then returns the prepared answer unchanged.
    ++aufrufe;
    zuletzt = dialog;
    vorschlag = angeboten;
    return antwort;
}

Druckerzugang::Wahl Testdrucker::drucker(QWidget*, bool optionen, const QString&)
{
    ++aufrufe;
    mitOptionen = optionen;
    // Cancelling takes precedence over a configured PDF file. Without a file, a
    // default-constructed Wahl is returned.
    if (abbrechen)
        return {nullptr, true};
    if (!pdfDatei)
        return {};
    // Each call makes a fresh high-resolution printer that writes a PDF to pdfDatei, owned by the
    // returned Wahl.
    auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
    d->setOutputFormat(QPrinter::PdfFormat);
    d->setOutputFileName(*pdfDatei);
    return {std::move(d), false};
}
