/*
 * Finds a card's measurements by exact width and height in a constant table; the result points
 * into that table, so it stays valid for the whole run and is not freed.
 */
#include "cardsets/generator/layout.h"

#include <array>

namespace {

// Values are matched to the fields of CardLayout by position, so a field added or moved there must
// change here too.
constexpr std::array<CardLayout, 3> layouts{{
    {54, 72, 4.0, 6.5, 3.0, 11.5, 7.0, 1.5, 10.5, {18.5, 27.0, 35.5}, 13.0, 59.0, 28.0, 12.0, 6.0, 42.0, 66.0, 2.0},
    {71, 96, 5.0, 8.5, 4.0, 15.0, 9.5, 2.0, 15.0, {21.5, 35.5, 49.5}, 16.5, 79.5, 40.0, 15.0, 8.0, 56.0, 88.0, 3.0},
    {62, 83, 4.5, 7.5, 3.5, 13.0, 8.5, 1.5, 13.0, {19.5, 31.0, 42.5}, 14.5, 68.5, 34.0, 13.0, 7.0, 49.0, 76.0, 3.0},
}};

} // namespace

const CardLayout* layoutFor(int width, int height)
{
    for (const CardLayout& layout : layouts)
        if (layout.width == width && layout.height == height)
            return &layout;
    return nullptr;
}
