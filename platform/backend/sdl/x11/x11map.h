// Showing a window on X11 without waiting on the window manager for ever.
#pragma once

#include <cstdint>

#include "platform/backend/sdl/x11/x11window.h"

// Asks for the window to be mapped and waits up to ms for the server to have mapped it; true
// once it has. A window manager grants a map: one that is going away as another takes over
// may drop the request, and the window then stays unmapped until a window manager maps it.
// (SDL's own show waits for the map without end.)
bool MapX11WindowWithin(const TX11Window& window, std::uint32_t ms);

// Takes back a map that was asked for and not granted yet.
void WithdrawX11Window(const TX11Window& window);
