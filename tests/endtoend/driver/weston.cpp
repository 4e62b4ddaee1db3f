/*
 * Runs weston as a child process and finds windows in pictures of a screen. The constructor starts
 * it and polls until its desktop shows; a failure leaves its reason in why_, and Running() only
 * asks whether that is empty. FindOutline and Cut work on pictures alone: the place the first
 * finds can serve as the area for the second.
 */
#include "tests/endtoend/driver/weston.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

#include "tests/endtoend/driver/process.h"
#include "tests/endtoend/driver/xsession.h"
#include "tests/smoke/xscreen.h"

namespace {

using namespace std::chrono_literals;

// Right and Bottom lie just outside r, so the last column and row are one less. All of r must lie
// inside the screen.
bool OutlineIs(const TBitmap& screen, const TRect& r, TColor colour)
{
    for (int x = r.Left; x < r.Right; ++x)
        if (screen.Pixel(x, r.Top) != colour || screen.Pixel(x, r.Bottom - 1) != colour)
            return false;
    for (int y = r.Top; y < r.Bottom; ++y)
        if (screen.Pixel(r.Left, y) != colour || screen.Pixel(r.Right - 1, y) != colour)
            return false;
    return true;
}

} // namespace

bool WestonInstalled() { return std::system("command -v weston >/dev/null 2>&1") == 0; }

TNestedWeston::TNestedWeston(const std::string& folder, TSize output) : folder_(folder), output_(output)
{
    std::filesystem::create_directories(folder_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    const std::string log = folder_ + "/weston.log";
    // No configuration of whoever runs the tests; no fade to black while a test waits.
    pid_ =
        Spawn({"weston", "--no-config", "--idle-time=0", std::string("--socket=") + kSocket, "--backend=x11-backend.so",
               "--use-pixman", "--width=" + std::to_string(output.cx), "--height=" + std::to_string(output.cy)},
              {{"XDG_RUNTIME_DIR", folder_}, {"WAYLAND_DISPLAY", std::nullopt}}, log);
    // Ready once its shell has drawn the desktop: the output is black until then.
    const auto until = std::chrono::steady_clock::now() + 20s;
    // One pixel in the middle of the last row but one: at 400, 598 for an output of 800x600.
    const TRect probe = Bounds(output.cx / 2, output.cy - 2, 1, 1);
    while (std::chrono::steady_clock::now() < until) {
        // A wait of 0 ms only polls, and -1 means still running. After an exit pid_ goes back to
        // -1, so the destructor signals no process that is already gone.
        if (AwaitExit(pid_, 0ms) != -1) {
            pid_ = -1;
            why_ = "weston ended: " + ReadWhole(log);
            return;
        }
        const auto shown = ReadScreen(probe);
        if (std::filesystem::exists(folder_ + "/" + kSocket) && shown && shown->Pixel(0, 0) != 0)
            return;
        std::this_thread::sleep_for(50ms);
    }
    // pid_ stays set here, so the destructor still ends the process.
    why_ = "weston showed no desktop within 20 s: " + ReadWhole(log);
}

TNestedWeston::~TNestedWeston()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (AwaitExit(pid_, 5000ms) == -1)
            Stop(pid_);
    }
}

void TNestedWeston::EnterPointerAt(TXSession& x, TPoint screen) const
{
    x.MovePointer({output_.cx + 20, 5}); // the screen is wider than the output
    // Gives the compositor time to take the leaving before the entry.
    std::this_thread::sleep_for(50ms);
    x.MovePointer(screen);
    std::this_thread::sleep_for(50ms);
}

std::optional<TPoint> FindOutline(const TBitmap& screen, TSize size)
{
    const int w = size.cx;
    const int h = size.cy;
    for (int top = 0; top + h <= screen.Height(); ++top) {
        for (int left = 0; left + w <= screen.Width(); ++left) {
            const TColor c = screen.Pixel(left, top);
            // The corners rule out nearly every place at once.
            if (screen.Pixel(left + w - 1, top) != c || screen.Pixel(left, top + h - 1) != c
                || screen.Pixel(left + w - 1, top + h - 1) != c)
                continue;
            // Skips places inside a larger patch of the same colour: in one that begins at column
            // 10, a corner at column 11 has its own colour to its left. At the screen's edge there
            // is no neighbour to ask.
            if ((left > 0 && screen.Pixel(left - 1, top) == c) || (top > 0 && screen.Pixel(left, top - 1) == c))
                continue;
            if (OutlineIs(screen, Bounds(left, top, w, h), c))
                return TPoint{left, top};
        }
    }
    return std::nullopt;
}

TBitmap Cut(const TBitmap& picture, const TRect& area)
{
    TBitmap part(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            part.SetPixel(x, y, picture.Pixel(area.Left + x, area.Top + y));
    return part;
}
