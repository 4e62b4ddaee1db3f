// The three table colours (higf: 0 blue, 1 green, 2 brown) and everything each decides.
#pragma once

#include <array>
#include <cstdint>

#include "buttons/xbutton.h"

struct TTint {
    std::uint8_t r, g, b;
};

struct TTableColours {
    TTint tile;          // tile, logo, heart and the stop sign's disc
    TColor window;       // the window and its title bar
    TColor pen;          // border, push button, bottom strip
    TColor version;      // the version line
    const char* pointer; // cursor resource of the table pointer
    TXShading shading;   // the push button
    TTint frame;         // the column frames
    TColor hint;         // hints and the clock
    TColor bracket;      // the brackets over the foundations
    TColor descending;   // "absteigend"
    TColor uncovered;    // "Aufgedeckt: "
};

inline constexpr std::array<TTableColours, 3> kTableColours{{
    {{0, 0, 170},
     0xFFAAAA,
     0x770000,
     0xBF6666,
     "blue",
     xbtnBlue,
     {75, 75, 255},
     0xC80000,
     13661557,
     14714245,
     16095898},
    {{0, 170, 0}, 0x80E480, 0x008000, 0x55BF55, "green", xbtnGreen, {0, 250, 0}, 0x009600, 5296208, 6348896, 7726453},
    {{150, 50, 0},
     0xA0C0F0,
     0x005068,
     0x5D7AB0,
     "brown",
     xbtnBrown,
     {230, 115, 0},
     0x003296,
     5279931,
     6332603,
     7714255},
}};

// The settings reader and the colour button keep higf in 0..2; anything else reads as brown.
constexpr const TTableColours& TableColours(std::uint8_t higf)
{
    return kTableColours[higf < kTableColours.size() ? higf : kTableColours.size() - 1];
}
