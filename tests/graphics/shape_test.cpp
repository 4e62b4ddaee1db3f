// Rounded rectangles, ellipses and flood fill.
#include <functional>

#include "platform/graphics/canvas.h"
#include "tests/graphics/pixelcheck.h"

namespace {

// Serves in both directions: FromPicture turns letters into pixels with it, and PixelsMatch
// compares pixels with letters.
const TPalette kShapePalette{{'.', clWhite}, {'X', clBlack}, {'r', clRed}, {'b', clBlue}};

TEST(RoundRectTest, FiveByFiveCornerStepsThroughTheDiagonalPixel)
{
    TBitmap bmp(10, 8);
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    // The box covers columns 0..9 and rows 0..7. Each corner leaves out three pixels: the top edge
    // starts at column 2, the outline steps through (1, 1), and the left edge starts at row 2.
    c.RoundRect(0, 0, 10, 8, 5, 5);
    EXPECT_TRUE(PixelsMatch(bmp,
                            {"..XXXXXX..", ".X......X.", "X........X", "X........X", "X........X", "X........X",
                             ".X......X.", "..XXXXXX.."},
                            kShapePalette));
}

TEST(RoundRectTest, BrushFillsOnlyInsideTheCorners)
{
    TBitmap bmp(9, 7);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clRed;
    // The same corners moved by one pixel, on columns 1..8 and rows 1..6. Red starts directly
    // inside the outline, and the pixels cut off at the corners stay white.
    c.RoundRect(1, 1, 9, 7, 5, 5);
    EXPECT_TRUE(PixelsMatch(bmp,
                            {".........", "...XXXX..", "..XrrrrX.", ".XrrrrrrX", ".XrrrrrrX", "..XrrrrX.", "...XXXX.."},
                            kShapePalette));
}

TEST(RoundRectTest, ZeroCornerIsARectangle)
{
    TBitmap a(6, 5);
    TBitmap b(6, 5);
    a.Canvas().RoundRect(0, 0, 6, 5, 0, 0);
    b.Canvas().Rectangle(0, 0, 6, 5);
    // Comparing with Rectangle instead of a picture ties the two methods together: a change to the
    // outline or the fill of only one of them fails here.
    EXPECT_TRUE(SameBitmaps(a, b));
}

TEST(EllipseTest, SevenBySevenCircle)
{
    TBitmap bmp(7, 7);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clRed;
    // Right and bottom are exclusive here as well, so the circle touches columns 0 and 6 and rows
    // 0 and 6.
    c.Ellipse(0, 0, 7, 7);
    EXPECT_TRUE(
        PixelsMatch(bmp, {"..XXX..", ".XrrrX.", "XrrrrrX", "XrrrrrX", "XrrrrrX", ".XrrrX.", "..XXX.."}, kShapePalette));
}

class EllipseSymmetryTest : public testing::TestWithParam<TSize> {};

TEST_P(EllipseSymmetryTest, OutlineIsMirrorSymmetricAndTouchesItsBox)
{
    const TSize size = GetParam();
    // Two free pixels on each side put the box in the middle of the bitmap, so mirroring the
    // bitmap also mirrors the ellipse. With a width of 8 the bitmap is 12 wide, x is compared with
    // 11 - x, and column 2 meets column 9.
    TBitmap bmp(size.cx + 4, size.cy + 4);
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Ellipse(2, 2, 2 + size.cx, 2 + size.cy);
    int mismatches = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const bool outside = x < 2 || y < 2 || x >= 2 + size.cx || y >= 2 + size.cy;
            const TColor p = bmp.Pixel(x, y);
            if ((outside && p != clWhite) || p != bmp.Pixel(bmp.Width() - 1 - x, y)
                || p != bmp.Pixel(x, bmp.Height() - 1 - y)) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "asymmetric or outside its box at (" << x << ", " << y << ")";
                // The failure above does not end the test, and one stray pixel is reported again
                // at its mirror position. The fourth report stops the test to keep the output
                // short.
                if (++mismatches > 3) {
                    return;
                }
            }
        }
    }
    // An empty bitmap is symmetric too. These flags show that something was drawn and that it
    // reaches all four sides of the box, whose last column is 2 + cx - 1 and last row 2 + cy - 1.
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < bmp.Width(); ++x) {
        top = top || bmp.Pixel(x, 2) == clBlack;
        bottom = bottom || bmp.Pixel(x, 1 + size.cy) == clBlack;
    }
    for (int y = 0; y < bmp.Height(); ++y) {
        left = left || bmp.Pixel(2, y) == clBlack;
        right = right || bmp.Pixel(1 + size.cx, y) == clBlack;
    }
    EXPECT_TRUE(top && bottom && left && right);
    // A closed outline: filling outside it leaves the centre untouched.
    c.Brush.Color = clRed;
    c.FloodFill(0, 0, clWhite, TFillStyle::fsSurface);
    EXPECT_EQ(bmp.Pixel(2 + size.cx / 2, 2 + size.cy / 2), clWhite);
}

// Even, odd and mixed sizes are covered because the centre lies between two pixels for an even
// size and on a pixel for an odd one.
INSTANTIATE_TEST_SUITE_P(Sizes, EllipseSymmetryTest,
                         testing::Values(TSize{8, 8}, TSize{11, 11}, TSize{16, 9}, TSize{9, 20}, TSize{48, 48}),
                         [](const testing::TestParamInfo<TSize>& info) {
                             // Gives names such as "16x9", made only of characters that GoogleTest
                             // accepts in a test name.
                             return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
                         });

struct FloodCase {
    const char* name;
    TPoint start;
    // Its meaning depends on the style: with fsSurface it is the colour to be replaced, with
    // fsBorder the colour at which the fill stops.
    TColor color;
    TFillStyle style;
    TPicture expected;
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class FloodFillTest : public testing::TestWithParam<FloodCase> {};

// Two white areas touch only at a corner; a blue pixel sits in the top-left one.
const TPicture kFloodStart{"..bX.", "...X.", "...X.", "XXX..", "...X."};

TEST_P(FloodFillTest, FillsTheFourConnectedArea)
{
    const FloodCase& fc = GetParam();
    // Each case starts from a new bitmap, so the cases do not depend on their order.
    TBitmap bmp = FromPicture(kFloodStart, kShapePalette);
    bmp.Canvas().Brush.Color = clRed;
    // From (0, 0) a surface fill of white leaves the blue pixel alone, while a border fill up to
    // black paints over it. From (3, 3) the fill does not reach (2, 2), which touches it only
    // diagonally. Starting on the black pixel (3, 0) with white as the surface colour changes
    // nothing.
    bmp.Canvas().FloodFill(fc.start.X, fc.start.Y, fc.color, fc.style);
    EXPECT_TRUE(PixelsMatch(bmp, fc.expected, kShapePalette));
}

// One case a line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Areas, FloodFillTest,
    testing::Values(FloodCase{"surface", {0, 0}, clWhite, TFillStyle::fsSurface,
                              {"rrbX.", "rrrX.", "rrrX.", "XXX..", "...X."}},
                    FloodCase{"surface_not_across_corners", {3, 3}, clWhite, TFillStyle::fsSurface,
                              {"..bXr", "...Xr", "...Xr", "XXXrr", "...Xr"}},
                    FloodCase{"border_takes_other_colours", {0, 0}, clBlack, TFillStyle::fsBorder,
                              {"rrrX.", "rrrX.", "rrrX.", "XXX..", "...X."}},
                    FloodCase{"start_not_of_the_colour", {3, 0}, clWhite, TFillStyle::fsSurface,
                              {"..bX.", "...X.", "...X.", "XXX..", "...X."}}),
    [](const testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FloodFillTest, FillsAWindowSizedArea)
{
    // The area holds more than 400,000 pixels in one winding channel, so a fill that called itself
    // for each pixel would need a very deep stack.
    TBitmap bmp(698, 775);
    TCanvas& c = bmp.Canvas();
    // A comb of walls makes one long winding area.
    c.Pen.Color = clBlack;
    for (int x = 2; x < 698; x += 4) {
        // Walls stand on columns 2, 6, 10 and so on, with their openings at alternating ends.
        // LineTo leaves out its end point, so the wall at column 2 covers rows 0..773 and is open
        // at row 774, and the wall at column 6 covers rows 1..774 and is open at row 0.
        c.MoveTo(x, (x / 4) % 2 == 0 ? 0 : 1);
        c.LineTo(x, (x / 4) % 2 == 0 ? 774 : 775);
    }
    c.Brush.Color = clRed;
    c.FloodFill(0, 0, clWhite, TFillStyle::fsSurface);
    int white = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            white += bmp.Pixel(x, y) == clWhite;
        }
    }
    // No white may be left, which means the fill passed every opening up to the last columns.
    EXPECT_EQ(white, 0);
}

// A w x h white picture with one shape drawn on it.
TBitmap Drawn(int w, int h, TColor brush, int penWidth, const std::function<void(TCanvas&)>& shape)
{
    TBitmap bmp(w, h);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = brush;
    c.Pen.Width = penWidth;
    // Runs after brush and pen are set, so the shape may still change them or set a clip rectangle
    // of its own.
    shape(c);
    return bmp;
}

// A wide pen is centred on the edge pixels, an even one a pixel up and to the left.
TEST(ShapePenTest, AWidePenIsCentredOnTheEdge)
{
    // The outline runs along columns 2 and 9 and rows 2 and 7. Three pixels centred on it cover
    // columns 1..3 and 8..10, rows 1..3 and 6..8, which leaves columns 4..7 of rows 4..5 for the
    // brush.
    const TBitmap rect = Drawn(12, 10, clRed, 3, [](TCanvas& c) { c.Rectangle(2, 2, 10, 8); });
    EXPECT_TRUE(PixelsMatch(rect,
                            {"............", ".XXXXXXXXXX.", ".XXXXXXXXXX.", ".XXXXXXXXXX.", ".XXXrrrrXXX.",
                             ".XXXrrrrXXX.", ".XXXXXXXXXX.", ".XXXXXXXXXX.", ".XXXXXXXXXX.", "............"},
                            kShapePalette));
    // The box covers columns 1..9 and rows 1..8. The even pen reaches one pixel further to the
    // left and up, to column 0 and row 0, but not to column 10 or row 9.
    const TBitmap ellipse = Drawn(11, 10, clBlue, 2, [](TCanvas& c) { c.Ellipse(1, 1, 10, 9); });
    EXPECT_TRUE(PixelsMatch(ellipse,
                            {"...XXXX....", ".XXXXXXXX..", ".XXXbbXXX..", "XXXbbbbXXX.", "XXbbbbbbXX.", "XXXbbbbXXX.",
                             ".XXXbbXXX..", ".XXXXXXXX..", "...XXXX....", "..........."},
                            kShapePalette));
}

TEST(ShapePenTest, AClippedRectangleFillsOnlyInsideTheClip)
{
    const TBitmap bmp = Drawn(8, 6, clRed, 1, [](TCanvas& c) {
        // The clip covers columns 2..5 and rows 1..4, while the outline lies on columns 0 and 7
        // and rows 0 and 5. No black pixel can appear, and the fill must still reach every pixel
        // of the clip.
        c.SetClipRect(Rect(2, 1, 6, 5));
        c.Rectangle(0, 0, 8, 6);
    });
    EXPECT_TRUE(
        PixelsMatch(bmp, {"........", "..rrrr..", "..rrrr..", "..rrrr..", "..rrrr..", "........"}, kShapePalette));
}

} // namespace
