#include "app/anwendung.h"
#include "app/velokaapplication.h"
#include "main_window/frmveloka.h"
#include "platform/meldungen.h"

int main(int argc, char** argv)
{
    VelokaApplication anwendung(argc, argv);
    DialogMeldungen meldungen;
    anwendung.setzeMeldungen(&meldungen);

    TVelokaAnwendung veloka(meldungen);
    meldungen.setzeElternfenster(&veloka.frmVELOKA());
    veloka.zeigeHauptfenster();
    // Closing the main window ends the program, also while a secondary window is open.
    anwendung.setQuitOnLastWindowClosed(false);
    veloka.beiSchliessenBeenden();
    return VelokaApplication::exec();
}
