// Straight-alpha ARGB pictures and the ways the generator turns cairo drawings into them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

// 0xAARRGGBB, straight (not premultiplied) alpha.
using TArgb = std::uint32_t;

constexpr TArgb Opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }
constexpr std::uint32_t RgbOf(TArgb argb) { return argb & 0xFFFFFFu; }

struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<TArgb> Pixels; // top row first

    TImage() = default;
    TImage(int width, int height, TArgb fill = 0)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill)
    {
    }
    TArgb& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    TArgb At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

using TPainter = std::function<void(cairo_t*)>;

// Runs paint on a transparent ARGB surface of the given size and returns its pixels.
TImage Draw(int width, int height, const TPainter& paint);

// Composites image over an opaque background colour (anti-aliased edges blend into it).
// With keepGroundOutside, no pixel the drawing touched keeps the exact background colour,
// so a control that takes that colour as transparent never sees through the motif.
TImage OverBackground(const TImage& image, std::uint32_t backgroundRgb, bool keepGroundOutside = false);

// For pictures drawn with a transparent key colour: every pixel is either the key or an
// opaque motif colour, so no blended fringe of the key shows on the table. Motif pixels
// that happen to equal the key are moved off it by one step.
TImage KeyedOn(const TImage& motif, std::uint32_t keyRgb);

// Copies source into target at (x, y), clipped.
void Blit(TImage& target, const TImage& source, int x, int y);

// A new cairo surface (premultiplied, as cairo wants it) showing the picture; the caller
// destroys it.
cairo_surface_t* SurfaceOf(const TImage& image);

// Helpers for cairo colours given as 0xRRGGBB.
void SetRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha = 1.0);
