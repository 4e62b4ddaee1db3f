/*
 * Passes presenting calls for an SDL window on to x11_, adding the window's current size where it
 * is needed. Drawing calls are dropped while SDL has the window hidden, and MovesBlocksItself and
 * ShownKept then answer false, so a caller does not count on a server-side copy that would not be
 * made.
 */
#include "platform/backend/sdl/x11/x11windowpresenter.h"

#include <SDL.h>

#include "platform/backend/sdl/sdldisplaywatch.h"

bool TX11WindowPresenter::PutsAreLost() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0; }

TSize TX11WindowPresenter::WindowSize() const
{
    TSize size;
    SDL_GetWindowSize(window_, &size.cx, &size.cy);
    return size;
}

void TX11WindowPresenter::PutFrame(const TBitmap& frame)
{
    if (!PutsAreLost()) {
        x11_.PutFrame(frame, WindowSize());
    }
}

void TX11WindowPresenter::PutRects(const TBitmap& frame, std::span<const TRect> changed)
{
    if (!PutsAreLost()) {
        x11_.PutRects(frame, changed);
    }
}

// Only the parts the server named travel; without their names the whole frame does.
void TX11WindowPresenter::PutAgain(const TBitmap& frame)
{
    // Here the whole frame goes, whatever parts x11_ has noted as lost; PutFrame makes the hidden
    // check itself.
    if (display_.Polled()) {
        PutFrame(frame);
    } else if (!PutsAreLost()) {
        x11_.PutAgain(frame);
    }
}

bool TX11WindowPresenter::NoteExposure(const SDL_SysWMmsg& message)
{
    // SDL reports the server's own exposes; what a copy did not fill is ours to report.
    const std::optional<TX11Exposure> exposure = X11ExposureOf(message);
    // Owns is asked before Note, so notices for other windows do not change x11_'s state; it also
    // lets through the answers for the pixmap of KeepShown.
    return exposure && x11_.Owns(exposure->Window) && x11_.Note(*exposure);
}

bool TX11WindowPresenter::MovesBlocksItself() const { return !PutsAreLost() && x11_.CopiesMoves(); }

void TX11WindowPresenter::KeepShown(const TBitmap& over, std::span<const TRect> parts)
{
    if (!PutsAreLost()) {
        x11_.KeepShown(WindowSize(), over, parts);
    }
}

bool TX11WindowPresenter::ShownKept() const { return !PutsAreLost() && x11_.ShownKept(); }

void TX11WindowPresenter::PutMove(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed,
                                  std::span<const TRect> fromKept)
{
    if (!PutsAreLost()) {
        x11_.PutMove(frame, WindowSize(), move, changed, fromKept);
    }
}
