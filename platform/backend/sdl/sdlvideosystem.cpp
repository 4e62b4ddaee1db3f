/*
 * Picks the window system from environment variables alone, reading SDL_VIDEODRIVER first and
 * DISPLAY only when that is unset or empty.
 */
#include "platform/backend/sdl/sdlvideosystem.h"

#include <string_view>
#include <strings.h>

namespace {

// The length is compared first because the view need not end in a null: "x11,wayland" yields
// "x11", which matches in any case.
bool Named(std::string_view first, const char* name)
{
    return first.size() == std::string_view(name).size() && strncasecmp(first.data(), name, first.size()) == 0;
}

} // namespace

TVideoSystem ExpectedVideoSystem(const TEnvLookup& lookup)
{
    const char* asked = lookup("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        const std::string_view list(asked);
        const std::string_view first = list.substr(0, list.find(','));
        if (Named(first, "x11")) {
            return TVideoSystem::X11;
        }
        return Named(first, "wayland") ? TVideoSystem::Wayland : TVideoSystem::Other;
    }
    const char* display = lookup("DISPLAY");
    return display != nullptr && *display != '\0' ? TVideoSystem::X11 : TVideoSystem::Wayland;
}
