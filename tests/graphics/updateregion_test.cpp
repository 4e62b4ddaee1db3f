// TUpdateRegion: which invalidated rectangles are merged and which stay apart.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/graphics/updateregion.h"

// GoogleTest finds this printer by the type of its argument, so it stands beside the global TRect
// and not in the unnamed namespace below. A failed comparison then shows corners and not raw
// bytes.
void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

struct TMergeCase {
    const char* what;
    std::vector<TRect> added;
    // The parts in the order the region must list them; the vectors are compared element by
    // element, so the same parts in another order would fail.
    std::vector<TRect> expected;
};

class UpdateRegionTest : public ::testing::TestWithParam<TMergeCase> {};

// Up to eight parts, the cases follow one rule: two parts join when the box round both has no more
// area than the two together. The moved card gives a box of 57 x 74 = 4218 against 2 x 3888 =
// 7776, so it joins. The two squares meeting at a corner give 400 against 200 and stay apart.
// Equal areas, as with whole-edge neighbours (200 and 200), still join.
TEST_P(UpdateRegionTest, MergesOnlyWhatCostsNoExtraPixels)
{
    // A new region for each case, since parts left from an earlier one would merge with these.
    TUpdateRegion region;
    for (const TRect& r : GetParam().added) {
        region.Add(r);
    }
    EXPECT_EQ(region.Rects(), GetParam().expected);
}

// One case a line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRegionTest,
    ::testing::Values(
        TMergeCase{"empty rectangles add nothing", {Rect(5, 5, 5, 9), Rect(3, 3, 1, 8)}, {}},
        TMergeCase{"a card moved by a few pixels: its old and new place become one",
                   {Bounds(10, 10, 54, 72), Bounds(13, 12, 54, 72)},
                   {Rect(10, 10, 67, 84)}},
        TMergeCase{"a part inside another is dropped", {Rect(0, 0, 50, 50), Rect(10, 10, 20, 20)}, {Rect(0, 0, 50, 50)}},
        TMergeCase{"a part holding another replaces it", {Rect(10, 10, 20, 20), Rect(0, 0, 50, 50)}, {Rect(0, 0, 50, 50)}},
        TMergeCase{"neighbours along a whole edge join", {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)}, {Rect(0, 0, 20, 10)}},
        TMergeCase{"far apart, the clock and a card stay two",
                   {Rect(400, 8, 460, 24), Bounds(30, 243, 54, 72)},
                   {Rect(400, 8, 460, 24), Bounds(30, 243, 54, 72)}},
        TMergeCase{"touching at a corner only would paint the empty quarters: apart",
                   {Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)},
                   {Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)}},
        TMergeCase{"a grown part merges on with the next one",
                   {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), Rect(10, 0, 20, 10)},
                   {Rect(0, 0, 30, 10)}},
        TMergeCase{"past eight parts everything becomes one box",
                   {Bounds(0, 0, 2, 2), Bounds(10, 0, 2, 2), Bounds(20, 0, 2, 2), Bounds(30, 0, 2, 2),
                    Bounds(40, 0, 2, 2), Bounds(50, 0, 2, 2), Bounds(60, 0, 2, 2), Bounds(70, 0, 2, 2),
                    Bounds(80, 5, 2, 2)},
                   {Rect(0, 0, 82, 7)}}),
    [](const ::testing::TestParamInfo<TMergeCase>& info) { return "case" + std::to_string(info.index); });
// clang-format on

} // namespace
