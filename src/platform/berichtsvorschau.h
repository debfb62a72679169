#pragma once

#include "platform/berichtseinstellungen.h"
#include "platform/bildschirmeinpassung.h"

#include <QWidget>

#include <memory>

class Berichtsausgabe;
class Berichtsdokument;
class TBerichtsseite;

namespace Ui {
class TBerichtsvorschau;
}

// The preview window of a run: not modal, titled and sized by the holder's
// settings. Pages through the sheet, zooms, prints it and saves it as PDF, all
// from the one document the run made.
class TBerichtsvorschau final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBerichtsvorschau)

public:
    enum class Einpassung { Fest, GanzeSeite, Seitenbreite };

    TBerichtsvorschau(std::shared_ptr<const Berichtsdokument> dokument, const Berichtseinstellungen& einstellungen,
                      Berichtsausgabe& ausgabe, QWidget* eltern = nullptr);
    ~TBerichtsvorschau() override;

    const Berichtsdokument& dokument() const { return *m_dokument; }

    int seite() const { return m_seite + 1; } // from 1
    void zeigeSeite(int seite);               // from 1, kept within the pages
    double zoom() const { return m_zoom; }    // percent of the paper's real size
    Einpassung einpassung() const { return m_einpassung; }

    void btnErsteSeiteClick();
    void btnVorigeSeiteClick();
    void btnNaechsteSeiteClick();
    void btnLetzteSeiteClick();
    void btnGanzeSeiteClick();
    void btnSeitenbreiteClick();
    void btnOriginalgroesseClick();
    void btnVergroessernClick();
    void btnVerkleinernClick();
    void btnDruckenClick();
    void btnAlsPdfSpeichernClick();

protected:
    bool event(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void setzeZoom(double prozent, Einpassung einpassung);
    void passeEin();
    void aktualisiere();

    std::unique_ptr<Ui::TBerichtsvorschau> ui;
    std::shared_ptr<const Berichtsdokument> m_dokument;
    Berichtseinstellungen m_einstellungen;
    Berichtsausgabe& m_ausgabe;
    TBerichtsseite* m_blatt;
    int m_seite = 0;
    double m_zoom = 100;
    Einpassung m_einpassung = Einpassung::Fest;
    // Opens in the middle of the current screen, no larger than its free area.
    Bildschirmeinpassung m_bildschirm;
    bool m_ersteAnzeige = true;
};
