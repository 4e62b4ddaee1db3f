// Minimal readers of the resource file headers, independent of the code under test.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/types.h"
#include "resources/resources.h"

namespace fileviews {

using TBytes = std::span<const std::uint8_t>;

// A resource's bytes, kept for the test program's life: the views read from them point into them.
inline TBytes KeptResource(std::string_view type, std::string_view name)
{
    // Map nodes stay put when others are added, so spans handed out earlier remain valid.
    static std::map<std::string, std::vector<std::uint8_t>> kept;
    std::vector<std::uint8_t>& bytes = kept[std::string(type) + "/" + std::string(name)];
    // Filled once: assigning again to a filled vector could free the bytes that earlier views
    // point into. A resource that is not found stays empty and is looked up again on the next
    // call.
    if (bytes.empty())
        bytes = FindResource(type, name);
    return bytes;
}

// Lowest byte first and without a bounds check: callers must know that the bytes are there.
inline std::uint32_t U16(TBytes b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
inline std::uint32_t U32(TBytes b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
// Answers false when fewer than four bytes remain, so it can be asked at any offset near the end.
// The tag must have exactly four characters to match.
inline bool Tag(TBytes b, std::size_t at, std::string_view tag)
{
    return b.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

struct TWave {
    std::uint32_t RiffSize = 0;
    std::uint32_t Format = 0;
    std::uint32_t Channels = 0;
    std::uint32_t Rate = 0;
    std::uint32_t ByteRate = 0;
    std::uint32_t Bits = 0;
    std::uint32_t DataBytes = 0;
    TBytes Samples; // the data chunk
    TBytes After;   // everything after the data chunk
};

// Expects the canonical layout: RIFF, WAVE, "fmt " of 16 bytes, then "data".
inline std::optional<TWave> ReadWave(TBytes b)
{
    // The length test comes first, since the header fields up to byte 44 are read without further
    // checks.
    if (b.size() < 44 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE") || !Tag(b, 12, "fmt ") || U32(b, 16) != 16
        || !Tag(b, 36, "data"))
        return std::nullopt;
    TWave w{U32(b, 4), U16(b, 20), U16(b, 22), U32(b, 24), U32(b, 28), U16(b, 34), U32(b, 40), {}, {}};
    // Widened before adding, so that a huge stored size cannot wrap round in 32 bits and pass.
    if (44 + std::size_t{w.DataBytes} > b.size())
        return std::nullopt;
    w.Samples = b.subspan(44, w.DataBytes);
    w.After = b.subspan(44 + w.DataBytes);
    return w;
}

// The cast restores the sign: 0xFFFF becomes -1.
inline std::int16_t Sample(const TWave& w, std::size_t i) { return static_cast<std::int16_t>(U16(w.Samples, 2 * i)); }

// Keeps a view of the whole file, so the bytes must outlive it. Coordinates count from the top
// left, although the rows are stored from the bottom up.
struct TBmp {
    int Width = 0;
    int Height = 0; // positive: bottom-up rows
    int Bits = 0;
    std::uint32_t Compression = 0;
    std::uint32_t FileSize = 0;
    std::uint32_t PixelsAt = 0;
    TBytes File;

    // Rows are padded to four bytes: 46 pixels of 24 bits need 138 bytes and take (1104 + 31) / 32
    // * 4 = 140.
    std::size_t RowBytes() const { return static_cast<std::size_t>((Width * Bits + 31) / 32 * 4); }
    std::size_t At(int x, int y) const
    {
        return PixelsAt + static_cast<std::size_t>(Height - 1 - y) * RowBytes()
               + static_cast<std::size_t>(x) * Bits / 8;
    }
    // Palette index of an 8-bit picture.
    int Index(int x, int y) const { return File[At(x, y)]; }
    TColor Pixel(int x, int y) const
    {
        std::size_t p = At(x, y);
        // An 8-bit pixel is an index into the palette right after the headers: index 3 is found at
        // 54 + 3 * 4 = 66. Either way the bytes lie blue, green, red.
        if (Bits == 8)
            p = 14 + 40 + static_cast<std::size_t>(File[p]) * 4;
        return RGB(File[p + 2], File[p + 1], File[p]);
    }
};

inline std::optional<TBmp> ReadBmp(TBytes b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || U32(b, 14) != 40)
        return std::nullopt;
    TBmp bmp{static_cast<int>(U32(b, 18)),
             static_cast<int>(U32(b, 22)),
             static_cast<int>(U16(b, 28)),
             U32(b, 30),
             U32(b, 2),
             U32(b, 10),
             b};
    // A negative height, which marks top-down rows, is refused because At counts from the bottom.
    // The pixel data must fit in the file, as Pixel does not check.
    if (bmp.Width <= 0 || bmp.Height <= 0 || bmp.PixelsAt + bmp.RowBytes() * bmp.Height > b.size())
        return std::nullopt;
    return bmp;
}

struct TCur {
    std::uint32_t Type = 0;
    std::uint32_t Count = 0;
    int Width = 0;
    int Height = 0;
    int HotX = 0;
    int HotY = 0;
    std::uint32_t ImageBytes = 0;
    std::uint32_t ImageAt = 0;
    int Bits = 0;
};

// Reads the first directory entry only, and the bit depth from the bitmap header it points to. A
// side stored as 0 means 256.
inline std::optional<TCur> ReadCur(TBytes b)
{
    if (b.size() < 22 + 40)
        return std::nullopt;
    TCur c{U16(b, 2),
           U16(b, 4),
           b[6] == 0 ? 256 : b[6],
           b[7] == 0 ? 256 : b[7],
           static_cast<int>(U16(b, 10)),
           static_cast<int>(U16(b, 12)),
           U32(b, 14),
           U32(b, 18),
           0};
    if (c.ImageAt + 40 > b.size())
        return std::nullopt;
    c.Bits = static_cast<int>(U16(b, c.ImageAt + 14));
    return c;
}

} // namespace fileviews
