/*
 * Provides the drawing surface for a card and turns the result into plain B, G, R rows. A
 * CardCanvas is painted through its context, then finish() reads the surface back and decides each
 * pixel's place against the rounded outline by geometry, not by its painted colour. That makes the
 * edge sharp although cairo smooths what it draws. The shared helpers for colour, rounded shapes
 * and the card base only work on the context they are given.
 */
#include "cardsets/generator/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void setColour(cairo_t* cr, Rgb colour)
{
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r)
{
    constexpr double pi = std::numbers::pi;
    // Without a new sub-path cairo would draw a line from an earlier current point to the first
    // arc. The straight sides need no calls, as each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void drawCardBase(cairo_t* cr, const CardLayout& layout, double width, double height)
{
    roundedRectangle(cr, 0, 0, width, height, layout.radius);
    setColour(cr, borderColour);
    cairo_fill(cr);
    // One pixel in and one pixel less radius keep both corner arcs on the same centre: with radius
    // 4 it is (4, 4) for each.
    roundedRectangle(cr, 1, 1, width - 2, height - 2, layout.radius - 1);
    setColour(cr, faceColour);
    cairo_fill(cr);
}

// The caller keeps x and y within the picture; nothing is checked here.
Rgb Picture::at(int x, int y) const
{
    const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[2], p[1], p[0]};
}

// The layout is kept by reference and must outlive the canvas. The surface is declared before the
// context and so exists when cairo_create needs it.
CardCanvas::CardCanvas(const CardLayout& layout)
    : layout_(layout), surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height)),
      cr_(cairo_create(surface_))
{
    // Whatever lies outside the outline is overwritten by finish(); the border colour here
    // keeps the anti-aliased rim of the outline free of any other colour.
    setColour(cr_, borderColour);
    cairo_paint(cr_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey smoothing keeps coloured fringes off the text.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

CardCanvas::~CardCanvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool CardCanvas::insideOutline(int x, int y) const
{
    if (x < 0 || y < 0 || x >= layout_.width || y >= layout_.height)
        return false;
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double r = layout_.radius;
    // The nearest point of the rectangle lying r inside the card; a pixel centre farther than r
    // from it is outside. With radius 4, pixel (0, 0) is 4.95 away and out, (2, 0) is 3.81 away
    // and in.
    const double cx = std::clamp(px, r, layout_.width - r);
    const double cy = std::clamp(py, r, layout_.height - r);
    return std::hypot(px - cx, py - cy) <= r;
}

// Meaningful only for a pixel already known to be inside, as finish() makes sure.
bool CardCanvas::onOutline(int x, int y) const
{
    return !insideOutline(x - 1, y) || !insideOutline(x + 1, y) || !insideOutline(x, y - 1) || !insideOutline(x, y + 1);
}

Picture CardCanvas::finish() const
{
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Picture picture{layout_.width, layout_.height, {}};
    picture.bgr.reserve(static_cast<std::size_t>(layout_.width) * layout_.height * 3);
    for (int y = 0; y < layout_.height; ++y) {
        // Rows are stride bytes apart, which may be more than the pixels need. Each pixel is one
        // 32-bit number, so the shifts below work in either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < layout_.width; ++x) {
            Rgb c{static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                  static_cast<std::uint8_t>(row[x])};
            if (!insideOutline(x, y))
                c = keyColour;
            else if (onOutline(x, y))
                c = borderColour; // the face's own rounding must not lighten the rim
            else if (c == keyColour)
                c.r = 254;
            picture.bgr.insert(picture.bgr.end(), {c.b, c.g, c.r});
        }
    }
    return picture;
}
