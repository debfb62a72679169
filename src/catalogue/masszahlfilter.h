#pragma once

#include <QStringList>
#include <QValidator>

class QLineEdit;

// The key filter of the catalogue's 15 dimension and angle fields: a comma and
// a minus sign become a decimal point, digits and the point pass, every other
// character is dropped. As a validator it treats typed and pasted text alike;
// nothing checks that the result is a number (".12.5" stays).
class Masszahlfilter final : public QValidator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Masszahlfilter)

public:
    explicit Masszahlfilter(QObject* eltern = nullptr) : QValidator(eltern) {}

    State validate(QString& text, int& position) const override;

    // The text as the filter lets it through.
    static QString Gefiltert(const QString& text);
};

// The catalogue fields that hold a dimension or an angle, in table order
// (Rahmenhoehe ... WinkelE).
const QStringList& Massfeldnamen();

// Puts the filter on a data edit of a form; there Enter is swallowed as well,
// so it neither moves on nor inserts anything.
void RichteMassfeldEin(QLineEdit* feld);
