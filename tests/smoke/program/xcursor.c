/* xcursor: prints the width, height and hot spot of the cursor the X server on $DISPLAY
 * shows now ("W H XHOT YHOT"), as XFixes reports it. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void)
{
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "xcursor: no display\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (image == NULL) {
        fprintf(stderr, "xcursor: no cursor image\n");
        XCloseDisplay(d);
        return 1;
    }
    printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    XCloseDisplay(d);
    return 0;
}
