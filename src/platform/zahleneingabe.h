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
