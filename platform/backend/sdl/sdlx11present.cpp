#include "platform/backend/sdl/sdlx11present.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Measured on Xvfb: a shared-memory put and its wait cost about 25 us whatever the size, a
// plain put 9 us plus 0.3 us a KiB, and a whole window's worth fills the socket so that the
// writer blocks. Of the limits tried (none, 32 and 96 KiB, all) 96 KiB gave the drag of a card
// the least processor time.
constexpr long kLargestPutBytes = 96 * 1024;

Display* XDisplayOf(void* display) { return static_cast<Display*>(display); }

// The part of r inside the surface; empty where nothing is left.
SDL_Rect Clipped(const SDL_Rect& r, const SDL_Surface& surface)
{
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&r, &whole, &inside) != SDL_TRUE) {
        return {};
    }
    return inside;
}

} // namespace

TX11Presenter::~TX11Presenter()
{
    if (gc_ != nullptr) {
        XFreeGC(XDisplayOf(display_), gc_);
    }
}

bool TX11Presenter::Attach(const TX11Window& x11)
{
    Display* display = XDisplayOf(x11.Display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, x11.Window, &attributes) == 0 || attributes.visual == nullptr) {
        return false;
    }
    XGCValues values{};
    values.graphics_exposures = False; // a put never needs the server to tell what it could not copy
    gc_ = XCreateGC(display, x11.Window, GCGraphicsExposures, &values);
    if (gc_ == nullptr) {
        return false;
    }
    display_ = display;
    window_ = x11.Window;
    depth_ = attributes.depth;
    redMask_ = attributes.visual->red_mask;
    greenMask_ = attributes.visual->green_mask;
    blueMask_ = attributes.visual->blue_mask;
    return true;
}

bool TX11Presenter::Suits(const SDL_Surface& surface, std::span<const SDL_Rect> rects) const
{
    if (!Attached() || surface.pixels == nullptr) {
        return false;
    }
    long bytes = 0;
    for (const SDL_Rect& r : rects) {
        const SDL_Rect inside = Clipped(r, surface);
        bytes += static_cast<long>(inside.w) * inside.h * surface.format->BytesPerPixel;
    }
    return bytes <= kLargestPutBytes;
}

bool TX11Presenter::Put(const SDL_Surface& surface, std::span<const SDL_Rect> rects)
{
    if (!Attached() || surface.pixels == nullptr) {
        return false;
    }
    // An image over the surface's own memory: Xlib copies the rectangles into its requests.
    XImage image{};
    image.width = surface.w;
    image.height = surface.h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface.pixels);
    image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = surface.pitch;
    image.bits_per_pixel = surface.format->BytesPerPixel * 8;
    image.red_mask = redMask_;
    image.green_mask = greenMask_;
    image.blue_mask = blueMask_;
    if (XInitImage(&image) == 0) {
        return false;
    }
    Display* display = XDisplayOf(display_);
    for (const SDL_Rect& r : rects) {
        const SDL_Rect inside = Clipped(r, surface);
        if (inside.w > 0 && inside.h > 0) {
            XPutImage(display, window_, gc_, &image, inside.x, inside.y, inside.x, inside.y,
                      static_cast<unsigned>(inside.w), static_cast<unsigned>(inside.h));
        }
    }
    // Sent now, not when the next wait flushes: no reply is awaited.
    XFlush(display);
    return true;
}
