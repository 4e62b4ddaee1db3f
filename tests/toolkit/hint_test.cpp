/*
 * Checks when a control's hint appears, what it shows and when it goes away. The fixture sets the
 * pauses and a hinted image; the tests move the virtual mouse onto it and let virtual time pass,
 * so limits can be checked to the millisecond. The hint window belongs to the application, and the
 * tests look at it through the application and the backend's frame.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/controls/image.h"

namespace {

class HintTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Application->HintPause = 500;
        Application->HintHidePause = 1200;
        target = new TImage(form);
        target->SetParent(form);
        target->SetBounds(10, 10, 40, 40);
        target->SetHint("Minimieren");
        target->SetShowHint(true);
    }

    bool HintShown() const
    {
        THintWindow* w = Application->HintWindow();
        // The application may have no hint window at all, which counts as not shown.
        return w != nullptr && w->Visible();
    }

    TImage* target = nullptr;
};

TEST_F(HintTest, ShownAfterTheRestPauseAndHiddenAfterTheHidePause)
{
    backend().MoveMouse(sx(20), sy(20));
    // 499 ms is one short of the pause of 500, and the single millisecond after it brings the
    // hint. The hide pause is checked the same way with 1199 + 1 = 1200.
    program.Wait(499);
    EXPECT_FALSE(HintShown());
    program.Wait(1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Minimieren");
    // Below the pointer, with its 1-pixel border.
    const TRect r = Application->HintWindow()->BoundsRect();
    EXPECT_EQ(r.Left, sx(20));
    EXPECT_GT(r.Top, sy(20));
    const TWindowId window = Application->HintWindow()->WindowId();
    EXPECT_EQ(backend().Window(window)->Frame.Pixel(0, 0), clBlack);
    program.Wait(1199);
    EXPECT_TRUE(HintShown());
    program.Wait(1);
    EXPECT_FALSE(HintShown());
    program.Wait(3000); // not again while the pointer stays
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, NoHintWithoutShowHintOrOnADisabledControl)
{
    target->SetShowHint(false);
    backend().MoveMouse(sx(20), sy(20));
    program.Wait(600);
    EXPECT_FALSE(HintShown());

    target->SetShowHint(true);
    target->SetEnabled(false);
    // One pixel further, so that the control gets a new move under the changed settings.
    backend().MoveMouse(sx(21), sy(21));
    program.Wait(600);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, OnShowHintMovesTheHint)
{
    TPoint usual;
    Application->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        EXPECT_EQ(text, "Minimieren");
        EXPECT_TRUE(canShow);
        EXPECT_EQ(info.HintControl, target);
        // Keeps the position the program had chosen, so the check holds wherever that is and tests
        // only the shift by (16, 13).
        usual = info.HintPos;
        info.HintPos.X += 16;
        info.HintPos.Y += 13;
    };
    backend().MoveMouse(sx(20), sy(20));
    program.Wait(500);
    ASSERT_TRUE(HintShown());
    const TRect r = Application->HintWindow()->BoundsRect();
    EXPECT_EQ(r.Left, usual.X + 16);
    EXPECT_EQ(r.Top, usual.Y + 13);
}

// The application makes the window itself from the registered class, so the counts are static.
// They outlast a test and have to be reset before use.
class TWhiteHint : public THintWindow {
public:
    explicit TWhiteHint(TComponent* owner) : THintWindow(owner) { ++made; }
    static inline int made = 0;
    static inline int painted = 0;

protected:
    void Paint() override
    {
        ++painted;
        Canvas().Brush.Color = clWhite;
        Canvas().FillRect(ClientArea());
    }
};

TEST_F(HintTest, ReplacementHintWindowClassPaintsTheInside)
{
    TWhiteHint::made = 0;
    TWhiteHint::painted = 0;
    Application->SetHintWindowClass(HintWindowClassOf<TWhiteHint>());
    // Yellow differs from the white that Paint fills in, so the pixel at (2, 2) shows which of the
    // two decided.
    Application->HintColor = clYellow;
    backend().MoveMouse(sx(20), sy(20));
    program.Wait(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(TWhiteHint::made, 1);
    EXPECT_GE(TWhiteHint::painted, 1);
    const THeadlessWindow* w = backend().Window(Application->HintWindow()->WindowId());
    EXPECT_EQ(w->Frame.Pixel(0, 0), clBlack); // the border is the platform's
    EXPECT_EQ(w->Frame.Pixel(2, 2), clWhite); // the inside is the subclass's
}

TEST_F(HintTest, ChangedHintTextOfTheSameControlStartsAnew)
{
    backend().MoveMouse(sx(20), sy(20));
    program.Wait(500);
    ASSERT_TRUE(HintShown());
    target->SetHint("zur Zeit nicht erlaubt");
    // The pointer stays on the same control; the move with a changed text is what takes the old
    // hint away, and the full pause then runs again.
    backend().MoveMouse(sx(21), sy(20));
    program.Pump();
    EXPECT_FALSE(HintShown());
    program.Wait(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "zur Zeit nicht erlaubt");
}

} // namespace

namespace {

TEST_F(HintTest, AHintSetByTheMoveHandlerShowsAfterThatOneMove)
{
    // The hint is empty when the pointer arrives and gets its text only during the move, so it has
    // to be read after the handler has run.
    target->SetHint("");
    target->OnMouseMove = [this](TObject*, TShiftState, int, int) { target->SetHint("zur Zeit nicht erlaubt"); };
    backend().MoveMouse(sx(20), sy(20));
    program.Wait(500);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "zur Zeit nicht erlaubt");
}

} // namespace
