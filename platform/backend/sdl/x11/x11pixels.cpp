/*
 * Turns rows of 8-bit B, G, R into a visual's pixel words. The constructor runs ChannelBits once
 * for each channel value, so WriteRow needs just three lookups a pixel; WriteScaled passes
 * WriteRow to WriteScaledRows as its row converter.
 */
#include "platform/backend/sdl/x11/x11pixels.h"

#include <bit>

#include "platform/backend/sdl/sdlframecopy.h"
#include "platform/graphics/bitmap.h"

std::uint32_t ChannelBits(std::uint8_t value, std::uint32_t mask)
{
    // An empty mask would give a shift of 32 below, which is undefined for a 32-bit value.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    std::uint32_t wide = 0;
    // The value's bits from the top down, again and again, until the mask is full.
    for (int filled = 0; filled < bits; filled += 8) {
        wide = (wide << 8) | value;
    }
    // Drops the surplus low bits. Value 0xAB in a 10-bit mask: wide is 0xABAB, have is 16, and the
    // shift by 6 leaves 0x2AE.
    const int have = ((bits + 7) / 8) * 8;
    return ((wide >> (have - bits)) << shift) & mask;
}

TX11PixelWriter::TX11PixelWriter(const TX11PixelLayout& layout) : bytes_(layout.BytesPerPixel)
{
    for (int v = 0; v < 256; ++v) {
        const auto value = static_cast<std::uint8_t>(v);
        red_[v] = ChannelBits(value, layout.RedMask);
        green_[v] = ChannelBits(value, layout.GreenMask);
        blue_[v] = ChannelBits(value, layout.BlueMask);
    }
}

void TX11PixelWriter::WriteRow(const std::uint8_t* bgr, std::uint8_t* out, int pixels) const
{
    for (int x = 0; x < pixels; ++x, bgr += 3, out += bytes_) {
        const std::uint32_t pixel = blue_[bgr[0]] | green_[bgr[1]] | red_[bgr[2]];
        // Little-endian, as the image tells the server.
        for (int b = 0; b < bytes_; ++b) {
            // Lowest byte first: a 16-bit pixel 0xF81F goes out as 0x1F, 0xF8.
            out[b] = static_cast<std::uint8_t>(pixel >> (8 * b));
        }
    }
}

void TX11PixelWriter::WriteScaled(const TBitmap& frame, const TRect& r, int scale, std::uint8_t* out) const
{
    WriteScaledRows(frame, r, scale, bytes_,
                    [this](const std::uint8_t* bgr, std::uint8_t* row, int pixels) { WriteRow(bgr, row, pixels); }, out);
}
