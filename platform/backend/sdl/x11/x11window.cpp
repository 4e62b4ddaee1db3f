/*
 * Finds the X connection and window behind an SDL window, and tells whether a connection's server
 * is XWayland. That check asks for the server's extension first and only without it goes through
 * the RandR output names, using functions looked up at run time. Where those functions or the
 * output list cannot be had, the answer is false.
 */
#include "platform/backend/sdl/x11/x11window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <cstring>
#include <dlfcn.h>

std::optional<TX11Window> X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the caller's version from here, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return TX11Window{info.info.x11.display, info.info.x11.window};
}

namespace {

// Xrandr's calls, from the library SDL loaded already: the program does not link it.
struct TRandr {
    decltype(&XRRGetScreenResourcesCurrent) Resources = nullptr;
    decltype(&XRRGetOutputInfo) Output = nullptr;
    decltype(&XRRFreeOutputInfo) FreeOutput = nullptr;
    decltype(&XRRFreeScreenResources) FreeResources = nullptr;

    TRandr()
    {
        // The handle is never closed, since the pointers taken from it stay in use until the
        // program ends.
        void* library = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        Find(library, Resources, "XRRGetScreenResourcesCurrent");
        Find(library, Output, "XRRGetOutputInfo");
        Find(library, FreeOutput, "XRRFreeOutputInfo");
        Find(library, FreeResources, "XRRFreeScreenResources");
    }
    template <typename F> static void Find(void* library, F& call, const char* name)
    {
        call = reinterpret_cast<F>(dlsym(library, name));
    }
    // A symbol dlsym did not find is null, so one missing call rules out using the others.
    bool Complete() const
    {
        return Resources != nullptr && Output != nullptr && FreeOutput != nullptr && FreeResources != nullptr;
    }
};

} // namespace

// XWayland names its outputs XWAYLAND0, XWAYLAND1 ...; servers from 23.1 on also have an
// extension of that name, which the one of Debian 12 lacks.
bool IsXWayland(void* display)
{
    Display* x = static_cast<Display*>(display);
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(x, "XWAYLAND", &opcode, &event, &error) == True) {
        return true;
    }
    static const TRandr randr;
    if (!randr.Complete()) {
        return false;
    }
    // The Current variant returns what the server already knows, without a slow probe of the
    // monitors.
    XRRScreenResources* resources = randr.Resources(x, DefaultRootWindow(x));
    if (resources == nullptr) {
        return false;
    }
    bool xwayland = false;
    for (int i = 0; i < resources->noutput && !xwayland; ++i) {
        if (XRROutputInfo* output = randr.Output(x, resources, resources->outputs[i])) {
            // Compares the first 8 characters only, so XWAYLAND0 and XWAYLAND12 both match and
            // HDMI-1 does not.
            xwayland = std::strncmp(output->name, "XWAYLAND", 8) == 0;
            randr.FreeOutput(output);
        }
    }
    randr.FreeResources(resources);
    return xwayland;
}
