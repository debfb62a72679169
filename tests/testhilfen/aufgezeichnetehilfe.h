#pragma once

#include "platform/hilfeanzeige.h"

#include <QStringList>

// Stands in for the help viewer: notes every page it is asked for, opens nothing.
class AufgezeichneteHilfe final : public Hilfeanzeige {
public:
    void zeigeThema(const QString& seite) override { seiten << seite; }
    void schliesseAlle() override { ++geschlossen; }

    QStringList seiten;
    int geschlossen = 0;
};
