/* xchurn SECONDS: for that long, makes, maps and destroys top-level windows over the middle of
 * the screen of $DISPLAY, one after the other and as fast as the server takes them, so that
 * other clients' requests about windows they saw keep meeting windows that have just gone. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xchurn SECONDS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "xchurn: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    const int w = DisplayWidth(d, screen);
    const int h = DisplayHeight(d, screen);
    const time_t end = time(NULL) + atoi(argv[1]);
    unsigned seed = 1;
    while (time(NULL) < end) {
        Window made[8];
        for (int i = 0; i < 8; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int x = w / 4 + (int)(seed % (unsigned)(w / 2));
            const int y = h / 4 + (int)((seed >> 8) % (unsigned)(h / 2));
            /* Unmanaged, so that a window manager has no frames of them to keep up with. */
            XSetWindowAttributes a;
            a.override_redirect = True;
            a.background_pixel = WhitePixel(d, screen);
            made[i] = XCreateWindow(d, RootWindow(d, screen), x, y, 40 + i * 10, 30 + i * 5, 0, CopyFromParent,
                                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
            XMapWindow(d, made[i]);
        }
        XFlush(d);
        for (int i = 0; i < 8; ++i) {
            XDestroyWindow(d, made[i]);
        }
        XSync(d, False);
        const struct timespec pause = {0, 2000000};
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(d);
    return 0;
}
