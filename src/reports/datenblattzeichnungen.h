#pragma once

class Berichtszeichnungen;

// Registers the measuring pictures the data sheets name: for each measurement
// the drawing of its guidance picture, under the picture's name without ".bmp"
// ("kgroesse1" neutral, "Frau_kg_k", "Mann_kg_k", ...). Drawn as vectors from
// the same drawings as the main window's bitmaps, so both always agree.
void RegistriereDatenblattZeichnungen(Berichtszeichnungen& zeichnungen);
