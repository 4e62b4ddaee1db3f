// The backend players run on this system, chosen when the program is built: each player
// backend (sdl/ on Linux, win32/ on Windows) defines it, and a build links exactly one.
#pragma once

#include <memory>

#include "platform/backend/backend.h"

std::unique_ptr<TBackend> CreateSystemBackend();
