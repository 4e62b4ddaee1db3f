// The card the platform benchmarks draw: card-sized, white with a black rounded border, its
// corners in the transparent colour (the bottom-left pixel, lime).
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

inline TBitmap BenchCard()
{
    TBitmap card(71, 96);
    TCanvas& c = card.Canvas();
    c.Brush.Color = clLime;
    c.FillRect(Rect(0, 0, 71, 96));
    c.Brush.Color = clWhite;
    c.Pen.Color = clBlack;
    c.RoundRect(0, 0, 71, 96, 8, 8);
    card.Transparent = true;
    return card;
}
