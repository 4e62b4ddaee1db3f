/*
 * Checks what the title screen shows: the rules text and its emphasis, the hint window, the legend
 * and cards, the border of the rules box and where the focus goes. The text size is settled when
 * ShowSet lays the screen out, and text, clock and hint colours follow the colour switch, so each
 * test changes the state first and reads afterwards. The hint test goes the whole way from the
 * mouse through the application's timing to the window's pixels. The last test also writes the
 * composed windows to disk.
 */
#include <array>
#include <filesystem>
#include <fstream>

#include "table/hintwindow.h"
#include "tests/table/tablefixture.h"

namespace {

// The size in points expected for one card set at one pixel density.
struct TRulesSize {
    int dpi;
    int set;
    int points;
};

// A higher density takes fewer points, because a point is 1/72 inch: for set 1, 15 points at 96
// dpi and 12 at 120 dpi are both 20 pixels high, so the text fills its box alike.
constexpr std::array<TRulesSize, 6> kRulesSizes{{
    {96, 0, 13},
    {96, 1, 15},
    {96, 2, 14},
    {120, 0, 10},
    {120, 1, 12},
    {120, 2, 11},
}};

struct TWordStyle {
    const char* word;
    TFontStyles style;
};

// The last two words carry no emphasis; they show that a style does not spread over the whole
// text.
constexpr std::array<TWordStyle, 6> kWordStyles{{
    {"Ziel", fsBold | fsUnderline},
    {"Farbregel", fsBold | fsUnderline},
    {"Wertregel", fsBold | fsUnderline},
    {"gleichzeitig", fsItalic | fsUnderline},
    {"Nach", 0},
    {"Kreuz", 0},
}};

} // namespace

TEST_F(TTableTest, RulesTextSizeFollowsCardSetAndScreenScale)
{
    for (const TRulesSize& c : kRulesSizes) {
        // The density has to be set before the layout, which picks the text size from it.
        backend().SetPixelsPerInch(c.dpi);
        ShowSet(c.set);
        const TRichText& text = f().RichEdit1->RichText();
        // The first, middle and last characters stand for the text, so a size applied to a part of
        // it is noticed.
        for (int pos : {0, text.Length() / 2, text.Length() - 1})
            EXPECT_EQ(text.Attributes(pos).Size, c.points) << c.dpi << " dpi, set " << c.set << ", at " << pos;
    }
}

TEST_F(TTableTest, RulesTextIsTheResourceInItsLines)
{
    const std::string text = f().RichEdit1->RichText().Text();
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // these two lines.
    EXPECT_EQ(text.rfind("Ziel:\nNach dem Spielstart", 0), 0u);
    EXPECT_NE(text.find("(K\u00F6nig, Dame, Bube \u2026)"), std::string::npos);
    EXPECT_NE(text.find("au\u00DFerdem jede Farbe an sich selbst."), std::string::npos);
}

TEST_F(TTableTest, EmphasisSurvivesAColourSwitch)
{
    // The text colours of the first two backgrounds, in switching order. Recolouring has to keep
    // each word's style, which setting all attributes at once would wipe out.
    for (TColor colour : {0xC80000u, 0x009600u}) {
        const TRichText& text = f().RichEdit1->RichText();
        for (const TWordStyle& w : kWordStyles) {
            const int at = text.FindText(w.word, 0, -1, true, true);
            ASSERT_GE(at, 0) << w.word;
            // The words are plain ASCII, so their size in bytes is also their number of
            // characters.
            for (int i = at; i < at + static_cast<int>(std::string(w.word).size()); ++i) {
                EXPECT_EQ(text.Attributes(i).Style, w.style) << w.word;
                EXPECT_EQ(text.Attributes(i).Color, colour) << w.word;
            }
        }
        SwitchColour();
    }
}

TEST_F(TTableTest, HintAndClockColourFollowTheBackground)
{
    const std::array<TColor, 3> colours{0xC80000, 0x009600, 0x003296};
    for (TColor colour : colours) {
        EXPECT_EQ(Application->HintFont.Color, colour);
        EXPECT_EQ(f().Label13->Font().Color, colour);
        SwitchColour();
    }
}

TEST_F(TTableTest, HintMovesRightAndDown)
{
    std::string text = "Minimieren";
    bool canShow = true;
    THintInfo info;
    info.HintPos = {500, 300};
    // DisplayHint works on its arguments in place: it moves the position by 16 and 13 and leaves
    // the text and the permission to show as they were.
    f().DisplayHint(text, canShow, info);
    EXPECT_EQ(info.HintPos, (TPoint{516, 313}));
    EXPECT_EQ(text, "Minimieren");
    EXPECT_TRUE(canShow);
}

TEST_F(TTableTest, HintIsDrawnBoldItalicInTheHintColourOnWhite)
{
    SwitchColour(); // green
    f().Show();
    // The splash lies over the table and would be under the mouse instead of the button, so it has
    // to go first.
    ASSERT_TRUE(LetTheSplashRollUp());
    // The middle of the button, which is 23 pixels square.
    const TPoint over = f().mini->ClientToScreen({11, 11});
    backend().MoveMouse(over.X, over.Y);
    // Lets the hint's delay run out in virtual time; the hint appears only while messages are
    // handled.
    Wait(600);
    // The cast gives null both when there is no hint window and when it is of another class.
    auto* hint = dynamic_cast<TMyHintWindow*>(Application->HintWindow());
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->Visible());
    EXPECT_EQ(hint->Caption(), "Minimieren");
    EXPECT_EQ(hint->Canvas().Font.Style, fsBold | fsItalic);
    const TRect inside = hint->ClientArea();
    // r is the client area moved by 2 in both directions, keeping its size.
    EXPECT_EQ(hint->r, Rect(2, 2, inside.Right + 2, inside.Bottom + 2));
    const THeadlessWindow* shown = backend().Window(hint->WindowId());
    ASSERT_NE(shown, nullptr);
    const TBitmap& face = shown->Frame;
    EXPECT_EQ(face.Pixel(1, 1), clWhite);
    // Counts pixels of exactly the green text colour; more than 20 means that letters were drawn,
    // wherever the font puts them.
    int inColour = 0;
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x)
            inColour += face.Pixel(x, y) == 0x009600u;
    EXPECT_GT(inColour, 20);
}

TEST_F(TTableTest, LegendAndCardsOfTheTitleScreen)
{
    EXPECT_EQ((TPoint{f().pfno->Left(), f().pfno->Top()}), (TPoint{35, 36}));
    EXPECT_EQ(f().Label7->Left(), 67);
    // In order from top to bottom, in which Label12 comes before Label11.
    const std::array<TLabel*, 6> legend{f().Label7, f().Label8, f().Label9, f().Label10, f().Label12, f().Label11};
    // The first step is 20 pixels, the others 17.
    const std::array<int, 6> tops{36, 56, 73, 90, 107, 124};
    for (std::size_t i = 0; i < legend.size(); ++i) {
        EXPECT_EQ(legend[i]->Top(), tops[i]) << i;
        EXPECT_EQ(legend[i]->Left(), 67) << i;
    }
    // Set 0: the back at 455, the ace at 401, both 55 from the top.
    const TBitmap back = f().karten.holbild("01");
    const TBitmap ace = f().karten.holbild("1E");
    ASSERT_EQ(back.Width(), 54);
    // Compares one pixel in the middle of each card. The cards are 54 wide and lie edge to edge:
    // 401 + 54 = 455.
    EXPECT_EQ(Table().Pixel(455 + 27, 55 + 36), back.Pixel(27, 36));
    EXPECT_EQ(Table().Pixel(401 + 27, 55 + 36), ace.Pixel(27, 36));
}

TEST_F(TTableTest, BorderOfThreePixelsAroundTheRulesBox)
{
    f().rerand();
    const TRect box = f().RichEdit1->BoundsRect();
    const int y = box.Top + 40;
    // Right is the first column outside the box. For set 0 the box spans 52 to 508, so the border
    // takes columns 49 to 51 and 509 to 511, and the next loop looks one column further out on
    // each side.
    for (int x : {box.Left - 3, box.Left - 1, box.Right, box.Right + 2})
        EXPECT_EQ(Table().Pixel(x, y), 0x770000u) << x;
    for (int x : {box.Left - 4, box.Right + 3})
        EXPECT_NE(Table().Pixel(x, y), 0x770000u) << x;
    EXPECT_EQ(Table().Pixel(box.Left + 40, box.Top - 3), 0x770000u);
    EXPECT_EQ(Table().Pixel(box.Left + 40, box.Bottom + 2), 0x770000u);
}

TEST_F(TTableTest, RulesBoxHandsTheFocusOn)
{
    f().Show();
    f().RichEdit1->SetFocus();
    EXPECT_FALSE(f().RichEdit1->Focused());
    // The rules box passes the focus to fc at once, within SetFocus, as no messages are handled in
    // between.
    EXPECT_TRUE(f().fc->Focused());
}

// Saves the composed window of every card set and colour for a look by eye.
TEST_F(TTableTest, ComposedTitleScreens)
{
    const std::filesystem::path dir = std::filesystem::path(LV_BINARY_DIR) / "table-shots";
    std::filesystem::create_directories(dir);
    const std::array<TColor, 3> kPens{0x770000, 0x008000, 0x005068};
    f().Show();
    for (int set = 0; set < 3; ++set) {
        ShowSet(set);
        // Three switches bring the colour back to 0, so every card set starts with the same one.
        for (int colour = 0; colour < 3; ++colour) {
            // Composes the window anew; the back buffer would otherwise still show the state
            // before the last switch.
            f().PaintNow();
            const TBitmap& frame = f().BackBuffer();
            ASSERT_EQ(frame.Width(), f().ClientWidth());
            EXPECT_EQ(frame.Pixel(1, f().ClientHeight() / 2), kPens[f().higf]);
            const std::vector<std::uint8_t> bmp = frame.SaveToBMP();
            // Binary mode keeps the bytes as they are; text mode on Windows would add a byte at
            // every line feed.
            std::ofstream out(dir / ("set" + std::to_string(set) + "-colour" + std::to_string(f().higf) + ".bmp"),
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
            SwitchColour();
        }
    }
}
