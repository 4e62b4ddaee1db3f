#include "platform/backend/sdl/x11/x11title.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void SetX11LegacyTitle(const TX11Window& window, const std::string& utf8Title)
{
    auto* display = static_cast<Display*>(window.Display);
    char* list[] = {const_cast<char*>(utf8Title.c_str())};
    XTextProperty name{};
    // Xlib reads UTF-8 here whatever the locale; a title it cannot fully convert is left to SDL.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) != Success) {
        return;
    }
    XSetWMName(display, window.Window, &name);
    XFree(name.value);
}
