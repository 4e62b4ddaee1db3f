/* xvfbresize WIDTH HEIGHT: changes the screen size of the X server on $DISPLAY through
 * RandR, adding the mode when the server lacks it (Xvfb starts with one mode only). */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static RRMode find_or_add_mode(Display* d, Window root, XRRScreenResources* res, int w, int h)
{
    for (int i = 0; i < res->nmode; ++i) {
        if ((int)res->modes[i].width == w && (int)res->modes[i].height == h) {
            return res->modes[i].id;
        }
    }
    char name[32];
    snprintf(name, sizeof name, "%dx%d", w, h);
    XRRModeInfo info;
    memset(&info, 0, sizeof info);
    info.width = (unsigned)w;
    info.height = (unsigned)h;
    info.hTotal = (unsigned)w;
    info.vTotal = (unsigned)h;
    info.dotClock = (unsigned long)w * (unsigned long)h * 60;
    info.name = name;
    info.nameLength = (unsigned)strlen(name);
    RRMode mode = XRRCreateMode(d, root, &info);
    XRRAddOutputMode(d, res->outputs[0], mode);
    return mode;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: xvfbresize WIDTH HEIGHT\n");
        return 2;
    }
    const int w = atoi(argv[1]);
    const int h = atoi(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "xvfbresize: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResources(d, root);
    if (res == NULL || res->ncrtc < 1 || res->noutput < 1) {
        fprintf(stderr, "xvfbresize: no RandR output\n");
        return 1;
    }
    RRMode mode = find_or_add_mode(d, root, res, w, h);
    RRCrtc crtc = res->crtcs[0];
    XRRCrtcInfo* crtcInfo = XRRGetCrtcInfo(d, res, crtc);
    const int mmw = w * 254 / 960; /* 96 dots per inch */
    const int mmh = h * 254 / 960;
    /* The screen must hold the CRTC at every moment: shrink the CRTC first, grow the screen first. */
    if (w < (int)crtcInfo->width || h < (int)crtcInfo->height) {
        XRRSetCrtcConfig(d, res, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &res->outputs[0], 1);
        XRRSetScreenSize(d, root, w, h, mmw, mmh);
    } else {
        XRRSetScreenSize(d, root, w, h, mmw, mmh);
        XRRSetCrtcConfig(d, res, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &res->outputs[0], 1);
    }
    XSync(d, False);
    XRRFreeCrtcInfo(crtcInfo);
    XRRFreeScreenResources(res);
    XCloseDisplay(d);
    return 0;
}
