// The one pixel comparison of the tests: how many pixels differ, and the first of them with
// what it shows and what it should show.
#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"

inline std::string ColourText(TColor c)
{
    std::ostringstream text;
    text << std::hex << c;
    return text.str();
}

// Compares actual(x, y) with expected(x, y) for every pixel of a width x height area.
template <class Actual, class Expected>
testing::AssertionResult SamePixels(int width, int height, Actual actual, Expected expected)
{
    int count = 0;
    testing::AssertionResult result = testing::AssertionFailure();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor seen = actual(x, y);
            const TColor wanted = expected(x, y);
            if (seen != wanted && count++ == 0) {
                result << "the first at (" << x << ", " << y << ") is " << ColourText(seen) << " instead of "
                       << ColourText(wanted);
            }
        }
    }
    if (count == 0)
        return testing::AssertionSuccess();
    return result << "; " << count << " pixels differ";
}

// Two bitmaps of equal size, pixel by pixel.
inline testing::AssertionResult SameBitmaps(const TBitmap& actual, const TBitmap& expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return testing::AssertionFailure() << "sizes differ: " << actual.Width() << " x " << actual.Height()
                                           << " instead of " << expected.Width() << " x " << expected.Height();
    }
    return SamePixels(
        actual.Width(), actual.Height(), [&](int x, int y) { return actual.Pixel(x, y); },
        [&](int x, int y) { return expected.Pixel(x, y); });
}
