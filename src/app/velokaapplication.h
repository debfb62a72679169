#pragma once

#include <QApplication>

class Meldungen;

// The application object. An error that reaches the event loop from a handler
// is shown in the general error message box, and the program goes on.
class VelokaApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VelokaApplication)

public:
    VelokaApplication(int& argc, char** argv);

    void setzeMeldungen(Meldungen* meldungen) { m_meldungen = meldungen; }
    bool notify(QObject* empfaenger, QEvent* ereignis) override;

private:
    Meldungen* m_meldungen = nullptr;
};
