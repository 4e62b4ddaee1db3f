// How the frames of one SDL window reach the display, chosen as the window is made: on X11
// straight to the server (x11/x11windowpresenter.h), where SDL has no window surface through a
// renderer (sdltexturepresent.h), elsewhere through the window's own surface
// (sdlsurfacepresent.h). Frames are in frame pixels; the presenter scales them.
#pragma once

#include <span>

#include "platform/backend/backend.h"
#include "platform/graphics/types.h"

class TBitmap;
struct SDL_SysWMmsg;

class TSDLPresenter {
public:
    virtual ~TSDLPresenter() = default;

    // The whole frame, black where it does not reach the window.
    virtual void PutFrame(const TBitmap& frame) = 0;
    // The parts of frame inside changed, the only ones that differ from the frame put before.
    virtual void PutRects(const TBitmap& frame, std::span<const TRect> changed) = 0;
    // The frame put last again, where the window system lost the window's pixels.
    virtual void PutAgain(const TBitmap& frame) { PutFrame(frame); }
    // On the window system's expose, before the owner presents again: shows the last frame at
    // once where the presenter holds it.
    virtual void ShowLastFrame() {}
    // Takes what the window system told of the window's pixels; true when parts wait for
    // PutAgain that no expose of SDL's reports.
    virtual bool NoteExposure(const SDL_SysWMmsg& message)
    {
        (void)message;
        return false;
    }

    // Block moves and the kept copy, as TBackend describes them; a presenter that cannot move
    // pixels on the display puts the block's new place with the rest.
    virtual bool MovesBlocksItself() const { return false; }
    virtual bool ShownKept() const { return false; }
    virtual void KeepShown(const TBitmap& over, std::span<const TRect> parts)
    {
        (void)over;
        (void)parts;
    }
    virtual void DropShown() {}
    virtual void PutMove(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed,
                         std::span<const TRect> fromKept);
};
