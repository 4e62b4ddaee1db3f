// The X server as a person at it meets it: the program's windows found by their process and
// title, real input through XTest (the server makes the events, as from a mouse and a
// keyboard), and the window manager's close.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/graphics/cursorimage.h"
#include "platform/graphics/types.h"

struct TXWindow {
    unsigned long Id = 0;
    TRect Bounds; // screen pixels
    std::string Title;
};

class TXSession {
public:
    TXSession(); // on DISPLAY
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool Open() const { return display_ != nullptr; }
    // The viewable windows that process pid made, front to back as the server stacks them.
    std::vector<TXWindow> WindowsOf(pid_t pid) const;
    // The viewable window of process pid with exactly this title.
    std::optional<TXWindow> WindowOf(pid_t pid, const std::string& title) const;
    // A window manager runs (it names itself on the root window).
    bool WindowManagerRuns() const;
    // Whether the window manager frames a new window of this session's own within limit; the
    // window is gone again on return.
    bool WindowManagerFrames(std::chrono::steady_clock::duration limit);

    // The picture of the pointer the server shows now, premultiplied as X keeps it.
    std::optional<TCursorImage> PointerImage() const;

    // A plain grey window of this session's own over the area, mapped and shown.
    void Cover(const TRect& area);

    void MovePointer(TPoint screen);
    void Button(bool down);
    void Key(bool escape); // Escape or else Enter, pressed and released
    // Returns once the server has made the events.
    void Sync();

private:
    struct _XDisplay* display_ = nullptr;
};
