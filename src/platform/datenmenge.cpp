#include "platform/datenmenge.h"

#include "platform/reihenfolgenleser.h"
#include "platform/sortierung.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Row key of a record that is being inserted and has no Zaehler yet.
constexpr qint64 NeuerDatensatz = std::numeric_limits<qint64>::min();
// Rows read per statement while browsing or painting a grid.
constexpr int Stapel = 64;
// Keys read per statement by a search on a server (Datenmenge::sucheNaechsten):
// a million records take one statement per search once the spread keys are at hand.
constexpr int Suchstapel = 8192;
constexpr std::size_t CacheGrenze = 8192;

const QString NurLesenText = u"Das Abfrageergebnis ist schreibgeschützt und kann nicht geändert werden."_s;

// One field of an index key as SQLite holds it: NULL or UTF-8 text.
struct Schluesselteil {
    bool null = true;
    std::string text;
};
using Schluessel = std::vector<Schluesselteil>;

QString kuerze(const QString& text, int groesse)
{
    if (groesse <= 0 || text.size() <= groesse)
        return text;
    qsizetype n = groesse;
    if (text.at(n - 1).isHighSurrogate())
        --n; // never keep half a character
    return text.left(n);
}

// The typed values for the message of a refused post, so the user can type them again.
QString eingabenText(const QList<Datenmenge::Eingabe>& eingaben, const QList<Felddefinition>& felder)
{
    constexpr int Hoechstens = 60;
    QStringList teile;
    for (const Datenmenge::Eingabe& e : eingaben) {
        const auto feld = std::find_if(felder.begin(), felder.end(), [&](const Felddefinition& f) { return f.name == e.feld; });
        if (feld != felder.end() && feld->art == Feldart::Bild) {
            teile << (e.wert.toByteArray().isEmpty() ? u"%1 (Bild entfernt)"_s : u"%1 (neues Bild)"_s).arg(e.feld);
            continue;
        }
        QString wert = e.wert.toString().simplified();
        if (wert.size() > Hoechstens)
            wert = kuerze(wert, Hoechstens - 1) + u'…';
        teile << u"%1 „%2“"_s.arg(e.feld, wert);
    }
    return teile.join(u", "_s);
}

// Record keys are mostly the numbers 1..n with a few gaps: a bit per possible
// key sorts them in one pass; far-apart keys take the general sort.
void SortiereSchluessel(std::vector<qint64>& z)
{
    if (std::is_sorted(z.begin(), z.end()))
        return;
    const auto [kleinster, groesster] = std::minmax_element(z.begin(), z.end());
    const qint64 min = *kleinster;
    const quint64 spanne = static_cast<quint64>(*groesster) - static_cast<quint64>(min);
    if (spanne / 4 > z.size()) {
        std::sort(z.begin(), z.end());
        return;
    }
    std::vector<quint64> bits(spanne / 64 + 1);
    for (qint64 k : z) {
        const quint64 n = static_cast<quint64>(k - min);
        bits[n / 64] |= quint64(1) << (n % 64);
    }
    std::vector<qint64> sortiert;
    sortiert.reserve(z.size());
    for (std::size_t w = 0; w < bits.size(); ++w)
        for (quint64 b = bits[w]; b; b &= b - 1)
            sortiert.push_back(min + static_cast<qint64>(w * 64 + static_cast<quint64>(std::countr_zero(b))));
    if (sortiert.size() == z.size())
        z = std::move(sortiert);
    else
        std::sort(z.begin(), z.end()); // a key twice: not from a primary key, but keep every row
}

QString ausdruckFuer(const Felddefinition& f)
{
    // The length of a picture is known without reading it; browsing never loads one.
    return f.art == Feldart::Bild ? u"length(%1)"_s.arg(SqlBezeichner(f.name)) : SqlBezeichner(f.name);
}

// Records are known by their Zaehler, the table's own record number (a server
// database would give one the same way). The logo table has no such field: there
// SQLite's rowid serves as the cursor, never shown and never kept beyond the
// open data set.
QString datensatzschluessel(const Tabellenschema& schema)
{
    for (const Felddefinition& f : schema.felder)
        if (f.art == Feldart::Zaehler)
            return SqlBezeichner(f.name);
    return u"rowid"_s;
}

// "SELECT * FROM <table> <rest>" with the table of this data set: the result rows
// are records of the table, so they can be read by their key like the table's own.
std::optional<QString> alsZeilenabfrage(const QString& sql, const QString& tabellenname, const QString& schluessel)
{
    static const QRegularExpression muster(
        uR"(^\s*SELECT\s+\*\s+FROM\s+("[^"]+"|[A-Za-z_][A-Za-z0-9_]*)(\s.*|;.*)?$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = muster.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    QString name = m.captured(1);
    if (name.startsWith(u'"'))
        name = name.mid(1, name.size() - 2).replace(u"\"\""_s, u"\""_s);
    if (name.compare(tabellenname, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return u"SELECT "_s + schluessel + u" FROM "_s + m.captured(1) + m.captured(2);
}

} // namespace

struct Datenmenge::Innen {
    std::shared_ptr<Tabelle> tabelle;
    QList<Felddefinition> felder;
    Zustand zustand = Zustand::Geschlossen;
    bool nurLesen = false;
    bool fest = false; // a general query: all rows are held in festeZeilen
    QString abfrageSql;
    QVariantList abfrageParameter;

    // SQL of the record key (datensatzschluessel)
    QString schluessel;
    // key of each row in the present order (fest: number of the row in festeZeilen)
    std::vector<qint64> zeilen;
    QList<QVariantList> festeZeilen;
    int aktuell = -1;

    // the record being edited or inserted
    QVariantList puffer;
    std::vector<bool> geaendert;
    // the record as it was when editing began, raw as read (pictures: their
    // bytes), to compare with the stored record before a post
    QVariantList basis;

    // what was typed into a record whose post was refused
    qint64 verworfenId = NeuerDatensatz;
    QList<Datenmenge::Eingabe> verworfen;

    // rows read from the file (pictures: their length only)
    mutable std::unordered_map<qint64, QVariantList> cache;
    // prepared once per opening; reading through them changes nothing visible
    mutable std::optional<Tabellenanweisung> zeilenLesen;
    mutable Tabellenanweisung* schluesselLesen = nullptr;
    // per index, prepared on its first use: a switch of the index prepares nothing
    mutable std::vector<std::pair<const Indexdefinition*, Tabellenanweisung>> schluesselAnweisungen;
    mutable std::vector<std::pair<const Indexdefinition*, Tabellenanweisung>> suchAnweisungen;
    mutable std::vector<std::pair<const Indexdefinition*, Tabellenanweisung>> ordnungAbAnweisungen;
    mutable std::vector<std::pair<const Indexdefinition*, Tabellenanweisung>> wieGetipptAnweisungen;
    // The first key field at evenly spread rows of an order, kept for the next
    // search on a server, one set per index (the customer window switches the
    // index with each search field); all dropped when the records change.
    struct Stuetzstellen {
        const Indexdefinition* index = nullptr;
        std::vector<qint64> ids;
        std::vector<Schluesselteil> teile;
    };
    std::vector<Stuetzstellen> stuetzen;
    std::optional<Tabellenanweisung> bildLesen;
    int bildLesenFeld = -1;

    const Indexdefinition* index = nullptr;
    std::vector<int> indexFelder;

    int umbau = 0;

    // Orders read in the background (bereiteIndizesVor). `bereit` holds orders
    // at hand: taken over from the reader, or the one active before a switch.
    // Every order held here or in the reader belongs to the records as they are
    // now; a change of the records drops them all.
    bool vorbereiten = false;
    std::vector<const Indexdefinition*> vorbereitbar; // nullptr: the primary order
    std::unique_ptr<Reihenfolgenleser> leser;
    std::vector<const Indexdefinition*> leserOrdnungen; // by the reader's numbers
    std::vector<std::pair<const Indexdefinition*, std::vector<qint64>>> bereit;

    QString tabellenSql() const { return SqlBezeichner(tabelle->schema().name); }
    bool bearbeitet() const { return zustand == Zustand::Bearbeiten || zustand == Zustand::Einfuegen; }
    void pufferLeeren()
    {
        puffer.clear();
        geaendert.clear();
        basis.clear();
    }
    int anzahl() const { return static_cast<int>(zeilen.size()); }

    void anweisungenFreigeben()
    {
        zeilenLesen.reset();
        schluesselLesen = nullptr;
        schluesselAnweisungen.clear();
        suchAnweisungen.clear();
        ordnungAbAnweisungen.clear();
        wieGetipptAnweisungen.clear();
        stuetzen.clear();
        bildLesen.reset();
        bildLesenFeld = -1;
    }

    Tabellenanweisung bereite(const QString& sql) const { return tabelle->verbindung().bereite(sql); }

    void bereiteZeilenLesen()
    {
        QStringList ausdruecke{schluessel};
        for (const Felddefinition& f : felder)
            ausdruecke << ausdruckFuer(f);
        QStringList platzhalter;
        for (int i = 0; i < Stapel; ++i)
            platzhalter << u"?"_s;
        zeilenLesen = bereite(u"SELECT %1 FROM %2 WHERE %3 IN (%4)"_s.arg(ausdruecke.join(u", "_s), tabellenSql(),
                                                                            schluessel, platzhalter.join(u","_s)));
    }

    void bereiteSchluesselLesen()
    {
        schluesselLesen = nullptr;
        if (!index)
            return;
        for (auto& [i, a] : schluesselAnweisungen)
            if (i == index)
                schluesselLesen = &a;
        if (schluesselLesen)
            return;
        QStringList spalten;
        for (int f : indexFelder)
            spalten << SqlBezeichner(felder[f].name);
        schluesselAnweisungen.emplace_back(
            index, bereite(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(spalten.join(u", "_s), tabellenSql(), schluessel)));
        schluesselLesen = &schluesselAnweisungen.back().second;
    }

    // The first key field of many records at once (up to Suchstapel), by record key.
    std::vector<Schluesselteil> ersteSchluesselteile(const std::vector<qint64>& ids) const
    {
        Tabellenanweisung* a = nullptr;
        for (auto& [i, anweisung] : suchAnweisungen)
            if (i == index)
                a = &anweisung;
        // Only a server searches this way: the record keys go in as one bound array.
        if (!a) {
            suchAnweisungen.emplace_back(index, bereite(u"SELECT %1, %2 FROM %3 WHERE %1 = ANY(CAST(? AS bigint[]))"_s.arg(
                                                            schluessel, SqlBezeichner(felder[indexFelder.front()].name),
                                                            tabellenSql())));
            a = &suchAnweisungen.back().second;
        }
        std::unordered_map<qint64, Schluesselteil> gelesen;
        gelesen.reserve(ids.size());
        for (std::size_t anfang = 0; anfang < ids.size(); anfang += Suchstapel) {
            QString liste;
            liste.reserve(Suchstapel * 8);
            liste += u'{';
            for (std::size_t n = anfang; n < std::min(ids.size(), anfang + Suchstapel); ++n) {
                if (n > anfang)
                    liste += u',';
                liste += QString::number(ids[n]);
            }
            liste += u'}';
            a->binde(1, liste);
            while (a->schritt()) {
                Schluesselteil t;
                if (const auto text = a->utf8(1)) {
                    t.null = false;
                    t.text.assign(text->data(), text->size());
                }
                gelesen[a->ganzzahl(0)] = std::move(t);
            }
            a->zuruecksetzen();
        }
        std::vector<Schluesselteil> teile;
        teile.reserve(ids.size());
        // A record another copy deleted meanwhile has no key: it sorts first, as an empty one.
        for (qint64 id : ids) {
            const auto it = gelesen.find(id);
            teile.push_back(it != gelesen.end() ? it->second : Schluesselteil{});
        }
        return teile;
    }

    // Whether a first key field comes before the searched text (the search's view: an empty field is an empty text).
    bool vorGesuchtem(Schluesselteil teil, const Schluesselteil& gesucht) const
    {
        if (teil.null)
            teil = Schluesselteil{false, {}};
        return vergleicheTeil(teil, gesucht, true) < 0;
    }

    // The first row whose key is not before `gesucht`, or anzahl(). A server
    // answers each statement only after a round trip, so instead of a read
    // per halving this reads the keys at Suchstapel rows spread over the
    // remaining range, narrowing it by that factor per statement: two or
    // three statements on a million records, the first one kept for the
    // next search.
    int sucheInStapeln(const Schluesselteil& gesucht)
    {
        int lo = 0;
        int hi = anzahl(); // the answer lies in [lo, hi]; hi is anzahl() or a row not before `gesucht`
        while (lo < hi) {
            const int breite = hi - lo;
            std::vector<qint64> ids;
            std::vector<int> zeilenNr;
            const int stellen = std::min(breite, Suchstapel);
            for (int k = 0; k < stellen; ++k) {
                const int z = lo + static_cast<int>(static_cast<qint64>(k) * breite / stellen);
                zeilenNr.push_back(z);
                ids.push_back(zeilen[static_cast<std::size_t>(z)]);
            }
            std::vector<Schluesselteil> teile;
            const bool ganz = lo == 0 && hi == anzahl();
            const auto da = std::find_if(stuetzen.begin(), stuetzen.end(),
                                         [&](const Stuetzstellen& st) { return st.index == index; });
            // Still the same records at the same rows: the keys read last time hold.
            if (ganz && da != stuetzen.end() && da->ids == ids) {
                teile = da->teile;
            } else {
                teile = ersteSchluesselteile(ids);
                if (ganz && da != stuetzen.end())
                    *da = {index, ids, teile};
                else if (ganz)
                    stuetzen.push_back({index, ids, teile});
            }
            const auto erste = std::partition_point(teile.begin(), teile.end(),
                                                    [&](const Schluesselteil& t) { return vorGesuchtem(t, gesucht); });
            const auto k = static_cast<std::size_t>(erste - teile.begin());
            if (stellen == breite) // every row of the range was read
                return lo + static_cast<int>(k);
            if (k == 0)
                return lo;
            if (k < teile.size())
                hi = zeilenNr[k];
            lo = zeilenNr[k - 1] + 1;
        }
        return lo;
    }

    // From row `ab` (the first whose key is not before `gesucht`) on, the first
    // row whose key begins with `gesucht` as typed (BeginntDeutschMit), or `ab`
    // if none does. Such keys lie among those that begin alike on the first
    // level, which follow `ab` in one run; the look ends where that run ends.
    // A run can be long ("Koch" before "Köhler"): a file is read along its
    // index in one statement; a server looks through the run itself and sends
    // only keys that hold the umlauts typed.
    int ersteWieGetippt(int ab, const Schluesselteil& gesucht) const
    {
        std::optional<qint64> gefunden;
        int k = 0; // rows read before the one found: a file's reading follows the order
        if (!tabelle->aufServer()) {
            Tabellenanweisung& a = ordnungAbAnweisung();
            a.binde(1, QString::fromStdString(schluesselVon(zeilen[static_cast<std::size_t>(ab)]).front().text));
            while (a.schritt()) {
                const std::string_view text = a.utf8(1).value_or(std::string_view()); // NULL: an empty text
                if (BeginntDeutschMit(text, gesucht.text))
                    gefunden = a.ganzzahl(0);
                if (gefunden || !BeginntDeutschGrobMit(text, gesucht.text))
                    break;
                ++k;
            }
            a.zuruecksetzen();
        } else {
            const std::optional<std::optional<qint64>> vomServer = wieGetipptAufServer(gesucht);
            if (!vomServer)
                return ersteWieGetipptInStapeln(ab, gesucht);
            gefunden = *vomServer;
            k = -1;
        }
        if (!gefunden)
            return ab;
        // Unless another copy changed the records meanwhile, the key is in the run from `ab` on.
        if (k >= 0 && ab + k < anzahl() && zeilen[static_cast<std::size_t>(ab + k)] == *gefunden)
            return ab + k;
        const auto stelle = std::find(zeilen.begin() + ab, zeilen.end(), *gefunden);
        if (stelle != zeilen.end())
            return static_cast<int>(stelle - zeilen.begin());
        const int zeile = zeileVon(*gefunden);
        return zeile >= 0 ? zeile : ab;
    }

    // The record key of the first key as typed in the run of keys that begin
    // alike on the first level, read on the server: it walks the run along the
    // index and sends only keys holding the letters typed with umlaut, ß or
    // accent (Ausgewaehlt at most, in the order). Nothing inside: no key as
    // typed; nothing at all: that many held the letters but began otherwise.
    static constexpr int Ausgewaehlt = 256;
    std::optional<std::optional<qint64>> wieGetipptAufServer(const Schluesselteil& gesucht) const
    {
        Tabellenanweisung* a = nullptr;
        for (auto& [i, anweisung] : wieGetipptAnweisungen)
            if (i == index)
                a = &anweisung;
        if (!a) {
            const QString feld = SqlBezeichner(felder[indexFelder.front()].name);
            const QString sortierung = u" COLLATE "_s + SqlBezeichner(QLatin1StringView(DeutscheSortierung));
            wieGetipptAnweisungen.emplace_back(
                index, bereite(u"SELECT %1, %2 FROM %3 WHERE %2%4 >= ? AND %2%4 < ? AND %2 ~ ? ORDER BY %2%4%5, %1 LIMIT %6"_s
                                   .arg(schluessel, feld, tabellenSql(), sortierung, tabelle->verbindung().leereZuerst())
                                   .arg(Ausgewaehlt)));
            a = &wieGetipptAnweisungen.back().second;
        }
        const QString text = QString::fromStdString(gesucht.text);
        const QString grundform = DeutscheGrundform(text);
        // Every letter typed with umlaut, ß or accent, in either case, in the order typed.
        QStringList muster;
        for (const QChar c : ZeichenUeberGrundbuchstaben(text))
            if (c.isLetter())
                muster << u"["_s + c.toLower() + c.toUpper() + u"]"_s;
        // The smallest text that begins alike on the first level (upper case
        // and plain letters first) and, with U+FFFF, the largest.
        a->binde(1, grundform.toUpper());
        a->binde(2, grundform + QChar(0xFFFF));
        a->binde(3, muster.join(u".*"_s));
        std::optional<qint64> gefunden;
        int gelesen = 0;
        while (a->schritt()) {
            ++gelesen;
            if (BeginntDeutschMit(a->utf8(1).value_or(std::string_view()), gesucht.text)) {
                gefunden = a->ganzzahl(0);
                break;
            }
        }
        a->zuruecksetzen();
        if (!gefunden && gelesen == Ausgewaehlt)
            return std::nullopt;
        return gefunden;
    }

    // The same by the rows of the order: their keys in stacks, a small one first.
    int ersteWieGetipptInStapeln(int ab, const Schluesselteil& gesucht) const
    {
        int stapel = 64;
        for (int zeile = ab; zeile < anzahl();) {
            const int n = std::min(stapel, anzahl() - zeile);
            const std::vector<qint64> ids(zeilen.begin() + zeile, zeilen.begin() + zeile + n);
            const std::vector<Schluesselteil> teile = ersteSchluesselteile(ids);
            for (int k = 0; k < n; ++k) {
                const Schluesselteil& t = teile[static_cast<std::size_t>(k)];
                if (BeginntDeutschMit(t.text, gesucht.text))
                    return zeile + k;
                if (!BeginntDeutschGrobMit(t.text, gesucht.text))
                    return ab;
            }
            zeile += n;
            stapel = Suchstapel;
        }
        return ab;
    }

    // A file's records from a first key field on, in the order of the active
    // index: record key and first key field.
    Tabellenanweisung& ordnungAbAnweisung() const
    {
        for (auto& [i, a] : ordnungAbAnweisungen)
            if (i == index)
                return a;
        QStringList ordnung;
        for (int f : indexFelder)
            ordnung << SqlBezeichner(felder[f].name) + u" COLLATE "_s + SqlBezeichner(QLatin1StringView(DeutscheSortierung));
        ordnung << schluessel;
        const QString erstesFeld = SqlBezeichner(felder[indexFelder.front()].name);
        ordnungAbAnweisungen.emplace_back(
            index, bereite(u"SELECT %1, %2 FROM %3 WHERE %2 COLLATE %4 >= ? ORDER BY %5"_s.arg(
                       schluessel, erstesFeld, tabellenSql(), SqlBezeichner(QLatin1StringView(DeutscheSortierung)),
                       ordnung.join(u", "_s))));
        return ordnungAbAnweisungen.back().second;
    }

    std::vector<qint64> ladeZeilennummern(const QString& sql, const QVariantList& werte) const
    {
        Tabellenanweisung a = bereite(sql);
        a.bindeAlle(werte);
        std::vector<qint64> z;
        while (a.schritt())
            z.push_back(a.ganzzahl(0));
        a.zuruecksetzen();
        return z;
    }

    QString reihenfolgeSql(const Indexdefinition* i) const
    {
        QString ordnung = schluessel;
        if (i) {
            QStringList teile;
            for (const QString& f : i->felder)
                teile << (i->deutsch ? SqlBezeichner(f) + u" COLLATE "_s + SqlBezeichner(QLatin1StringView(DeutscheSortierung))
                                     : SqlBezeichner(f))
                             + tabelle->verbindung().leereZuerst();
            teile << schluessel;
            ordnung = teile.join(u", "_s);
        }
        // The primary order unsorted: SQLite then reads the keys from the
        // smallest index instead of every page of the table, and sorting them
        // here is cheaper than that (a million customers: 90 instead of 165 ms).
        if (!i)
            return u"SELECT %1 FROM %2"_s.arg(schluessel, tabellenSql());
        return u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(schluessel, tabellenSql(), ordnung);
    }

    std::vector<qint64> ladeReihenfolge(const Indexdefinition* i) const
    {
        std::vector<qint64> z = ladeZeilennummern(reihenfolgeSql(i), {});
        if (!i)
            SortiereSchluessel(z);
        return z;
    }

    // Stops the reader; the orders it has read completely stay at hand.
    void vorbereitungAnhalten()
    {
        if (!leser)
            return;
        leser->anhalten();
        for (std::size_t k = 0; k < leserOrdnungen.size(); ++k)
            if (auto z = leser->nimm(static_cast<int>(k)))
                bereit.emplace_back(leserOrdnungen[k], std::move(*z));
        leser.reset();
        leserOrdnungen.clear();
    }

    // Reads in the background every order that is neither active nor at hand.
    void vorbereitungStarten() noexcept
    {
        if (!vorbereiten || leser || !tabelle)
            return;
        try {
            QStringList anweisungen;
            std::vector<const Indexdefinition*> ordnungen;
            for (const Indexdefinition* i : vorbereitbar) {
                const bool schonDa = i == index
                                     || std::any_of(bereit.begin(), bereit.end(), [&](const auto& b) { return b.first == i; });
                if (schonDa)
                    continue;
                ordnungen.push_back(i);
                anweisungen << reihenfolgeSql(i);
            }
            if (ordnungen.empty())
                return;
            leser = std::make_unique<Reihenfolgenleser>(tabelle->verbindung().lesezugang(), std::move(anweisungen),
                                                        zeilen.size());
            leserOrdnungen = std::move(ordnungen);
        } catch (...) {
            // No thread to be had: setzeIndex reads its orders itself, as without preparation.
            leser.reset();
            leserOrdnungen.clear();
        }
    }

    // The order by `i` if one is at hand or being read now (waiting for it),
    // and only if it holds as many records as the data set: another copy's
    // posts since would otherwise come in unnoticed or go missing.
    std::optional<std::vector<qint64>> vorbereiteteOrdnung(const Indexdefinition* i)
    {
        std::optional<std::vector<qint64>> z;
        const auto b = std::find_if(bereit.begin(), bereit.end(), [&](const auto& e) { return e.first == i; });
        if (b != bereit.end()) {
            z = std::move(b->second);
            bereit.erase(b);
        } else if (leser) {
            const auto k = std::find(leserOrdnungen.begin(), leserOrdnungen.end(), i);
            if (k != leserOrdnungen.end())
                z = leser->nimm(static_cast<int>(k - leserOrdnungen.begin()));
        }
        if (z && z->size() != zeilen.size())
            z.reset();
        if (z && !i)
            SortiereSchluessel(*z);
        return z;
    }

    // While the data set writes or rereads its records the reader pauses (our
    // own commit would wait for its shared lock) and then reads what is missing.
    class Vorbereitungspause {
    public:
        explicit Vorbereitungspause(Innen& d) : m_d(d) { m_d.vorbereitungAnhalten(); }
        ~Vorbereitungspause() { m_d.vorbereitungStarten(); }
        Vorbereitungspause(const Vorbereitungspause&) = delete;
        Vorbereitungspause& operator=(const Vorbereitungspause&) = delete;

    private:
        Innen& m_d;
    };

    // Reads the rows around `zeile` that are not cached yet.
    void ladeStapel(int zeile) const
    {
        if (cache.size() > CacheGrenze)
            cache.clear();
        std::vector<qint64> ids;
        for (int z = std::max(0, zeile - Stapel / 8); z < anzahl() && static_cast<int>(ids.size()) < Stapel; ++z) {
            const qint64 id = zeilen[static_cast<std::size_t>(z)];
            if (id != NeuerDatensatz && !cache.count(id))
                ids.push_back(id);
        }
        for (int i = 0; i < Stapel; ++i)
            zeilenLesen->binde(i + 1, i < static_cast<int>(ids.size()) ? QVariant(qlonglong(ids[i]))
                                                                         : QVariant(qlonglong(NeuerDatensatz)));
        const int n = static_cast<int>(felder.size());
        try {
            while (zeilenLesen->schritt()) {
                QVariantList werte;
                werte.reserve(n);
                for (int i = 0; i < n; ++i)
                    werte << zeilenLesen->wert(i + 1);
                cache[zeilenLesen->ganzzahl(0)] = std::move(werte);
            }
        } catch (...) {
            for (qint64 id : ids)
                cache.try_emplace(id, QVariantList(n));
            throw;
        }
        zeilenLesen->zuruecksetzen();
        // A record another copy deleted meanwhile shows as empty until the next refresh.
        for (qint64 id : ids)
            cache.try_emplace(id, QVariantList(n));
    }

    const QVariantList& gespeicherteZeile(int zeile) const
    {
        const qint64 id = zeilen[static_cast<std::size_t>(zeile)];
        auto it = cache.find(id);
        if (it == cache.end()) {
            ladeStapel(zeile);
            it = cache.find(id);
        }
        return it->second;
    }

    QByteArray ladeBild(qint64 id, int feld)
    {
        if (!bildLesen || bildLesenFeld != feld) {
            bildLesen = bereite(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(SqlBezeichner(felder[feld].name), tabellenSql(),
                                                                          schluessel));
            bildLesenFeld = feld;
        }
        bildLesen->binde(1, QVariant(qlonglong(id)));
        QByteArray daten;
        if (bildLesen->schritt())
            daten = bildLesen->wert(0).toByteArray();
        bildLesen->zuruecksetzen();
        return daten;
    }

    enum class Vergleich { Gleich, Geaendert, Geloescht };

    // Runs inside the post's write transaction: no other copy can write between
    // this look and the post.
    Vergleich vergleicheMitBasis(qint64 id) const
    {
        QStringList spalten;
        for (const Felddefinition& f : felder)
            spalten << SqlBezeichner(f.name);
        Tabellenanweisung a = bereite(u"SELECT %1 FROM %2 WHERE %3 = ?%4"_s.arg(spalten.join(u", "_s), tabellenSql(),
                                                                                schluessel,
                                                                                tabelle->verbindung().sperreZumAendern()));
        a.binde(1, QVariant(qlonglong(id)));
        if (!a.schritt())
            return Vergleich::Geloescht;
        Vergleich ergebnis = Vergleich::Gleich;
        for (int f = 0; f < felder.size() && ergebnis == Vergleich::Gleich; ++f) {
            const QVariant gespeichert = a.wert(f);
            const bool gleich = felder[f].art == Feldart::Bild ? gespeichert.toByteArray() == basis[f].toByteArray()
                                                               : gespeichert == basis[f];
            if (!gleich)
                ergebnis = Vergleich::Geaendert;
        }
        a.zuruecksetzen();
        return ergebnis;
    }

    Schluessel schluesselVon(qint64 id) const
    {
        Schluessel s(indexFelder.size());
        schluesselLesen->binde(1, QVariant(qlonglong(id)));
        if (schluesselLesen->schritt()) {
            for (std::size_t i = 0; i < indexFelder.size(); ++i) {
                if (const auto text = schluesselLesen->utf8(static_cast<int>(i))) {
                    s[i].null = false;
                    s[i].text.assign(text->data(), text->size());
                }
            }
        }
        schluesselLesen->zuruecksetzen();
        return s;
    }

    int vergleicheTeil(const Schluesselteil& a, const Schluesselteil& b, bool grob) const
    {
        if (a.null || b.null)
            return a.null == b.null ? 0 : (a.null ? -1 : 1);
        if (!index->deutsch) {
            const int r = a.text.compare(b.text);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        return grob ? VergleicheDeutschGrob(a.text, b.text) : VergleicheDeutsch(a.text, b.text);
    }

    // Order of two records in the present order (index keys, then the record key).
    bool kleiner(qint64 a, qint64 b) const { return kleiner(a, index ? schluesselVon(b) : Schluessel(), b); }

    bool kleiner(qint64 a, const Schluessel& kb, qint64 b) const
    {
        if (index) {
            const Schluessel ka = schluesselVon(a);
            for (std::size_t i = 0; i < ka.size(); ++i)
                if (const int r = vergleicheTeil(ka[i], kb[i], false))
                    return r < 0;
        }
        return a < b;
    }

    // Row of a record in the present order, found by its key in a few reads
    // rather than by a look at every row; a record whose key another copy
    // changed after the order was read is looked for row by row.
    int zeileVon(qint64 id) const
    {
        auto stelle = zeilen.end();
        // On a server each read is a round trip: a look at every row is quicker than twenty of them.
        if (!nurLesen && !tabelle->aufServer()) {
            const Schluessel k = index ? schluesselVon(id) : Schluessel();
            stelle = std::partition_point(zeilen.begin(), zeilen.end(), [&](qint64 z) { return kleiner(z, k, id); });
        }
        if (stelle == zeilen.end() || *stelle != id)
            stelle = std::find(zeilen.begin(), zeilen.end(), id);
        return stelle == zeilen.end() ? -1 : static_cast<int>(stelle - zeilen.begin());
    }
};

Datenmenge::Datenmenge(QObject* eltern) : QAbstractTableModel(eltern), d(std::make_unique<Innen>()) {}

Datenmenge::~Datenmenge()
{
    d->leser.reset();
    d->anweisungenFreigeben();
}

// ---------------------------------------------------------------------------
// Opening and closing

namespace {
// Marks a change of rows; views must not move the current record meanwhile.
struct Umbau {
    explicit Umbau(int& z) : zaehler(z) { ++zaehler; }
    ~Umbau() { --zaehler; }
    int& zaehler;
};
} // namespace

void Datenmenge::oeffneTabelle(std::shared_ptr<Tabelle> tabelle)
{
    oeffneIntern(std::move(tabelle), false, {}, {});
}

void Datenmenge::oeffneAbfrage(std::shared_ptr<Tabelle> tabelle, const QString& sql, const QVariantList& parameter)
{
    oeffneIntern(std::move(tabelle), true, sql, parameter);
}

void Datenmenge::oeffneIntern(std::shared_ptr<Tabelle> tabelle, bool abfrage, const QString& sql,
                              const QVariantList& parameter)
{
    if (!tabelle)
        throw Tabellenfehler(Tabellenfehler::Art::Zustand, u"Keine Tabelle zum Öffnen angegeben."_s);
    schliessen();

    Umbau umbau(d->umbau);
    beginResetModel();
    try {
        d->tabelle = std::move(tabelle);
        d->felder = d->tabelle->schema().felder;
        d->schluessel = datensatzschluessel(d->tabelle->schema());
        d->nurLesen = abfrage;
        d->abfrageSql = sql;
        d->abfrageParameter = parameter;
        if (!abfrage) {
            d->zeilen = d->ladeReihenfolge(nullptr);
        } else {
            std::optional<Tabellenanweisung> original;
            try {
                original = d->bereite(sql);
            } catch (const Tabellenfehler& fehler) {
                if (fehler.art() == Tabellenfehler::Art::Gesperrt)
                    throw;
                throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                                     u"Die Abfrage kann nicht ausgeführt werden: %1."_s.arg(fehler.ursache()),
                                     fehler.ergebniscode());
            }
            if (!original->rest().isEmpty() && original->rest() != u";"_s)
                throw Tabellenfehler(Tabellenfehler::Art::Zustand,
                                     u"Eine Abfrage darf nur aus einer einzigen Anweisung bestehen."_s);
            if (!original->nurLesend() || original->spaltenzahl() == 0)
                throw Tabellenfehler(Tabellenfehler::Art::NurLesen,
                                     u"Eine Abfrage darf nur Datensätze lesen, nicht ändern."_s);
            const int erwartet = original->parameterzahl();
            if (erwartet != parameter.size())
                throw Tabellenfehler(Tabellenfehler::Art::Zustand,
                                     u"Die Abfrage erwartet %1 Parameter, übergeben wurden %2."_s.arg(erwartet).arg(
                                         parameter.size()));

            bool gelesen = false;
            if (const auto zeilenabfrage = alsZeilenabfrage(sql, d->tabelle->schema().name, d->schluessel)) {
                bool passt = false;
                try {
                    passt = d->bereite(*zeilenabfrage).spaltenzahl() == 1;
                } catch (const Tabellenfehler&) {
                    // Not a plain read of the table's records: read whole below.
                }
                if (passt) {
                    d->zeilen = d->ladeZeilennummern(*zeilenabfrage, parameter);
                    gelesen = true;
                }
            }
            if (!gelesen) {
                d->fest = true;
                original->bindeAlle(parameter);
                const int spalten = original->spaltenzahl();
                d->felder.clear();
                for (int s = 0; s < spalten; ++s) {
                    const QString name = original->spaltenname(s);
                    if (const Felddefinition* f = d->tabelle->schema().feld(name))
                        d->felder << *f;
                    else
                        d->felder << Felddefinition{name, Feldart::Memo, 0};
                }
                while (original->schritt()) {
                    QVariantList werte;
                    for (int s = 0; s < spalten; ++s)
                        werte << original->wert(s);
                    d->festeZeilen << werte;
                }
                original->zuruecksetzen();
                d->zeilen.resize(static_cast<std::size_t>(d->festeZeilen.size()));
                for (std::size_t i = 0; i < d->zeilen.size(); ++i)
                    d->zeilen[i] = static_cast<qint64>(i);
            }
        }
        if (!d->fest)
            d->bereiteZeilenLesen();
        d->zustand = Zustand::Anzeigen;
        d->aktuell = d->zeilen.empty() ? -1 : 0;
    } catch (...) {
        d->anweisungenFreigeben();
        d->tabelle.reset();
        d->felder.clear();
        d->zeilen.clear();
        d->festeZeilen.clear();
        d->fest = false;
        d->nurLesen = false;
        d->zustand = Zustand::Geschlossen;
        d->aktuell = -1;
        endResetModel();
        throw;
    }
    endResetModel();
    Q_EMIT zustandGeaendert(d->zustand);
    Q_EMIT aktuelleZeileGeaendert(d->aktuell);
}

void Datenmenge::schliessen()
{
    if (d->zustand == Zustand::Geschlossen && !d->tabelle)
        return;
    d->leser.reset();
    d->leserOrdnungen.clear();
    d->bereit.clear();
    d->stuetzen.clear();
    d->vorbereitbar.clear();
    d->vorbereiten = false;
    {
        Umbau umbau(d->umbau);
        beginResetModel();
        d->anweisungenFreigeben();
        d->tabelle.reset();
        d->felder.clear();
        d->zeilen.clear();
        d->festeZeilen.clear();
        d->cache.clear();
        d->pufferLeeren();
        d->index = nullptr;
        d->indexFelder.clear();
        d->verworfen.clear();
        d->fest = false;
        d->nurLesen = false;
        d->zustand = Zustand::Geschlossen;
        d->aktuell = -1;
        endResetModel();
    }
    Q_EMIT zustandGeaendert(d->zustand);
    Q_EMIT aktuelleZeileGeaendert(-1);
}

void Datenmenge::aktualisieren()
{
    pruefeOffen();
    verlasseDatensatz();
    d->cache.clear();
    Innen::Vorbereitungspause pause(*d);
    d->bereit.clear();
    d->stuetzen.clear();
    if (!d->fest) {
        std::vector<qint64> neu =
            d->nurLesen
                ? d->ladeZeilennummern(*alsZeilenabfrage(d->abfrageSql, d->tabelle->schema().name, d->schluessel),
                                       d->abfrageParameter)
                : d->ladeReihenfolge(d->index);
        ordneNeu(std::move(neu));
        return;
    }
    // A general query: read it again as it was opened.
    auto tabelle = d->tabelle;
    const int alt = d->aktuell;
    oeffneAbfrage(tabelle, d->abfrageSql, d->abfrageParameter);
    if (alt >= 0 && !d->zeilen.empty())
        setzeAktuell(std::min(alt, d->anzahl() - 1));
}

void Datenmenge::auffrischen()
{
    pruefeOffen();
    if (d->bearbeitet())
        return;
    const bool zaehler = std::any_of(d->felder.begin(), d->felder.end(),
                                     [](const Felddefinition& f) { return f.art == Feldart::Zaehler; });
    if (d->fest || d->nurLesen || !zaehler) {
        aktualisieren();
        return;
    }
    qint64 unserHoechster = 0;
    for (qint64 id : d->zeilen)
        unserHoechster = std::max(unserHoechster, id);
    const QVariant hoechster =
        d->tabelle->abfragen(u"SELECT max(%1) FROM %2"_s.arg(d->schluessel, d->tabellenSql())).value(0).value(0);
    if (hoechster.isValid() && hoechster.toLongLong() > unserHoechster) {
        aktualisieren();
        return;
    }
    d->cache.clear();
    if (!d->zeilen.empty())
        Q_EMIT dataChanged(index(0, 0), index(d->anzahl() - 1, columnCount() - 1));
}

bool Datenmenge::istOffen() const
{
    return d->zustand != Zustand::Geschlossen;
}

bool Datenmenge::istNurLesen() const
{
    return d->nurLesen;
}

Datenmenge::Zustand Datenmenge::zustand() const
{
    return d->zustand;
}

const std::shared_ptr<Tabelle>& Datenmenge::tabelle() const
{
    return d->tabelle;
}

const QList<Felddefinition>& Datenmenge::felder() const
{
    return d->felder;
}

int Datenmenge::feldnummer(const QString& feldname) const
{
    for (int i = 0; i < d->felder.size(); ++i)
        if (d->felder[i].name.compare(feldname, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Datenmenge::imUmbau() const
{
    return d->umbau > 0;
}

void Datenmenge::pruefeOffen() const
{
    if (d->zustand == Zustand::Geschlossen)
        throw Tabellenfehler(Tabellenfehler::Art::Zustand, u"Die Datenmenge ist nicht geöffnet."_s);
}

void Datenmenge::pruefeAenderbar() const
{
    pruefeOffen();
    if (d->nurLesen)
        throw Tabellenfehler(Tabellenfehler::Art::NurLesen, NurLesenText);
}

int Datenmenge::feldOderFehler(const QString& feldname) const
{
    const int f = feldnummer(feldname);
    if (f < 0)
        throw Tabellenfehler(Tabellenfehler::Art::FeldFehlt, u"Feld „%1“ nicht gefunden."_s.arg(feldname));
    return f;
}

// ---------------------------------------------------------------------------
// Moving

int Datenmenge::anzahl() const
{
    return d->anzahl();
}

int Datenmenge::aktuelleZeile() const
{
    return d->aktuell;
}

bool Datenmenge::istErster() const
{
    return d->aktuell <= 0;
}

bool Datenmenge::istLetzter() const
{
    return d->aktuell < 0 || d->aktuell >= d->anzahl() - 1;
}

void Datenmenge::erster()
{
    geheZu(0);
}

void Datenmenge::vorheriger()
{
    geheZu(d->aktuell - 1);
}

void Datenmenge::naechster()
{
    geheZu(d->aktuell + 1);
}

void Datenmenge::letzter()
{
    geheZu(d->anzahl() - 1);
}

void Datenmenge::geheZu(int zeile)
{
    pruefeOffen();
    if (d->zeilen.empty())
        return;
    zeile = std::clamp(zeile, 0, d->anzahl() - 1);
    if (zeile == d->aktuell)
        return;
    if (d->bearbeitet()) {
        // Leaving the record posts it, which may move it (and with it the target) by one row.
        const qint64 ziel = d->zeilen[static_cast<std::size_t>(zeile)];
        verlasseDatensatz();
        for (int k : {zeile, zeile - 1, zeile + 1}) {
            if (k >= 0 && k < d->anzahl() && d->zeilen[static_cast<std::size_t>(k)] == ziel) {
                zeile = k;
                break;
            }
        }
        if (zeile == d->aktuell)
            return;
    }
    setzeAktuell(zeile);
}

void Datenmenge::setzeAktuell(int zeile, bool immerMelden)
{
    if (zeile == d->aktuell && !immerMelden)
        return;
    d->aktuell = zeile;
    Q_EMIT aktuelleZeileGeaendert(zeile);
}

void Datenmenge::setzeZustand(Zustand zustand)
{
    if (d->zustand == zustand)
        return;
    d->zustand = zustand;
    Q_EMIT zustandGeaendert(zustand);
}

void Datenmenge::verlasseDatensatz()
{
    // A new record that nobody typed into is dropped, as a grid does with an empty row.
    if (d->zustand == Zustand::Einfuegen
        && std::none_of(d->geaendert.begin(), d->geaendert.end(), [](bool b) { return b; }))
        abbrechen();
    else
        speichern();
}

// ---------------------------------------------------------------------------
// Values

QVariant Datenmenge::wertIn(int zeile, int feld) const
{
    if (zeile < 0 || zeile >= d->anzahl() || feld < 0 || feld >= d->felder.size())
        return {};
    const Felddefinition& f = d->felder[feld];
    QVariant w;
    if (zeile == d->aktuell && d->bearbeitet()) {
        if (f.art == Feldart::Bild && !d->geaendert[static_cast<std::size_t>(feld)])
            w = d->zustand == Zustand::Einfuegen
                    ? QVariant()
                    : QVariant(d->ladeBild(d->zeilen[static_cast<std::size_t>(zeile)], feld));
        else
            w = d->puffer[feld];
    } else if (d->fest) {
        w = d->festeZeilen[static_cast<qsizetype>(d->zeilen[static_cast<std::size_t>(zeile)])][feld];
    } else if (f.art == Feldart::Bild) {
        w = d->ladeBild(d->zeilen[static_cast<std::size_t>(zeile)], feld);
    } else {
        w = d->gespeicherteZeile(zeile)[feld];
    }
    switch (f.art) {
    case Feldart::Text:
    case Feldart::Memo:
        return w.isNull() ? QVariant(QString()) : QVariant(w.toString());
    case Feldart::Bild:
        return w.isNull() ? QVariant(QByteArray()) : QVariant(w.toByteArray());
    case Feldart::Zaehler:
        return w.isNull() ? QVariant() : QVariant(w.toLongLong());
    }
    return w;
}

QVariant Datenmenge::wert(const QString& feldname) const
{
    pruefeOffen();
    const int f = feldOderFehler(feldname);
    return wertIn(d->aktuell, f);
}

QString Datenmenge::text(const QString& feldname) const
{
    return wert(feldname).toString();
}

QByteArray Datenmenge::bild(const QString& feldname) const
{
    return wert(feldname).toByteArray();
}

void Datenmenge::setzeWert(const QString& feldname, const QVariant& wert)
{
    setzeWertIntern(feldOderFehler(feldname), wert);
}

void Datenmenge::setzeBild(const QString& feldname, const QByteArray& bmpDaten)
{
    setzeWertIntern(feldOderFehler(feldname), QVariant(bmpDaten));
}

void Datenmenge::setzeWertIntern(int feld, const QVariant& wert)
{
    pruefeAenderbar();
    const Felddefinition& f = d->felder[feld];
    if (f.art == Feldart::Zaehler)
        throw Tabellenfehler(Tabellenfehler::Art::Zustand,
                             u"Das Feld %1 wird von der Datenbank vergeben und kann nicht geändert werden."_s.arg(f.name));
    QVariant neu;
    switch (f.art) {
    case Feldart::Text:
        neu = kuerze(wert.toString(), f.groesse);
        break;
    case Feldart::Memo:
        neu = wert.toString();
        break;
    case Feldart::Bild:
        neu = wert.toByteArray();
        break;
    case Feldart::Zaehler:
        break;
    }
    if (d->zustand == Zustand::Anzeigen) {
        if (d->zeilen.empty()) {
            einfuegen();
        } else {
            // Forms write back every field they show; an unchanged value must not
            // start editing the record.
            if (f.art != Feldart::Bild && wertIn(d->aktuell, feld).toString() == neu.toString())
                return;
            bearbeiten();
        }
    }
    // Forms write back every field they show, also into a new record: only a
    // value that differs counts as typed, so an untouched new record is dropped.
    if (f.art != Feldart::Bild && !d->geaendert[static_cast<std::size_t>(feld)]
        && d->puffer[feld].toString() == neu.toString())
        return;
    d->puffer[feld] = neu;
    d->geaendert[static_cast<std::size_t>(feld)] = true;
    const QModelIndex i = index(d->aktuell, feld);
    Q_EMIT dataChanged(i, i);
}

// ---------------------------------------------------------------------------
// Editing

void Datenmenge::bearbeiten()
{
    pruefeAenderbar();
    if (d->zustand != Zustand::Anzeigen)
        return;
    if (d->zeilen.empty()) {
        einfuegen();
        return;
    }
    const int n = static_cast<int>(d->felder.size());
    // What the user sees: the cached record, not a fresh read.
    QVariantList basis = d->gespeicherteZeile(d->aktuell);
    for (int f = 0; f < n; ++f)
        if (d->felder[f].art == Feldart::Bild)
            basis[f] = basis[f].toLongLong() > 0 ? d->ladeBild(d->zeilen[static_cast<std::size_t>(d->aktuell)], f)
                                                 : QByteArray();
    d->puffer = QVariantList(n);
    for (int f = 0; f < n; ++f)
        if (d->felder[f].art != Feldart::Bild)
            d->puffer[f] = wertIn(d->aktuell, f);
    d->basis = std::move(basis);
    d->geaendert.assign(static_cast<std::size_t>(n), false);
    setzeZustand(Zustand::Bearbeiten);
}

void Datenmenge::einfuegen()
{
    pruefeAenderbar();
    if (d->bearbeitet())
        verlasseDatensatz();
    neuerDatensatz(std::max(d->aktuell, 0));
}

void Datenmenge::anhaengen()
{
    pruefeAenderbar();
    if (d->bearbeitet())
        verlasseDatensatz();
    neuerDatensatz(d->anzahl());
}

void Datenmenge::neuerDatensatz(int zeile)
{
    const int n = static_cast<int>(d->felder.size());
    {
        Umbau umbau(d->umbau);
        beginInsertRows({}, zeile, zeile);
        d->zeilen.insert(d->zeilen.begin() + zeile, NeuerDatensatz);
        d->puffer = QVariantList(n);
        for (int f = 0; f < n; ++f)
            if (d->felder[f].art == Feldart::Text || d->felder[f].art == Feldart::Memo)
                d->puffer[f] = QString();
        d->geaendert.assign(static_cast<std::size_t>(n), false);
        d->zustand = Zustand::Einfuegen;
        d->aktuell = zeile;
        endInsertRows();
    }
    Q_EMIT zustandGeaendert(Zustand::Einfuegen);
    Q_EMIT aktuelleZeileGeaendert(zeile);
}

void Datenmenge::speichern()
{
    if (!d->bearbeitet())
        return;
    pruefeAenderbar();

    QStringList spalten;
    QVariantList werte;
    for (int f = 0; f < d->felder.size(); ++f) {
        const Felddefinition& feld = d->felder[f];
        if (!d->geaendert[static_cast<std::size_t>(f)] || feld.art == Feldart::Zaehler)
            continue;
        spalten << SqlBezeichner(feld.name);
        const QVariant& w = d->puffer[f];
        // An empty field is stored as NULL, whatever kind it is.
        if (feld.art == Feldart::Bild)
            werte << (w.toByteArray().isEmpty() ? QVariant() : QVariant(w.toByteArray()));
        else
            werte << (w.toString().isEmpty() ? QVariant() : QVariant(w.toString()));
    }

    const int zeile = d->aktuell;
    qint64 id = d->zeilen[static_cast<std::size_t>(zeile)];
    const bool neu = d->zustand == Zustand::Einfuegen;
    bool anderswoGeaendert = false;
    if (neu || !spalten.isEmpty()) {
        QString sql;
        // A new record learns its key from the insert itself.
        if (neu && spalten.isEmpty()) {
            sql = u"INSERT INTO %1 DEFAULT VALUES RETURNING %2"_s.arg(d->tabellenSql(), d->schluessel);
        } else if (neu) {
            QStringList platzhalter;
            for (qsizetype i = 0; i < spalten.size(); ++i)
                platzhalter << u"?"_s;
            sql = u"INSERT INTO %1 (%2) VALUES (%3) RETURNING %4"_s.arg(d->tabellenSql(), spalten.join(u", "_s),
                                                                          platzhalter.join(u", "_s), d->schluessel);
        } else {
            QStringList zuweisungen;
            for (const QString& s : std::as_const(spalten))
                zuweisungen << s + u" = ?"_s;
            sql = u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(d->tabellenSql(), zuweisungen.join(u", "_s), d->schluessel);
            werte << QVariant(qlonglong(id));
        }
        Innen::Vorbereitungspause pause(*d);
        d->tabelle->inTransaktion([&] {
            if (!neu) {
                switch (d->vergleicheMitBasis(id)) {
                case Innen::Vergleich::Geloescht:
                    throw Tabellenfehler(
                        Tabellenfehler::Art::KeinDatensatz,
                        u"Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht; die Änderung ist nicht gespeichert."_s);
                case Innen::Vergleich::Geaendert:
                    anderswoGeaendert = true;
                    return;
                case Innen::Vergleich::Gleich:
                    break;
                }
            }
            Tabellenanweisung a = d->bereite(sql);
            a.bindeAlle(werte);
            if (a.schritt() && neu)
                id = a.ganzzahl(0);
            a.zuruecksetzen();
        });
        // Posted, or another copy's state comes in: orders read before are stale.
        d->bereit.clear();
        d->stuetzen.clear();
    }
    if (anderswoGeaendert)
        verwirfNachFremderAenderung();

    d->cache.erase(id);
    d->zeilen[static_cast<std::size_t>(zeile)] = id;
    d->pufferLeeren();
    d->zustand = Zustand::Anzeigen;
    Q_EMIT dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    bringeInOrdnung(zeile);
    Q_EMIT zustandGeaendert(Zustand::Anzeigen);
}

void Datenmenge::verwirfNachFremderAenderung()
{
    const int zeile = d->aktuell;
    const qint64 id = d->zeilen[static_cast<std::size_t>(zeile)];
    d->verworfen.clear();
    for (int f = 0; f < d->felder.size(); ++f)
        if (d->geaendert[static_cast<std::size_t>(f)])
            d->verworfen.append({d->felder[f].name, d->puffer[f]});
    d->verworfenId = id;
    const QString text = u"Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderung ist nicht "
                         u"gespeichert; angezeigt wird jetzt der gespeicherte Stand. Ihre Eingaben waren: %1."_s.arg(
                             eingabenText(d->verworfen, d->felder));

    d->cache.erase(id);
    d->pufferLeeren();
    d->zustand = Zustand::Anzeigen;
    Q_EMIT dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    bringeInOrdnung(zeile);
    Q_EMIT zustandGeaendert(Zustand::Anzeigen);
    throw Tabellenfehler(Tabellenfehler::Art::Geaendert, text);
}

QList<Datenmenge::Eingabe> Datenmenge::verworfeneEingaben() const
{
    return d->verworfen;
}

void Datenmenge::verworfeneEingabenUebernehmen()
{
    pruefeAenderbar();
    if (d->verworfen.isEmpty())
        return;
    const qint64 id = d->verworfenId;
    if (d->bearbeitet() && d->zeilen[static_cast<std::size_t>(d->aktuell)] != id)
        verlasseDatensatz();
    const auto stelle = std::find(d->zeilen.begin(), d->zeilen.end(), id);
    if (stelle == d->zeilen.end()) {
        d->verworfen.clear();
        throw Tabellenfehler(Tabellenfehler::Art::KeinDatensatz,
                             u"Der Datensatz wurde inzwischen gelöscht; die Eingaben können nicht übernommen werden."_s);
    }
    setzeAktuell(static_cast<int>(stelle - d->zeilen.begin()));
    const QList<Eingabe> eingaben = std::exchange(d->verworfen, {});
    for (const Eingabe& e : eingaben)
        setzeWertIntern(feldOderFehler(e.feld), e.wert);
}

void Datenmenge::bringeInOrdnung(int zeile)
{
    if (d->nurLesen)
        return;
    const qint64 id = d->zeilen[static_cast<std::size_t>(zeile)];
    const int n = d->anzahl();
    const bool vorneOk = zeile == 0 || d->kleiner(d->zeilen[static_cast<std::size_t>(zeile - 1)], id);
    const bool hintenOk = zeile == n - 1 || d->kleiner(id, d->zeilen[static_cast<std::size_t>(zeile + 1)]);
    if (vorneOk && hintenOk)
        return;

    // Binary search over the other rows for the record's place.
    auto ohne = [&](int i) { return d->zeilen[static_cast<std::size_t>(i < zeile ? i : i + 1)]; };
    int lo = 0;
    int hi = n - 1;
    while (lo < hi) {
        const int mitte = lo + (hi - lo) / 2;
        if (d->kleiner(ohne(mitte), id))
            lo = mitte + 1;
        else
            hi = mitte;
    }
    const int ziel = lo;
    if (ziel == zeile)
        return;
    {
        Umbau umbau(d->umbau);
        beginMoveRows({}, zeile, zeile, {}, ziel > zeile ? ziel + 1 : ziel);
        d->zeilen.erase(d->zeilen.begin() + zeile);
        d->zeilen.insert(d->zeilen.begin() + ziel, id);
        d->aktuell = ziel;
        endMoveRows();
    }
    Q_EMIT aktuelleZeileGeaendert(ziel);
}

void Datenmenge::abbrechen()
{
    if (d->zustand == Zustand::Einfuegen) {
        const int zeile = d->aktuell;
        {
            Umbau umbau(d->umbau);
            beginRemoveRows({}, zeile, zeile);
            d->zeilen.erase(d->zeilen.begin() + zeile);
            d->pufferLeeren();
            d->zustand = Zustand::Anzeigen;
            d->aktuell = d->zeilen.empty() ? -1 : std::min(zeile, d->anzahl() - 1);
            endRemoveRows();
        }
        Q_EMIT zustandGeaendert(Zustand::Anzeigen);
        Q_EMIT aktuelleZeileGeaendert(d->aktuell);
    } else if (d->zustand == Zustand::Bearbeiten) {
        d->pufferLeeren();
        d->zustand = Zustand::Anzeigen;
        Q_EMIT dataChanged(index(d->aktuell, 0), index(d->aktuell, columnCount() - 1));
        Q_EMIT zustandGeaendert(Zustand::Anzeigen);
    }
}

void Datenmenge::loeschen()
{
    pruefeAenderbar();
    if (d->zustand == Zustand::Einfuegen) {
        abbrechen();
        return;
    }
    if (d->zeilen.empty())
        throw Tabellenfehler(Tabellenfehler::Art::KeinDatensatz, u"Es gibt keinen Datensatz, der gelöscht werden könnte."_s);
    const int zeile = d->aktuell;
    const qint64 id = d->zeilen[static_cast<std::size_t>(zeile)];
    {
        Innen::Vorbereitungspause pause(*d);
        d->tabelle->inTransaktion([&] {
            Tabellenanweisung a = d->bereite(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(d->tabellenSql(), d->schluessel));
            a.binde(1, QVariant(qlonglong(id)));
            a.schritt();
            a.zuruecksetzen();
        });
        d->bereit.clear();
        d->stuetzen.clear();
    }
    const bool warBearbeitet = d->bearbeitet();
    {
        Umbau umbau(d->umbau);
        beginRemoveRows({}, zeile, zeile);
        d->zeilen.erase(d->zeilen.begin() + zeile);
        d->cache.erase(id);
        d->pufferLeeren();
        d->zustand = Zustand::Anzeigen;
        d->aktuell = d->zeilen.empty() ? -1 : std::min(zeile, d->anzahl() - 1);
        endRemoveRows();
    }
    if (warBearbeitet)
        Q_EMIT zustandGeaendert(Zustand::Anzeigen);
    Q_EMIT aktuelleZeileGeaendert(d->aktuell);
}

// ---------------------------------------------------------------------------
// Indexes

QStringList Datenmenge::indizes() const
{
    QStringList namen;
    if (d->tabelle && !d->nurLesen)
        for (const Indexdefinition& i : d->tabelle->schema().indizes)
            namen << i.name;
    return namen;
}

QString Datenmenge::aktiverIndex() const
{
    return d->index ? d->index->name : QString();
}

void Datenmenge::setzeIndex(const QString& indexname)
{
    pruefeOffen();
    if (d->nurLesen)
        throw Tabellenfehler(Tabellenfehler::Art::IndexFehlt, u"Ein Abfrageergebnis hat keinen Index."_s);
    const Indexdefinition* neu = nullptr;
    if (!indexname.isEmpty()) {
        neu = d->tabelle->schema().index(indexname);
        if (!neu || !d->tabelle->hatIndex(neu->name))
            throw Tabellenfehler(Tabellenfehler::Art::IndexFehlt, u"Der Index „%1“ ist in der Tabelle %2 nicht vorhanden."_s.arg(
                                                                      indexname, d->tabelle->schema().dateiname));
    }
    if (neu == d->index)
        return;
    verlasseDatensatz();
    std::optional<std::vector<qint64>> vorbereitet = d->vorbereiteteOrdnung(neu);
    std::vector<qint64> reihenfolge = vorbereitet ? std::move(*vorbereitet) : d->ladeReihenfolge(neu);
    const Indexdefinition* alt = d->index;
    d->index = neu;
    d->indexFelder.clear();
    if (neu)
        for (const QString& f : neu->felder)
            d->indexFelder.push_back(feldnummer(f));
    d->bereiteSchluesselLesen();
    std::vector<qint64> alteZeilen = ordneNeu(std::move(reihenfolge));
    // Still the order of the records as they are: switching back costs nothing either.
    if (d->vorbereiten)
        d->bereit.emplace_back(alt, std::move(alteZeilen));
}

void Datenmenge::bereiteIndizesVor()
{
    pruefeOffen();
    if (d->nurLesen || d->vorbereiten)
        return;
    d->vorbereitbar = {nullptr};
    for (const Indexdefinition& i : d->tabelle->schema().indizes) {
        try {
            if (d->tabelle->hatIndex(i.name))
                d->vorbereitbar.push_back(&i);
        } catch (const Tabellenfehler&) {
            // Not readable now: setzeIndex finds out and says so.
        }
    }
    d->vorbereiten = true;
    d->vorbereitungStarten();
}

bool Datenmenge::wartenAufVorbereitung(int ms)
{
    return !d->leser || d->leser->warte(ms);
}

std::vector<qint64> Datenmenge::ordneNeu(std::vector<qint64> neueZeilen)
{
    const qint64 aktuelleId = d->aktuell >= 0 ? d->zeilen[static_cast<std::size_t>(d->aktuell)] : NeuerDatensatz;
    const int alteZeile = d->aktuell;
    std::vector<qint64> alteZeilen;
    {
        Umbau umbau(d->umbau);
        Q_EMIT layoutAboutToBeChanged();
        // Views keep their current cell on the same record.
        const QModelIndexList vorher = persistentIndexList();
        std::vector<qint64> vorherIds;
        QHash<qint64, int> neueStelle;
        for (const QModelIndex& i : vorher) {
            vorherIds.push_back(d->zeilen[static_cast<std::size_t>(i.row())]);
            neueStelle.insert(vorherIds.back(), -1);
        }
        neueStelle.insert(aktuelleId, -1);
        alteZeilen = std::exchange(d->zeilen, std::move(neueZeilen));
        // Views hold a few rows (current cell, selection): each is found by its
        // key; a look at every row costs milliseconds on a million records.
        constexpr qsizetype WenigeZeilen = 16;
        if (neueStelle.size() <= WenigeZeilen) {
            for (auto it = neueStelle.begin(); it != neueStelle.end(); ++it)
                if (it.key() != NeuerDatensatz)
                    it.value() = d->zeileVon(it.key());
        } else {
            for (int z = 0; z < d->anzahl(); ++z) {
                auto it = neueStelle.find(d->zeilen[static_cast<std::size_t>(z)]);
                if (it != neueStelle.end())
                    *it = z;
            }
        }
        QModelIndexList nachher;
        for (qsizetype k = 0; k < vorher.size(); ++k) {
            const int z = neueStelle.value(vorherIds[static_cast<std::size_t>(k)], -1);
            nachher << (z >= 0 ? index(z, vorher[k].column()) : QModelIndex());
        }
        changePersistentIndexList(vorher, nachher);
        int neu = neueStelle.value(aktuelleId, -1);
        if (neu < 0)
            neu = d->zeilen.empty() ? -1 : std::clamp(alteZeile, 0, d->anzahl() - 1);
        d->aktuell = neu;
        Q_EMIT layoutChanged();
    }
    Q_EMIT aktuelleZeileGeaendert(d->aktuell);
    return alteZeilen;
}

void Datenmenge::sucheNaechsten(const QString& schluessel)
{
    pruefeOffen();
    if (!d->index)
        throw Tabellenfehler(Tabellenfehler::Art::IndexFehlt, u"Für die Suche ist kein Index gewählt."_s);
    if (d->bearbeitet())
        verlasseDatensatz();
    if (d->zeilen.empty())
        return;
    const Felddefinition& feld = d->felder[d->indexFelder.front()];
    const QByteArray text = kuerze(schluessel, feld.art == Feldart::Text ? feld.groesse : 0).toUtf8();
    const Schluesselteil gesucht{false, std::string(text.constData(), static_cast<std::size_t>(text.size()))};

    int lo = 0;
    if (d->tabelle->aufServer()) {
        lo = d->sucheInStapeln(gesucht);
    } else {
        int hi = d->anzahl();
        while (lo < hi) {
            const int mitte = lo + (hi - lo) / 2;
            const Schluessel k = d->schluesselVon(d->zeilen[static_cast<std::size_t>(mitte)]);
            Schluesselteil erster = k.front();
            if (erster.null) // an empty field sorts first, like an empty text
                erster = Schluesselteil{false, {}};
            if (d->vergleicheTeil(erster, gesucht, true) < 0)
                lo = mitte + 1;
            else
                hi = mitte;
        }
    }
    // "Mü" lands on "Müller", not on "Mueller" or "Muller" before it. Without
    // such a letter every key that begins alike on the first level begins as typed.
    if (lo < d->anzahl() && d->index->deutsch && HatZeichenUeberGrundbuchstaben(gesucht.text))
        lo = d->ersteWieGetippt(lo, gesucht);
    setzeAktuell(std::min(lo, d->anzahl() - 1));
}

// ---------------------------------------------------------------------------
// Model

int Datenmenge::rowCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : d->anzahl();
}

int Datenmenge::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : static_cast<int>(d->felder.size());
}

QVariant Datenmenge::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= d->anzahl() || index.column() >= d->felder.size())
        return {};
    const Felddefinition& f = d->felder[index.column()];
    try {
        if (f.art == Feldart::Bild) {
            if (rolle != Qt::DisplayRole && rolle != BildgroesseRolle && rolle != Qt::EditRole)
                return {};
            if (rolle == Qt::EditRole)
                return wertIn(index.row(), index.column());
            qlonglong groesse = 0;
            if (index.row() == d->aktuell && d->bearbeitet() && d->geaendert[static_cast<std::size_t>(index.column())])
                groesse = d->puffer[index.column()].toByteArray().size();
            else if (d->fest)
                groesse = d->festeZeilen[static_cast<qsizetype>(d->zeilen[static_cast<std::size_t>(index.row())])]
                                        [index.column()]
                                            .toByteArray()
                                            .size();
            else if (!(index.row() == d->aktuell && d->zustand == Zustand::Einfuegen))
                groesse = d->gespeicherteZeile(index.row())[index.column()].toLongLong();
            if (rolle == BildgroesseRolle)
                return groesse;
            return groesse > 0 ? u"(Bild)"_s : QString();
        }
        if (rolle == Qt::DisplayRole || rolle == Qt::EditRole)
            return wertIn(index.row(), index.column());
    } catch (const Tabellenfehler& e) {
        Q_EMIT const_cast<Datenmenge*>(this)->fehler(e.text());
    }
    return {};
}

bool Datenmenge::setData(const QModelIndex& index, const QVariant& wert, int rolle)
{
    if (!index.isValid() || rolle != Qt::EditRole || index.row() >= d->anzahl())
        return false;
    try {
        if (index.row() != d->aktuell)
            geheZu(index.row());
        setzeWertIntern(index.column(), wert);
        return true;
    } catch (const Tabellenfehler& e) {
        Q_EMIT fehler(e.text());
        return false;
    }
}

Qt::ItemFlags Datenmenge::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (!d->nurLesen && index.column() < d->felder.size() && d->felder[index.column()].art != Feldart::Zaehler)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant Datenmenge::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < d->felder.size())
        return d->felder[abschnitt].anzeigename();
    return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
}
