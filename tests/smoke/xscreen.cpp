/*
 * Reads the screen and sends requests and events to windows through Xlib, on short-lived
 * connections of its own, so that the server sees another client than the program under test.
 * Those functions open the display that DISPLAY names, do one job and close it again; where it
 * cannot be opened they return an empty, false or zero result. AskWhereWindowIs differs: it works
 * on the caller's connection, so that an error arises there.
 */
#include "tests/smoke/xscreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// The byte of a pixel that mask selects, for masks of 8 bits as 24-bit visuals have.
int Channel(unsigned long pixel, unsigned long mask)
{
    // Counts the zero bits below the mask: for mask 0xFF00 the shift is 8, and pixel 0x123456
    // gives 0x34. The test for a zero mask keeps the loop from running forever.
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>((pixel >> shift) & 0xFF);
}

} // namespace

namespace {

// Calls read with the server's image of area (screen pixels); false where it could not be had.
template <typename Read> bool ReadScreenImage(const TRect& area, Read read)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // The area must lie wholly on the screen, or the server answers with a BadMatch error instead
    // of an image.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), area.Left, area.Top, static_cast<unsigned>(area.Width()),
                  static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    if (image != nullptr) {
        read(*image);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

} // namespace

std::optional<TBitmap> ReadScreen(const TRect& area)
{
    // Stays empty unless the reader below runs, so the result of ReadScreenImage need not be
    // looked at.
    std::optional<TBitmap> shot;
    ReadScreenImage(area, [&](XImage& image) {
        shot.emplace(area.Width(), area.Height());
        for (int y = 0; y < area.Height(); ++y) {
            for (int x = 0; x < area.Width(); ++x) {
                const unsigned long p = XGetPixel(&image, x, y);
                shot->SetPixel(x, y,
                               RGB(Channel(p, image.red_mask), Channel(p, image.green_mask), Channel(p, image.blue_mask)));
            }
        }
    });
    return shot;
}

std::optional<std::vector<std::uint32_t>> ReadScreenValues(const TRect& area)
{
    std::optional<std::vector<std::uint32_t>> values;
    ReadScreenImage(area, [&](XImage& image) {
        values.emplace();
        values->reserve(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
        for (int y = 0; y < area.Height(); ++y) {
            for (int x = 0; x < area.Width(); ++x) {
                // Pixel (x, y) ends up at index y * width + x: in an area 10 wide, (3, 2) is value
                // 23.
                values->push_back(static_cast<std::uint32_t>(XGetPixel(&image, x, y)));
            }
        }
    });
    return values;
}

TRootSelection RootSelection()
{
    TRootSelection selection;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return selection;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes) != 0) {
        // all_event_masks joins the selections of all clients; your_event_mask would show only
        // those of this new connection, which has selected nothing.
        selection.PropertyChanges = (attributes.all_event_masks & PropertyChangeMask) != 0;
        selection.StructureChanges = (attributes.all_event_masks & StructureNotifyMask) != 0;
    }
    XCloseDisplay(display);
    return selection;
}

bool SendCloseRequest(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. The status
    // says only that the event could be encoded; a window that does not exist comes back as an X
    // error, at the latest during XSync.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &e) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

namespace {

XEvent InputEvent(Display* display, unsigned long window, const TSentInput& input)
{
    XEvent e{};
    // The pointer and key events share their first members.
    XButtonEvent& b = e.xbutton;
    b.window = window;
    b.root = DefaultRootWindow(display);
    b.x = input.At.X;
    b.y = input.At.Y;
    b.same_screen = True;
    switch (input.Kind) {
    case TSentInput::TKind::Move: e.type = MotionNotify; break;
    case TSentInput::TKind::Drag:
        e.type = MotionNotify;
        b.state = Button1Mask;
        break;
    case TSentInput::TKind::Press: e.type = ButtonPress; break;
    case TSentInput::TKind::Release:
        e.type = ButtonRelease;
        // The state tells which buttons were down just before the event, so a release carries
        // Button1Mask and a press does not.
        b.state = Button1Mask;
        break;
    case TSentInput::TKind::Key:
        e.type = KeyPress;
        e.xkey.keycode = XKeysymToKeycode(display, XK_a);
        break;
    }
    // Only for button events: in the XEvent union, button lies where a key event has its keycode,
    // which this would overwrite.
    if (e.type == ButtonPress || e.type == ButtonRelease) {
        b.button = Button1;
    }
    return e;
}

} // namespace

bool SendInput(unsigned long window, std::span<const TSentInput> events)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool sent = true;
    for (const TSentInput& input : events) {
        XEvent e = InputEvent(display, window, input);
        // The call stands before "&& sent" so that the remaining events still go out after one has
        // failed.
        sent = XSendEvent(display, window, False, NoEventMask, &e) != 0 && sent;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

unsigned long GoneWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    XCloseDisplay(display); // takes the window with it
    return window;
}

bool DestroyFromOutside(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

void AskWhereWindowIs(void* display, unsigned long window)
{
    Display* d = static_cast<Display*>(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The coordinates are thrown away; what counts is the round trip and the BadWindow error it
    // raises for a window that is gone.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    XSync(d, False);
}
