// The three card-image libraries as the program finds them beside itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/cardlibrary.h"
#include "tests/cardsets/picturecheck.h"

namespace {

const std::string binFolder = LV_BINARY_DIR "/bin/";

struct CardSet {
    int index;
    int width;
    int height;
};

// Picture sizes in pixels by set index; they differ from set to set, so a picture from the wrong
// library is noticed.
constexpr CardSet cardSets[] = {{0, 54, 72}, {1, 71, 96}, {2, 62, 83}};

// The codes the sets must answer: four suits with thirteen values each, suit first as in "1E", and
// four without a suit, 56 in all.
std::vector<std::string> allCodes()
{
    std::vector<std::string> codes;
    for (char suit : std::string("1234"))
        for (char value : std::string("23456789ABCDE"))
            codes.push_back({suit, value});
    for (const char* other : {"00", "01", "02", "03"})
        codes.emplace_back(other);
    return codes;
}

// Asks for strong red with little green and blue, so white, grey and black pixels do not count.
bool reddish(TColor c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; }

class CardSetTest : public testing::TestWithParam<CardSet> {
protected:
    // Loads the set before each test; if that fails, the assertion keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(library.Get(GetParam().index)) << DS[GetParam().index]; }

    TCardLibrary library{binFolder};
};

TEST_P(CardSetTest, EveryCodeGivesAPictureOfTheSetsSize)
{
    // Holds the full pixel list of each picture, so equal pictures collapse into one entry and the
    // count falls short of the number of codes.
    std::set<std::vector<TColor>> distinct;
    for (const std::string& code : allCodes()) {
        SCOPED_TRACE(code);
        const TBitmap picture = library.holbild(code);
        ASSERT_EQ(picture.Width(), GetParam().width);
        ASSERT_EQ(picture.Height(), GetParam().height);
        std::vector<TColor> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                pixels.push_back(picture.Pixel(x, y));
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), allCodes().size()) << "two codes share one picture";
}

TEST_P(CardSetTest, BottomLeftColourIsOnlyOutsideTheRoundedOutline)
{
    for (const std::string& code : allCodes()) {
        const TBitmap picture = library.holbild(code);
        EXPECT_EQ(transparencyFault(picture, 8), "") << code;
    }
}

// Suits 1 and 3 are black and 2 and 4 red, as the corner index shows.
TEST_P(CardSetTest, IndexColourFollowsTheSuitPairs)
{
    for (const std::string& code : allCodes()) {
        // Codes starting with 0 have no suit, so there is no index colour to check.
        if (code[0] == '0')
            continue;
        const TBitmap picture = library.holbild(code);
        bool red = false;
        // Looks at the top left corner only, for a 54 x 72 picture 10 columns by 18 rows, and a
        // single reddish pixel is enough.
        for (int y = 0; y < picture.Height() / 4; ++y)
            for (int x = 0; x < picture.Width() / 5; ++x)
                red = red || reddish(picture.Pixel(x, y));
        EXPECT_EQ(red, code[0] == '2' || code[0] == '4') << code;
    }
}

TEST_P(CardSetTest, BacksAreBlueRedGreen)
{
    const struct {
        const char* code;
        int (*channel)(TColor);
    } backs[] = {{"01", GetBValue}, {"02", GetRValue}, {"03", GetGValue}};
    for (const auto& back : backs) {
        const TBitmap picture = library.holbild(back.code);
        long strongest = 0;
        long others = 0;
        // Only the middle half in each direction is summed, which keeps the border out of the
        // comparison.
        for (int y = picture.Height() / 4; y < picture.Height() * 3 / 4; ++y)
            for (int x = picture.Width() / 4; x < picture.Width() * 3 / 4; ++x) {
                const TColor c = picture.Pixel(x, y);
                strongest += back.channel(c);
                // The mean of the other two channels, so that it can be set against the one
                // channel summed above.
                others += (GetRValue(c) + GetGValue(c) + GetBValue(c) - back.channel(c)) / 2;
            }
        // The named channel must lead by more than half: with others at 200, a sum of 300 still
        // fails.
        EXPECT_GT(strongest, others * 3 / 2) << back.code;
    }
}

// The stock edge lies a few pixels off under the stock: its right and bottom sides must
// show the edges of more than one card.
TEST_P(CardSetTest, StockEdgeShowsSeveralEdgesRightAndBelow)
{
    const TBitmap picture = library.holbild("00");
    // The middle of the left side lies on the outline, which gives the colour to look for.
    const TColor outline = picture.Pixel(0, picture.Height() / 2);
    int rightEdges = 0;
    int bottomEdges = 0;
    for (int d = 1; d <= 5; ++d) {
        // Steps inward from the last column and row, for width 54 over columns 53 to 49, and adds
        // one per pixel in the outline colour.
        rightEdges += picture.Pixel(picture.Width() - d, picture.Height() / 2) == outline;
        bottomEdges += picture.Pixel(picture.Width() / 2, picture.Height() - d) == outline;
    }
    EXPECT_GE(rightEdges, 2);
    EXPECT_GE(bottomEdges, 2);
}

TEST_P(CardSetTest, UnknownCodesAnswerNothing)
{
    // Covers empty, too short and too long codes, lower case, swapped order, and suits or values
    // that do not exist.
    for (const char* code : {"", "5E", "1F", "0", "000", "1e", "04", "11", "E1", "1EE"}) {
        SCOPED_TRACE(code);
        // holkarte takes 16-bit characters; these codes are plain ASCII, so widening each char is
        // enough.
        std::u16string text(code, code + std::char_traits<char>::length(code));
        EXPECT_EQ(library.holkarte(text.c_str()), nullptr);
        EXPECT_TRUE(library.holbild(code).Empty());
    }
    EXPECT_EQ(library.holkarte(nullptr), nullptr);
    EXPECT_EQ(library.holbild("1E").Width(), GetParam().width) << "still answers after unknown codes";
}

TEST_P(CardSetTest, RawPictureFollowsTheHeader)
{
    HolkarteBitmap* picture = library.holkarte(u"3A");
    // Stops here on null, because the lines below read through the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, GetParam().width);
    EXPECT_EQ(picture->height, GetParam().height);
    // A row takes at least three bytes per pixel and may be padded beyond that.
    EXPECT_GE(picture->stride, picture->width * 3);
    ASSERT_NE(picture->release, nullptr);
    // The caller has to give the picture back through its own release function.
    picture->release(picture);
}

TEST_P(CardSetTest, ExportsNothingButHolkarte)
{
    // The handle is there because SetUp has already asked for this set.
    TModuleHandle module = library.DH[static_cast<std::size_t>(GetParam().index)];
    EXPECT_NE(GetModuleExport(module, "holkarte"), nullptr);
    for (const char* inner : {"vort_picture", "vort_offsets_fit", "vort_release", "vort_index", "vort_code_index"})
        EXPECT_EQ(GetModuleExport(module, inner), nullptr) << inner;
}

INSTANTIATE_TEST_SUITE_P(Vort, CardSetTest, testing::ValuesIn(cardSets),
                         [](const testing::TestParamInfo<CardSet>& info) {
                             // Names the runs Vort1 to Vort3, one above the index.
                             return "Vort" + std::to_string(info.param.index + 1);
                         });

} // namespace
