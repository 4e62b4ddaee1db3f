// The card sets as the browser build loads them: a data file (header and packed pictures)
// whose holkarte answers from its bytes, refusing files that are not such a set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cardsets/cardindex.h"
#include "cardsets/holkarte.h"
#include "cardsets/vortdata.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes ReadBuilt(const std::string& name)
{
    std::ifstream file(std::string(LV_BINARY_DIR "/cardsets/") + name, std::ios::binary);
    return TBytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void PutU32(TBytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The data file cardgen writes for the browser build.
TBytes DataFile(const std::string& set, std::uint32_t width, std::uint32_t height)
{
    TBytes data{'L', 'V', 'K', 'A', 'R', 'T', 'E', '1', 0, 0, 0, 0, 0, 0, 0, 0};
    PutU32(data, 8, width);
    PutU32(data, 12, height);
    const TBytes packed = ReadBuilt(set + ".packed");
    data.insert(data.end(), packed.begin(), packed.end());
    return data;
}

THolkarte Bind(const TBytes& data, int slot)
{
    void* address = vort_data_holkarte(data.data(), data.size(), slot);
    THolkarte holkarte = nullptr;
    static_assert(sizeof holkarte == sizeof address);
    std::memcpy(&holkarte, &address, sizeof holkarte);
    return holkarte;
}

// The raw picture of code as the generator drew it.
TBytes RawPicture(const TBytes& raw, int index, int width, int height)
{
    const std::size_t bytes = 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return TBytes(raw.begin() + static_cast<std::ptrdiff_t>(bytes * static_cast<std::size_t>(index)),
                  raw.begin() + static_cast<std::ptrdiff_t>(bytes * static_cast<std::size_t>(index + 1)));
}

TBytes PictureOf(THolkarte holkarte, const char16_t* code)
{
    HolkarteBitmap* picture = holkarte(code);
    if (picture == nullptr)
        return {};
    TBytes pixels;
    for (int y = 0; y < picture->height; ++y) {
        const std::uint8_t* row = picture->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->stride);
        pixels.insert(pixels.end(), row, row + 3 * picture->width);
    }
    picture->release(picture);
    return pixels;
}

TEST(CardDataTest, EachSlotAnswersItsOwnSetsPictures)
{
    // Two sets loaded at once, as while the player switches: each answers with its own.
    const TBytes small = DataFile("Vort1", 54, 72);
    const TBytes large = DataFile("Vort2", 71, 96);
    const TBytes smallRaw = ReadBuilt("Vort1.pixels");
    const TBytes largeRaw = ReadBuilt("Vort2.pixels");
    const THolkarte first = Bind(small, 0);
    const THolkarte second = Bind(large, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (const char16_t* code : {u"1E", u"3A", u"42", u"00", u"02"}) {
        const int index = vort_code_index(code[0], code[1]);
        EXPECT_EQ(PictureOf(first, code), RawPicture(smallRaw, index, 54, 72));
        EXPECT_EQ(PictureOf(second, code), RawPicture(largeRaw, index, 71, 96));
    }
    EXPECT_EQ(first(u"5A"), nullptr);
    EXPECT_EQ(first(u"1e"), nullptr);
}

struct RefusedCase {
    const char* name;
    void (*spoil)(TBytes& data);
    int slot;
};

const RefusedCase refusedCases[] = {
    {"ForeignMagic", [](TBytes& d) { d[7] = '2'; }, 0},
    {"NoWidth", [](TBytes& d) { PutU32(d, 8, 0); }, 0},
    {"HugeHeight", [](TBytes& d) { PutU32(d, 12, 5000); }, 0},
    {"CutShort", [](TBytes& d) { d.pop_back(); }, 0},
    {"TrailingBytes", [](TBytes& d) { d.push_back(0); }, 0},
    {"HeaderOnly", [](TBytes& d) { d.resize(16); }, 0},
    {"PicturesOutOfOrder", [](TBytes& d) { PutU32(d, 16 + 4 * 3, 0xFFFF); }, 0},
    {"SlotBeyondTheLast", [](TBytes&) {}, VORT_DATA_SLOTS},
    {"NegativeSlot", [](TBytes&) {}, -1},
};

class CardDataRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(CardDataRefusedTest, IsNoCardSet)
{
    TBytes data = DataFile("Vort3", 62, 83);
    GetParam().spoil(data);
    EXPECT_EQ(Bind(data, GetParam().slot), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, CardDataRefusedTest, testing::ValuesIn(refusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CardDataTest, ABrokenPictureIsAnsweredWithNothing)
{
    // The offsets fit, but the steps of the first picture do not give its pixels: holkarte
    // answers nothing for it, and the program counts the set as missing.
    TBytes data = DataFile("Vort3", 62, 83);
    data[16 + 4 * (VORT_PICTURES + 1)] = 0x80; // a repeat before any pixel
    const THolkarte holkarte = Bind(data, 2);
    ASSERT_NE(holkarte, nullptr);
    EXPECT_EQ(holkarte(u"12"), nullptr);
    EXPECT_EQ(PictureOf(holkarte, u"13").size(), 3u * 62 * 83);
}

} // namespace
