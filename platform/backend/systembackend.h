// The backend players run on this system, chosen when the program is built: each player
// backend (sdl/ on Linux, win32/ on Windows) defines it, and a build links exactly one.
#pragma once

#include <memory>

#include "platform/backend/backend.h"

// What the system backend's start needs of the whole process, set up when it is made and kept
// until it goes. Made before any other thread runs: the start changes the environment, and
// threads reading it meanwhile could read freed memory.
class TSystemStart {
public:
    TSystemStart();
    ~TSystemStart();
    TSystemStart(const TSystemStart&) = delete;
    TSystemStart& operator=(const TSystemStart&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// largestWindow: the game pixels of the largest window the program shows, which the
// whole-window scale must let fit into the work area (empty: no limit).
std::unique_ptr<TBackend> CreateSystemBackend(TSize largestWindow = {});
