// The card pictures as the libraries carry them: packed, and unpacked to the very pixels the
// generator drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cardsets/cardindex.h"
#include "cardsets/unpack.h"
#include "shell/cardlibrary.h"

namespace {

// The packed form as the cases show it: a control byte n below 128 is followed by n + 1 literal
// pixels of three bytes each. From 128 on it repeats n - 128 + 1 earlier pixels, starting at a
// distance counted back in pixels and given in two bytes, low byte first. So 0, 1, 2, 3, 130, 1, 0
// is one literal pixel and then three repeats of it, four pixels in all.
struct UnpackCase {
    const char* name;
    std::vector<std::uint8_t> packed;
    // Asked for in pixels, not bytes; the unpacked stream must come to exactly this many.
    std::size_t pixels;
    bool ok;
    std::vector<std::uint8_t> expected; // the pixels when ok
};

// Two pixels A = (1, 2, 3) and B = (4, 5, 6) in most cases.
const UnpackCase unpackCases[] = {
    {"Literals", {1, 1, 2, 3, 4, 5, 6}, 2, true, {1, 2, 3, 4, 5, 6}},
    {"RepeatOfOnePixel", {0, 1, 2, 3, 128 + 2, 1, 0}, 4, true, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
    {"RepeatLongerThanItsDistance", {1, 1, 2, 3, 4, 5, 6, 128 + 2, 2, 0}, 5, true,
     {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3}},
    {"DistanceOfTwoBytes", {0, 1, 2, 3, 128, 1, 0}, 2, true, {1, 2, 3, 1, 2, 3}},
    {"NothingForNothing", {}, 0, true, {}},
    {"DistanceZero", {0, 1, 2, 3, 128, 0, 0}, 2, false, {}},
    {"DistanceBeforeTheStart", {0, 1, 2, 3, 128, 2, 0}, 2, false, {}},
    {"DistanceHighByteCounts", {0, 1, 2, 3, 128, 1, 1}, 2, false, {}},
    {"MorePixelsThanAsked", {1, 1, 2, 3, 4, 5, 6}, 1, false, {}},
    {"RepeatPastTheEnd", {0, 1, 2, 3, 128 + 1, 1, 0}, 2, false, {}},
    {"FewerPixelsThanAsked", {0, 1, 2, 3}, 2, false, {}},
    {"LiteralCutShort", {1, 1, 2, 3, 4, 5}, 2, false, {}},
    {"DistanceCutShort", {0, 1, 2, 3, 128, 1}, 2, false, {}},
};

class UnpackTest : public testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackTest, FillsExactlyTheAskedPixelsOrRefuses)
{
    const UnpackCase& c = GetParam();
    // One pixel more than asked, to see that nothing is written past the end.
    std::vector<std::uint8_t> out(3 * (c.pixels + 1), 0xEE);
    // The return value is nonzero on success and 0 on a refusal.
    const int ok = vort_unpack(c.packed.data(), c.packed.size(), out.data(), c.pixels);
    EXPECT_EQ(ok != 0, c.ok);
    // Checked for refused input too: a stream that is too long must not spill over before it is
    // turned down.
    EXPECT_EQ(std::vector<std::uint8_t>(out.end() - 3, out.end()), std::vector<std::uint8_t>(3, 0xEE));
    // After a refusal the asked pixels may hold anything, so they are not compared.
    if (c.ok) {
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 3), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, UnpackTest, testing::ValuesIn(unpackCases),
                         [](const testing::TestParamInfo<UnpackCase>& info) { return info.param.name; });

struct CardSet {
    int index;
    const char* rawPixels; // the generator's raw pictures in the build folder
    int width;
    int height;
};

// Width and height have to match the raw file, since they alone say where each picture starts: 54
// x 72 makes 162 bytes a row and 11664 bytes a picture.
const CardSet cardSets[] = {{0, "Vort1.pixels", 54, 72}, {1, "Vort2.pixels", 71, 96}, {2, "Vort3.pixels", 62, 83}};

class PackedLibraryTest : public testing::TestWithParam<CardSet> {};

TEST_P(PackedLibraryTest, EveryCodeGivesTheGeneratorsPixels)
{
    const CardSet& set = GetParam();
    std::ifstream file(std::string(LV_BINARY_DIR "/cardsets/") + set.rawPixels, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below reports.
    const std::vector<std::uint8_t> raw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(set.width);
    const std::size_t pictureBytes = rowBytes * static_cast<std::size_t>(set.height);
    ASSERT_EQ(raw.size(), pictureBytes * VORT_PICTURES);

    TCardLibrary library{LV_BINARY_DIR "/bin/"};
    // The set is chosen here; holbild below takes only the card code.
    ASSERT_TRUE(library.Get(set.index));
    int compared = 0;
    for (char suit : std::string("01234"))
        for (char value : std::string("0123456789ABCDE")) {
            const int index = vort_code_index(static_cast<unsigned>(suit), static_cast<unsigned>(value));
            // Suit and value combinations without a picture have a negative index and are skipped.
            if (index < 0)
                continue;
            const std::string code{suit, value};
            SCOPED_TRACE(code);
            const TBitmap picture = library.holbild(code);
            ASSERT_EQ(picture.Width(), set.width);
            ASSERT_EQ(picture.Height(), set.height);
            const std::uint8_t* expected = raw.data() + pictureBytes * static_cast<std::size_t>(index);
            // Row by row, because the bitmap is reached through ScanLine while the raw file has
            // its rows back to back, top row first.
            for (int y = 0; y < set.height; ++y)
                ASSERT_EQ(std::memcmp(picture.ScanLine(y), expected + rowBytes * static_cast<std::size_t>(y), rowBytes),
                          0)
                    << "row " << y;
            ++compared;
        }
    // Without this count, codes wrongly skipped above would go unnoticed.
    EXPECT_EQ(compared, VORT_PICTURES);
}

INSTANTIATE_TEST_SUITE_P(CardSets, PackedLibraryTest, testing::ValuesIn(cardSets),
                         [](const testing::TestParamInfo<CardSet>& info) {
                             return "Vort" + std::to_string(info.param.index + 1);
                         });

} // namespace
