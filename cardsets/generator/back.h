// The three backs (1 blue, 2 red, 3 green) and the stock's edge.
#pragma once

#include <cairo.h>

#include "cardsets/generator/layout.h"

void drawBack(cairo_t* cr, const CardLayout& layout, int back);

// A card with the edges of two more cards showing along its right and bottom sides; the
// program lays it a few pixels off under the stock, so only those sides show.
void drawStockEdge(cairo_t* cr, const CardLayout& layout);
