// Rectangles, lines and the pen: the platform's raster rules, pixel by pixel.
#include "platform/graphics/canvas.h"
#include "tests/graphics/pixelcheck.h"

namespace {

TEST(RectTest, RightAndBottomAreExclusive)
{
    // Being constexpr, this line stops compiling if Rect can no longer be evaluated in a constant
    // expression.
    constexpr TRect r = Rect(2, 3, 7, 5);
    EXPECT_EQ(r.Width(), 5);
    EXPECT_EQ(r.Height(), 2);
    // (6, 4) is the last pixel inside. The two checks below each push one coordinate onto the
    // excluded edge and keep the other valid, so a failure tells which side is wrong.
    EXPECT_TRUE(r.Contains({6, 4}));
    EXPECT_FALSE(r.Contains({7, 4}));
    EXPECT_FALSE(r.Contains({6, 5}));
    // Bounds takes a corner and a size instead of two corners: 2 + 5 = 7 and 3 + 2 = 5 give the
    // same rectangle.
    EXPECT_EQ(Bounds(2, 3, 5, 2), r);
}

TEST(FillRectTest, CoversColumnsLeftToRightMinusOne)
{
    TBitmap bmp(6, 4);
    bmp.Canvas().Brush.Color = clBlack;
    // Columns 1..3 and rows 1..2 are painted; column 4 and row 3 are the exclusive edges and stay
    // white.
    bmp.Canvas().FillRect(Rect(1, 1, 4, 3));
    EXPECT_TRUE(PixelsMatch(bmp, {"......", ".XXX..", ".XXX..", "......"}, BlackOnWhite()));
}

TEST(FillRectTest, IsClippedToTheBitmapAndClipRect)
{
    TBitmap bmp(4, 3);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clBlack;
    // The negative corner is cut at the bitmap's edge, which leaves columns 0..1 of row 0. The
    // clip rectangle is set only afterwards, so this fill is limited by the bitmap alone.
    c.FillRect(Rect(-5, -5, 2, 1));
    c.SetClipRect(Rect(2, 1, 4, 3));
    // The fill and the clip rectangle share columns 2..3 of row 2, the only pixels this call may
    // change.
    c.FillRect(Rect(0, 2, 100, 100));
    EXPECT_TRUE(PixelsMatch(bmp, {"XX..", "....", "..XX"}, BlackOnWhite()));
}

TEST(FrameRectTest, DrawsOnePixelFrameInBrushColour)
{
    TBitmap bmp(5, 4);
    bmp.Canvas().Brush.Color = clBlack;
    // The frame lies inside the rectangle, on columns 0 and 3 and rows 0 and 3; column 4 stays
    // white and the middle is not filled.
    bmp.Canvas().FrameRect(Rect(0, 0, 4, 4));
    EXPECT_TRUE(PixelsMatch(bmp, {"XXXX.", "X..X.", "X..X.", "XXXX."}, BlackOnWhite()));
}

struct LineCase {
    // Used as the suffix of the generated test name, so it must be unique in the list and consist
    // of letters, digits and underscores.
    const char* name;
    TPoint from;
    TPoint to;
    int width;
    TPicture expected;
};

// GoogleTest finds this by argument-dependent look-up, so it has to stay in the namespace of
// LineCase. Without it a failing case is printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, LeavesOutTheEndPoint)
{
    const LineCase& lc = GetParam();
    TBitmap bmp(7, 7);
    TCanvas& c = bmp.Canvas();
    c.Pen.Width = lc.width;
    c.MoveTo(lc.from.X, lc.from.Y);
    c.LineTo(lc.to.X, lc.to.Y);
    // The pen position ends on the end point although that pixel is not painted. A following
    // LineTo therefore starts there, and lines drawn in a chain paint a shared corner once.
    EXPECT_EQ(c.PenPos(), lc.to);
    EXPECT_TRUE(PixelsMatch(bmp, lc.expected, BlackOnWhite()));
}

// One case a line, its picture beside it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    testing::Values(
        LineCase{"horizontal", {1, 2}, {5, 2}, 1,
                 {".......", ".......", ".XXXX..", ".......", ".......", ".......", "......."}},
        LineCase{"horizontal_leftward", {5, 2}, {1, 2}, 1,
                 {".......", ".......", "..XXXX.", ".......", ".......", ".......", "......."}},
        LineCase{"vertical", {3, 1}, {3, 5}, 1,
                 {".......", "...X...", "...X...", "...X...", "...X...", ".......", "......."}},
        LineCase{"diagonal", {1, 1}, {5, 5}, 1,
                 {".......", ".X.....", "..X....", "...X...", "....X..", ".......", "......."}},
        LineCase{"diagonal_upward", {5, 5}, {1, 1}, 1,
                 {".......", ".......", "..X....", "...X...", "....X..", ".....X.", "......."}},
        LineCase{"single_point", {2, 2}, {2, 2}, 1,
                 {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        // A 2-pixel pen covers p - 1 .. p around every point of the line.
        LineCase{"horizontal_width2", {1, 3}, {5, 3}, 2,
                 {".......", ".......", "XXXXX..", "XXXXX..", ".......", ".......", "......."}},
        LineCase{"vertical_width2", {3, 1}, {3, 5}, 2,
                 {"..XX...", "..XX...", "..XX...", "..XX...", "..XX...", ".......", "......."}},
        LineCase{"diagonal_width2", {2, 2}, {5, 5}, 2,
                 {".......", ".XX....", ".XXX...", "..XXX..", "...XX..", ".......", "......."}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

struct RectangleCase {
    const char* name;
    TRect rect;
    int penWidth;
    TBrushStyle brush;
    // Seven strings of eight characters, to match the 8 x 7 bitmap of the test.
    TPicture expected;
};

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

class RectangleTest : public testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleTest, PenCentredOnOutlineBrushInside)
{
    const RectangleCase& rc = GetParam();
    TBitmap bmp(8, 7);
    TCanvas& c = bmp.Canvas();
    c.Pen.Width = rc.penWidth;
    // The hollow cases get the red colour too, so a fill that ignored bsClear would show up as red
    // pixels where white is expected.
    c.Brush = {clRed, rc.brush};
    // With a 2-pixel pen on (2, 2)-(7, 6) the outline runs along columns 2 and 6 and rows 2 and 5.
    // The pen covers columns 1..2 and 5..6, rows 1..2 and 4..5, so only columns 3..4 of row 3 stay
    // free.
    c.Rectangle(rc.rect.Left, rc.rect.Top, rc.rect.Right, rc.rect.Bottom);
    EXPECT_TRUE(PixelsMatch(bmp, rc.expected, {{'.', clWhite}, {'X', clBlack}, {'r', clRed}}));
}

// One case a line, its picture beside it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectangleTest,
    testing::Values(
        RectangleCase{"filled", Rect(1, 1, 6, 5), 1, TBrushStyle::bsSolid,
                      {"........", ".XXXXX..", ".XrrrX..", ".XrrrX..", ".XXXXX..", "........", "........"}},
        RectangleCase{"hollow", Rect(1, 1, 6, 5), 1, TBrushStyle::bsClear,
                      {"........", ".XXXXX..", ".X...X..", ".X...X..", ".XXXXX..", "........", "........"}},
        RectangleCase{"pen2", Rect(2, 2, 7, 6), 2, TBrushStyle::bsClear,
                      {"........", ".XXXXXX.", ".XXXXXX.", ".XX..XX.", ".XXXXXX.", ".XXXXXX.", "........"}}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return std::string(info.param.name); });
// clang-format on

// The table border: a 6-pixel pen on (3, 3)-(R-2, B-2) gives 6 pixels along every edge.
TEST(RectangleTest, SixPixelPenBordersThePicture)
{
    constexpr int R = 20;
    constexpr int B = 16;
    TBitmap bmp(R, B);
    TCanvas& c = bmp.Canvas();
    c.Pen.Width = 6;
    c.Brush.Style = TBrushStyle::bsClear;
    // The right edge is 20 - 2 = 18 and exclusive, so the outline runs along column 17, where a
    // 6-pixel pen covers 14..19. On the left, column 3 gives 0..5. With no clip rectangle set,
    // ClipRect() has to be the whole bitmap for these sums to hold.
    c.Rectangle(3, 3, c.ClipRect().Right - 2, c.ClipRect().Bottom - 2);
    TPicture expected(B, std::string(R, 'X'));
    // Starts from an all-black picture and clears the middle, columns 6..13 and rows 6..9.
    for (int y = 6; y < B - 6; ++y) {
        for (int x = 6; x < R - 6; ++x) {
            expected[y][x] = '.';
        }
    }
    EXPECT_TRUE(PixelsMatch(bmp, expected, BlackOnWhite()));
}

} // namespace
