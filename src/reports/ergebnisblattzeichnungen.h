#pragma once

class Berichtszeichnungen;

// Registers the drawings the result sheets name: "Rahmen_Rennrad",
// "Rahmen_MTB", "Rahmen_Trekking" (the main window's frame drawings) and
// "Figur_Frau", "Figur_Mann" (the body figures). Compiled into this library,
// so the program and the command-line calculator draw the same sheets.
void RegistriereErgebnisblattZeichnungen(Berichtszeichnungen& zeichnungen);
