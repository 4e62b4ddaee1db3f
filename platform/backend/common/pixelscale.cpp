/*
 * Picks the whole-number scale and converts positions, cursors and frames by it. The density rule
 * suggests a scale unless an override replaces it, and either is then lowered until the largest
 * window fits the work area. Positions coming back to game pixels share one floor division, while
 * pictures grow by repeating pixels.
 */
#include "platform/backend/common/pixelscale.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/graphics/bitmap.h"

// Division truncates toward zero, so a negative value is enlarged first: at N = 2, -1 gives -1 and
// -3 gives -2.
int TPixelScale::ToGame(int v) const { return v >= 0 ? v / N : -((-v + N - 1) / N); }

TRect TPixelScale::WindowToGame(const TRect& r) const
{
    return Bounds(ToGame(r.Left), ToGame(r.Top), r.Width() / N, r.Height() / N);
}

TRect TPixelScale::InsideToGame(const TRect& r) const
{
    // Negating before and after turns the floor into a ceiling: at N = 2 a left edge of 5 becomes
    // 3, a right edge of 5 becomes 2.
    auto up = [this](int v) { return -ToGame(-v); };
    return {up(r.Left), up(r.Top), ToGame(r.Right), ToGame(r.Bottom)};
}

int ScaleForDensity(int pixelsPerInch)
{
    if (pixelsPerInch >= 240) {
        return 3;
    }
    return pixelsPerInch >= 144 ? 2 : 1;
}

int FittingScale(int wanted, TSize largest, const TRect& workArea)
{
    int n = std::clamp(wanted, 1, maxPixelScale);
    while (n > 1 && (largest.cx * n > workArea.Width() || largest.cy * n > workArea.Height())) {
        --n;
    }
    return n;
}

std::optional<int> ScaleOverride(const char* value)
{
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    // The terminator must follow the digit, so 12 is refused as well as 0 and 4.
    if (value[1] == '\0' && value[0] >= '1' && value[0] - '0' <= maxPixelScale) {
        return value[0] - '0';
    }
    std::fprintf(stderr, "LORVANTA_SCALE=%s ignored: expected 1, 2 or 3\n", value);
    return std::nullopt;
}

int ChooseScale(int devicePixelsPerInch, std::optional<int> override, TSize largest, const TRect& workArea)
{
    return FittingScale(override.value_or(ScaleForDensity(devicePixelsPerInch)), largest, workArea);
}

TCursorImage ScaledCursor(const TCursorImage& image, int n)
{
    // A pixel array that does not match its dimensions comes back unscaled, because the loops
    // below index it by width and height.
    if (n <= 1 || image.Argb.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        return image;
    }
    TCursorImage scaled;
    scaled.Width = image.Width * n;
    scaled.Height = image.Height * n;
    scaled.HotX = image.HotX * n;
    scaled.HotY = image.HotY * n;
    scaled.Argb.resize(static_cast<std::size_t>(scaled.Width) * static_cast<std::size_t>(scaled.Height));
    for (int y = 0; y < scaled.Height; ++y) {
        const std::uint32_t* source =
            &image.Argb[static_cast<std::size_t>(y / n) * static_cast<std::size_t>(image.Width)];
        std::uint32_t* row = &scaled.Argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.Width)];
        for (int x = 0; x < scaled.Width; ++x) {
            row[x] = source[x / n];
        }
    }
    return scaled;
}

TBitmap ScaledFrame(const TBitmap& frame, int n)
{
    if (n <= 1 || frame.Empty()) {
        return frame;
    }
    TBitmap scaled(frame.Width() * n, frame.Height() * n);
    for (int y = 0; y < frame.Height(); ++y) {
        const std::uint8_t* source = frame.ScanLine(y);
        std::uint8_t* first = scaled.ScanLine(y * n);
        for (int x = 0; x < frame.Width(); ++x) {
            for (int i = 0; i < n; ++i) {
                std::memcpy(first + (x * n + i) * 3, source + x * 3, 3);
            }
        }
        // The block's first row is complete by now, so the other n - 1 rows are copies of it.
        for (int i = 1; i < n; ++i) {
            std::memcpy(scaled.ScanLine(y * n + i), first, static_cast<std::size_t>(scaled.Width()) * 3);
        }
    }
    return scaled;
}
