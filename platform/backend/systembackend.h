// The backend players run on this system, chosen when the program is built: each player
// backend (sdl/ on Linux, win32/ on Windows) defines it, and a build links exactly one.
#pragma once

#include <memory>

#include "platform/backend/backend.h"

// largestWindow: the game pixels of the largest window the program shows, which the
// whole-window scale must let fit into the work area (empty: no limit).
std::unique_ptr<TBackend> CreateSystemBackend(TSize largestWindow = {});
