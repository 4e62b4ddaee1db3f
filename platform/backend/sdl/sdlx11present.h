// Puts frames on an SDL window's X11 window straight from the frame, without SDL's window
// surface.
//
// SDL's surface is a window-sized shared-memory image (resident the whole time) that every
// frame was first copied into. Here the changed rectangles are converted into one small
// buffer, a band of rows at a time, and travel in plain XPutImage requests: no reply, no
// wait, and the buffer may be written again at once. The window shows the last frame only as
// long as the server keeps its pixels: an expose is answered by presenting again.
//
// A block that moved unchanged (a run of cards dragged) is copied on the window by the
// server, which costs neither conversion nor pixels on the socket; only the copy waits for
// the server's answer, which names what could not be copied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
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
    // Moves the block's pixels on the window by the server (what the server cannot copy,
    // where the window is covered or off the screen, is put from frame), then puts changed.
    void PutMove(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed);

private:
    void PutPart(const TBitmap& frame, const TRect& r);
    void CopyOnWindow(const TBitmap& frame, const TRect& from, const TRect& to);
    void PutWhatWasNotCopied(const TBitmap& frame);

    void* display_ = nullptr; // Xlib's Display of SDL's connection
    unsigned long window_ = 0;
    _XGC* gc_ = nullptr;
    _XGC* copyGc_ = nullptr; // with graphics exposures: the server tells what it could not copy
    int depth_ = 0;
    int scale_ = 1;
    std::vector<std::uint8_t> band_; // the rows on their way, reused
};
