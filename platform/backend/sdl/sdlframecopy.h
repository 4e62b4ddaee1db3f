// Writing a finished frame into a window surface and finding what changed, so that only the
// changed part travels to the display.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/types.h"

class TBitmap;

// The pixels of a window surface as SDL gives them.
struct TSurfacePixels {
    std::uint8_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0;
    int Height = 0;
    std::uint32_t Format = 0; // an SDL_PIXELFORMAT_ value
    int BytesPerPixel = 0;
};

// Converts pixels of a TBitmap row (B, G, R) into the surface format.
void ConvertBgrRow(const std::uint8_t* bgr, std::uint8_t* out, int pixels, std::uint32_t format);

class TFrameCopier {
public:
    // Writes frame into target, pixel (x, y) to (x, y), black where the frame does not reach,
    // and returns the rectangles that now differ from what target held: one per run of
    // changed rows, spanning the changed columns of those rows.
    const std::vector<TRect>& Copy(const TBitmap& frame, const TSurfacePixels& target);

private:
    const std::uint8_t* SourceRow(const TBitmap& frame, int y, int width);
    void NoteChangedRow(int y, int left, int right);

    std::vector<std::uint8_t> padded_;    // a frame row widened with black to the surface's width
    std::vector<std::uint8_t> converted_; // one row in the surface's format
    std::vector<TRect> changed_;
};
