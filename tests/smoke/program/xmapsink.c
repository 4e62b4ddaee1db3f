/* xmapsink: a window manager that takes every request to map a window and grants none, as one
 * that is going away while another takes over: a window mapped then stays unmapped. Runs until
 * it is killed; prints "ready" once it holds the screen's redirection. */
#include <X11/Xlib.h>
#include <stdio.h>

static int redirected = 1;

static int Refused(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    redirected = 0; /* another window manager holds the screen */
    return 0;
}

int main(void)
{
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "xmapsink: no display\n");
        return 1;
    }
    XSetErrorHandler(Refused);
    XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(d, False);
    if (!redirected) {
        fprintf(stderr, "xmapsink: another window manager runs\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        /* A configure request is granted, so that a client waiting for its size is not the
         * one held up; maps are what this window manager loses. */
        if (e.type == ConfigureRequest) {
            XWindowChanges c;
            c.x = e.xconfigurerequest.x;
            c.y = e.xconfigurerequest.y;
            c.width = e.xconfigurerequest.width;
            c.height = e.xconfigurerequest.height;
            c.border_width = e.xconfigurerequest.border_width;
            c.sibling = e.xconfigurerequest.above;
            c.stack_mode = e.xconfigurerequest.detail;
            XConfigureWindow(d, e.xconfigurerequest.window, (unsigned)e.xconfigurerequest.value_mask, &c);
        }
    }
}
