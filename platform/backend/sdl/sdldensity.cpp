/*
 * Finds the screen's dots per inch, asking the desktop's setting first and the monitor second. On
 * SDL's x11 driver it opens a short-lived X connection, reads the resource text and picks the
 * Xft.dpi line out of it. Values from either source pass the same range check, and 0 means unknown
 * throughout. SDL's video must be started before, since both paths ask it.
 */
#include "platform/backend/sdl/sdldensity.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int lowestDensity = 24;
constexpr int highestDensity = 2400;

int Plausible(double dpi)
{
    // The range is checked before rounding, so NaN and huge values give 0 and never reach the
    // cast; 95.6 becomes 96.
    return dpi >= lowestDensity && dpi <= highestDensity ? static_cast<int>(std::lround(dpi)) : 0;
}

// The resource database the desktop keeps on the root window. Xlib is already loaded with
// SDL's X11 driver; looking the functions up keeps the link line free of X.
int XftDpi()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return 0;
    }
    using TOpen = void* (*)(const char*);
    using TResources = char* (*)(void*);
    using TClose = int (*)(void*);
    const auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    const auto resources = reinterpret_cast<TResources>(dlsym(RTLD_DEFAULT, "XResourceManagerString"));
    const auto close = reinterpret_cast<TClose>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    if (open == nullptr || resources == nullptr || close == nullptr) {
        return 0;
    }
    void* display = open(nullptr);
    if (display == nullptr) {
        return 0;
    }
    const char* text = resources(display);
    // Parsed before the close, because the text belongs to the connection.
    const int dpi = text != nullptr ? XftDpiOf(text) : 0;
    close(display);
    return dpi;
}

int MonitorDpi()
{
    float horizontal = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0) {
        return 0;
    }
    return Plausible(horizontal);
}

} // namespace

int XftDpiOf(std::string_view resources)
{
    constexpr std::string_view name = "Xft.dpi:";
    std::size_t at = 0;
    while (at < resources.size()) {
        // The last line may lack a newline: find then gives npos, which min cuts to the text's
        // end.
        const std::size_t end = std::min(resources.find('\n', at), resources.size());
        const std::string_view line = resources.substr(at, end - at);
        if (line.starts_with(name)) {
            const std::string value(line.substr(name.size()));
            char* rest = nullptr;
            const double dpi = std::strtod(value.c_str(), &rest);
            // Only blanks may follow the number: "96 " counts, "96x" gives 0. The first matching
            // line decides, even when unusable.
            const bool whole = rest != value.c_str() && std::strspn(rest, " \t") == std::strlen(rest);
            return whole ? Plausible(dpi) : 0;
        }
        at = end + 1;
    }
    return 0;
}

int ScreenDensity()
{
    const int xft = XftDpi();
    return xft > 0 ? xft : MonitorDpi();
}
