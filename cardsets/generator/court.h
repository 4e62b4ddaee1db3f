// Bube, Dame and König: a framed, double-headed bust.
#pragma once

#include <cairo.h>

#include "cardsets/generator/layout.h"

void drawCourt(cairo_t* cr, const CardLayout& layout, int suit, int value);
