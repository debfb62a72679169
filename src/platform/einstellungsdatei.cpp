#include "platform/einstellungsdatei.h"

#include "platform/konfigurationsort.h"
#include "platform/meldungen.h"
#include "platform/zeichenkodierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <string>

// SimpleIni is used header-only: the char form without conversion, the text
// reaching it is UTF-8 already (decoded below).
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

using Ini = CSimpleIniA;

struct Einstellungsdatei::Abbild::Daten {
    Ini ini{true, true, false};
};

namespace {

[[noreturn]] void wirf(const QString& text)
{
    throw DateiFehler(text);
}

// The encoding is decided line by line: a line that is valid UTF-8 is read as
// UTF-8, any other one as Windows-1252 (a file kept from an older Windows
// installation, or a line typed in with an old editor). Read as a whole, one
// such byte would turn every correct umlaut of the file into two letters on
// the next save.
QString zeilenweiseEntschluesselt(QByteArrayView roh)
{
    if (roh.startsWith("\xEF\xBB\xBF"))
        roh = roh.sliced(3);
    QString text;
    text.reserve(roh.size());
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    while (!roh.isEmpty()) {
        const qsizetype zeilenende = roh.indexOf('\n');
        const QByteArrayView zeile = roh.first(zeilenende < 0 ? roh.size() : zeilenende + 1);
        roh = roh.sliced(zeile.size());
        const QString gelesen = utf8.decode(zeile);
        if (utf8.hasError()) {
            utf8.resetState();
            text += AusWindows1252(zeile);
        } else {
            text += gelesen;
        }
    }
    return text;
}

QByteArray alsUtf8(const QByteArray& roh)
{
    QString text;
    if (roh.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringConverter::Utf16LE).decode(QByteArrayView(roh).sliced(2));
    else if (roh.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringConverter::Utf16BE).decode(QByteArrayView(roh).sliced(2));
    else
        text = zeilenweiseEntschluesselt(roh);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The parser stops at a NUL byte; everything after it would be lost on the next write.
    text.replace(QChar(0), QLatin1Char(' '));
    return text.toUtf8();
}

// Far more than the program ever writes; a bigger file is no settings file of ours.
constexpr qint64 HoechsteGroesse = 4 * 1024 * 1024;

QByteArray dateiLesen(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return {};
    if (info.isDir())
        wirf(QStringLiteral("Die Einstellungsdatei %1 ist ein Verzeichnis.").arg(pfad));
    // A device or a pipe (a link to /dev/zero) would be read forever, or never end opening.
    if (!info.isFile())
        wirf(QStringLiteral("Die Einstellungsdatei %1 ist keine gewöhnliche Datei.").arg(pfad));
    const QString zuGross = QStringLiteral("Die Einstellungsdatei %1 ist größer als %2 MB und wird nicht gelesen.")
                                .arg(pfad)
                                .arg(HoechsteGroesse / (1024 * 1024));
    if (info.size() > HoechsteGroesse)
        wirf(zuGross);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
    // Bounded even so: the file may grow while it is read.
    QByteArray roh = datei.read(HoechsteGroesse + 1);
    if (datei.error() != QFileDevice::NoError)
        wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
    if (roh.size() > HoechsteGroesse)
        wirf(zuGross);
    return roh;
}

void wirfNichtSchreibbar(const QString& pfad)
{
    wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.").arg(pfad));
}

std::shared_ptr<Einstellungsdatei::Abbild::Daten> laden(const QString& pfad)
{
    auto daten = std::make_shared<Einstellungsdatei::Abbild::Daten>();
    // Quotes are handled below, so that values are kept byte for byte on every rewrite.
    daten->ini.SetQuotes(false);
    daten->ini.SetSpaces(false);
    const QByteArray text = alsUtf8(dateiLesen(pfad));
    if (!text.isEmpty() && daten->ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0)
        wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden.").arg(pfad));
    return daten;
}

bool ganzInAnfuehrungszeichen(QStringView w)
{
    return w.size() >= 2 && w.startsWith(QLatin1Char('"')) && w.endsWith(QLatin1Char('"'));
}

bool istLeerzeichen(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The parser drops blanks around a value, so such a value is written in quotes;
// reading takes one pair of quotes off, as the Windows INI functions do, so a
// value quoted as a whole gets one more pair. Values are single lines.
std::string alsWert(const QString& wert)
{
    QString w = wert;
    w.replace(QLatin1String("\r\n"), QLatin1String(" "));
    w.replace(QLatin1Char('\r'), QLatin1Char(' '));
    w.replace(QLatin1Char('\n'), QLatin1Char(' '));
    w.replace(QChar(0), QLatin1Char(' '));
    if (!w.isEmpty() && (istLeerzeichen(w.front()) || istLeerzeichen(w.back()) || ganzInAnfuehrungszeichen(w)))
        w = QLatin1Char('"') + w + QLatin1Char('"');
    return w.toStdString();
}

QString ausWert(const char* roh)
{
    QString w = QString::fromUtf8(roh);
    if (ganzInAnfuehrungszeichen(w))
        w = w.mid(1, w.size() - 2);
    return w;
}

std::string alsName(const QString& name)
{
    return name.toStdString();
}

std::optional<int> itemNummer(const QString& schluessel)
{
    static const QRegularExpression muster(QStringLiteral("^item(\\d{1,9})$"), QRegularExpression::CaseInsensitiveOption);
    const auto treffer = muster.match(schluessel);
    if (!treffer.hasMatch())
        return std::nullopt;
    return treffer.captured(1).toInt();
}

void anwenden(Ini& ini, const QList<Einstellungsdatei::Aenderung>& aenderungen, const QString& pfad)
{
    for (const Einstellungsdatei::Aenderung& a : aenderungen) {
        const std::string abschnitt = alsName(a.abschnitt);
        const std::string schluessel = alsName(a.schluessel);
        if (a.wert) {
            const std::string wert = alsWert(*a.wert);
            if (ini.SetValue(abschnitt.c_str(), schluessel.c_str(), wert.c_str(), nullptr, true) < 0)
                wirfNichtSchreibbar(pfad);
        } else {
            ini.Delete(abschnitt.c_str(), schluessel.c_str(), false);
        }
    }
}

} // namespace

Einstellungsdatei::Einstellungsdatei(QString pfad)
    : m_pfad(std::move(pfad))
{
}

QString Einstellungsdatei::PfadIn(const QString& verzeichnis)
{
    return verzeichnis + QStringLiteral("/VELOKA.INI");
}

QString Einstellungsdatei::StandardPfad()
{
    return PfadIn(Konfigurationsverzeichnis());
}

Einstellungsdatei::Abbild Einstellungsdatei::abbild() const
{
    auto daten = laden(m_pfad);
    if (!m_ungeschrieben.isEmpty())
        anwenden(daten->ini, m_ungeschrieben, m_pfad);
    Abbild a;
    a.m_daten = std::move(daten);
    return a;
}

QString Einstellungsdatei::lesen(const QString& abschnitt, const QString& schluessel, const QString& standard) const
{
    return abbild().lesen(abschnitt, schluessel, standard);
}

QStringList Einstellungsdatei::schluessel(const QString& abschnitt) const
{
    return abbild().schluessel(abschnitt);
}

std::optional<QString> Einstellungsdatei::Abbild::wert(const QString& abschnitt, const QString& schluessel) const
{
    if (!m_daten)
        return std::nullopt;
    const std::string a = alsName(abschnitt);
    const std::string s = alsName(schluessel);
    Ini::TNamesDepend werte;
    if (!m_daten->ini.GetAllValues(a.c_str(), s.c_str(), werte) || werte.empty())
        return std::nullopt;
    // A key given twice: the first one counts, as with the Windows INI functions.
    const auto erster = std::min_element(werte.begin(), werte.end(), Ini::Entry::LoadOrder());
    return ausWert(erster->pItem);
}

QString Einstellungsdatei::Abbild::lesen(const QString& abschnitt, const QString& schluessel,
                                         const QString& standard) const
{
    return wert(abschnitt, schluessel).value_or(standard);
}

QStringList Einstellungsdatei::Abbild::schluessel(const QString& abschnitt) const
{
    QStringList ergebnis;
    if (!m_daten)
        return ergebnis;
    const std::string a = alsName(abschnitt);
    Ini::TNamesDepend namen;
    if (!m_daten->ini.GetAllKeys(a.c_str(), namen))
        return ergebnis;
    namen.sort(Ini::Entry::LoadOrder());
    for (const auto& n : namen)
        ergebnis.append(QString::fromUtf8(n.pItem));
    return ergebnis;
}

std::optional<QStringList> Einstellungsdatei::Abbild::zeilen(const QString& abschnitt) const
{
    const auto count = wert(abschnitt, QStringLiteral("Count"));
    if (!count)
        return std::nullopt;
    bool ok = false;
    const int anzahl = count->trimmed().toInt(&ok);
    if (!ok || anzahl < 0)
        return std::nullopt;
    // A Count of a million must not make a million lines: only items present count.
    int vorhanden = 0;
    for (const QString& s : schluessel(abschnitt)) {
        if (const auto n = itemNummer(s); n && *n < anzahl)
            vorhanden = std::max(vorhanden, *n + 1);
    }
    QStringList ergebnis;
    ergebnis.reserve(vorhanden);
    for (int i = 0; i < vorhanden; ++i)
        ergebnis.append(lesen(abschnitt, QStringLiteral("Item%1").arg(i), QString()));
    return ergebnis;
}

void Einstellungsdatei::ZeilenAenderungen(QList<Aenderung>& aenderungen, const Abbild& vorher, const QString& abschnitt,
                                          const QStringList& zeilen)
{
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        aenderungen.append({abschnitt, QStringLiteral("Item%1").arg(i), zeilen[i]});
    // Every item from the new count on is stale, also beyond a wrong old Count.
    for (const QString& s : vorher.schluessel(abschnitt)) {
        if (const auto n = itemNummer(s); n && *n >= zeilen.size())
            aenderungen.append({abschnitt, s, std::nullopt});
    }
    aenderungen.append({abschnitt, QStringLiteral("Count"), QString::number(zeilen.size())});
}

void Einstellungsdatei::schreiben(const QList<Aenderung>& aenderungen)
{
    try {
        schreibeMitUngeschriebenem(aenderungen);
    } catch (const DateiFehler&) {
        m_ungeschrieben += aenderungen;
        throw;
    }
    m_ungeschrieben.clear();
}

void Einstellungsdatei::schreibeMitUngeschriebenem(const QList<Aenderung>& aenderungen) const
{
    // Read first: a file that cannot be read must not be replaced by our few keys.
    auto daten = laden(m_pfad);
    Ini& ini = daten->ini;
    // What an earlier write could not store goes in first, so the newer values win.
    anwenden(ini, m_ungeschrieben, m_pfad);
    anwenden(ini, aenderungen, m_pfad);
    std::string text;
    if (ini.Save(text, false) < 0)
        wirfNichtSchreibbar(m_pfad);

    const QFileInfo info(m_pfad);
    if (!QDir().mkpath(info.absolutePath()))
        wirf(QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.").arg(info.absolutePath()));
    // The new text goes to a file beside the old one and replaces it by renaming,
    // so a failed or interrupted write leaves the previous settings whole.
    // Unbuffered: a buffered QSaveFile reports a short write (disk full, size
    // limit) as success and commits the cut file.
    QSaveFile datei(m_pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: %2").arg(m_pfad, datei.errorString()));
    const auto laenge = static_cast<qint64>(text.size());
    if (datei.write(text.data(), laenge) != laenge || !datei.commit())
        wirf(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: %2").arg(m_pfad, datei.errorString()));
}

void Einstellungsdatei::schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    schreiben(QList<Aenderung>{{abschnitt, schluessel, wert}});
}

void Einstellungsdatei::entfernen(const QString& abschnitt, const QString& schluessel)
{
    schreiben(QList<Aenderung>{{abschnitt, schluessel, std::nullopt}});
}

QString TextAusSchalter(bool gesetzt)
{
    return gesetzt ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

std::optional<bool> SchalterAusText(const QString& text)
{
    if (text == u"TRUE" || text == u"YES" || text == u"Y")
        return true;
    if (text == u"FALSE" || text == u"NO" || text == u"N")
        return false;
    return std::nullopt;
}

QString DateiladefehlerText()
{
    return QStringLiteral("Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden.");
}

QString NichtGespeichertText(const DateiFehler& fehler)
{
    return QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\n\n%1\n\n"
                          "Ihre Änderungen gelten, bis VELOKA Professionell beendet wird.")
        .arg(fehler.text());
}

QString LesenMitMeldung(const Einstellungsdatei& datei, const QString& abschnitt, const QString& schluessel,
                        const QString& standard, Meldungen& meldungen)
{
    try {
        return datei.lesen(abschnitt, schluessel, standard);
    } catch (const DateiFehler&) {
        meldungen.problem(DateiladefehlerText());
        return standard;
    }
}
