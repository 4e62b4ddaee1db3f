// The Windows-1252 code page: the rules text is kept in it, and the glyph atlas holds every
// character it has.
#pragma once

#include <array>
#include <cstdint>

// The character of a byte; 0x80..0x9F hold the code page's own, the five unassigned bytes keep
// their own code points, as Windows maps them.
constexpr char32_t Windows1252ToUnicode(std::uint8_t b)
{
    constexpr std::array<char32_t, 32> kHighControls{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b};
}
