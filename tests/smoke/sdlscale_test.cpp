// The SDL backend scaled on a private 2560 x 1600 Xvfb: the scale from Xft.dpi and from
// LORVANTA_SCALE, windows, pixels, the pointer, input and the window drag in game pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/backend/sdl/sdldensity.h"
#include "platform/graphics/bitmap.h"
#include "sdlwindowtest.h"
#include "tests/support/pixels.h"

namespace {

// The scale has to be arranged before Start(): a test sets the X resources or LORVANTA_SCALE first
// and then constructs the backend. TearDown clears both, because the tests of the suite share one
// X server and one process environment.
class SDLScaleTest : public TSDLWindowTest {
protected:
    // Hides the version in TXvfbTest to get a larger screen; the inherited TearDownTestSuite still
    // deletes the server.
    static void SetUpTestSuite() { server_ = new TXvfbServer("2560x1600x24"); }

    void TearDown() override
    {
        backend_.reset();
        unsetenv("LORVANTA_SCALE");
        // gtest runs TearDown even after SetUp has skipped the test, and then there is no display
        // whose resources could be cleared.
        if (server_ != nullptr && server_->Running()) {
            SetResources("");
        }
    }

    static void SetResources(const std::string& text)
    {
        // The shell gets the text in single quotes, so tabs and newlines pass unchanged but the
        // text must not contain a single quote. A failed ASSERT leaves only this helper, not the
        // calling test.
        ASSERT_EQ(RunOnDisplay(std::string(LV_XRESOURCES) + " '" + text + "'"), 0);
    }

    TSDLBackend& Start(TSize largest = {})
    {
        backend_ = std::make_unique<TSDLBackend>(largest);
        return *backend_;
    }

    // The screen's pixels inside r (device pixels), row by row.
    std::vector<TColor> Shot(const TRect& r)
    {
        Drain();
        const std::string file = testing::TempDir() + "sdl_scale_" + std::to_string(getpid()) + ".rgb";
        const std::string crop = std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + "+"
                                 + std::to_string(r.Left) + "+" + std::to_string(r.Top);
        // The rgb: format is bare bytes without a header, three to a pixel at depth 8, so the loop
        // below can read it directly.
        EXPECT_EQ(RunOnDisplay("import -window root -crop " + crop + " +repage -depth 8 rgb:" + file), 0);
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::remove(file.c_str());
        std::vector<TColor> pixels;
        // A missing file yields no pixels and an incomplete last pixel is dropped, so a failed
        // shot shows in the size of the result.
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            pixels.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
        }
        return pixels;
    }
};

TEST_F(SDLScaleTest, DesktopsXftDpiChoosesTheScale)
{
    struct TCase {
        const char* resources;
        int scale;
        int gameDensity;
    } cases[] = {
        {"", 1, 96},
        {"Xft.antialias:\t1\nXft.dpi:\t120\n", 1, 120},
        {"Xft.dpi:\t144\n", 2, 72},
        {"Xft.dpi:\t192\nXft.hinting:\t1\n", 2, 96},
        {"Xft.dpi:\t288\n", 3, 96},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.resources);
        SetResources(c.resources);
        TSDLBackend& backend = Start();
        EXPECT_EQ(backend.Scale(), c.scale);
        EXPECT_EQ(backend.PixelsPerInch(), c.gameDensity);
        // The division drops the remainder: at scale 3 the game has 853 x 533 pixels, which cover
        // 2559 x 1599 of the screen.
        EXPECT_EQ(backend.ScreenRect(), Rect(0, 0, 2560 / c.scale, 1600 / c.scale));
        // Start() constructs the new backend before it releases the old one, so without this reset
        // two would exist at once in the next round.
        backend_.reset();
    }
}

TEST_F(SDLScaleTest, OverrideBeatsTheDensityButNotTheFit)
{
    // This density alone gives scale 2, so the results 1 and 3 below can come only from the
    // override. With a largest window of 698 x 775, scale 3 would need 2325 rows, while scale 2
    // needs 1550 and fits.
    SetResources("Xft.dpi:\t192\n");
    struct TCase {
        const char* value;
        TSize largest;
        int scale;
    } cases[] = {
        {"1", {}, 1},
        {"3", {}, 3},
        {"3", TSize{698, 775}, 2}, // 3 x 775 rows are more than 1600
        {"7", {}, 2},              // ignored: the density rule holds
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("LORVANTA_SCALE", c.value, 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Start(c.largest).Scale(), c.scale);
        const std::string said = testing::internal::GetCapturedStderr();
        // Only the ignored value 7 is expected to print a message; lowering 3 to 2 for the fit
        // stays silent.
        EXPECT_EQ(said.empty(), c.value[0] != '7') << said;
        backend_.reset();
    }
}

TEST_F(SDLScaleTest, WindowShowsEachFramePixelAsABlockWherePlaced)
{
    setenv("LORVANTA_SCALE", "2", 1);
    Start();
    EXPECT_EQ(backend_->PixelsPerInch(), 96) << "Xvfb tells no density: the game gets 96 at any scale";
    const TWindowId window = ShowWindow(Bounds(30, 40, 24, 16));
    EXPECT_EQ(backend_->WindowBounds(window), Bounds(30, 40, 24, 16));
    TBitmap frame(24, 16);
    // Red rises with x, green with y, and blue alternates like a chessboard, so a shifted, swapped
    // or blended pixel gives a mismatch. The largest values, 23 * 10 = 230 and 15 * 15 = 225,
    // still fit a byte.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            frame.SetPixel(x, y, RGB(x * 10, y * 15, (x + y) % 2 == 0 ? 0xFF : 0x20));
        }
    }
    backend_->Present(window, frame);
    const std::vector<TColor> shot = Shot(Bounds(60, 80, 48, 32));
    // Stops the test here if the shot is short, since the lookup below indexes it without a check.
    // Screen columns 0 and 1 both compare with frame column 0, and rows likewise.
    ASSERT_EQ(shot.size(), 48u * 32u);
    EXPECT_TRUE(SamePixels(
        48, 32, [&shot](int x, int y) { return shot[static_cast<std::size_t>(y * 48 + x)]; },
        [&frame](int x, int y) { return frame.Pixel(x / 2, y / 2); }));

    // A change of one pixel reaches the screen as its block.
    frame.SetPixel(5, 3, clWhite);
    backend_->Present(window, frame);
    const std::vector<TColor> block = Shot(Bounds(60 + 10, 80 + 6, 2, 2));
    EXPECT_EQ(block, std::vector<TColor>(4, clWhite));
}

TEST_F(SDLScaleTest, PointerAndClicksAreInGamePixels)
{
    setenv("LORVANTA_SCALE", "2", 1);
    Start();
    const TWindowId window = ShowWindow(Bounds(100, 120, 300, 200));
    backend_->SetCursorPos({150, 170});
    ASSERT_EQ(RunOnDisplay("test \"$(xdotool getmouselocation --shell | head -2 | tr '\\n' ' ')\" = 'X=300 Y=340 '"), 0)
        << "the warp lands on the block's corner";
    EXPECT_EQ(backend_->CursorPos(), (TPoint{150, 170}));

    // This is one pixel inside a block, to show that positions round down: (301, 341) becomes
    // (150, 170), and less the window's corner (100, 120) that is (50, 50) in the window.
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 301 341 click 1"), 0);
    TEvent down;
    ASSERT_TRUE(WaitFor([&](const TEvent& e) {
        down = e;
        return e.kind == TEvent::Kind::MouseDown;
    }));
    EXPECT_EQ(down.Window, window);
    EXPECT_EQ(down.Client, (TPoint{50, 50}));
    EXPECT_EQ(down.Screen, (TPoint{150, 170}));
    EXPECT_EQ(backend_->CursorPos(), (TPoint{150, 170}));
}

TEST_F(SDLScaleTest, WindowDragMovesInGamePixels)
{
    setenv("LORVANTA_SCALE", "2", 1);
    Start();
    const TWindowId window = ShowWindow(Bounds(100, 120, 300, 200), "scaled");
    // From this press to the last move at (401, 321) the pointer travels 100 by 60 screen pixels,
    // which is 50 by 30 game pixels and takes the window from (100, 120) to (150, 150).
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 301 261 mousedown 1"), 0);
    ASSERT_TRUE(WaitFor([](const TEvent& e) { return e.kind == TEvent::Kind::MouseDown; }));
    backend_->BeginWindowDrag(window);
    ASSERT_EQ(RunOnDisplay("xdotool mousemove 350 300 sleep 0.05 mousemove 401 321 sleep 0.05 mouseup 1"), 0);
    ASSERT_TRUE(WaitFor([](const TEvent& e) { return e.kind == TEvent::Kind::Moved && e.Screen == TPoint{150, 150}; }));
    Drain();
    EXPECT_EQ(backend_->WindowBounds(window), Bounds(150, 150, 300, 200));
    // Asks the X server instead of the backend: left edge 150 * 2 = 300 and width 300 * 2 = 600,
    // so the drag moved the window without resizing it.
    ASSERT_EQ(RunOnDisplay("xwininfo -name scaled | grep -q 'Absolute upper-left X:  300'"), 0);
    ASSERT_EQ(RunOnDisplay("xwininfo -name scaled | grep -q 'Width: 600'"), 0);
}

// What the X server shows of the current cursor: "W H XHOT YHOT".
std::string ShownCursor()
{
    const std::string file = testing::TempDir() + "sdl_scale_cursor_" + std::to_string(getpid());
    // A failed command gives an empty string, which equals no expected cursor and so fails the
    // comparison in the test.
    if (RunOnDisplay(std::string(LV_XCURSOR) + " >" + file) != 0) {
        return "";
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::remove(file.c_str());
    return line;
}

TEST_F(SDLScaleTest, CursorPicturesAreShownInBlocksWithTheirHotSpots)
{
    TCursorImage arrow;
    arrow.Width = 32;
    arrow.Height = 32;
    arrow.HotX = 3;
    arrow.HotY = 5;
    arrow.Argb.assign(32 * 32, 0xFF102030u);
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(scale);
        setenv("LORVANTA_SCALE", scale, 1);
        Start();
        ShowWindow(Bounds(50, 50, 200, 200));
        // The server shows a window's cursor only while the pointer is over that window, so the
        // pointer is moved inside it first.
        backend_->SetCursorPos({100, 100});
        backend_->SetCursor(backend_->CreateCursor(arrow));
        Drain();
        EXPECT_EQ(ShownCursor(), scale[0] == '1' ? "32 32 3 5" : "64 64 6 10");
        backend_.reset();
    }
}

// A result of 0 means no usable value: another resource name, text that is not a number, trailing
// characters, zero itself or an excessive number. A fraction is accepted, 96.4 giving 96, and the
// last line needs no newline.
TEST(XftDpiTest, ReadsTheDesktopsValueOnly)
{
    struct TCase {
        const char* text;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144", 144},
        {"Xft.dpi: 120.0\n", 120},
        {"Xft.dpi:\t96.4\n", 96},
        {"Xft.dpix:\t192\n", 0},
        {"Xcursor.size:\t48\n", 0},
        {"Xft.dpi:\tviel\n", 0},
        {"Xft.dpi:\t192x\n", 0},
        {"Xft.dpi:\t0\n", 0},
        {"Xft.dpi:\t99999\n", 0},
        {"", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XftDpiOf(c.text), c.dpi);
    }
}

} // namespace
