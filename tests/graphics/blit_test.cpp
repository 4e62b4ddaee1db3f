// Draw, StretchDraw and CopyRect; transparent pictures leave out one colour.
#include "platform/graphics/canvas.h"
#include "tests/graphics/pixelcheck.h"

namespace {

// Draws a sprite of 3 x 2 pixels in several ways and compares the whole target with a picture
// written as text. Plain drawing is run over a table of positions and transparency settings;
// stretching and part copies have tests of their own with hand-traced results. Targets are black
// or white throughout before drawing, except where a bitmap is copied onto itself, so a pixel that
// was left out shows the background.
const TPalette kPalette{{'.', clWhite}, {'X', clBlack}, {'r', clRed}, {'b', clBlue}, {'g', clLime}};

// Bottom-left pixel red: the colour a transparent draw leaves out.
TBitmap Sprite() { return FromPicture({"bgr", "rXb"}, kPalette); }

// One drawing and the target it must leave. fixedWhite makes blue the fixed transparent colour,
// and the sprite's corner colour then no longer counts.
struct DrawCase {
    const char* name;
    bool transparent;
    bool fixedWhite;
    TPoint at;
    TPicture expected;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, CopiesThePictureClippedToTheCanvas)
{
    const DrawCase& dc = GetParam();
    TBitmap target = FromPicture({"XXXXX", "XXXXX", "XXXXX"}, kPalette);
    TBitmap sprite = Sprite();
    sprite.Transparent = dc.transparent;
    if (dc.fixedWhite) {
        // With blue left out, the red corner pixel is drawn again, which shows that the fixed
        // colour replaces the corner rule instead of adding to it.
        sprite.SetTransparentColor(clBlue);
    }
    target.Canvas().Draw(dc.at.X, dc.at.Y, sprite);
    EXPECT_TRUE(PixelsMatch(target, dc.expected, kPalette));
}

// Clipping must drop pixels without shifting the rest. Drawn at (-1, -1), the sprite's pixel (1,
// 1) lands on (0, 0) and the blue (2, 1) on (1, 0); at (3, 2) only b and g of the upper row fit.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DrawTest,
    testing::Values(DrawCase{"opaque", false, false, {1, 1}, {"XXXXX", "XbgrX", "XrXbX"}},
                    DrawCase{"transparent_bottom_left", true, false, {1, 1}, {"XXXXX", "XbgXX", "XXXbX"}},
                    DrawCase{"transparent_fixed_colour", true, true, {1, 1}, {"XXXXX", "XXgrX", "XrXXX"}},
                    DrawCase{"clipped_left_top", false, false, {-1, -1}, {"XbXXX", "XXXXX", "XXXXX"}},
                    DrawCase{"clipped_right_bottom", false, false, {3, 2}, {"XXXXX", "XXXXX", "XXXbg"}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(StretchDrawTest, EnlargesByNearestNeighbour)
{
    TBitmap target(6, 4);
    target.Canvas().StretchDraw(Rect(0, 0, 6, 4), Sprite());
    EXPECT_TRUE(PixelsMatch(target, {"bbggrr", "bbggrr", "rrXXbb", "rrXXbb"}, kPalette));
}

// Halving samples the source at (x + 0.5) * 2, that is at columns and rows 1 and 3. The first
// picture has its colours at 0 and 2, so the result is black; the second has them at 1 and 3 and
// keeps all four.
TEST(StretchDrawTest, ShrinksBySamplingPixelCentres)
{
    const TBitmap big = FromPicture({"bXgX", "XXXX", "rXbX", "XXXX"}, kPalette);
    TBitmap target(2, 2);
    target.Canvas().StretchDraw(Rect(0, 0, 2, 2), big);
    EXPECT_TRUE(PixelsMatch(target, {"XX", "XX"}, kPalette));
    TBitmap shifted(2, 2);
    shifted.Canvas().StretchDraw(Rect(0, 0, 2, 2), FromPicture({"XXXX", "XbXg", "XXXX", "XrXb"}, kPalette));
    EXPECT_TRUE(PixelsMatch(shifted, {"bg", "rb"}, kPalette));
}

TEST(StretchDrawTest, HonoursTransparent)
{
    TBitmap target = FromPicture({"XXXXXX", "XXXXXX"}, kPalette);
    TBitmap sprite = Sprite();
    sprite.Transparent = true;
    target.Canvas().StretchDraw(Rect(0, 0, 6, 2), sprite);
    // Each source pixel becomes two wide. The red ones leave the target black: at the right end of
    // the upper row, at the left end of the lower.
    EXPECT_TRUE(PixelsMatch(target, {"bbggXX", "XXXXbb"}, kPalette));
}

TEST(CopyRectTest, CopiesAndStretchesAPart)
{
    TBitmap target(5, 3);
    const TBitmap source = FromPicture({"bgr", "rXb"}, kPalette);
    // Right and bottom edges are exclusive: columns 1 and 2 of both rows, "gr" over "Xb". The next
    // call stretches the single red pixel (0, 1) over three columns.
    target.Canvas().CopyRect(Rect(0, 0, 2, 2), source, Rect(1, 0, 3, 2));
    target.Canvas().CopyRect(Rect(2, 0, 5, 1), source, Rect(0, 1, 1, 2));
    EXPECT_TRUE(PixelsMatch(target, {"grrrr", "Xb...", "....."}, kPalette));
}

// Source and target share columns 1 and 2. Copying pixel by pixel from the left would read what it
// had just written and give "bbbb." instead of "bbgr.".
TEST(CopyRectTest, OverlappingCopyWithinOneBitmap)
{
    TBitmap bmp = FromPicture({"bgr..", ".....", "....."}, kPalette);
    bmp.Canvas().CopyRect(Rect(1, 0, 4, 1), bmp, Rect(0, 0, 3, 1));
    EXPECT_TRUE(PixelsMatch(bmp, {"bbgr.", ".....", "....."}, kPalette));
}

} // namespace
