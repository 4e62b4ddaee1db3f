/*
 * Brings a viewable window to the front and asks for the keyboard focus. A property change that
 * alters nothing first fetches the server's current time, and that one stamp then goes into both
 * the request to the window manager and the direct focus call. Only the fetch of the time waits
 * for the server.
 */
#include "platform/backend/sdl/x11/x11raise.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct TStampProbe {
    Window Target;
    Atom Property;
};

// Xlib runs this while it holds the display, so it may only compare fields and must not call Xlib.
Bool IsStampProbe(Display* /*display*/, XEvent* event, XPointer arg)
{
    const auto* probe = reinterpret_cast<const TStampProbe*>(arg);
    return event->type == PropertyNotify && event->xproperty.window == probe->Target
           && event->xproperty.atom == probe->Property;
}

// The server's time now: the stamp of a property change of our own (SDL selects property
// changes on its windows). Only that notice is taken from the queue.
Time ServerTimeNow(Display* display, Window window)
{
    TStampProbe probe{window, XInternAtom(display, "_LORVANTA_TIME_STAMP", False)};
    // Appending zero elements leaves the value unchanged but still makes the server send
    // PropertyNotify.
    XChangeProperty(display, window, probe.Property, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XIfEvent(display, &event, IsStampProbe, reinterpret_cast<XPointer>(&probe));
    return event.xproperty.time;
}

void RequestActivation(Display* display, Window window, Time stamp)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // from an application
    event.xclient.data.l[1] = static_cast<long>(stamp);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool Mapped(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

} // namespace

void RaiseAndActivateX11Window(const TX11Window& x11)
{
    auto* display = static_cast<Display*>(x11.Display);
    const auto window = static_cast<Window>(x11.Window);
    // Focusing a window that is not viewable is a BadMatch error, which Xlib's default handler
    // answers by ending the program.
    if (!Mapped(display, window)) {
        return;
    }
    const Time now = ServerTimeNow(display, window);
    XRaiseWindow(display, window);
    RequestActivation(display, window, now);
    XSetInputFocus(display, window, RevertToParent, now);
    XFlush(display);
}
