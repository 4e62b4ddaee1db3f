// Checks of one card picture shared by the library tests.
#pragma once

#include <string>

#include "platform/graphics/bitmap.h"

// Empty when the picture keeps the transparency rule: the bottom-left colour fills exactly
// the area outside a rounded outline (reached from the four corners, within `cornerBox`
// pixels of them) and occurs nowhere inside, and the outline is drawn in one colour.
// Otherwise a description of the first fault.
std::string transparencyFault(const TBitmap& picture, int cornerBox);
