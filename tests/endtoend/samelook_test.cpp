// The comparison of a system whose text engine differs: exact outside the text boxes, and
// inside them the ink's place and size within the tolerance.
#include <gtest/gtest.h>

#include "platform/graphics/canvas.h"
#include "tests/endtoend/samelook.h"

namespace {

constexpr TColor kTable = 0x7A4A3A;
constexpr TRect kBox{20, 20, 140, 44};

// A look of a textured table with "Abgelegt" at (x, y) in white, or without the text.
TLook TableWithText(int x, int y, bool text = true)
{
    TLook look = NewLook("look", Rect(0, 0, 160, 64));
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 160; ++column)
            look.Frame.SetPixel(column, row, (column + row) % 5 == 0 ? kTable + 0x080808 : kTable);
    if (text) {
        TCanvas canvas(look.Frame);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Font.Color = clWhite;
        canvas.Font.Height = 16;
        canvas.TextOut(x, y, "Abgelegt");
    }
    look.Texts = {{kBox, clWhite}};
    return look;
}

TEST(SameLook, TextsByTheirInkAndEverythingElseExactly)
{
    struct TCase {
        const char* What;
        TLook Real;
        int Tolerance;
        bool Same;
    };
    TLook speck = TableWithText(30, 24);
    speck.Frame.SetPixel(150, 60, clWhite);
    TLook stain = TableWithText(30, 24);
    stain.Frame.SetPixel(kBox.Right - 2, kBox.Top + 1, clWhite);
    const TCase cases[] = {
        {"the same text", TableWithText(30, 24), 0, true},
        {"two pixels to the right", TableWithText(32, 24), 2, true},
        {"two pixels lower, with no tolerance", TableWithText(30, 26), 0, false},
        {"three pixels to the right", TableWithText(33, 24), 2, false},
        {"no text", TableWithText(30, 24, false), 2, false},
        {"a pixel outside the text box", std::move(speck), 2, false},
        {"ink beyond the text in its box", std::move(stain), 2, false},
    };
    const TLook reference = TableWithText(30, 24);
    ASSERT_NE(InkBox(reference.Frame, reference.Frame, reference.Texts[0]).Width(), 0) << "the fixture has ink";
    for (const TCase& c : cases) {
        const bool same =
            SameFrames(c.Real.Frame, reference.Frame, {kBox}) && SameInk(c.Real, reference, {}, c.Tolerance);
        EXPECT_EQ(same, c.Same) << c.What;
    }
    // Without the text rule, text a pixel away is a difference like any other.
    EXPECT_FALSE(SameFrames(TableWithText(31, 24).Frame, reference.Frame, {}));
}

} // namespace
