#pragma once

#include "platform/meldungen.h"

#include <QObject>
#include <QString>

class Dienste;
class Einstellungsdatei;
class QLabel;
class QLineEdit;
class QWidget;
class TfrmVELOKA;
enum class Bildvariante;

// The guidance of the panel "Messpunkte": while a measurement field has the
// focus, a large picture from the program directory, one or two instruction
// texts and the field's small pictures, which enlarge on a click.
class TMesspunktanzeige final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMesspunktanzeige)

public:
    TMesspunktanzeige(TfrmVELOKA& fenster, Dienste& dienste);

    // Shows the guidance of a measurement field; false when its picture could
    // not be loaded (the message is shown and the later steps are skipped).
    bool zeigeFuer(const QLineEdit* feld);

    // The picture file of a field ("Koerperl", ...) for a variant and gender
    // (0 weiblich, 1 männlich, -1 none); empty when none is to be loaded.
    static QString Bilddatei(const QString& feldname, Bildvariante variante, int geschlecht);
    // The instruction texts of a field (the second only for Rumpfl).
    static QString Infotext(const QString& feldname);
    static QString Infotext2(const QString& feldname);
    // The small picture panels of a field ("Bild_Kopf", ...).
    static QStringList KleineBilder(const QString& feldname);

    // Enlarges or shrinks a small picture panel by the enlarge table; a panel of
    // any other height stays as it is.
    void schalteGroesse(QWidget* panel);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool ladeBild(const QString& pfad);

    TfrmVELOKA& m_fenster;
    Dienste& m_dienste;
    Einstellungsdatei& m_einstellungen;
    FensterMeldungen m_meldungen;
    QWidget* m_Panel1;
    QLabel* m_Bild;
    QWidget* m_Info;
    QLabel* m_lInfoText;
    QLabel* m_lInfoText1;
};
