#pragma once

#include "platform/tabelle.h"
#include "platform/tabellenschema.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// The records of one table, or the read-only result of a query over it, with a
// current record: what the windows' forms, grids, navigators and picture boxes
// stand on.
//
// - Open with oeffneTabelle() (all records, editable) or oeffneAbfrage() (a
//   SELECT with bound parameters, read-only).
// - One record is current (aktuelleZeile(), -1 when there is none). Moving
//   (erster, vorheriger, naechster, letzter, geheZu) first posts a pending change,
//   as leaving a record does in a form.
// - States Anzeigen (browse), Bearbeiten (edit), Einfuegen (insert). setzeWert()
//   on a browsed record starts editing it; speichern() posts (one committed
//   transaction per post), abbrechen() cancels, loeschen() deletes the current
//   record without asking: the window asks "Datensatz löschen?" first.
// - Texts are cut to their field's size when they are put into the record
//   ("185.5" in a 4-character field becomes "185."); an empty text is stored as
//   an empty (NULL) field. Memo fields take any length. `Zaehler` is given by the
//   database when a new record is posted.
// - Pictures (Feldart::Bild) are the bytes of a BMP file and are read from the
//   file only when asked for (bild(), or the EditRole of their column); browsing
//   and grids never load them.
// - setzeIndex("iName") orders the records by a secondary index;
//   sucheNaechsten(text) makes the first record current whose key begins with
//   the text as typed (an umlaut typed must stand in the key: "Mü" finds
//   "Müller", not "Mueller"), else the first whose key is >= text (else the
//   last), comparing as the index does (German order: case-insensitive,
//   ä = a, ö = o, ü = u, ß = ss).
//
// As a Qt model (columns = the fields in table order, titled with the field names)
// it serves QTableView and QDataWidgetMapper; Datenquelle (datenmengequelle.h)
// keeps them on the current record. While a record is edited, every view shows
// the edit buffer for that row.
//
// Two program copies on one table: appends never collide (`Zaehler` is given
// at the post). A post of an edited record first compares, inside its write
// transaction, the stored record with the record as it was when editing began.
// If another copy has changed it meanwhile (any field, the picture too), nothing
// is posted: the data set goes back to browsing and shows the stored state, and
// speichern() throws Art::Geaendert, whose text names the values typed. They
// stay retrievable (verworfeneEingaben()) and verworfeneEingabenUebernehmen()
// puts them into the record again, now on top of the stored state, so the user
// sees what the other copy wrote before posting over it.
//
// Errors: the methods throw Tabellenfehler with a German text (a change to a
// query result: Art::NurLesen). Where a Qt view drives the model (setData), the
// error is emitted as fehler() instead and the call returns false.
class Datenmenge final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Datenmenge)

public:
    enum class Zustand { Geschlossen, Anzeigen, Bearbeiten, Einfuegen };
    Q_ENUM(Zustand)

    // Extra model role: byte count of a picture field, without reading the picture.
    static constexpr int BildgroesseRolle = Qt::UserRole + 1;

    explicit Datenmenge(QObject* eltern = nullptr);
    ~Datenmenge() override;

    // --- Opening -------------------------------------------------------------
    // All records of the table in their primary order (by `Zaehler`), editable.
    void oeffneTabelle(std::shared_ptr<Tabelle> tabelle);
    // A read-only query. `sql` is one SELECT statement; every user value is a
    // `?` in it and comes in `parameter`, in order. For "SELECT * FROM <table> ..."
    // (any WHERE / ORDER BY) the result has the table's fields and reads pictures
    // only when asked for; any other SELECT is read whole when it is opened.
    // A statement that would change data is refused.
    void oeffneAbfrage(std::shared_ptr<Tabelle> tabelle, const QString& sql, const QVariantList& parameter = {});
    // Drops a pending change (like abbrechen) and releases the table.
    void schliessen();
    // Reads the records again (records other program copies posted meanwhile),
    // keeping the current record where it still exists. Posts a pending change first.
    void aktualisieren();

    // Cheaper than aktualisieren() where little has changed, for a window shown
    // again: reads the records again only if another program copy appended
    // some meanwhile (a record number above ours), else only forgets the rows
    // read, so that what is shown is read afresh. Nothing while editing.
    void auffrischen();

    bool istOffen() const;
    bool istNurLesen() const;
    Zustand zustand() const;
    const std::shared_ptr<Tabelle>& tabelle() const;

    // --- Fields --------------------------------------------------------------
    const QList<Felddefinition>& felder() const;
    int feldnummer(const QString& feldname) const; // -1 when the data set has no such field

    // --- Records and moving --------------------------------------------------
    int anzahl() const;
    bool istLeer() const { return anzahl() == 0; }
    int aktuelleZeile() const;
    bool istErster() const; // at the first record (or none): "first" and "prior" have nothing to do
    bool istLetzter() const;

    void erster();
    void vorheriger();
    void naechster();
    void letzter();
    void geheZu(int zeile); // clamped to the records there are

    // --- Values --------------------------------------------------------------
    // Of the current record (the edit buffer while editing). Text and memo fields
    // give QString, `Zaehler` qlonglong (null for a record not yet posted),
    // pictures QByteArray (read now). Throws Tabellenfehler for an unknown field.
    QVariant wert(const QString& feldname) const;
    QString text(const QString& feldname) const;
    QByteArray bild(const QString& feldname) const;
    // Any record by row and field number; pictures as in wert().
    QVariant wertIn(int zeile, int feld) const;

    // Into the current record; starts editing a browsed record. Read-only data
    // sets, `Zaehler` and a data set without records throw.
    void setzeWert(const QString& feldname, const QVariant& wert);
    void setzeBild(const QString& feldname, const QByteArray& bmpDaten);

    // --- Editing -------------------------------------------------------------
    void bearbeiten();   // edit the current record; on an empty data set: einfuegen()
    void einfuegen();    // a new, empty record before the current one
    void anhaengen();    // a new, empty record after the last one
    void speichern();    // post; nothing to do while browsing
    void abbrechen();    // cancel; nothing to do while browsing
    void loeschen();     // delete the current record (cancels an insert)

    // The fields typed into a record whose post was refused (Art::Geaendert),
    // with their values; empty when there are none. Kept until taken up again,
    // replaced by the next refusal, dropped on schliessen().
    struct Eingabe {
        QString feld;
        QVariant wert;
    };
    QList<Eingabe> verworfeneEingaben() const;
    // Makes that record current (posting a pending change of another one) and
    // puts the values in again, so that the next post writes them over the stored
    // state. A record deleted meanwhile throws KeinDatensatz.
    void verworfeneEingabenUebernehmen();

    // --- Secondary indexes ---------------------------------------------------
    // The index names of the table's description ("iName", "iVorname", ...).
    QStringList indizes() const;
    // Orders the records by the index; an empty name gives the primary order. An
    // index missing from the table file throws (IndexFehlt) and nothing changes.
    // Query results have no indexes.
    void setzeIndex(const QString& indexname);
    QString aktiverIndex() const;
    // The first record whose key begins with `schluessel` (cut to the key
    // field's size) as typed becomes current: case aside, and an umlaut, ß or
    // accent typed stands only for itself, a plain letter also for its accented
    // forms (BeginntDeutschMit). Where no key begins so, the first record whose
    // key is >= `schluessel`; if every key is smaller, the last record. Empty
    // text: the first record. Needs an active index; with no records nothing
    // happens. The order itself stays the index's ("Mueller" before "Müller").
    void sucheNaechsten(const QString& schluessel);

    // Reads, for an open table, the order of every secondary index the file
    // holds (and the primary order) in the background: one thread with a
    // read-only connection of its own to the file, so that setzeIndex() later
    // only swaps the order in. The customer window switches the index on the
    // first keystroke of a search field; on a million customers reading an
    // order takes 100 to 150 ms, far more than a keystroke may.
    //
    // A prepared order serves only while the data set's records are as they
    // were when it was read: a post, a delete or aktualisieren() drops every
    // prepared order and reads them again in the background. setzeIndex() waits
    // for an order that is being read at that moment and reads any other one
    // itself, as without preparation. The order active before a switch is kept
    // at hand too, so switching back is just as quick. Nothing the thread meets
    // is reported: an order it could not read is read by setzeIndex(), which
    // reports errors as ever. schliessen(), a new opening and the destructor
    // stop the thread at once; preparation is then off until asked for again.
    // Query results have no indexes: nothing happens.
    void bereiteIndizesVor();
    // Waits until the background reading is done or given up, at most `ms`
    // milliseconds; true when nothing is being read now (also when nothing was
    // asked for).
    bool wartenAufVorbereitung(int ms);

    // True while the model changes its rows (views must not move the current
    // record from inside those signals).
    bool imUmbau() const;

    // --- QAbstractItemModel --------------------------------------------------
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Another record became current (also when its row number stayed the same,
    // e.g. after a delete); -1 when there is none.
    void aktuelleZeileGeaendert(int zeile);
    void zustandGeaendert(Datenmenge::Zustand zustand);
    // An error where no caller could catch it (edits coming from a view).
    void fehler(const QString& text);

private:
    struct Innen;
    std::unique_ptr<Innen> d;

    void oeffneIntern(std::shared_ptr<Tabelle> tabelle, bool abfrage, const QString& sql, const QVariantList& parameter);
    void pruefeOffen() const;
    void pruefeAenderbar() const;
    int feldOderFehler(const QString& feldname) const;
    void setzeWertIntern(int feld, const QVariant& wert);
    void setzeAktuell(int zeile, bool immerMelden = false);
    void setzeZustand(Zustand zustand);
    void verlasseDatensatz();
    [[noreturn]] void verwirfNachFremderAenderung();
    void neuerDatensatz(int zeile);
    void bringeInOrdnung(int zeile);
    std::vector<qint64> ordneNeu(std::vector<qint64> neueZeilen); // gives the order it replaced
};
