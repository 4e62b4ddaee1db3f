// The check of a card library's picture on any claimed sizes. A picture beyond the bound is
// refused without a byte of it read (its buffer here is tiny, so a read would be caught);
// one within it is copied row by row; the picture is given back exactly once either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/cardlibrary.h"

namespace {

// No card comes near it; the program refuses anything larger.
constexpr std::int64_t kLargestSide = 4096;
// Pictures within the bound whose rows need more than this are not tried (too slow here).
constexpr std::int64_t kLargestBuffer = 1 << 20;

int releases = 0;
void HOLKARTE_CALL CountRelease(HolkarteBitmap*) { ++releases; }

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::int32_t Field(const std::uint8_t* data, std::size_t at)
{
    std::int32_t value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 12)
        return 0;
    const std::int64_t width = Field(data, 0), height = Field(data, 4), stride = Field(data, 8);
    const bool withinBound = width > 0 && width <= kLargestSide && height > 0 && height <= kLargestSide
                             && stride >= 3 * width && stride <= 3 * kLargestSide;
    const std::int64_t needed = withinBound ? stride * (height - 1) + 3 * width : 16;
    if (needed > kLargestBuffer)
        return 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(needed));
    const std::size_t rest = size - 12;
    for (std::size_t i = 0; rest > 0 && i < pixels.size(); ++i)
        pixels[i] = data[12 + i % rest];

    HolkarteBitmap picture{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                           static_cast<std::int32_t>(stride), pixels.data(), CountRelease};
    releases = 0;
    const TBitmap bitmap = uebernehmen(&picture);
    Require(releases == 1);
    if (!withinBound) {
        Require(bitmap.Empty());
        return 0;
    }
    Require(bitmap.Width() == width && bitmap.Height() == height);
    const std::int64_t y = height - 1, x = width - 1;
    const std::uint8_t* last = pixels.data() + y * stride + 3 * x;
    Require(bitmap.Pixel(static_cast<int>(x), static_cast<int>(y)) == RGB(last[2], last[1], last[0]));
    return 0;
}
