// Frames after frames on a private Xvfb: what the screen shows is always the last frame,
// exactly, though only its changes travel; also after the window was resized, and whichever
// way the changed rectangles travel to the server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/support/pixels.h"
#include "tests/smoke/xscreen.h"
#include "tests/smoke/xvfbserver.h"

namespace {

TBitmap Gradient(int width, int height)
{
    TBitmap frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.SetPixel(x, y, RGB(x * 5, y * 4, 0x80 + x - y));
        }
    }
    return frame;
}

class SDLPresentTest : public TXvfbTest {
protected:
    void SetUp() override
    {
        TXvfbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        backend_ = CreateSDLBackend();
        TWindowSpec spec;
        spec.Bounds = kPlace;
        spec.Title = "present";
        spec.Visible = true;
        window_ = backend_->CreateWindow(spec);
        Drain(300);
    }

    void Drain(std::uint32_t quietMs = 100)
    {
        TEvent e;
        while (backend_->WaitEvent(e, quietMs)) {
        }
    }

    // The screen's pixels where the window lies, compared with frame (black beyond it).
    testing::AssertionResult ScreenShows(const TBitmap& frame, int width, int height)
    {
        Drain();
        // One file per process: the tests of this suite run side by side.
        const std::string file = testing::TempDir() + "sdl_present_frames_" + std::to_string(getpid()) + ".rgb";
        const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+"
                                 + std::to_string(kPlace.Left) + "+" + std::to_string(kPlace.Top);
        if (RunOnDisplay("import -window root -crop " + crop + " +repage -depth 8 rgb:" + file) != 0) {
            return testing::AssertionFailure() << "no screenshot";
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> shot((std::istreambuf_iterator<char>(in)), {});
        std::remove(file.c_str());
        if (shot.size() != static_cast<std::size_t>(width * height * 3)) {
            return testing::AssertionFailure() << "screenshot of " << shot.size() << " bytes";
        }
        auto seen = [&shot, width](int x, int y) {
            const unsigned char* p = &shot[static_cast<std::size_t>((y * width + x) * 3)];
            return RGB(p[0], p[1], p[2]);
        };
        auto wanted = [&frame](int x, int y) {
            return x < frame.Width() && y < frame.Height() ? frame.Pixel(x, y) : clBlack;
        };
        return SamePixels(width, height, seen, wanted);
    }

    static constexpr TRect kPlace = Bounds(40, 30, 64, 48);
    std::unique_ptr<TBackend> backend_;
    TWindowId window_ = 0;
};

TEST_F(SDLPresentTest, EachFrameIsShownExactlyThoughOnlyChangesArePut)
{
    TBitmap frame = Gradient(kPlace.Width(), kPlace.Height());
    backend_->Present(window_, frame);
    ASSERT_TRUE(ScreenShows(frame, kPlace.Width(), kPlace.Height()));

    // A card-like block moves: old and new place change in the same rows.
    TCanvas& c = frame.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect(Rect(5, 10, 20, 30));
    backend_->Present(window_, frame);
    EXPECT_TRUE(ScreenShows(frame, kPlace.Width(), kPlace.Height()));

    // Two changes far apart, and the very last pixel.
    c.Brush.Color = clRed;
    c.FillRect(Rect(0, 0, 3, 2));
    c.FillRect(Rect(50, 40, 64, 48));
    backend_->Present(window_, frame);
    EXPECT_TRUE(ScreenShows(frame, kPlace.Width(), kPlace.Height()));

    // The same frame again changes nothing on the screen.
    backend_->Present(window_, frame);
    EXPECT_TRUE(ScreenShows(frame, kPlace.Width(), kPlace.Height()));
}

TEST_F(SDLPresentTest, AfterAResizeTheWholeFrameIsShown)
{
    const TBitmap first = Gradient(kPlace.Width(), kPlace.Height());
    backend_->Present(window_, first);
    ASSERT_TRUE(ScreenShows(first, kPlace.Width(), kPlace.Height()));

    const int width = kPlace.Width() + 16;
    const int height = kPlace.Height() + 8;
    backend_->SetWindowBounds(window_, Bounds(kPlace.Left, kPlace.Top, width, height));
    Drain();
    // SDL's new surface starts black: a black frame put only where it differs from that
    // would leave the old picture on the screen.
    TBitmap dark(width, height);
    dark.Canvas().Brush.Color = clBlack;
    dark.Canvas().FillRect(Rect(0, 0, width, height));
    dark.Canvas().Brush.Color = clWhite;
    dark.Canvas().FillRect(Rect(30, 20, 40, 30));
    backend_->Present(window_, dark);
    EXPECT_TRUE(ScreenShows(dark, width, height));

    backend_->SetWindowBounds(window_, kPlace);
    Drain();
    backend_->Present(window_, first);
    EXPECT_TRUE(ScreenShows(first, kPlace.Width(), kPlace.Height()));
    // A frame smaller than its window: black beyond it.
    const TBitmap smaller = Gradient(kPlace.Width() - 10, kPlace.Height() - 6);
    backend_->Present(window_, smaller);
    EXPECT_TRUE(ScreenShows(smaller, kPlace.Width(), kPlace.Height()));
}

struct TPutCase {
    const char* Name;
    TSize Window;
    std::vector<TRect> Named; // the rectangles the frame is presented with
    TPoint Unnamed;           // a pixel changed outside them, which must not reach the screen
};

bool InAny(const std::vector<TRect>& rects, int x, int y)
{
    return std::any_of(rects.begin(), rects.end(),
                       [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; });
}

// Read back from the server: inside the named rectangles the new frame, elsewhere the old one.
// Small changes travel in requests of their own, large ones through shared memory.
TEST_F(SDLPresentTest, PresentedRectanglesReachTheServerAndNothingElse)
{
    // clang-format off
    const std::vector<TPutCase> cases = {
        {"a card's worth", {64, 48},   {Rect(5, 10, 20, 30)},                                         {40, 40}},
        {"far apart",      {64, 48},   {Rect(0, 0, 3, 2), Rect(40, 30, 50, 40), Rect(63, 47, 64, 48)}, {20, 20}},
        {"over the edge",  {64, 48},   {Rect(50, 40, 80, 60)},                                        {10, 45}},
        {"most of large",  {240, 160}, {Rect(0, 0, 240, 150)},                                        {0, 155}},
        {"small in large", {240, 160}, {Rect(100, 100, 120, 130), Rect(0, 0, 240, 1)},                {99, 100}},
    };
    // clang-format on
    for (const TPutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect place = Bounds(kPlace.Left, kPlace.Top, c.Window.cx, c.Window.cy);
        backend_->SetWindowBounds(window_, place);
        Drain();
        const TBitmap before = Gradient(c.Window.cx, c.Window.cy);
        backend_->Present(window_, before);
        TBitmap after(before);
        after.Canvas().Brush.Color = clWhite;
        for (const TRect& r : c.Named) {
            after.Canvas().FillRect(r);
        }
        after.SetPixel(c.Unnamed.X, c.Unnamed.Y, clWhite);
        backend_->PresentRects(window_, after, c.Named);
        Drain();

        const std::optional<TBitmap> shot = ReadScreen(place);
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(SamePixels(
            c.Window.cx, c.Window.cy, [&](int x, int y) { return shot->Pixel(x, y); },
            [&](int x, int y) { return InAny(c.Named, x, y) ? after.Pixel(x, y) : before.Pixel(x, y); }));
    }
}

} // namespace
