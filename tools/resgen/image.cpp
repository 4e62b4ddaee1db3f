/*
 * Converts between cairo's premultiplied surfaces and straight-alpha images, and combines such
 * images. Draw runs a painter on a fresh surface and divides the alpha out of the result;
 * SurfaceOf goes the other way and multiplies it in. Between the two, pictures can be laid over a
 * colour, cut onto a key colour or copied into each other without cairo.
 */
#include "image.h"

#include <cmath>
#include <memory>

namespace {

// Lets unique_ptr free the cairo object even if the painter throws.
struct TSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct TContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

TArgb Unpremultiply(std::uint32_t p)
{
    unsigned a = p >> 24;
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (a == 0)
        return 0;
    auto channel = [&](int shift) {
        unsigned c = (p >> shift) & 0xFF;
        // Half of alpha is added to round to nearest: a stored 64 at alpha 128 becomes 128. The
        // limit catches a channel larger than its alpha.
        return std::min(255u, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

unsigned Mix(unsigned top, unsigned bottom, unsigned alpha)
{
    return (top * alpha + bottom * (255 - alpha) + 127) / 255;
}

} // namespace

TImage Draw(int width, int height, const TPainter& paint)
{
    std::unique_ptr<cairo_surface_t, TSurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        // The inner scope destroys the context before the pixels are read.
        std::unique_ptr<cairo_t, TContextDeleter> cr(cairo_create(surface.get()));
        paint(cr.get());
    }
    cairo_surface_flush(surface.get());
    TImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so each row is located through it.
        // ARGB32 pixels are native 32-bit words and need no byte swapping.
        auto row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            image.At(x, y) = Unpremultiply(row[x]);
    }
    return image;
}

TImage OverBackground(const TImage& image, std::uint32_t backgroundRgb, bool keepGroundOutside)
{
    TImage result(image.Width, image.Height);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        TArgb p = image.Pixels[i];
        unsigned a = p >> 24;
        unsigned r = Mix((p >> 16) & 0xFF, (backgroundRgb >> 16) & 0xFF, a);
        unsigned g = Mix((p >> 8) & 0xFF, (backgroundRgb >> 8) & 0xFF, a);
        unsigned b = Mix(p & 0xFF, backgroundRgb & 0xFF, a);
        std::uint32_t rgb = (r << 16) | (g << 8) | b;
        // A faint pixel can round back to the background, as 100 over 0 at alpha 1 does, so the
        // blended result is tested. Flipping the lowest blue bit turns 0x804000 into 0x804001. The
        // comparison needs a backgroundRgb with a zero top byte.
        if (keepGroundOutside && a > 0 && rgb == backgroundRgb)
            rgb ^= 0x000001;
        result.Pixels[i] = Opaque(rgb);
    }
    return result;
}

TImage KeyedOn(const TImage& motif, std::uint32_t keyRgb)
{
    TImage result(motif.Width, motif.Height, Opaque(keyRgb));
    for (std::size_t i = 0; i < motif.Pixels.size(); ++i) {
        TArgb p = motif.Pixels[i];
        // The result is already filled with the key, so skipping leaves it there. Alpha 127
        // becomes key; alpha 128 becomes the full motif colour.
        if ((p >> 24) < 128)
            continue;
        std::uint32_t rgb = RgbOf(p);
        if (rgb == keyRgb)
            rgb ^= 0x000001; // one step in blue: invisible, but no longer the key
        result.Pixels[i] = Opaque(rgb);
    }
    return result;
}

// Replaces pixels including their alpha, without blending, so transparent source pixels erase the
// target. The per-pixel test also allows negative positions.
void Blit(TImage& target, const TImage& source, int x, int y)
{
    for (int sy = 0; sy < source.Height; ++sy)
        for (int sx = 0; sx < source.Width; ++sx) {
            int tx = x + sx;
            int ty = y + sy;
            if (tx >= 0 && ty >= 0 && tx < target.Width && ty < target.Height)
                target.At(tx, ty) = source.At(sx, sy);
        }
}

void SetRgb(cairo_t* cr, std::uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, alpha);
}

cairo_surface_t* SurfaceOf(const TImage& image)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width, image.Height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.Height; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.Width; ++x) {
            const TArgb p = image.At(x, y);
            const unsigned a = p >> 24;
            // Rounds to nearest and never exceeds alpha, as premultiplied data requires: 200 at
            // alpha 128 gives 100.
            auto pm = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255; };
            row[x] = (a << 24) | (pm(16) << 16) | (pm(8) << 8) | pm(0);
        }
    }
    // Cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}
