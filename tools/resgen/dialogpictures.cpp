/*
 * Draws two dialog pictures with cairo and returns them as named images. The face is painted on a
 * transparent surface and then cut onto a key colour, which leaves it hard edges. The information
 * panel is computed pixel by pixel from stucco greys and text coverage; its frame and message are
 * drawn on a separate transparent surface and blended over the panel last.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "stucco.h"
#include "turns.h"

namespace {

constexpr std::uint32_t kBrown = 0x804000;

// Appends a unit circle under a scaled matrix and leaves painting to the caller. Cairo stores path
// points already transformed, so the ellipse survives the restore, while a later stroke gets an
// undistorted line width.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, kFullTurn);
    cairo_restore(cr);
}

// A laughing face: eyes squeezed shut to arcs, a wide open mouth with teeth and tongue.
TPicture LaughingFace()
{
    TImage motif = Draw(150, 150, [](cairo_t* cr) {
        cairo_arc(cr, 75, 75, 70, 0, kFullTurn);
        cairo_pattern_t* skin = cairo_pattern_create_radial(55, 48, 8, 75, 75, 70);
        AddStop(skin, 0, 0xFFF79A);
        AddStop(skin, 0.6, 0xFFD81E);
        AddStop(skin, 1, 0xE0A800);
        cairo_set_source(cr, skin);
        // The path is kept so that the stroke below outlines the same circle.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(skin);
        SetRgb(cr, 0x7A5800);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);

        for (double cx : {50.0, 100.0}) {
            Ellipse(cr, cx, 88, 12, 7);
            SetRgb(cr, 0xFF7A50, 0.35);
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double cx : {52.0, 98.0}) {
            // Without a new subpath cairo would draw a line from the end of the first arc to the
            // start of the second.
            cairo_new_sub_path(cr);
            // With y pointing down, the angles from pi to two pi run over the top half; 0.35
            // radians are cut off at both ends.
            cairo_arc(cr, cx, 60, 11, kPi + 0.35, 2 * kPi - 0.35);
        }
        SetRgb(cr, 0x4A2A00);
        cairo_stroke(cr);

        // Mouth: a flat top edge and a deep round bottom.
        cairo_move_to(cr, 38, 84);
        cairo_line_to(cr, 112, 84);
        cairo_curve_to(cr, 110, 116, 92, 128, 75, 128);
        cairo_curve_to(cr, 58, 128, 40, 116, 38, 84);
        cairo_close_path(cr);
        SetRgb(cr, 0x6A1208);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_rectangle(cr, 30, 80, 90, 13);
        SetRgb(cr, 0xFFFFFF);
        cairo_fill(cr);
        Ellipse(cr, 75, 126, 22, 13);
        SetRgb(cr, 0xE8505A);
        cairo_fill(cr);
        cairo_restore(cr);
        SetRgb(cr, 0x4A2A00);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    return {"LACHEN", KeyedOn(motif, kBrown), {}};
}

std::uint32_t Rgb(double r, double g, double b)
{
    // The relief can push a channel out of range, so values are rounded and then limited: 260.4
    // becomes 255. The limits are long because lround returns long.
    auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// The information dialog's whole face: a pink-red stucco panel in a dark red frame, the
// product name raised in grey, and the message in bold yellow.
TPicture InformationFace()
{
    const int w = 335, h = 185, frame = 5;
    std::vector<double> greys = TiledStucco(w, h);
    std::vector<double> title = TextCoverage(w, h, "Lorvanta", 34, 40, true);
    TImage face(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto i = static_cast<std::size_t>(y) * w + x;
            double g = greys[i];
            // Tints the stucco and halves its contrast: a grey of 150 gives 200, 110 and 115.
            double r = (g + 250) / 2, gr = (g + 70) / 2, b = (g + 80) / 2;
            double t = title[i];
            double relief = Relief(title, w, h, x, y, 70);
            double letter = 0.55 * g + 70;
            // Coverage t moves each channel from panel to letter. The relief is added equally to
            // all three, so it lightens or darkens without tinting.
            r = r * (1 - t) + letter * t + relief;
            gr = gr * (1 - t) + letter * t + relief;
            b = b * (1 - t) + letter * t + relief;
            face.At(x, y) = Opaque(Rgb(r, gr, b));
        }
    TImage overlay = Draw(w, h, [&](cairo_t* cr) {
        // A stroke is centred on its path, so an inset of 2.5 with width 5 covers exactly the
        // outer five pixels. The one-pixel line below starts at 5.5 for the same reason.
        cairo_rectangle(cr, frame / 2.0, frame / 2.0, w - frame, h - frame);
        SetRgb(cr, 0x6A0A0A);
        cairo_set_line_width(cr, frame);
        cairo_stroke(cr);
        cairo_rectangle(cr, frame + 0.5, frame + 0.5, w - 2 * frame - 1, h - 2 * frame - 1);
        SetRgb(cr, 0xF0A8A8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);

        const char* lines[] = {"Die Bildschirmauflösung", "hat sich geändert.", "Das Programm muss",
                               "abgebrochen werden."};
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 18);
        double baseline = 68;
        for (const char* line : lines) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, line, &extents);
            // Centres the visible ink: with a width of 200 and a bearing of 1, x is 66.5 and the
            // ink starts at 67.5.
            double x = (w - extents.width) / 2 - extents.x_bearing;
            // The shadow goes first, one pixel right and down, so the yellow text covers it.
            cairo_move_to(cr, x + 1, baseline + 1);
            SetRgb(cr, 0x4A0000, 0.8);
            cairo_show_text(cr, line);
            cairo_move_to(cr, x, baseline);
            SetRgb(cr, 0xFFE614);
            cairo_show_text(cr, line);
            baseline += 21;
        }
    });
    for (std::size_t i = 0; i < face.Pixels.size(); ++i) {
        TArgb top = overlay.Pixels[i];
        unsigned a = top >> 24;
        if (a == 0)
            continue;
        auto mix = [&](int shift) {
            // Draw returns straight alpha, so the top colour is weighted here. Adding 127 rounds
            // to nearest, and an alpha of 255 gives the top colour exactly.
            return (((top >> shift) & 0xFF) * a + ((face.Pixels[i] >> shift) & 0xFF) * (255 - a) + 127) / 255;
        };
        face.Pixels[i] = Opaque((mix(16) << 16) | (mix(8) << 8) | mix(0));
    }
    return {"INFO", face, {}};
}

} // namespace

std::vector<TPicture> DialogPictures() { return {LaughingFace(), InformationFace()}; }
