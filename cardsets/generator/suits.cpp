/*
 * Builds each suit sign as a path of unit size and lets the transformation set place, direction
 * and height. drawSuit is the way in: it saves the context, picks the path by suit, fills it and
 * restores the context, so the caller's colour, fill rule and transformation survive.
 */
#include "cardsets/generator/suits.h"

#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// All paths fill a box of height 1 around the origin, y growing downwards.

void stem(cairo_t* cr)
{
    cairo_move_to(cr, 0, 0.05);
    cairo_curve_to(cr, 0.03, 0.3, 0.1, 0.44, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.03, 0.3, 0, 0.05);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double x, double y, double r)
{
    // Keeps cairo from joining this circle to the one before with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
}

void kreuz(cairo_t* cr)
{
    circle(cr, 0, -0.255, 0.235);
    circle(cr, -0.255, 0.09, 0.235);
    circle(cr, 0.255, 0.09, 0.235);
    // The lower circles each end 0.02 short of the middle line; this small one closes the gap and
    // covers the tip of the stem.
    circle(cr, 0, 0.02, 0.13);
    stem(cr);
}

void herz(cairo_t* cr)
{
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.14, 0.3, -0.5, 0.12, -0.5, -0.2);
    // With y downwards, the angles from pi to 2 pi run over the top. The left arc ends at (0,
    // -0.2), where the right one begins.
    cairo_arc(cr, -0.25, -0.2, 0.25, pi, 2 * pi);
    cairo_arc(cr, 0.25, -0.2, 0.25, pi, 2 * pi);
    cairo_curve_to(cr, 0.5, 0.12, 0.14, 0.3, 0, 0.5);
    cairo_close_path(cr);
}

void pik(cairo_t* cr)
{
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.14, -0.3, -0.5, -0.12, -0.5, 0.1);
    // The negative direction takes the arc from left to right along the underside.
    cairo_arc_negative(cr, -0.25, 0.1, 0.25, pi, 0);
    cairo_arc_negative(cr, 0.25, 0.1, 0.25, pi, 0);
    cairo_curve_to(cr, 0.5, -0.12, 0.14, -0.3, 0, -0.5);
    cairo_close_path(cr);
    stem(cr);
}

// Symmetrical about both axes, so it looks the same upside down.
void karo(cairo_t* cr)
{
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.25, -0.14, 0.39, 0);
    cairo_curve_to(cr, 0.25, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.25, 0.14, -0.39, 0);
    cairo_curve_to(cr, -0.25, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

} // namespace

Rgb suitColour(int suit) { return suit % 2 == 1 ? Rgb{20, 20, 24} : Rgb{204, 18, 34}; }

void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size, bool upsideDown)
{
    cairo_save(cr);
    // The last call acts on the path first: the sign is scaled, then turned about its own centre,
    // then moved into place.
    cairo_translate(cr, cx, cy);
    if (upsideDown)
        cairo_rotate(cr, pi);
    cairo_scale(cr, size, size);
    // The path is not part of what cairo_save keeps, so leftovers from the caller would be filled
    // too.
    cairo_new_path(cr);
    switch (suit) {
    case 1: kreuz(cr); break;
    case 2: herz(cr); break;
    case 3: pik(cr); break;
    default: karo(cr); break;
    }
    // The circles and stem of kreuz overlap and run the same way round, so this rule fills them as
    // one shape; the even-odd rule would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, suitColour(suit));
    cairo_fill(cr);
    cairo_restore(cr);
}
