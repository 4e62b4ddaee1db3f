#include "platform/backend/sdl/x11/x11fastpath.h"

#include <SDL.h>

#include "platform/backend/sdl/x11/x11windowpresenter.h"

namespace {

// SDL reads the connection only when it holds something (an empty SDL_PumpEvents reads the
// socket twice, the check once), but at least this often for what SDL does besides reading:
// a focus change it holds back, its screen saver and signal notices.
constexpr std::uint32_t sdlChoresMs = 100;

} // namespace

TX11FastPath::TX11FastPath(const TTickClock& clock, int refreshHz) : clock_(clock), wait_(clock)
{
    pacing_.SetRefresh(refreshHz);
}

std::unique_ptr<TSDLPresenter> TX11FastPath::MakePresenter(SDL_Window* window, const TX11Window& x11, int scale,
                                                           const TDisplayWatch& display, std::string& refusal)
{
    if (!wait_.Attached() && wait_.Attach(x11)) {
        moves_.Attach(x11.Display);
    }
    auto presenter = std::make_unique<TX11WindowPresenter>(window, display);
    if (!presenter->Attach(x11, scale, wait_, refusal)) {
        return nullptr;
    }
    return presenter;
}

bool TX11FastPath::IsExposure(const SDL_SysWMmsg& message) { return X11ExposureOf(message).has_value(); }

void TX11FastPath::Pump(std::uint32_t now, TX11MoveTaker& taker)
{
    if (!wait_.Attached() || now - lastSdlPump_ >= sdlChoresMs) {
        PumpSDL(now);
    } else if (wait_.Pending(now)) {
        ReadDisplay(now, taker);
    }
}

// Three kinds of sleep: through a timer that comes before the drag's frame ends, through the
// rest of that frame, or until the display or another thread speaks.
std::optional<std::uint32_t> TX11FastPath::Wait(std::uint32_t now, std::int32_t waitMs, bool buttonsHeld,
                                                TX11MoveTaker& taker)
{
    const std::int32_t hold = buttonsHeld ? static_cast<std::int32_t>(pacing_.HoldMs(now)) : 0;
    if (hold > waitMs) {
        wait_.Sleep(waitMs);
        return std::nullopt;
    }
    bool arrived = false;
    if (hold > 0) {
        // What the frame after a drag's move brought is read at once, without a poll to find
        // it there.
        wait_.Sleep(hold);
        pacing_.Reset();
        arrived = wait_.Pending();
    } else {
        // A wait that ran out has nothing new to read from the server (other threads' events
        // wake it). It ends as the tick it waits for begins, the next one at the soonest: a
        // paced step of 1 ms lasts 1 ms.
        arrived = wait_.Wait(clock_.Until(now + static_cast<std::uint32_t>(waitMs)));
    }
    const std::uint32_t after = clock_.Ticks();
    if (arrived) {
        ReadDisplay(after, taker);
    }
    return after;
}

// Moves are taken past SDL only while SDL holds no event: they must not overtake SDL's.
void TX11FastPath::ReadDisplay(std::uint32_t now, TX11MoveTaker& taker)
{
    const bool sdlsChoresDue = now - lastSdlPump_ >= sdlChoresMs;
    if (!sdlsChoresDue && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE && TakeOwnMoves(taker)) {
        return;
    }
    PumpSDL(now);
}

bool TX11FastPath::TakeOwnMoves(TX11MoveTaker& taker)
{
    taken_.clear();
    const bool othersQueued = moves_.TakeHead([&taker](const TX11Move& m) { return taker.TakesMove(m); }, taken_);
    for (const TX11Move& move : taken_) {
        taker.TakeMove(move);
    }
    if (!taken_.empty()) {
        sdlBehind_ = taken_.back();
    }
    return !taken_.empty() && !othersQueued;
}

void TX11FastPath::PumpSDL(std::uint32_t now)
{
    if (sdlBehind_) {
        moves_.PutBack(*sdlBehind_);
        putBack_ = sdlBehind_;
        sdlBehind_.reset();
    }
    SDL_PumpEvents();
    lastSdlPump_ = now;
}

// SDL drops a move to where it believes the pointer to be, so the move put back yields an
// event only where SDL was behind; it comes before any other move of that pump.
bool TX11FastPath::IsPutBackMove(const SDL_MouseMotionEvent& motion, unsigned long xwindow)
{
    if (!putBack_) {
        return false;
    }
    const TX11Move expected = *putBack_;
    putBack_.reset();
    return xwindow != 0 && xwindow == expected.Window && motion.x == expected.X && motion.y == expected.Y;
}
