// Exact pixel comparison of a bitmap with a picture drawn in characters.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"

using TPicture = std::vector<std::string>;
using TPalette = std::map<char, TColor>;

inline const TPalette& BlackOnWhite()
{
    static const TPalette palette{{'.', clWhite}, {'X', clBlack}};
    return palette;
}

// Fails with the count and the first mismatching (x, y), and shows what was drawn.
inline testing::AssertionResult PixelsMatch(const TBitmap& bmp, const TPicture& expected, const TPalette& palette)
{
    if (static_cast<int>(expected.size()) != bmp.Height() ||
        (!expected.empty() && static_cast<int>(expected[0].size()) != bmp.Width())) {
        return testing::AssertionFailure() << "picture size differs from " << bmp.Width() << " x " << bmp.Height();
    }
    int count = 0;
    int firstX = -1;
    int firstY = -1;
    std::ostringstream drawn;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const TColor actual = bmp.Pixel(x, y);
            char shown = '?';
            for (const auto& [c, color] : palette) {
                if (color == actual) {
                    shown = c;
                }
            }
            drawn << shown;
            if (palette.at(expected[y][x]) != actual && count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
        drawn << '\n';
    }
    if (count == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << count << " pixels differ, the first at (" << firstX << ", " << firstY
                                       << "); drawn:\n"
                                       << drawn.str();
}

// Compares two bitmaps of equal size.
inline testing::AssertionResult SameBitmaps(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return testing::AssertionFailure() << "sizes differ";
    }
    int count = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y) && count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (count == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << count << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

inline TBitmap FromPicture(const TPicture& rows, const TPalette& palette)
{
    TBitmap bmp(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            bmp.SetPixel(x, y, palette.at(rows[y][x]));
        }
    }
    return bmp;
}
