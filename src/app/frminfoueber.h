#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class TfrmInfoUeber;
}

// The about window: program name, version, the maker's copyright line and the
// libraries the program is built on with their licences. Not modal.
class TfrmInfoUeber final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfoUeber)

public:
    explicit TfrmInfoUeber(QWidget* parent = nullptr);
    ~TfrmInfoUeber() override;

    // "Version" followed by major, minor and release number.
    static QString Versionstext();

    struct Bibliothek {
        QString name;
        QString version; // as the library tells it at run time; empty where it tells none
        QString zweck;
        QString lizenz;
    };
    // Every library linked into the program, in the order shown: those it
    // loads itself (the toolkit, SQLite, the PostgreSQL client, the system's
    // C and C++ libraries) and SimpleIni, which is compiled in.
    static QList<Bibliothek> Bibliotheken();

    QString versionText() const;
    QString copyrightText() const;
    // The rows of the library list as shown: name, version, use, licence.
    QList<Bibliothek> gezeigteBibliotheken() const;

private:
    std::unique_ptr<Ui::TfrmInfoUeber> ui;
};
