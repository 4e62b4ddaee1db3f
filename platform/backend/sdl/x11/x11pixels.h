// The pixels of a TrueColor X visual other than 32-bit words of 8-bit B, G, R, unused (depth
// 30 with 10 bits a channel, depth 16 with 5, 6 and 5), written from a frame by tables.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/types.h"

class TBitmap;

// How the server takes a visual's pixels in an image: little-endian words of 2 or 4 bytes
// with the channels at their masks.
struct TX11PixelLayout {
    int BytesPerPixel = 4;
    std::uint32_t RedMask = 0xFF0000;
    std::uint32_t GreenMask = 0xFF00;
    std::uint32_t BlueMask = 0xFF;

    bool IsXrgb() const { return BytesPerPixel == 4 && RedMask == 0xFF0000 && GreenMask == 0xFF00 && BlueMask == 0xFF; }
};

// An 8-bit channel's value in a mask of n bits: its top n bits where n < 8, its bits repeated
// below themselves where n > 8 (255 stays full), put at the mask's place.
std::uint32_t ChannelBits(std::uint8_t value, std::uint32_t mask);

class TX11PixelWriter {
public:
    explicit TX11PixelWriter(const TX11PixelLayout& layout);

    int BytesPerPixel() const { return bytes_; }
    // Writes the part r of frame (inside it) into out as rows of the layout's pixels, each frame
    // pixel a scale x scale block: r.Height() * scale rows of r.Width() * scale pixels, no
    // padding.
    void WriteScaled(const TBitmap& frame, const TRect& r, int scale, std::uint8_t* out) const;

private:
    void WriteRow(const std::uint8_t* bgr, std::uint8_t* out, int pixels) const;

    int bytes_ = 4;
    std::array<std::uint32_t, 256> red_{};
    std::array<std::uint32_t, 256> green_{};
    std::array<std::uint32_t, 256> blue_{};
};
