#include "platform/backend/sdl/sdldisplaywatch.h"

// Before X's headers, whose macros (None) clash with the platform's names.
#include "platform/backend/sdl/x11/x11notices.h"
#include "platform/backend/sdl/x11/x11present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

void TDisplayWatch::Start()
{
    SDL_SetEventFilter(&TDisplayWatch::KeepRootEvents, this);
    started_ = true;
    Reset();
}

void TDisplayWatch::Attach(const TX11Window& x11)
{
    if (!started_ || (display_ != nullptr && display_ != x11.Display)) {
        return;
    }
    if (display_ != nullptr) {
        SelectRootChanges();
        return;
    }
    Display* display = static_cast<Display*>(x11.Display);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) == 0) {
        return;
    }
    display_ = display;
    root_ = root;
    // SDL asks the same of the root for each window it makes, so what it asked for the first
    // is what every later one set again.
    sdlRootMask_ = attributes.your_event_mask & ~StructureNotifyMask;
    rootWidth_ = attributes.width;
    rootHeight_ = attributes.height;
    SelectRootChanges();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    Reset();
}

// Added to what SDL's connection asks of the root, which SDL relies on.
void TDisplayWatch::SelectRootChanges() const
{
    XSelectInput(static_cast<Display*>(display_), root_, sdlRootMask_ | StructureNotifyMask);
}

void TDisplayWatch::Stop()
{
    if (!started_) {
        return;
    }
    if (display_ != nullptr) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
        display_ = nullptr;
    }
    SDL_SetEventFilter(nullptr, nullptr);
    started_ = false;
}

// Runs on whichever thread pushes an event; SDL's window-system events come from the thread
// that reads the display's queue, the one that attached. What the server tells of windows'
// pixels passes too, for the presenter, and of their lives and grabs, for the backend.
int TDisplayWatch::KeepRootEvents(void* watch, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg& message = *event->syswm.msg;
    return static_cast<const TDisplayWatch*>(watch)->IsRootChange(message) || X11ExposureOf(message)
                   || X11NoticeOf(message)
               ? 1
               : 0;
}

bool TDisplayWatch::IsRootChange(const SDL_SysWMmsg& message) const
{
    if (message.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& e = message.msg.x11.event;
    return e.type == ConfigureNotify && e.xconfigure.window == root_;
}

bool TDisplayWatch::Notice(const SDL_Event& event)
{
    if (display_ == nullptr || event.type != SDL_SYSWMEVENT || !IsRootChange(*event.syswm.msg)) {
        return false;
    }
    const XConfigureEvent& root = event.syswm.msg->msg.x11.event.xconfigure;
    rootWidth_ = root.width;
    rootHeight_ = root.height;
    return true;
}

void TDisplayWatch::Reset() { last_ = Now(); }

bool TDisplayWatch::Changed()
{
    const TDisplaySignature now = Now();
    if (now == last_) {
        return false;
    }
    last_ = now;
    return true;
}

TDisplaySignature TDisplayWatch::Now() const
{
    TDisplaySignature s;
    s.Displays = SDL_GetNumVideoDisplays();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        s.DesktopWidth = mode.w;
        s.DesktopHeight = mode.h;
    }
    if (display_ != nullptr) {
        s.RootWidth = rootWidth_;
        s.RootHeight = rootHeight_;
    }
    return s;
}
