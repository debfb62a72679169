#include "rechner/pdfblattausgabe.h"

#include "platform/datenverzeichnis.h"
#include "platform/meldungen.h"
#include "platform/programmverzeichnis.h"
#include "reports/ergebnisblatt.h"
#include "reports/ergebnisblattdatei.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

// Every message of the engine as a line of the error output.
class Pdfblattausgabe::Textmeldungen final : public Meldungen {
public:
    explicit Textmeldungen(std::FILE* datei) : m_datei(datei) {}

    bool melde(Art, const QString& text, QWidget*) override
    {
        const QByteArray zeile = "veloka-rechner: " + text.toUtf8() + '\n';
        std::fwrite(zeile.constData(), 1, static_cast<std::size_t>(zeile.size()), m_datei);
        return false;
    }

private:
    std::FILE* m_datei;
};

namespace {

// Lives as long as the application object that points at it.
int Argumentzahl = 3;
char Programmname[] = "veloka-rechner";
char Plattformschalter[] = "-platform";
char Offscreen[] = "offscreen";
char* Argumente[] = {Programmname, Plattformschalter, Offscreen, nullptr};

} // namespace

Pdfblattausgabe::Pdfblattausgabe(const Einstellungsdatei& einstellungen, const TBerechnungsParameter& parameter,
                                 std::FILE* fehlerausgabe, QString programmverzeichnis)
    : m_einstellungen(einstellungen)
    , m_parameter(parameter)
    , m_programmverzeichnis(std::move(programmverzeichnis))
    , m_meldungen(std::make_unique<Textmeldungen>(fehlerausgabe))
{}

Pdfblattausgabe::~Pdfblattausgabe()
{
    // The engine's fonts and pictures go before the application object.
    m_datei.reset();
    m_anwendung.reset();
}

bool Pdfblattausgabe::bereit()
{
    if (m_datei)
        return m_bereit;
    if (!QCoreApplication::instance()) {
        // A platform set by the caller wins; otherwise none that needs a display.
        Argumentzahl = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
        Argumente[0] = m_programmaufruf ? m_programmaufruf : Programmname;
        m_anwendung = std::make_unique<QGuiApplication>(Argumentzahl, Argumente);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_meldungen->fehler(u"Ergebnisblätter brauchen eine grafische Anwendung."_s);
        return false;
    }
    QString verzeichnis = m_programmverzeichnis;
    QString daten = m_programmverzeichnis;
    if (verzeichnis.isEmpty()) {
        // The program's own rule, and its first start, so both print the same logo.
        verzeichnis = Programmverzeichnis();
        daten = Datenverzeichnis(verzeichnis, Benutzerdatenverzeichnis());
        for (const QString& text : LegeFehlendeTabellenAn(verzeichnis, daten))
            m_meldungen->fehler(text);
    }
    m_datei = std::make_unique<Ergebnisblattdatei>(verzeichnis, m_einstellungen, m_parameter, *m_meldungen, daten);
    m_bereit = m_datei->oeffneProjekt();
    return m_bereit;
}

bool Pdfblattausgabe::schreibe(const TFahrerdaten& fahrer, const TRahmenmasse& masse, const std::string& pdfDatei)
{
    if (!bereit())
        return false;
    return m_datei->schreibe(fahrer, Ergebnisblatt::Labeltexte(masse), QString::fromStdString(pdfDatei));
}
