/*
 * Decodes icon, cursor and animated cursor bytes into ARGB pictures, checking each size and offset
 * before the bytes behind it are read. Still pictures go from the directory to one entry, then to
 * its bitmap header, and only then to the pixels, so the pixel loops can index freely. An
 * animation is first cut into chunks, which are gathered in whatever order they come. Each of its
 * icon chunks goes back through the still cursor parser. The steps are then checked against the
 * frames and spread into slots of equal length.
 */
#include "platform/graphics/cursorfile.h"

#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

using TBytes = std::span<const std::uint8_t>;

constexpr int kMaxCursorSide = 256;
// Limits both the count the header claims and the number of icon chunks actually decoded.
constexpr std::uint32_t kMaxFrames = 1024;
constexpr std::uint32_t kMaxSteps = 4096;
// Bounds the memory an animation may take once its steps are spread into frames.
constexpr std::size_t kMaxAnimationPixels = std::size_t{1} << 24;

constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
constexpr std::uint32_t kBitmapInfoSize = 40;
constexpr std::uint32_t kAnihSize = 36;
constexpr std::uint32_t kAnihFramesAreIcons = 1;

// Little-endian: bytes 34 12 (hex) give 0x1234. None of these readers checks bounds, so the caller
// must have proved that the bytes exist.
std::uint16_t U16(TBytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(TBytes b, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}
std::int32_t I32(TBytes b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
bool IsTag(TBytes b, std::size_t at, std::string_view tag) { return std::memcmp(b.data() + at, tag.data(), 4) == 0; }

// True when [offset, offset + length) lies inside a buffer of the given size.
bool Fits(std::size_t size, std::uint64_t offset, std::uint64_t length)
{
    // Comparing with what is left after offset avoids a sum that could wrap, and the first test
    // keeps the subtraction from going below zero. With size 10, offset 8 and length 3, only 2
    // bytes are left, so the answer is false.
    return offset <= size && length <= size - offset;
}

struct TBitmapLayout {
    int Width = 0;
    int Height = 0;
    std::size_t PixelsAt = 0;
    std::size_t MaskAt = 0;
    std::size_t MaskRow = 0;
};

// Works out where pixels and mask lie within the image. A returned layout guarantees that both are
// wholly inside it, which ReadIconPixels relies on.
std::optional<TBitmapLayout> ReadIconBitmapHeader(TBytes image)
{
    if (image.size() < kBitmapInfoSize)
        return std::nullopt;
    const std::uint32_t headerSize = U32(image, 0);
    const std::int32_t width = I32(image, 4);
    const std::int32_t doubledHeight = I32(image, 8);
    if (headerSize < kBitmapInfoSize || headerSize > image.size())
        return std::nullopt;
    // The stored height counts the colour rows and the mask rows together, so a 32-row picture
    // says 64 and an odd value cannot be split. Limiting the sides here also keeps the size
    // products below small.
    if (width < 1 || width > kMaxCursorSide || doubledHeight < 2 || doubledHeight > 2 * kMaxCursorSide
        || doubledHeight % 2 != 0)
        return std::nullopt;
    if (U16(image, 12) != 1 || U16(image, 14) != 32 || U32(image, 16) != 0)
        return std::nullopt; // one plane, 32 bits, uncompressed
    TBitmapLayout layout;
    layout.Width = width;
    layout.Height = doubledHeight / 2;
    layout.PixelsAt = headerSize;
    layout.MaskAt = layout.PixelsAt + static_cast<std::size_t>(width) * layout.Height * 4;
    // Mask rows hold one bit per pixel, padded to 4 bytes: width 32 takes 4 bytes, width 33 takes
    // 8.
    layout.MaskRow = static_cast<std::size_t>((width + 31) / 32 * 4);
    // The mask follows the pixels directly, so if its end fits, the pixels fit too.
    if (!Fits(image.size(), layout.MaskAt, layout.MaskRow * layout.Height))
        return std::nullopt;
    return layout;
}

// Rows are stored bottom-up: BGRA pixels, then the AND mask (1 = transparent).
void ReadIconPixels(TBytes image, const TBitmapLayout& layout, TCursorImage& cursor)
{
    cursor.Argb.assign(static_cast<std::size_t>(layout.Width) * layout.Height, 0);
    bool anyAlpha = false;
    for (int y = 0; y < layout.Height; ++y) {
        const std::size_t row = layout.PixelsAt + static_cast<std::size_t>(layout.Height - 1 - y) * layout.Width * 4;
        for (int x = 0; x < layout.Width; ++x) {
            // Read little-endian, the bytes B, G, R, A become 0xAARRGGBB, the order Argb uses: 10
            // 20 30 FF (hex) gives 0xFF302010.
            std::uint32_t bgra = U32(image, row + static_cast<std::size_t>(x) * 4);
            cursor.Argb[static_cast<std::size_t>(y) * layout.Width + x] = bgra;
            anyAlpha = anyAlpha || (bgra >> 24) != 0;
        }
    }
    // One pixel with nonzero alpha is enough to trust the alpha channel for the whole picture; the
    // mask is then ignored.
    if (anyAlpha)
        return;
    for (int y = 0; y < layout.Height; ++y) {
        const std::size_t row = layout.MaskAt + static_cast<std::size_t>(layout.Height - 1 - y) * layout.MaskRow;
        for (int x = 0; x < layout.Width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 looks at byte 1 with 0x80 >> 2, which
            // is 0x20.
            bool clear = (image[row + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
            std::uint32_t& p = cursor.Argb[static_cast<std::size_t>(y) * layout.Width + x];
            p = clear ? 0 : (p | 0xFF000000u);
        }
    }
}

// Both members are views into the parsed buffer and own nothing, so a chunk must not outlive those
// bytes.
struct TChunk {
    std::string_view Id;
    TBytes Data;
};

// Splits a run of RIFF chunks; nullopt when a chunk's header or data leaves the run.
std::optional<std::vector<TChunk>> Chunks(TBytes run)
{
    std::vector<TChunk> chunks;
    std::size_t at = 0;
    while (at < run.size()) {
        if (!Fits(run.size(), at, 8))
            return std::nullopt;
        const std::uint32_t size = U32(run, at + 4);
        if (!Fits(run.size(), at + 8, size))
            return std::nullopt;
        chunks.push_back(
            {std::string_view(reinterpret_cast<const char*>(run.data() + at), 4), run.subspan(at + 8, size)});
        // Size 5 advances by 8 + 5 + 1 = 14. If the last chunk lacks its pad byte, the position
        // ends one past the run and the loop simply stops, so such a file is accepted.
        at += 8 + static_cast<std::size_t>(size) + (size % 2); // odd chunks carry a pad byte
    }
    return chunks;
}

struct TAnih {
    std::uint32_t Frames = 0;
    std::uint32_t Steps = 0;
    std::uint32_t Rate = 0;
};

std::optional<TAnih> ReadAnih(TBytes data)
{
    // Past this test the fixed offsets below, the last of which ends at byte 36, are all readable.
    if (data.size() < kAnihSize || U32(data, 0) != kAnihSize)
        return std::nullopt;
    TAnih anih{U32(data, 4), U32(data, 8), U32(data, 28)};
    const std::uint32_t flags = U32(data, 32);
    if (anih.Frames < 1 || anih.Frames > kMaxFrames || anih.Steps < 1 || anih.Steps > kMaxSteps)
        return std::nullopt;
    if ((flags & kAnihFramesAreIcons) == 0)
        return std::nullopt; // raw frame bitmaps are not supported
    return anih;
}

// One 32-bit value per step. A shorter table is refused, while bytes beyond the last step are
// ignored.
std::optional<std::vector<std::uint32_t>> ReadTable(TBytes data, std::uint32_t steps)
{
    if (data.size() < static_cast<std::size_t>(steps) * 4)
        return std::nullopt;
    std::vector<std::uint32_t> table(steps);
    for (std::uint32_t i = 0; i < steps; ++i)
        table[i] = U32(data, static_cast<std::size_t>(i) * 4);
    return table;
}

// Expects the list's four-byte type still in front and skips it; CollectParts has made sure it is
// there. Chunks other than icons are passed over, but one icon that fails to decode rejects the
// whole list.
std::optional<std::vector<TCursorImage>> ReadFrames(TBytes list)
{
    auto chunks = Chunks(list.subspan(4));
    if (!chunks)
        return std::nullopt;
    std::vector<TCursorImage> frames;
    for (const TChunk& chunk : *chunks) {
        if (chunk.Id != "icon")
            continue;
        auto frame = ParseCursorFile(chunk.Data);
        if (!frame || frames.size() == kMaxFrames)
            return std::nullopt;
        frames.push_back(std::move(*frame));
    }
    return frames;
}

// The rate and sequence tables stay as raw bytes because their length depends on the step count in
// the header chunk, which may come after them.
struct TAnimationParts {
    std::optional<TAnih> Anih;
    std::optional<std::vector<TCursorImage>> Frames;
    std::optional<TBytes> Rates;
    std::optional<TBytes> Sequence;
};

// Collects the chunks of the ACON form; a second copy of any of them is malformed.
bool CollectParts(const std::vector<TChunk>& chunks, TAnimationParts& parts)
{
    for (const TChunk& chunk : chunks) {
        if (chunk.Id == "anih") {
            // The first half rejects a duplicate; the second stores the result and rejects a chunk
            // that did not parse.
            if (parts.Anih || !(parts.Anih = ReadAnih(chunk.Data)))
                return false;
        } else if (chunk.Id == "rate") {
            if (parts.Rates)
                return false;
            parts.Rates = chunk.Data;
        } else if (chunk.Id == "seq ") {
            if (parts.Sequence)
                return false;
            parts.Sequence = chunk.Data;
        } else if (chunk.Id == "LIST" && chunk.Data.size() >= 4 && IsTag(chunk.Data, 0, "fram")) {
            if (parts.Frames || !(parts.Frames = ReadFrames(chunk.Data)))
                return false;
        }
    }
    // The tables may be absent, but the header and the frame list may not. Chunks with other names
    // have been skipped.
    return parts.Anih && parts.Frames;
}

} // namespace

namespace {

// The directory of an icon (type 1) or cursor (type 2) file: its entry count, or nullopt.
std::optional<std::uint16_t> ReadDirectory(TBytes bytes, std::uint16_t type)
{
    if (bytes.size() < kIconDirSize || U16(bytes, 0) != 0 || U16(bytes, 2) != type)
        return std::nullopt;
    const std::uint16_t count = U16(bytes, 4);
    if (count < 1 || !Fits(bytes.size(), kIconDirSize, std::size_t{count} * kIconDirEntrySize))
        return std::nullopt;
    return count;
}

// The picture of directory entry k (an uncompressed 32-bit bitmap with its mask).
std::optional<TCursorImage> ReadEntryImage(TBytes bytes, std::uint16_t count, std::size_t k)
{
    const std::size_t entry = kIconDirSize + k * kIconDirEntrySize;
    const std::uint32_t imageSize = U32(bytes, entry + 8);
    const std::uint32_t imageAt = U32(bytes, entry + 12);
    // A picture may not start inside the directory: with two entries the earliest offset is 6 + 2
    // * 16 = 38.
    if (imageAt < kIconDirSize + std::size_t{count} * kIconDirEntrySize || !Fits(bytes.size(), imageAt, imageSize))
        return std::nullopt;
    const TBytes image = bytes.subspan(imageAt, imageSize);
    auto layout = ReadIconBitmapHeader(image);
    if (!layout)
        return std::nullopt;
    TCursorImage picture;
    picture.Width = layout->Width;
    picture.Height = layout->Height;
    ReadIconPixels(image, *layout, picture);
    return picture;
}

} // namespace

std::optional<TCursorImage> ParseCursorFile(std::span<const std::uint8_t> bytes)
{
    const auto count = ReadDirectory(bytes, 2);
    if (!count)
        return std::nullopt;
    auto cursor = ReadEntryImage(bytes, *count, 0);
    if (!cursor)
        return std::nullopt;
    cursor->HotX = U16(bytes, kIconDirSize + 4);
    cursor->HotY = U16(bytes, kIconDirSize + 6);
    // The hot spot must be a pixel of the picture, so in a 32-wide cursor 31 is the last column
    // accepted.
    if (cursor->HotX >= cursor->Width || cursor->HotY >= cursor->Height)
        return std::nullopt;
    return cursor;
}

std::optional<TCursorImage> ParseIconFile(std::span<const std::uint8_t> bytes, int size)
{
    const auto count = ReadDirectory(bytes, 1);
    if (!count)
        return std::nullopt;
    for (std::size_t k = 0; k < *count; ++k) {
        const int width = bytes[kIconDirSize + k * kIconDirEntrySize];
        // The width is a single byte, so 256 is written as 0.
        if ((width == 0 ? 256 : width) != size)
            continue;
        // Several entries can share a width; one that cannot be decoded is skipped and the next is
        // tried.
        if (auto picture = ReadEntryImage(bytes, *count, k))
            return picture;
    }
    return std::nullopt;
}

std::optional<TAnimatedCursor> ParseAnimatedCursor(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "ACON"))
        return std::nullopt;
    const std::uint32_t riffSize = U32(bytes, 4);
    // The RIFF size counts from byte 8 and includes the four-byte form tag. Below 4, the
    // subtraction in the next call would wrap.
    if (riffSize < 4 || !Fits(bytes.size(), 8, riffSize))
        return std::nullopt;
    auto chunks = Chunks(bytes.subspan(12, riffSize - 4));
    TAnimationParts parts;
    if (!chunks || !CollectParts(*chunks, parts))
        return std::nullopt;
    const TAnih& anih = *parts.Anih;
    std::vector<TCursorImage>& frames = *parts.Frames;
    // Sequence indices are checked against the header's count, so the two counts must agree for
    // those indices to be valid in frames.
    if (frames.size() != anih.Frames)
        return std::nullopt;

    std::vector<std::uint32_t> order(anih.Steps);
    if (parts.Sequence) {
        auto table = ReadTable(*parts.Sequence, anih.Steps);
        if (!table)
            return std::nullopt;
        order = *table;
        for (std::uint32_t index : order)
            if (index >= anih.Frames)
                return std::nullopt;
    } else {
        // With no sequence table, step i shows frame i, which works only when there are as many
        // steps as frames.
        if (anih.Steps != anih.Frames)
            return std::nullopt;
        std::iota(order.begin(), order.end(), 0u);
    }
    // The header's rate serves every step unless a rate table replaces it.
    std::vector<std::uint32_t> rates(anih.Steps, anih.Rate);
    if (parts.Rates) {
        auto table = ReadTable(*parts.Rates, anih.Steps);
        if (!table)
            return std::nullopt;
        rates = *table;
    }

    std::uint32_t common = 0;
    std::size_t slots = 0;
    for (std::uint32_t rate : rates) {
        // A zero rate has no display time and, if all were zero, would leave a zero divisor below.
        // The upper limit lets the common rate fit the int RateJiffies.
        if (rate == 0 || rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        // Starting from 0 works because gcd(0, r) is r. Rates 10, 20 and 10 give 10, so the steps
        // take 1, 2 and 1 slots.
        common = std::gcd(common, rate);
    }
    std::size_t pixels = 0;
    for (std::uint32_t i = 0; i < anih.Steps; ++i) {
        const TCursorImage& frame = frames[order[i]];
        const std::size_t repeats = rates[i] / common;
        slots += repeats;
        pixels += repeats * frame.Argb.size();
        // Tested after each step and before any frame is copied, so a few bytes of rates cannot
        // demand huge memory.
        if (pixels > kMaxAnimationPixels)
            return std::nullopt;
    }
    TAnimatedCursor animation;
    animation.RateJiffies = static_cast<int>(common);
    animation.Frames.reserve(slots);
    for (std::uint32_t i = 0; i < anih.Steps; ++i)
        animation.Frames.insert(animation.Frames.end(), rates[i] / common, frames[order[i]]);
    return animation;
}
