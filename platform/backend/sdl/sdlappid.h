// The name a desktop matches the program's windows to its desktop entry by: Wayland's app id,
// X11's WM_CLASS. SDL 2.26 reads it from the environment while its video starts, else takes
// the executable's file name, which a copy or a wrapper may have changed.
#pragma once

#include <vector>

#include "platform/backend/sdl/sdlquietstart.h"
#include "platform/os/envlookup.h"

// The desktop entry's file name without ".desktop", and its StartupWMClass.
constexpr const char* kDesktopEntryName = "lorvanta";

// Both of SDL's variables set to the entry's name, unless the player set one: then SDL's own
// choice from it stands.
std::vector<TEnvSetting> AppIdSettings(const TEnvLookup& lookup);
