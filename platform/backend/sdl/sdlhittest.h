// A window's drag area as SDL's hit test: a press there starts the window system's own
// interactive move, the only way a Wayland client's window moves. The press itself then
// reaches no control.
#pragma once

#include <functional>

#include "platform/graphics/types.h"

struct SDL_Window;

struct TDragHitTest {
    std::function<bool(TPoint)> Area; // in game pixels
    int Scale = 1;                    // each game pixel a Scale x Scale block of the window's

    // Whether SDL took the test for window; it must live as long as the window.
    bool Install(SDL_Window* window);
};
