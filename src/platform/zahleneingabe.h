#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The key filter of every field that holds a measurement or a frame dimension:
// a comma or a minus sign becomes a full stop; backspace, the full stop and the
// digits pass; everything else (Enter and other control characters included)
// is discarded. Nothing checks that the result is a number (".12.5" stays).
std::optional<QChar> Zahleneingabe_formatieren(QChar zeichen);

// A whole text (pasted, dropped) as the filter would have let it through when
// typed character by character.
QString Zahleneingabe_filtern(const QString& text);

class QLineEdit;

// Puts the number key filter on an edit (a measurement field, a catalogue
// dimension, a grid cell): typed keys pass through Zahleneingabe_formatieren,
// pasted or dropped text is filtered as a whole with the cursor kept among the
// characters that stay. With `enterSchlucken` Enter neither moves on nor
// reaches a form or a default button; a cell editor leaves it to its grid.
// Install it after any other event filter of the edit, so it sees keys first.
void RichteZahlenfeldEin(QLineEdit* feld, bool enterSchlucken = true);
