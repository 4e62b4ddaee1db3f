// Writing a finished frame into a window surface and finding what changed, so that only the
// changed part travels to the display.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/types.h"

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
// Repeats every pixel of row scale times into out (pixels * scale pixels).
void WidenRow(const std::uint8_t* row, std::uint8_t* out, int pixels, int bytesPerPixel, int scale);
// Writes the part r of frame (inside it) into out as rows of pixels of bytesPerPixel, each
// frame row made by convert(bgr, out, pixels) and each frame pixel a scale x scale block:
// r.Height() * scale rows of r.Width() * scale pixels, no padding.
template <typename ConvertRow>
void WriteScaledRows(const TBitmap& frame, const TRect& r, int scale, int bytesPerPixel, ConvertRow convert,
                     std::uint8_t* out)
{
    const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(scale * bytesPerPixel);
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* bgr = frame.ScanLine(y) + static_cast<std::ptrdiff_t>(r.Left) * 3;
        if (scale == 1) {
            convert(bgr, out, r.Width());
            out += rowBytes;
            continue;
        }
        // The last row of the block holds the converted pixels until they are widened.
        std::uint8_t* narrow = out + static_cast<std::size_t>(scale - 1) * rowBytes;
        convert(bgr, narrow, r.Width());
        WidenRow(narrow, out, r.Width(), bytesPerPixel, scale);
        for (int i = 1; i < scale; ++i) {
            std::memcpy(out + static_cast<std::size_t>(i) * rowBytes, out, rowBytes);
        }
        out += static_cast<std::size_t>(scale) * rowBytes;
    }
}
// The same as 32-bit XRGB rows.
void WriteScaledXrgb(const TBitmap& frame, const TRect& r, int scale, std::uint8_t* out);

class TFrameCopier {
public:
    // Each frame pixel becomes a scale x scale block of the target (1 to 3).
    void SetScale(int scale) { scale_ = scale; }

    // Writes frame into target, pixel (x, y) to the block at (scale x, scale y), black where
    // the frame does not reach, and returns the rectangles of target that now differ from
    // what it held: one per run of changed rows, spanning the changed columns of those rows.
    const std::vector<TRect>& Copy(const TBitmap& frame, const TSurfacePixels& target);
    // Writes only the parts of frame inside rects (frame pixels) and returns them as target
    // rectangles, clipped: the caller knows that nothing else changed.
    const std::vector<TRect>& CopyRects(const TBitmap& frame, const TSurfacePixels& target,
                                        std::span<const TRect> rects);

private:
    const std::uint8_t* SourceRow(const TBitmap& frame, int y, int width);
    const std::uint8_t* WidenedRow(const std::uint8_t* row, int pixels, int bytesPerPixel);
    void NoteChangedRows(int top, int bottom, int left, int right);

    int scale_ = 1;

    std::vector<std::uint8_t> padded_;    // a frame row widened with black to the surface's width
    std::vector<std::uint8_t> converted_; // one row in the surface's format
    std::vector<std::uint8_t> widened_;   // that row with every pixel repeated scale_ times
    std::vector<TRect> changed_;
};
