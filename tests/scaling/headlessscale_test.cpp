// The headless backend at scale 2: device pixels below the interface, game pixels above it.
#include <gtest/gtest.h>

#include "platform/backend/headless/headlessbackend.h"
#include "platform/graphics/bitmap.h"

namespace {

// Drives a headless backend at scale 2 and compares its two sides: WindowBounds, CursorPos and
// polled events speak game pixels, while Window, ScreenPixel and MoveMouse speak device pixels.
// The fixture opens one visible window of 40 x 30 game pixels at (100, 50), which is 80 x 60
// device pixels at (200, 100); most expected numbers follow from that. Events wait in the
// backend's queue, so a test empties it before an action and then reads what the action caused.
class HeadlessScaleTest : public ::testing::Test {
protected:
    HeadlessScaleTest()
    {
        backend_.SetScale(2);
        backend_.SetScreenRect(Rect(0, 0, 2560, 1600));
        backend_.SetWorkArea(Rect(0, 0, 2560, 1560));
        backend_.SetPixelsPerInch(192);
        TWindowSpec spec;
        // Game pixels, unlike the screen and work area above, which are set in device pixels.
        spec.Bounds = Bounds(100, 50, 40, 30);
        spec.Visible = true;
        window_ = backend_.CreateWindow(spec);
        // Throws away what creating the window queued, so that the tests count only their own
        // events.
        Drain();
    }

    // Returns the waiting events in the order they were polled and leaves the queue empty; callers
    // that ignore the result use it just to clear the queue.
    std::vector<TEvent> Drain()
    {
        std::vector<TEvent> events;
        TEvent e;
        while (backend_.PollEvent(e)) {
            events.push_back(e);
        }
        return events;
    }

    // Empties the whole queue, so events of other kinds are lost too. None or several of the
    // wanted kind fails the test, but a default or the first event is still returned and the test
    // can go on.
    TEvent Only(TEvent::Kind kind)
    {
        std::vector<TEvent> found;
        for (const TEvent& e : Drain()) {
            if (e.kind == kind) {
                found.push_back(e);
            }
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? TEvent{} : found.front();
    }

    THeadlessBackend backend_;
    TWindowId window_ = 0;
};

TEST_F(HeadlessScaleTest, ScreenAndWindowsAreGamePixelsAboveAndTwiceBelow)
{
    EXPECT_EQ(backend_.ScreenRect(), Rect(0, 0, 1280, 800));
    EXPECT_EQ(backend_.WorkArea(), Rect(0, 0, 1280, 780));
    EXPECT_EQ(backend_.PixelsPerInch(), 96);
    EXPECT_EQ(backend_.Window(window_)->Spec.Bounds, Bounds(200, 100, 80, 60));
    EXPECT_EQ(backend_.WindowBounds(window_), Bounds(100, 50, 40, 30));
    backend_.SetWindowBounds(window_, Bounds(7, 9, 11, 13));
    EXPECT_EQ(backend_.Window(window_)->Spec.Bounds, Bounds(14, 18, 22, 26));
    EXPECT_EQ(backend_.WindowBounds(window_), Bounds(7, 9, 11, 13));
}

TEST_F(HeadlessScaleTest, FrameShowsEveryGamePixelAsATwoByTwoBlock)
{
    TBitmap frame(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The three channels depend on x, y and both, so a shifted or swapped pixel shows. The
            // largest values are 234, 232 and 252, within a byte.
            frame.SetPixel(x, y, RGB(x * 6, y * 8, (x ^ y) * 4));
        }
    }
    backend_.Present(window_, frame);
    const TBitmap& shown = backend_.Window(window_)->Frame;
    ASSERT_EQ(shown.Width(), 80);
    ASSERT_EQ(shown.Height(), 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(shown.Pixel(x, y), frame.Pixel(x / 2, y / 2)) << x << ", " << y;
        }
    }
    // Device pixel (279, 159) is the window's last one, the far corner of the block for game pixel
    // (39, 29).
    EXPECT_EQ(backend_.ScreenPixel(200 + 2 * 39 + 1, 100 + 2 * 29 + 1), frame.Pixel(39, 29));
}

TEST_F(HeadlessScaleTest, InputAtEitherDevicePixelOfABlockReachesItsGamePixel)
{
    const TPoint game[] = {{0, 0}, {1, 0}, {17, 23}, {39, 29}};
    for (const TPoint& p : game) {
        for (int offset : {0, 1}) {
            SCOPED_TRACE(testing::Message() << p.X << ", " << p.Y << " + " << offset);
            // For game pixel (17, 23) this is device pixel (234, 146), then (235, 147); both must
            // report the same point.
            backend_.MoveMouse(200 + 2 * p.X + offset, 100 + 2 * p.Y + offset);
            backend_.PressMouse();
            const TEvent down = Only(TEvent::Kind::MouseDown);
            EXPECT_EQ(down.Client, p);
            EXPECT_EQ(down.Screen, (TPoint{100 + p.X, 50 + p.Y}));
            EXPECT_EQ(backend_.CursorPos(), (TPoint{100 + p.X, 50 + p.Y}));
            backend_.ReleaseMouse();
            EXPECT_EQ(Only(TEvent::Kind::MouseUp).Client, p);
        }
    }
    // While the button is held, moves left of the window reach it on the game's grid.
    backend_.MoveMouse(201, 101);
    backend_.PressMouse();
    Drain();
    // Relative to the window this is (-3, -1) in device pixels. Halving must round down to (-2,
    // -1); rounding toward zero would give (-1, 0).
    backend_.MoveMouse(197, 99);
    const TEvent move = Only(TEvent::Kind::MouseMove);
    EXPECT_EQ(move.Client, (TPoint{-2, -1}));
    EXPECT_EQ(move.Screen, (TPoint{98, 49}));
}

TEST_F(HeadlessScaleTest, PointerWarpsToTheBlockAndStaysInsideIt)
{
    backend_.SetCursorPos({300, 400});
    EXPECT_EQ(backend_.CursorPos(), (TPoint{300, 400}));
    // The far corner of the block of game pixel (300, 400), since 601 and 801 halve to 300 and 400
    // rounded down.
    backend_.MoveMouse(601, 801);
    Drain();
    backend_.SetCursorPos({300, 400});
    EXPECT_TRUE(Drain().empty()) << "a pointer already on the game pixel is not moved";
    EXPECT_EQ(backend_.CursorPos(), (TPoint{300, 400}));
}

TEST_F(HeadlessScaleTest, CursorPicturesDoubleWithTheirHotSpots)
{
    TCursorImage arrow;
    arrow.Width = 32;
    arrow.Height = 32;
    arrow.HotX = 3;
    arrow.HotY = 5;
    arrow.Argb.assign(32 * 32, 0xFF000000u);
    // One pixel of another colour marks the hot spot, at row 5, column 3, so its doubled block can
    // be found below.
    arrow.Argb[5 * 32 + 3] = 0xFFFFFF00u;
    const TCursorHandle still = backend_.CreateCursor(arrow);
    TAnimatedCursor busy;
    busy.Frames = {arrow, arrow};
    busy.RateJiffies = 6;
    const TCursorHandle turning = backend_.CreateAnimatedCursor(busy);
    for (TCursorHandle handle : {still, turning}) {
        const TCursorImage* shown = backend_.CursorPicture(handle);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Width, 64);
        EXPECT_EQ(shown->Height, 64);
        EXPECT_EQ(shown->HotX, 6);
        EXPECT_EQ(shown->HotY, 10);
        EXPECT_EQ(shown->Argb[10 * 64 + 6], 0xFFFFFF00u) << "the hot spot's pixel is the block's corner";
        EXPECT_EQ(shown->Argb[11 * 64 + 7], 0xFFFFFF00u);
        // One step past the marked block, where the picture is black again.
        EXPECT_EQ(shown->Argb[12 * 64 + 8], 0xFF000000u);
    }
}

TEST_F(HeadlessScaleTest, WindowDragMovesOnTheGamesGrid)
{
    backend_.MoveMouse(211, 105);
    backend_.PressMouse();
    backend_.BeginWindowDrag(window_);
    Drain();
    // The pointer goes from game pixel (105, 52) to (115, 60), so the window moves by 10 and 8,
    // from (100, 50) to (110, 58), and its device position stays even.
    backend_.MoveMouse(230, 120); // 9.5 and 7.5 game pixels further
    const TEvent moved = Only(TEvent::Kind::Moved);
    EXPECT_EQ(moved.Screen, (TPoint{110, 58}));
    EXPECT_EQ(backend_.WindowBounds(window_), Bounds(110, 58, 40, 30));
    EXPECT_EQ(backend_.Window(window_)->Spec.Bounds, Bounds(220, 116, 80, 60));
    backend_.ReleaseMouse();
    EXPECT_FALSE(backend_.Dragging());
}

} // namespace
