/*
 * Writes one PNG that shows each entry's label above its enlarged image. Layout runs first,
 * because the sheet's height must be known before the surface can be created; it returns one place
 * per entry in the same order, and the drawing loop pairs them by index. Each image is then
 * painted over a checkerboard, so its transparent parts show.
 */
#include "contactsheet.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kZoom = 4;
constexpr int kSheetWidth = 2200;
constexpr int kGap = 16;
constexpr int kLabelHeight = 20;

// Top left corner of an entry in sheet pixels; the label comes first and the image starts
// kLabelHeight below.
struct TPlace {
    int X, Y;
};

// Left-to-right rows, wrapping at the sheet's width.
std::vector<TPlace> Layout(const std::vector<TSheetEntry>& entries, int& height)
{
    std::vector<TPlace> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const TSheetEntry& entry : entries) {
        // At least 90 pixels wide, which leaves a tiny image some room for its label.
        int w = std::max(entry.Image.Width * kZoom, 90);
        int h = entry.Image.Height * kZoom + kLabelHeight;
        // An entry 46 pixels wide takes 184, so places fall at 16, 216 and so on; the eleventh
        // would end at 2016 + 184 = 2200, past 2184, and wraps. The test on x keeps an overwide
        // entry at the start of a row from wrapping again and leaving an empty row.
        if (x + w > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // Adds the last row, which no wrap has counted. With no entries this gives 32, the two gaps.
    height = y + rowHeight + kGap;
    return places;
}

void Checkerboard(cairo_t* cr, int x, int y, int w, int h)
{
    for (int cy = 0; cy < h; cy += 8)
        for (int cx = 0; cx < w; cx += 8) {
            bool light = ((cx / 8) + (cy / 8)) % 2 == 0;
            cairo_set_source_rgb(cr, light ? 0.85 : 0.65, light ? 0.85 : 0.65, light ? 0.85 : 0.65);
            // Squares in the last column and row are cut to the area, so none spill past the
            // image.
            cairo_rectangle(cr, x + cx, y + cy, std::min(8, w - cx), std::min(8, h - cy));
            cairo_fill(cr);
        }
}

} // namespace

void WriteContactSheet(const std::string& path, const std::vector<TSheetEntry>& entries)
{
    int height = 0;
    std::vector<TPlace> places = Layout(entries, height);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.3, 0.33, 0.36);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TSheetEntry& entry = entries[i];
        const TPlace place = places[i];
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, place.X, place.Y + 14);
        cairo_show_text(cr, entry.Label.c_str());
        const int top = place.Y + kLabelHeight;
        Checkerboard(cr, place.X, top, entry.Image.Width * kZoom, entry.Image.Height * kZoom);
        cairo_surface_t* picture = SurfaceOf(entry.Image);
        cairo_save(cr);
        cairo_translate(cr, place.X, top);
        // Scaling comes after the translation, so the place stays in sheet pixels and is not
        // multiplied by the zoom.
        cairo_scale(cr, kZoom, kZoom);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source.
        // Nearest keeps each pixel a sharp 4 x 4 square.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    // The sheet is released before the status is tested, so the throw does not leak it.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}
