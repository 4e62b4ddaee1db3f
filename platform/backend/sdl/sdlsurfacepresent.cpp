#include "platform/backend/sdl/sdlsurfacepresent.h"

#include <SDL.h>

#include <vector>

namespace {

// Marks a window surface we have filled. SDL makes a new surface after a resize, whose
// pixels the display has never seen, so the first frame in it is put whole.
char filledMark;

TSurfacePixels PixelsOf(SDL_Surface& surface)
{
    return {static_cast<std::uint8_t*>(surface.pixels),
            surface.pitch,
            surface.w,
            surface.h,
            surface.format->format,
            surface.format->BytesPerPixel};
}

bool UpdateRects(SDL_Window* window, const std::vector<TRect>& changed)
{
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const TRect& r : changed) {
        rects.push_back({r.Left, r.Top, r.Width(), r.Height()});
    }
    return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

} // namespace

TSurfacePresenter::TSurfacePresenter(SDL_Window* window, int scale) : window_(window) { copier_.SetScale(scale); }

void TSurfacePresenter::PutFrame(const TBitmap& frame)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    const bool fresh = surface->userdata != &filledMark;
    const std::vector<TRect>& changed = copier_.Copy(frame, PixelsOf(*surface));
    if (fresh) {
        surface->userdata = SDL_UpdateWindowSurface(window_) == 0 ? &filledMark : nullptr;
    } else if (!changed.empty() && !UpdateRects(window_, changed)) {
        surface->userdata = nullptr;
    }
}

void TSurfacePresenter::PutRects(const TBitmap& frame, std::span<const TRect> changed)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->userdata != &filledMark) {
        PutFrame(frame); // a new surface the display has never seen goes whole
        return;
    }
    const std::vector<TRect>& put = copier_.CopyRects(frame, PixelsOf(*surface), changed);
    if (!put.empty() && !UpdateRects(window_, put)) {
        surface->userdata = nullptr;
    }
}

// This fails, harmlessly, before the first frame and after a resize: SDL then holds no
// frame, and the owner paints again on the expose.
void TSurfacePresenter::ShowLastFrame() { SDL_UpdateWindowSurface(window_); }
