// The four suit signs as paths: 1 Kreuz (clubs), 2 Herz (hearts), 3 Pik (spades), 4 Karo (diamonds).
#pragma once

#include <cairo.h>

#include "cardsets/generator/picture.h"

Rgb suitColour(int suit); // black for 1 and 3, red for 2 and 4

// A filled suit sign of the given height centred at (cx, cy), point-down when upsideDown.
void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size, bool upsideDown = false);
