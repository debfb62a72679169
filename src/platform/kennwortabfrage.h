#pragma once

#include <QString>

#include <optional>

struct Serverzugang;

// Asks the user for the database server's password when neither the database
// client's password file nor an earlier answer of this run has one. Behind an
// interface like the message dialogs, so a test answers without a dialog.
class Kennwortabfrage {
public:
    virtual ~Kennwortabfrage() = default;

    // The password typed, or nothing when the user cancels. `hinweis` says why
    // it is asked again (the server refused the last one); empty the first time.
    virtual std::optional<QString> frage(const Serverzugang& zugang, const QString& hinweis) = 0;
};

// The real question: the dialog "Anmeldung am Datenbankserver" (Kennwortdialog),
// over the window the user works in.
class DialogKennwortabfrage final : public Kennwortabfrage {
public:
    std::optional<QString> frage(const Serverzugang& zugang, const QString& hinweis) override;
};
