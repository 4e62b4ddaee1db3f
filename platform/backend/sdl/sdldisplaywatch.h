// Notices a change of the screen's size or of the set of displays.
//
// SDL 2.26 keeps the display modes it read at start-up and sends no event when the
// resolution changes on X11. The root window grows and shrinks with the screen, so on X11 the
// watch follows the root's size from its ConfigureNotify events, which reach the program as
// SDL's window-system events (all others of those but what the presenter reads, its windows'
// exposures and visibility, are dropped before they are queued). Other video drivers are
// polled: the owner calls Changed() now and then.
#pragma once

#include <cstdint>

#include "platform/backend/sdl/x11/x11window.h"

struct SDL_SysWMmsg;

struct TDisplaySignature {
    int Displays = 0;
    int DesktopWidth = 0; // SDL's desktop mode of display 0
    int DesktopHeight = 0;
    int RootWidth = 0; // the X root window; 0 where there is none
    int RootHeight = 0;
    friend bool operator==(const TDisplaySignature&, const TDisplaySignature&) = default;
};

class TDisplayWatch {
public:
    TDisplayWatch() = default;
    ~TDisplayWatch() { Stop(); }
    TDisplayWatch(const TDisplayWatch&) = delete;
    TDisplayWatch& operator=(const TDisplayWatch&) = delete;

    // Installs the filter of window-system events. SDL discards the queued events when a
    // filter is set, so this comes right after SDL's start, before anything is queued.
    void Start();
    // Takes the X connection from a window of SDL's, and watches the root through it again:
    // SDL sets its own mask on the root (property changes) for every window it makes, in
    // place of what was asked before. Called after each window is made.
    void Attach(const TX11Window& x11);
    // Stops the events and removes the filter; before SDL quits.
    void Stop();
    // True where changes are only found by asking (no X11 root to follow).
    bool Polled() const { return display_ == nullptr; }
    // Takes the root's new size from a window-system event (SDL_SYSWMEVENT); true when it
    // was one.
    bool Notice(const union SDL_Event& event);
    // Records the current state as the one to compare with.
    void Reset();
    // True once when the state differs from the recorded one (which it then records).
    bool Changed();
    // The state as it is now: its root size follows a new resolution, where SDL still
    // reports the mode it read at start-up.
    TDisplaySignature Now() const;

private:
    static int KeepRootEvents(void* watch, union SDL_Event* event);
    bool IsRootChange(const SDL_SysWMmsg& message) const;
    void SelectRootChanges() const;

    bool started_ = false;
    void* display_ = nullptr; // Xlib's Display of SDL's connection
    unsigned long root_ = 0;
    long sdlRootMask_ = 0; // what SDL's connection asked of the root before the watch
    int rootWidth_ = 0;
    int rootHeight_ = 0;
    TDisplaySignature last_;
};
