/*
 * Drives and inspects an X server over one Xlib connection: it finds a process's windows, reads
 * the pointer's picture and sends fake mouse and key input. The window search walks down from the
 * root, matches windows by their _NET_WM_PID property, and reverses the walk's bottom-to-top order
 * at the end. The input methods finish with a round trip to the server. Check Open() first, since
 * the other methods pass the connection to Xlib untested.
 */
#include "tests/endtoend/driver/xsession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <thread>

namespace {

// A 32-bit property's first value, or nothing.
std::optional<unsigned long> CardinalProperty(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None
        || XGetWindowProperty(display, window, atom, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                              &data)
               != Success) {
        return std::nullopt;
    }
    std::optional<unsigned long> value;
    // Xlib hands 32-bit items over as an array of long, hence the read as unsigned long. A window
    // without the property reports format 0 and leaves value empty.
    if (data != nullptr && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

std::string Title(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    // The length counts 32-bit units, so at most 1024 bytes of the title are read.
    if (XGetWindowProperty(display, window, name, 0, 256, False, XInternAtom(display, "UTF8_STRING", False), &type,
                           &format, &count, &after, &data)
            == Success
        && data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// Depth first, children bottom to top as XQueryTree gives them.
void Collect(Display* display, Window window, pid_t pid, std::vector<TXWindow>& found)
{
    XWindowAttributes attributes;
    // A window that has vanished or is not viewable is skipped with its whole subtree; the root is
    // exempt so that the walk can start.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        if (window != DefaultRootWindow(display)) {
            return;
        }
    }
    if (CardinalProperty(display, window, "_NET_WM_PID") == static_cast<unsigned long>(pid)) {
        int x = 0;
        int y = 0;
        Window child = None;
        // attributes.x and y are relative to the parent, which may be a window manager's frame, so
        // the window's own origin is converted to root coordinates.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        found.push_back({window, Bounds(x, y, attributes.width, attributes.height), Title(display, window)});
        return;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        Collect(display, children[i], pid, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

// Windows that go while the tree is read are no error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// The handler applies to the whole process, not just this connection. Xlib's default one would end
// the program on an error such as BadWindow.
TXSession::TXSession() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreErrors); }

TXSession::~TXSession()
{
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::vector<TXWindow> TXSession::WindowsOf(pid_t pid) const
{
    std::vector<TXWindow> found;
    XGrabServer(display_); // the tree stays as it is while it is read
    Collect(display_, DefaultRootWindow(display_), pid, found);
    XUngrabServer(display_);
    // Xlib only queues the ungrab; this sends it, and until then other clients stay blocked.
    XSync(display_, False);
    return {found.rbegin(), found.rend()};
}

std::optional<TXWindow> TXSession::WindowOf(pid_t pid, const std::string& title) const
{
    for (const TXWindow& window : WindowsOf(pid)) {
        if (window.Title == title) {
            return window;
        }
    }
    return std::nullopt;
}

bool TXSession::WindowManagerRuns() const
{
    return CardinalProperty(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK").has_value();
}

bool TXSession::WindowManagerFrames(std::chrono::steady_clock::duration limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // Selected before mapping, so that the ReparentNotify cannot come too early to be reported.
    XSelectInput(display_, probe, StructureNotifyMask);
    XMapWindow(display_, probe);
    XSync(display_, False);
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < until) {
        XEvent e;
        // This check does not block, so the loop can keep to its limit; a limit of zero returns
        // false without looking.
        if (XCheckTypedWindowEvent(display_, probe, ReparentNotify, &e))
            framed = e.xreparent.parent != DefaultRootWindow(display_);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return framed;
}

std::optional<TCursorImage> TXSession::PointerImage() const
{
    XFixesCursorImage* shown = XFixesGetCursorImage(display_);
    if (shown == nullptr) {
        return std::nullopt;
    }
    TCursorImage image{shown->width, shown->height, shown->xhot, shown->yhot, {}};
    image.Argb.reserve(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    for (int i = 0; i < image.Width * image.Height; ++i) {
        image.Argb.push_back(static_cast<std::uint32_t>(shown->pixels[i])); // a long per pixel
    }
    XFree(shown);
    return image;
}

void TXSession::Cover(const TRect& area)
{
    const Window cover =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), area.Left, area.Top,
                            static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), 0, 0, 0x808080);
    XSelectInput(display_, cover, ExposureMask);
    XMapRaised(display_, cover);
    XEvent e;
    // Blocks until the server reports the window exposed, so the area needs a size above zero and
    // a part on the screen. The window stays until the connection closes.
    XWindowEvent(display_, cover, ExposureMask, &e); // shown
    XSync(display_, False);
}

void TXSession::MovePointer(TPoint screen)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0.
    XTestFakeMotionEvent(display_, -1, screen.X, screen.Y, CurrentTime);
    Sync();
}

void TXSession::Button(bool down)
{
    // Press and release are separate calls, so a drag can move the pointer between them.
    XTestFakeButtonEvent(display_, Button1, down ? True : False, CurrentTime);
    Sync();
}

void TXSession::Key(bool escape)
{
    const KeySym symbol = escape ? XK_Escape : XK_Return;
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Sync();
}

// False keeps events already queued for this connection; True would discard them.
void TXSession::Sync() { XSync(display_, False); }
