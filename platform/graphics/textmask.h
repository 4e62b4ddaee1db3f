// One line of text rasterised into a coverage mask in unrotated cell coordinates,
// then laid onto a bitmap upright or turned by 90 degrees. Rotated text is thus
// exactly the upright picture turned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/fontcache.h"

class TBitmap;

struct TTextMask {
    int OriginX = 0; // mask column of the cell's left edge (ink may overhang it)
    int Width = 0;   // mask columns
    int Height = 0;  // = cell height
    int CellWidth = 0;
    std::vector<std::uint8_t> Coverage;
};

// A range of pixels along the text to underline (the "&"-marked letter).
struct TUnderlineSpan {
    int From = 0;
    int To = 0;
};

TTextMask RenderTextLine(TFontFace& face, const std::u32string& text, TFontStyles style,
                         const std::vector<TUnderlineSpan>& extraUnderlines = {});

// Pixel offset along the text where character index i starts.
int AdvanceBefore(TFontFace& face, const std::u32string& text, std::size_t i);

struct TTextPlacement {
    int X = 0; // upright: cell top-left; rotated: see TCanvas::TextOut
    int Y = 0;
    bool Rotated = false;
    TColor Color = clBlack;
    bool Opaque = false;
    TColor Background = clWhite;
};

void CompositeTextMask(TBitmap& target, const TRect& clip, const TTextMask& mask, const TTextPlacement& at);
