// The front of a card: corner indices and the middle (pips, the ace's sign or a court figure).
#pragma once

#include <cairo.h>

#include "cardsets/generator/layout.h"

// suit 1..4, value 2..14 (11 Bube, 12 Dame, 13 König, 14 As)
void drawFace(cairo_t* cr, const CardLayout& layout, int suit, int value);
