/*
 * Checks what a form draws and when its picture reaches the window, reading the frame that the
 * headless backend keeps. A test puts controls on the fixture's form, pumps the program so that
 * pending painting is done, then compares single pixels or the number of presented frames. Those
 * numbers are compared with one read earlier in the same test, because the fixture has already
 * shown and pumped the form.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"

namespace {

class PaintTest : public ControlsTest {
protected:
    const TBitmap& Frame() { return backend().Window(form->WindowId())->Frame; }
    int Presents() { return backend().Window(form->WindowId())->PresentCount; }

    // Counts the pixels of colour c inside r of the last presented frame.
    int CountColour(const TRect& r, TColor c)
    {
        // Right and Bottom are exclusive, so neighbouring rectangles share no pixel and an empty
        // one counts 0.
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                n += Frame().Pixel(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(PaintTest, FormComposesColourImageAndLabelInZOrder)
{
    form->SetColor(RGB(0, 0, 128));
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetLeft(10);
    image->SetTop(20);
    image->SetAutoSize(true);
    TBitmap picture(4, 3);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 4, 3));
    picture.SetPixel(0, 2, clLime); // the bottom-left pixel: left out when transparent
    image->SetPicture(picture);
    image->SetTransparent(true);
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 3);

    auto* label = new TLabel(form);
    label->SetParent(form);
    TFont font;
    font.Name = "Arial";
    font.Height = 17;
    font.Color = clWhite;
    label->SetFont(font);
    label->SetTransparent(true);
    label->SetCaption("Abgelegt: ");
    // Width and height are given as 0 on purpose: the label must size itself to its text, which
    // the extents below check.
    label->SetBounds(40, 50, 0, 0);
    program.Pump();

    EXPECT_EQ(Frame().Width(), 200);
    EXPECT_EQ(Frame().Height(), 150);
    EXPECT_EQ(Frame().Pixel(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(Frame().Pixel(10, 20), clRed);
    // The 4 x 3 picture at (10, 20) ends at (13, 22), so this is its last pixel, and (14, 20)
    // below is the first one beside it.
    EXPECT_EQ(Frame().Pixel(13, 22), clRed);
    EXPECT_EQ(Frame().Pixel(10, 22), RGB(0, 0, 128)); // transparent pixel shows the form
    EXPECT_EQ(Frame().Pixel(14, 20), RGB(0, 0, 128));

    // This bitmap is never drawn on; its canvas only measures the caption in the label's font.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font = font;
    const TSize extent = scratch.Canvas().TextExtent("Abgelegt: ");
    EXPECT_EQ(label->Width(), extent.cx);
    EXPECT_EQ(label->Height(), extent.cy);
    const TRect text = label->BoundsRect();
    EXPECT_GT(CountColour(text, clWhite), 0);
    // No white in the 20 pixels to the right: the text stays inside the width the label gave
    // itself.
    EXPECT_EQ(CountColour(Rect(text.Right, text.Top, text.Right + 20, text.Bottom), clWhite), 0);

    // An opaque label lays down its parent's colour; a panel above hides both.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetColor(clYellow);
    // The panel covers x 0 to 11 and y 0 to 20, which hides just the image's pixels (10, 20) and
    // (11, 20).
    panel->SetBounds(0, 0, 12, 21);
    program.Pump();
    EXPECT_EQ(Frame().Pixel(11, 20), clYellow);
    EXPECT_EQ(Frame().Pixel(12, 20), clRed);
}

TEST_F(PaintTest, OnlyInvalidatedFormsAreComposedAndPresented)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    program.Pump();
    const int before = Presents();
    // Time alone must not cause a frame; only the move below invalidates the form.
    program.Wait(500);
    EXPECT_EQ(Presents(), before);
    image->SetLeft(30);
    program.Pump();
    EXPECT_EQ(Presents(), before + 1);
}

TEST_F(PaintTest, SuspendedRepaintShowsTheRebuildInOneFrame)
{
    form->SetColor(clBlack);
    program.Pump();
    const int before = Presents();
    form->SuspendRepaint();
    for (int i = 0; i < 5; ++i) {
        auto* image = new TImage(form);
        image->SetParent(form);
        image->SetBounds(i * 10, 0, 5, 5);
        image->Canvas().Brush.Color = clWhite;
        image->Canvas().FillRect(Rect(0, 0, 5, 5));
        // Pumping and repainting inside the loop would each give a chance to present, so the
        // unchanged count shows that the suspension holds against both.
        program.Pump();
        image->Repaint();
    }
    EXPECT_EQ(Presents(), before);
    // x = 40 belongs to the fifth image (i = 4), so the old frame is still whole here.
    EXPECT_EQ(Frame().Pixel(40, 0), clBlack);
    form->ResumeRepaint();
    // No pump comes between: ResumeRepaint presents the collected changes itself.
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(Frame().Pixel(40, 0), clWhite);
}

TEST_F(PaintTest, RightAlignedAutoSizeLabelKeepsItsRightEdge)
{
    auto* clock = new TLabel(form);
    clock->SetParent(form);
    clock->SetAlignment(TAlignment::taRightJustify);
    clock->SetCaption("09:05:03");
    clock->SetLeft(100);
    // The edge is read after SetLeft, since the longer caption must then grow to the left from it.
    const int right = clock->BoundsRect().Right;
    clock->SetCaption("09:05:03 Uhr");
    EXPECT_EQ(clock->BoundsRect().Right, right);
    EXPECT_LT(clock->Left(), 100);
}

} // namespace
