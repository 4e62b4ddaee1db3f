// TRichText: positions, search, word breaks, attributes, layout and painting.
#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "platform/graphics/richtext.h"
#include "tests/graphics/pixelcheck.h"

namespace {

class RichTextTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so attribute changes made by one test do not
    // reach the next. The positions expected below all depend on this exact text.
    void SetUp() override { text.SetText("Ziel:\r\nDie Ziele, das Ziel und gleichzeitig ZIEL.\r\n"); }
    TRichText text;
};

TEST_F(RichTextTest, ParagraphBreaksCountAsOneCharacter)
{
    EXPECT_EQ(text.Length(), 5 + 1 + 42 + 1);
    EXPECT_EQ(text.Chars()[5], U'\n');
    // Text() returns a plain line feed where SetText was given CR LF, so the text does not come
    // back byte for byte.
    EXPECT_EQ(text.Text(), "Ziel:\nDie Ziele, das Ziel und gleichzeitig ZIEL.\n");
    TRichText umlauts;
    // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
    // "chsten" would otherwise become part of \xA4.
    umlauts.SetText("n\xC3\xA4"
                    "chsten \xE2\x80\xA6");
    // Characters are counted, not UTF-8 bytes: the 13 bytes hold 10 characters, as the umlaut
    // takes two bytes and the ellipsis three.
    EXPECT_EQ(umlauts.Length(), 10);
}

struct FindCase {
    const char* name;
    const char* word;
    int start;
    // Number of characters to search from start; -1 means up to the end of the text.
    int length;
    bool wholeWord;
    bool matchCase;
    // Position of the match in the whole text, not relative to start; -1 when there is none.
    int expected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// RichTextTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FindTextTest : public RichTextTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindTextTest, FindsWithinTheRange)
{
    const FindCase& fc = GetParam();
    EXPECT_EQ(text.FindText(fc.word, fc.start, fc.length, fc.wholeWord, fc.matchCase), fc.expected);
}

// Whole-word search from 1 passes over "Ziele" at 10, where an "e" follows the match, and stops at
// 21. From 22 it finds "ZIEL" at 43. The range 21 with length 3 covers 21..23, but the word needs
// 24 as well, so nothing is found. A length beyond the end is cut off, and an empty word never
// matches.
INSTANTIATE_TEST_SUITE_P(Words, FindTextTest,
                         testing::Values(FindCase{"first", "Ziel", 0, -1, true, false, 0},
                                         FindCase{"whole_word_skips_Ziele", "Ziel", 1, -1, true, false, 21},
                                         FindCase{"part_of_a_word", "Ziel", 1, -1, false, false, 10},
                                         FindCase{"ignores_case", "ziel", 22, -1, true, false, 43},
                                         FindCase{"match_case", "ziel", 0, -1, false, true, -1},
                                         FindCase{"must_end_inside_range", "Ziel", 21, 3, true, false, -1},
                                         FindCase{"whole_word_not_inside", "eich", 0, -1, true, false, -1},
                                         FindCase{"range_past_the_end", "gleichzeitig", 0, 1000, true, false, 30},
                                         FindCase{"empty_word", "", 0, -1, false, false, -1}),
                         [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

struct BreakCase {
    int pos;
    int left;
    int right;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << "pos " << c.pos; }

class WordBreakTest : public RichTextTest, public testing::WithParamInterface<BreakCase> {};

// Both directions move away from the position where they can. From 43, the first letter of "ZIEL",
// left goes to the previous word at 30; from 11, inside "Ziele", it goes to 10. Right steps over
// the blanks after a word, so 31 leads to 43. At the ends the position stays: 0 to the left, 49 to
// the right.
TEST_P(WordBreakTest, FindsWordStartsAndEnds)
{
    EXPECT_EQ(text.WordBreakLeft(GetParam().pos), GetParam().left);
    EXPECT_EQ(text.WordBreakRight(GetParam().pos), GetParam().right);
}

// "Ziel:" 0-4, break 5, "Die " 6-9, "Ziele" 10-14, "," 15, " " 16, "das " 17-20,
// "Ziel " 21-25, "und " 26-29, "gleichzeitig " 30-42, "ZIEL" 43-46, "." 47, break 48.
INSTANTIATE_TEST_SUITE_P(Positions, WordBreakTest,
                         testing::Values(BreakCase{0, 0, 4}, BreakCase{1, 0, 4}, BreakCase{4, 0, 5},
                                         BreakCase{6, 5, 10}, BreakCase{11, 10, 15}, BreakCase{15, 10, 17},
                                         BreakCase{31, 30, 43}, BreakCase{43, 30, 47}, BreakCase{49, 48, 49}),
                         [](const testing::TestParamInfo<BreakCase>& info) {
                             // The struct has no name field, so the position serves as the test
                             // name and may appear only once in the list.
                             return "Position" + std::to_string(info.param.pos);
                         });

TEST_F(RichTextTest, EmphasisFromWordBreaksCoversTheWord)
{
    const int i = text.FindText("gleichzeitig", 0, text.Length(), true);
    ASSERT_EQ(i, 30);
    // The + 1 matters: from the first letter of a word WordBreakLeft goes on to the word before
    // it. From 31 it returns 30, and WordBreakRight(30) then gives 43, the start of the next word.
    const int from = text.WordBreakLeft(i + 1);
    const int to = text.WordBreakRight(from);
    text.SetStyle(from, to - from, fsItalic | fsUnderline);
    for (int p = 0; p < text.Length(); ++p) {
        const bool inWord = p >= 30 && p < 43; // the word and the blank after it
        EXPECT_EQ(text.Attributes(p).Style, inWord ? unsigned(fsItalic | fsUnderline) : 0u) << "at " << p;
    }
}

TEST_F(RichTextTest, AttributeChangesKeepTheOtherAttributes)
{
    text.SetStyle(0, 4, fsBold | fsUnderline);
    // A length of -1 reaches to the end of the text, the same range as the explicit Length() in
    // the next call.
    text.SetColor(0, -1, RGB(0, 0, 200));
    text.SetSize(0, text.Length(), 15);
    EXPECT_EQ(text.Attributes(0).Style, unsigned(fsBold | fsUnderline));
    EXPECT_EQ(text.Attributes(0).Color, RGB(0, 0, 200));
    EXPECT_EQ(text.Attributes(text.Length() - 1).Size, 15);
    // The styled range is 0..3, so the colon at 4 has the new colour and size but no style.
    EXPECT_EQ(text.Attributes(4).Style, 0u);
    TTextAttributes plain;
    plain.Name = "Arial";
    plain.Size = 9;
    // Without a range the attributes of the whole text are replaced, including the colour set
    // above.
    text.SetAttributes(plain);
    EXPECT_EQ(text.Attributes(2), plain);
    text.SetColor(-10, 5, clRed); // wholly before the text
    EXPECT_EQ(text.Attributes(0).Color, clBlack);
    // A negative start uses up part of the length: -10 with length 11 covers -10..0, so only the
    // first character changes. Moving the start to 0 and keeping the length would colour eleven
    // characters.
    text.SetColor(-10, 11, clRed); // reaches the first character
    EXPECT_EQ(text.Attributes(0).Color, clRed);
    EXPECT_EQ(text.Attributes(1).Color, clBlack);
    text.SetColor(text.Length() - 1, 100, clRed);
    EXPECT_EQ(text.Attributes(text.Length() - 1).Color, clRed);
    EXPECT_EQ(text.Attributes(text.Length()), text.DefAttributes); // past the end
}

TEST(RichTextLayoutTest, WrapsWordsAndBreaksParagraphs)
{
    TRichText text;
    // Set before SetText, so that the text is laid out in the size measured below.
    text.DefAttributes.Size = 15;
    text.SetText("eins zwei drei\r\n\r\nvier");
    TFont font;
    font.SetSize(15, 96);
    TFontFace* face = FindFontFace(font);
    ASSERT_NE(face, nullptr);
    const int lineHeight = face->Metrics().CellHeight();
    // The limits are measured with the same face that the layout uses, so the test does not depend
    // on fixed pixel widths.
    const int twoWords = MeasureAdvance(*face, U"eins zwei");

    const auto wide = text.Layout(1000, 96);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].Length, 15);         // with its paragraph break
    EXPECT_EQ(wide[1].Height, lineHeight); // the empty paragraph keeps its height
    EXPECT_EQ(wide[2].Top, 2 * lineHeight);

    // One spare pixel is enough for two words. The blank after "zwei" may hang over the width
    // without moving a word to the next line. The four lines are "eins zwei ", "drei", the empty
    // paragraph and "vier".
    const auto narrow = text.Layout(twoWords + 1, 96);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(narrow[0].Start, 0);
    EXPECT_EQ(narrow[0].Length, 10); // "eins zwei " ends the line with its blank
    EXPECT_EQ(narrow[1].Start, 10);
    EXPECT_EQ(narrow[3].Top, 3 * lineHeight);

    const auto tiny = TRichText(text).Layout(5, 96); // a word wider than the line is split
    // Wrapping at blanks alone would give five lines: three words, the empty paragraph and "vier".
    // More than six shows that words were split.
    EXPECT_GT(tiny.size(), 6u);
}

TEST(RichTextLayoutTest, LineHeightFollowsTheLargestCharacter)
{
    TRichText text;
    text.DefAttributes.Size = 10;
    text.SetText("klein GROSS");
    // Positions 6..10 are "GROSS"; "klein " keeps 10 points.
    text.SetSize(6, 5, 20);
    TFont big;
    big.SetSize(20, 96);
    const auto lines = text.Layout(1000, 96);
    ASSERT_EQ(lines.size(), 1u);
    // Both height and baseline come from the 20-point face, so the small letters stand on the
    // baseline of the large ones.
    EXPECT_EQ(lines[0].Height, FindFontFace(big)->Metrics().CellHeight());
    EXPECT_EQ(lines[0].Baseline, FindFontFace(big)->Metrics().Ascent);
}

TEST(RichTextPaintTest, DrawsInItsColoursOnWhiteInsideTheRectangle)
{
    TRichText text;
    text.DefAttributes.Size = 15;
    text.DefAttributes.Color = RGB(0, 150, 0);
    text.SetText("Farbregel: Kreuz und Pik");
    text.SetStyle(0, 9, fsBold | fsUnderline);
    TBitmap bmp(160, 60);
    // A black ground makes every pixel that Paint touches visible: outside the rectangle it must
    // remain black, inside it must turn white or a shade of the text colour.
    bmp.Canvas().Brush.Color = clBlack;
    bmp.Canvas().FillRect(Rect(0, 0, 160, 60));
    const TRect format = Rect(5, 5, 150, 55);
    text.Paint(bmp.Canvas(), format, 96);

    int full = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const TColor p = bmp.Pixel(x, y);
            if (!format.Contains({x, y})) {
                // An assertion ends the test at the first wrong pixel, where an expectation could
                // report thousands.
                ASSERT_EQ(p, clBlack) << "outside at (" << x << ", " << y << ")";
                continue;
            }
            // Anti-aliased green on white: red and blue fall together with the coverage.
            ASSERT_EQ(GetRValue(p), GetBValue(p)) << "at (" << x << ", " << y << ")";
            // Blending white with RGB(0, 150, 0) takes green from 255 down to 150 at full
            // coverage, so a lower value would mean another colour was mixed in.
            ASSERT_GE(GetGValue(p), 150);
            full += p == RGB(0, 150, 0);
        }
    }
    // Some pixels must reach the full text colour; a rectangle that was only painted white would
    // pass the checks in the loop.
    EXPECT_GT(full, 40);
    EXPECT_EQ(text.Layout(format.Width(), 96).size(), 2u);
    // Paint has to keep its drawing inside the rectangle and still leave the canvas without a clip
    // rectangle, or later drawing by the caller would be cut off.
    EXPECT_EQ(bmp.Canvas().ClipRect(), Rect(0, 0, 160, 60));
    EXPECT_FALSE(bmp.Canvas().HasClipRect());
}

} // namespace
