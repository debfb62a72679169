#include "app/velokaapplication.h"

#include "platform/fehler.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace {

// The text for the exception being handled; called only inside a catch block.
QString textDerAusnahme()
{
    try {
        throw;
    } catch (const Fehler& fehler) {
        return fehler.text();
    } catch (const std::exception& fehler) {
        const QString text = QString::fromUtf8(fehler.what());
        if (!text.isEmpty())
            return text;
    } catch (...) {
    }
    return QStringLiteral("Unbekannter Fehler.");
}

} // namespace

VelokaApplication::VelokaApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Lets the desktop (Wayland above all) match the windows to the installed
    // desktop entry and its symbol.
    setDesktopFileName(QStringLiteral(VELOKA_ANWENDUNGSKENNUNG));
    ladeQtUebersetzungen();
}

void VelokaApplication::ladeQtUebersetzungen()
{
    // From Debian's qt6-translations-l10n; qt_help holds the help engine's own messages.
    const QString ort = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& katalog : {QStringLiteral("qtbase"), QStringLiteral("qt_help")}) {
        auto* uebersetzung = new QTranslator(this);
        // Without the package Qt's texts stay English; the program works on.
        if (!uebersetzung->load(katalog + QStringLiteral("_de"), ort) || !installTranslator(uebersetzung))
            delete uebersetzung;
    }
}

bool VelokaApplication::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        meldungen().fehler(textDerAusnahme());
    }
    return false;
}
