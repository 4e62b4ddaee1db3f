// Transparent draws of rows long enough to be copied 16 pixels at a time: the key colour is
// left out wherever it lies, inside a block, on a block's edge or in the rest of the row.
#include <vector>

#include "platform/graphics/canvas.h"
#include "tests/graphics/pixelcheck.h"

namespace {

// The letters in which both the pictures and the expected rows are written: r is the key colour, X
// the background that must show through wherever the key lies.
const TPalette kPalette{{'X', clBlack}, {'b', clBlue}, {'g', clLime}, {'r', clRed}};
constexpr int kWidth = 37; // two blocks of 16 and five more

struct WideCase {
    const char* name;
    // Columns counted from 0 within the sprite. They index the row strings directly, so they must
    // stay between 0 and kWidth - 1 = 36.
    std::vector<int> keyColumns;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideTransparentDrawTest : public testing::TestWithParam<WideCase> {};

// Each key column is red in the source and background in the expected row; the other columns keep
// their stripe.
TEST_P(WideTransparentDrawTest, LeavesOutExactlyTheKeyPixels)
{
    // Blue and lime alternate, so a pixel taken from the column next to its own has the wrong
    // colour.
    std::string source;
    for (int x = 0; x < kWidth; ++x) {
        source.push_back(x % 2 == 0 ? 'b' : 'g');
    }
    std::string expected = source;
    for (int x : GetParam().keyColumns) {
        source[x] = 'r';
        expected[x] = 'X';
    }
    TBitmap sprite = FromPicture({source, source}, kPalette);
    sprite.SetTransparentColor(clRed);
    sprite.Transparent = true;
    // Two columns wider than the sprite, which leaves one background column on each side to show a
    // write past either end.
    TBitmap target = FromPicture({std::string(kWidth + 2, 'X'), std::string(kWidth + 2, 'X')}, kPalette);

    // Drawn at column 1, so source and target columns differ by one: source column 16 lands on
    // target column 17.
    target.Canvas().Draw(1, 0, sprite);

    const std::string row = "X" + expected + "X";
    EXPECT_TRUE(PixelsMatch(target, {row, row}, kPalette));
}

// Columns 15 and 16 lie on either side of the first block border, 31 and 32 of the second, and 32
// to 36 are the rest of the row. The names become test names, so they may hold letters, digits and
// underscores alone and must differ.
INSTANTIATE_TEST_SUITE_P(KeyPlaces, WideTransparentDrawTest,
                         testing::Values(WideCase{"no_key", {}}, WideCase{"first_pixel", {0}},
                                         WideCase{"block_edges", {15, 16, 31, 32}},
                                         WideCase{"inside_second_block", {20}}, WideCase{"rest_of_row", {33, 36}},
                                         WideCase{"corners_like_a_card", {0, 1, 35, 36}},
                                         WideCase{"every_pixel",
                                                  [] {
                                                      std::vector<int> all;
                                                      for (int x = 0; x < kWidth; ++x) {
                                                          all.push_back(x);
                                                      }
                                                      return all;
                                                  }()}),
                         [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

} // namespace
