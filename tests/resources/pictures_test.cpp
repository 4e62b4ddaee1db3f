// What the table and the buttons rely on in the pictures: the transparent colour at the
// bottom-left pixel (and in the corners of button faces), never inside a motif, and the
// background tile's greys and seamless repetition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "resources/resources.h"
#include "tests/resources/fileviews.h"

using namespace fileviews;

namespace {

TBmp Load(const char* name)
{
    auto bmp = ReadBmp(KeptResource("BITMAP", name));
    EXPECT_TRUE(bmp) << name;
    return bmp.value_or(TBmp{});
}

// Pixels of the key colour that no 4-connected path of key pixels joins to the border:
// key colour enclosed by the motif, which would show the table through it.
int EnclosedKeyPixels(const TBmp& bmp, TColor key)
{
    const int w = bmp.Width, h = bmp.Height;
    std::vector<char> reached(static_cast<std::size_t>(w) * h, 0);
    std::deque<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        char& seen = reached[static_cast<std::size_t>(y) * w + x];
        if (!seen && bmp.Pixel(x, y) == key) {
            seen = 1;
            queue.emplace_back(x, y);
        }
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += bmp.Pixel(x, y) == key && !reached[static_cast<std::size_t>(y) * w + x];
    return enclosed;
}

int PixelsOtherThan(const TBmp& bmp, TColor key)
{
    int n = 0;
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x)
            n += bmp.Pixel(x, y) != key;
    return n;
}

struct TKeyed {
    const char* Name;
    TColor Key;
};

TEST(Pictures, TransparentOnesCarryTheirColourAtTheBottomLeftOnly)
{
    const TKeyed cases[] = {
        {"HERZ", clYellow}, {"KANTE", RGB(0, 128, 0)}, {"PFEIL", clBlack}, {"PFNO", clBlack},
        {"STERN", clRed},   {"STOPP", clYellow},       {"GRAU", clYellow}, {"LACHEN", RGB(0x80, 0x40, 0)},
        {"RA1", clWhite},   {"RA2", clWhite},          {"RA3", clWhite},
    };
    for (const TKeyed& c : cases) {
        SCOPED_TRACE(c.Name);
        TBmp bmp = Load(c.Name);
        ASSERT_GT(bmp.Width, 0);
        EXPECT_EQ(bmp.Pixel(0, bmp.Height - 1), c.Key);
        EXPECT_EQ(EnclosedKeyPixels(bmp, c.Key), 0);
        EXPECT_GT(PixelsOtherThan(bmp, c.Key), bmp.Width + bmp.Height); // the motif is there
    }
}

TEST(Pictures, ButtonFacesKeepTheirGroundInEveryCorner)
{
    const TKeyed cases[] = {
        {"HBO", 0xDFDFDF},     {"HBU", 0xDFDFDF},     {"HRO", 0xDFDFDF},    {"HRU", 0xDFDFDF},    {"HGO", 0xDFDFDF},
        {"HGU", 0xDFDFDF},     {"HIGKO", 0xDFDFDF},   {"TONO", 0xD6D6D6},   {"TONU", 0xD6D6D6},   {"TONOL", 0xD6D6D6},
        {"TONUL", 0xD6D6D6},   {"M1O", 0xD6D6D6},     {"M1U", 0xD6D6D6},    {"MMO", 0xD6D6D6},    {"MMU", 0xD6D6D6},
        {"KARTUMO", 0xD6D6D6}, {"KARTUMU", 0xD6D6D6}, {"FARBEO", 0xD6D6D6}, {"FARBEU", 0xD6D6D6}, {"EINO", 0xD6D6D6},
        {"EINU", 0xD6D6D6},    {"TONBO", 0xD6D6D6},   {"TONBU", 0xD6D6D6},  {"MINIO", 0xD6D6D6},  {"MINIU", 0xD6D6D6},
        {"AUSO", 0xD6D6D6},    {"AUSU", 0xD6D6D6},
    };
    for (const TKeyed& c : cases) {
        SCOPED_TRACE(c.Name);
        TBmp bmp = Load(c.Name);
        ASSERT_EQ(bmp.Height, 23);
        // Each 23 x 23 face: the enabled one on the left, the disabled one beside it.
        for (int left = 0; left < bmp.Width; left += 23) {
            EXPECT_EQ(bmp.Pixel(left, 0), c.Key);
            EXPECT_EQ(bmp.Pixel(left + 22, 0), c.Key);
            EXPECT_EQ(bmp.Pixel(left, 22), c.Key);
            EXPECT_EQ(bmp.Pixel(left + 22, 22), c.Key);
        }
        EXPECT_EQ(EnclosedKeyPixels(bmp, c.Key), 0);
    }
}

TEST(Pictures, ArrowBesideTheStockIsRecolouredFromItsOutline)
{
    // The table flood-fills the arrow's colour from (1, 12): that pixel is the white outline.
    TBmp bmp = Load("PFEIL");
    EXPECT_EQ(bmp.Pixel(1, 12), clWhite);
}

TEST(Pictures, StockEdgeHasGreenCornersAndAWhiteFace)
{
    TBmp bmp = Load("KANTE");
    const TColor green = RGB(0, 128, 0);
    EXPECT_EQ(bmp.Pixel(0, 0), green);
    EXPECT_EQ(bmp.Pixel(70, 0), green);
    EXPECT_EQ(bmp.Pixel(0, 95), green);
    EXPECT_EQ(bmp.Pixel(70, 95), green);
    EXPECT_EQ(bmp.Pixel(35, 48), clWhite);
}

TEST(Pictures, ColumnFramesAreGreyOutlinesOpenAtTheBottom)
{
    for (const char* name : {"RA1", "RA2", "RA3"}) {
        SCOPED_TRACE(name);
        TBmp bmp = Load(name);
        const TColor top = bmp.Pixel(bmp.Width / 2, 0);
        EXPECT_NE(top, clWhite);
        EXPECT_EQ(GetRValue(top), GetGValue(top));
        EXPECT_EQ(GetGValue(top), GetBValue(top));
        for (int x = 0; x < bmp.Width; ++x)
            EXPECT_EQ(bmp.Pixel(x, bmp.Height - 1), clWhite) << "bottom row, x " << x;
        EXPECT_EQ(bmp.Pixel(bmp.Width / 2, bmp.Height / 2), clWhite);
    }
}

TEST(BackgroundTile, IsEightBitGreysWithin121To194)
{
    TBmp bmp = Load("HIG");
    ASSERT_EQ(bmp.Bits, 8);
    int darkest = 255, lightest = 0;
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
            TColor c = bmp.Pixel(x, y);
            ASSERT_EQ(GetRValue(c), GetGValue(c));
            ASSERT_EQ(GetGValue(c), GetBValue(c));
            darkest = std::min(darkest, GetRValue(c));
            lightest = std::max(lightest, GetRValue(c));
        }
    EXPECT_GE(darkest, 121);
    EXPECT_LE(lightest, 194);
    EXPECT_GT(lightest - darkest, 40); // a texture, not a flat grey
}

// Mean grey difference between column (or row) a and b.
double MeanDifference(const TBmp& bmp, bool columns, int a, int b)
{
    double sum = 0;
    const int n = columns ? bmp.Height : bmp.Width;
    for (int i = 0; i < n; ++i) {
        TColor p = columns ? bmp.Pixel(a, i) : bmp.Pixel(i, a);
        TColor q = columns ? bmp.Pixel(b, i) : bmp.Pixel(i, b);
        sum += std::abs(GetRValue(p) - GetRValue(q));
    }
    return sum / n;
}

TEST(BackgroundTile, RepeatsWithoutSeams)
{
    TBmp bmp = Load("HIG");
    ASSERT_EQ(bmp.Width, 80);
    for (bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "left and right columns" : "top and bottom rows");
        // Neighbours inside the tile differ by some amount; the neighbours across the seam
        // (the last line, then the first of the next tile) must not differ more than that.
        double inside = 0;
        for (int i = 0; i + 1 < 80; ++i)
            inside += MeanDifference(bmp, columns, i, i + 1);
        inside /= 79;
        const double seam = MeanDifference(bmp, columns, 79, 0);
        EXPECT_LE(seam, inside * 1.5);
        EXPECT_LT(inside, MeanDifference(bmp, columns, 0, 40)); // lines far apart are unlike
    }
}

} // namespace
