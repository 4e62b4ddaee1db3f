/*
 * Answers yes only when both the compile-time headers and the SDL loaded at run time are 2.26.
 */
#include "platform/backend/sdl/sdlcheckedversion.h"

#include <SDL.h>

namespace {

#if SDL_VERSION_ATLEAST(2, 26, 0) && !SDL_VERSION_ATLEAST(2, 27, 0)
constexpr bool builtOnChecked = true;
#else
constexpr bool builtOnChecked = false;
#endif

} // namespace

TSDLVersion LinkedSDLVersion()
{
    SDL_version v;
    SDL_GetVersion(&v);
    return {v.major, v.minor, v.patch};
}

// Patch is not compared: 2.26.5 passes, 2.28.0 fails.
bool WorkaroundsChecked(TSDLVersion version) { return builtOnChecked && version.Major == 2 && version.Minor == 26; }
