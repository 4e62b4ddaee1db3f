// Bringing a window to the front on X11 at the program's own request.
#pragma once

#include "platform/backend/sdl/x11/x11window.h"

// Raises the window and asks for the keyboard focus: of the window manager through
// _NET_ACTIVE_WINDOW, stamped with the server's time now, and of the server itself, which
// is all there is without a window manager. A window manager that prevents focus stealing
// lets a request through that is newer than the player's last input, and an unstamped or
// older one not (SDL stamps it with the window's last input).
void RaiseAndActivateX11Window(const TX11Window& window);
