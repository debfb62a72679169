#pragma once

#include "platform/fehler.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// An input/output error on the settings file (unreadable, a folder in its place,
// a write that could not be completed).
class DateiFehler : public Fehler {
public:
    using Fehler::Fehler;
};

// The settings file VELOKA.INI. Every call opens the file by name, so a value
// written by one window is seen by the very next read anywhere. The one thing
// kept is a change that could not be written (a read-only file): it counts for
// every later read through this object, so the change holds for the run, and
// goes into the file with the next write that succeeds. Section and key names
// compare without regard to case; of a key given twice the first counts.
// Written as UTF-8. Read line by line: a line that is valid UTF-8 as UTF-8, any
// other as Windows-1252 (kept from an older Windows installation), so a save
// never changes a correct text; a file with a UTF-16 byte-order mark as UTF-16.
// A file over 4 MB, or anything that is no regular file (a link to /dev/zero,
// a pipe), is refused with DateiFehler.
// A rewrite keeps every other key, section and comment; lines that are neither
// a section, a key with "=" nor a comment carry nothing and are not written back.
class Einstellungsdatei {
public:
    // `pfad` is the full file name; the program uses StandardPfad().
    explicit Einstellungsdatei(QString pfad);

    // <verzeichnis>/VELOKA.INI
    static QString PfadIn(const QString& verzeichnis);
    // PfadIn(Konfigurationsverzeichnis()); the calculator's, and the program's
    // through the services object.
    static QString StandardPfad();

    const QString& pfad() const { return m_pfad; }

    // The value, or `standard` when the file, the section or the key is missing.
    // Throws DateiFehler on an input/output error.
    QString lesen(const QString& abschnitt, const QString& schluessel, const QString& standard) const;

    // All keys of a section in file order (empty when missing). Throws DateiFehler.
    QStringList schluessel(const QString& abschnitt) const;

    struct Aenderung {
        QString abschnitt;
        QString schluessel;
        std::optional<QString> wert; // no value: remove the key
    };

    // Applies all changes in one atomic write (new file, then rename over the
    // old one); on failure the previous file stays whole, the changes are kept
    // for this run (see above) and DateiFehler is thrown.
    void schreiben(const QList<Aenderung>& aenderungen);
    void schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert);
    void entfernen(const QString& abschnitt, const QString& schluessel);

    // The file as read at one moment, for a reader that needs many keys at once
    // (a form storage restoring its window, the calculation settings at start).
    class Abbild {
    public:
        QString lesen(const QString& abschnitt, const QString& schluessel, const QString& standard) const;
        std::optional<QString> wert(const QString& abschnitt, const QString& schluessel) const;
        QStringList schluessel(const QString& abschnitt) const;

        // A line list in its own section: "Count" and "Item0", "Item1", ...
        // No value when "Count" is missing, no number or negative; a Count
        // beyond the items present reads only as far as the last item there is.
        std::optional<QStringList> zeilen(const QString& abschnitt) const;

        struct Daten;

    private:
        friend class Einstellungsdatei;
        std::shared_ptr<const Daten> m_daten;
    };

    // Reads the file now. Throws DateiFehler.
    Abbild abbild() const;

    // Appends the changes that store a line list in section `abschnitt`: the
    // items, the removal of every item from the new count on (found in `vorher`,
    // the file as it is now), then "Count".
    static void ZeilenAenderungen(QList<Aenderung>& aenderungen, const Abbild& vorher, const QString& abschnitt,
                                  const QStringList& zeilen);

    // Whether changes are waiting that could not be written.
    bool hatUngeschriebenes() const { return !m_ungeschrieben.isEmpty(); }

private:
    void schreibeMitUngeschriebenem(const QList<Aenderung>& aenderungen) const;

    QString m_pfad;
    QList<Aenderung> m_ungeschrieben;
};

// Check states: written "TRUE"/"FALSE"; read back with "TRUE", "YES", "Y" as set
// and "FALSE", "NO", "N" as clear (exact capitals); anything else gives no value.
QString TextAusSchalter(bool gesetzt);
std::optional<bool> SchalterAusText(const QString& text);

class Meldungen;

// "Dateiladefehler. Konnte Oberflächen-Einstellungen nicht laden."
QString DateiladefehlerText();

// What a settings window says when it cannot store its values: the reason,
// and that the values hold until the program ends.
QString NichtGespeichertText(const DateiFehler& fehler);

// How the colour and picture-variant readers read a key: an input/output error
// is shown as the load-error message (caption "Problem") and the default applies.
QString LesenMitMeldung(const Einstellungsdatei& datei, const QString& abschnitt, const QString& schluessel,
                        const QString& standard, Meldungen& meldungen);
