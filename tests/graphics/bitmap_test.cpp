// TBitmap: pixels, resizing, copies, the transparent colour and BMP files.
#include <algorithm>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/pixelcheck.h"

namespace {

// Checks the bitmap class from raw row bytes up to whole BMP files. Small pictures are written as
// text, one letter a pixel, and this palette turns them into colours and back for comparison. The
// first group covers resizing, copying, moving and the memory held; the second saves and loads
// files, building by hand those that SaveToBMP is not asked for, such as palettised or top-down
// ones. Damaged files go through a parameterised test that also demands an untouched target.
const TPalette kPalette{{'.', clWhite}, {'X', clBlack}, {'r', clRed}, {'b', clBlue}, {'g', clLime}};

// Pixel 1 starts at byte 1 * 3 = 3, and RGB(10, 20, 30) is stored there as 30, 20, 10. Reading
// outside the bitmap, on either side, answers clNone instead of failing.
TEST(BitmapTest, RowsAreBlueGreenRed)
{
    TBitmap bmp(2, 1);
    bmp.SetPixel(1, 0, RGB(10, 20, 30));
    const std::uint8_t* row = bmp.ScanLine(0);
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    EXPECT_EQ(bmp.Pixel(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(bmp.Pixel(2, 0), clNone);
    EXPECT_EQ(bmp.Pixel(-1, 0), clNone);
}

TEST(BitmapTest, SetSizeKeepsTheOverlapAndAddsWhite)
{
    TBitmap bmp = FromPicture({"bg", "rX"}, kPalette);
    bmp.SetSize(3, 1);
    EXPECT_TRUE(PixelsMatch(bmp, {"bg."}, kPalette));
    // Row 0 keeps its b, while the new row 1 must be white: the r that stood there was cut off by
    // the previous resize and may not reappear.
    bmp.SetSize(1, 2);
    EXPECT_TRUE(PixelsMatch(bmp, {"b", "."}, kPalette));
    bmp.SetSize(562, 651);
    EXPECT_EQ(bmp.Pixel(0, 0), clBlue);
    EXPECT_EQ(bmp.Pixel(561, 650), clWhite);
    bmp.SetSize(1, 1);
    EXPECT_TRUE(PixelsMatch(bmp, {"b"}, kPalette));
}

TEST(BitmapTest, CopyIsDeepWithItsOwnCanvas)
{
    TBitmap original = FromPicture({"bg"}, kPalette);
    original.Transparent = true;
    TBitmap copy(original);
    copy.Canvas().SetPixel(0, 0, clBlack);
    EXPECT_EQ(original.Pixel(0, 0), clBlue);
    EXPECT_EQ(copy.Pixel(0, 0), clBlack);
    EXPECT_TRUE(copy.Transparent);
    TBitmap assigned;
    // Taken before the assignment on purpose: callers may hold a canvas reference, and assigning
    // must replace the pixels without replacing or redirecting the canvas.
    TCanvas& canvas = assigned.Canvas();
    assigned = original;
    canvas.SetPixel(1, 0, clRed); // the canvas still draws on its own bitmap
    EXPECT_EQ(assigned.Pixel(1, 0), clRed);
    EXPECT_EQ(original.Pixel(1, 0), clLime);
}

TEST(BitmapTest, AMoveTakesThePixelsAndLeavesTheCanvasesWhereTheyWere)
{
    TBitmap original = FromPicture({"bg"}, kPalette);
    original.Transparent = true;
    // Both canvas references are taken before their bitmaps are moved from or assigned to. A
    // canvas that travelled with the pixels would later draw on the wrong bitmap.
    TCanvas& originalCanvas = original.Canvas();
    TBitmap moved(std::move(original));
    EXPECT_TRUE(PixelsMatch(moved, {"bg"}, kPalette));
    EXPECT_TRUE(moved.Transparent);
    EXPECT_TRUE(original.Empty());
    // A moved-from bitmap is empty and holds no memory, yet stays usable: further down it receives
    // a picture again and its old canvas draws on it.
    EXPECT_EQ(original.HeldBytes(), 0U);
    moved.Canvas().SetPixel(0, 0, clBlack);
    EXPECT_EQ(moved.Pixel(0, 0), clBlack);

    TBitmap assigned(562, 651); // a mapped block of its own, given back by the move
    TCanvas& canvas = assigned.Canvas();
    assigned = std::move(moved);
    // Two pixels of three bytes make 6; the 562 * 651 * 3 = 1097586 bytes held before must be
    // gone.
    EXPECT_EQ(assigned.HeldBytes(), 6U);
    EXPECT_TRUE(moved.Empty());
    canvas.SetPixel(1, 0, clRed); // the canvas still draws on its own bitmap
    EXPECT_TRUE(PixelsMatch(assigned, {"Xr"}, kPalette));
    original = std::move(assigned);
    originalCanvas.SetPixel(0, 0, clWhite);
    EXPECT_TRUE(PixelsMatch(original, {".r"}, kPalette));
}

// One target takes pictures of changing size in turn, so each case starts from the size the one
// before it left. HeldBytes has to equal width * height * 3 exactly, without row padding or spare
// capacity: 20 x 10 gives 600.
TEST(BitmapTest, AnAssignedPictureHoldsOnlyTheMemoryItsPixelsTake)
{
    struct TSizeCase {
        int Width;
        int Height;
    };
    // Emptying frees the picture; a smaller one gives the rest back; same and larger sizes,
    // window-sized ones (mapped blocks of their own) among them.
    const TSizeCase cases[] = {{0, 0}, {20, 10}, {3, 2}, {3, 2}, {40, 30}, {562, 651}, {100, 100}, {562, 651}, {0, 0}};
    TBitmap picture(40, 30);
    for (const TSizeCase& c : cases) {
        TBitmap source(c.Width, c.Height);
        source.SetPixel(c.Width - 1, c.Height - 1, clRed); // ignored on an empty one
        picture = source;
        EXPECT_EQ(picture.HeldBytes(), static_cast<std::size_t>(c.Width) * c.Height * 3) << c.Width << "x" << c.Height;
        EXPECT_EQ(picture.Width(), c.Width);
        // The last pixel lies at the far end of the block, so a copy that stops short shows here.
        // For the 0 x 0 case both sides read (-1, -1), which is outside.
        EXPECT_EQ(picture.Pixel(c.Width - 1, c.Height - 1), source.Pixel(c.Width - 1, c.Height - 1));
    }
}

TEST(BitmapTest, TransparentColourIsBottomLeftOrFixed)
{
    TBitmap bmp = FromPicture({"bg", "rX"}, kPalette);
    // The bottom-left pixel is (0, 1), the r of the second row, not the b at the top.
    EXPECT_EQ(bmp.TransparentColor(), clRed);
    // Setting a colour also switches the mode to tmFixed, after which the corner pixel no longer
    // decides.
    bmp.SetTransparentColor(clLime);
    EXPECT_EQ(bmp.TransparentMode, TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), clLime);
    EXPECT_EQ(TBitmap().TransparentColor(), clNone);
}

// Five pixels take 15 bytes and a row in the file must be a multiple of four, so each gets one
// padding byte. With 54 header bytes that makes 54 + 48 = 102. A width that needs no padding would
// hide mistakes here.
TEST(BmpFileTest, RoundTripOfAnOddWidth)
{
    const TBitmap original = FromPicture({"bgrX.", "Xrgb.", "..bXr"}, kPalette);
    const std::vector<std::uint8_t> file = original.SaveToBMP();
    ASSERT_EQ(file.size(), 54u + 16u * 3u); // rows padded to 16 bytes
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[28], 24); // bits per pixel
    TBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromBMP(file));
    EXPECT_TRUE(SameBitmaps(loaded, original));
}

// A hand-made file: header, optional palette, rows as given (already padded).
std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, const std::vector<std::uint8_t>& palette,
                                  const std::vector<std::uint8_t>& rows, std::uint32_t compression = 0)
{
    // Sized once and filled in place: GCC 12 warns falsely about inserting into the header.
    std::vector<std::uint8_t> f(54 + palette.size() + rows.size(), 0);
    // Writes the lowest byte first, as BMP files store their numbers, whatever the byte order of
    // the machine.
    const auto put32 = [&f](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(54 + palette.size() + rows.size()));
    // The pixels start after the headers, 14 + 40 = 54 bytes, and the palette; with three colours
    // of four bytes that is 66.
    put32(10, static_cast<std::uint32_t>(54 + palette.size()));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A negative height wraps to its two's complement form, which is how a file says that its rows
    // run from the top down.
    put32(22, static_cast<std::uint32_t>(height));
    f[26] = 1;
    f[28] = static_cast<std::uint8_t>(bits);
    put32(30, compression);
    put32(46, static_cast<std::uint32_t>(palette.size() / 4));
    // The inner copy returns the position just past the palette, and the rows are written from
    // there.
    std::copy(rows.begin(), rows.end(), std::copy(palette.begin(), palette.end(), f.begin() + 54));
    return f;
}

// Palette: 0 blue, 1 lime, 2 red (entries are B, G, R, 0).
const std::vector<std::uint8_t> kThreeColours{255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0};

TEST(BmpFileTest, LoadsPalettisedBottomUp)
{
    // 3 x 2, bottom row first, rows padded to 4 bytes.
    const auto file = MakeBmp(3, 2, 8, kThreeColours, {2, 2, 0, 0, 0, 1, 2, 0});
    TBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBMP(file));
    EXPECT_TRUE(PixelsMatch(bmp, {"bgr", "rrb"}, kPalette));
}

TEST(BmpFileTest, LoadsThirtyTwoBitTopDown)
{
    const std::vector<std::uint8_t> rows{255, 0, 0, 0, 0,   0,   255, 9,  // blue, red
                                         0,   0, 0, 0, 255, 255, 255, 0}; // black, white
    // The height of -2 puts the first row given at the top. The fourth byte of a pixel carries no
    // colour: the 9 behind red must change nothing.
    const auto file = MakeBmp(2, -2, 32, {}, rows);
    TBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBMP(file));
    EXPECT_TRUE(PixelsMatch(bmp, {"br", "X."}, kPalette));
}

struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> file;
};

// GoogleTest finds this by its name and prints the case's label in place of the file's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenBmpTest : public testing::TestWithParam<BrokenCase> {};

// A refused file must leave the bitmap as it was, so the loader cannot overwrite pixels before it
// knows that the file is good.
TEST_P(BrokenBmpTest, IsRefusedAndLeavesTheBitmap)
{
    TBitmap bmp = FromPicture({"bg"}, kPalette);
    EXPECT_FALSE(bmp.LoadFromBMP(GetParam().file));
    EXPECT_TRUE(PixelsMatch(bmp, {"bg"}, kPalette));
}

std::vector<std::uint8_t> Truncated()
{
    auto f = MakeBmp(3, 2, 8, kThreeColours, {2, 2, 0, 0, 0, 1, 2, 0});
    // The byte removed is only the padding of the last row, and the header still announces the
    // full 74 bytes; even 73 are refused.
    f.resize(f.size() - 1);
    return f;
}

std::vector<std::uint8_t> WrongMagic()
{
    auto f = MakeBmp(3, 2, 8, kThreeColours, {2, 2, 0, 0, 0, 1, 2, 0});
    f[0] = 'X';
    return f;
}

// Most cases change one thing in a file that loads otherwise, so that the refusal can be put down
// to it: the index 3, for example, lies just past a palette of three colours. The names become
// part of the test names, which allow letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenBmpTest,
    testing::Values(BrokenCase{"empty", {}}, BrokenCase{"wrong_magic", WrongMagic()},
                    BrokenCase{"truncated_pixels", Truncated()},
                    BrokenCase{"palette_index_out_of_range", MakeBmp(3, 2, 8, kThreeColours, {2, 2, 3, 0, 0, 1, 2, 0})},
                    BrokenCase{"run_length_compressed", MakeBmp(3, 2, 8, kThreeColours, {2, 2, 0, 0, 0, 1, 2, 0}, 1)},
                    BrokenCase{"sixteen_bit", MakeBmp(2, 1, 16, {}, {0, 0, 0, 0})},
                    BrokenCase{"zero_width", MakeBmp(0, 1, 24, {}, {0, 0, 0, 0})}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

} // namespace
