#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <string_view>

// What a store (a table file, a database server) does for one prepared
// statement; Tabellenanweisung hands every call to it.
class Anweisungskern {
public:
    virtual ~Anweisungskern() = default;
    virtual void binde(int nummer, const QVariant& wert) = 0;
    virtual bool schritt() = 0;
    virtual void zuruecksetzen() = 0;
    virtual QVariant wert(int spalte) const = 0;
    virtual qint64 ganzzahl(int spalte) const = 0;
    virtual std::optional<std::string_view> utf8(int spalte) const = 0;
    virtual int spaltenzahl() const = 0;
    virtual QString spaltenname(int spalte) const = 0;
    virtual int parameterzahl() const = 0;
    virtual bool nurLesend() const = 0;
};

// One prepared statement of a Tabellenverbindung (Tabellenverbindung::bereite).
// Values go in as bound parameters, never into the SQL text: integers and bools
// as integers, doubles as floating point, QByteArray as bytes, anything else as
// UTF-8 text, a null or invalid QVariant as NULL. They come back as qlonglong,
// double, QString, QByteArray, or an invalid QVariant for NULL.
//
// Reset it after use (zuruecksetzen, or a failed step does it), so that no read
// lock outlives a call: another program copy could not commit while we held one.
// Errors throw Tabellenfehler with the store's cause in German.
class Tabellenanweisung final {
public:
    Tabellenanweisung(std::unique_ptr<Anweisungskern> kern, QString rest)
        : m_kern(std::move(kern)), m_rest(std::move(rest))
    {
    }
    Tabellenanweisung(Tabellenanweisung&&) noexcept = default;
    Tabellenanweisung& operator=(Tabellenanweisung&&) noexcept = default;
    ~Tabellenanweisung() = default;

    // What follows the first statement of the SQL text, trimmed ("" or ";" when nothing).
    const QString& rest() const { return m_rest; }

    // Parameter numbers count from 1.
    void binde(int nummer, const QVariant& wert) { m_kern->binde(nummer, wert); }
    void bindeAlle(const QVariantList& werte)
    {
        for (int i = 0; i < werte.size(); ++i)
            m_kern->binde(i + 1, werte[i]);
    }
    // True for a row, false when done. An error resets the statement and throws.
    bool schritt() { return m_kern->schritt(); }
    void zuruecksetzen() { m_kern->zuruecksetzen(); }

    // Column numbers count from 0.
    QVariant wert(int spalte) const { return m_kern->wert(spalte); }
    qint64 ganzzahl(int spalte) const { return m_kern->ganzzahl(spalte); }
    // The text as UTF-8, nothing for NULL; valid until the next step.
    std::optional<std::string_view> utf8(int spalte) const { return m_kern->utf8(spalte); }

    int spaltenzahl() const { return m_kern->spaltenzahl(); }
    QString spaltenname(int spalte) const { return m_kern->spaltenname(spalte); }
    int parameterzahl() const { return m_kern->parameterzahl(); }
    // The statement changes nothing in the store (a SELECT).
    bool nurLesend() const { return m_kern->nurLesend(); }

private:
    std::unique_ptr<Anweisungskern> m_kern;
    QString m_rest;
};
