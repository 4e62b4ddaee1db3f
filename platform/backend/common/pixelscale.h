// Whole-window integer scaling: the game draws and thinks in its own pixels, and a backend
// shows each of them as an N x N block of the screen's pixels (N = 1, 2 or 3, never smoothed).
// Everything a backend hands up (positions, sizes, the work area, the pointer, the density)
// is in game pixels; everything it hands to the window system is in device pixels.
#pragma once

#include <optional>
#include <string_view>

#include "platform/graphics/cursorimage.h"
#include "platform/graphics/types.h"

class TBitmap;

constexpr int maxPixelScale = 3;

struct TPixelScale {
    int N = 1;

    int ToDevice(int v) const { return v * N; }
    TPoint ToDevice(TPoint p) const { return {p.X * N, p.Y * N}; }
    TRect ToDevice(const TRect& r) const { return {r.Left * N, r.Top * N, r.Right * N, r.Bottom * N}; }
    // Rounds toward minus infinity, so that device pixels N*x .. N*x+N-1 are game pixel x on
    // both sides of the origin (captured moves arrive left of and above a window).
    int ToGame(int v) const;
    TPoint ToGame(TPoint p) const { return {ToGame(p.X), ToGame(p.Y)}; }
    // A window's device bounds in game pixels: its origin's game pixel and its size divided.
    TRect WindowToGame(const TRect& r) const;
    // The game pixels wholly inside r: a work area never grows by the rounding.
    TRect InsideToGame(const TRect& r) const;
    // The density the game lays out for: the screen's, shared out over a block.
    int GameDensity(int devicePixelsPerInch) const { return (devicePixelsPerInch + N / 2) / N; }
};

// 1 below 144 dots per inch, 2 from 144, 3 from 240.
int ScaleForDensity(int pixelsPerInch);

// The largest scale up to wanted at which a window of largest game pixels fits inside
// workArea; 1 where even that does not fit. An empty largest always fits.
int FittingScale(int wanted, TSize largest, const TRect& workArea);

// The player's choice from the environment ("1", "2" or "3"); nothing when it is unset or
// empty. Any other value is ignored with one line on standard error.
std::optional<int> ScaleOverride(const char* value);

// The scale a backend runs with: the override or the density rule, then fitted.
int ChooseScale(int devicePixelsPerInch, std::optional<int> override, TSize largest, const TRect& workArea);

// A cursor picture with each pixel an N x N block and the hot spot on its block's corner.
TCursorImage ScaledCursor(const TCursorImage& image, int n);
// A whole frame with each pixel an N x N block (for backends that keep a copy of it).
TBitmap ScaledFrame(const TBitmap& frame, int n);
