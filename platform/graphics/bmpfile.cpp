// BMP reading and writing (uncompressed DIBs only).
#include <array>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixelrow.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Far beyond any picture of the program; keeps width * height * 3 well inside size_t.
constexpr int kMaxDimension = 32768;

// Little-endian read without a bounds check: the caller must know that at + 3 lies inside the
// data. The top byte is widened to unsigned first, since shifting it as an int could reach the
// sign bit.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void WriteU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::size_t RowStride(int width, int bitsPerPixel)
{
    // Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits; (120 + 31)
    // / 32 gives 4 words, so 16 bytes hold 15 bytes of colour and one of padding.
    return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// Filled by ParseHeader and to be relied on only when that returns true; the offsets count from
// the start of the file.
struct TDibHeader {
    int width = 0;
    int height = 0; // always positive here
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t pixelOffset = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteCount = 0;
};

// Accepts only the masks that put blue, green and red in the first three bytes of a pixel, because
// ConvertRow copies those bytes without shifting anything.
bool StandardBitfields(std::span<const std::uint8_t> bytes, std::uint32_t headerSize)
{
    // Masks follow a 40-byte header, or sit inside a V4/V5 header.
    const std::size_t at = kFileHeaderSize + 40;
    if (bytes.size() < at + 12 || headerSize < 40) {
        return false;
    }
    return ReadU32(bytes, at) == 0x00FF0000 && ReadU32(bytes, at + 4) == 0x0000FF00
           && ReadU32(bytes, at + 8) == 0x000000FF;
}

bool ParseHeader(std::span<const std::uint8_t> bytes, TDibHeader& h)
{
    // This size check covers the fixed header reads below, the last of which ends at byte 50 of
    // the required 54.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    const std::uint32_t headerSize = ReadU32(bytes, 14);
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > bytes.size()) {
        return false;
    }
    const auto width = static_cast<std::int32_t>(ReadU32(bytes, 18));
    const auto height = static_cast<std::int32_t>(ReadU32(bytes, 22));
    const std::uint16_t planes = ReadU16(bytes, 26);
    h.bitsPerPixel = ReadU16(bytes, 28);
    const std::uint32_t compression = ReadU32(bytes, 30);
    const std::uint32_t colorsUsed = ReadU32(bytes, 46);
    // The range is tested while height is still signed, so the negation below cannot overflow, and
    // zero sizes never reach the row arithmetic.
    if (planes != 1 || width <= 0 || width > kMaxDimension || height == 0 || height < -kMaxDimension
        || height > kMaxDimension) {
        return false;
    }
    const bool bitfieldsOk =
        compression == kBiBitfields && h.bitsPerPixel == 32 && StandardBitfields(bytes, headerSize);
    if (compression != kBiRgb && !bitfieldsOk) {
        return false;
    }
    if (h.bitsPerPixel != 8 && h.bitsPerPixel != 24 && h.bitsPerPixel != 32) {
        return false;
    }
    h.width = width;
    h.topDown = height < 0;
    h.height = h.topDown ? -height : height;
    h.pixelOffset = ReadU32(bytes, 10);
    h.paletteOffset = kFileHeaderSize + headerSize + (compression == kBiBitfields && headerSize == 40 ? 12 : 0);
    if (h.bitsPerPixel == 8) {
        // A count of zero stands for the full 256 entries. A count of 16 needs 64 bytes after the
        // headers, and a table running past the end of the data is refused.
        h.paletteCount = colorsUsed == 0 ? 256 : colorsUsed;
        if (h.paletteCount > 256 || h.paletteOffset + h.paletteCount * 4 > bytes.size()) {
            return false;
        }
    }
    // Checking the whole pixel area once lets the row loop in LoadFromBMP use raw pointers. The
    // last row must have its padding too.
    const std::size_t needed = h.pixelOffset + RowStride(h.width, h.bitsPerPixel) * h.height;
    return h.pixelOffset >= kFileHeaderSize + kInfoHeaderSize && needed <= bytes.size();
}

// Converts one stored row to B, G, R; false when a palette index is out of range.
bool ConvertRow(const std::uint8_t* src, std::uint8_t* dst, const TDibHeader& h, const std::array<TColor, 256>& palette)
{
    for (int x = 0; x < h.width; ++x, dst += 3) {
        switch (h.bitsPerPixel) {
        case 8:
            // A short palette leaves some byte values without an entry: with 16 colours, index 16
            // or above fails the whole load.
            if (src[x] >= h.paletteCount) {
                return false;
            }
            lv_pixel::Put(dst, palette[src[x]]);
            break;
        case 24: std::memcpy(dst, src + x * 3, 3); break;
        default: // 32: B, G, R, unused
            std::memcpy(dst, src + x * 4, 3);
            break;
        }
    }
    return true;
}

} // namespace

bool TBitmap::LoadFromBMP(std::span<const std::uint8_t> bytes)
{
    TDibHeader h;
    if (!ParseHeader(bytes, h)) {
        return false;
    }
    std::array<TColor, 256> palette{};
    for (std::size_t i = 0; i < h.paletteCount; ++i) {
        const std::uint8_t* e = bytes.data() + h.paletteOffset + i * 4;
        // Palette entries are stored blue first, while RGB takes red first, so the bytes are
        // passed in reverse; the fourth is ignored.
        palette[i] = RGB(e[2], e[1], e[0]);
    }
    // Rows are decoded into a separate picture, so a bad palette index halfway down leaves this
    // one as it was.
    TBitmap loaded(h.width, h.height);
    const std::size_t stride = RowStride(h.width, h.bitsPerPixel);
    for (int row = 0; row < h.height; ++row) {
        // Bottom-up files store the lowest row first: with a height of 3, stored row 0 goes to y =
        // 2 and stored row 2 to y = 0.
        const int y = h.topDown ? row : h.height - 1 - row;
        if (!ConvertRow(bytes.data() + h.pixelOffset + stride * row, loaded.ScanLine(y), h, palette)) {
            return false;
        }
    }
    // Only size and pixels are taken over. The transparency settings stay, and so does the canvas,
    // which refers to this object rather than to its pixel block.
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
    return true;
}

std::vector<std::uint8_t> TBitmap::SaveToBMP() const
{
    // A 5x2 picture has a stride of 16 and an image size of 32, which makes a file of 86 bytes
    // with the 54 bytes of headers.
    const std::size_t stride = RowStride(width_, 24);
    const auto imageSize = static_cast<std::uint32_t>(stride * height_);
    const auto offset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize);
    constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dots per inch

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    WriteU32(out, offset + imageSize);
    WriteU32(out, 0);
    WriteU32(out, offset);
    WriteU32(out, kInfoHeaderSize);
    WriteU32(out, static_cast<std::uint32_t>(width_));
    // A positive height declares the rows bottom-up, so it has to agree with the descending loop
    // below.
    WriteU32(out, static_cast<std::uint32_t>(height_));
    WriteU16(out, 1);
    WriteU16(out, 24);
    WriteU32(out, kBiRgb);
    WriteU32(out, imageSize);
    WriteU32(out, kPixelsPerMetre);
    WriteU32(out, kPixelsPerMetre);
    WriteU32(out, 0);
    WriteU32(out, 0);
    for (int row = height_ - 1; row >= 0; --row) {
        const std::uint8_t* src = ScanLine(row);
        out.insert(out.end(), src, src + static_cast<std::size_t>(width_) * 3);
        // Fills the row up to the stride; nothing is added when the width is a multiple of four.
        out.insert(out.end(), stride - static_cast<std::size_t>(width_) * 3, 0);
    }
    return out;
}
