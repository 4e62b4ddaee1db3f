// Events, waiting and the window drag of TSDLBackend.
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/backend/common/maskflags.h"
#include "platform/backend/sdl/sdlkeys.h"
#include "platform/backend/sdl/x11/x11notices.h"
#include "platform/graphics/utf8.h"

namespace {

constexpr std::uint32_t displayCheckMs = 1000;

// Signed distance from now to a tick; correct across the 2^32 wrap.
std::int32_t Until(std::uint32_t tick, std::uint32_t now) { return static_cast<std::int32_t>(tick - now); }

TShiftState KeyboardShift(Uint16 mod)
{
    return FlagsOfMask(mod, {{KMOD_SHIFT, ssShift}, {KMOD_ALT, ssAlt}, {KMOD_CTRL, ssCtrl}});
}

unsigned ButtonFlag(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return ssLeft;
    case SDL_BUTTON_RIGHT: return ssRight;
    case SDL_BUTTON_MIDDLE: return ssMiddle;
    default: return 0;
    }
}

unsigned ButtonFlags(Uint32 sdlState)
{
    return FlagsOfMask(sdlState,
                       {{SDL_BUTTON_LMASK, ssLeft}, {SDL_BUTTON_RMASK, ssRight}, {SDL_BUTTON_MMASK, ssMiddle}});
}

TMouseButton ButtonOf(unsigned flag)
{
    switch (flag) {
    case ssRight: return TMouseButton::mbRight;
    case ssMiddle: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

TPoint WindowOrigin(Uint32 sdlWindowId)
{
    TPoint p;
    if (SDL_Window* window = SDL_GetWindowFromID(sdlWindowId)) {
        SDL_GetWindowPosition(window, &p.X, &p.Y);
    }
    return p;
}

} // namespace

// The screen position is the window's game origin plus the client position, so that the two
// agree also where a window manager has put the window off the game's grid.
void TSDLBackend::PlaceMouse(TEvent& e, std::uint32_t sdlWindowId, int x, int y) const
{
    e.Client = scale_.ToGame(TPoint{x, y});
    const TPoint origin = scale_.ToGame(WindowOrigin(sdlWindowId));
    e.Screen = {origin.X + e.Client.X, origin.Y + e.Client.Y};
}

void TSDLBackend::NotePointer(TPoint screen)
{
    // While a button is held the window system sends us every move, wherever the pointer
    // goes, so the last one is where the pointer is; otherwise it must be asked.
    heldPointer_ = screen;
    heldPointerKnown_ = heldButtons_ != 0;
}

TShiftState TSDLBackend::MouseShift(unsigned buttons) const
{
    return KeyboardShift(static_cast<Uint16>(SDL_GetModState())) | buttons;
}

void TSDLBackend::DoChores()
{
    ApplyCursorFrame(false);
    CheckDisplay();
    CheckWindowsKept();
    sound_->CloseIfDue(clock_.Ticks());
}

bool TSDLBackend::PollEvent(TEvent& event)
{
    NoteEventLook();
    DoChores();
    return NextEvent(event);
}

bool TSDLBackend::WaitEvent(TEvent& event, std::uint32_t timeoutMs)
{
    NoteEventLook();
    const std::uint32_t start = clock_.Ticks();
    for (;;) {
        DoChores();
        // The fast path's wait reads the display's queue first itself.
        const bool waitsOnX11 = x11_ && x11_->Waits();
        if (waitsOnX11 ? QueuedEvent(event) : NextEvent(event)) {
            return true;
        }
        const std::uint32_t now = clock_.Ticks();
        const std::uint32_t elapsed = now - start;
        if (elapsed >= timeoutMs) {
            return false;
        }
        const std::uint32_t wake = NextWakeDeadline(now, now + (timeoutMs - elapsed));
        const std::int32_t wait = std::max<std::int32_t>(Until(wake, now), 1);
        if (waitsOnX11) {
            WaitOnX11(now, wait);
        } else {
            WaitOnSDL(wait);
        }
    }
}

void TSDLBackend::WaitOnX11(std::uint32_t now, std::int32_t waitMs)
{
    if (const std::optional<std::uint32_t> read = x11_->Wait(now, waitMs, heldButtons_ != 0, *this)) {
        NotePumped(*read);
    }
}

void TSDLBackend::WaitOnSDL(std::int32_t waitMs)
{
    SDL_Event sdl;
    const int got = SDL_WaitEventTimeout(&sdl, std::min<std::int32_t>(waitMs, INT_MAX));
    NotePumped(clock_.Ticks());
    if (got == 1) {
        Translate(sdl);
    }
}

std::uint32_t TSDLBackend::NextWakeDeadline(std::uint32_t now, std::uint32_t deadline) const
{
    std::uint32_t wake = deadline;
    auto earlier = [&](std::uint32_t tick) {
        if (Until(tick, now) < Until(wake, now)) {
            wake = tick;
        }
    };
    // Where the display must be polled, the check rides on a wake that is due within one more
    // check period anyway (the clock's), so that it adds no wake-up of its own.
    if (display_.Polled()
        && Until(deadline, now) > Until(nextDisplayCheck_, now) + static_cast<std::int32_t>(displayCheckMs)) {
        earlier(nextDisplayCheck_);
    }
    if (std::uint32_t close = 0; sound_->CloseDue(close)) {
        earlier(close);
    }
    if (const auto it = cursors_.find(currentCursor_); it != cursors_.end()) {
        if (it->second.Animated()) {
            earlier(cursorStart_ + it->second.NextFrameAt(now - cursorStart_));
        }
    }
    return wake;
}

void TSDLBackend::PostWake()
{
    SDL_Event e{};
    e.type = wakeEventType_;
    SDL_PushEvent(&e);
    if (x11_) {
        x11_->Wake();
    }
}

// Reading the display's queue costs several system calls even when it is empty; a wait
// and the polls that follow it within the same millisecond read it once.
void TSDLBackend::PumpUnlessJustPumped()
{
    const std::uint32_t now = clock_.Ticks();
    if (!pumped_ || now != lastPump_) {
        Pump(now);
        NotePumped(now);
    }
}

void TSDLBackend::Pump(std::uint32_t now)
{
    if (x11_) {
        x11_->Pump(now, *this);
    } else {
        SDL_PumpEvents();
    }
}

void TSDLBackend::NotePumped(std::uint32_t now)
{
    pumped_ = true;
    lastPump_ = now;
}

bool TSDLBackend::NextEvent(TEvent& event)
{
    if (pending_.empty()) {
        PumpUnlessJustPumped();
    }
    return QueuedEvent(event);
}

bool TSDLBackend::QueuedEvent(TEvent& event)
{
    SDL_Event sdl;
    while (pending_.empty() && SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        Translate(sdl);
    }
    if (pending_.empty()) {
        if (x11_) {
            x11_->QueueReadDry();
        }
        return false;
    }
    event = pending_.front();
    pending_.pop_front();
    // Of pointer moves queued one after the other in a window with the same buttons held,
    // only the last is delivered: a drag follows where the pointer is, not each step it took.
    while (event.kind == TEvent::Kind::MouseMove && pending_.empty() && NextIsSameMove(event)) {
        SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        Translate(sdl);
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
        }
    }
    if (x11_ && event.kind == TEvent::Kind::MouseMove && (event.Shift & ssButtons) != 0) {
        x11_->HeldMoveDelivered(clock_.Ticks());
    }
    return true;
}

bool TSDLBackend::NextIsSameMove(const TEvent& move) const
{
    SDL_Event next;
    return drag_.Window == 0 && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1
           && next.type == SDL_MOUSEMOTION && IdOf(next.motion.windowID) == move.Window
           && ButtonFlags(next.motion.state) == heldButtons_;
}

void TSDLBackend::CheckDisplay()
{
    const std::uint32_t now = clock_.Ticks();
    if (!display_.Polled() || Until(nextDisplayCheck_, now) > 0) {
        return;
    }
    nextDisplayCheck_ = now + displayCheckMs;
    if (display_.Changed()) {
        TEvent e;
        e.kind = TEvent::Kind::DisplayChanged;
        pending_.push_back(e);
    }
}

void TSDLBackend::CheckWindowsKept()
{
    if (x11Errors_ && x11Errors_->LostOwnWindow()) {
        x11Errors_->EndAsLost("another program destroyed a window of the program");
    }
}

void TSDLBackend::Translate(const SDL_Event& sdl)
{
    if (FollowWindowDrag(sdl)) {
        return;
    }
    TEvent e;
    switch (sdl.type) {
    case SDL_MOUSEMOTION: {
        if (IsPutBackMove(sdl)) {
            return;
        }
        heldButtons_ = ButtonFlags(sdl.motion.state);
        e.kind = TEvent::Kind::MouseMove;
        e.Window = IdOf(sdl.motion.windowID);
        PlaceMouse(e, sdl.motion.windowID, sdl.motion.x, sdl.motion.y);
        e.Shift = MouseShift(heldButtons_);
        NotePointer(e.Screen);
        if (e.Window == 0) {
            return;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateMouseButton(sdl); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(sdl); return;
    case SDL_TEXTINPUT: TranslateText(sdl.text.text, IdOf(sdl.text.windowID)); return;
    case SDL_WINDOWEVENT: TranslateWindowEvent(sdl.window); return;
    case SDL_DISPLAYEVENT:
        display_.Reset(); // the poll must not report the same change again
        e.kind = TEvent::Kind::DisplayChanged;
        break;
    case SDL_SYSWMEVENT:
        if (NoteExposure(*sdl.syswm.msg) || NoteWindowNotice(*sdl.syswm.msg)) {
            return;
        }
        // Else only the root window's changes pass the watch's filter; a move of the root, or
        // a second event for the same size, changes nothing.
        if (!display_.Notice(sdl) || !display_.Changed()) {
            return;
        }
        e.kind = TEvent::Kind::DisplayChanged;
        break;
    case SDL_QUIT: e.kind = TEvent::Kind::Quit; break;
    default:
        if (sdl.type == soundFinishedEventType_) {
            sound_->Ended();
            return;
        }
        if (sdl.type != wakeEventType_) {
            return;
        }
        e.kind = TEvent::Kind::Wake;
        break;
    }
    pending_.push_back(e);
}

void TSDLBackend::TranslateMouseButton(const SDL_Event& sdl)
{
    const unsigned flag = ButtonFlag(sdl.button.button);
    const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
    if (!down && (releasesPutBack_ & flag) != 0) {
        releasesPutBack_ &= ~flag;
        return;
    }
    if (flag == 0 || IdOf(sdl.button.windowID) == 0) {
        return;
    }
    if (down && heldButtons_ == 0) {
        heldWindow_ = IdOf(sdl.button.windowID);
    }
    TEvent e;
    heldButtons_ = down ? (heldButtons_ | flag) : (heldButtons_ & ~flag);
    e.kind = down ? TEvent::Kind::MouseDown : TEvent::Kind::MouseUp;
    e.Window = IdOf(sdl.button.windowID);
    PlaceMouse(e, sdl.button.windowID, sdl.button.x, sdl.button.y);
    e.Button = ButtonOf(flag);
    e.Shift = MouseShift(heldButtons_);
    NotePointer(e.Screen);
    // The platform reports the second press of a pair as the double click; a third press
    // starts a new pair.
    if (down && sdl.button.clicks >= 2 && sdl.button.clicks % 2 == 0) {
        e.Shift |= ssDouble;
    }
    pending_.push_back(e);
}

bool TSDLBackend::NoteWindowNotice(const SDL_SysWMmsg& message)
{
    const std::optional<TX11Notice> notice = X11NoticeOf(message);
    if (!notice) {
        return false;
    }
    if (notice->Kind == TX11Notice::TKind::Destroyed) {
        if (x11Errors_) {
            x11Errors_->NoteDestroyed(notice->Window);
        }
    } else {
        EndHeldButtons(notice->Window);
    }
    return true;
}

void TSDLBackend::EndHeldButtons(unsigned long xwindow)
{
    const TWindowData* data = Find(heldWindow_);
    if (heldButtons_ == 0 || data == nullptr || data->XWindow != xwindow) {
        return;
    }
    const std::optional<TX11Window> x11 = X11WindowOf(data->Window);
    const TPoint origin = scale_.ToGame(WindowOrigin(SDL_GetWindowID(data->Window)));
    const Uint32 sdlHeld = SDL_GetMouseState(nullptr, nullptr);
    for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT}) {
        const unsigned flag = ButtonFlag(button);
        if ((heldButtons_ & flag) == 0) {
            continue;
        }
        heldButtons_ &= ~flag;
        if (x11 && (sdlHeld & SDL_BUTTON(button)) != 0) {
            const TPoint client = scale_.ToDevice(TPoint{heldPointer_.X - origin.X, heldPointer_.Y - origin.Y});
            X11PutBackRelease(*x11, button, client);
            releasesPutBack_ |= flag;
        }
        // A window drag ends without a word to the program, as at its release.
        if (drag_.Window != 0) {
            continue;
        }
        TEvent e;
        e.kind = TEvent::Kind::MouseUp;
        e.Window = heldWindow_;
        e.Screen = heldPointer_;
        e.Client = {heldPointer_.X - origin.X, heldPointer_.Y - origin.Y};
        e.Button = ButtonOf(flag);
        e.Shift = MouseShift(heldButtons_);
        pending_.push_back(e);
    }
    if (drag_.Window != 0) {
        drag_ = {};
        SDL_CaptureMouse(SDL_FALSE);
    }
    heldPointerKnown_ = false;
}

void TSDLBackend::TranslateKey(const SDL_Event& sdl)
{
    const int key = VirtualKeyOf(sdl.key.keysym.sym);
    if (key == 0) {
        return;
    }
    TEvent e;
    const bool down = sdl.type == SDL_KEYDOWN;
    e.kind = down ? TEvent::Kind::KeyDown : TEvent::Kind::KeyUp;
    e.Window = IdOf(sdl.key.windowID);
    e.Key = key;
    e.Shift = KeyboardShift(sdl.key.keysym.mod);
    pending_.push_back(e);
    // SDL's text input carries no Enter; the platform delivers it as a character.
    if (down && key == VK_RETURN) {
        TEvent c;
        c.kind = TEvent::Kind::Char;
        c.Window = e.Window;
        c.Char = 13;
        pending_.push_back(c);
    }
}

void TSDLBackend::TranslateText(const char* utf8, TWindowId window)
{
    for (const char32_t code : DecodeUtf8(utf8)) {
        TEvent e;
        e.kind = TEvent::Kind::Char;
        e.Window = window;
        e.Char = code;
        pending_.push_back(e);
    }
}

void TSDLBackend::TranslateWindowEvent(const SDL_WindowEvent& sdl)
{
    TEvent e;
    e.Window = IdOf(sdl.windowID);
    switch (sdl.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // Show the last frame at once; the owner may still paint a newer one.
        if (TWindowData* data = Find(e.Window)) {
            data->Presenter->ShowLastFrame();
        }
        e.kind = TEvent::Kind::Expose;
        break;
    case SDL_WINDOWEVENT_CLOSE: e.kind = TEvent::Kind::CloseRequest; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.kind = TEvent::Kind::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.kind = TEvent::Kind::FocusLost; break;
    case SDL_WINDOWEVENT_MINIMIZED: e.kind = TEvent::Kind::Minimized; break;
    case SDL_WINDOWEVENT_RESTORED: e.kind = TEvent::Kind::Restored; break;
    case SDL_WINDOWEVENT_ENTER: e.kind = TEvent::Kind::MouseEnterWindow; break;
    case SDL_WINDOWEVENT_LEAVE: e.kind = TEvent::Kind::MouseLeaveWindow; break;
    case SDL_WINDOWEVENT_MOVED:
        e.kind = TEvent::Kind::Moved;
        e.Screen = scale_.ToGame(TPoint{sdl.data1, sdl.data2});
        break;
    default: return;
    }
    if (e.Window != 0) {
        pending_.push_back(e);
    }
}

// While a window drag runs, the moves of the pointer move the window and the release of the
// left button ends it; neither reaches the program, as with the system's own move loop.
bool TSDLBackend::FollowWindowDrag(const SDL_Event& sdl)
{
    if (drag_.Window == 0) {
        return false;
    }
    const bool release = sdl.type == SDL_MOUSEBUTTONUP && sdl.button.button == SDL_BUTTON_LEFT;
    if (sdl.type != SDL_MOUSEMOTION && !release) {
        return false;
    }
    TWindowData* data = Find(drag_.Window);
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    if (data != nullptr) {
        // The window follows in game pixels, so it stays on the game's grid.
        const TPoint pointer = scale_.ToGame(TPoint{x, y});
        const TPoint target{pointer.X - drag_.Grip.X, pointer.Y - drag_.Grip.Y};
        const TPoint device = scale_.ToDevice(target);
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(data->Window, &left, &top);
        if (device.X != left || device.Y != top) {
            SDL_SetWindowPosition(data->Window, device.X, device.Y);
            TEvent e;
            e.kind = TEvent::Kind::Moved;
            e.Window = drag_.Window;
            e.Screen = target;
            pending_.push_back(e);
        }
    }
    // Only the release event ends the drag: the global button state may already be ahead
    // of the events still queued, whose release must not reach the program.
    if (release) {
        heldButtons_ &= ~static_cast<unsigned>(ssLeft);
        drag_ = {};
        SDL_CaptureMouse(SDL_FALSE);
    }
    return true;
}
