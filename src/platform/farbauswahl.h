#pragma once

#include "platform/farbtext.h"

#include <QComboBox>
#include <QStringList>

// A drop-down of the standard colours, each shown as a swatch with its German
// name; its value is a colour. A colour outside the list (a number or a system
// colour from the settings file) is kept as one more entry, "Eigene Farbe".
class Farbauswahl final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Farbauswahl)

public:
    explicit Farbauswahl(QWidget* eltern = nullptr);

    Farbwert farbwert() const;
    void setzeFarbwert(Farbwert farbe);

    // The colour texts of the listed colours in their order ("clBlack", ...).
    static QStringList Standardfarben();

Q_SIGNALS:
    // Any change of the value, also one made by code.
    void farbwertGeaendert(Farbwert farbe);

private:
    int eigeneFarbe() const;
};
