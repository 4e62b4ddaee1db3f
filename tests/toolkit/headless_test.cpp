/*
 * Checks the headless backend that the other toolkit tests rely on: window dragging, the sound log
 * on the virtual clock, display settings, window order and the rules for presenting moved blocks.
 * Most tests feed input or settings into the backend, pump the program and then compare the forms'
 * view with the backend's own record. Two tests expect the process to end with a message, so their
 * failing statements run in a child process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "fixture.h"
#include "platform/controls/panel.h"
#include "platform/controls/screen.h"
#include "tests/support/wave.h"

namespace {

using HeadlessTest = ControlsTest;

TEST_F(HeadlessTest, TitleBarDragMovesTheWindowUntilTheRelease)
{
    auto* bar = new TPanel(form);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 200, 27);
    // The handler gives up the mouse capture first and then hands the mouse over to the window
    // drag.
    bar->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::mbLeft) {
            Mouse->ReleaseCapture();
            form->BeginWindowDrag();
        }
    };
    int upsSeen = 0;
    bar->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++upsSeen; };
    backend().MoveMouse(sx(50), sy(10));
    backend().PressMouse();
    // The press has to be handled before the moves, since the drag begins in the bar's
    // OnMouseDown.
    program.Pump();
    backend().MoveMouse(sx(80), sy(30));
    backend().MoveMouse(sx(90), sy(50));
    backend().ReleaseMouse();
    // This move comes after the release and must not shift the form any more.
    backend().MoveMouse(sx(200), sy(200));
    program.Pump();
    // From the press at (50, 10) to the last move before the release at (90, 50) the pointer
    // travels 40 pixels each way, and the form follows by the same amount.
    EXPECT_EQ(form->Left(), kFormLeft + 40);
    EXPECT_EQ(form->Top(), kFormTop + 40);
    EXPECT_EQ(backend().WindowBounds(form->WindowId()), Bounds(kFormLeft + 40, kFormTop + 40, 200, 150));
    // The release ends the window drag and is not passed on to the bar as a mouse-up.
    EXPECT_EQ(upsSeen, 0);
    EXPECT_FALSE(backend().Dragging());
}

TEST_F(HeadlessTest, SoundLogWithSyncTakingTheWavesLength)
{
    const auto click = SilentWave(22050, 8, 2205); // 100 ms
    const auto rollo = SilentWave(11025, 8, 22050); // 2000 ms
    const std::uint32_t start = backend().Ticks();
    backend().PlaySound("taste", click, TSoundMode::Sync);
    // Playing in Sync mode moves the virtual clock on by the wave's whole length before it
    // returns.
    EXPECT_EQ(backend().Ticks() - start, 100u);
    backend().PlaySound("rollo", rollo, TSoundMode::Async);
    backend().Advance(500);
    backend().StopSound();
    backend().PlaySound("ende", click, TSoundMode::Loop);
    const auto& log = backend().Sounds();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Name, "taste");
    EXPECT_EQ(log[0].Stop - log[0].Start, 100u);
    EXPECT_EQ(log[1].Name, "rollo");
    EXPECT_EQ(log[1].LengthMs, 2000u);
    // StopSound cuts the 2000 ms wave after 500 ms; LengthMs still gives the full length.
    EXPECT_EQ(log[1].Stop - log[1].Start, 500u);
    EXPECT_EQ(log[2].Mode, TSoundMode::Loop);
    // A Stop of 0 marks a sound that has not ended, here the loop.
    EXPECT_EQ(log[2].Stop, 0u);
}

TEST_F(HeadlessTest, ScreenDefaultsAndDisplayChangeNotice)
{
    EXPECT_EQ(Screen->Width(), 1920);
    EXPECT_EQ(Screen->Height(), 1080);
    // The work area is the screen less 40 pixels at the bottom.
    EXPECT_EQ(Screen->WorkArea(), Rect(0, 0, 1920, 1040));
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    int notices = 0;
    Screen->OnDisplayChange = [&](TObject*) { ++notices; };
    backend().SetPixelsPerInch(120);
    // The changed resolution is announced separately, and the one notice is counted after the
    // pump.
    backend().TriggerDisplayChange();
    program.Pump();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Screen->PixelsPerInch(), 120);
}

TEST_F(HeadlessTest, ClickOnAnotherWindowActivatesItsForm)
{
    TForm* second = nullptr;
    Application->CreateForm(second);
    second->SetBounds(600, 100, 100, 100);
    second->Show();
    // Showing the second form makes it active, so the click below really has to change the active
    // form.
    ASSERT_TRUE(second->Active());
    backend().Click(sx(10), sy(10));
    program.Pump();
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(backend().FocusedWindow(), form->WindowId());
}

TEST_F(HeadlessTest, AnOwnedWindowStaysAboveItsOwnerWhateverIsClicked)
{
    TForm* other = nullptr;
    Application->CreateForm(other);
    other->SetBounds(600, 100, 100, 100);
    other->Show();
    TForm* dialog = nullptr;
    Application->CreateForm(dialog);
    dialog->PopupParent = form;
    dialog->SetBounds(150, 120, 60, 40);
    dialog->Show();
    program.Pump();
    const TWindowId owner = form->WindowId();
    const TWindowId owned = dialog->WindowId();
    EXPECT_EQ(backend().Window(owned)->Spec.Owner, owner);
    EXPECT_EQ(backend().Window(other->WindowId())->Spec.Owner, 0);
    // ZOrder lists the windows from the bottom up, so back() is the topmost one.
    EXPECT_EQ(backend().ZOrder().back(), owned);

    // A click on the owner focuses the owner and brings its dialog along above it.
    backend().Click(other->Left() + 5, other->Top() + 5);
    // The point (105, 105) is on the owner but outside the dialog, which begins at (150, 120). The
    // click on the other window before it makes sure that the owner has to come up from below.
    backend().Click(sx(5), sy(5));
    program.Pump();
    EXPECT_EQ(backend().FocusedWindow(), owner);
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(backend().ZOrder(), (std::vector<TWindowId>{other->WindowId(), owner, owned}));
    EXPECT_EQ(backend().WindowAt({155, 125}), owned);

    // Another window can still cover both, and a topmost owner takes its dialog along.
    backend().Click(other->Left() + 5, other->Top() + 5);
    program.Pump();
    EXPECT_EQ(backend().ZOrder(), (std::vector<TWindowId>{owner, owned, other->WindowId()}));
    form->SetFormStyle(TFormStyle::fsStayOnTop);
    EXPECT_EQ(backend().ZOrder(), (std::vector<TWindowId>{other->WindowId(), owner, owned}));

    // Minimising the owner takes its dialog out of sight until the owner comes back.
    dialog->SetFocus();
    // The dialog holds the focus before its owner is minimised, so the check for 0 below shows
    // that a window hidden along with its owner loses the focus too.
    ASSERT_EQ(backend().FocusedWindow(), owned);
    form->SetWindowState(TWindowState::wsMinimized);
    EXPECT_EQ(backend().ZOrder(), (std::vector<TWindowId>{other->WindowId()}));
    EXPECT_EQ(backend().FocusedWindow(), 0);
    form->SetWindowState(TWindowState::wsNormal);
    EXPECT_EQ(backend().ZOrder(), (std::vector<TWindowId>{other->WindowId(), owner, owned}));
}

// A wait that never gets what it waits for ends the program with a message; waits that are
// answered in time, however many, do not count against it.
TEST_F(HeadlessTest, AnEndlessWaitStopsWithAMessage)
{
    // Up to 50 empty waits in a row are allowed; the next one ends the program, hence the 51 in
    // the expected message.
    backend().SetIdleWaitLimit(50);
    // Each round moves the mouse to a new point, so there is an event to deliver between the empty
    // waits. The 400 waits are far above the limit in total but never come near it in a row.
    for (int i = 0; i < 200; ++i) {
        backend().MoveMouse(sx(i % 100), sy(10));
        Application->HandleMessageUntil(Application->GetTickCount() + 1);
        Application->HandleMessageUntil(Application->GetTickCount() + 1);
    }
    // In this style the child process runs the test again from its start up to the death statement
    // instead of going on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            for (;;)
                Application->HandleMessageUntil(Application->GetTickCount() + 1);
        },
        "51 waits in a row found nothing to deliver .*a wait loop does not end");
}

// A frame composed under an answer of BlockMoves may leave pixels to the display; a present that
// relies on an answer no longer true ends the program instead of showing what was never
// written. Each case breaks one rule; the last keeps them all.
TEST_F(HeadlessTest, APresentOfMovedBlocksKeepsItsOrder)
{
    // This local form hides the fixture's member of the same name, so window below belongs to the
    // 60 x 40 form.
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(10, 10, 60, 40);
    form->Show();
    Application->ProcessMessages();
    const TWindowId window = form->WindowId();
    TForm* other = nullptr;
    Application->CreateForm(other);
    other->SetBounds(100, 10, 60, 40);
    other->Show();
    Application->ProcessMessages();
    // The frame has the same size as the form's window.
    const TBitmap frame(60, 40);
    const TRect part = Rect(0, 0, 4, 4);
    const std::span<const TRect> parts(&part, 1);
    const TBlockMove move{Rect(2, 2, 10, 10), {3, 1}};
    // Presents the frame and asks for the kept copy to be renewed from it, under the answer passed
    // in. Three of the cases use it to bring about a kept copy.
    auto keepRenewed = [&](const TBlockMoves& moves) {
        backend().PresentChanges(window, TPresent{.Frame = frame,
                                                  .Keep = TPresent::TKeep::Renewed,
                                                  .KeepOver = &frame,
                                                  .KeepParts = parts,
                                                  .ComposedUnder = &moves});
    };
    struct TCase {
        const char* Name;
        std::function<void()> Present;
        const char* Broken; // nullptr: no rule broken
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TCase cases[] = {
        {"an event read between answer and present",
         [&] {
             const TBlockMoves moves = backend().BlockMoves(window);
             TEvent e;
             // What PollEvent finds does not matter here; reading between the answer and the
             // present is enough to make the answer outdated.
             backend().PollEvent(e);
             backend().PresentChanges(window, TPresent{.Frame = frame, .Move = move, .ComposedUnder = &moves});
         },
         "events were read since BlockMoves answered"},
        {"another window's answer",
         [&] {
             const TBlockMoves moves = backend().BlockMoves(other->WindowId());
             backend().PresentChanges(window, TPresent{.Frame = frame, .Move = move, .ComposedUnder = &moves});
         },
         "another window's"},
        {"a copy renewed where no blocks move",
         [&] {
             // The refusal stays in the child process of the death test, so the last case still
             // finds a display that moves blocks.
             backend().RefuseMoves(true);
             const TBlockMoves moves = backend().BlockMoves(window);
             keepRenewed(moves);
         },
         "a copy renewed where the display moves no blocks"},
        {"parts from a copy not yet usable",
         [&] {
             const TBlockMoves moves = backend().BlockMoves(window);
             keepRenewed(moves);
             // Asked again with no event read since the copy was renewed, so this answer does not
             // yet call the copy usable. The last case differs by its PollEvent at this point.
             const TBlockMoves next = backend().BlockMoves(window);
             backend().PresentChanges(window, TPresent{.Frame = frame, .FromKept = parts, .ComposedUnder = &next});
         },
         "parts from a kept copy the answer did not call usable"},
        {"parts from a copy without an answer",
         [&] { backend().PresentChanges(window, TPresent{.Frame = frame, .FromKept = parts}); },
         "without an answer of BlockMoves"},
        {"kept, then used after the display's word",
         [&] {
             const TBlockMoves moves = backend().BlockMoves(window);
             keepRenewed(moves);
             TEvent e;
             // Reading events lets the display's word on the kept copy arrive, after which the new
             // answer reports it as usable.
             backend().PollEvent(e);
             const TBlockMoves next = backend().BlockMoves(window);
             // A failed ASSERT leaves only this lambda; the loop below would still go on to its
             // own check.
             ASSERT_TRUE(next.KeptUsable());
             backend().PresentChanges(window, TPresent{.Frame = frame,
                                                       .Move = move,
                                                       .FromKept = parts,
                                                       .Keep = TPresent::TKeep::Same,
                                                       .ComposedUnder = &next});
         },
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Broken != nullptr) {
            // Broken is a regular expression that has to match what the dying process writes to
            // its error output.
            EXPECT_DEATH(c.Present(), c.Broken);
        } else {
            c.Present();
            // Presenting with Same must leave the kept copy usable for a later frame.
            EXPECT_TRUE(backend().KeptUsable(window));
        }
    }
}

} // namespace
