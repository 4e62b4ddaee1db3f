/*
 * Looks up the colours of a gradient button in constant tables, passing a shading through
 * KnownShading before it serves as an index, so that an out-of-range value reads the gray row and
 * not memory beyond the table.
 */
#include "buttons/xbuttoncolours.h"

#include <algorithm>

namespace {

// The shading's value is the row index here and in kFrames, so a new or moved enumerator needs its
// row at the same place in both tables.
constexpr TXArray kShadings[] = {
    {197, 197, 255}, // xbtnBlue
    {208, 176, 128}, // xbtnBrown
    {191, 191, 191}, // xbtnGray
    {165, 229, 165}, // xbtnGreen
    {255, 218, 149}, // xbtnOrange
    {232, 187, 232}, // xbtnPurple
    {255, 174, 174}, // xbtnRed
    {216, 216, 153}, // xbtnYellow
};

constexpr TXFrameColours kDefaultFrames{0xF0D8B8, 0xECBEA0, 0xEE8269, 0xCFF0FF, 0x71CEFC, 0x0097E5};

constexpr TXFrameColours kFrames[] = {
    {0xF0D8B8, 0xECBEA0, 0xEE8269, 0xFFA5A5, 0xFF8080, 0xE85050}, // xbtnBlue
    {0xB0C0E0, 0xA0A0C0, 0x444499, 0x70A0C0, 0x9090A0, 0x505080}, // xbtnBrown
    {0xC8C8C8, 0xB4B4B4, 0x909090, 0xB0B0B0, 0x909090, 0x666666}, // xbtnGray
    {0x80FF80, 0x66E066, 0x00C000, 0x00F000, 0x00C000, 0x008000}, // xbtnGreen
    {0xA8BFFF, 0x7898F9, 0x0875F0, 0x6699FF, 0x7080D8, 0x0066B0}, // xbtnOrange
    {0xF0B0F0, 0xFF80FF, 0xC022C0, 0xD099D0, 0xDA40DA, 0xA833A8}, // xbtnPurple
    {0xBABAFF, 0x9999FF, 0x3333F0, 0x9999FF, 0x6666EF, 0x3333B0}, // xbtnRed
    {0x00E0E0, 0x22C0C0, 0x009999, 0x00C0C0, 0x00A0A0, 0x006666}, // xbtnYellow
};

} // namespace

TXShading KnownShading(TXShading s) { return s >= xbtnBlue && s <= xbtnYellow ? s : xbtnGray; }

TXArray dunkel(const TXArray& c)
{
    TXArray d{};
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Stops at 0: a component of 128 becomes 32, and one of 90 becomes 0 instead of -6.
        d[i] = std::max(c[i] - 96, 0);
    }
    return d;
}

TXArray ShadingColour(TXShading s, bool bright)
{
    const TXArray& c = kShadings[KnownShading(s)];
    return bright ? c : dunkel(c);
}

TXFrameColours FrameColours(TXShading s, bool defaultFrames)
{
    return defaultFrames ? kDefaultFrames : kFrames[KnownShading(s)];
}
