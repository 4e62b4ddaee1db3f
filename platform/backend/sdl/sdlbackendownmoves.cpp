// Pointer moves the X11 fast path reads past SDL (x11/x11moves.h).
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>

namespace {

bool Inside(SDL_Window* window, const TX11Move& move)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return move.X >= 0 && move.Y >= 0 && move.X < width && move.Y < height;
}

} // namespace

bool TSDLBackend::TakesMove(const TX11Move& move) const { return WindowTaking(move) != 0; }

// SDL turns a move into its event unchanged only while the window has its pointer focus, the
// place lies inside the window or the window holds the pointer, and the pointer is not in
// relative mode; a window drag follows SDL's own moves.
TWindowId TSDLBackend::WindowTaking(const TX11Move& move) const
{
    if (drag_.Window != 0 || SDL_GetRelativeMouseMode() == SDL_TRUE) {
        return 0;
    }
    for (const auto& [id, data] : windows_) {
        if (data.XWindow != move.Window) {
            continue;
        }
        if (SDL_GetMouseFocus() != data.Window) {
            return 0;
        }
        const bool held = (SDL_GetWindowFlags(data.Window) & SDL_WINDOW_MOUSE_CAPTURE) != 0;
        return held || Inside(data.Window, move) ? id : 0;
    }
    return 0;
}

void TSDLBackend::TakeMove(const TX11Move& move)
{
    const TWindowId window = WindowTaking(move);
    heldButtons_ = move.Buttons();
    TEvent e;
    e.kind = TEvent::Kind::MouseMove;
    e.Window = window;
    PlaceMouse(e, SDL_GetWindowID(Find(window)->Window), move.X, move.Y);
    e.Shift = MouseShift(heldButtons_);
    NotePointer(e.Screen);
    // As with SDL's moves, of those queued one after the other only the last is delivered.
    if (!pending_.empty() && pending_.back().kind == TEvent::Kind::MouseMove && pending_.back().Window == window
        && pending_.back().Shift == e.Shift) {
        pending_.back() = e;
        return;
    }
    pending_.push_back(e);
}

bool TSDLBackend::IsPutBackMove(const SDL_Event& sdl)
{
    if (!x11_) {
        return false;
    }
    const TWindowData* data = Find(IdOf(sdl.motion.windowID));
    return x11_->IsPutBackMove(sdl.motion, data != nullptr ? data->XWindow : 0);
}
