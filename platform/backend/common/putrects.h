// The rectangles a backend puts to the display for a frame's changed ones, for displays where
// each put has a cost of its own besides its pixels (a canvas of the page).
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/types.h"

// The changed rectangles clipped to bounds, those that overlap or lie close together joined
// into one wherever their union holds no more than spare pixels beyond the two (a dragged
// card's old and new place). Every changed pixel inside bounds lies in one of them.
std::vector<TRect> JoinedPuts(std::span<const TRect> changed, const TRect& bounds, long spare);
