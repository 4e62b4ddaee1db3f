/*
 * Checks on a TRichEdit laid out afresh for each test: character attributes set through a
 * selection stay within it, and the formatting rectangle follows the box's size.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/controls/richedit.h"

namespace {

class RichEditTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        edit = new TRichEdit(form);
        LayTextBox(*edit, *form, Rect(0, 0, 120, 100));
    }
    TRichEdit* edit = nullptr;
};

TEST_F(RichEditTest, SelectionAttributesChangeOnlyTheSelection)
{
    EXPECT_EQ(edit->RichText().Attributes(0).Size, 13); // 17 pixels at 96 dpi
    edit->SelectAll();
    edit->SelAttributes().SetColor(RGB(0, 0, 200));
    edit->SetSelStart(0);
    EXPECT_EQ(edit->SelLength(), 0);
    const int at = edit->FindText("gleichzeitig", 0, edit->TextLength(), stWholeWord);
    ASSERT_GT(at, 0);
    // Starting one character inside the match, the left break lands on the word's first character;
    // the right break from there gives the length.
    edit->SetSelStart(edit->WordBreakLeft(at + 1));
    edit->SetSelLength(edit->WordBreakRight(edit->SelStart()) - edit->SelStart());
    edit->SelAttributes().SetStyle(fsItalic | fsUnderline);
    EXPECT_EQ(edit->RichText().Attributes(at).Style, fsItalic | fsUnderline);
    // Two characters before the match lies outside the selection, so it keeps the plain style.
    EXPECT_EQ(edit->RichText().Attributes(at - 2).Style, 0u);
    EXPECT_EQ(edit->RichText().Attributes(at).Color, RGB(0, 0, 200));
    EXPECT_EQ(edit->FindText("regel", 0, edit->TextLength(), stWholeWord), -1);
}

TEST_F(RichEditTest, FormattingRectangleKeepsItsMarginsWhenTheBoxResizes)
{
    edit->SetFormatRect(Rect(5, 5, edit->ClientWidth() - 4, edit->ClientHeight()));
    edit->SetBounds(0, 0, 300, 200);
    // The right margin of 4 and bottom margin of 0 carry over: 300 - 4 = 296, 200 - 0 = 200.
    EXPECT_EQ(edit->FormatRect(), Rect(5, 5, 296, 200));
}

} // namespace
