#pragma once

#include <QStringList>

class QLineEdit;

// The catalogue fields that hold a dimension or an angle, in table order
// (Rahmenhoehe ... WinkelE).
const QStringList& Massfeldnamen();

// The number key filter of the catalogue's 15 dimension and angle fields, the
// same as the main window's measurement fields: a comma and a minus sign become
// a decimal point, digits and the point pass, every other character is dropped,
// typed and pasted text alike; nothing checks that the result is a number
// (".12.5" stays). In a form's data edit Enter is swallowed as well, so it
// neither moves on nor inserts anything.
void RichteMassfeldEin(QLineEdit* feld);
