#pragma once

#include <QImage>

struct Beispielrahmen;

// A side view of the frame with its wheels, drawn from its dimensions and angles.
QImage ZeichneRahmen(const Beispielrahmen& rahmen);

// The logo of a made-up bicycle shop.
QImage ZeichneLogo();
