#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "stucco.h"
#include "turns.h"

namespace {

constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kArrowBody = 0x303030;

TImage GreyImage(int width, int height, const std::vector<double>& greys)
{
    TImage image(width, height);
    for (std::size_t i = 0; i < greys.size(); ++i) {
        auto g = static_cast<std::uint32_t>(std::clamp(std::lround(greys[i]), 0L, 255L));
        image.Pixels[i] = Opaque((g << 16) | (g << 8) | g);
    }
    return image;
}

TPicture Tile()
{
    std::vector<std::uint8_t> greys = StuccoTile();
    std::vector<double> levels(greys.begin(), greys.end());
    return {"HIG", GreyImage(kTileSize, kTileSize, levels), greys};
}

// The name pressed into the stucco: the letters sit a little deeper and darker, their
// top-left walls in shadow and their bottom-right walls catching the light.
TPicture Logo()
{
    const int w = 269, h = 52;
    std::vector<double> greys = TiledStucco(w, h);
    std::vector<double> letters = TextCoverage(w, h, "Lorvanta", 47, 43, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto i = static_cast<std::size_t>(y) * w + x;
            greys[i] = greys[i] * (1 - 0.14 * letters[i]) + Relief(letters, w, h, x, y, -62);
        }
    return {"LOGO", GreyImage(w, h, greys), {}};
}

TPicture Heart()
{
    TImage motif = Draw(48, 48, [](cairo_t* cr) {
        HeartPath(cr, 3, 5, 42, 39);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 24, 48);
        SetRgb(cr, 0xD4D4D4);
        cairo_fill(cr);
        cairo_rectangle(cr, 24, 0, 24, 48);
        SetRgb(cr, 0x6C6C6C);
        cairo_fill(cr);
        cairo_restore(cr);
        HeartPath(cr, 3, 5, 42, 39);
        SetRgb(cr, 0x484848);
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    return {"HERZ", KeyedOn(motif, kYellow), {}};
}

// The stock's edge: three cards stacked two pixels apart, so that their right and bottom
// edges show as lines beside and below the pile.
TPicture Edge()
{
    const int w = 71, h = 96, step = 2, behind = 2, depth = step * behind;
    TImage motif = Draw(w, h, [&](cairo_t* cr) {
        for (int k = depth; k >= 0; k -= step) {
            double x = k + 0.5, y = k + 0.5, cw = w - depth - 1, ch = h - depth - 1, r = 4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + cw - r, y + r, r, -kQuarterTurn, 0);
            cairo_arc(cr, x + cw - r, y + ch - r, r, 0, kQuarterTurn);
            cairo_arc(cr, x + r, y + ch - r, r, kQuarterTurn, kPi);
            cairo_arc(cr, x + r, y + r, r, kPi, 3 * kQuarterTurn);
            cairo_close_path(cr);
            SetRgb(cr, k == 0 ? kWhite : 0xF2F2F2);
            cairo_fill_preserve(cr);
            SetRgb(cr, 0x707070);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    });
    return {"KANTE", KeyedOn(motif, kGreen), {}};
}

// An arrow pointing to the left along x, tip at x = 0: an outline of flat colour round a
// dark body (not black: black is the transparent ground). The table recolours the outline
// with one flood fill started on it at (1, 12).
void ArrowOutline(cairo_t* cr, double length, double width, std::uint32_t colour)
{
    double mid = width / 2, head = width * 0.46, shaft = width * 0.18;
    cairo_move_to(cr, 1.2, mid);
    cairo_line_to(cr, head, 1.5);
    cairo_line_to(cr, head, mid - shaft);
    cairo_line_to(cr, length - 1.5, mid - shaft);
    cairo_line_to(cr, length - 1.5, mid + shaft);
    cairo_line_to(cr, head, mid + shaft);
    cairo_line_to(cr, head, width - 1.5);
    cairo_close_path(cr);
    SetRgb(cr, kArrowBody);
    cairo_fill_preserve(cr);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

TPicture Arrow(const char* name, int width, int height, std::uint32_t colour, bool pointingUp)
{
    TImage motif = Draw(width, height, [&](cairo_t* cr) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        if (pointingUp) {
            cairo_matrix_t swapAxes;
            cairo_matrix_init(&swapAxes, 0, 1, 1, 0, 0, 0);
            cairo_transform(cr, &swapAxes);
            ArrowOutline(cr, height, width, colour);
        } else {
            ArrowOutline(cr, width, height, colour);
        }
    });
    return {name, KeyedOn(motif, kBlack), {}};
}

TPicture Star()
{
    TImage motif = Draw(40, 40, [](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 18.5, 0, kFullTurn);
        cairo_pattern_t* p = cairo_pattern_create_radial(14, 13, 1, 20, 20, 18.5);
        AddStop(p, 0, 0x8CE88C);
        AddStop(p, 0.45, 0x2CA82C);
        AddStop(p, 1, 0x0C660C);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetRgb(cr, 0x084808);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 11, 20.5);
        cairo_line_to(cr, 17.5, 27.5);
        cairo_line_to(cr, 29.5, 12.5);
        SetRgb(cr, kWhite);
        cairo_set_line_width(cr, 4.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    return {"STERN", KeyedOn(motif, kRed), {}};
}

// A glossy ball: a radial shade from a highlight at the top left, and a soft specular spot.
TPicture Ball(const char* name, std::uint32_t light, std::uint32_t body, std::uint32_t dark)
{
    TImage motif = Draw(31, 31, [&](cairo_t* cr) {
        cairo_arc(cr, 15.5, 15.5, 14.6, 0, kFullTurn);
        cairo_pattern_t* p = cairo_pattern_create_radial(11, 10, 1, 15.5, 15.5, 14.6);
        AddStop(p, 0, light);
        AddStop(p, 0.4, body);
        AddStop(p, 1, dark);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_save(cr);
        cairo_translate(cr, 11, 8.5);
        cairo_scale(cr, 5.5, 3.5);
        cairo_arc(cr, 0, 0, 1, 0, kFullTurn);
        cairo_restore(cr);
        SetRgb(cr, kWhite, 0.7);
        cairo_fill(cr);
    });
    return {name, KeyedOn(motif, kYellow), {}};
}

// A column frame: the top of a card outline one pixel outside the card, fading to the
// white (transparent) ground towards its open bottom.
TPicture Frame(const char* name, int width, int height)
{
    TImage motif = Draw(width, height, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const double r = 6, left = 0.5, right = width - 0.5, top = 0.5;
        cairo_move_to(cr, left, height);
        cairo_arc(cr, left + r, top + r, r, kPi, 3 * kQuarterTurn);
        cairo_arc(cr, right - r, top + r, r, 3 * kQuarterTurn, kFullTurn);
        cairo_line_to(cr, right, height);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
        AddStop(fade, 0, 0x7A7A7A);
        AddStop(fade, 0.25, 0x8C8C8C);
        AddStop(fade, 0.85, kWhite);
        cairo_set_source(cr, fade);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_pattern_destroy(fade);
    });
    return {name, OverBackground(motif, kWhite), {}};
}

} // namespace

// Two round lobes meeting in a cusp at the top, their outer sides running straight
// down to the point.
void HeartPath(cairo_t* cr, double x, double y, double w, double h)
{
    const double r = w / 4, cx = x + w / 2, cy = y + r;
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x + r, cy, r, 0, -kPi - kQuarterTurn / 2);
    cairo_line_to(cr, cx, y + h);
    cairo_arc_negative(cr, x + 3 * r, cy, r, kQuarterTurn / 2, -kPi);
    cairo_close_path(cr);
}

std::vector<TPicture> TablePictures()
{
    std::vector<TPicture> pictures;
    pictures.push_back(Tile());
    pictures.push_back(Logo());
    pictures.push_back(Heart());
    pictures.push_back(Edge());
    pictures.push_back(Arrow("PFEIL", 22, 25, kWhite, false));
    pictures.push_back(Arrow("PFNO", 25, 29, 0xE6E6E6, true));
    pictures.push_back(Star());
    pictures.push_back(Ball("STOPP", 0xFFC8C8, 0xE01414, 0x7A0000));
    pictures.push_back(Ball("GRAU", 0xF8F8F8, 0xA8A8A8, 0x4A4A4A));
    pictures.push_back(Frame("RA1", 56, 48));
    pictures.push_back(Frame("RA2", 73, 54));
    pictures.push_back(Frame("RA3", 64, 46));
    return pictures;
}
