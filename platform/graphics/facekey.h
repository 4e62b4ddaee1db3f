// The key under which a text engine keeps a face: the family without regard to case (as
// both fontconfig and the Windows font mapper match it), style, pixel size and quality.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

#include "platform/graphics/canvas.h"

struct TFaceKey {
    std::string family; // lower case
    bool bold = false;
    bool italic = false;
    int pixelHeight = 0;
    bool mono = false;
    auto Tie() const { return std::tie(family, bold, italic, pixelHeight, mono); }
    bool operator<(const TFaceKey& o) const { return Tie() < o.Tie(); }
};

inline TFaceKey FaceKeyOf(const TFont& font)
{
    std::string family = font.Name;
    std::transform(family.begin(), family.end(), family.begin(), [](unsigned char c) { return std::tolower(c); });
    return {family, (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0, std::max(font.Height, 1),
            font.Quality == TFontQuality::fqNonAntialiased};
}
