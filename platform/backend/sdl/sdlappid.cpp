/*
 * Works out which environment settings name the program's windows to the desktop; the caller
 * applies them.
 */
#include "platform/backend/sdl/sdlappid.h"

namespace {

constexpr const char* kWaylandVariable = "SDL_VIDEO_WAYLAND_WMCLASS";
constexpr const char* kX11Variable = "SDL_VIDEO_X11_WMCLASS"; // Wayland's fallback too

} // namespace

std::vector<TEnvSetting> AppIdSettings(const TEnvLookup& lookup)
{
    // Either one blocks both: adding Wayland's beside a player's X11 name would hide that
    // fallback.
    if (lookup(kWaylandVariable) != nullptr || lookup(kX11Variable) != nullptr) {
        return {};
    }
    return {{kWaylandVariable, kDesktopEntryName}, {kX11Variable, kDesktopEntryName}};
}
