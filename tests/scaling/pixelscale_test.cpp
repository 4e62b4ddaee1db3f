// Choosing the whole-window scale, and the rounding between device and game pixels.
#include <gtest/gtest.h>

#include "platform/backend/common/pixelscale.h"
#include "platform/graphics/bitmap.h"

namespace {

// Checks, mostly with tables of cases, the arithmetic that picks a whole-number scale and converts
// between device and game pixels, and the copying that enlarges cursors and frames. No backend is
// needed and the tests share no state: values go in and results are compared. The choice of scale
// starts from the density or an override and is then lowered until the largest window fits the
// work area. Positions round down, below zero as well, so that every device pixel belongs to
// exactly one block.
TEST(PixelScaleTest, ScaleFollowsDensityOverrideAndFit)
{
    const TRect uhd = Rect(0, 0, 3840, 2120); // a 4K screen less its task bar
    const TSize table{698, 775};
    // Density alone rounds to the nearest multiple of 96, halves going up: 144 is 1.5 times and
    // gives 2, 240 is 2.5 times and gives 3. The fit can then lower it: at scale 2 the table needs
    // 1396 x 1550, so a work area 1395 wide leaves 1. An empty override means none was given, an
    // empty size nothing to fit.
    struct TCase {
        int dpi;
        std::optional<int> override;
        TSize largest;
        TRect workArea;
        int expected;
    } cases[] = {
        {96, {}, table, uhd, 1},
        {143, {}, table, uhd, 1},
        {144, {}, table, uhd, 2},
        {163, {}, table, uhd, 2},
        {239, {}, table, uhd, 2},
        {240, {}, table, uhd, 2}, // 3 x 775 rows do not fit 2120
        {240, {}, TSize{562, 651}, uhd, 3},
        {300, {}, {}, Rect(0, 0, 800, 600), 3}, // nothing to fit
        {96, 2, table, Rect(0, 0, 2560, 1600), 2},
        {96, 3, table, Rect(0, 0, 2560, 1600), 2}, // the override does not beat the fit
        {200, 1, table, uhd, 1},
        {192, {}, table, Rect(0, 0, 1395, 2000), 1},    // one column short
        {192, {}, table, Rect(100, 40, 1496, 1590), 2}, // exactly wide and high enough
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, override " << c.override.value_or(0) << ", "
                                        << c.workArea.Width() << " x " << c.workArea.Height());
        EXPECT_EQ(ChooseScale(c.dpi, c.override, c.largest, c.workArea), c.expected);
    }
}

TEST(PixelScaleTest, OverrideTakesOneTwoOrThreeAndReportsAnythingElse)
{
    // An unset or empty value quietly means no override; reported marks the values refused with a
    // message. The whole text must be the one digit, so a leading blank or a trailing letter is
    // refused.
    struct TCase {
        const char* value;
        std::optional<int> expected;
        bool reported;
    } cases[] = {
        {nullptr, {}, false}, {"", {}, false},  {"1", 1, false},  {"2", 2, false},  {"3", 3, false},    {"0", {}, true},
        {"4", {}, true},      {"2x", {}, true}, {" 2", {}, true}, {"-1", {}, true}, {"zwei", {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        // Captured anew for each case, starting before the call, so that one case's message cannot
        // be counted for another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ScaleOverride(c.value), c.expected);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.reported) {
            EXPECT_EQ(said, std::string("LORVANTA_SCALE=") + c.value + " ignored: expected 1, 2 or 3\n");
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

TEST(PixelScaleTest, DevicePixelsRoundDownToTheirGamePixel)
{
    const TPixelScale two{2};
    const TPixelScale three{3};
    struct TCase {
        TPixelScale scale;
        int device;
        int game;
    } cases[] = {
        {two, 0, 0},   {two, 1, 0},   {two, 2, 1},   {two, 201, 100}, {two, -1, -1},   {two, -2, -1},
        {two, -3, -2}, {three, 5, 1}, {three, 6, 2}, {three, -1, -1}, {three, -3, -1}, {three, -4, -2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " at " << c.scale.N);
        EXPECT_EQ(c.scale.ToGame(c.device), c.game);
        // Together these say that the device pixel lies in its game pixel's block. For -3 at scale
        // 2 the game pixel is -2, whose block starts at -4 and ends before -2.
        EXPECT_LE(c.scale.ToDevice(c.game), c.device);
        EXPECT_GT(c.scale.ToDevice(c.game + 1), c.device);
    }
    // The near edges round up and the far edges down: left 1 becomes 1, right 2561 becomes 1280,
    // bottom 1599 becomes 799.
    EXPECT_EQ(two.InsideToGame(Rect(1, 0, 2561, 1599)), Rect(1, 0, 1280, 799)) << "whole game pixels only";
    EXPECT_EQ(two.WindowToGame(Bounds(200, 102, 1124, 1302)), Bounds(100, 51, 562, 651));
    EXPECT_EQ(two.GameDensity(192), 96);
    // 163 / 2 is 81.5 and rounds up, unlike positions, which round down.
    EXPECT_EQ(two.GameDensity(163), 82);
    EXPECT_EQ(three.GameDensity(288), 96);
    EXPECT_EQ(TPixelScale{}.GameDensity(120), 120);
}

TEST(PixelScaleTest, ScaledCursorHasBlocksAndItsHotSpotOnTheBlockCorner)
{
    TCursorImage image;
    image.Width = 3;
    image.Height = 2;
    image.HotX = 2;
    image.HotY = 1;
    image.Argb = {1, 2, 3, 4, 5, 6};
    const TCursorImage scaled = ScaledCursor(image, 2);
    EXPECT_EQ(scaled.Width, 6);
    EXPECT_EQ(scaled.Height, 4);
    EXPECT_EQ(scaled.HotX, 4);
    EXPECT_EQ(scaled.HotY, 2);
    // Each row of three becomes six wide and appears twice before the next row starts.
    const std::vector<std::uint32_t> expected = {
        1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6,
    };
    EXPECT_EQ(scaled.Argb, expected);

    TCursorImage broken = image;
    // Five pixels for a 3 x 2 picture: enlarging it would read past the end of the array.
    broken.Argb.pop_back();
    EXPECT_EQ(ScaledCursor(broken, 2).Width, 3) << "a picture short of pixels is passed on as it is";
}

TEST(PixelScaleTest, ScaledFrameRepeatsEveryPixelAsABlock)
{
    TBitmap frame(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            frame.SetPixel(x, y, RGB(x * 80, y * 120, 7));
        }
    }
    const TBitmap scaled = ScaledFrame(frame, 3);
    ASSERT_EQ(scaled.Width(), 9);
    ASSERT_EQ(scaled.Height(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            ASSERT_EQ(scaled.Pixel(x, y), frame.Pixel(x / 3, y / 3)) << x << ", " << y;
        }
    }
}

} // namespace
