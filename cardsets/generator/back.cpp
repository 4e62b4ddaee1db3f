/*
 * Draws the card backs and the stock's edge with cairo. A back is built in layers: the card base,
 * a coloured field that also serves as the clip for the lattice, then a frame line on top. The
 * order matters, as each layer covers part of the one before.
 */
#include "cardsets/generator/back.h"

#include <cmath>

#include "cardsets/generator/picture.h"

namespace {

struct BackColours {
    Rgb ground;
    Rgb lattice;
};

// Any number other than 1 and 2 gets the green pair.
BackColours coloursOf(int back)
{
    switch (back) {
    case 1: return {{28, 64, 156}, {120, 162, 232}};
    case 2: return {{164, 22, 34}, {236, 118, 112}};
    default: return {{22, 112, 52}, {112, 196, 124}};
    }
}

// A diagonal lattice around the card's centre (so the back looks the same either way up),
// with a small diamond on every crossing.
void drawLattice(cairo_t* cr, const CardLayout& layout, double step, Rgb colour)
{
    const double cx = layout.width / 2.0;
    const double cy = layout.height / 2.0;
    // Width plus height carries every line beyond the card's edges; the caller's clip cuts off the
    // excess.
    const double reach = layout.width + layout.height;
    const int lines = static_cast<int>(reach / step) + 1;
    setColour(cr, colour);
    cairo_set_line_width(cr, 1.0);
    for (int k = -lines; k <= lines; ++k) {
        const double x = cx + k * step;
        cairo_move_to(cr, x - reach, cy - reach);
        cairo_line_to(cr, x + reach, cy + reach);
        cairo_move_to(cr, x - reach, cy + reach);
        cairo_line_to(cr, x + reach, cy - reach);
    }
    cairo_stroke(cr);
    const double diamond = step * 0.2;
    for (int p = -2 * lines; p <= 2 * lines; ++p)
        for (int q = -2 * lines; q <= 2 * lines; ++q) {
            // Diagonals cross on a half-step grid only where p and q are both even or both odd:
            // (1, 1) is a crossing, (1, 0) lies between lines.
            if ((p + q) % 2 != 0)
                continue;
            const double x = cx + p * step / 2;
            const double y = cy + q * step / 2;
            cairo_move_to(cr, x, y - diamond);
            cairo_line_to(cr, x + diamond, y);
            cairo_line_to(cr, x, y + diamond);
            cairo_line_to(cr, x - diamond, y);
            cairo_close_path(cr);
        }
    cairo_fill(cr);
}

} // namespace

void drawBack(cairo_t* cr, const CardLayout& layout, int back)
{
    drawCardBase(cr, layout, layout.width, layout.height);
    const BackColours colours = coloursOf(back);
    const double m = layout.backMargin + 1;
    const double w = layout.width - 2 * m;
    const double h = layout.height - 2 * m;

    cairo_save(cr);
    roundedRectangle(cr, m, m, w, h, layout.radius - 1);
    setColour(cr, colours.ground);
    // The path is kept because the clip on the next line uses the same outline.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // A whole-pixel step: a width of 71 gives 11.83, rounded to 12.
    drawLattice(cr, layout, std::round(layout.width / 6.0), colours.lattice);
    cairo_restore(cr);

    // A light frame line inside the coloured field.
    const double inset = m + 2.5;
    roundedRectangle(cr, inset, inset, layout.width - 2 * inset, layout.height - 2 * inset, 1.5);
    setColour(cr, colours.ground);
    cairo_set_line_width(cr, 3.0);
    // The wide stroke in the ground colour clears the lattice, leaving one pixel of ground on
    // either side of the light line drawn over it.
    cairo_stroke_preserve(cr);
    setColour(cr, faceColour);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawStockEdge(cairo_t* cr, const CardLayout& layout)
{
    // Largest first, so each smaller card leaves a strip of the one below showing: a width of 71
    // gives 71, 69, 67.
    for (int shrink = 0; shrink <= 4; shrink += 2)
        drawCardBase(cr, layout, layout.width - shrink, layout.height - shrink);
}
