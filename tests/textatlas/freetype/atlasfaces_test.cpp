// The glyph atlas against the FreeType engine it was drawn with: every face's metrics and
// glyphs, and what the atlas draws for what it does not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/utf8.h"
#include "table/rulestext.h"
#include "tests/support/pixels.h"
#include "tests/textatlas/textatlas.h"

namespace {

TFont FontOf(const TFaceKey& key)
{
    TFont font;
    font.Name = key.family;
    font.Height = key.pixelHeight;
    font.Style = (key.bold ? TFontStyles{fsBold} : 0) | (key.italic ? TFontStyles{fsItalic} : 0);
    font.Quality = key.mono ? TFontQuality::fqNonAntialiased : TFontQuality::fqDefault;
    return font;
}

TFont Arial(int height, TFontStyles style = 0)
{
    TFont font;
    font.Height = height;
    font.Style = style;
    return font;
}

testing::AssertionResult SameGlyph(const TGlyph& a, const TGlyph& b)
{
    if (a.Advance == b.Advance && a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
        && a.Coverage == b.Coverage)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "advance " << a.Advance << " / " << b.Advance << ", box " << a.Left << ","
                                       << a.Top << " " << a.Width << "x" << a.Height << " / " << b.Left << "," << b.Top
                                       << " " << b.Width << "x" << b.Height;
}

// Every character the rules text and the program's texts can hold: Windows-1252 from the space on.
std::u32string Windows1252Text()
{
    std::vector<std::uint8_t> bytes;
    for (int b = 0x20; b <= 0xFF; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    return DecodeUtf8(Cp1252ToUtf8(bytes));
}

constexpr char32_t kNoCharacter = 0xFFFF;

TBitmap Drawn(const std::string& text, const TFont& font, TFaceSource source)
{
    TFaceSourceOverride drawnBy(source);
    TBitmap bitmap;
    bitmap.SetSize(400, 80);
    TCanvas& c = bitmap.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 400, 80});
    c.Font = font;
    c.Font.Color = clBlack;
    c.TextOut(4, 4, text);
    c.Font.Orientation = 900;
    c.TextOut(360, 76, text);
    return bitmap;
}

TEST(AtlasFaces, HoldEveryCharacterOfTheirTextsAsFreeTypeDrawsIt)
{
    TGlyphAtlas& atlas = BuildAtlas();
    ASSERT_GT(atlas.FaceCount(), 0u);
    const std::u32string windows1252 = Windows1252Text();
    for (std::size_t i = 0; i < atlas.FaceCount(); ++i) {
        const TFont font = FontOf(atlas.FaceKey(i));
        const std::string face = std::to_string(font.Height) + " px, style " + std::to_string(font.Style)
                                 + (atlas.FaceKey(i).mono ? ", crisp" : "");
        ASSERT_TRUE(atlas.Holds(font)) << face;
        TFontFace& drawn = *atlas.Find(font);
        TFontFace& freeType = *EngineFontFace(font);
        EXPECT_EQ(drawn.FamilyName(), freeType.FamilyName()) << face;
        EXPECT_EQ(drawn.Monochrome(), freeType.Monochrome()) << face;
        const TFontMetrics& a = drawn.Metrics();
        const TFontMetrics& b = freeType.Metrics();
        EXPECT_EQ(std::vector({a.Ascent, a.Descent, a.UnderlineTop, a.UnderlineThickness, a.StrikeOutTop,
                               a.StrikeOutThickness}),
                  std::vector({b.Ascent, b.Descent, b.UnderlineTop, b.UnderlineThickness, b.StrikeOutTop,
                               b.StrikeOutThickness}))
            << face;
        // The splash's name is the only text in its size.
        const std::u32string text = atlas.Partial(i) ? U"Lorvanta" : windows1252;
        for (char32_t c : text + kNoCharacter)
            EXPECT_TRUE(SameGlyph(drawn.Glyph(c), freeType.Glyph(c))) << face << ", U+" << std::hex << unsigned(c);
    }
}

// A character the atlas does not hold is drawn as the face's missing glyph: the box FreeType
// draws for one that the font's file lacks, also where the file has it.
TEST(AtlasFaces, DrawCharactersTheyDoNotHoldAsFreeTypeDrawsOnesItsFontLacks)
{
    const TFont font = Arial(17);
    TFontFace& freeType = *EngineFontFace(font);
    const char32_t lackedByTheFont = 0x4E00;
    ASSERT_TRUE(SameGlyph(freeType.Glyph(lackedByTheFont), freeType.Glyph(kNoCharacter)));
    EXPECT_TRUE(SameBitmaps(Drawn("A\u4E00\u00C4\u0416z", font, AtlasFace),
                            Drawn("A\u4E00\u00C4\uFFFFz", font, EngineFontFace)));
    EXPECT_FALSE(SameGlyph(freeType.Glyph(0x0416), freeType.Glyph(kNoCharacter))) << "the font has it";
}

struct TSubstitute {
    const char* name;
    TFont asked;
    TFont drawnAs; // by FreeType, pixel for pixel
};

TFont Family(const char* name, TFont font)
{
    font.Name = name;
    return font;
}

TFont Crisp(TFont font)
{
    font.Quality = TFontQuality::fqNonAntialiased;
    return font;
}

void PrintTo(const TSubstitute& s, std::ostream* os) { *os << s.name; }

class AtlasSubstitutes : public testing::TestWithParam<TSubstitute> {};

TEST_P(AtlasSubstitutes, DrawTheNearestFaceTheAtlasHolds)
{
    const TSubstitute& s = GetParam();
    EXPECT_FALSE(BuildAtlas().Holds(s.asked));
    EXPECT_TRUE(
        SameBitmaps(Drawn("Kreuz & Pik 104", s.asked, AtlasFace), Drawn("Kreuz & Pik 104", s.drawnAs, EngineFontFace)));
}

INSTANTIATE_TEST_SUITE_P(
    AtlasFaces, AtlasSubstitutes,
    testing::Values(TSubstitute{"TheSmallerOfTwoNearSizes", Arial(18), Arial(17)},
                    TSubstitute{"TheNearestSize", Arial(24, fsBold), Arial(21, fsBold)},
                    // Not the splash's face: it holds only the letters of the name.
                    TSubstitute{"ASizeAboveAllButThePartialFace", Arial(50), Arial(20)},
                    TSubstitute{"TheStyleBeforeTheSize", Arial(20, fsBold | fsItalic), Arial(13, fsBold | fsItalic)},
                    TSubstitute{"TheDefaultFamilyForAnother", Family("Courier New", Arial(19)), Arial(19)}),
    [](const testing::TestParamInfo<TSubstitute>& info) { return info.param.name; });

// Two colours, as asked, where the atlas holds the size smooth only: black where FreeType's
// smooth glyph covers at least half of the pixel (128 or darker, blended on white).
TEST(AtlasFaces, DrawACrispFaceTheyLackFromTheSmoothOneInTwoColours)
{
    const TFont crisp = Crisp(Arial(15));
    ASSERT_FALSE(BuildAtlas().Holds(crisp));
    EXPECT_TRUE(BuildAtlas().Find(crisp)->Monochrome());
    TBitmap expected = Drawn("Kreuz & Pik 104", Arial(15), EngineFontFace);
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            expected.SetPixel(x, y, (expected.Pixel(x, y) & 0xFF) <= 128 ? clBlack : clWhite);
    EXPECT_TRUE(SameBitmaps(Drawn("Kreuz & Pik 104", crisp, AtlasFace), expected));
}

TEST(GlyphAtlas, AnAtlasDamagedAnywhereHoldsNoFaces)
{
    const std::span<const std::uint8_t> built = EmbeddedGlyphAtlas();
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < 400; ++n)
        cuts.push_back(n);
    for (std::size_t n = 400; n < built.size(); n += built.size() / 500)
        cuts.push_back(n);
    for (std::size_t n : cuts)
        EXPECT_EQ(TGlyphAtlas(built.first(n)).Find(Arial(17)), nullptr) << "cut at " << n;

    std::vector<std::uint8_t> otherVersion(built.begin(), built.end());
    ++otherVersion[4];
    EXPECT_EQ(TGlyphAtlas(otherVersion).FaceCount(), 0u);

    // The first face's first glyph a pixel wider: its coverage no longer adds up.
    TGlyphAtlas whole(built);
    ASSERT_GT(whole.FaceCount(), 0u);
    const std::size_t names =
        2 + whole.FaceKey(0).family.size() + whole.Find(FontOf(whole.FaceKey(0)))->FamilyName().size();
    const std::size_t firstWidth = 8 + names + 3 + 12 + 2 + 8;
    std::vector<std::uint8_t> wider(built.begin(), built.end());
    ++wider[firstWidth];
    EXPECT_EQ(TGlyphAtlas(wider).FaceCount(), 0u);
}

} // namespace
