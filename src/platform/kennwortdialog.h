#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
struct Serverzugang;

namespace Ui {
class Kennwortdialog;
}

// "Anmeldung am Datenbankserver": the server and the user the password is
// for, the password hidden as it is typed, "OK" and "Abbrechen".
class Kennwortdialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Kennwortdialog)

public:
    // `hinweis`: why it is asked again (the server refused the last one); empty the first time.
    Kennwortdialog(const Serverzugang& zugang, const QString& hinweis, QWidget* eltern = nullptr);
    ~Kennwortdialog() override;

    QString kennwort() const;

    QLineEdit* Kennwort() const;
    QPushButton* OK() const;
    QPushButton* Abbrechen() const;

private:
    std::unique_ptr<Ui::Kennwortdialog> ui;
};
