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
// server, which costs neither conversion nor pixels on the socket. Where the window may be
// covered, the server answers the copy, naming what it could not copy; the answer comes later
// with the other events, the parts it names are put again like those an expose names, and no
// block is copied until then. While the server last said nothing covers the window, a copy
// asks for no answer (which would wake the program a second time for every pointer move).
//
// What the window shows can be kept on the server, in a pixmap beside it (KeepShown): a move
// then puts parts of it back by a copy too (what lay beneath a dragged run). The copy into the
// pixmap is answered like any copy that may fail, and the pixmap is used only once the server
// said it copied all of it, and not after the window was covered or lost pixels since.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/x11/x11wait.h"
#include "platform/backend/sdl/x11/x11pixels.h"
#include "platform/backend/sdl/x11/x11window.h"
#include "platform/graphics/types.h"
#include "platform/graphics/updateregion.h"

class TBitmap;
struct _XGC;
struct SDL_SysWMmsg;

// What the X server tells of a window's pixels, among SDL's window-system events.
struct TX11Exposure {
    enum class TKind {
        Lost,      // Expose: the server lost Part
        NotCopied, // GraphicsExpose: a copy on the window could not fill Part
        Copied,    // NoExpose: a copy filled all of its place
        Shown,     // VisibilityNotify: nothing covers the window or cuts it off
        Covered,   // VisibilityNotify: part or all of it is covered or off the screen
    };
    TKind Kind = TKind::Lost;
    unsigned long Window = 0;
    TRect Part;        // device pixels
    bool Last = false; // NotCopied: the last part of its copy
};
// Nothing for other events.
std::optional<TX11Exposure> X11ExposureOf(const SDL_SysWMmsg& message);

class TX11Presenter {
public:
    TX11Presenter() = default;
    ~TX11Presenter();
    TX11Presenter(const TX11Presenter&) = delete;
    TX11Presenter& operator=(const TX11Presenter&) = delete;

    // Takes the X window of an SDL window; false (and nothing to put, the reason in refusal)
    // where it cannot draw there: a visual without channel masks (PseudoColor, grey) or with
    // 8 bits a pixel.
    // Each frame pixel becomes a scale x scale block. The puts are sent through wait, the
    // wait on the same connection.
    bool Attach(const TX11Window& x11, int scale, TX11Wait& wait, std::string& refusal);
    // Puts the whole frame, black where it does not reach in a window of windowSize (device
    // pixels).
    void PutFrame(const TBitmap& frame, TSize windowSize);
    // Puts the parts of frame inside rects (frame pixels).
    void PutRects(const TBitmap& frame, std::span<const TRect> rects);
    // Moves the block's pixels on the window (of windowSize, device pixels) by the server,
    // then puts changed. Unless the window is known to be shown whole, the server answers
    // later; until then, and while lost parts wait for PutAgain, blocks are put.
    // fromKept (frame pixels) is copied from the pixmap KeepShown made, where ShownKept.
    void PutMove(const TBitmap& frame, TSize windowSize, const TBlockMove& move, std::span<const TRect> changed,
                 std::span<const TRect> fromKept);
    // Whether PutMove copies the block now, reading nothing of the frame where it copies.
    bool CopiesMoves() const { return !copying_ && lost_.IsEmpty(); }

    // Copies what the window (of windowSize, device pixels) shows into the pixmap, where
    // CopiesMoves: the window then shows the last frame wherever nothing covers it. The parts
    // of over (frame pixels) inside parts are put over it.
    void KeepShown(TSize windowSize, const TBitmap& over, std::span<const TRect> parts);
    bool ShownKept() const { return keptWhole_ && keptUnanswered_ == 0; }
    void DropShown();

    unsigned long Window() const { return window_; }
    // Whether events of drawable concern this presenter: its window or its pixmap.
    bool Owns(unsigned long drawable) const { return drawable != 0 && (drawable == window_ || drawable == kept_); }
    // Takes what the server told of the window; true when parts wait for PutAgain that no
    // expose of SDL's reports.
    bool Note(const TX11Exposure& exposure);
    // Puts the parts of frame, the frame presented last, that the server lost or could not
    // copy since the last whole frame.
    void PutAgain(const TBitmap& frame);

private:
    void PutPart(const TBitmap& frame, const TRect& r, unsigned long drawable);
    TRect FramePixelsOf(const TRect& part) const;
    bool NoteVisibility(bool shown);
    void NoteKept(const TX11Exposure& exposure);

    void* display_ = nullptr; // Xlib's Display of SDL's connection
    TX11Wait* wait_ = nullptr;
    unsigned long window_ = 0;
    _XGC* gc_ = nullptr;     // without graphics exposures: puts, and copies while shown whole
    _XGC* copyGc_ = nullptr; // with graphics exposures: the server tells what it could not copy
    int depth_ = 0;
    std::optional<TX11PixelWriter> writer_; // for visuals other than 32-bit XRGB
    int scale_ = 1;
    std::vector<std::uint8_t> band_; // the rows on their way, reused
    TUpdateRegion lost_;             // frame pixels that wait for PutAgain
    bool copying_ = false;           // a copy's answer is still to come
    TRect copiedTo_;                 // its place (frame pixels)
    bool shown_ = false;             // the server last said nothing covers the window
    TRect unansweredTo_;             // where copies without an answer went since then
    unsigned long kept_ = 0;         // the pixmap of KeepShown (window pixels), or none
    TSize keptSize_;
    int keptUnanswered_ = 0; // copies into it whose answer is still to come
    bool keptWhole_ = false; // no copy into it failed, nothing was covered or lost since
};
