// Puts the changed rectangles of an SDL window surface on its X11 window without a round
// trip to the X server.
//
// SDL's own update puts a shared-memory image and then waits for the server (XSync), so that
// the memory may be written again: every frame costs a wait for a reply and a wake-up. A plain
// XPutImage carries the pixels in the request itself, needs no reply, and leaves the surface
// free to be written at once. Large frames still go through SDL's shared memory, where one
// wait is cheaper than pushing the pixels through the socket.
#pragma once

#include <span>

#include "platform/backend/sdl/sdlx11window.h"

struct SDL_Surface;
struct SDL_Rect;
struct _XGC;

class TX11Presenter {
public:
    TX11Presenter() = default;
    ~TX11Presenter();
    TX11Presenter(const TX11Presenter&) = delete;
    TX11Presenter& operator=(const TX11Presenter&) = delete;

    // Takes the X window of an SDL window; false (and nothing to put) where it cannot draw there.
    bool Attach(const TX11Window& x11);
    bool Attached() const { return display_ != nullptr; }
    // True when rects (inside surface) are small enough to travel in requests.
    bool Suits(const SDL_Surface& surface, std::span<const SDL_Rect> rects) const;
    // Puts rects of the window surface and sends them off; false where it could not.
    bool Put(const SDL_Surface& surface, std::span<const SDL_Rect> rects);

private:
    void* display_ = nullptr; // Xlib's Display of SDL's connection
    unsigned long window_ = 0;
    _XGC* gc_ = nullptr;
    int depth_ = 0; // of the window's visual, and its colour masks
    unsigned long redMask_ = 0;
    unsigned long greenMask_ = 0;
    unsigned long blueMask_ = 0;
};
