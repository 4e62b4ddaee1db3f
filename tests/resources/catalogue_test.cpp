// The embedded resources against the catalogue: every entry present, of its format, with
// the sizes, rates, lengths and hot spots the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/cursorfile.h"
#include "resources/resources.h"
#include "tests/resources/fileviews.h"

using namespace fileviews;

namespace {

// The catalogue drives the tests: each row names one embedded resource and its kind, and the
// parameterised test runs once per row, fetching the bytes, checking the fixed size where one is
// given and passing them to the checker for that kind. The checkers read the headers through the
// fileviews readers, and the bitmap and cursor ones also run the game's own loader on the same
// bytes, so the two can be compared. Separate tests compare the catalogue with the full list of
// embedded entries and exercise lookup by name.
enum class TKind { Wave, Bitmap, Cursor, AnimatedCursor, Text, Icon };

// Rows are filled by position, so a new field belongs at the end, or every initialiser below must
// change. Fields left out stay 0, which a checker reads as absent or does not look at.
struct TRow {
    const char* Type;
    const char* Name;
    TKind Kind;
    int Width = 0, Height = 0, Bits = 0; // pictures and pointers
    int Rate = 0, Samples = 0;           // sounds
    // 0 means that no size is fixed here: bitmaps have theirs computed in CheckBitmap, and the
    // icon is checked entry by entry.
    int Bytes = 0;                       // whole resource, where the catalogue fixes it
    int HotX = 0, HotY = 0, Frames = 0;  // pointers
    int TrailingChunkBytes = 0;          // sounds: data of a chunk after the samples
};

// The byte count is written out rather than computed, so it cross-checks the sample count: BLUB
// has 44 header bytes + 1252 * 2 = 2548. FAIL adds a trailing chunk: 44 + 5136 * 2 + 8 + 32 =
// 10356.
TRow Wave(const char* name, int rate, int samples, int bytes, int trailing = 0)
{
    return {"WAVE", name, TKind::Wave, 0, 0, 16, rate, samples, bytes, 0, 0, 0, trailing};
}
TRow Bitmap(const char* name, int width, int height, int bits = 24)
{
    return {"BITMAP", name, TKind::Bitmap, width, height, bits};
}
// 4286 bytes are 22 of directory, 40 of bitmap header, 32 * 32 * 4 = 4096 of pixels and 32 * 4 =
// 128 of mask.
TRow Pointer(const char* name) { return {"CURSOR", name, TKind::Cursor, 32, 32, 32, 0, 0, 4286, 0, 7, 1}; }

// Type and name are spelt as stored, because the set comparison below is case-sensitive. Together
// they also form the test name, so each pair must be unique and made of letters, digits or
// underscores.
const TRow kCatalogue[] = {
    Wave("BLUB", 22050, 1252, 2548),
    Wave("ENDE", 11025, 14581, 29206),
    Wave("FAIL", 22050, 5136, 10356, 32),
    Wave("KARTE", 17100, 706, 1456),
    Wave("NO", 11025, 2321, 4686),
    Wave("OK", 17100, 1610, 3264),
    Wave("RAUS", 11025, 3255, 6554),
    Wave("ROLLO", 44100, 282112, 564268),
    Wave("TASTE", 11025, 353, 750),
    Wave("ZSCH", 8000, 1095, 2234),
    Bitmap("HBO", 46, 23),
    Bitmap("HBU", 46, 23),
    Bitmap("HRO", 46, 23),
    Bitmap("HRU", 46, 23),
    Bitmap("HGO", 46, 23),
    Bitmap("HGU", 46, 23),
    Bitmap("RA1", 56, 48),
    Bitmap("RA2", 73, 54),
    Bitmap("RA3", 64, 46),
    Bitmap("HIG", 80, 80, 8),
    Bitmap("LOGO", 269, 52),
    Bitmap("HERZ", 48, 48),
    Bitmap("KANTE", 71, 96),
    Bitmap("PFEIL", 22, 25),
    Bitmap("PFNO", 25, 29),
    Bitmap("STERN", 40, 40),
    Bitmap("STOPP", 31, 31),
    Bitmap("GRAU", 31, 31),
    Bitmap("TONO", 46, 23),
    Bitmap("TONU", 46, 23),
    Bitmap("TONOL", 46, 23),
    Bitmap("TONUL", 46, 23),
    Bitmap("M1O", 46, 23),
    Bitmap("M1U", 46, 23),
    Bitmap("MMO", 46, 23),
    Bitmap("MMU", 46, 23),
    Bitmap("KARTUMO", 46, 23),
    Bitmap("KARTUMU", 46, 23),
    Bitmap("FARBEO", 46, 23),
    Bitmap("FARBEU", 46, 23),
    Bitmap("EINO", 46, 23),
    Bitmap("EINU", 46, 23),
    Bitmap("TONBO", 46, 23),
    Bitmap("TONBU", 46, 23),
    Bitmap("HIGKO", 46, 23),
    Bitmap("MINIO", 23, 23),
    Bitmap("MINIU", 23, 23),
    Bitmap("AUSO", 23, 23),
    Bitmap("AUSU", 23, 23),
    Bitmap("LACHEN", 150, 150),
    Bitmap("INFO", 335, 185),
    Pointer("YELLOW"),
    Pointer("RED"),
    Pointer("BLUE"),
    Pointer("GREEN"),
    Pointer("BROWN"),
    {"RCDATA", "ANI", TKind::AnimatedCursor, 32, 32, 32, 0, 0, 51596, 16, 10, 12},
    {"RCDATA", "TXT", TKind::Text, 0, 0, 0, 0, 0, 785},
    {"ICON", "MAINICON", TKind::Icon},
};

TBytes Bytes(const TRow& row) { return KeptResource(row.Type, row.Name); }

TEST(Catalogue, EmbedsExactlyTheCataloguedResources)
{
    // Comparing sets makes the order of entries irrelevant, while a resource missing from either
    // side fails the test.
    std::set<std::pair<std::string, std::string>> expected, embedded;
    for (const TRow& row : kCatalogue)
        expected.insert({row.Type, row.Name});
    for (const TResourceEntry& entry : ResourceEntries())
        embedded.insert({std::string(entry.Type), std::string(entry.Name)});
    EXPECT_EQ(embedded, expected);
}

class CatalogueRow : public testing::TestWithParam<TRow> {};

// The checkers return void because the ASSERT macros leave the function with a plain return. They
// end only the checker, not the calling test.
void CheckWave(const TRow& row, TBytes bytes)
{
    auto wave = ReadWave(bytes);
    ASSERT_TRUE(wave);
    // A RIFF size leaves out the tag and the size field itself: 742 for the 750 bytes of TASTE.
    EXPECT_EQ(wave->RiffSize, bytes.size() - 8);
    EXPECT_EQ(wave->Format, 1u);
    EXPECT_EQ(wave->Channels, 1u);
    EXPECT_EQ(wave->Bits, 16u);
    EXPECT_EQ(wave->Rate, static_cast<std::uint32_t>(row.Rate));
    // Mono at 16 bits is two bytes per sample, so 11025 Hz gives 22050 bytes per second.
    EXPECT_EQ(wave->ByteRate, static_cast<std::uint32_t>(row.Rate * 2));
    EXPECT_EQ(wave->DataBytes, static_cast<std::uint32_t>(row.Samples * 2));
    if (row.TrailingChunkBytes == 0) {
        EXPECT_TRUE(wave->After.empty());
    } else {
        // The remainder must be exactly one chunk, an 8-byte header and its data: 40 bytes for
        // FAIL. The size must match before the field at offset 4 is read.
        ASSERT_EQ(wave->After.size(), static_cast<std::size_t>(8 + row.TrailingChunkBytes));
        EXPECT_EQ(U32(wave->After, 4), static_cast<std::uint32_t>(row.TrailingChunkBytes));
    }
}

void CheckBitmap(const TRow& row, TBytes bytes)
{
    auto bmp = ReadBmp(bytes);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->Width, row.Width);
    EXPECT_EQ(bmp->Height, row.Height);
    EXPECT_EQ(bmp->Bits, row.Bits);
    EXPECT_EQ(bmp->Compression, 0u);
    // Only 8-bit pictures carry a palette, of 256 four-byte entries. HIG is thus 54 + 1024 + 80 *
    // 80 = 7478 bytes, and a 46 x 23 picture at 24 bits is 54 + 140 * 23 = 3274, with no gap or
    // tail allowed.
    const std::size_t palette = row.Bits == 8 ? 256 * 4 : 0;
    EXPECT_EQ(bytes.size(), 54 + palette + bmp->RowBytes() * row.Height);
    EXPECT_EQ(bmp->FileSize, bytes.size());

    TBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromBMP(bytes));
    EXPECT_EQ(loaded.Width(), row.Width);
    EXPECT_EQ(loaded.Height(), row.Height);
    // The bottom-left pixel is the first one stored in a bottom-up file, so a loader that mixed up
    // the row order would read it from the wrong end.
    EXPECT_EQ(loaded.Pixel(0, row.Height - 1), bmp->Pixel(0, row.Height - 1));
}

void CheckCursor(const TRow& row, TBytes bytes)
{
    auto cur = ReadCur(bytes);
    ASSERT_TRUE(cur);
    EXPECT_EQ(cur->Type, 2u);
    EXPECT_EQ(cur->Count, 1u);
    EXPECT_EQ(cur->Width, row.Width);
    EXPECT_EQ(cur->Height, row.Height);
    EXPECT_EQ(cur->HotX, row.HotX);
    EXPECT_EQ(cur->HotY, row.HotY);
    EXPECT_EQ(cur->Bits, 32);
    // The single image must reach exactly to the end of the file.
    EXPECT_EQ(cur->ImageAt + cur->ImageBytes, bytes.size());

    auto image = ParseCursorFile(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, row.Width);
    EXPECT_EQ(image->HotX, row.HotX);
    EXPECT_EQ(image->HotY, row.HotY);
    // Half-transparent pixels count towards neither total. Of the 1024 pixels, the limits ask for
    // a visible shape on a mostly clear ground.
    int opaque = 0, clear = 0;
    for (std::uint32_t p : image->Argb) {
        opaque += (p >> 24) == 255;
        clear += (p >> 24) == 0;
    }
    EXPECT_GT(opaque, 60);
    EXPECT_GT(clear, 600);
}

// The offsets are fixed by the expected layout: the RIFF header ends at 12, the anih data runs
// from 20 to 56, and the first icon chunk starts at 68.
void CheckAnimatedCursor(const TRow& row, TBytes bytes)
{
    ASSERT_TRUE(Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "ACON"));
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    ASSERT_TRUE(Tag(bytes, 12, "anih"));
    EXPECT_EQ(U32(bytes, 16), 36u);
    const std::uint32_t header[9] = {36, 12, 12, 32, 32, 32, 1, 2, 1};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(U32(bytes, 20 + 4 * i), header[i]) << "anih field " << i;
    ASSERT_TRUE(Tag(bytes, 56, "LIST") && Tag(bytes, 64, "fram"));
    EXPECT_EQ(U32(bytes, 60), bytes.size() - 64);
    // Each frame takes 8 + 4286 = 4294 bytes, so twelve frames end at 68 + 12 * 4294 = 51596, the
    // size in the catalogue. A wrong frame stops the check, since every later offset depends on
    // it.
    std::size_t at = 68;
    for (int frame = 0; frame < row.Frames; ++frame) {
        ASSERT_TRUE(Tag(bytes, at, "icon")) << "frame " << frame;
        ASSERT_EQ(U32(bytes, at + 4), 4286u);
        auto cur = ReadCur(bytes.subspan(at + 8, 4286));
        ASSERT_TRUE(cur);
        EXPECT_EQ(cur->HotX, row.HotX);
        EXPECT_EQ(cur->HotY, row.HotY);
        at += 8 + 4286;
    }
    EXPECT_EQ(at, bytes.size()); // no rate or sequence table follows
}

void CheckIcon(TBytes bytes)
{
    // The 6-byte header and four 16-byte entries, 70 bytes in all, must be there before the fields
    // are read.
    ASSERT_GE(bytes.size(), 6u + 4 * 16);
    EXPECT_EQ(U16(bytes, 2), 1u);
    ASSERT_EQ(U16(bytes, 4), 4u);
    const int sides[] = {256, 48, 32, 16};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(sides[i]);
        const std::size_t entry = 6 + 16 * i;
        // One byte cannot hold 256, so that side is stored as 0, which the remainder yields; 48
        // stays 48.
        EXPECT_EQ(bytes[entry], sides[i] % 256);
        EXPECT_EQ(bytes[entry + 1], sides[i] % 256);
        EXPECT_EQ(U16(bytes, entry + 6), 32u);
        const std::uint32_t size = U32(bytes, entry + 8), at = U32(bytes, entry + 12);
        ASSERT_LE(std::size_t{at} + size, bytes.size());
        if (sides[i] == 256) {
            const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            EXPECT_TRUE(std::equal(std::begin(png), std::end(png), bytes.begin() + at));
        } else {
            EXPECT_EQ(U32(bytes, at), 40u);
            EXPECT_EQ(U32(bytes, at + 4), static_cast<std::uint32_t>(sides[i]));
            // The stored height counts the colour rows and the mask rows, so a side of 16 is
            // stored as 32.
            EXPECT_EQ(U32(bytes, at + 8), static_cast<std::uint32_t>(2 * sides[i]));
            EXPECT_EQ(U16(bytes, at + 14), 32u);
            // Mask rows hold one bit per pixel, padded to four bytes. For side 48 that is 79 / 32
            // * 4 = 8 bytes, and the image is 40 + 9216 + 8 * 48 = 9640.
            const std::uint32_t maskRow = (sides[i] + 31) / 32 * 4;
            EXPECT_EQ(size, 40 + sides[i] * sides[i] * 4 + maskRow * sides[i]);
        }
    }
}

TEST_P(CatalogueRow, MatchesTheEmbeddedFile)
{
    const TRow& row = GetParam();
    TBytes bytes = Bytes(row);
    // Stops here on a missing resource, because the checkers below index into the bytes.
    ASSERT_FALSE(bytes.empty());
    if (row.Bytes != 0) {
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(row.Bytes));
    }
    switch (row.Kind) {
    case TKind::Wave: CheckWave(row, bytes); break;
    case TKind::Bitmap: CheckBitmap(row, bytes); break;
    case TKind::Cursor: CheckCursor(row, bytes); break;
    case TKind::AnimatedCursor: CheckAnimatedCursor(row, bytes); break;
    case TKind::Icon: CheckIcon(bytes); break;
    case TKind::Text: break; // its content: rulestext_test.cpp
    }
}

// The generator names each case after its resource, such as WAVE_BLUB, so a failure points to the
// row and not to an index.
INSTANTIATE_TEST_SUITE_P(Resources, CatalogueRow, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<TRow>& info) {
                             return std::string(info.param.Type) + "_" + info.param.Name;
                         });

// The first pair is the spelling asked for, the second the one in the catalogue.
struct TLookup {
    const char* Type;
    const char* Name;
    const char* StoredType;
    const char* StoredName;
};

TEST(Lookup, IgnoresCaseOfTypeAndName)
{
    const TLookup cases[] = {
        {"WAVE", "Taste", "WAVE", "TASTE"},       {"WAVE", "taste", "WAVE", "TASTE"},
        {"wave", "TASTE", "WAVE", "TASTE"},       {"CURSOR", "yellow", "CURSOR", "YELLOW"},
        {"Cursor", "YELLOW", "CURSOR", "YELLOW"}, {"bitmap", "ra1", "BITMAP", "RA1"},
        {"rcdata", "ani", "RCDATA", "ANI"},       {"RcData", "Txt", "RCDATA", "TXT"},
        {"icon", "MainIcon", "ICON", "MAINICON"},
    };
    for (const TLookup& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Name);
        auto found = FindResource(c.Type, c.Name);
        auto stored = FindResource(c.StoredType, c.StoredName);
        // Without this, two failed lookups would compare equal and the case would pass.
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(found, stored);
    }
}

TEST(Lookup, AnswersEmptyForWhatIsNotThere)
{
    // TAST and TASTEN stand on either side of the stored TASTE, so a comparison that stops at the
    // shorter length would be caught.
    const std::pair<const char*, const char*> cases[] = {
        {"WAVE", "YELLOW"},                    // a name of another type
        {"BITMAP", "TASTE"}, {"WAVE", "TAST"}, // a prefix
        {"WAVE", "TASTEN"},                    // longer
        {"WAVE", ""},        {"", "TASTE"},    {"SOUND", "TASTE"},
    };
    for (auto [type, name] : cases)
        EXPECT_TRUE(FindResource(type, name).empty()) << type << " " << name;
}

} // namespace
