// The X connection and window behind an SDL window, for the parts of the backend that speak
// to the X server themselves.
#pragma once

#include <optional>

struct SDL_Window;

struct TX11Window {
    void* Display = nullptr; // Xlib's Display of SDL's connection
    unsigned long Window = 0;
};

// Empty for other video drivers (Wayland) and for a null window.
std::optional<TX11Window> X11WindowOf(SDL_Window* window);

// Whether the X server is XWayland: its windows are placed by the Wayland compositor, which
// ignores where a client moves them.
bool IsXWayland(void* display);
