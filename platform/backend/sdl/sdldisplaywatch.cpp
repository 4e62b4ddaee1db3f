#include "platform/backend/sdl/sdldisplaywatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

void TDisplayWatch::Attach(SDL_Window* window)
{
    if (display_ != nullptr || window == nullptr) {
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // Xlib is already loaded with SDL; looking the one function up keeps the library's
    // link line free of a second X dependency.
    getGeometry_ = reinterpret_cast<TGetGeometry>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
    if (getGeometry_ == nullptr) {
        return;
    }
    display_ = info.info.x11.display;
    root_ = DefaultRootWindow(info.info.x11.display);
    Reset();
#endif
}

void TDisplayWatch::Reset() { last_ = Read(); }

bool TDisplayWatch::Changed()
{
    const TDisplaySignature now = Read();
    if (now == last_) {
        return false;
    }
    last_ = now;
    return true;
}

TDisplaySignature TDisplayWatch::Read() const
{
    TDisplaySignature s;
    s.Displays = SDL_GetNumVideoDisplays();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        s.DesktopWidth = mode.w;
        s.DesktopHeight = mode.h;
    }
    if (getGeometry_ != nullptr) {
        unsigned long root = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        if (getGeometry_(display_, root_, &root, &x, &y, &width, &height, &border, &depth) != 0) {
            s.RootWidth = static_cast<int>(width);
            s.RootHeight = static_cast<int>(height);
        }
    }
    return s;
}
