// The Win32 backend on a real window system (Windows, or Wine on an X server): windows,
// presenting, the translation of messages, waiting, cursors and sound.
#include "platform/backend/win32/win32system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <tuple>

#include "platform/backend/win32/win32backend.h"
#include "platform/graphics/bitmap.h"
#include "platform/os/sessionend.h"
#include "tests/support/wave.h"

namespace {

// Drives the backend through its own interface and checks the outcome with plain Win32 calls on
// the same windows, or sends window messages by hand and checks the events that come out. Each
// test gets a new backend; Open makes a visible window and drains what its creation caused, so
// events collected later belong to the test's own calls. Settle is the one pump for messages:
// posted messages and paints take effect during it, while sent messages reach the window at once.
// Windows are found by title, so a test with several of them must give each its own.
class Win32BackendTest : public ::testing::Test {
protected:
    // Made anew for each test, so windows, cursors and queued events do not carry over from one to
    // the next.
    void SetUp() override { backend_ = CreateWin32Backend(); }

    TWindowId Open(const TRect& bounds, const std::string& title = "Lorvanta Test")
    {
        TWindowSpec spec;
        spec.Bounds = bounds;
        spec.Title = title;
        spec.Visible = true;
        const TWindowId id = backend_->CreateWindow(spec);
        Settle();
        return id;
    }

    // Lets the window system deliver what the last calls caused; answers what came.
    std::vector<TEvent> Settle(std::uint32_t ms = 200)
    {
        std::vector<TEvent> events;
        // The full time is spent even when events come early, so an empty result means that
        // nothing came for ms milliseconds.
        const std::uint32_t end = backend_->Ticks() + ms;
        TEvent e;
        // Signed, so the comparison holds across a wrap of the tick counter: with end at 5 and the
        // time at 0xFFFFFFF0 the difference is 21.
        while (static_cast<std::int32_t>(end - backend_->Ticks()) > 0) {
            if (backend_->WaitEvent(e, end - backend_->Ticks())) {
                events.push_back(e);
            }
        }
        return events;
    }

    static HWND Handle(const std::string& title)
    {
        // Widens character by character, which is right for plain ASCII titles only. The result is
        // null when no top-level window has the title.
        return FindWindowW(nullptr, std::wstring(title.begin(), title.end()).c_str());
    }

    // What the screen shows at a client pixel, as 0x00BBGGRR.
    static TColor ScreenPixel(HWND hwnd, int x, int y)
    {
        // Reads the screen itself, not the backend's frame. A pixel that is clipped away or
        // covered may give CLR_INVALID, so the window under test has to lie free.
        HDC dc = GetDC(hwnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return static_cast<TColor>(c);
    }

    // Picks out one kind and keeps the order of arrival, so other events the system adds do not
    // disturb a count.
    static std::vector<TEvent> OfKind(const std::vector<TEvent>& events, TEvent::Kind kind)
    {
        std::vector<TEvent> found;
        for (const TEvent& e : events) {
            if (e.kind == kind) {
                found.push_back(e);
            }
        }
        return found;
    }

    std::unique_ptr<TBackend> backend_;
};

TBitmap Filled(int width, int height, TColor color)
{
    TBitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.SetPixel(x, y, color);
        }
    }
    return frame;
}

TEST_F(Win32BackendTest, WindowIsBorderlessAtItsBoundsAndFollowsNewBounds)
{
    const TWindowId id = Open(Bounds(40, 50, 123, 77));
    ASSERT_NE(id, 0);
    EXPECT_EQ(backend_->WindowBounds(id), Bounds(40, 50, 123, 77));
    RECT client{};
    GetClientRect(Handle("Lorvanta Test"), &client);
    // The client area starts at 0, so right and bottom are its size. Equal to the outer size, they
    // show that there is no border or caption.
    EXPECT_EQ(client.right, 123);
    EXPECT_EQ(client.bottom, 77);

    backend_->SetWindowBounds(id, Bounds(70, 20, 562, 651));
    Settle();
    EXPECT_EQ(backend_->WindowBounds(id), Bounds(70, 20, 562, 651));
}

TEST_F(Win32BackendTest, TaskBarAndTopmostBecomeTheWindowsStyles)
{
    TWindowSpec spec;
    spec.Bounds = Bounds(0, 0, 50, 50);
    spec.Title = "Lorvanta Tool";
    spec.OnTaskBar = false;
    spec.Topmost = true;
    const TWindowId id = backend_->CreateWindow(spec);
    const LONG_PTR exStyle = GetWindowLongPtrW(Handle("Lorvanta Tool"), GWL_EXSTYLE);
    // A tool window stays off the task bar; the app window style would force it on, so one must be
    // set and the other absent.
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    backend_->SetWindowTopmost(id, false);
    // The style is read again from the system, since the earlier value is only a copy.
    EXPECT_EQ(GetWindowLongPtrW(Handle("Lorvanta Tool"), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindowLongPtrW(Handle("Lorvanta Tool"), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
}

TEST_F(Win32BackendTest, AWindowOffTheTaskBarShowsWithoutTakingTheActivation)
{
    Open(Bounds(10, 10, 80, 80), "Lorvanta Main");
    // A precondition: unless the main window is active now, its being active at the end would
    // prove nothing.
    ASSERT_EQ(GetActiveWindow(), Handle("Lorvanta Main"));
    TWindowSpec spec;
    spec.Bounds = Bounds(40, 40, 50, 20);
    spec.Title = "Lorvanta Hint";
    spec.OnTaskBar = false;
    const TWindowId hint = backend_->CreateWindow(spec);
    // Shown by a call of its own after the creation, the way that could take the activation from
    // the main window.
    backend_->SetWindowVisible(hint, true);
    Settle();
    EXPECT_TRUE(IsWindowVisible(Handle("Lorvanta Hint")));
    EXPECT_EQ(GetActiveWindow(), Handle("Lorvanta Main"));
}

// Whether window `upper` lies above `lower` in the system's z-order.
bool Above(HWND upper, HWND lower)
{
    // Starts at upper and follows GW_HWNDNEXT, which leads downwards. Reaching the end without
    // meeting lower means that it lies above or is not in the order at all.
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower) {
            return true;
        }
    }
    return false;
}

TEST_F(Win32BackendTest, AnOwnedWindowStaysAboveItsOwnerWhenTheOwnerIsRaised)
{
    const TWindowId owner = Open(Bounds(40, 40, 300, 300), "Lorvanta Owner");
    TWindowSpec spec;
    spec.Bounds = Bounds(100, 100, 120, 80);
    spec.Title = "Lorvanta Question";
    spec.Visible = true;
    spec.Owner = owner;
    backend_->CreateWindow(spec);
    // Opened last, so it starts in front of the owner. Raising the owner then has to pass it and
    // take the question along.
    Open(Bounds(400, 40, 100, 100), "Lorvanta Other");
    backend_->RaiseWindow(owner);
    Settle();
    const HWND ownerHwnd = Handle("Lorvanta Owner");
    const HWND question = Handle("Lorvanta Question");
    EXPECT_EQ(GetWindow(question, GW_OWNER), ownerHwnd);
    EXPECT_EQ(GetWindow(Handle("Lorvanta Other"), GW_OWNER), nullptr);
    EXPECT_TRUE(Above(question, ownerHwnd));
    // Shows that the raising really happened; the check before it could hold without one.
    EXPECT_TRUE(Above(ownerHwnd, Handle("Lorvanta Other")));
}

// An odd width pads every DIB row; a fault there shears the picture.
TEST_F(Win32BackendTest, PresentedPixelsReachTheScreenAndAChangeIsPutAlone)
{
    const TWindowId id = Open(Bounds(10, 10, 37, 21));
    HWND hwnd = Handle("Lorvanta Test");
    TBitmap frame = Filled(37, 21, RGB(0x10, 0x80, 0xF0));
    // The two marked pixels are the ends of the last row. A picture upside down would put them in
    // the first row, and a sheared one would move them sideways.
    frame.SetPixel(36, 20, RGB(0xFF, 0, 0));
    frame.SetPixel(0, 20, RGB(0, 0xFF, 0));
    backend_->Present(id, frame);
    EXPECT_EQ(ScreenPixel(hwnd, 5, 5), RGB(0x10, 0x80, 0xF0));
    EXPECT_EQ(ScreenPixel(hwnd, 36, 20), RGB(0xFF, 0, 0));
    EXPECT_EQ(ScreenPixel(hwnd, 0, 20), RGB(0, 0xFF, 0));

    // The second frame differs in one pixel. Its neighbour is checked too, since a part put at the
    // wrong offset would spill over there.
    frame.SetPixel(17, 9, RGB(1, 2, 3));
    backend_->Present(id, frame);
    EXPECT_EQ(ScreenPixel(hwnd, 17, 9), RGB(1, 2, 3));
    EXPECT_EQ(ScreenPixel(hwnd, 18, 9), RGB(0x10, 0x80, 0xF0));
}

// Only the named parts travel: a pixel changed outside them stays as it was on the screen.
TEST_F(Win32BackendTest, PresentedPartsAloneReachTheScreen)
{
    const TWindowId id = Open(Bounds(10, 10, 37, 21));
    HWND hwnd = Handle("Lorvanta Test");
    TBitmap frame = Filled(37, 21, clWhite);
    backend_->Present(id, frame);
    frame.SetPixel(3, 3, clRed);
    // Lies in neither of the two parts, so its new colour must not appear.
    frame.SetPixel(30, 15, clBlue);
    // The first part holds the red pixel at (3, 3). The second reaches beyond the 37 x 21 frame,
    // of which only the pixel (36, 20) is left inside, so parts have to be cut to the frame.
    const TRect parts[] = {Rect(2, 2, 5, 5), Rect(36, 20, 99, 99)};
    backend_->PresentRects(id, frame, parts);
    EXPECT_EQ(ScreenPixel(hwnd, 3, 3), clRed);
    EXPECT_EQ(ScreenPixel(hwnd, 30, 15), clWhite);
    // A later paint shows the same: the parts are the window's last frame.
    InvalidateRect(hwnd, nullptr, TRUE);
    Settle();
    EXPECT_EQ(ScreenPixel(hwnd, 3, 3), clRed);
    EXPECT_EQ(ScreenPixel(hwnd, 30, 15), clWhite);
}

TEST_F(Win32BackendTest, PaintIsAnsweredFromTheLastFrameWithoutAskingTheProgram)
{
    const TWindowId id = Open(Bounds(10, 10, 40, 30));
    HWND hwnd = Handle("Lorvanta Test");
    backend_->Present(id, Filled(40, 30, RGB(0x20, 0x40, 0x60)));
    Settle();
    // Paint the screen over, then let the system ask the window to paint.
    HDC dc = GetDC(hwnd);
    RECT all{0, 0, 40, 30};
    // Drawn past the backend, which knows nothing of it, so the colour can come back only from the
    // frame it kept.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hwnd, dc);
    InvalidateRect(hwnd, nullptr, TRUE);
    const std::vector<TEvent> events = Settle();
    EXPECT_EQ(ScreenPixel(hwnd, 20, 15), RGB(0x20, 0x40, 0x60));
    // The window had a frame of its size, so the program must not be troubled with the paint.
    EXPECT_TRUE(OfKind(events, TEvent::Kind::Expose).empty());
}

TEST_F(Win32BackendTest, PaintOfAWindowWithoutAFrameOfItsSizeAsksTheProgram)
{
    const TWindowId id = Open(Bounds(10, 10, 40, 30));
    HWND hwnd = Handle("Lorvanta Test");
    backend_->Present(id, Filled(40, 30, clBlack));
    // The kept frame is 40 wide and the window now 60, so the frame cannot fill it and the program
    // has to draw.
    backend_->SetWindowBounds(id, Bounds(10, 10, 60, 30));
    InvalidateRect(hwnd, nullptr, TRUE);
    const std::vector<TEvent> exposed = OfKind(Settle(), TEvent::Kind::Expose);
    // At least one, not exactly one: the resizing and the invalidation may each lead to a paint.
    ASSERT_FALSE(exposed.empty());
    EXPECT_EQ(exposed.front().Window, id);
}

TEST_F(Win32BackendTest, MouseMessagesCarryClientAndScreenPositionsButtonsAndDoubleClicks)
{
    const TWindowId id = Open(Bounds(100, 60, 200, 150));
    HWND hwnd = Handle("Lorvanta Test");
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(12, 34));
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(13, 35));
    // The position travels as two 16-bit halves and must be read as signed: -5 is packed as
    // 0xFFFB, which would be 65531 otherwise.
    PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 300)); // captured, outside
    PostMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2));
    std::vector<TEvent> events = Settle();
    // Showing a window brings other events as well; only the mouse kinds are compared.
    std::erase_if(events, [](const TEvent& e) {
        return e.kind != TEvent::Kind::MouseDown && e.kind != TEvent::Kind::MouseUp
               && e.kind != TEvent::Kind::MouseMove;
    });
    ASSERT_GE(events.size(), 5u);
    // The real pointer may add moves of its own at the end, so what follows the five posted
    // messages is dropped.
    events.erase(events.begin() + 5, events.end());

    // One row for each posted message. Client is relative to the window, and the screen position
    // is worked out from it in the loop.
    struct Expected {
        TEvent::Kind Kind;
        TPoint Client;
        TMouseButton Button;
        TShiftState Shift;
    };
    using K = TEvent::Kind;
    const Expected expected[] = {
        {K::MouseDown, {12, 34}, TMouseButton::mbLeft, ssLeft},
        {K::MouseUp, {12, 34}, TMouseButton::mbLeft, 0},
        {K::MouseDown, {13, 35}, TMouseButton::mbLeft, ssLeft | ssDouble},
        {K::MouseMove, {-5, 300}, TMouseButton::mbLeft, ssLeft},
        {K::MouseDown, {1, 2}, TMouseButton::mbRight, ssRight},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].Kind);
        EXPECT_EQ(events[i].Window, id);
        EXPECT_EQ(events[i].Client, expected[i].Client);
        // The window lies at (100, 60), so the client point (12, 34) must be reported as (112, 94)
        // on the screen.
        EXPECT_EQ(events[i].Screen, (TPoint{100 + expected[i].Client.X, 60 + expected[i].Client.Y}));
        // A move belongs to no button, so its Button is left unchecked.
        if (expected[i].Kind != K::MouseMove) {
            EXPECT_EQ(events[i].Button, expected[i].Button);
        }
        // The keyboard's own state is read from the system, not from the message.
        EXPECT_EQ(events[i].Shift & ~(ssShift | ssAlt | ssCtrl), expected[i].Shift);
    }
}

TEST_F(Win32BackendTest, KeysAndCharactersAsThePlatformReportsThem)
{
    const TWindowId id = Open(Bounds(10, 10, 50, 50));
    HWND hwnd = Handle("Lorvanta Test");
    // Sent, not posted: a posted key would also be translated into its character.
    SendMessageW(hwnd, WM_KEYDOWN, 'A', 0);
    SendMessageW(hwnd, WM_KEYDOWN, VK_F5, 0); // not one of the platform's keys
    SendMessageW(hwnd, WM_KEYUP, VK_ESCAPE, 0);
    PostMessageW(hwnd, WM_CHAR, 27, 0); // Escape is no character
    PostMessageW(hwnd, WM_CHAR, 13, 0);
    PostMessageW(hwnd, WM_CHAR, 0x00FC, 0); // ü
    // The two halves come as separate messages and must be joined into one event: 0x10000 + 0x3C *
    // 0x400 + 0xA1 = 0x1F0A1.
    PostMessageW(hwnd, WM_CHAR, 0xD83C, 0); // U+1F0A1 as a UTF-16 pair
    PostMessageW(hwnd, WM_CHAR, 0xDCA1, 0);
    // Without a high half before it this stands for no character and must be dropped, which also
    // shows that the pair before it left nothing behind.
    PostMessageW(hwnd, WM_CHAR, 0xDCA1, 0); // a lone low half
    std::vector<TEvent> events = Settle();
    std::erase_if(events, [](const TEvent& e) {
        return e.kind != TEvent::Kind::KeyDown && e.kind != TEvent::Kind::KeyUp && e.kind != TEvent::Kind::Char;
    });
    // Nine messages give five events: F5, Escape as a character and the lone half are dropped, and
    // the pair counts once.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, TEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].Key, 'A');
    EXPECT_EQ(events[1].kind, TEvent::Kind::KeyUp);
    EXPECT_EQ(events[1].Key, VK_ESCAPE);
    EXPECT_EQ(events[2].Char, U'\r');
    EXPECT_EQ(events[3].Char, U'\u00FC');
    EXPECT_EQ(events[4].Char, U'\U0001F0A1');
    for (const TEvent& e : events) {
        EXPECT_EQ(e.Window, id);
    }
}

TEST_F(Win32BackendTest, SystemRequestsBecomeOneEventEach)
{
    const TWindowId first = Open(Bounds(10, 10, 50, 50), "Lorvanta One");
    Open(Bounds(70, 10, 50, 50), "Lorvanta Two");
    PostMessageW(Handle("Lorvanta One"), WM_CLOSE, 0, 0);
    // The system sends a display change to every top-level window.
    SendMessageW(Handle("Lorvanta One"), WM_DISPLAYCHANGE, 24, MAKELPARAM(800, 600));
    SendMessageW(Handle("Lorvanta Two"), WM_DISPLAYCHANGE, 24, MAKELPARAM(800, 600));
    // The end of the session is granted and asks nothing; an end called off changes nothing.
    EXPECT_EQ(SendMessageW(Handle("Lorvanta Two"), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(SendMessageW(Handle("Lorvanta Two"), WM_ENDSESSION, FALSE, 0), 0);
    const std::vector<TEvent> events = Settle();
    const std::vector<TEvent> close = OfKind(events, TEvent::Kind::CloseRequest);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].Window, first);
    EXPECT_EQ(OfKind(events, TEvent::Kind::DisplayChanged).size(), 1u);
    EXPECT_TRUE(OfKind(events, TEvent::Kind::Quit).empty());
    // The window is the program's to close.
    EXPECT_NE(Handle("Lorvanta One"), nullptr);
    EXPECT_NE(Handle("Lorvanta Two"), nullptr);
}

// The system may end the process once WM_ENDSESSION is answered: what the program keeps is
// kept inside it, and the process ends there with 0.
TEST_F(Win32BackendTest, TheEndOfTheSessionKeepsWhatIsKeptAndEndsWithinTheNotice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Open(Bounds(10, 10, 50, 50), "Lorvanta End");
            const TSessionEnd keep([] { std::fputs("kept\n", stderr); });
            SendMessageW(Handle("Lorvanta End"), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            std::fputs("went on\n", stderr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "^kept\n$");
}

TEST_F(Win32BackendTest, MinimiseAndRestoreAreReportedOnce)
{
    const TWindowId id = Open(Bounds(10, 10, 50, 50));
    backend_->MinimizeWindow(id);
    std::vector<TEvent> events = Settle();
    EXPECT_TRUE(backend_->IsWindowMinimized(id));
    backend_->RestoreWindow(id);
    const std::vector<TEvent> restored = Settle();
    // Both waits are counted together, so a report that came twice or in the wrong half is
    // noticed.
    events.insert(events.end(), restored.begin(), restored.end());
    EXPECT_FALSE(backend_->IsWindowMinimized(id));
    EXPECT_EQ(OfKind(events, TEvent::Kind::Minimized).size(), 1u);
    EXPECT_EQ(OfKind(events, TEvent::Kind::Restored).size(), 1u);
}

TEST_F(Win32BackendTest, WindowDragAfterTheReleaseMovesNothing)
{
    const TWindowId id = Open(Bounds(100, 100, 200, 150));
    backend_->BeginWindowDrag(id); // returns at once: no button is held
    EXPECT_EQ(backend_->WindowBounds(id), Bounds(100, 100, 200, 150));
}

TEST_F(Win32BackendTest, WaitEventSleepsUntilItsTimeoutOrAWakeFromAnotherThread)
{
    const std::uint32_t start = backend_->Ticks();
    TEvent e;
    EXPECT_FALSE(backend_->WaitEvent(e, 120));
    // The unsigned difference gives the time passed even when the counter wraps in between.
    EXPECT_GE(backend_->Ticks() - start, 120u);

    // Posted while the wait sleeps, and while it does not; a lost wake would leave the
    // wait to its full minute.
    for (const std::uint32_t afterMs : {100u, 0u}) {
        SCOPED_TRACE(afterMs);
        // With 0 ms the wake can come before the wait has begun; it must then be kept and end the
        // wait at once.
        std::thread waker([this, afterMs] {
            Sleep(afterMs);
            backend_->PostWake();
        });
        const bool woken = backend_->WaitEvent(e, 60000);
        // Joined before the assertion, because a failed one leaves the function and destroying a
        // thread that was not joined ends the whole process.
        waker.join();
        ASSERT_TRUE(woken);
        EXPECT_EQ(e.kind, TEvent::Kind::Wake);
    }
}

// The system posts a move for every placing of the pointer: one onto its own position
// would answer a drag's move handler with another move, for ever.
TEST_F(Win32BackendTest, PlacingThePointerWhereItIsPostsNoMove)
{
    Open(Bounds(10, 10, 100, 100));
    backend_->SetCursorPos({60, 60});
    Settle();
    for (int i = 0; i < 3; ++i) {
        backend_->SetCursorPos({60, 60});
    }
    EXPECT_TRUE(OfKind(Settle(), TEvent::Kind::MouseMove).empty());
    backend_->SetCursorPos({70, 65});
    const std::vector<TEvent> moves = OfKind(Settle(), TEvent::Kind::MouseMove);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Screen, (TPoint{70, 65}));
}

// A drag reads the pointer at each move and places it there: while a button is held the
// pointer is where the message being handled put it, wherever the system's has gone since
// (placing it at the live position would send it back), and after the release it is live again.
TEST_F(Win32BackendTest, WhileAButtonIsHeldThePointerIsWhereTheHandledMessagePutIt)
{
    Open(Bounds(10, 10, 100, 100));
    HWND hwnd = Handle("Lorvanta Test");
    backend_->SetCursorPos({600, 600});
    Settle();
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 25));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 25));
    using K = TEvent::Kind;
    const std::pair<K, TPoint> steps[] = {{K::MouseDown, {30, 30}}, {K::MouseMove, {40, 35}}, {K::MouseUp, {600, 600}}};
    for (const auto& [kind, pointer] : steps) {
        TEvent e;
        while (backend_->WaitEvent(e, 1000) && e.kind != K::MouseDown && e.kind != K::MouseMove
               && e.kind != K::MouseUp) {
        }
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(backend_->CursorPos(), pointer);
        backend_->SetCursorPos(pointer); // as a drag places it: no placing, the system's stays
        POINT system{};
        GetCursorPos(&system);
        EXPECT_EQ((TPoint{system.x, system.y}), (TPoint{600, 600}));
    }
}

// The pointer's way over two windows and off them: each window hears it come and go, also
// where the program only waits (under Wine the leave is noticed at the end of a wait).
TEST_F(Win32BackendTest, ThePointerEntersAndLeavesEachWindow)
{
    backend_->SetCursorPos({600, 600});
    const TWindowId a = Open(Bounds(10, 10, 100, 100), "Lorvanta A");
    const TWindowId b = Open(Bounds(200, 10, 100, 100), "Lorvanta B");
    auto crossings = [this](TPoint to) {
        backend_->SetCursorPos(to);
        std::vector<std::pair<TEvent::Kind, TWindowId>> seen;
        for (const TEvent& e : Settle(600)) {
            if (e.kind == TEvent::Kind::MouseEnterWindow || e.kind == TEvent::Kind::MouseLeaveWindow) {
                seen.emplace_back(e.kind, e.Window);
            }
        }
        return seen;
    };
    using K = TEvent::Kind;
    using Seen = std::vector<std::pair<TEvent::Kind, TWindowId>>;
    EXPECT_EQ(crossings({50, 50}), (Seen{{K::MouseEnterWindow, a}}));
    EXPECT_EQ(crossings({250, 50}), (Seen{{K::MouseLeaveWindow, a}, {K::MouseEnterWindow, b}}));
    EXPECT_EQ(crossings({250, 500}), (Seen{{K::MouseLeaveWindow, b}}));
    EXPECT_TRUE(crossings({260, 510}).empty());
}

TEST_F(Win32BackendTest, CursorsKeepTheirHotSpotAndHideAndShow)
{
    const TWindowId id = Open(Bounds(10, 10, 100, 100));
    (void)id;
    // A point inside the window, so the cursor the system shows is the one this window sets.
    backend_->SetCursorPos({60, 60});
    Settle();
    EXPECT_EQ(backend_->CursorPos(), (TPoint{60, 60}));

    TCursorImage image;
    image.Width = 32;
    image.Height = 32;
    image.HotX = 5;
    image.HotY = 9;
    image.Argb.assign(32 * 32, 0xFFFFFF00);
    const TCursorHandle cursor = backend_->CreateCursor(image);
    backend_->SetCursor(cursor);
    EXPECT_EQ(backend_->CurrentCursor(), cursor);
    ICONINFO info{};
    // Asks the system for the cursor in use, which shows that hot spot and kind came through the
    // conversion.
    ASSERT_TRUE(GetIconInfo(GetCursor(), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 9u);
    // GetIconInfo makes new bitmaps for the caller, who has to delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    backend_->ShowPointer(false);
    EXPECT_FALSE(backend_->PointerVisible());
    // A hidden pointer is a null cursor to the system, and showing it must bring back a cursor
    // that is not null.
    EXPECT_EQ(GetCursor(), nullptr);
    backend_->ShowPointer(true);
    EXPECT_NE(GetCursor(), nullptr);
    backend_->DestroyCursor(cursor);
    // Destroying the cursor in use must also clear it as the current one, or its handle would stay
    // behind after its end.
    EXPECT_EQ(backend_->CurrentCursor(), 0);
}

TEST_F(Win32BackendTest, AnimatedCursorChangesFramesWhileTheProgramWaits)
{
    Open(Bounds(10, 10, 100, 100));
    backend_->SetCursorPos({60, 60});
    TAnimatedCursor busy;
    busy.RateJiffies = 6; // 100 ms a frame
    // Two frames, so the third cursor seen has to be the first again.
    for (std::uint32_t colour : {0xFFFF0000u, 0xFF00FF00u}) {
        TCursorImage frame;
        frame.Width = 32;
        frame.Height = 32;
        frame.Argb.assign(32 * 32, colour);
        busy.Frames.push_back(frame);
    }
    backend_->SetCursor(backend_->CreateAnimatedCursor(busy));
    const HCURSOR first = GetCursor();
    std::vector<HCURSOR> seen{first};
    TEvent e;
    // 450 ms hold the changes at 100, 200, 300 and 400 ms with half a frame to spare.
    const std::uint32_t end = backend_->Ticks() + 450;
    while (static_cast<std::int32_t>(end - backend_->Ticks()) > 0) {
        backend_->WaitEvent(e, 10); // looks at the cursor between short waits
        // Only changes are noted, so looking at the same frame several times adds nothing.
        if (GetCursor() != seen.back()) {
            seen.push_back(GetCursor());
        }
    }
    // Four frame times: at least the second frame and the first again.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_NE(seen[1], first);
    EXPECT_EQ(seen[2], first);
}

// At scale 2 the system sees every game pixel as a 2 x 2 block: windows, frames, input and
// cursors, and the program only game pixels.
TEST_F(Win32BackendTest, ScaledWindowShowsGamePixelsAsBlocksAndReportsGamePixels)
{
    // The backend from SetUp has the normal scale and is given up before a new one is made. The
    // variable is set just for the creation and emptied right after, so later tests run unscaled.
    backend_.reset();
    _putenv_s("LORVANTA_SCALE", "2");
    backend_ = CreateWin32Backend();
    _putenv_s("LORVANTA_SCALE", "");
    const TWindowId id = Open(Bounds(10, 20, 40, 30));
    HWND hwnd = Handle("Lorvanta Test");
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Game edges 10, 20, 50 and 50 become 20, 40, 100 and 100; position and size are both doubled.
    EXPECT_EQ(Rect(r.left, r.top, r.right, r.bottom), Rect(20, 40, 100, 100));
    EXPECT_EQ(backend_->WindowBounds(id), Bounds(10, 20, 40, 30));

    TBitmap frame = Filled(40, 30, clWhite);
    backend_->Present(id, frame);
    frame.SetPixel(3, 4, clRed); // a change after the first frame travels on its own
    backend_->Present(id, frame);
    frame.SetPixel(39, 29, clBlue);
    // Names just the last game pixel, whose block has to end exactly at the window's edge.
    const TRect corner[] = {Rect(39, 29, 40, 30)};
    backend_->PresentRects(id, frame, corner);
    // The game pixel (3, 4) covers columns 6 and 7 and rows 8 and 9; (39, 29) covers 78 and 79 by
    // 58 and 59. The white points lie directly beside the blocks.
    for (const auto& [x, y, colour] : {std::tuple{6, 8, clRed},
                                       {7, 9, clRed},
                                       {5, 8, clWhite},
                                       {8, 9, clWhite},
                                       {7, 10, clWhite},
                                       {78, 58, clBlue},
                                       {79, 59, clBlue},
                                       {77, 59, clWhite}}) {
        EXPECT_EQ(ScreenPixel(hwnd, x, y), colour) << x << "," << y;
    }

    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(13, 9));
    const std::vector<TEvent> down = OfKind(Settle(), TEvent::Kind::MouseDown);
    ASSERT_EQ(down.size(), 1u);
    // (13, 9) is the lower right pixel of its block and must round down to (6, 4). With the window
    // at (10, 20) that is (16, 24) on the screen.
    EXPECT_EQ(down[0].Client, (TPoint{6, 4}));
    EXPECT_EQ(down[0].Screen, (TPoint{16, 24}));

    backend_->SetCursorPos({30, 40});
    EXPECT_EQ(backend_->CursorPos(), (TPoint{30, 40}));
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 80);
    TCursorImage image;
    image.Width = 16;
    image.Height = 16;
    image.HotX = 3;
    image.HotY = 5;
    image.Argb.assign(16 * 16, 0xFF000000);
    backend_->SetCursor(backend_->CreateCursor(image));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(GetCursor(), &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    // The picture doubles from 16 to 32, and the hot spot goes with it from (3, 5) to (6, 10), so
    // it stays on the same game pixel.
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(info.xHotspot, 6u);
    EXPECT_EQ(info.yHotspot, 10u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST_F(Win32BackendTest, BlockingSoundTakesItsLengthWithOrWithoutADevice)
{
    const std::vector<std::uint8_t> wave = SilentWave(8000, 8, 2400); // 300 ms
    const std::uint32_t start = backend_->Ticks();
    backend_->PlaySound("test", wave, TSoundMode::Sync);
    EXPECT_GE(backend_->Ticks() - start, 290u);
    backend_->PlaySound("test", wave, TSoundMode::Loop);
    backend_->StopSound();
    backend_->PlaySound("test", {}, TSoundMode::Async);
}

} // namespace
