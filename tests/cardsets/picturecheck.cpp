/*
 * Checks the transparent corners of a card picture in two passes. A flood fill from the four
 * corners first marks the key-coloured pixels that lie outside the card. A scan from top to bottom
 * then holds each pixel against that map and returns a text for the first fault it meets, or an
 * empty string.
 */
#include "tests/cardsets/picturecheck.h"

#include <queue>
#include <utility>
#include <vector>

namespace {

// The key-coloured area 4-connected to the four corners.
std::vector<bool> outsideArea(const TBitmap& picture, TColor key)
{
    const int w = picture.Width();
    const int h = picture.Height();
    std::vector<bool> outside(static_cast<std::size_t>(w) * h, false);
    std::queue<std::pair<int, int>> open;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        open.emplace(x, y);
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        // Neighbours are queued unchecked, so the bounds must be tested here before Pixel is
        // asked.
        if (x < 0 || y < 0 || x >= w || y >= h || picture.Pixel(x, y) != key)
            continue;
        auto seen = outside.begin() + static_cast<std::ptrdiff_t>(y) * w + x;
        // A pixel can be queued from several sides; skipping marked ones lets the fill end.
        if (*seen)
            continue;
        *seen = true;
        open.emplace(x + 1, y);
        open.emplace(x - 1, y);
        open.emplace(x, y + 1);
        open.emplace(x, y - 1);
    }
    return outside;
}

std::string at(int x, int y) { return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

} // namespace

std::string transparencyFault(const TBitmap& picture, int cornerBox)
{
    const int w = picture.Width();
    const int h = picture.Height();
    const TColor key = picture.Pixel(0, h - 1);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {w - 1, h - 1}})
        if (picture.Pixel(x, y) != key)
            return "corner" + at(x, y) + " is not the bottom-left colour";

    const std::vector<bool> outside = outsideArea(picture, key);
    // Positions beyond the picture count as outside, which makes card pixels on the picture's edge
    // part of the outline.
    auto isOutside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h || outside[static_cast<std::size_t>(y) * w + x];
    };
    // The sample comes from the left edge at half height, where the straight side of the card is
    // expected.
    const TColor outline = picture.Pixel(0, h / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool nearCorner = (x < cornerBox || x >= w - cornerBox) && (y < cornerBox || y >= h - cornerBox);
            if (isOutside(x, y)) {
                if (!nearCorner)
                    return "transparent area reaches" + at(x, y);
                continue;
            }
            // Key-coloured but not reached by the fill, so it would be a hole in the card.
            if (picture.Pixel(x, y) == key)
                return "bottom-left colour inside the card" + at(x, y);
            const bool onOutline =
                isOutside(x - 1, y) || isOutside(x + 1, y) || isOutside(x, y - 1) || isOutside(x, y + 1);
            if (onOutline && picture.Pixel(x, y) != outline)
                return "outline pixel" + at(x, y) + " differs from the outline colour";
        }
    return {};
}
