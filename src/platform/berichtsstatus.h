#pragma once

#include <QWidget>

class QLabel;

// The small status window of a run: "Erstelle Seite 3" while a long list is
// made, "Drucke Seite 3" while it prints. Not modal, no close button.
class TBerichtsstatus final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBerichtsstatus)

public:
    explicit TBerichtsstatus(const QString& titel, QWidget* eltern = nullptr);

    void zeige(const QString& text);
    QString text() const;

private:
    QLabel* m_text;
};
