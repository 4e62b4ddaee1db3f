// What the X server tells of the program's windows beyond their pixels and the root's size,
// among SDL's window-system events: what SDL itself makes nothing of.
#pragma once

#include <optional>

#include "platform/backend/sdl/x11/x11window.h"
#include "platform/graphics/types.h"

struct SDL_SysWMmsg;

struct TX11Notice {
    enum class TKind {
        Destroyed, // DestroyNotify: the window no longer exists
        Unmapped,  // UnmapNotify: hidden or minimised, which ends a grab of the pointer
        Ungrabbed, // LeaveNotify of an ended grab: the pointer's grab was taken from the window
    };
    TKind Kind = TKind::Destroyed;
    unsigned long Window = 0;
};
// Nothing for other events.
std::optional<TX11Notice> X11NoticeOf(const SDL_SysWMmsg& message);

// Puts a release of button (X's number: 1 left, 2 middle, 3 right) on window at place (window
// pixels) at the head of its connection's queue, as the server would have sent it: for SDL,
// which otherwise takes the button as held until a release it will never get.
void X11PutBackRelease(const TX11Window& window, unsigned button, TPoint place);
