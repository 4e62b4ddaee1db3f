// The SDL backend on a private Xvfb: windows, pixels, pointer, cursors, input, display
// changes, wake-ups and sound. Input comes from xdotool (the XTEST extension), as a player's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/backend/sdl/x11/x11window.h"
#include "platform/graphics/bitmap.h"
#include "sdlpath.h"
#include "sdlwindowtest.h"
#include "xscreen.h"
#include "tests/support/pixels.h"
#include "tests/support/wave.h"

namespace {

// The X connection and window of the SDL window with title; nothing where there is none.
std::optional<TX11Window> X11WindowTitled(const std::string& title)
{
    for (Uint32 id = 1; id < 100; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && title == SDL_GetWindowTitle(window)) {
            return X11WindowOf(window);
        }
    }
    return std::nullopt;
}

unsigned long XWindowTitled(const std::string& title)
{
    const std::optional<TX11Window> x11 = X11WindowTitled(title);
    return x11 ? x11->Window : 0;
}

class SDLBackendTest : public TSDLWindowTest {
protected:
    void SetUp() override
    {
        TXvfbTest::SetUp();
        if (NoDisplay()) {
            return;
        }
        backend_ = MakeSDLBackend(Path());
        LV_SKIP_UNLESS_PATH_RUNS(*backend_, Path());
    }
    virtual TSDLPath Path() const { return TSDLPath::Fast; }
};

// What players see of the backend, whichever path it takes.
class SDLBackendOnBothPaths : public SDLBackendTest, public testing::WithParamInterface<TSDLPath> {
protected:
    TSDLPath Path() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Paths, SDLBackendOnBothPaths, testing::Values(TSDLPath::Fast, TSDLPath::Plain), PathName);

TEST(SDLCheckedVersion, OnlyTheVersionsCheckedTakeTheWorkarounds)
{
    struct TCase {
        TSDLVersion Version;
        bool Checked;
    };
    const TCase cases[] = {
        {{2, 26, 0}, true},  {{2, 26, 5}, true},  {{2, 24, 2}, false}, {{2, 27, 0}, false},
        {{2, 28, 5}, false}, {{2, 0, 22}, false}, {{3, 26, 0}, false}, {{3, 2, 0}, false},
    };
    // Built on other headers, no version is taken as checked.
    const bool builtOnChecked = SDL_VERSION_ATLEAST(2, 26, 0) && !SDL_VERSION_ATLEAST(2, 27, 0);
    for (const TCase& c : cases) {
        EXPECT_EQ(WorkaroundsChecked(c.Version), c.Checked && builtOnChecked)
            << c.Version.Major << "." << c.Version.Minor << "." << c.Version.Patch;
    }
}

// On an SDL never checked the backend leaves X11 to SDL: no fast path, no pacing of moves.
TEST_P(SDLBackendOnBothPaths, TheVersionDecidesThePath)
{
    EXPECT_EQ(backend_->UsesX11FastPath(), GetParam() == TSDLPath::Fast);
    EXPECT_EQ(backend_->MoveFrameMs() > 0, GetParam() == TSDLPath::Fast);
}

TEST_F(SDLBackendTest, WindowBoundsAreReadBack)
{
    const TRect cases[] = {Bounds(100, 120, 200, 150), Bounds(0, 0, 562, 651), Bounds(700, 300, 321, 123)};
    for (const TRect& r : cases) {
        const TWindowId window = ShowWindow(r);
        ASSERT_NE(window, 0);
        EXPECT_EQ(backend_->WindowBounds(window), r);
        // Position and size change in one call: the first case goes from (100, 120) with 200 x 150
        // to (117, 129) with 230 x 170.
        const TRect moved = Bounds(r.Left + 17, r.Top + 9, r.Width() + 30, r.Height() + 20);
        backend_->SetWindowBounds(window, moved);
        Drain(100);
        EXPECT_EQ(backend_->WindowBounds(window), moved);
        backend_->DestroyWindow(window);
    }
}

// The window manager keeps a window above the one it is transient for.
TEST_F(SDLBackendTest, AnOwnedWindowIsTransientForItsOwner)
{
    const TWindowId owner = ShowWindow(Bounds(100, 100, 300, 200), "owner");
    // This window has no owner and serves as the counter-check: the same search must fail for it.
    ShowWindow(Bounds(500, 100, 100, 100), "other");
    TWindowSpec spec;
    spec.Bounds = Bounds(150, 150, 100, 60);
    spec.Title = "owned";
    spec.Owner = owner;
    ASSERT_NE(backend_->CreateWindow(spec), 0);
    Drain(100);
    // xdotool prints the owner's id in decimal and xprop prints ids in hexadecimal, hence the
    // printf. The $ at the end keeps an id from matching as the beginning of a longer one. The
    // exit code of the pipeline is that of grep, 0 on a match.
    const std::string isOwners =
        " WM_TRANSIENT_FOR | grep -q \"# $(printf '0x%x' $(xdotool search --name '^owner$'))$\"";
    EXPECT_EQ(RunOnDisplay("xprop -name owned" + isOwners), 0);
    EXPECT_NE(RunOnDisplay("xprop -name other" + isOwners), 0);
}

// Tools and window managers that read only the legacy title see the characters of the UTF-8
// one: Latin-1 bytes where it fits (the game's caption holds a no-break space), compound text
// otherwise.
TEST_F(SDLBackendTest, TheLegacyTitleHoldsTheTitlesCharacters)
{
    struct TCase {
        const char* Title;
        const char* Type;
        const char* Bytes;
    };
    const TCase cases[] = {
        {"Lorvanta \u00A0 ", "STRING", "0x4c, 0x6f, 0x72, 0x76, 0x61, 0x6e, 0x74, 0x61, 0x20, 0xa0, 0x20"},
        {"Über", "STRING", "0xdc, 0x62, 0x65, 0x72"},
        {"5 €", "COMPOUND_TEXT", nullptr},
    };
    const TWindowId window = ShowWindow(Bounds(100, 100, 200, 100), "first");
    const unsigned long x = XWindowTitled("first");
    ASSERT_NE(x, 0u);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", x);
    for (const TCase& c : cases) {
        backend_->SetWindowTitle(window, c.Title);
        Drain(50);
        const std::string xprop = std::string("xprop -id ") + id + " ";
        EXPECT_EQ(RunOnDisplay(xprop + "WM_NAME | grep -q '^WM_NAME(" + c.Type + ") = '"), 0) << c.Title;
        if (c.Bytes != nullptr) {
            EXPECT_EQ(RunOnDisplay(xprop + "-notype -f WM_NAME 8x WM_NAME | grep -qx 'WM_NAME = " + c.Bytes + "'"), 0)
                << c.Title;
        }
        EXPECT_EQ(RunOnDisplay(xprop + "_NET_WM_NAME | grep -qF '\"" + c.Title + "\"'"), 0) << c.Title;
    }
}

TEST_P(SDLBackendOnBothPaths, PresentShowsTheFramesPixelsExactly)
{
    const TRect place = Bounds(50, 60, 30, 20);
    const TWindowId window = ShowWindow(place);
    TBitmap frame(place.Width(), place.Height());
    auto colourAt = [](int x, int y) { return RGB(x * 8, y * 12, x < 15 ? 0xFF : 0x10); };
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            frame.SetPixel(x, y, colourAt(x, y));
        }
    }
    backend_->Present(window, frame);
    Drain(100);

    const std::string file = testing::TempDir() + "sdl_present_" + std::to_string(getpid()) + ".rgb";
    ASSERT_EQ(RunOnDisplay("import -window root -crop 30x20+50+60 +repage -depth 8 rgb:" + file), 0);
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> shot((std::istreambuf_iterator<char>(in)), {});
    std::remove(file.c_str());
    ASSERT_EQ(shot.size(), 30u * 20u * 3u);
    auto seen = [&shot](int x, int y) {
        const unsigned char* p = &shot[static_cast<std::size_t>((y * 30 + x) * 3)];
        return RGB(p[0], p[1], p[2]);
    };
    EXPECT_TRUE(SamePixels(30, 20, seen, colourAt));
}

TEST_F(SDLBackendTest, PointerIsSetReadShownAndHidden)
{
    ShowWindow(Bounds(0, 0, 400, 300));
    // Only the first point lies in the window. The others, among them both extreme corners of the
    // 1280 x 1024 screen, show that positions are screen coordinates and work outside it.
    const TPoint cases[] = {{10, 20}, {639, 511}, {1279, 1023}, {0, 0}};
    for (const TPoint& p : cases) {
        backend_->SetCursorPos(p);
        EXPECT_EQ(backend_->CursorPos(), p);
    }
    backend_->ShowPointer(false);
    EXPECT_FALSE(backend_->PointerVisible());
    backend_->ShowPointer(true);
    EXPECT_TRUE(backend_->PointerVisible());
}

// Fills the triangle x + y < 24 and leaves the rest transparent. Pixels right of the diagonal are
// opaque, the others half transparent: (5, 3) gets alpha 0xFF, (3, 5) gets 0x80 and (20, 10) stays
// 0. The colour is ORed below the alpha, so its top byte must be 0.
TCursorImage Lozenge(std::uint32_t colour)
{
    TCursorImage image;
    image.Width = 32;
    image.Height = 32;
    image.HotX = 0;
    image.HotY = 7;
    image.Argb.assign(32 * 32, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x + y < 24) {
                image.Argb[static_cast<std::size_t>(y * 32 + x)] = (x > y ? 0xFF000000u : 0x80000000u) | colour;
            }
        }
    }
    return image;
}

TEST_F(SDLBackendTest, ColourCursorsBecomeCurrent)
{
    ShowWindow(Bounds(0, 0, 200, 200));
    const TCursorHandle yellow = backend_->CreateCursor(Lozenge(0xFFFF00));
    ASSERT_NE(yellow, 0);
    backend_->SetCursor(yellow);
    EXPECT_EQ(backend_->CurrentCursor(), yellow);
    EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());

    TCursorImage broken = Lozenge(0xFF0000);
    broken.Argb.resize(10); // fewer pixels than its size says
    const TCursorHandle red = backend_->CreateCursor(broken);
    backend_->SetCursor(red);
    // The handle counts as current even though its image could not be used; only what SDL shows
    // falls back to the default.
    EXPECT_EQ(backend_->CurrentCursor(), red);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor()) << "an unreadable cursor shows the arrow";

    backend_->SetCursor(yellow);
    // Destroying the cursor in use must also take it out of use, or SDL would be left with a
    // cursor that is gone.
    backend_->DestroyCursor(yellow);
    EXPECT_EQ(backend_->CurrentCursor(), 0);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    // A handle that was never given out does not become current.
    backend_->SetCursor(12345);
    EXPECT_EQ(backend_->CurrentCursor(), 0);
}

TEST_F(SDLBackendTest, AnimatedCursorTurnsWhileWaiting)
{
    ShowWindow(Bounds(0, 0, 200, 200));
    TAnimatedCursor busy;
    // Two jiffies of 1/60 s are about 33 ms, so after 80 ms the third picture is due. All twelve
    // take 400 ms, long enough that the first has not come round again.
    busy.RateJiffies = 2;
    for (int i = 0; i < 12; ++i) {
        busy.Frames.push_back(Lozenge(0x100000u * static_cast<std::uint32_t>(i + 1)));
    }
    const TCursorHandle handle = backend_->CreateAnimatedCursor(busy);
    backend_->SetCursor(handle);
    SDL_Cursor* first = SDL_GetCursor();
    TEvent e;
    // An event starts the 80 ms anew, so the loop ends only after a full wait without one. Nothing
    // but WaitEvent runs here, so the turning must happen inside it.
    while (backend_->WaitEvent(e, 80)) {
    }
    EXPECT_EQ(backend_->CurrentCursor(), handle);
    EXPECT_NE(SDL_GetCursor(), first) << "80 ms later the busy cursor shows another frame";
}

TEST_P(SDLBackendOnBothPaths, KeysArriveAsVirtualKeysAndCharacters)
{
    const TWindowId window = ShowWindow(Bounds(100, 100, 200, 200));
    ASSERT_EQ(RunOnDisplay("xdotool key a Return Escape"), 0);
    ASSERT_TRUE(WaitFor([](const TEvent& e) { return e.kind == TEvent::Kind::KeyUp && e.Key == VK_ESCAPE; }));
    std::vector<std::pair<TEvent::Kind, int>> keys;
    for (const TEvent& e : seen_) {
        if (e.kind == TEvent::Kind::KeyDown || e.kind == TEvent::Kind::KeyUp) {
            keys.emplace_back(e.kind, e.Key);
            EXPECT_EQ(e.Window, window);
        } else if (e.kind == TEvent::Kind::Char) {
            keys.emplace_back(e.kind, static_cast<int>(e.Char));
        }
    }
    using K = TEvent::Kind;
    const std::vector<std::pair<TEvent::Kind, int>> expected = {
        {K::KeyDown, 'A'}, {K::Char, 'a'},        {K::KeyUp, 'A'},         {K::KeyDown, VK_RETURN},
        {K::Char, 13},     {K::KeyUp, VK_RETURN}, {K::KeyDown, VK_ESCAPE}, {K::KeyUp, VK_ESCAPE},
    };
    EXPECT_EQ(keys, expected);
}

TEST_P(SDLBackendOnBothPaths, MouseButtonsCarryPositionsAndShiftState)
{
    const TWindowId window = ShowWindow(Bounds(100, 120, 300, 200));
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 150 170 click 1 sleep 0.05 click 1 click 3"), 0);
    ASSERT_TRUE(
        WaitFor([](const TEvent& e) { return e.kind == TEvent::Kind::MouseUp && e.Button == TMouseButton::mbRight; }));
    std::vector<TEvent> presses;
    for (const TEvent& e : seen_) {
        if (e.kind == TEvent::Kind::MouseDown || e.kind == TEvent::Kind::MouseUp) {
            presses.push_back(e);
        }
    }
    ASSERT_EQ(presses.size(), 6u);
    struct TPress {
        TEvent::Kind Kind;
        TMouseButton Button;
        TShiftState Shift;
    };
    using K = TEvent::Kind;
    const TPress expected[] = {
        {K::MouseDown, TMouseButton::mbLeft, ssLeft},
        {K::MouseUp, TMouseButton::mbLeft, 0},
        {K::MouseDown, TMouseButton::mbLeft, ssLeft | ssDouble},
        {K::MouseUp, TMouseButton::mbLeft, 0},
        {K::MouseDown, TMouseButton::mbRight, ssRight},
        {K::MouseUp, TMouseButton::mbRight, 0},
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].kind, expected[i].Kind) << i;
        EXPECT_EQ(presses[i].Button, expected[i].Button) << i;
        EXPECT_EQ(presses[i].Shift, expected[i].Shift) << i;
        EXPECT_EQ(presses[i].Window, window) << i;
        EXPECT_EQ(presses[i].Client, (TPoint{50, 50})) << i;
        EXPECT_EQ(presses[i].Screen, (TPoint{150, 170})) << i;
    }
}

TEST_P(SDLBackendOnBothPaths, QueuedMovesArriveAsTheLastOfEachRunBetweenButtonChanges)
{
    ShowWindow(Bounds(100, 120, 300, 200));
    Drain();
    seen_.clear();
    // Sent while the program reads nothing, so that all of it is queued when it reads again.
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 150 170 mousemove 160 175 mousemove 170 180 mousedown 1"
                           " mousemove 180 185 mousemove 190 190 mouseup 1 mousemove 200 195 mousemove 210 200"),
              0);
    ASSERT_TRUE(WaitFor([](const TEvent& e) {
        return e.kind == TEvent::Kind::MouseMove && e.Screen == TPoint{210, 200};
    }));
    Drain();
    struct TMouse {
        TEvent::Kind Kind;
        TPoint Screen;
        unsigned Buttons;
        bool operator==(const TMouse&) const = default;
    };
    using K = TEvent::Kind;
    std::vector<TMouse> mouse;
    for (const TEvent& e : seen_) {
        if (e.kind == K::MouseMove || e.kind == K::MouseDown || e.kind == K::MouseUp) {
            mouse.push_back({e.kind, e.Screen, e.Shift & (ssLeft | ssRight | ssMiddle)});
        }
    }
    const std::vector<TMouse> expected = {
        {K::MouseMove, {170, 180}, 0}, {K::MouseDown, {170, 180}, ssLeft}, {K::MouseMove, {190, 190}, ssLeft},
        {K::MouseUp, {190, 190}, 0},   {K::MouseMove, {210, 200}, 0},
    };
    ASSERT_EQ(mouse.size(), expected.size());
    for (std::size_t i = 0; i < mouse.size(); ++i) {
        EXPECT_TRUE(mouse[i] == expected[i]) << i << ": kind " << static_cast<int>(mouse[i].Kind) << " at "
                                             << mouse[i].Screen.X << "," << mouse[i].Screen.Y;
    }
}

// Moves at the head of the queue are read past SDL, which must learn where the pointer went
// before it reads on: otherwise it takes a move back to where it last saw the pointer for no
// move at all, and places a press where it last saw the pointer.
TEST_F(SDLBackendTest, WhatFollowsMovesReadPastSDLHasThePointerWhereTheyLeftIt)
{
    const TWindowId window = ShowWindow(Bounds(100, 120, 300, 200));
    const unsigned long x11 = XWindowTitled("test");
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 150 170"), 0);
    // The returned predicate is used after this lambda has ended, so it holds the point by value.
    auto moveTo = [](TPoint screen) {
        return [=](const TEvent& e) { return e.kind == TEvent::Kind::MouseMove && e.Screen == screen; };
    };
    ASSERT_TRUE(WaitFor(moveTo({150, 170})));
    using K = TSentInput::TKind;
    // SDL reads the key, and the moves behind it come at once: SDL's own work is not due.
    const TSentInput key[] = {{K::Key, {}}};
    // Sent positions are relative to the window, at (100, 120) on the screen, while the awaited
    // moves are in screen coordinates: (60, 55) arrives as (160, 175).
    ASSERT_TRUE(SendInput(x11, key));
    ASSERT_TRUE(WaitForKind(TEvent::Kind::KeyDown));
    // Of the moves one after the other, only the last arrives.
    const TSentInput back[] = {{K::Move, {55, 52}}, {K::Move, {60, 55}}, {K::Key, {}}, {K::Move, {50, 50}}};
    ASSERT_TRUE(SendInput(x11, back));
    // The moves read so far are forgotten, since the list compared at the end starts with those
    // just sent.
    seen_.clear();
    EXPECT_TRUE(WaitFor(moveTo({150, 170}))) << "the move back is lost";
    ASSERT_TRUE(SendInput(x11, key));
    ASSERT_TRUE(WaitForKind(TEvent::Kind::KeyDown));
    // The move and the press share one position, which SDL would get wrong if it had not been told
    // of the move.
    const TSentInput press[] = {{K::Move, {70, 60}}, {K::Press, {70, 60}}, {K::Release, {70, 60}}};
    ASSERT_TRUE(SendInput(x11, press));
    TEvent up;
    ASSERT_TRUE(WaitForKind(TEvent::Kind::MouseUp, &up));
    std::vector<TPoint> moves;
    TEvent down;
    for (const TEvent& e : seen_) {
        if (e.kind == TEvent::Kind::MouseMove) {
            moves.push_back(e.Screen);
        }
        if (e.kind == TEvent::Kind::MouseDown) {
            down = e;
        }
    }
    // Of the four moves sent since the list was cleared, (155, 172) is missing because (160, 175)
    // followed it directly.
    EXPECT_EQ(moves, (std::vector<TPoint>{{160, 175}, {150, 170}, {170, 180}}));
    EXPECT_EQ(down.Window, window);
    EXPECT_EQ(down.Client, (TPoint{70, 60}));
    EXPECT_EQ(up.Client, (TPoint{70, 60}));
}

// During a drag the display is read at most once a frame after a move: the moves of a frame
// come as their last, and the release behind them after it.
TEST_F(SDLBackendTest, MovesWithAButtonHeldComeAtMostOnceADisplayFrame)
{
    ShowWindow(Bounds(100, 120, 300, 200));
    const unsigned long x11 = XWindowTitled("test");
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 150 170 mousedown 1 mousemove 155 172"), 0);
    TEvent first;
    ASSERT_TRUE(WaitFor([&](const TEvent& e) {
        // The predicate copies whatever it looks at, so when it returns true the copy is the event
        // that matched.
        first = e;
        return e.kind == TEvent::Kind::MouseMove && e.Screen == TPoint{155, 172};
    }));
    const std::uint32_t delivered = backend_->Ticks();
    EXPECT_NE(first.Shift & ssLeft, 0u);
    using K = TSentInput::TKind;
    // The two positions are (160, 175) and (170, 180) on the screen; only the second may come out.
    const TSentInput drag[] = {{K::Drag, {60, 55}}, {K::Drag, {70, 60}}};
    ASSERT_TRUE(SendInput(x11, drag));
    seen_.clear();
    TEvent next;
    ASSERT_TRUE(WaitForKind(TEvent::Kind::MouseMove, &next));
    const std::uint32_t arrived = backend_->Ticks();
    // The clock was read here only after the move had been returned, so the measured gap can come
    // out a little shorter than the real one; the added 1 allows for that.
    EXPECT_GE(arrived - delivered + 1, backend_->MoveFrameMs()) << "read within the frame";
    EXPECT_EQ(next.Screen, (TPoint{170, 180})) << "the moves of one frame come as their last";
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 175 185 mouseup 1"), 0);
    TEvent up;
    ASSERT_TRUE(WaitForKind(TEvent::Kind::MouseUp, &up));
    // The release must show the place of the move sent just before it: 175 - 100 = 75 and 185 -
    // 120 = 65.
    EXPECT_EQ(up.Client, (TPoint{75, 65}));
}

TEST_P(SDLBackendOnBothPaths, WindowDragFollowsThePointerUntilRelease)
{
    const TWindowId window = ShowWindow(Bounds(100, 120, 300, 200));
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 150 130 mousedown 1"), 0);
    ASSERT_TRUE(WaitForKind(TEvent::Kind::MouseDown));
    backend_->BeginWindowDrag(window);
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 200 150 sleep 0.05 mousemove 250 180 sleep 0.05 mouseup 1"), 0);
    TEvent moved;
    ASSERT_TRUE(WaitFor([&](const TEvent& e) {
        moved = e;
        return e.kind == TEvent::Kind::Moved && e.Screen == TPoint{200, 170};
    }));
    Drain();
    EXPECT_EQ(backend_->WindowBounds(window), Bounds(200, 170, 300, 200));
    for (const TEvent& e : seen_) {
        EXPECT_NE(e.kind, TEvent::Kind::MouseUp) << "the drag takes the release";
    }
    // After the drag the mouse reaches the program again.
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 260 200 click 1"), 0);
    TEvent up;
    ASSERT_TRUE(WaitForKind(TEvent::Kind::MouseUp, &up));
    EXPECT_EQ(up.Client, (TPoint{60, 30}));
    EXPECT_EQ(backend_->WindowBounds(window), Bounds(200, 170, 300, 200));
}

// Requests about windows that have just gone, another client's or one the program destroyed
// itself, are ordinary races: logged once, and the program goes on.
TEST_F(SDLBackendTest, ErrorsAboutWindowsGoneAreLoggedOnceAndSurvived)
{
    ShowWindow(Bounds(100, 100, 80, 60), "survivor");
    const std::optional<TX11Window> survivor = X11WindowTitled("survivor");
    ASSERT_TRUE(survivor);
    const TWindowId destroyed = ShowWindow(Bounds(300, 100, 80, 60), "destroyed");
    const unsigned long destroyedWindow = XWindowTitled("destroyed");
    backend_->DestroyWindow(destroyed);

    testing::internal::CaptureStderr();
    for (const unsigned long gone : {GoneWindow(), GoneWindow(), destroyedWindow}) {
        AskWhereWindowIs(survivor->Display, gone);
    }
    Drain(100);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("BadWindow"), std::string::npos) << log;
    ASSERT_TRUE(SendCloseRequest(survivor->Window));
    EXPECT_TRUE(WaitForKind(TEvent::Kind::CloseRequest)) << "the program still takes its events";
}

// A window the program holds that another client destroys ends the program the way the loss
// of the display does.
TEST_F(SDLBackendTest, AWindowDestroyedFromOutsideEndsTheProgram)
{
    struct TEnded {
        std::string Why;
    };
    backend_->SetDisplayLostHook([](const char* why) { throw TEnded{why}; });
    ShowWindow(Bounds(100, 100, 80, 60), "victim");
    ASSERT_TRUE(DestroyFromOutside(XWindowTitled("victim")));

    std::optional<std::string> why;
    try {
        Drain(500);
    } catch (const TEnded& ended) {
        why = ended.Why;
    }
    ASSERT_TRUE(why) << "the program went on without its window";
    EXPECT_EQ(*why, "another program destroyed a window of the program");
}

TEST_F(SDLBackendTest, ScreenOfXvfb)
{
    EXPECT_EQ(backend_->ScreenRect(), Bounds(0, 0, 1280, 1024));
    EXPECT_EQ(backend_->WorkArea(), Bounds(0, 0, 1280, 1024)) << "no task bar without a window manager";
    EXPECT_EQ(backend_->PixelsPerInch(), 96) << "Xvfb cannot tell its density";
}

TEST_F(SDLBackendTest, ScreenSizeChangeIsReported)
{
    ShowWindow(Bounds(100, 100, 200, 200));
    // SDL sets its own mask on the root for every window it makes: the watch must outlast
    // the windows made after the first, shown or not.
    ShowWindow(Bounds(400, 100, 100, 100));
    TWindowSpec hidden;
    hidden.Bounds = Bounds(600, 100, 50, 50);
    ASSERT_NE(backend_->CreateWindow(hidden), 0);
    Drain(100);
    // Each change is seen, also the way back to the size SDL saw first.
    for (const TSize size : {TSize{1024, 768}, TSize{1280, 1024}}) {
        const std::string geometry = std::to_string(size.cx) + " " + std::to_string(size.cy);
        SCOPED_TRACE(geometry);
        ASSERT_EQ(RunOnDisplay(std::string(LV_XVFBRESIZE) + " " + geometry), 0);
        EXPECT_TRUE(WaitForKind(TEvent::Kind::DisplayChanged));
        EXPECT_EQ(backend_->ScreenRect(), Bounds(0, 0, size.cx, size.cy))
            << "the new screen, not the one SDL saw first";
    }
    // The root's events were added to those SDL asked for (its property changes), not put in
    // their place; no other client of this server selects any.
    const TRootSelection root = RootSelection();
    EXPECT_TRUE(root.PropertyChanges);
    EXPECT_TRUE(root.StructureChanges);
}

// Xlib reads the connection also while it sends and while it waits for a reply; what it read
// then lies in its queue, where no poll of the connection finds it. The wait returns it at
// once, however long it was asked to wait.
TEST_F(SDLBackendTest, AnEventReadWhileSendingOrAskingEndsTheWait)
{
    constexpr std::uint32_t longWaitMs = 10000; // a missed event fails the case instead of ending it
    const TRect place = Bounds(100, 100, 64, 48);
    const TBitmap frame(place.Width(), place.Height());
    struct TCase {
        const char* Name;
        // Called between sending the request and waiting, so that Xlib can take the request off
        // the connection before the wait looks at it.
        std::function<void(TWindowId)> Read; // makes Xlib read the connection
    };
    const std::vector<TCase> cases = {
        {"sending a frame", [&](TWindowId window) { backend_->Present(window, frame); }},
        {"asking where the pointer is", [&](TWindowId) { backend_->CursorPos(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case's name serves as the window title, by which the request below finds its window.
        const TWindowId window = ShowWindow(place, c.Name);
        Drain(100);
        ASSERT_TRUE(SendCloseRequest(XWindowTitled(c.Name)));
        c.Read(window);
        const std::uint32_t start = backend_->Ticks();
        TEvent e;
        bool closed = false;
        // Other events may come first and are passed over. A false return means the wait ran out,
        // which leaves closed false.
        while (!closed && backend_->WaitEvent(e, longWaitMs)) {
            closed = e.kind == TEvent::Kind::CloseRequest && e.Window == window;
        }
        EXPECT_TRUE(closed);
        EXPECT_LT(backend_->Ticks() - start, longWaitMs);
        backend_->DestroyWindow(window);
    }
}

// A wait ends as the tick it waits for begins: neither before it nor a tick later, whatever
// part of the current millisecond has passed when it starts (a paced step of 1 ms lasting 2
// doubles every slide's time). Counted over many waits, so a moment the machine is busy with
// something else does not decide.
TEST_F(SDLBackendTest, AWaitEndsAsTheTickItWaitsForBegins)
{
    ShowWindow(Bounds(100, 100, 200, 200));
    Drain(100);
    constexpr int waits = 200;
    for (const std::uint32_t ms : {1u, 3u}) {
        int early = 0;
        int late = 0;
        int timed = 0;
        TEvent e;
        for (int i = 0; i < waits; ++i) {
            const std::uint32_t start = backend_->Ticks();
            if (backend_->WaitEvent(e, ms)) {
                continue; // an event ended it
            }
            const std::uint32_t waited = backend_->Ticks() - start;
            early += waited < ms ? 1 : 0;
            late += waited > ms ? 1 : 0;
            ++timed;
        }
        EXPECT_GT(timed, waits / 2) << ms << " ms";
        EXPECT_EQ(early, 0) << ms << " ms";
        EXPECT_LT(late, timed / 5) << ms << " ms: waits that ran into the next tick, of " << timed;
    }
}

TEST_F(SDLBackendTest, PostWakeFromAnotherThreadEndsTheWait)
{
    std::thread poster([this] { backend_->PostWake(); });
    // The result is kept and checked after the join, because a thread that is destroyed while
    // still joinable ends the whole process. The wake may come before the wait or during it; both
    // must work.
    const bool woke = WaitForKind(TEvent::Kind::Wake);
    poster.join();
    EXPECT_TRUE(woke);
}

// However long the wait, a wake from another thread ends it: SDL's wait before the first
// window, the wait on the X connection after it.
TEST_P(SDLBackendOnBothPaths, PostWakeEndsALongWait)
{
    constexpr std::uint32_t longWaitMs = 20000; // a lost wake fails the case instead of ending it
    for (const bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "before the first window");
        if (withWindow) {
            ShowWindow(Bounds(100, 100, 200, 200));
            Drain(100);
        }
        std::thread poster([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // usually inside the wait
            backend_->PostWake();
        });
        const std::uint32_t start = backend_->Ticks();
        TEvent e;
        bool woke = false;
        while (!woke && backend_->WaitEvent(e, longWaitMs)) {
            woke = e.kind == TEvent::Kind::Wake;
        }
        poster.join();
        EXPECT_TRUE(woke);
        // Found only once the wait had run out, the wake would not have ended it.
        EXPECT_LT(backend_->Ticks() - start, longWaitMs);
    }
}

TEST_F(SDLBackendTest, SoundModes)
{
    const TSDLSound& sound = dynamic_cast<TSDLBackend&>(*backend_).Sound();
    const std::vector<std::uint8_t> quarter = SilentWave(8000, 16, 2000); // 250 ms
    const std::uint32_t before = backend_->Ticks();
    backend_->PlaySound("quarter", quarter, TSoundMode::Sync);
    EXPECT_GE(backend_->Ticks() - before, 200u) << "Sync returns when the sound has played";
    EXPECT_FALSE(sound.Playing());

    backend_->PlaySound("loop", SilentWave(11025, 16, 441), TSoundMode::Loop); // 40 ms, repeated
    SDL_Delay(200);
    EXPECT_TRUE(sound.Playing()) << "a loop repeats until stopped";
    backend_->StopSound();
    EXPECT_FALSE(sound.Playing());

    backend_->PlaySound("loop", SilentWave(11025, 16, 441), TSoundMode::Loop);
    backend_->PlaySound("short", SilentWave(22050, 16, 441), TSoundMode::Async); // 20 ms, once
    SDL_Delay(300);
    EXPECT_FALSE(sound.Playing()) << "a new sound ends the loop";

    const std::vector<std::uint8_t> garbage(100, 0x5A);
    backend_->PlaySound("garbage", garbage, TSoundMode::Sync);
    EXPECT_FALSE(sound.Playing());
}

TEST_F(SDLBackendTest, TheAudioDeviceIsOpenOnlyWhileSoundsPlayAndShortlyAfter)
{
    const TSDLSound& sound = dynamic_cast<TSDLBackend&>(*backend_).Sound();
    EXPECT_FALSE(sound.DeviceOpen()) << "no device before the first sound";
    backend_->PlaySound("quarter", SilentWave(8000, 16, 2000), TSoundMode::Sync);
    const std::uint32_t ended = backend_->Ticks();
    EXPECT_TRUE(sound.DeviceOpen()) << "a sound right after finds the device open";

    // The event loop closes it, without any event arriving, once it has been idle a while.
    TEvent e;
    while (sound.DeviceOpen() && backend_->Ticks() - ended < 10000) {
        backend_->WaitEvent(e, 100);
    }
    EXPECT_FALSE(sound.DeviceOpen());
    EXPECT_GE(backend_->Ticks() - ended, 400u);

    backend_->PlaySound("loop", SilentWave(11025, 16, 441), TSoundMode::Loop);
    const std::uint32_t looping = backend_->Ticks();
    while (backend_->Ticks() - looping < 2500) {
        backend_->WaitEvent(e, 100);
    }
    EXPECT_TRUE(sound.DeviceOpen()) << "a loop holds the device until it is stopped";
    EXPECT_TRUE(sound.Playing());
    backend_->StopSound();
}

} // namespace
