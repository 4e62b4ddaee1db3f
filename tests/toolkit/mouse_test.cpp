/*
 * Checks which control receives scripted mouse input and in what order its handlers run. MakeImage
 * builds images whose handlers append entries such as "a down 5,5" to the log; the tests move,
 * press and release the pointer through backend(), let program.Pump deliver the events and then
 * look at the log. Positions on the form are passed through sx and sy, whereas the logged ones are
 * relative to the control.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/controls/appinternal.h"
#include "platform/controls/image.h"
#include "platform/controls/panel.h"

namespace {

class MouseTest : public ControlsTest {
protected:
    // The form owns the image even when it lies on another parent; without a parent it is placed
    // on the form. A test that assigns one of these handlers anew replaces the logging, so that
    // event is then missing from the log.
    TImage* MakeImage(const std::string& name, TRect bounds, TWinControl* parent = nullptr)
    {
        auto* image = new TImage(form);
        image->Name = name;
        image->SetParent(parent != nullptr ? parent : form);
        image->SetBoundsRect(bounds);
        image->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int x, int y) {
            log.push_back(static_cast<TComponent*>(s)->Name + " down " + std::to_string(x) + "," + std::to_string(y));
        };
        image->OnMouseMove = [this](TObject* s, TShiftState, int x, int y) {
            log.push_back(static_cast<TComponent*>(s)->Name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        image->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int x, int y) {
            log.push_back(static_cast<TComponent*>(s)->Name + " up " + std::to_string(x) + "," + std::to_string(y));
        };
        image->OnClick = [this](TObject* s) { log.push_back(static_cast<TComponent*>(s)->Name + " click"); };
        image->OnMouseEnter = [this](TObject* s) { log.push_back(static_cast<TComponent*>(s)->Name + " enter"); };
        image->OnMouseLeave = [this](TObject* s) { log.push_back(static_cast<TComponent*>(s)->Name + " leave"); };
        return image;
    }
};

// The press makes a the receiver of moves and of the release, while enter and leave still follow
// the pointer. Positions stay relative to a: over b, 55 - 10 gives 45, and outside the window -40
// - 10 gives -50 and 300 - 10 gives 290.
TEST_F(MouseTest, PressedControlGetsMovesAndReleaseOutsideItAndOutsideTheWindow)
{
    MakeImage("a", Bounds(10, 10, 20, 20));
    MakeImage("b", Bounds(50, 10, 20, 20));
    backend().MoveMouse(sx(15), sy(15));
    backend().PressMouse();
    backend().MoveMouse(sx(55), sy(15));   // over b
    backend().MoveMouse(sx(-40), sy(300)); // outside the window
    backend().ReleaseMouse();
    program.Pump();
    const std::vector<std::string> expected = {
        "a enter",     "a move 5,5", "a down 5,5",     "a leave",      "b enter",
        "a move 45,5", "b leave",    "a move -50,290", "a up -50,290",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MouseTest, ReleaseInsideClicksAndReleaseOutsideDoesNot)
{
    MakeImage("a", Bounds(10, 10, 20, 20));
    backend().Click(sx(12), sy(12));
    backend().MoveMouse(sx(12), sy(12));
    // Pressed on the image but released at 100,100, off it, so this adds no second click.
    backend().PressMouse();
    backend().MoveMouse(sx(100), sy(100));
    backend().ReleaseMouse();
    program.Pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a click"), 1);
}

TEST_F(MouseTest, CaptureReleasedEarlySendsTheReleaseToWhatLiesBelow)
{
    TImage* a = MakeImage("a", Bounds(10, 10, 20, 20));
    MakeImage("b", Bounds(50, 10, 20, 20));
    a->OnMouseDown = [](TObject* s, TMouseButton, TShiftState, int, int) {
        // Gives up the capture that the press has just brought, so the release goes to b under the
        // pointer: 55 - 50 and 15 - 10 give 5,5.
        static_cast<TControl*>(s)->SetMouseCapture(false);
    };
    backend().MoveMouse(sx(15), sy(15));
    backend().PressMouse();
    backend().MoveMouse(sx(55), sy(15));
    backend().ReleaseMouse();
    program.Pump();
    EXPECT_EQ(log.back(), "b up 5,5");
}

TEST_F(MouseTest, FrontControlGetsTheClickAndBringToFrontChangesIt)
{
    TImage* back = MakeImage("back", Bounds(10, 10, 40, 40));
    MakeImage("front", Bounds(20, 20, 40, 40));
    // Both images cover 30,30, and the one added last lies in front.
    backend().Click(sx(30), sy(30));
    program.Pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "front click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "back click"), 0);

    log.clear();
    back->BringToFront();
    backend().Click(sx(31), sy(31));
    program.Pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "back click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "front click"), 0);
}

TEST_F(MouseTest, WindowedControlLiesAboveGraphicSiblingsAndDisabledOnesPassInputOn)
{
    auto* panel = new TPanel(form);
    panel->Name = "panel";
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    panel->OnClick = [this](TObject*) { log.push_back("panel click"); };
    TImage* image = MakeImage("image", Bounds(10, 10, 40, 40)); // created later, yet below the panel
    TImage* inner = MakeImage("inner", Bounds(5, 5, 20, 20), panel);
    // Inner covers 5 to 25 on the panel, so both clicks below fall on it; they reach the panel
    // because a disabled control is passed over.
    inner->SetEnabled(false);

    backend().Click(sx(20), sy(20)); // on the panel, over the image
    backend().Click(sx(8), sy(8));   // on the disabled inner image
    program.Pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel click"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner click"), 0);

    log.clear();
    panel->Hide();
    backend().Click(sx(20), sy(20));
    program.Pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "image click"), 1);
    (void)image;
}

TEST_F(MouseTest, EnterAndLeaveFollowThePointerAcrossControlsAndOutOfTheWindow)
{
    MakeImage("a", Bounds(10, 10, 20, 20));
    MakeImage("b", Bounds(40, 10, 20, 20));
    backend().MoveMouse(sx(12), sy(12));
    // Still inside a, so it must not bring a second enter.
    backend().MoveMouse(sx(13), sy(13));
    backend().MoveMouse(sx(45), sy(12));
    backend().MoveMouse(sx(500), sy(500));
    program.Pump();
    std::vector<std::string> notices;
    for (const std::string& entry : log) {
        if (entry.ends_with("enter") || entry.ends_with("leave")) {
            notices.push_back(entry);
        }
    }
    const std::vector<std::string> expected = {"a enter", "a leave", "b enter", "b leave"};
    EXPECT_EQ(notices, expected);
}

TEST_F(MouseTest, DestroyingTheCapturedControlInItsHandlerIsSafe)
{
    TImage* a = MakeImage("a", Bounds(10, 10, 20, 20));
    // The press has captured the mouse for the image by the time it deletes itself. The later move
    // and release must find no trace of it: the capture is cleared and the form no longer counts
    // it among its controls.
    a->OnMouseDown = [](TObject* s, TMouseButton, TShiftState, int, int) { delete static_cast<TImage*>(s); };
    backend().MoveMouse(sx(15), sy(15));
    backend().PressMouse();
    backend().MoveMouse(sx(16), sy(16));
    backend().ReleaseMouse();
    program.Pump();
    EXPECT_EQ(TToolkit::CaptureControl(), nullptr);
    EXPECT_EQ(form->ControlCount(), 0);
}

} // namespace
