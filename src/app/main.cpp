/*
 * Starts the program: answers command-line options, creates the application object, the
 * dialog-based message, file and password services, then all windows. It shows the main window and
 * runs the event loop.
 */
#include "app/anwendung.h"
#include "app/befehlszeile.h"
#include "app/velokaapplication.h"
#include "main_window/frmveloka.h"
#include "platform/dateiauswahl.h"
#include "platform/kennwortabfrage.h"
#include "platform/meldungen.h"

int main(int argc, char** argv)
{
    // Answered before the application object, which would need a display.
    if (const std::optional<int> status = BeantworteBefehlszeile(argc, argv, stdout))
        return *status;
    VelokaApplication anwendung(argc, argv);
    DialogMeldungen meldungen;
    // From here on the application's last-resort error handler reports through these dialogs.
    anwendung.setzeMeldungen(&meldungen);

    DialogDateiauswahl dateiauswahl;
    DialogKennwortabfrage kennwortabfrage;

    // Declared after the services it refers to, so it is destroyed before them.
    TVelokaAnwendung veloka(meldungen, dateiauswahl, Dienste::StandardOrte(), &kennwortabfrage);
    // Possible only now, because the main window is made in the TVelokaAnwendung constructor.
    meldungen.setzeElternfenster(&veloka.frmVELOKA());
    veloka.zeigeHauptfenster();
    veloka.beiSchliessenBeenden();
    return VelokaApplication::exec();
}
