// Exact pixel comparison of a bitmap with a picture drawn in characters.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/support/pixels.h"

using TPicture = std::vector<std::string>;
using TPalette = std::map<char, TColor>;

inline const TPalette& BlackOnWhite()
{
    // Built once, on the first call, and shared from then on, so the reference stays valid for the
    // whole run.
    static const TPalette palette{{'.', clWhite}, {'X', clBlack}};
    return palette;
}

// Fails with the count and the first mismatching (x, y), and shows what was drawn.
inline testing::AssertionResult PixelsMatch(const TBitmap& bmp, const TPicture& expected, const TPalette& palette)
{
    // The first row's length stands for the width of the whole picture, so all rows must be
    // equally long.
    if (static_cast<int>(expected.size()) != bmp.Height()
        || (!expected.empty() && static_cast<int>(expected[0].size()) != bmp.Width())) {
        return testing::AssertionFailure() << "picture size differs from " << bmp.Width() << " x " << bmp.Height();
    }
    // The drawn pixel comes first and the expected one second. A character missing from the
    // palette makes at() throw std::out_of_range.
    testing::AssertionResult same = SamePixels(
        bmp.Width(), bmp.Height(), [&](int x, int y) { return bmp.Pixel(x, y); },
        [&](int x, int y) { return palette.at(expected[y][x]); });
    if (same)
        return same;
    std::ostringstream drawn;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            // Stays '?' for a colour outside the palette. If two characters share a colour, the
            // later one in map order is shown.
            char shown = '?';
            for (const auto& [c, color] : palette) {
                if (color == bmp.Pixel(x, y)) {
                    shown = c;
                }
            }
            drawn << shown;
        }
        drawn << '\n';
    }
    // Appends the drawing to the message that already holds the count and the first position.
    return same << "; drawn:\n" << drawn.str();
}

inline TBitmap FromPicture(const TPicture& rows, const TPalette& palette)
{
    // Needs at least one row, since the width is read from rows[0].
    TBitmap bmp(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            bmp.SetPixel(x, y, palette.at(rows[y][x]));
        }
    }
    return bmp;
}
