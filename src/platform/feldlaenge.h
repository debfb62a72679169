#pragma once

class QLineEdit;

// An edit of a field's size: at most `laenge` UTF-16 units (0: any length), as
// the field stores them, and never half a character: an emoji that no longer
// fits is dropped whole instead of being cut in two by the length limit.
void BegrenzeFeldlaenge(QLineEdit* feld, int laenge);
