// Which of the window systems SDL supports here it will start with, told from the environment
// before SDL reads it: the start prepares for that one only.
#pragma once

#include "platform/os/envlookup.h"

enum class TVideoSystem { X11, Wayland, Other };

// SDL 2.26 takes the first driver SDL_VIDEODRIVER names; without it X11 comes first wherever
// DISPLAY names a display, then Wayland (at WAYLAND_DISPLAY or its default socket).
TVideoSystem ExpectedVideoSystem(const TEnvLookup& lookup);
