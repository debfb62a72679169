#pragma once

#include <QObject>

class Dienste;

// F1 in any window of the program opens that window's help page (Hilfethemen),
// through the help viewer of the services object as it is at that moment.
// Installed once on the application.
class Hilfetaste final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Hilfetaste)

public:
    explicit Hilfetaste(Dienste& dienste, QObject* eltern = nullptr);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Dienste& m_dienste;
};
