// The whole program at scale 2 on a 192-dpi screen: the same game as at scale 1 on a 96-dpi
// one, every pixel a 2 x 2 block, and the player's input landing on the same game pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit5.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "tests/support/pixels.h"
#include "tests/support/program.h"

namespace {

class ScaledProgramTest : public ::testing::Test {
protected:
    void Start(int scale)
    {
        program_.reset();
        TTestOptions options;
        options.beforeCreate = [scale](THeadlessBackend& b) {
            b.SetScale(scale);
            b.SetScreenRect(Rect(0, 0, 1920 * scale, 1080 * scale));
            b.SetWorkArea(Rect(0, 0, 1920 * scale, 1040 * scale));
            b.SetPixelsPerInch(96 * scale);
        };
        program_ = std::make_unique<TTestProgram>(options);
        Wait(3000); // the splash has rolled up
        ASSERT_FALSE(Form5->Visible());
    }

    void Wait(std::uint32_t ms)
    {
        const std::uint32_t until = Application->GetTickCount() + ms;
        Application->ProcessMessages();
        while (static_cast<std::int32_t>(Application->GetTickCount() - until) < 0 && !Application->Terminated())
            Application->HandleMessageUntil(until);
    }

    TForm1& f() { return program_->Form1(); }
    THeadlessBackend& backend() { return program_->Backend(); }
    const THeadlessWindow& MainWindow() { return *backend().Window(f().WindowId()); }

    // The clock's place in the window: the one part that shows the time of day.
    TRect ClockRect()
    {
        const TPoint p = f().Label13->ClientToScreen({0, 0});
        return Bounds(p.X - f().Left() - 40, p.Y - f().Top(), f().Label13->Width() + 80, f().Label13->Height());
    }

    // Presses and releases at the device pixel (2x+1, 2y+1) of the game pixel p of the window.
    void ClickGamePixel(TPoint p)
    {
        const TRect device = MainWindow().Spec.Bounds;
        backend().MoveMouse(device.Left + 2 * p.X + 1, device.Top + 2 * p.Y + 1);
        backend().PressMouse();
        backend().ReleaseMouse();
        Wait(20);
    }

    std::unique_ptr<TTestProgram> program_;
};

TEST_F(ScaledProgramTest, WindowShowsTheScaleOneTableAsTwoByTwoBlocks)
{
    Start(1);
    const TBitmap one = f().BackBuffer();
    const TRect oneBounds = f().BoundsRect();
    std::vector<TCursorImage> oneCursors;
    for (const auto& [handle, frames] : backend().CursorFrames())
        oneCursors.push_back(*backend().CursorPicture(handle));

    Start(2);
    EXPECT_EQ(f().BoundsRect(), oneBounds) << "the game places its window as on the 96-dpi screen";
    const THeadlessWindow& window = MainWindow();
    EXPECT_EQ(window.Spec.Bounds, Bounds(2 * oneBounds.Left, 2 * oneBounds.Top, 1124, 1302));
    const TBitmap& shown = window.Frame;
    ASSERT_EQ(shown.Width(), 2 * one.Width());
    ASSERT_EQ(shown.Height(), 2 * one.Height());
    const TRect clock = ClockRect();
    // The clock may have ticked in between: its pixels are not compared.
    auto seen = [&shown](int x, int y) { return shown.Pixel(x, y); };
    auto expected = [&](int x, int y) {
        return clock.Contains({x / 2, y / 2}) ? shown.Pixel(x, y) : one.Pixel(x / 2, y / 2);
    };
    EXPECT_TRUE(SamePixels(shown.Width(), shown.Height(), seen, expected));

    std::size_t i = 0;
    for (const auto& [handle, frames] : backend().CursorFrames()) {
        ASSERT_LT(i, oneCursors.size());
        const TCursorImage& small = oneCursors[i++];
        const TCursorImage& big = *backend().CursorPicture(handle);
        EXPECT_EQ(big.Width, 2 * small.Width);
        EXPECT_EQ(big.Height, 2 * small.Height);
        EXPECT_EQ(big.HotX, 2 * small.HotX);
        EXPECT_EQ(big.HotY, 2 * small.HotY);
    }
    EXPECT_EQ(i, oneCursors.size());
}

TEST_F(ScaledProgramTest, PlayersClicksAndTitleBarDragWorkInGamePixels)
{
    Start(2);
    const TPoint weiter = f().XButton1->ClientToScreen({f().XButton1->Width() / 2, f().XButton1->Height() / 2});
    ClickGamePixel({weiter.X - f().Left(), weiter.Y - f().Top()});
    EXPECT_EQ(f().lauf, 1) << "the push button took the click";

    // The title bar moves the window; the window stays on the game's grid.
    const TRect before = f().BoundsRect();
    const TRect device = MainWindow().Spec.Bounds;
    backend().MoveMouse(device.Left + 2 * 200 + 1, device.Top + 2 * 10 + 1);
    backend().PressMouse();
    Wait(20);
    backend().MoveMouse(device.Left + 2 * 230, device.Top + 2 * 35 + 1);
    backend().ReleaseMouse();
    Wait(20);
    EXPECT_EQ(f().BoundsRect(), Bounds(before.Left + 30, before.Top + 25, before.Width(), before.Height()));
    EXPECT_EQ(MainWindow().Spec.Bounds, Bounds(2 * (before.Left + 30), 2 * (before.Top + 25), 1124, 1302));
}

} // namespace
