#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

class QFileDevice;

// A file written whole or not at all, for output that is reported as written:
// the data goes to a temporary file beside the target (QSaveFile) that takes
// the target's place only once everything is written. A failure leaves an
// earlier file as it was and no temporary file behind, and grund() names the
// cause in German. A target that is a device rather than a file (/dev/null)
// is written in place, as it cannot be replaced.
//
// Begun by oeffne(), written through QIODevice::write (QPdfWriter takes it as
// its device), put in place by abschliessen(); a file never finished is
// thrown away.
class Ganzdatei final : public QIODevice {
public:
    explicit Ganzdatei(const QString& pfad);
    ~Ganzdatei() override;
    Q_DISABLE_COPY_MOVE(Ganzdatei)

    // False when the file cannot be begun.
    bool oeffne();
    // False when anything written failed or the file could not be put in place.
    bool abschliessen();
    void verwerfe();

    // Why the file was not written, the rest of a sentence ("kein Platz mehr
    // auf dem Datenträger"); empty while nothing failed.
    const QString& grund() const { return m_grund; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override;

private:
    bool leere();
    bool scheitere(int fehlernummer);
    QString oeffnungsgrund(int fehlernummer) const;

    QString m_pfad;
    std::unique_ptr<QFileDevice> m_datei;
    QByteArray m_puffer;
    QString m_grund;
};
