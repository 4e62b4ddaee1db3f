// Frames on X screens of 30 and 16 bits a pixel: every channel value of the frame reaches the
// screen as that visual holds it, put whole, in rectangles and scaled.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdlbackend.h"
#include "platform/backend/sdl/x11/x11pixels.h"
#include "platform/graphics/bitmap.h"
#include "tests/smoke/xscreen.h"
#include "tests/smoke/xvfbserver.h"
#include "tests/support/pixels.h"

namespace {

// 10 bits from 8 as a deep screen expects them: 0 stays 0, 255 becomes 1023.
std::uint32_t Ten(int c) { return static_cast<std::uint32_t>((c << 2) | (c >> 6)); }

// Red takes bits 20 to 29, green 10 to 19 and blue 0 to 9: RGB(255, 0, 128) gives 0x3FF00202, as
// 128 widens to 512 | 2 = 514.
std::uint32_t Deep30(TColor c) { return Ten(GetRValue(c)) << 20 | Ten(GetGValue(c)) << 10 | Ten(GetBValue(c)); }

// Drops the low bits without rounding: RGB(255, 128, 8) gives 31 << 11 | 32 << 5 | 1 = 0xFC01.
std::uint32_t Rgb565(TColor c)
{
    return static_cast<std::uint32_t>((GetRValue(c) >> 3) << 11 | (GetGValue(c) >> 2) << 5 | (GetBValue(c) >> 3));
}

// Geometry goes to the X server and ends in the depth; OnScreen must be the conversion that fits
// that depth.
struct TDepthCase {
    const char* Geometry;
    int Scale;
    std::uint32_t (*OnScreen)(TColor);
};

// Every value of every channel, alone, together and mixed.
TBitmap EveryValue()
{
    // One column for each channel value. The factors 37 and 101 are odd, so modulo 256 the mixed
    // rows still pass through each of the 256 values once, in another order.
    TBitmap frame(256, 6);
    for (int x = 0; x < 256; ++x) {
        frame.SetPixel(x, 0, RGB(x, 0, 0));
        frame.SetPixel(x, 1, RGB(0, x, 0));
        frame.SetPixel(x, 2, RGB(0, 0, x));
        frame.SetPixel(x, 3, RGB(x, x, x));
        frame.SetPixel(x, 4, RGB(x, 255 - x, (x * 37) & 0xFF));
        frame.SetPixel(x, 5, RGB((x * 101) & 0xFF, x, 255 - x));
    }
    return frame;
}

// The parts build on each other in the order server, scale variable, backend, window. TearDown
// goes the other way round, so the backend closes while its server still runs.
class SDLDeepColourTest : public testing::TestWithParam<TDepthCase> {
protected:
    void SetUp() override
    {
        server_.emplace(GetParam().Geometry);
        if (!server_->Running()) {
            // Ends SetUp here. TearDown still runs, and resetting the null backend_ does nothing.
            GTEST_SKIP() << "Xvfb could not be started";
        }
        setenv("LORVANTA_SCALE", std::to_string(GetParam().Scale).c_str(), 1);
        backend_ = CreateSDLBackend();
        TWindowSpec spec;
        spec.Bounds = Bounds(10, 20, 256, 6);
        spec.Title = "deep";
        spec.Visible = true;
        window_ = backend_->CreateWindow(spec);
        Settle();
    }
    void TearDown() override
    {
        backend_.reset();
        unsetenv("LORVANTA_SCALE");
        server_.reset();
    }

    // Takes events until a wait brings none, so that pending window events are handled before the
    // screen is read.
    void Settle()
    {
        TEvent e;
        while (backend_->WaitEvent(e, 100)) {
        }
    }

    // The screen's values where the window lies against frame, each pixel as the visual holds it.
    testing::AssertionResult ScreenHolds(const TBitmap& frame)
    {
        Settle();
        const int scale = GetParam().Scale;
        // The window's place is in frame units, the screenshot in device pixels: at scale 3 a
        // window at (10, 20) is read from (30, 60), 768 x 18 pixels.
        const TRect place = backend_->WindowBounds(window_);
        const TRect device = Bounds(place.Left * scale, place.Top * scale, frame.Width() * scale, frame.Height() * scale);
        const std::optional<std::vector<std::uint32_t>> values = ReadScreenValues(device);
        if (!values) {
            return testing::AssertionFailure() << "no screenshot";
        }
        // The values lie row by row without padding. Dividing by scale leads each device pixel
        // back to its frame pixel, so columns 765 to 767 at scale 3 show frame column 255.
        return SamePixels(
            device.Width(), device.Height(),
            [&](int x, int y) { return (*values)[static_cast<std::size_t>(y * device.Width() + x)]; },
            [&](int x, int y) { return GetParam().OnScreen(frame.Pixel(x / scale, y / scale)); });
    }

    std::optional<TXvfbServer> server_;
    std::unique_ptr<TBackend> backend_;
    TWindowId window_ = 0;
};

TEST_P(SDLDeepColourTest, EveryChannelValueReachesTheScreenAsItsVisualHoldsIt)
{
    TBitmap frame = EveryValue();
    backend_->Present(window_, frame);
    EXPECT_TRUE(ScreenHolds(frame)) << "whole";

    // Only the rectangles travel: the rest stays as the whole frame put it.
    const TRect changed[] = {Rect(3, 1, 90, 4), Rect(200, 0, 256, 6)};
    for (const TRect& r : changed) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                frame.SetPixel(x, y, RGB(255 - x, (y * 50) & 0xFF, x));
            }
        }
    }
    backend_->PresentRects(window_, frame, changed);
    EXPECT_TRUE(ScreenHolds(frame)) << "rectangles";
}

INSTANTIATE_TEST_SUITE_P(Depths, SDLDeepColourTest,
                         testing::Values(TDepthCase{"1024x768x30", 1, Deep30}, TDepthCase{"1024x768x30", 2, Deep30},
                                         TDepthCase{"1024x768x16", 1, Rgb565}, TDepthCase{"1024x768x16", 3, Rgb565}),
                         [](const testing::TestParamInfo<TDepthCase>& info) {
                             // The text after the last x is the depth: 1024x768x30 at scale 2
                             // becomes Depth30Scale2.
                             const std::string g = info.param.Geometry;
                             return "Depth" + g.substr(g.rfind('x') + 1) + "Scale" + std::to_string(info.param.Scale);
                         });

// An 8-bit channel in masks of 5, 6, 8 and 10 bits, at their places.
TEST(X11PixelLayout, ChannelsTakeTheirTopBitsOrRepeatThemBelow)
{
    // Narrow masks keep the top bits: 0x84 in five bits is 16, placed at 0x8000. Wider masks
    // repeat the top bits below: 0x80 in ten bits is 0x200 | 0x2. An empty mask gives 0.
    const struct {
        std::uint8_t Value;
        std::uint32_t Mask;
        std::uint32_t Bits;
    } cases[] = {
        {0x00, 0xF800, 0x0000},      {0xFF, 0xF800, 0xF800},      {0x84, 0xF800, 0x8000},
        {0x87, 0x07E0, 0x0420},      {0xFF, 0x001F, 0x001F},      {0x12, 0x00FF00, 0x001200},
        {0xFF, 0x3FF00000, 0x3FF00000}, {0x80, 0x3FF, 0x202},     {0x01, 0xFFC00, 0x01000},
        {0xC0, 0xFFC00, 0xC0C00},    {0x55, 0x0, 0x0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelBits(c.Value, c.Mask), c.Bits) << std::hex << "value " << int(c.Value) << " mask " << c.Mask;
    }
}

} // namespace
