/* rootprobe frame WIDTH HEIGHT: the top-left of a WIDTH x HEIGHT rectangle on the screen of
 * $DISPLAY whose outline is all one colour (a borderless window's frame, wherever a
 * compositor placed it), as "X Y"; exit code 1 where there is none.
 * rootprobe pixel X Y: the colour of the screen's pixel there, as RRGGBB.
 * rootprobe count X Y WIDTH HEIGHT RRGGBB: how many pixels of that rectangle have that colour.
 * rootprobe keep FILE: writes the screen's pixel values to FILE.
 * rootprobe differs FILE: how many pixels of the screen differ from those kept in FILE. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned long at(XImage* image, int x, int y) { return XGetPixel(image, x, y); }

static int outline_is(XImage* image, int left, int top, int w, int h, unsigned long colour)
{
    for (int x = left; x < left + w; ++x) {
        if (at(image, x, top) != colour || at(image, x, top + h - 1) != colour) {
            return 0;
        }
    }
    for (int y = top; y < top + h; ++y) {
        if (at(image, left, y) != colour || at(image, left + w - 1, y) != colour) {
            return 0;
        }
    }
    return 1;
}

static int find_frame(XImage* image, int w, int h)
{
    for (int top = 0; top + h <= image->height; ++top) {
        for (int left = 0; left + w <= image->width; ++left) {
            const unsigned long c = at(image, left, top);
            /* Corners first: they rule out nearly every place at once. */
            if (at(image, left + w - 1, top) != c || at(image, left, top + h - 1) != c ||
                at(image, left + w - 1, top + h - 1) != c) {
                continue;
            }
            if ((left > 0 && at(image, left - 1, top) == c) || (top > 0 && at(image, left, top - 1) == c)) {
                continue;
            }
            if (outline_is(image, left, top, w, h, c)) {
                printf("%d %d\n", left, top);
                return 0;
            }
        }
    }
    return 1;
}

static int channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    int bits = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    while ((mask >> bits) & 1) {
        ++bits;
    }
    const unsigned long v = (pixel >> shift) & mask;
    return bits >= 8 ? (int)(v >> (bits - 8)) : (int)(v << (8 - bits));
}

static unsigned colour_of(XImage* image, int x, int y)
{
    const unsigned long p = XGetPixel(image, x, y);
    return (unsigned)channel(p, image->red_mask) << 16 | (unsigned)channel(p, image->green_mask) << 8 |
           (unsigned)channel(p, image->blue_mask);
}

static int count(Display* d, Window root, char** argv)
{
    const int w = atoi(argv[4]);
    const int h = atoi(argv[5]);
    const unsigned wanted = (unsigned)strtoul(argv[6], NULL, 16);
    XImage* image = XGetImage(d, root, atoi(argv[2]), atoi(argv[3]), (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 1;
    }
    long n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            n += colour_of(image, x, y) == wanted;
        }
    }
    XDestroyImage(image);
    printf("%ld\n", n);
    return 0;
}

/* Keeps the screen in file, or counts the pixels that differ from it. */
static int compare(XImage* image, const char* file, int keep)
{
    FILE* f = fopen(file, keep ? "wb" : "rb");
    if (f == NULL) {
        return 1;
    }
    long n = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            unsigned long kept = 0;
            if (keep) {
                fwrite(&p, sizeof p, 1, f);
            } else if (fread(&kept, sizeof kept, 1, f) != 1 || kept != p) {
                ++n;
            }
        }
    }
    fclose(f);
    if (!keep) {
        printf("%ld\n", n);
    }
    return 0;
}

int main(int argc, char** argv)
{
    const int whole = argc == 3 && (strcmp(argv[1], "keep") == 0 || strcmp(argv[1], "differs") == 0);
    const int known = whole || (argc == 4 && (strcmp(argv[1], "frame") == 0 || strcmp(argv[1], "pixel") == 0)) ||
                      (argc == 7 && strcmp(argv[1], "count") == 0);
    if (!known) {
        fprintf(stderr, "usage: rootprobe frame WIDTH HEIGHT | pixel X Y | count X Y WIDTH HEIGHT RRGGBB | keep FILE"
                        " | differs FILE\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "rootprobe: no display\n");
        return 2;
    }
    const int a = whole ? 0 : atoi(argv[2]);
    const int b = whole ? 0 : atoi(argv[3]);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    int rc = 1;
    if (strcmp(argv[1], "count") == 0) {
        rc = count(d, root, argv);
    } else if (strcmp(argv[1], "frame") == 0 || whole) {
        XImage* image = XGetImage(d, root, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes,
                                  ZPixmap);
        if (image != NULL && whole) {
            rc = compare(image, argv[2], strcmp(argv[1], "keep") == 0);
        } else if (image != NULL && a > 1 && b > 1) {
            rc = find_frame(image, a, b);
        }
        if (image != NULL) {
            XDestroyImage(image);
        }
    } else {
        XImage* image = XGetImage(d, root, a, b, 1, 1, AllPlanes, ZPixmap);
        if (image != NULL) {
            printf("%06X\n", colour_of(image, 0, 0));
            XDestroyImage(image);
            rc = 0;
        }
    }
    XCloseDisplay(d);
    return rc;
}
