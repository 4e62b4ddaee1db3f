// The grey embossed stucco texture of the table, and pictures built on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

constexpr int kTileSize = 80;
constexpr int kStuccoDarkest = 121;
constexpr int kStuccoLightest = 194;

// The 80 x 80 tile as grey levels 121..194; it repeats without seams in both directions.
std::vector<std::uint8_t> StuccoTile();

// The tile repeated over a width x height area, as grey levels.
std::vector<double> TiledStucco(int width, int height);

// Coverage (0..1) of centred text of the given pixel height, drawn with cairo.
std::vector<double> TextCoverage(int width, int height, const std::string& text, double fontPixels, double baselineY,
                                 bool bold);

// Relief of a coverage mask lit from the top left: positive on edges facing the light.
// depth > 0 raises the shape, depth < 0 presses it in.
double Relief(const std::vector<double>& mask, int width, int height, int x, int y, double depth);
