/*
 * Translates between SDL's window-system messages and the few X events that matter here:
 * X11NoticeOf picks out destroyed, unmapped and ungrabbed windows, and X11PutBackRelease queues a
 * made-up button release.
 */
#include "platform/backend/sdl/x11/x11notices.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

std::optional<TX11Notice> X11NoticeOf(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& e = message.msg.x11.event;
    switch (e.type) {
    case DestroyNotify:
        // Also sent to the parent of a destroyed window: only the window's own counts.
        if (e.xdestroywindow.event != e.xdestroywindow.window) {
            return std::nullopt;
        }
        return TX11Notice{TX11Notice::TKind::Destroyed, e.xdestroywindow.window};
    case UnmapNotify:
        // As above, the copy sent to the parent is passed over, so one unmap gives one notice.
        if (e.xunmap.event != e.xunmap.window) {
            return std::nullopt;
        }
        return TX11Notice{TX11Notice::TKind::Unmapped, e.xunmap.window};
    case LeaveNotify:
        // Ordinary crossings of the window's edge carry other modes and say nothing of a grab.
        if (e.xcrossing.mode != NotifyUngrab) {
            return std::nullopt;
        }
        return TX11Notice{TX11Notice::TKind::Ungrabbed, e.xcrossing.window};
    default: return std::nullopt;
    }
}

void X11PutBackRelease(const TX11Window& window, unsigned button, TPoint place)
{
    Display* display = static_cast<Display*>(window.Display);
    XEvent e{};
    XButtonEvent& b = e.xbutton;
    b.type = ButtonRelease;
    b.display = display;
    b.window = window.Window;
    b.root = DefaultRootWindow(display);
    b.x = place.X;
    b.y = place.Y;
    b.same_screen = True;
    b.button = button;
    // X reports the state from just before the event, so the released button still counts as held:
    // button 3 gives Button1Mask << 2, which is Button3Mask.
    b.state = Button1Mask << (button - 1);
    XPutBackEvent(display, &e);
}
