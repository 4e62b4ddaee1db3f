/*
 * Gets the X11 display and window behind an SDL window.
 */
#include "platform/backend/sdl/sdlx11window.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::optional<TX11Window> X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL refuses the query unless the caller's version is filled in first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return TX11Window{info.info.x11.display, info.info.x11.window};
}
