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
    veloka.beiSchliessenBeenden();
    return VelokaApplication::exec();
}
