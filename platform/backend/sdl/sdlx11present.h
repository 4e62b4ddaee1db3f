// Puts frames on an SDL window's X11 window straight from the frame, without SDL's window
// surface.
//
// SDL's surface is a window-sized shared-memory image (resident the whole time) that every
// frame was first copied into. Here the changed rectangles are converted into one small
// buffer, a band of rows at a time, and travel in plain XPutImage requests: no reply, no
// wait, and the buffer may be written again at once. The window shows the last frame only as
// long as the server keeps its pixels: an expose is answered by presenting again.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/sdl/sdlx11window.h"
#include "platform/graphics/types.h"

class TBitmap;
struct _XGC;

class TX11Presenter {
public:
    TX11Presenter() = default;
    ~TX11Presenter();
    TX11Presenter(const TX11Presenter&) = delete;
    TX11Presenter& operator=(const TX11Presenter&) = delete;

    // Takes the X window of an SDL window; false (and nothing to put) where it cannot draw
    // there: a visual other than 32-bit XRGB. Each frame pixel becomes a scale x scale block.
    bool Attach(const TX11Window& x11, int scale);
    // Puts the whole frame, black where it does not reach in a window of windowSize (device
    // pixels).
    void PutFrame(const TBitmap& frame, TSize windowSize);
    // Puts the parts of frame inside rects (frame pixels).
    void PutRects(const TBitmap& frame, std::span<const TRect> rects);

private:
    void PutPart(const TBitmap& frame, const TRect& r);

    void* display_ = nullptr; // Xlib's Display of SDL's connection
    unsigned long window_ = 0;
    _XGC* gc_ = nullptr;
    int depth_ = 0;
    int scale_ = 1;
    std::vector<std::uint8_t> band_; // the rows on their way, reused
};
