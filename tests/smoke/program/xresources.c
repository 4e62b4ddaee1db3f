/* xresources TEXT: replaces the resource database on the root window of $DISPLAY (as a
 * desktop sets Xft.dpi); an empty TEXT removes it. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xresources TEXT\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "xresources: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    if (argv[1][0] == '\0') {
        XDeleteProperty(d, root, XA_RESOURCE_MANAGER);
    } else {
        XChangeProperty(d, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace, (const unsigned char*)argv[1],
                        (int)strlen(argv[1]));
    }
    XCloseDisplay(d);
    return 0;
}
