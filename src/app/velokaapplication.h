#pragma once

#include "platform/meldungen.h"

#include <QApplication>

// The application object, and the one last-resort place for errors: an
// exception that leaves a handler reaches notify(), which shows it in the
// general error message box, and the program goes on. A platform error
// (Fehler) shows its German text, any other std::exception its what().
// Commands catch their platform errors themselves, at their edge (AmBefehlsrand).
//
// It also makes Qt's own texts German (standard buttons, the file and print
// dialogs, the context menu of the edit fields), whatever the desktop's language.
class VelokaApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VelokaApplication)

public:
    VelokaApplication(int& argc, char** argv);

    // Where the messages go; without one, real message boxes are shown.
    void setzeMeldungen(Meldungen* meldungen) { m_meldungen = meldungen; }
    bool notify(QObject* empfaenger, QEvent* ereignis) override;

private:
    void ladeQtUebersetzungen();
    Meldungen& meldungen() { return m_meldungen ? *m_meldungen : m_dialoge; }

    Meldungen* m_meldungen = nullptr;
    DialogMeldungen m_dialoge;
};
