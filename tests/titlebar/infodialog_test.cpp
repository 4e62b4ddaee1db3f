// The information dialog after a change of the display settings.
#include "titlebarfixture.h"

#include "dialogs/unit3.h"
#include "resources/pictures.h"
#include "tests/support/pixels.h"

namespace {

// Starts the whole program on the headless backend, gives the screen a new size and checks how
// Form4, the information dialog, takes the main window's place. ChangeDisplay feeds the new
// rectangles to the backend, triggers the change and lets 20 ms pass for the program to answer.
// The tests then read both sides: the forms' own state and the windows the backend holds. Where OK
// is clicked, a timer on the main form watches for Form2, the quit question, while the program
// works.
class InfoDialogTest : public TTitleBarTest {
protected:
    // The screen takes a new size, as a change of the resolution gives it.
    void ChangeDisplay(int width = 1600, int height = 900)
    {
        // Both rectangles must be in place before the trigger, since the program may read them as
        // soon as it handles the change.
        backend().SetScreenRect(Rect(0, 0, width, height));
        backend().SetWorkArea(Rect(0, 0, width, height - 40));
        backend().TriggerDisplayChange();
        Wait(20);
    }
};

TEST_F(InfoDialogTest, HidesTheMainWindowAndShowsTheDialogCentredOnTheNewScreenOnTop)
{
    StartAfterSplash();
    ChangeDisplay();
    EXPECT_FALSE(f().Visible());
    EXPECT_FALSE(backend().Window(f().WindowId())->Spec.Visible);
    ASSERT_TRUE(Form4->Visible());
    const THeadlessWindow& w = *backend().Window(Form4->WindowId());
    EXPECT_TRUE(w.Spec.Visible);
    EXPECT_TRUE(w.Spec.Topmost);
    // The odd remainders are cut off: (1600 - 335) / 2 gives 632 and (900 - 185) / 2 gives 357.
    // The centre is that of the screen; the work area, 40 lower, would give 337.
    EXPECT_EQ(w.Spec.Bounds, Bounds(632, 357, 335, 185));
    EXPECT_EQ(backend().ZOrder().back(), Form4->WindowId());

    // A second change while the dialog is up finds it on the newest screen's centre.
    ChangeDisplay(1280, 1024);
    EXPECT_EQ(backend().Window(Form4->WindowId())->Spec.Bounds, Bounds(472, 419, 335, 185));
    EXPECT_EQ(Form4->XButton2->BoundsRect(), Rect(137, 140, 197, 165));
    EXPECT_EQ(Form4->XButton2->Color(), 0x8992DCu);
    EXPECT_EQ(Form4->XButton2->Caption(), "OK");
}

TEST_F(InfoDialogTest, TheDialogsMakeTheirPicturesOnlyWhenShownAndShowTheMessage)
{
    StartAfterSplash();
    for (const TImage* image : {Form2->Image1, Form3->Image1, Form3->Image2, Form4->Image1})
        EXPECT_EQ(image->Picture().HeldBytes(), 0u) << "a dialog never shown holds no picture";

    ChangeDisplay();
    ASSERT_TRUE(Form4->Visible());
    const TBitmap message = ResourceBitmap("info");
    EXPECT_TRUE(SameBitmaps(Form4->Image1->Picture(), message));
    const TBitmap& shown = backend().Window(Form4->WindowId())->Frame;
    // The sample points stay clear of the OK button, which starts at row 140 and would hide the
    // picture there.
    for (const TPoint p : {TPoint{2, 2}, TPoint{167, 60}, TPoint{330, 120}})
        EXPECT_EQ(shown.Pixel(p.X, p.Y), message.Pixel(p.X, p.Y)) << p.X << ", " << p.Y;
}

TEST_F(InfoDialogTest, OkOnTheTitleScreenEndsTheProgramWithoutAQuestion)
{
    StartAfterSplash();
    ChangeDisplay();
    backend().ClearSounds();
    bool asked = false;
    auto* watch = new TTimer(&f());
    watch->SetInterval(5);
    // Polled every 5 ms, because a question that opened and closed within the wait would leave no
    // trace at the end.
    watch->OnTimer = [&](TObject*) { asked = asked || Form2->Visible(); };
    const TPoint ok = Centre(*Form4->XButton2);
    backend().Click(ok.X, ok.Y);
    Wait(50);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(asked);
    ASSERT_EQ(backend().Sounds().size(), 2u);
    EXPECT_EQ(backend().Sounds()[0].Name, "taste");
    EXPECT_EQ(backend().Sounds()[0].Mode, TSoundMode::Async);
    EXPECT_EQ(backend().Sounds()[1].Name, "raus");
}

TEST_F(InfoDialogTest, DuringAGameOkAsksFirst)
{
    StartAfterSplash();
    StartGame();
    // Smaller than the main window's old place reaches: the question must still be seen.
    ChangeDisplay(1024, 768);
    EXPECT_FALSE(f().Visible());
    ASSERT_TRUE(Form4->Visible());
    std::string question;
    std::vector<TWindowId> order;
    TWindowId focused = 0;
    TRect bounds;
    auto* answer = new TTimer(&f());
    answer->SetInterval(10);
    answer->OnTimer = [&](TObject*) {
        // The empty text makes this run once. The readings come before Escape, which takes the
        // question down.
        if (Form2->Visible() && question.empty()) {
            question = Form2->Label2->Caption();
            order = backend().ZOrder();
            focused = backend().FocusedWindow();
            bounds = Form2->BoundsRect();
            backend().TypeKey(VK_ESCAPE); // "NEIN"
        }
    };
    const TPoint ok = Centre(*Form4->XButton2);
    backend().Click(ok.X, ok.Y);
    Wait(100);
    EXPECT_EQ(question, "Programm wirklich beenden?");
    // The question the program waits for lies above the dialog that stays on top of all.
    EXPECT_EQ(order, (std::vector<TWindowId>{Form4->WindowId(), Form2->WindowId()}));
    EXPECT_EQ(focused, Form2->WindowId());
    EXPECT_EQ(bounds, Bounds(344, 291, 335, 185)) << "centred on the new screen, over the information";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form4->Visible());
    // The handler refers to locals of this test, so the timer goes before they do.
    TComponent::Free(answer);
}

} // namespace
