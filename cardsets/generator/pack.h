// The packed form of cardsets/unpack.h: what a card library carries in place of raw pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "cardsets/generator/picture.h"

// One picture's B, G, R rows packed; `width` pixels a row.
std::vector<std::uint8_t> packPixels(const std::vector<std::uint8_t>& bgr, int width);

// The offsets and packed pictures of a whole library, in the given order.
std::vector<std::uint8_t> packLibrary(const std::vector<Picture>& pictures);
