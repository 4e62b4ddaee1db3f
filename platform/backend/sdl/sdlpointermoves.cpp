// Pointer moves read past SDL (sdlx11moves.h).
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include "platform/backend/common/maskflags.h"

namespace {

unsigned ButtonFlagsOfX(unsigned state)
{
    return FlagsOfMask(state, {{Button1Mask, ssLeft}, {Button2Mask, ssMiddle}, {Button3Mask, ssRight}});
}

bool Inside(SDL_Window* window, const TX11Move& move)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return move.X >= 0 && move.Y >= 0 && move.X < width && move.Y < height;
}

} // namespace

bool TSDLBackend::TakeOwnMoves()
{
    takenMoves_.clear();
    const bool othersQueued = x11Moves_.TakeHead([this](const TX11Move& m) { return TakesMove(m) != 0; }, takenMoves_);
    for (const TX11Move& move : takenMoves_) {
        const TWindowId window = TakesMove(move);
        TranslateOwnMove(move, window, *Find(window));
    }
    if (!takenMoves_.empty()) {
        sdlBehind_ = takenMoves_.back();
    }
    return !takenMoves_.empty() && !othersQueued;
}

// SDL turns a move into its event unchanged only while the window has its pointer focus, the
// place lies inside the window or the window holds the pointer, and the pointer is not in
// relative mode; a window drag follows SDL's own moves.
TWindowId TSDLBackend::TakesMove(const TX11Move& move) const
{
    if (drag_.Window != 0 || SDL_GetRelativeMouseMode() == SDL_TRUE) {
        return 0;
    }
    for (const auto& [id, data] : windows_) {
        if (!data.X11 || data.X11->Window() != move.Window) {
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

void TSDLBackend::TranslateOwnMove(const TX11Move& move, TWindowId window, const TWindowData& data)
{
    heldButtons_ = ButtonFlagsOfX(move.State);
    TEvent e;
    e.kind = TEvent::Kind::MouseMove;
    e.Window = window;
    PlaceMouse(e, SDL_GetWindowID(data.Window), move.X, move.Y);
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

void TSDLBackend::PumpSDL(std::uint32_t now)
{
    if (sdlBehind_) {
        x11Moves_.PutBack(*sdlBehind_);
        putBack_ = sdlBehind_;
        sdlBehind_.reset();
    }
    SDL_PumpEvents();
    lastSdlPump_ = now;
}

// SDL drops a move to where it believes the pointer to be, so the move put back yields an
// event only where SDL was behind; it comes before any other move of that pump.
bool TSDLBackend::IsPutBackMove(const SDL_Event& sdl)
{
    if (!putBack_) {
        return false;
    }
    const TX11Move expected = *putBack_;
    putBack_.reset();
    const TWindowData* data = Find(IdOf(sdl.motion.windowID));
    return data != nullptr && data->X11 && data->X11->Window() == expected.Window && sdl.motion.x == expected.X
           && sdl.motion.y == expected.Y;
}
