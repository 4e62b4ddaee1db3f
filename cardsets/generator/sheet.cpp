/*
 * Composes all pictures of a set into one enlarged PNG. The surface's memory is written directly
 * rather than drawn on, so that each picture pixel becomes an exact square without smoothing. The
 * ground is filled first, and key-coloured pixels are then left out, which lets it show at the
 * corners.
 */
#include "cardsets/generator/sheet.h"

#include <cairo.h>

#include <cstdint>

#include "cardsets/cardindex.h"

namespace {

// In picture pixels, enlarged like the pictures.
constexpr int gap = 6;
constexpr std::uint32_t tableGreen = 0x1E6E3C;

// Integer division picks the source pixel: at zoom 2, columns 0 and 1 both read column 0. The
// caller must have made the surface large enough.
void place(unsigned char* data, int stride, const Picture& picture, int left, int top, int zoom)
{
    for (int y = 0; y < picture.height * zoom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(top + y) * stride);
        for (int x = 0; x < picture.width * zoom; ++x) {
            const Rgb c = picture.at(x / zoom, y / zoom);
            if (c == keyColour)
                continue;
            row[left + x] = (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
        }
    }
}

} // namespace

bool writeSheet(const std::string& path, const std::vector<Picture>& pictures, int zoom)
{
    // Tested first, because the sizes below are read from picture 0, which stands for all of them.
    if (pictures.size() != VORT_PICTURES)
        return false;
    const int cellWidth = (pictures[0].width + gap) * zoom;
    const int cellHeight = (pictures[0].height + gap) * zoom;
    // One more gap closes the right and bottom edges: 54 x 72 cards at zoom 2 give cells of 120 x
    // 156 and a sheet of 1572 x 792.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 13 * cellWidth + gap * zoom, 5 * cellHeight + gap * zoom);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
            row[x] = tableGreen;
    }
    for (int i = 0; i < VORT_PICTURES; ++i) {
        // Index 20 goes to row 1, column 7; those from VORT_FACES on start again at column 0 of
        // the fifth row.
        const int column = i < VORT_FACES ? i % 13 : i - VORT_FACES;
        const int row = i < VORT_FACES ? i / 13 : 4;
        place(data, stride, pictures[static_cast<std::size_t>(i)], gap * zoom + column * cellWidth,
              gap * zoom + row * cellHeight, zoom);
    }
    // Tells cairo that the memory was changed behind its back, before it reads it for the PNG.
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
