/*
 * Exercises the application's message loop with handlers that wait, flood the queue, throw or are
 * called from another thread. Scripted input goes in through backend(), the loop is run by
 * program.Pump, program.Wait or calls on Application, and the handlers note in captured locals
 * what happened. Time comes from a virtual clock that jumps to the deadline when a wait has
 * nothing to do, so tick counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "fixture.h"
#include "platform/controls/image.h"
#include "platform/controls/timer.h"

namespace {

using LoopTest = ControlsTest;

TEST_F(LoopTest, HandlerWaitingInANestedLoopKeepsTheWindowWorking)
{
    auto* waiter = new TImage(form);
    waiter->SetParent(form);
    waiter->SetBounds(0, 0, 50, 50);
    auto* other = new TImage(form);
    other->SetParent(form);
    other->SetBounds(100, 0, 50, 50);
    bool otherClicked = false;
    other->OnClick = [&](TObject*) { otherClicked = true; };
    std::uint32_t waited = 0;
    waiter->OnClick = [&](TObject*) {
        // The script clicks "other" while this handler still waits.
        backend().Click(sx(120), sy(20));
        const std::uint32_t start = Application->GetTickCount();
        Application->ProcessMessages();
        // The nested loop ends on the flag; start + 1000 only bounds a single wait. Had the click
        // stayed in the queue until that deadline, waited would be 1000 and not 0.
        while (!otherClicked) {
            Application->HandleMessageUntil(start + 1000);
        }
        waited = Application->GetTickCount() - start;
    };
    backend().Click(sx(10), sy(10));
    program.Pump();
    EXPECT_TRUE(otherClicked);
    EXPECT_EQ(waited, 0u); // the pending click was handled at once, no time had to pass
}

// A move handler that brings on the next move (as placing the pointer does on Windows) keeps
// the queue from running dry: the window must still be shown while it is handled.
TEST_F(LoopTest, AFloodOfEventsStillShowsAFrameEachDisplayFrame)
{
    // The card takes up rows 0 to 19 and the pointer moves at y = 100, so the moves reach the
    // form's handler and not the card.
    auto* card = new TImage(form);
    card->SetParent(form);
    card->SetBounds(0, 0, 20, 20);
    card->SetColor(clRed);
    int moves = 0;
    form->OnMouseMove = [&](TObject*, TShiftState, int X, int) {
        card->SetLeft(X);
        backend().Advance(4);
        // The test makes the first move and the handler adds 99 more, so X runs from 30 to 129 and
        // the clock advances 100 * 4 = 400 ms within one ProcessMessages call.
        if (++moves < 100) {
            backend().MoveMouse(sx(X + 1), sy(100));
        }
    };
    const int presented = backend().Window(form->WindowId())->PresentCount;
    backend().MoveMouse(sx(30), sy(100));
    Application->ProcessMessages();
    EXPECT_EQ(moves, 100);
    // 100 moves of 4 ms: a frame at least every 16 ms of them.
    EXPECT_GE(backend().Window(form->WindowId())->PresentCount - presented, 400 / 16);
}

TEST_F(LoopTest, WaitingWithNothingToDoJumpsTheVirtualClockToTheDeadline)
{
    const std::uint32_t start = backend().Ticks();
    program.Wait(333);
    EXPECT_EQ(backend().Ticks() - start, 333u);
}

TEST_F(LoopTest, TimerFiresEveryIntervalOnTheVirtualClock)
{
    auto* timer = new TTimer(form);
    timer->SetInterval(70);
    std::vector<std::uint32_t> fired;
    const std::uint32_t start = backend().Ticks();
    timer->OnTimer = [&](TObject*) { fired.push_back(Application->GetTickCount() - start); };
    // A fifth firing would be due at 350, past the end of the wait.
    program.Wait(300);
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{70, 140, 210, 280}));
}

TEST_F(LoopTest, TimerChangedOrStoppedInItsHandler)
{
    auto* timer = new TTimer(form);
    timer->SetInterval(900);
    std::vector<std::uint32_t> fired;
    const std::uint32_t start = backend().Ticks();
    timer->OnTimer = [&](TObject*) {
        fired.push_back(Application->GetTickCount() - start);
        // A new interval counts from the firing that set it: 900 + 70 = 970, then 1040. Interval 0
        // stops the timer; otherwise the 960 ms left of the wait would bring 13 more firings.
        if (fired.size() == 1) {
            timer->SetInterval(70);
        } else if (fired.size() == 3) {
            timer->SetInterval(0);
        }
    };
    program.Wait(2000);
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{900, 970, 1040}));

    fired.clear();
    // Setting an interval must not start a disabled timer: an enabled one would fire during this
    // wait.
    timer->SetEnabled(false);
    timer->SetInterval(10);
    program.Wait(100);
    EXPECT_TRUE(fired.empty());
}

TEST_F(LoopTest, ExceptionsFromAClickHandlerAndATimerReachTheHook)
{
    std::vector<std::string> caught;
    Application->OnException = [&](TObject*, const std::exception& e) { caught.emplace_back(e.what()); };
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(0, 0, 50, 50);
    image->OnClick = [](TObject*) { throw std::runtime_error("click"); };
    auto* timer = new TTimer(form);
    timer->SetInterval(50);
    timer->OnTimer = [timer](TObject*) {
        // Has to come before the throw, which ends the handler.
        timer->SetEnabled(false);
        throw std::logic_error("timer");
    };
    backend().Click(sx(5), sy(5));
    program.Wait(60);
    EXPECT_EQ(caught, (std::vector<std::string>{"click", "timer"}));
}

TEST_F(LoopTest, UnhandledExceptionWithoutHookShowsAMessageBoxClosedByEnter)
{
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(0, 0, 50, 50);
    bool afterBox = false;
    image->OnClick = [](TObject*) { throw std::runtime_error("Boom"); };
    image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { afterBox = true; };
    Application->Title = "Lorvanta";
    // The box waits in its own loop; Enter, typed after it has appeared, closes it.
    auto* timer = new TTimer(form);
    timer->SetInterval(10);
    int boxesSeen = 0;
    timer->OnTimer = [&](TObject*) {
        const TWindowId box = backend().FindWindow("Lorvanta");
        // The id is 0 until the box exists, so that is tested before the window is looked up. A
        // final count of 1 means that the first Enter closed the box before the next tick.
        if (box != 0 && backend().Window(box)->Spec.Visible) {
            ++boxesSeen;
            backend().TypeKey(VK_RETURN);
        }
    };
    backend().Click(sx(5), sy(5));
    program.Wait(100);
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_TRUE(afterBox);
}

TEST_F(LoopTest, SynchronizeRunsOnTheUiThreadAndBlocksTheCaller)
{
    std::thread::id ranOn;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        Application->Synchronize([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    // This thread must keep running the loop: the worker is blocked in Synchronize until its
    // function has run here, so joining first would hang both. The yield gives the worker real
    // time, which a wait on the virtual clock may not take.
    while (!returned) {
        Application->HandleMessageUntil(Application->GetTickCount() + 10);
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
