#include "app/velokaapplication.h"

#include "platform/meldungen.h"

#include <exception>

VelokaApplication::VelokaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VelokaApplication::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception& fehler) {
        if (m_meldungen)
            m_meldungen->fehler(QString::fromUtf8(fehler.what()));
    } catch (...) {
        if (m_meldungen)
            m_meldungen->fehler(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}
