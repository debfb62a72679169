#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class Einstellungsdatei;
class Meldungen;

// The four parameter groups, one per page of the settings window.
enum class ParameterGruppe { Rennrad, MountainBike, SportTouren, Trekking };

// The four dealer-set parameters of each group and riding style.
enum class Parameter { f, b, Alpha, Beta };

// Which set of guidance pictures the main window shows.
enum class Bildvariante { Standard, Messsystem, Mensch };

// The calculation settings as the dealer typed them. One instance lives from
// start to end, owned by the application object and handed to its readers.
// Field names are the controls' objectNames in the settings window and the stems
// of the keys in section "DBEinstellung".
class TBerechnungsParameter {
public:
    // The initial texts come from one table with what "&Standard" restores.
    TBerechnungsParameter();

    // Rennrad (Fahrstil 0, 1, 2)
    QString E_f, E_b, E_Alpha, E_Beta;
    QString E_hobby_f, E_hobby_b, E_hobby_alpha, E_hobby_beta;
    QString E_g_f, E_g_b, E_g_Alpha, E_g_Beta;
    // Mountain-Bike
    QString E_mtb_f, E_mtb_b, E_mtb_Alpha, E_mtb_Beta;
    QString E_mtb_hobby_f, E_mtb_hobby_b, E_mtb_hobby_Alpha, E_mtb_hobby_Beta;
    QString E_mtb_g_f, E_mtb_g_b, E_mtb_g_Alpha, E_mtb_g_Beta;
    // Sport-Touren
    QString E_ST_f, E_ST_b, E_ST_Alpha, E_ST_Beta;
    QString E_ST_hobby_f, E_ST_hobby_b, E_ST_hobby_Alpha, E_ST_hobby_Beta;
    QString E_ST_g_f, E_ST_g_b, E_ST_g_Alpha, E_ST_g_Beta;
    // Trekking
    QString E_TR_f, E_TR_b, E_TR_Alpha, E_TR_Beta;
    QString E_TR_hobby_f, E_TR_hobby_b, E_TR_hobby_Alpha, E_TR_hobby_Beta;
    QString E_TR_g_f, E_TR_g_b, E_TR_g_Alpha, E_TR_g_Beta;

    // Frame-height reduction for "MTB Federgabel" and "Fullsuspension MTB".
    QString E_Federgabel;

    // The remark printed on the result sheet, one list per group.
    QStringList Memo1 = StandardBemerkung();
    QStringList e_mtb_text = StandardBemerkung();
    QStringList E_ST_text = StandardBemerkung();
    QStringList E_TR_text = StandardBemerkung();

    // Search filter flags; only C_rh changes the search.
    bool C_rh = true;
    bool C_ol = false, C_rl = false, C_rl1 = false, C_sl = false, C_c = false, C_d = false;
    bool C_f = false, C_b = false, C_vl = false, C_hl = false, C_Rst = false;
    bool C_Alpha = false, C_Beta = false, C_Delta = false, C_Gamma = false, C_Epsilon = false;

    // The picture variant as the settings window's three radio buttons; exactly one is set.
    bool Variante_Standard = false;
    bool Variante_Messsystem = false;
    bool Variante_Mensch = true;

    // The logo page's check boxes "Bild einpassen" and "Bild zentrieren".
    bool Logostrecken = false;
    bool Logozentrieren = false;
    // How the settings window draws the logo (keys "Logo_Stretch", "Logo_Center").
    struct LogoZeichnung {
        bool Stretch = false;
        bool Center = true;
        bool operator==(const LogoZeichnung&) const = default;
    } Logo;

    // The file last chosen in the logo dialog.
    QString OpenDialog1_FileName;

    bool operator==(const TBerechnungsParameter&) const = default;

    // The six lines every remark starts with.
    static QStringList StandardBemerkung();

    // "DBEinstellung"
    static QString Abschnitt();
    // "DBEinstellung\<name>_Lines", the section of a remark list.
    static QString ZeilenAbschnitt(const QString& name);

    // Fills every field from the settings file; a field whose key is missing or
    // unusable keeps its value. Reads the file once; throws DateiFehler on an
    // input/output error, leaving the record as it was.
    void Laden(const Einstellungsdatei& datei);

    // Writes every field in one atomic write. A remark list writes its items,
    // removes the items from its new line count on, then writes "Count".
    // Throws DateiFehler when the file cannot be written (the old file stays).
    // The one writer of these keys: the settings window's form storage keeps
    // only its placement in the section.
    void Speichern(Einstellungsdatei& datei) const;

    // The group of a bike kind (Rahmentyp 0..5); none for any other value.
    static std::optional<ParameterGruppe> GruppeFuer(int rahmentyp);

    // The text of the field for the kind's group, the riding style and the
    // parameter; none when there is no kind or Fahrstil lies outside 0..2.
    std::optional<QString> ParameterWert(int rahmentyp, int fahrstil, Parameter parameter) const;
    // The name of that field ("E_f", "E_mtb_hobby_Alpha", ...), for messages.
    static std::optional<QString> ParameterName(int rahmentyp, int fahrstil, Parameter parameter);

    // Where a numeric field stands in the settings window, as the dealer reads
    // it: "Seite »Rennrad«, Amateur/Profi Fahrer, Winkel α"; empty for other names.
    static QString Feldbeschreibung(QStringView name);
    // The names of the numeric fields whose texts are no number
    // (Einstellungszahl_lesen), in the order of Textfelder().
    QStringList UngueltigeZahlenfelder() const;

    // The remark lines of the kind's group; empty for no kind.
    QStringList BemerkungFuer(int rahmentyp) const;

    // What the group page's "&Standard" button restores: only the listed
    // parameter fields (and for Mountain-Bike the fork field).
    void SetzeStandard(ParameterGruppe gruppe);

    // The variant of the three flags, by the main window's rule (Standard if set,
    // else Messsystem unless Mensch is set), and setting it so that exactly one
    // flag is set.
    Bildvariante Variante() const;
    void SetzeVariante(Bildvariante variante);

    // Field name -> member, so the settings window can bind its controls by objectName.
    struct Textfeld {
        QStringView name;
        QString TBerechnungsParameter::*feld;
    };
    struct Schalterfeld {
        QStringView name;
        bool TBerechnungsParameter::*feld;
    };
    struct Zeilenfeld {
        QStringView name;
        QStringList TBerechnungsParameter::*feld;
    };
    // The 48 parameters and E_Federgabel (key: name + "_Text").
    static std::span<const Textfeld> Textfelder();
    // The 17 filter flags, the three variant flags, Logostrecken and Logozentrieren
    // (key: name + "_Checked").
    static std::span<const Schalterfeld> Schalterfelder();
    // Memo1, e_mtb_text, E_ST_text, E_TR_text.
    static std::span<const Zeilenfeld> Zeilenfelder();

    // The member of that name, or null.
    QString* textfeld(QStringView name);
    bool* schalter(QStringView name);
    QStringList* zeilen(QStringView name);
};

// The picture variant as the main window reads it from the file at that moment:
// "Variante_Standard_Checked" exactly "TRUE" -> Standard; else
// "Variante_Mensch_Checked" exactly "FALSE" -> Messsystem; else Mensch.
// Throws DateiFehler.
Bildvariante BildvarianteLesen(const Einstellungsdatei& datei);
// The same; an input/output error shows the load-error message and gives Mensch.
Bildvariante BildvarianteLesen(const Einstellungsdatei& datei, Meldungen& meldungen);

// The frame-height filter flag as the frame search reads it at that moment:
// "C_rh_Checked" (default "TRUE") set only when exactly "TRUE". Throws DateiFehler.
bool RahmenhoehenfilterLesen(const Einstellungsdatei& datei);
