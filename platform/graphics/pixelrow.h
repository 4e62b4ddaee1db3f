// Raw access to 24-bit rows (B, G, R): the inner loops of every primitive use these.
#pragma once

#include <cstdint>

#include "platform/graphics/types.h"

namespace lv_pixel {

inline void Put(std::uint8_t* p, TColor c)
{
    p[0] = static_cast<std::uint8_t>(GetBValue(c));
    p[1] = static_cast<std::uint8_t>(GetGValue(c));
    p[2] = static_cast<std::uint8_t>(GetRValue(c));
}

inline TColor Get(const std::uint8_t* p) { return RGB(p[2], p[1], p[0]); }

// Fills count pixels starting at p with one colour.
inline void FillRun(std::uint8_t* p, int count, TColor c)
{
    const auto b = static_cast<std::uint8_t>(GetBValue(c));
    const auto g = static_cast<std::uint8_t>(GetGValue(c));
    const auto r = static_cast<std::uint8_t>(GetRValue(c));
    for (int i = 0; i < count; ++i, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

// Mixes c into the pixel by coverage 0..255 (255 = c exactly, 0 = unchanged).
inline void Blend(std::uint8_t* p, TColor c, int coverage)
{
    if (coverage >= 255) {
        Put(p, c);
        return;
    }
    auto mix = [coverage](int dst, int src) {
        return static_cast<std::uint8_t>(dst + ((src - dst) * coverage + 127) / 255);
    };
    p[0] = mix(p[0], GetBValue(c));
    p[1] = mix(p[1], GetGValue(c));
    p[2] = mix(p[2], GetRValue(c));
}

} // namespace lv_pixel
