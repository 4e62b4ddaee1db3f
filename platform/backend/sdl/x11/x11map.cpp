#include "platform/backend/sdl/x11/x11map.h"

#include <chrono>
#include <poll.h>

#include <X11/Xlib.h>

namespace {

bool Mapped(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

} // namespace

bool MapX11WindowWithin(const TX11Window& x11, std::uint32_t ms)
{
    auto* display = static_cast<Display*>(x11.Display);
    const auto window = static_cast<Window>(x11.Window);
    XMapRaised(display, window);
    XFlush(display);
    using TClock = std::chrono::steady_clock;
    const auto until = TClock::now() + std::chrono::milliseconds(ms);
    // Each look is a round trip; between them the wait ends with the next data from the
    // server (the map's notice among it) or after a few milliseconds.
    constexpr int kLookEveryMs = 5;
    while (!Mapped(display, window)) {
        if (TClock::now() >= until)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, kLookEveryMs);
    }
    return true;
}

void WithdrawX11Window(const TX11Window& x11)
{
    auto* display = static_cast<Display*>(x11.Display);
    XWithdrawWindow(display, static_cast<Window>(x11.Window), DefaultScreen(display));
    XFlush(display);
}
