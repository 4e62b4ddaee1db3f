/*
 * Works directly on Xlib's event queue for the header's TakeHead: one read of the socket, then a
 * look at each head event before it is removed. PutBack goes the other way, building a motion
 * event from the few fields a TX11Move keeps.
 */
#include "platform/backend/sdl/x11/x11moves.h"

// Before X's headers, whose macros (None) clash with the platform's names.
#include "platform/backend/backend.h"
#include "platform/backend/common/maskflags.h"

#include <X11/Xlib.h>

namespace {

Display* DisplayOf(void* display) { return static_cast<Display*>(display); }

} // namespace

unsigned TX11Move::Buttons() const
{
    return FlagsOfMask(State, {{Button1Mask, ssLeft}, {Button2Mask, ssMiddle}, {Button3Mask, ssRight}});
}

void TX11Moves::ReadIfEmpty() { XEventsQueued(DisplayOf(display_), QueuedAfterReading); }

bool TX11Moves::Queued() const { return XEventsQueued(DisplayOf(display_), QueuedAlready) > 0; }

bool TX11Moves::PeekMove(TX11Move& move) const
{
    // XPeekEvent blocks on an empty queue, so the check must come first.
    if (!Queued()) {
        return false;
    }
    XEvent head;
    XPeekEvent(DisplayOf(display_), &head);
    if (head.type != MotionNotify) {
        return false;
    }
    move = {head.xmotion.window, head.xmotion.x, head.xmotion.y, head.xmotion.state};
    return true;
}

bool TX11Moves::TakeHeadUnfiltered()
{
    XEvent head;
    XNextEvent(DisplayOf(display_), &head);
    // A filtered event is off the queue all the same; the caller just does not record it.
    return XFilterEvent(&head, None) == False;
}

void TX11Moves::PutBack(const TX11Move& move)
{
    Display* display = DisplayOf(display_);
    // Fields not set below, the time among them, stay zero.
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = display;
    e.xmotion.window = move.Window;
    e.xmotion.root = DefaultRootWindow(display);
    e.xmotion.x = move.X;
    e.xmotion.y = move.Y;
    e.xmotion.state = move.State;
    e.xmotion.same_screen = True;
    XPutBackEvent(display, &e);
}
