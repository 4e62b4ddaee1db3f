// The information dialog after a change of the display settings.
#include "titlebarfixture.h"

namespace {

class InfoDialogTest : public TTitleBarTest {
protected:
    void ChangeDisplay()
    {
        backend().TriggerDisplayChange();
        Wait(20);
    }
};

TEST_F(InfoDialogTest, HidesTheMainWindowAndShowsTheDialogCentredOnTop)
{
    StartAfterSplash();
    ChangeDisplay();
    EXPECT_FALSE(f().Visible());
    EXPECT_FALSE(backend().Window(f().WindowId())->Spec.Visible);
    ASSERT_TRUE(Form4->Visible());
    const THeadlessWindow& w = *backend().Window(Form4->WindowId());
    EXPECT_TRUE(w.Spec.Visible);
    EXPECT_TRUE(w.Spec.Topmost);
    EXPECT_EQ(w.Spec.Bounds, Rect(792, 447, 792 + 335, 447 + 185));
    EXPECT_EQ(backend().ZOrder().back(), Form4->WindowId());
    EXPECT_EQ(Form4->XButton2->BoundsRect(), Rect(137, 140, 197, 165));
    EXPECT_EQ(Form4->XButton2->Color(), 0x8992DCu);
    EXPECT_EQ(Form4->XButton2->Caption(), "OK");
}

TEST_F(InfoDialogTest, OkOnTheTitleScreenEndsTheProgramWithoutAQuestion)
{
    StartAfterSplash();
    ChangeDisplay();
    backend().ClearSounds();
    bool asked = false;
    auto* watch = new TTimer(&f());
    watch->SetInterval(5);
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
    ChangeDisplay();
    EXPECT_FALSE(f().Visible());
    ASSERT_TRUE(Form4->Visible());
    std::string question;
    auto* answer = new TTimer(&f());
    answer->SetInterval(10);
    answer->OnTimer = [&](TObject*) {
        if (Form2->Visible() && question.empty()) {
            question = Form2->Label2->Caption();
            backend().TypeKey(VK_ESCAPE); // "NEIN"
        }
    };
    const TPoint ok = Centre(*Form4->XButton2);
    backend().Click(ok.X, ok.Y);
    Wait(100);
    EXPECT_EQ(question, "Programm wirklich beenden?");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form4->Visible());
    TComponent::Free(answer);
}

} // namespace
