// The X11 fast path of the SDL backend: what the backend does past SDL on X11, in one owner.
//
// On X11 SDL 2.26 spends most of a drag's processor time on its own: its wait sends itself a
// message through the server for every event (x11wait.h), its pump reads the socket three
// times an event (x11moves.h), and its window surface is a window-sized image every frame is
// copied into (x11present.h). Here the wait sleeps on the connection, pointer moves at the head
// of the queue are read past SDL and paced to the display's frames (movepacing.h), and each
// window's frames go straight to the server. SDL is kept in step: the last move it did not see
// is put back before it reads again.
//
// This leans on SDL's internals as they are in the versions checked (sdlcheckedversion.h); the
// backend makes the fast path only there, and on X11 only. Without it the plain SDL path runs:
// SDL's wait and pump, and the window's surface.
//
// The backend calls it at these hooks: MakePresenter as a window is made; Pump and Wait for
// reading and waiting; IsPutBackMove for each of SDL's pointer moves; QueueReadDry and
// HeldMoveDelivered as its queue runs dry or a drag's move goes out; Wake from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/common/movepacing.h"
#include "platform/backend/common/tickclock.h"
#include "platform/backend/sdl/x11/x11moves.h"
#include "platform/backend/sdl/x11/x11wait.h"
#include "platform/backend/sdl/x11/x11window.h"

class TDisplayWatch;
class TSDLPresenter;
struct SDL_MouseMotionEvent;
struct SDL_SysWMmsg;
struct SDL_Window;

// What the backend decides of the pointer moves read past SDL.
class TX11MoveTaker {
public:
    // Whether SDL would report move just so, changing nothing of its own state but the
    // pointer's place: only then is it read past SDL.
    virtual bool TakesMove(const TX11Move& move) const = 0;
    // A move read past SDL, for the program.
    virtual void TakeMove(const TX11Move& move) = 0;

protected:
    ~TX11MoveTaker() = default;
};

class TX11FastPath {
public:
    // refreshHz: the fastest display's rate, which a drag's moves are paced to.
    TX11FastPath(const TTickClock& clock, int refreshHz);

    // The presenter of window, whose X window is x11; the first window's connection becomes
    // the one waited on. Null, with the reason in refusal, where the window cannot be drawn
    // on (SDL's own ways know no more visuals).
    std::unique_ptr<TSDLPresenter> MakePresenter(SDL_Window* window, const TX11Window& x11, int scale,
                                                 const TDisplayWatch& display, std::string& refusal);
    // Whether the event wait is this one (false before the first window, or without an eventfd).
    bool Waits() const { return wait_.Attached(); }
    // Whether message is one of the server's words on windows' pixels, for the presenters.
    static bool IsExposure(const SDL_SysWMmsg& message);

    // Reads what the display sent at tick now: moves at the head of the queue past SDL where
    // SDL's own chores are not due, the rest through SDL.
    void Pump(std::uint32_t now, TX11MoveTaker& taker);
    // Waits up to waitMs from tick now for the display, another thread or the end of a drag's
    // frame (buttonsHeld), and reads what arrived. The tick at which the display was looked at;
    // nothing where only the time passed.
    std::optional<std::uint32_t> Wait(std::uint32_t now, std::int32_t waitMs, bool buttonsHeld, TX11MoveTaker& taker);
    // Whether SDL's move, of the window xwindow, is the one put back for it: delivered already.
    bool IsPutBackMove(const SDL_MouseMotionEvent& motion, unsigned long xwindow);
    // SDL's queue was read dry: a move put back that yielded nothing was dropped by SDL, its
    // pointer being there already.
    void QueueReadDry() { putBack_.reset(); }
    // A move with a button held was delivered at tick now.
    void HeldMoveDelivered(std::uint32_t now) { pacing_.Delivered(now); }
    std::uint32_t MoveFrameMs() const { return pacing_.FrameMs(); }
    // From any thread, also before the first window: the current or next Wait returns.
    void Wake() { wait_.Wake(); }

private:
    void ReadDisplay(std::uint32_t now, TX11MoveTaker& taker);
    // Whether moves were taken and nothing else is queued.
    bool TakeOwnMoves(TX11MoveTaker& taker);
    // SDL_PumpEvents, with the last move SDL did not see put before what it reads.
    void PumpSDL(std::uint32_t now);

    const TTickClock& clock_;
    TX11Wait wait_;
    TX11Moves moves_;
    TMovePacing pacing_;
    std::vector<TX11Move> taken_;       // reused
    std::optional<TX11Move> sdlBehind_; // the last move taken, which SDL did not see
    std::optional<TX11Move> putBack_;   // put back for SDL's next pump, until SDL's queue is read dry
    std::uint32_t lastSdlPump_ = 0;
};
