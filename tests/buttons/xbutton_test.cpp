/*
 * Pins down how a TXButton looks and reacts by reading pixels of its face bitmap, along with the
 * rounding, gradient and caption helpers behind that face. The fixture puts a yellow 75 x 25
 * button on a form; a test then changes properties or moves the mouse, and Face() pumps the
 * program before handing out the bitmap. Expected colours are literals or come from
 * GradientColour, which has literal checks of its own. Tables of cases reuse the same button, so
 * state left by one row carries into the next.
 */
#include "buttons/xbutton.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/buttons/buttonform.h"
#include "tests/graphics/pixelcheck.h"

namespace {

// Packs the red, green and blue entries into the TColor form that Pixel answers, so gradient
// results and pixels can be compared.
TColor Rgb(const TXArray& c) { return RGB(c[0], c[1], c[2]); }

class XButtonTest : public ButtonForm {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the form and the program of the base fixture.
        ButtonForm::SetUp();
        button = new TXButton(form);
        button->SetParent(form);
        // The pixel positions in the tests rest on this size: the last column is 74, the last row
        // is 24, and the gradient therefore runs over 24 steps.
        button->SetBounds(20, 30, 75, 25);
        button->SetFont(CrispArial(16));
        button->SetShading(xbtnYellow);
        program.Pump();
    }
    // Pumps first so that pending changes reach the bitmap. The result is a reference, so a test
    // that compares two states has to copy the first one.
    const TBitmap& Face()
    {
        program.Pump();
        return button->Face();
    }
    // The caption's ink inside the outline and the inner lines.
    TRect CaptionInk(TColor colour)
    {
        const TBitmap& f = Face();
        // Three pixels are left out at each side because column 1 or 2 may hold white or coloured
        // lines that would count as ink. The box still uses the coordinates of the whole face.
        return InkBox(f, colour, Rect(3, 3, f.Width() - 3, f.Height() - 3));
    }
    // Leaves the mouse button down over the control; a caller that wants to press again has to
    // call Release first.
    void HoldDown()
    {
        MoveTo(*button, 30, 12);
        Press();
    }

    TXButton* button = nullptr;
};

TEST(XButtonGradient, EndsAndMiddleOfTheYellowRows)
{
    const TXArray white{255, 255, 255};
    const TXArray yellow{216, 216, 153};
    EXPECT_EQ(GradientColour(white, yellow, 0, 24), white);
    EXPECT_EQ(GradientColour(white, yellow, 24, 24), yellow);
    // Halfway, 255 and 216 give 235.5, which goes to the even 236; 255 and 153 give exactly 204.
    EXPECT_EQ(GradientColour(white, yellow, 12, 24), (TXArray{236, 236, 204}));
}

// Only exact halves go to the even side: 5/2 gives 2 and 7/2 gives 4, while 11/4 = 2.75 gives 3
// and 9/4 = 2.25 gives 2. Negative values mirror the positive ones.
TEST(XButtonGradient, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        long long n, d;
        int rounded;
    };
    for (const Case& c : {Case{5, 2, 2}, Case{7, 2, 4}, Case{-5, 2, -2}, Case{-7, 2, -4}, Case{10, 4, 2},
                          Case{11, 4, 3}, Case{9, 4, 2}, Case{24, 24, 1}}) {
        EXPECT_EQ(RoundHalfEven(c.n, c.d), c.rounded) << c.n << " / " << c.d;
    }
}

TEST_F(XButtonTest, CreatedWithItsDefaults)
{
    // A button of its own, since SetUp has already changed the font and shading of the shared one.
    TXButton fresh(form);
    EXPECT_EQ(fresh.Width(), 75);
    EXPECT_EQ(fresh.Height(), 25);
    EXPECT_EQ(fresh.Shading(), xbtnGray);
    EXPECT_EQ(fresh.Kind(), xbtnHorizontal);
    EXPECT_TRUE(fresh.Bright() && fresh.TextMoving() && fresh.FocusFrame() && fresh.CaptureFrame()
                && fresh.DefaultFrames());
    EXPECT_EQ(fresh.Font().Color, clBlack);
    EXPECT_TRUE(fresh.ParentColor());
    // Both sides lie under the minimum, so 3 x 4 becomes 10 x 10.
    fresh.SetBounds(0, 0, 3, 4);
    EXPECT_EQ(fresh.Width(), 10);
    EXPECT_EQ(fresh.Height(), 10);
}

TEST_F(XButtonTest, UpFaceRunsFromWhiteToTheShading)
{
    const TBitmap& f = Face();
    EXPECT_EQ(f.Pixel(10, 12), RGB(236, 236, 204));
    EXPECT_EQ(f.Pixel(10, 2), RGB(252, 252, 246)); // 246.5 rounds to 246
    // Row 23 of 24: 255 - 39 * 23 / 24 = 217.6 gives 218, and 255 - 102 * 23 / 24 = 157.25 gives
    // 157.
    EXPECT_EQ(f.Pixel(10, 23), RGB(218, 218, 157));
    EXPECT_EQ(f.Pixel(10, 0), TXButton::OutlineEnabled);
    EXPECT_EQ(f.Pixel(1, 10), clWhite) << "inner line at the left";
    EXPECT_EQ(f.Pixel(73, 10), clWhite) << "inner line at the right";
}

TEST_F(XButtonTest, PressedFaceIsTurnedOverWithAWhiteRoundedRectangle)
{
    HoldDown();
    const TBitmap& f = Face();
    EXPECT_EQ(f.Pixel(10, 12), RGB(236, 236, 204));
    // Turned over, row 2 starts from the shading: 216 + 39 * 2 / 24 = 219.25 gives 219, and 153 +
    // 102 * 2 / 24 = 161.5 gives 162.
    EXPECT_EQ(f.Pixel(10, 2), RGB(219, 219, 162)); // 161.5 rounds to 162
    EXPECT_EQ(f.Pixel(10, 22), RGB(252, 252, 246));
    for (const TPoint p : {TPoint{10, 1}, TPoint{10, 23}, TPoint{1, 12}, TPoint{73, 12}}) {
        EXPECT_EQ(f.Pixel(p.X, p.Y), clWhite) << p.X << ", " << p.Y;
    }
    EXPECT_EQ(f.Pixel(10, 24), TXButton::OutlineEnabled);
}

TEST_F(XButtonTest, CaptionCentredAndMovedWhilePressed)
{
    button->SetCaption("JA");
    // A reference drawing of the caption alone, in the same size and font, so the expected ink box
    // follows from the font's metrics instead of fixed numbers.
    TBitmap expected(75, 25);
    TCanvas& c = expected.Canvas();
    c.Font = CrispArial(16);
    c.Brush.Style = TBrushStyle::bsClear;
    const TSize sz = c.TextExtent("JA");
    c.TextOut((75 - sz.cx) / 2, (25 - sz.cy) / 2, "JA");
    const TRect centred = InkBox(expected, clBlack, Rect(0, 0, 75, 25));
    // An empty box would make the comparisons below meaningless.
    ASSERT_FALSE(centred.IsEmpty());

    struct Case {
        bool textMoving;
        int offset;
    };
    for (const Case k : {Case{true, 1}, Case{false, 0}}) {
        button->SetTextMoving(k.textMoving);
        EXPECT_EQ(CaptionInk(clBlack), centred) << "up";
        HoldDown();
        const TRect down = CaptionInk(clBlack);
        EXPECT_EQ(down, Rect(centred.Left + k.offset, centred.Top + k.offset, centred.Right + k.offset,
                             centred.Bottom + k.offset))
            << "TextMoving " << k.textMoving;
        // The mouse stays over the button, so the second round checks the "up" state while
        // hovered; the frame this brings lies outside the area CaptionInk reads.
        Release();
    }
}

TEST_F(XButtonTest, DisabledFaceIsGreyWithoutFrameOrLines)
{
    button->SetCaption("NEIN");
    button->SetEnabled(false);
    const TBitmap& f = Face();
    EXPECT_EQ(f.Pixel(10, 12), RGB(216, 216, 216)); // 215.5 rounds to 216
    EXPECT_EQ(f.Pixel(10, 0), TXButton::OutlineDisabled);
    // The plain gradient value at column 1 shows that the white inner line is gone.
    EXPECT_EQ(f.Pixel(1, 10), Rgb(GradientColour({255, 255, 255}, {176, 176, 176}, 10, 24)));
    const TRect grey = CaptionInk(0x808080);
    const TRect white = CaptionInk(clWhite);
    ASSERT_FALSE(grey.IsEmpty());
    // The white copy lies one pixel right of and below the grey text, so it sticks out by one at
    // these two sides.
    EXPECT_EQ(white.Right, grey.Right + 1);
    EXPECT_EQ(white.Bottom, grey.Bottom + 1);
    EXPECT_TRUE(CaptionInk(clBlack).IsEmpty());
}

TEST_F(XButtonTest, ShadingTableWithBrightOnAndOff)
{
    struct Case {
        int shading;
        TXArray bright, dark;
    };
    // Each dark entry is the bright one less 96 per channel, as 216 - 96 = 120 for yellow. The
    // last two rows are no valid shadings and get the values of xbtnGray.
    const Case cases[] = {
        {xbtnBlue, {197, 197, 255}, {101, 101, 159}},
        {xbtnBrown, {208, 176, 128}, {112, 80, 32}},
        {xbtnGray, {191, 191, 191}, {95, 95, 95}},
        {xbtnGreen, {165, 229, 165}, {69, 133, 69}},
        {xbtnOrange, {255, 218, 149}, {159, 122, 53}},
        {xbtnPurple, {232, 187, 232}, {136, 91, 136}},
        {xbtnRed, {255, 174, 174}, {159, 78, 78}},
        {xbtnYellow, {216, 216, 153}, {120, 120, 57}},
        {8, {191, 191, 191}, {95, 95, 95}},
        {-1, {191, 191, 191}, {95, 95, 95}},
    };
    for (const Case& k : cases) {
        button->SetShading(static_cast<TXShading>(k.shading));
        button->SetBright(true);
        EXPECT_EQ(button->ShadingColour(), k.bright) << k.shading;
        // Row 23 is the last one of the gradient that can be read, because row 24 holds the
        // outline.
        EXPECT_EQ(Face().Pixel(10, 24 - 1), Rgb(GradientColour({255, 255, 255}, k.bright, 23, 24))) << k.shading;
        button->SetBright(false);
        EXPECT_EQ(button->ShadingColour(), k.dark) << k.shading;
    }
}

// Light, middle and dark colour as the frame shows them: top line, left edge, bottom line.
struct FrameSeen {
    TColor light, middle, dark;
    friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
};

TEST_F(XButtonTest, FocusAndCaptureFramesTakeTheirColours)
{
    struct Case {
        int shading;
        bool defaultFrames;
        bool hover; // capture frame, else focus frame
        FrameSeen frame;
    };
    // The literals have blue in the high byte and red in the low one, so 0x00E0E0 is a yellow.
    const Case cases[] = {
        {xbtnYellow, false, false, {0x00E0E0, 0x22C0C0, 0x009999}},
        {xbtnYellow, false, true, {0x00C0C0, 0x00A0A0, 0x006666}},
        {xbtnPurple, false, true, {0xD099D0, 0xDA40DA, 0xA833A8}},
        {xbtnPurple, true, false, {0xF0D8B8, 0xECBEA0, 0xEE8269}},
        {xbtnRed, true, true, {0xCFF0FF, 0x71CEFC, 0x0097E5}},
        {9, false, false, {0xC8C8C8, 0xB4B4B4, 0x909090}},
    };
    for (const Case& k : cases) {
        button->SetShading(static_cast<TXShading>(k.shading));
        button->SetDefaultFrames(k.defaultFrames);
        // Only one of the two frames is enabled per case, so focus left over from an earlier row
        // cannot show up in a hover case.
        button->SetFocusFrame(!k.hover);
        button->SetCaptureFrame(k.hover);
        if (k.hover) {
            MoveTo(*button, 30, 12);
        } else {
            // Takes the mouse off the button, which a previous hover case may have left there.
            MoveTo(*form, 200, 150);
            button->SetFocus();
        }
        const TBitmap& f = Face();
        EXPECT_EQ((FrameSeen{f.Pixel(10, 1), f.Pixel(1, 10), f.Pixel(10, 23)}), k.frame)
            << "shading " << k.shading << (k.hover ? " hover" : " focus");
        // The inner lines: white with the focus frame, the middle colour with the capture frame.
        EXPECT_EQ(f.Pixel(2, 10), k.hover ? k.frame.middle : clWhite);
    }
}

TEST_F(XButtonTest, FocusedOrHoveredWithoutFramesShowsOnlyTheInnerLines)
{
    button->SetFocusFrame(false);
    button->SetCaptureFrame(false);
    button->SetFocus();
    MoveTo(*button, 30, 12);
    const TBitmap& f = Face();
    EXPECT_EQ(f.Pixel(1, 10), clWhite);
    // Row 1 still has its gradient colour, so the white lines run at the left and right sides
    // only.
    EXPECT_EQ(f.Pixel(10, 1), Rgb(GradientColour({255, 255, 255}, {216, 216, 153}, 1, 24)));
}

// Only the first ampersand counts, and only if a character follows it: "A&&B" becomes "A&B",
// "a&b&c" keeps its second one, and "Neu&" stays as it is.
TEST(XButtonCaption, FirstAmpersandRemoved)
{
    struct Case {
        const char* caption;
        const char* shown;
    };
    for (const Case& c : {Case{"&Neu", "Neu"}, Case{"N&eu", "Neu"}, Case{"Neu&", "Neu&"}, Case{"A&&B", "A&B"},
                          Case{"a&b&c", "ab&c"}, Case{"&", "&"}, Case{"Ende", "Ende"}, Case{"", ""}}) {
        EXPECT_EQ(XButtonCaptionText(c.caption), c.shown) << c.caption;
    }
}

TEST_F(XButtonTest, AmpersandCaptionDrawsLikeItsText)
{
    button->SetCaption("Neu");
    // Copied, because the next Face() call may redraw the bitmap behind the reference.
    const TBitmap plain = Face();
    button->SetCaption("&Neu");
    EXPECT_TRUE(SameBitmaps(Face(), plain));
}

TEST_F(XButtonTest, CornerSquaresTakeTheColourBehind)
{
    for (const TColor colour : {FormColour, TColor{0x0000C0}}) {
        // The first round sets no colour, so the corners must show the form's colour taken over
        // through ParentColor; the second gives the button a colour of its own.
        if (colour != FormColour) {
            button->SetColor(colour);
        }
        const TBitmap& f = Face();
        for (const TPoint p : {TPoint{0, 0}, TPoint{74, 0}, TPoint{0, 24}, TPoint{74, 24}}) {
            EXPECT_EQ(f.Pixel(p.X, p.Y), colour) << p.X << ", " << p.Y;
        }
        EXPECT_EQ(Shown(*button, 0, 0), colour);
    }
}

TEST_F(XButtonTest, VerticalAtRunTimeSwapsTheSizeAndTurnsTheCaption)
{
    button->SetCaption("Start");
    button->SetKind(xbtnVertical);
    EXPECT_EQ(button->Width(), 25);
    EXPECT_EQ(button->Height(), 75);
    // Orientation counts tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(button->FaceFont().Orientation, 900);
    const TRect ink = CaptionInk(clBlack);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.Height(), ink.Width());
    // The gradient runs across: the left column is white, the columns go darker to the right.
    EXPECT_EQ(Face().Pixel(12, 10), Rgb(GradientColour({255, 255, 255}, {216, 216, 153}, 12, 24)));

    button->SetKind(xbtnHorizontal);
    EXPECT_EQ(button->Width(), 75);
    EXPECT_EQ(button->Height(), 25);
    EXPECT_EQ(button->FaceFont().Orientation, 0);
}

TEST_F(XButtonTest, VerticalWhileLoadingKeepsTheStoredSize)
{
    // While Loading is set, the bounds count as already stored for the vertical kind; swapping
    // them again would turn 25 x 75 back into 75 x 25.
    button->Loading = true;
    button->SetBounds(20, 30, 25, 75);
    button->SetKind(xbtnVertical);
    button->Loading = false;
    EXPECT_EQ(button->Width(), 25);
    EXPECT_EQ(button->Height(), 75);
    EXPECT_EQ(button->FaceFont().Orientation, 900);
}

// Pressed: the gradient turned over (darker at the top); frame: the capture frame's light line.
struct Seen {
    bool pressed;
    bool frame;
    friend bool operator==(const Seen&, const Seen&) = default;
};

TEST_F(XButtonTest, StateFollowsPressLeaveReturnAndRelease)
{
    button->SetShading(xbtnGray);
    // Needed for the frame test below, which looks for the light line of the gray shading's own
    // capture frame.
    button->SetDefaultFrames(false);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    auto seen = [&] {
        const TBitmap& f = Face();
        // With gray, an upright face has 247 in row 3 and 199 in row 21; pressed, the two change
        // places. Both rows lie inside the frame lines.
        return Seen{GetRValue(f.Pixel(10, 3)) < GetRValue(f.Pixel(10, 21)), f.Pixel(10, 1) == 0xB0B0B0};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Seen expected;
        int clicks;
    };
    // The order matters, as each step starts from the state the one before left. Leaving while
    // held keeps the frame because the mouse is still captured, whereas the last step leaves
    // without capture and loses it. Losing the capture raises the button without a click.
    const Step steps[] = {
        {"hover", [&] { MoveTo(*button, 30, 12); }, {false, true}, 0},
        {"press", [&] { Press(); }, {true, false}, 0},
        {"leave while held", [&] { MoveTo(*form, 200, 150); }, {false, true}, 0},
        {"come back", [&] { MoveTo(*button, 40, 12); }, {true, false}, 0},
        {"release", [&] { Release(); }, {false, true}, 1},
        {"press again", [&] { Press(); }, {true, false}, 1},
        {"capture lost", [&] { button->SetMouseCapture(false); }, {false, true}, 1},
        {"leave", [&] { MoveTo(*form, 200, 150); }, {false, false}, 1},
    };
    for (const Step& s : steps) {
        s.act();
        // seen() pumps the program, so it runs before the clicks are compared.
        EXPECT_EQ(seen(), s.expected) << s.what;
        EXPECT_EQ(clicks, s.clicks) << s.what;
    }
}

} // namespace
