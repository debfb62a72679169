#pragma once

class Berichtszeichnungen;

// Registers the drawings the result sheets name: "Rahmen_Rennrad",
// "Rahmen_MTB" (hardtail), "Rahmen_Fullsuspension", "Rahmen_Trekking" (the
// frames with their dimension lines) and "Figur_Frau", "Figur_Mann" (the body
// figures). Compiled into this library, so the program and the command-line
// calculator draw the same sheets.
void RegistriereErgebnisblattZeichnungen(Berichtszeichnungen& zeichnungen);
