// Text: font look-up, extents, upright and rotated drawing, quality, DrawText.
#include <set>

#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "tests/graphics/pixelcheck.h"

namespace {

TFont Arial(int height, TFontQuality quality = TFontQuality::fqDefault)
{
    TFont f;
    f.Name = "Arial";
    f.Height = height;
    f.Quality = quality;
    return f;
}

// The set keeps one entry for each distinct colour, so its size tells two-colour drawing from
// smoothed drawing.
std::set<TColor> ColoursIn(const TBitmap& bmp)
{
    std::set<TColor> colours;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            colours.insert(bmp.Pixel(x, y));
        }
    }
    return colours;
}

// With white as the colour this counts the ink on a fresh canvas.
int CountNot(const TBitmap& bmp, TColor colour)
{
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            n += bmp.Pixel(x, y) != colour;
        }
    }
    return n;
}

// A canvas with a monochrome Arial on white: every pixel is exactly white or black.
struct MonoText {
    explicit MonoText(int w = 120, int h = 40) : bmp(w, h)
    {
        bmp.Canvas().Font = Arial(17, TFontQuality::fqNonAntialiased);
        // With a clear brush, TextOut leaves the ground of its cell alone, so every pixel that is
        // not white belongs to the text. Tests that need a filled cell set a solid brush
        // themselves.
        bmp.Canvas().Brush.Style = TBrushStyle::bsClear;
    }
    TCanvas& c() { return bmp.Canvas(); }
    TBitmap bmp;
};

// The family the system reports for Arial: fontconfig names the face it maps Arial to; on
// Windows (under Wine) a font replacement makes Liberation Sans answer to "Arial" itself.
#ifdef _WIN32
constexpr const char* kArialFamily = "Arial";
#else
constexpr const char* kArialFamily = "Liberation Sans";
#endif

TEST(FontTest, ArialResolvesToLiberationSans)
{
    // Regular, bold, italic and bold italic are looked up separately, and each must lead to the
    // same family instead of falling back to another one.
    for (TFontStyles style : {0u, unsigned(fsBold), unsigned(fsItalic), unsigned(fsBold | fsItalic)}) {
        TFont f = Arial(17);
        f.Style = style;
        TFontFace* face = FindFontFace(f);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->FamilyName(), kArialFamily) << "style " << style;
    }
}

TEST(FontTest, PointsAtAPixelDensity)
{
    TFont f;
    f.SetSize(44, 96);
    EXPECT_EQ(f.Height, 59); // 44 * 96 / 72 = 58.67
    // The rounded height must convert back to the same point size: 59 * 72 / 96 = 44.25, which
    // rounds to 44.
    EXPECT_EQ(f.Size(96), 44);
    f.SetSize(15, 120);
    // 15 * 120 / 72 is exactly 25, so this case checks the density without any rounding.
    EXPECT_EQ(f.Height, 25);
}

TEST(TextExtentTest, ArialSeventeenPixels)
{
    // Measuring needs a canvas but draws nothing, so a single pixel is enough.
    TBitmap bmp(1, 1);
    TCanvas& c = bmp.Canvas();
    c.Font = Arial(17);
    const TSize weiter = c.TextExtent("Weiter");
    // The cell is taller than the font's Height of 17, so code that stacks lines has to use the
    // measured height and not Font.Height.
    EXPECT_GE(weiter.cy, 19);
    EXPECT_LE(weiter.cy, 20);
    EXPECT_GT(weiter.cx, 30);
    EXPECT_LT(weiter.cx, 60);
    // The height is that of the face, whatever the letters.
    for (const char* s : {"", "a", "Wg", "\xC3\x84pfel", "Beenden"}) {
        // The empty string counts too: an empty line is as tall as any other.
        EXPECT_EQ(c.TextExtent(s).cy, weiter.cy) << s;
    }
    // Whole-pixel advances without kerning: widths add up.
    EXPECT_EQ(c.TextWidth("WeiterStart"), c.TextWidth("Weiter") + c.TextWidth("Start"));
    EXPECT_GT(c.TextWidth("Weiter Weiter"), c.TextWidth("Weiter"));
    // Changing the font through the canvas has to affect the next measurement, without the font
    // being assigned again.
    c.Font.Style = fsBold;
    EXPECT_GT(c.TextWidth("Weiter"), weiter.cx);
}

TEST(TextOutTest, InkStaysInsideTheCell)
{
    MonoText t;
    t.c().TextOut(5, 7, "HEH");
    const TSize cell = t.c().TextExtent("HEH");
    int inside = 0;
    for (int y = 0; y < t.bmp.Height(); ++y) {
        for (int x = 0; x < t.bmp.Width(); ++x) {
            if (t.bmp.Pixel(x, y) != clWhite) {
                // The cell is half-open like a rectangle: TextOut's position is its top left
                // pixel, and column 5 + cx and row 7 + cy are already outside.
                const bool in = x >= 5 && x < 5 + cell.cx && y >= 7 && y < 7 + cell.cy;
                EXPECT_TRUE(in) << "ink outside the cell at (" << x << ", " << y << ")";
                inside += in;
            }
        }
    }
    // Makes sure that text was drawn at all; the loop finds no fault with an empty bitmap.
    EXPECT_GT(inside, 20);
    // TextOut moves the pen to the right end of the cell and keeps the row, so further text can
    // follow on directly. The parentheses around TPoint are needed because the macro would take
    // the comma inside the braces as an argument separator.
    EXPECT_EQ(t.c().PenPos(), (TPoint{5 + cell.cx, 7}));
}

TEST(TextOutTest, OpaqueBackgroundFillsExactlyTheCell)
{
    MonoText t;
    // Replaces the clear brush of MonoText, so that the cell is filled behind the letters.
    t.c().Brush = {clYellow, TBrushStyle::bsSolid};
    t.c().TextOut(3, 4, "Neu");
    const TSize cell = t.c().TextExtent("Neu");
    for (int y = 0; y < t.bmp.Height(); ++y) {
        for (int x = 0; x < t.bmp.Width(); ++x) {
            const bool in = x >= 3 && x < 3 + cell.cx && y >= 4 && y < 4 + cell.cy;
            const TColor p = t.bmp.Pixel(x, y);
            // Without smoothing, a pixel in the cell is exactly yellow or exactly black. Any other
            // colour, or yellow beyond the cell, ends the test.
            ASSERT_TRUE(in ? (p == clYellow || p == clBlack) : p == clWhite) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(TextQualityTest, NonAntialiasedHasTwoColoursAntialiasedMore)
{
    MonoText mono;
    mono.c().Font.Color = clBlue;
    mono.c().TextOut(2, 2, "Lorvanta \xC3\xA4\xC3\xB6\xC3\xBC");
    // Exactly the ground and the font colour. A single blended pixel would add a third entry to
    // the set.
    EXPECT_EQ(ColoursIn(mono.bmp), (std::set<TColor>{clWhite, clBlue}));

    TBitmap smooth(120, 40);
    smooth.Canvas().Font = Arial(17, TFontQuality::fqAntialiased);
    smooth.Canvas().Font.Color = clBlue;
    smooth.Canvas().Brush.Style = TBrushStyle::bsClear;
    smooth.Canvas().TextOut(2, 2, "Lorvanta");
    // Smoothed edges mix blue with white in several steps. Only a lower bound is checked, as the
    // number of steps depends on the rasteriser.
    EXPECT_GT(ColoursIn(smooth).size(), 4u);
}

// Turned text reads bottom to top: the cell covers columns x..x+cy-1 and rows y-cx..y-1,
// and upright pixel (u, v) of the cell lands on (x + v, y - 1 - u).
class RotatedTextTest : public testing::TestWithParam<TFontQuality> {};

TEST_P(RotatedTextTest, IsTheUprightPictureTurned)
{
    TFont font = Arial(17, GetParam());
    const std::string text = "Beenden";
    TBitmap upright(80, 24);
    upright.Canvas().Font = font;
    upright.Canvas().Brush.Style = TBrushStyle::bsClear;
    // The orientation is still 0 here. This cell size also serves the turned text, whose cell has
    // the same two sides exchanged.
    const TSize cell = upright.Canvas().TextExtent(text);
    upright.Canvas().TextOut(0, 0, text);

    TBitmap turned(30, 90);
    turned.Canvas().Font = font;
    // Orientation is given in tenths of a degree, so 900 is a quarter turn counter-clockwise.
    turned.Canvas().Font.Orientation = 900;
    turned.Canvas().Brush.Style = TBrushStyle::bsClear;
    constexpr int x = 3;
    constexpr int y = 85;
    // For turned text (x, y) is the lower left corner of the cell, with row y itself outside.
    // Upright pixel (0, 0) lands on (3, 84) and (2, 5) on (8, 82).
    turned.Canvas().TextOut(x, y, text);

    // Compared in the upright text's coordinates.
    EXPECT_TRUE(SamePixels(
        cell.cx, cell.cy, [&](int u, int v) { return turned.Pixel(x + v, y - 1 - u); },
        [&](int u, int v) { return upright.Pixel(u, v); }));
    // SamePixels looks only at the cell, while these counts take in both whole bitmaps.
    EXPECT_EQ(CountNot(upright, clWhite), CountNot(turned, clWhite)); // nothing drawn elsewhere
    // Two blank bitmaps would match as well, so a minimum of ink is required.
    EXPECT_GT(CountNot(turned, clWhite), 30);
}

INSTANTIATE_TEST_SUITE_P(Qualities, RotatedTextTest,
                         testing::Values(TFontQuality::fqNonAntialiased, TFontQuality::fqAntialiased),
                         [](const testing::TestParamInfo<TFontQuality>& info) {
                             // Test names must not contain blanks or punctuation, hence the two
                             // plain words.
                             return std::string(info.param == TFontQuality::fqAntialiased ? "Antialiased"
                                                                                           : "NonAntialiased");
                         });

TEST(TextOutTest, UmlautsNoBreakSpaceAndEllipsisHaveGlyphs)
{
    MonoText t;
    const auto picture = [&t](const std::string& s) {
        // All pictures share one bitmap, so it is first wiped with a solid white brush. The brush
        // must be clear again before TextOut.
        t.bmp.Canvas().Brush = {clWhite, TBrushStyle::bsSolid};
        t.bmp.Canvas().FillRect(Rect(0, 0, t.bmp.Width(), t.bmp.Height()));
        t.bmp.Canvas().Brush.Style = TBrushStyle::bsClear;
        t.c().TextOut(0, 0, s);
        // Returns a copy, because the next call wipes the shared bitmap while earlier pictures are
        // still being compared.
        return TBitmap(t.bmp);
    };
    const TBitmap missing = picture("\xEE\x80\x80"); // U+E000: no glyph in the face
    for (const char* s : {"\xC3\xA4", "\xC3\x9C", "\xC3\x9F", "\xE2\x80\xA6"}) {
        const TBitmap drawn = picture(s);
        EXPECT_GT(CountNot(drawn, clWhite), 3) << s;
        // Having ink is not enough, as the picture for a missing glyph may have ink too. Each
        // character must also differ from that picture.
        EXPECT_FALSE(SameBitmaps(drawn, missing)) << s;
    }
    EXPECT_NE(picture("\xC3\xA4").Pixel(0, 0), clNone);
    // The umlaut must not be replaced by its base letter.
    EXPECT_FALSE(SameBitmaps(picture("a"), picture("\xC3\xA4")));
    // A no-break space leaves no ink, not even a box for a missing glyph, and advances as far as
    // an ordinary blank.
    EXPECT_EQ(CountNot(picture("\xC2\xA0"), clWhite), 0);
    EXPECT_EQ(t.c().TextWidth("\xC2\xA0"), t.c().TextWidth(" "));
}

TEST(TextOutTest, UnderlineAndStrikeOutRunTheWholeWidth)
{
    MonoText plain;
    plain.c().TextOut(0, 0, "ab");
    const int width = plain.c().TextWidth("ab");
    // One style at a time, so that a missing line cannot be hidden by the other one.
    for (TFontStyles style : {unsigned(fsUnderline), unsigned(fsStrikeOut)}) {
        MonoText styled;
        styled.c().Font.Style = style;
        styled.c().TextOut(0, 0, "ab");
        int fullRows = 0;
        for (int y = 0; y < 40; ++y) {
            bool full = true;
            for (int x = 0; x < width; ++x) {
                // The flag starts as true and stays so only if every column of the text is black.
                // The gap between the letters must be covered too, which takes a line running the
                // whole width.
                full = full && styled.bmp.Pixel(x, y) == clBlack;
            }
            fullRows += full;
        }
        EXPECT_GE(fullRows, 1) << "style " << style;
        // The styled text must keep its letters and add the line, so it has more ink than the
        // plain text.
        EXPECT_GT(CountNot(styled.bmp, clWhite), CountNot(plain.bmp, clWhite));
    }
}

// DrawText with "&" prefixes: the drawn text equals TextOut of the shown text, plus an
// underline only below the marked letter.
struct PrefixCase {
    const char* name;
    const char* text;
    // Added to DT_SINGLELINE, which the test sets in every case.
    unsigned flags;
    const char* shown;
    // Counted in bytes of the shown text, because the test uses it with substr; the shown text
    // therefore has to be plain ASCII.
    int markedIndex; // -1: nothing underlined
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class PrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixTest, DrawsShownTextAndUnderlinesTheMarkedLetter)
{
    const PrefixCase& pc = GetParam();
    MonoText drawn;
    // Covers the whole 120 x 40 canvas, so nothing is clipped and the text starts at (0, 0), just
    // as with TextOut.
    TRect r = Rect(0, 0, 120, 40);
    drawn.c().DrawText(pc.text, r, DT_SINGLELINE | pc.flags);
    MonoText expected;
    expected.c().TextOut(0, 0, pc.shown);
    if (pc.markedIndex >= 0) {
        const std::string shown = pc.shown;
        // The widths of the text before and up to the marked letter give its columns. For "Ende"
        // with index 1 these are TextWidth("E") up to, but not including, TextWidth("En"). This
        // works because advances add up without kerning.
        const int from = expected.c().TextWidth(shown.substr(0, pc.markedIndex));
        const int to = expected.c().TextWidth(shown.substr(0, pc.markedIndex + 1));
        MonoText underlined;
        underlined.c().Font.Style = fsUnderline;
        underlined.c().TextOut(0, 0, pc.shown);
        // The underline rows of the whole text, limited to the marked letter's columns.
        for (int y = 0; y < 40; ++y) {
            for (int x = from; x < to; ++x) {
                // Underlined and plain text differ only where the line adds ink, so copying the
                // differences within these columns puts the line below one letter, whatever its
                // row and thickness.
                if (underlined.bmp.Pixel(x, y) != expected.bmp.Pixel(x, y)) {
                    expected.bmp.SetPixel(x, y, clBlack);
                }
            }
        }
        // A new MonoText is blank, so this asks for at least one inked pixel. In the case
        // "marks_blank" the underline is the only ink there is.
        ASSERT_GT(CountNot(drawn.bmp, clWhite), CountNot(MonoText().bmp, clWhite));
    }
    EXPECT_TRUE(SameBitmaps(drawn.bmp, expected.bmp));
}

// "A&&B" draws one ampersand and marks nothing, and a lone ampersand at the end disappears. With
// DT_NOPREFIX the ampersand is ordinary text.
INSTANTIATE_TEST_SUITE_P(Prefixes, PrefixTest,
                         testing::Values(PrefixCase{"marks_first_letter", "&Neu", 0, "Neu", 0},
                                         PrefixCase{"marks_inner_letter", "E&nde", 0, "Ende", 1},
                                         PrefixCase{"double_draws_one", "A&&B", 0, "A&B", -1},
                                         PrefixCase{"marks_blank", "& ", 0, " ", 0},
                                         PrefixCase{"trailing_is_dropped", "Neu&", 0, "Neu", -1},
                                         PrefixCase{"noprefix_draws_all", "&Neu", DT_NOPREFIX, "&Neu", -1}),
                         [](const testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST(DrawTextTest, WordBreakWrapsAtBlanksToTheWidth)
{
    MonoText measure;
    const int cy = measure.c().TextHeight("x");
    const int twoWords = measure.c().TextWidth("eins zwei");
    // The height of 0 is no limit here: DT_CALCRECT takes the width from the rectangle and writes
    // the height back.
    TRect r = Rect(0, 0, twoWords + 2, 0);
    EXPECT_EQ(measure.c().DrawText("eins zwei drei", r, DT_WORDBREAK | DT_CALCRECT), 2 * cy);
    // The width shrinks from twoWords + 2 to that of the longest line, without the blank at which
    // the line was broken.
    EXPECT_EQ(r, Rect(0, 0, twoWords, 2 * cy));

    MonoText drawn(120, 60);
    TRect box = Rect(0, 0, twoWords + 2, 60);
    // The return value is the height of the text when drawing as well, not the height of the box,
    // which is 60.
    EXPECT_EQ(drawn.c().DrawText("eins zwei drei", box, DT_WORDBREAK), 2 * cy);
    MonoText expected(120, 60);
    expected.c().TextOut(0, 0, "eins zwei");
    // The second line starts exactly one text height lower, and the blank at the break is not
    // carried over to it.
    expected.c().TextOut(0, cy, "drei");
    EXPECT_TRUE(SameBitmaps(drawn.bmp, expected.bmp));
}

struct LinesCase {
    const char* name;
    const char* text;
    unsigned flags;
    int width;
    // Expected number of lines. DrawText returns a height, so the test multiplies this by the
    // height of one line.
    int lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class DrawTextLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(DrawTextLinesTest, CountsLines)
{
    const LinesCase& lc = GetParam();
    MonoText t;
    const int cy = t.c().TextHeight("x");
    TRect r = Rect(0, 0, lc.width, 0);
    EXPECT_EQ(t.c().DrawText(lc.text, r, lc.flags | DT_CALCRECT), lc.lines * cy);
}

// A width of 10 pixels separates the rules: DT_WORDBREAK puts "ab", "cd" and "ef" on a line each
// but leaves a word that is too wide in one piece, unlike TRichText, which splits it. Without the
// flag only line breaks count, and with DT_SINGLELINE not even those.
INSTANTIATE_TEST_SUITE_P(Breaks, DrawTextLinesTest,
                         testing::Values(LinesCase{"crlf_breaks", "eins\r\nzwei\nzwei", 0, 500, 3},
                                         LinesCase{"singleline_ignores_breaks", "eins\r\nzwei", DT_SINGLELINE, 500, 1},
                                         LinesCase{"long_word_stays_whole", "Untergrundfarben", DT_WORDBREAK, 10, 1},
                                         LinesCase{"each_word_alone", "ab cd ef", DT_WORDBREAK, 10, 3},
                                         LinesCase{"no_wordbreak_no_wrap", "ab cd ef", 0, 10, 1},
                                         LinesCase{"empty_line_counts", "a\r\n\r\nb", DT_WORDBREAK, 500, 3}),
                         [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(DrawTextTest, CentresHorizontallyAndVertically)
{
    MonoText drawn;
    TRect r = Rect(10, 5, 110, 35);
    drawn.c().DrawText("Start", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    MonoText expected;
    const TSize size = expected.c().TextExtent("Start");
    // The rectangle is 100 x 30, and half of the space left over goes before the text. Integer
    // division puts an odd pixel on the right or below: a height of 19 leaves 11, so the text
    // starts at 5 + 5 = 10.
    expected.c().TextOut(10 + (100 - size.cx) / 2, 5 + (30 - size.cy) / 2, "Start");
    EXPECT_TRUE(SameBitmaps(drawn.bmp, expected.bmp));
}

TEST(DrawTextTest, ClipsToTheRectangle)
{
    MonoText t;
    // Only 8 pixels wide, so the word is cut off inside its first letters; the height covers the
    // whole canvas.
    TRect r = Rect(0, 0, 8, 40);
    t.c().DrawText("Weiter", r, DT_SINGLELINE);
    for (int y = 0; y < 40; ++y) {
        for (int x = 8; x < 120; ++x) {
            ASSERT_EQ(t.bmp.Pixel(x, y), clWhite) << "at (" << x << ", " << y << ")";
        }
    }
    // Some ink must be left inside the rectangle, or a call that drew nothing would pass.
    EXPECT_GT(CountNot(t.bmp, clWhite), 0);
}

} // namespace
