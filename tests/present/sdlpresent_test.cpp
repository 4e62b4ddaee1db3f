// Frames after frames on a private Xvfb: what the screen shows is always the last frame,
// exactly, though only its changes travel; also after the window was resized, and whichever
// way the changed rectangles travel to the server.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/backend/sdl/x11/x11present.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/updateregion.h"
#include "tests/support/pixels.h"
#include "tests/smoke/sdlpath.h"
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
        if (NoDisplay()) {
            return;
        }
        backend_ = MakeSDLBackend(Path());
        LV_SKIP_UNLESS_PATH_RUNS(static_cast<TSDLBackend&>(*backend_), Path());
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

    // Presents a move as a form does: where the backend says it moves the block itself, the
    // frame's pixels it copies are left unwritten (spoiled here), as nothing may read them.
    void PresentMoveAsAForm(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed)
    {
        const TBlockMoves moves = backend_->BlockMoves(window_);
        TBitmap unwritten = frame;
        if (moves.MovesBlocks()) {
            ++movesLeftToTheDisplay_;
            unwritten.Canvas().Brush.Color = RGB(0xFF, 0, 0xFF);
            unwritten.Canvas().FillRect(move.CopiedWithin(Rect(0, 0, frame.Width(), frame.Height())));
        }
        backend_->PresentChanges(window_,
                                 TPresent{.Frame = unwritten, .Changed = changed, .Move = move, .ComposedUnder = &moves});
    }

    bool KeptUsable() { return backend_->BlockMoves(window_).KeptUsable(); }

    virtual TSDLPath Path() const { return TSDLPath::Fast; }

    static constexpr TRect kPlace = Bounds(40, 30, 64, 48);
    std::unique_ptr<TBackend> backend_;
    TWindowId window_ = 0;
    int movesLeftToTheDisplay_ = 0;
};

// Whichever path the backend takes, the screen shows the frames.
class SDLPresentOnBothPaths : public SDLPresentTest, public testing::WithParamInterface<TSDLPath> {
protected:
    TSDLPath Path() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Paths, SDLPresentOnBothPaths, testing::Values(TSDLPath::Fast, TSDLPath::Plain), PathName);

TEST_P(SDLPresentOnBothPaths, EachFrameIsShownExactlyThoughOnlyChangesArePut)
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

TEST_P(SDLPresentOnBothPaths, AfterAResizeTheWholeFrameIsShown)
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
TEST_P(SDLPresentOnBothPaths, PresentedRectanglesReachTheServerAndNothingElse)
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

// ---- blocks moved by the server, exposes, scaled ---------------------------------------

struct TMoveCase {
    const char* Name;
    int Scale;
    TRect Window; // screen pixels
    TRect Cover;  // another window over part of it (screen pixels); empty for none
    TRect Block;  // its first place (frame pixels)
    std::vector<TPoint> Steps;
    TRect Other;          // changed besides the block in every frame (frame pixels); empty for nothing
    bool Hurried = false; // the steps follow each other before the server's answers are read
};

TColor BlockPixel(int x, int y) { return RGB(0xF0 - x * 7, 0x30 + y * 9, (x * y * 5) & 0xFF); }

// The gradient with the block at place and, at step's colour, the other change.
TBitmap MoveFrame(TSize size, const TRect& place, const TRect& other, int step)
{
    TBitmap frame = Gradient(size.cx, size.cy);
    for (int y = std::max(place.Top, 0); y < std::min(place.Bottom, size.cy); ++y) {
        for (int x = std::max(place.Left, 0); x < std::min(place.Right, size.cx); ++x) {
            frame.SetPixel(x, y, BlockPixel(x - place.Left, y - place.Top));
        }
    }
    if (!other.IsEmpty()) {
        frame.Canvas().Brush.Color = RGB(step * 40, 0xFF - step * 30, 0x10);
        frame.Canvas().FillRect(other);
    }
    return frame;
}

class SDLScaledPresentTest : public SDLPresentTest {
protected:
    void TearDown() override
    {
        backend_.reset();
        unsetenv("LORVANTA_SCALE");
    }

    void Restart(int scale)
    {
        backend_.reset();
        setenv("LORVANTA_SCALE", std::to_string(scale).c_str(), 1);
        backend_ = MakeSDLBackend(Path());
        TWindowSpec spec;
        spec.Bounds = Bounds(0, 0, 8, 8);
        spec.Title = "moves";
        spec.Visible = true;
        window_ = backend_->CreateWindow(spec);
    }

    // Reads the events as a form does: on an expose it presents frame, its last, again.
    void Settle(const TBitmap& frame)
    {
        TEvent e;
        while (backend_->WaitEvent(e, 50)) {
            if (e.kind == TEvent::Kind::Expose && e.Window == window_) {
                backend_->PresentAgain(window_, frame);
            }
        }
    }

    testing::AssertionResult WindowShows(const TBitmap& frame, const TMoveCase& c)
    {
        return WindowShows(frame, c.Scale, c.Window, c.Cover);
    }

    // The pixels on the screen of the window at place (but under cover) against frame, scaled.
    testing::AssertionResult WindowShows(const TBitmap& frame, int scale, const TRect& place, const TRect& cover)
    {
        Settle(frame);
        const TRect seen = IntersectRect(place, Rect(0, 0, 1280, 1024));
        const std::optional<TBitmap> shot = ReadScreen(seen);
        if (!shot) {
            return testing::AssertionFailure() << "no screenshot";
        }
        auto screenPoint = [&](int x, int y) { return TPoint{seen.Left + x, seen.Top + y}; };
        return SamePixels(
            seen.Width(), seen.Height(), [&](int x, int y) { return shot->Pixel(x, y); },
            [&](int x, int y) {
                const TPoint p = screenPoint(x, y);
                if (cover.Contains(p)) {
                    return shot->Pixel(x, y);
                }
                return frame.Pixel((p.X - place.Left) / scale, (p.Y - place.Top) / scale);
            });
    }

    TWindowId ShowCover(const TRect& place)
    {
        TWindowSpec spec;
        spec.Bounds = place;
        spec.Visible = true;
        return backend_->CreateWindow(spec);
    }
};

// What a form passes with a move: what it composed, but for the block's new place.
std::vector<TRect> ChangedBesidesTheBlock(const TBlockMove& move, const TRect& other)
{
    std::vector<TRect> changed;
    AddDifference(changed, UnionRect(move.From, move.To()), move.To());
    if (!other.IsEmpty()) {
        AddDifference(changed, other, move.To());
    }
    return changed;
}

// After every move the window shows the frame exactly: the block copied by the server, what
// it could not copy (off the screen, under another window, outside the window) put.
class SDLScaledPresentOnBothPaths : public SDLScaledPresentTest, public testing::WithParamInterface<TSDLPath> {
protected:
    TSDLPath Path() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Paths, SDLScaledPresentOnBothPaths, testing::Values(TSDLPath::Fast, TSDLPath::Plain),
                         PathName);

// The plain path puts the block's new place with the rest.
TEST_P(SDLScaledPresentOnBothPaths, AMovedBlockShowsTheFrameExactly)
{
    // clang-format off
    const std::vector<TMoveCase> cases = {
        {"inside, every way", 1, Bounds(40, 30, 96, 64), {}, Bounds(10, 10, 20, 14),
         {{3, 0}, {0, 2}, {-5, -4}, {12, 7}, {-1, 1}, {30, -9}}, {}},
        {"with another change", 1, Bounds(40, 30, 96, 64), {}, Bounds(10, 10, 20, 14),
         {{4, 1}, {4, 1}, {-2, 6}}, Rect(60, 50, 70, 60)},
        {"out over the edges and back", 1, Bounds(40, 30, 96, 64), {}, Bounds(70, 40, 20, 14),
         {{10, 6}, {10, 6}, {-15, -3}, {-15, -3}, {-70, -50}, {-10, -10}, {40, 40}, {30, 20}}, {}},
        {"from off the screen", 1, Bounds(-24, 30, 96, 64), {}, Bounds(2, 20, 20, 14),
         {{5, 0}, {5, 1}, {8, 0}, {-20, 0}, {20, 2}}, {}},
        {"from under another window", 1, Bounds(40, 30, 96, 64), Bounds(80, 50, 30, 30), Bounds(45, 25, 20, 14),
         {{-6, 0}, {-6, -2}, {-10, 4}, {12, -3}, {-15, 0}}, Rect(2, 2, 6, 6)},
        {"hurried, from under another window", 1, Bounds(40, 30, 96, 64), Bounds(80, 50, 30, 30),
         Bounds(45, 25, 20, 14), {{-6, 0}, {-6, 0}}, {}, true},
        {"scaled", 2, Bounds(40, 30, 96, 64), Bounds(100, 60, 20, 20), Bounds(10, 8, 12, 9),
         {{3, 1}, {-2, 2}, {20, 0}, {10, 6}, {-25, -10}}, Rect(40, 2, 44, 5)},
    };
    // clang-format on
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart(c.Scale);
        ASSERT_EQ(static_cast<TSDLBackend&>(*backend_).Scale(), c.Scale);
        const TSize size{c.Window.Width() / c.Scale, c.Window.Height() / c.Scale};
        backend_->SetWindowBounds(window_, Bounds(c.Window.Left / c.Scale, c.Window.Top / c.Scale, size.cx, size.cy));
        TWindowId cover = 0;
        if (!c.Cover.IsEmpty()) {
            cover = ShowCover(Bounds(c.Cover.Left / c.Scale, c.Cover.Top / c.Scale, c.Cover.Width() / c.Scale,
                                     c.Cover.Height() / c.Scale));
        }
        Drain();
        TRect place = c.Block;
        TBitmap frame = MoveFrame(size, place, c.Other, 0);
        backend_->Present(window_, frame);
        ASSERT_TRUE(WindowShows(frame, c));
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const TBlockMove move{place, c.Steps[i]};
            place = move.To();
            frame = MoveFrame(size, place, c.Other, static_cast<int>(i) + 1);
            PresentMoveAsAForm(frame, move, ChangedBesidesTheBlock(move, c.Other));
            if (c.Hurried && i + 1 < c.Steps.size()) {
                continue;
            }
            const testing::AssertionResult shown = WindowShows(frame, c);
            EXPECT_TRUE(shown);
            if (!shown) {
                break; // the next steps would only repeat the damage
            }
        }
        if (cover != 0) {
            backend_->DestroyWindow(cover);
        }
    }
    EXPECT_EQ(movesLeftToTheDisplay_ > 0, GetParam() == TSDLPath::Fast);
}

struct TExposeCase {
    const char* Name;
    int Scale;
    TRect Window; // screen pixels
    TRect Cover;  // shown over the window and taken away again (screen pixels, whole blocks)
};

// An expose puts again what the server lost, from the frame presented last, and only that:
// a pixel changed outside the covered part must not reach the screen.
TEST_F(SDLScaledPresentTest, AnExposePutsBackOnlyWhatWasCovered)
{
    // clang-format off
    const std::vector<TExposeCase> cases = {
        {"inside",        1, Bounds(40, 30, 96, 64), Bounds(60, 40, 30, 20)},
        {"over the edge", 1, Bounds(40, 30, 96, 64), Bounds(120, 80, 40, 40)},
        {"scaled",        2, Bounds(40, 30, 96, 64), Bounds(62, 42, 30, 20)},
    };
    // clang-format on
    for (const TExposeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart(c.Scale);
        const TSize size{c.Window.Width() / c.Scale, c.Window.Height() / c.Scale};
        backend_->SetWindowBounds(window_, Bounds(c.Window.Left / c.Scale, c.Window.Top / c.Scale, size.cx, size.cy));
        Drain();
        const TBitmap before = Gradient(size.cx, size.cy);
        backend_->Present(window_, before);
        TWindowSpec spec;
        spec.Bounds = Bounds(c.Cover.Left / c.Scale, c.Cover.Top / c.Scale, c.Cover.Width() / c.Scale,
                             c.Cover.Height() / c.Scale);
        spec.Visible = true;
        const TWindowId cover = backend_->CreateWindow(spec);
        Drain();
        backend_->DestroyWindow(cover);
        bool exposed = false;
        TEvent e;
        while (backend_->WaitEvent(e, 200)) {
            exposed = exposed || (e.kind == TEvent::Kind::Expose && e.Window == window_);
        }
        ASSERT_TRUE(exposed);
        // The frame presented last, but for two pixels: one the cover lay over, one it did not.
        const TRect onScreen = Rect(spec.Bounds.Left * c.Scale, spec.Bounds.Top * c.Scale, spec.Bounds.Right * c.Scale,
                                    spec.Bounds.Bottom * c.Scale);
        const TRect covered = OffsetRect(IntersectRect(onScreen, c.Window), -c.Window.Left, -c.Window.Top);
        TBitmap again(before);
        again.SetPixel(covered.Left / c.Scale, covered.Top / c.Scale, clWhite);
        again.SetPixel(2, 2, clWhite);
        backend_->PresentAgain(window_, again);
        Drain();
        const std::optional<TBitmap> shot = ReadScreen(c.Window);
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(SamePixels(
            c.Window.Width(), c.Window.Height(), [&](int x, int y) { return shot->Pixel(x, y); },
            [&](int x, int y) {
                const TBitmap& shown = covered.Contains(TPoint{x, y}) ? again : before;
                return shown.Pixel(x / c.Scale, y / c.Scale);
            }));
    }
}

} // namespace

namespace {

// The server's answers to copies on windows (NoExpose, or the last GraphicsExpose of a copy),
// counted as SDL queues them.
class TAnswerCount {
public:
    TAnswerCount() { SDL_AddEventWatch(&TAnswerCount::Count, this); }
    ~TAnswerCount() { SDL_DelEventWatch(&TAnswerCount::Count, this); }
    TAnswerCount(const TAnswerCount&) = delete;
    TAnswerCount& operator=(const TAnswerCount&) = delete;
    int Answers = 0;

private:
    static int Count(void* self, SDL_Event* event)
    {
        if (event->type == SDL_SYSWMEVENT) {
            const std::optional<TX11Exposure> e = X11ExposureOf(*event->syswm.msg);
            if (e && (e->Kind == TX11Exposure::TKind::Copied || e->Kind == TX11Exposure::TKind::NotCopied) && e->Last) {
                ++static_cast<TAnswerCount*>(self)->Answers;
            }
        }
        return 1;
    }
};

enum class TCoverTime {
    Before, // shown before the first frame
    Gone,   // shown and taken away again before the first frame
    Late,   // shown right before the first copy, which goes before the news of it is read
};

struct TAnswerCase {
    const char* Name;
    TRect Window; // where it is shown first (screen pixels)
    TRect Cover;  // another window over part of it; empty for none
    TCoverTime When;
    TRect Later; // where the window moves right before the first copy, as Late; empty: it stays
    TRect Block; // its first place (frame pixels)
    std::vector<TPoint> Steps;
    int Answers; // of the copies, one a step, those the server answers
};

// While nothing covers the window or cuts it off, a moved block is copied without the server's
// answer, which would wake the program a second time; elsewhere the answer names what the copy
// could not fill. A change the server tells only after such a copy went out (it may have come
// before the server made it) puts the copy again: the window shows the frame exactly.
TEST_F(SDLScaledPresentTest, CopiesGoWithoutAnAnswerOnlyWhileTheWindowIsShownWhole)
{
    const TRect place = Bounds(40, 30, 96, 64);
    const TRect cover = Bounds(80, 50, 30, 30);
    const TRect underCover = Bounds(45, 25, 20, 14);
    const std::vector<TPoint> outFromUnder = {{-30, 0}, {4, 2}, {10, -3}};
    const TRect nearLeft = Bounds(10, 10, 20, 14);
    const std::vector<TPoint> toTheRight = {{30, 4}, {-12, 8}, {5, -6}};
    // clang-format off
    const std::vector<TAnswerCase> cases = {
        {"shown whole",                     place, {},    TCoverTime::Before, {}, nearLeft,   toTheRight,   0},
        {"covered",                         place, cover, TCoverTime::Before, {}, underCover, outFromUnder, 3},
        {"uncovered again",                 place, cover, TCoverTime::Gone,   {}, underCover, outFromUnder, 0},
        {"partly off the screen",           Bounds(-24, 30, 96, 64), {}, TCoverTime::Before, {}, nearLeft,
         toTheRight, 3},
        {"covered before the first copy",   place, cover, TCoverTime::Late,   {}, underCover, outFromUnder, 2},
        {"moved off the screen before it",  place, {},    TCoverTime::Late,   Bounds(-30, 30, 96, 64), nearLeft,
         toTheRight, 2},
    };
    // clang-format on
    for (const TAnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart(1);
        const TSize size{c.Window.Width(), c.Window.Height()};
        backend_->SetWindowBounds(window_, c.Window);
        TWindowId coverWindow = 0;
        if (!c.Cover.IsEmpty() && c.When != TCoverTime::Late) {
            coverWindow = ShowCover(c.Cover);
        }
        Drain();
        if (c.When == TCoverTime::Gone) {
            backend_->DestroyWindow(coverWindow);
            coverWindow = 0;
        }
        TRect block = c.Block;
        TBitmap frame = MoveFrame(size, block, {}, 0);
        backend_->Present(window_, frame);
        ASSERT_TRUE(WindowShows(frame, 1, c.Window, coverWindow != 0 ? c.Cover : TRect{}));

        const TRect shownAt = c.Later.IsEmpty() ? c.Window : c.Later;
        if (!c.Later.IsEmpty()) {
            backend_->SetWindowBounds(window_, c.Later);
        }
        if (!c.Cover.IsEmpty() && c.When == TCoverTime::Late) {
            coverWindow = ShowCover(c.Cover);
        }
        const TRect coveredAt = coverWindow != 0 ? c.Cover : TRect{};
        TAnswerCount count;
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const TBlockMove move{block, c.Steps[i]};
            block = move.To();
            frame = MoveFrame(size, block, {}, 0);
            PresentMoveAsAForm(frame, move, ChangedBesidesTheBlock(move, {}));
            ASSERT_TRUE(WindowShows(frame, 1, shownAt, coveredAt));
        }
        EXPECT_EQ(count.Answers, c.Answers);
        if (coverWindow != 0) {
            backend_->DestroyWindow(coverWindow);
        }
    }
}

enum class TKeptCover {
    None,       // nothing covers the window
    WhenKept,   // a window lies over it when the copy is made
    AfterReady, // a window comes over it once the copy was made whole
};

struct TKeptCase {
    const char* Name;
    int Scale;
    TKeptCover Cover;
    bool Usable; // KeptUsable once the server answered
};

// What the window showed, with some parts put over it, can be kept on the server and put back
// by a copy where a moved block uncovers it: the window then shows the frame exactly though the
// frame there was never read.
// A copy made while a window covers part of it, or one covered since, is not used.
TEST_F(SDLScaledPresentTest, WhatABlockUncoversComesFromAKeptCopyOnlyWhereItIsWhole)
{
    const TRect place = Bounds(40, 30, 96, 64);
    const TRect cover = Bounds(80, 50, 30, 30);
    const std::vector<TPoint> steps = {{6, 2}, {7, -3}, {-20, 5}, {4, 4}};
    // clang-format off
    const std::vector<TKeptCase> cases = {
        {"shown whole",                1, TKeptCover::None,       true},
        {"shown whole, scaled",        2, TKeptCover::None,       true},
        {"covered when kept",          1, TKeptCover::WhenKept,   false},
        {"covered after it was kept",  1, TKeptCover::AfterReady, false},
    };
    // clang-format on
    for (const TKeptCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart(c.Scale);
        const TRect window = Bounds(place.Left, place.Top, place.Width() * c.Scale, place.Height() * c.Scale);
        const TSize size{place.Width(), place.Height()};
        backend_->SetWindowBounds(window_, Bounds(place.Left / c.Scale, place.Top / c.Scale, size.cx, size.cy));
        Drain();
        TRect block = Bounds(30, 20, 20, 14);
        TBitmap frame = MoveFrame(size, block, {}, 0);
        backend_->Present(window_, frame);
        ASSERT_TRUE(WindowShows(frame, c.Scale, window, {}));
        TWindowId coverWindow = c.Cover == TKeptCover::WhenKept ? ShowCover(cover) : 0;
        Drain();
        // The copy shows the first frame but for the block, whose place is put over it from
        // the frame without the block.
        const std::vector<TRect> kept = {Rect(0, 0, size.cx, size.cy)};
        const TBlockMoves keeping = backend_->BlockMoves(window_);
        ASSERT_TRUE(keeping.MovesBlocks());
        const TRect under = block;
        const TBitmap beneath = Gradient(size.cx, size.cy);
        backend_->PresentChanges(window_, TPresent{.Frame = frame,
                                                   .Keep = TPresent::TKeep::Renewed,
                                                   .KeepOver = &beneath,
                                                   .KeepParts = std::span<const TRect>(&under, 1),
                                                   .ComposedUnder = &keeping});
        EXPECT_FALSE(KeptUsable()) << "usable before the server's answer";
        Drain();
        if (c.Cover == TKeptCover::AfterReady) {
            ASSERT_TRUE(KeptUsable());
            coverWindow = ShowCover(cover);
            Drain();
        }
        EXPECT_EQ(KeptUsable(), c.Usable);
        const TRect coveredAt = coverWindow != 0 ? cover : TRect{};
        int putFromKept = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const TBlockMove move{block, steps[i]};
            block = move.To();
            frame = MoveFrame(size, block, {}, 0);
            std::vector<TRect> changed = ChangedBesidesTheBlock(move, {});
            std::vector<TRect> fromKept;
            const TBlockMoves moves = backend_->BlockMoves(window_);
            if (moves.KeptUsable()) {
                for (const TRect& r : changed) {
                    for (const TRect& k : kept) {
                        if (const TRect part = IntersectRect(r, k); !part.IsEmpty()) {
                            fromKept.push_back(part);
                        }
                    }
                }
                for (const TRect& r : fromKept) {
                    SubtractRect(changed, r);
                }
            }
            putFromKept += static_cast<int>(fromKept.size());
            // As a form leaves them: what the server fills itself is never written.
            TBitmap unwritten = frame;
            unwritten.Canvas().Brush.Color = RGB(0xFF, 0, 0xFF);
            for (const TRect& r : fromKept) {
                unwritten.Canvas().FillRect(r);
            }
            if (moves.MovesBlocks()) {
                unwritten.Canvas().FillRect(move.CopiedWithin(Rect(0, 0, size.cx, size.cy)));
            }
            backend_->PresentChanges(window_, TPresent{.Frame = unwritten,
                                                       .Changed = changed,
                                                       .Move = move,
                                                       .FromKept = fromKept,
                                                       .Keep = TPresent::TKeep::Same,
                                                       .ComposedUnder = &moves});
            ASSERT_TRUE(WindowShows(frame, c.Scale, window, coveredAt));
        }
        EXPECT_EQ(putFromKept > 0, c.Usable);
        backend_->PresentChanges(window_, TPresent{.Frame = frame}); // keeps nothing
        EXPECT_FALSE(KeptUsable());
        if (coverWindow != 0) {
            backend_->DestroyWindow(coverWindow);
        }
    }
}

} // namespace
