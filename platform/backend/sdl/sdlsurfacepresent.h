// Shows frames in an SDL window through the window's own surface: the plain way, for video
// drivers that give one (and X11 where the fast path is off).
//
// The surface holds the last frame: a frame is written into it, and only the rows that
// changed are updated on the display; an expose shows the surface again.
#pragma once

#include "platform/backend/sdl/sdlframecopy.h"
#include "platform/backend/sdl/sdlpresenter.h"

struct SDL_Window;

class TSurfacePresenter : public TSDLPresenter {
public:
    // Each frame pixel becomes a scale x scale block.
    TSurfacePresenter(SDL_Window* window, int scale);

    void PutFrame(const TBitmap& frame) override;
    void PutRects(const TBitmap& frame, std::span<const TRect> changed) override;
    void ShowLastFrame() override;

private:
    SDL_Window* window_;
    TFrameCopier copier_;
};
