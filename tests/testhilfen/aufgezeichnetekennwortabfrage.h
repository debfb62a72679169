#pragma once

#include "platform/kennwortabfrage.h"
#include "platform/serverzugang.h"

#include <QList>
#include <QStringList>

#include <optional>

// Answers the password question from a list, one answer per question (a
// missing or empty answer cancels), and keeps what it was asked.
class AufgezeichneteKennwortabfrage final : public Kennwortabfrage {
public:
    std::optional<QString> frage(const Serverzugang& zugang, const QString& hinweis) override
    {
        ++fragen;
        hinweise << hinweis;
        server << zugang.anzeigename();
        benutzer << zugang.benutzer;
        if (antworten.isEmpty() || antworten.first().isEmpty()) {
            if (!antworten.isEmpty())
                antworten.removeFirst();
            return std::nullopt;
        }
        return antworten.takeFirst();
    }

    QStringList antworten;
    int fragen = 0;
    QStringList hinweise;
    QStringList server;
    QStringList benutzer;
};
