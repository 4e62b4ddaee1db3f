#include "platform/backend/sdl/sdltexturepresent.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/sdl/sdlframecopy.h"
#include "platform/graphics/bitmap.h"

namespace {

// The most bytes converted before they are uploaded: a whole window in a few uploads, without
// a window-sized buffer kept.
constexpr std::size_t kBandBytes = 256 * 1024;

} // namespace

TTexturePresenter::~TTexturePresenter()
{
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
}

bool TTexturePresenter::Attach(SDL_Window* window, int scale)
{
    // No wait for the display's frame: a present must never hold up the game.
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    scale_ = std::max(scale, 1);
    return renderer_ != nullptr;
}

bool TTexturePresenter::Fits(const TBitmap& frame) const
{
    return texture_ != nullptr && frameSize_ == TSize{frame.Width(), frame.Height()};
}

bool TTexturePresenter::MakeTexture(const TBitmap& frame)
{
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    // SDL's RGB888 is a 32-bit word of unused, R, G, B: in memory B, G, R, unused, as written.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.Width() * scale_, frame.Height() * scale_);
    frameSize_ = texture_ != nullptr ? TSize{frame.Width(), frame.Height()} : TSize{};
    filled_ = false;
    return texture_ != nullptr;
}

void TTexturePresenter::PutFrame(const TBitmap& frame)
{
    if (frame.Empty() || (!Fits(frame) && !MakeTexture(frame))) {
        return;
    }
    Upload(frame, Rect(0, 0, frame.Width(), frame.Height()));
    filled_ = true;
    Show();
}

void TTexturePresenter::PutRects(const TBitmap& frame, std::span<const TRect> rects)
{
    if (!Fits(frame) || !filled_) {
        PutFrame(frame); // a new texture holds no frame yet
        return;
    }
    const TRect inside = Rect(0, 0, frame.Width(), frame.Height());
    for (const TRect& r : rects) {
        if (const TRect part = IntersectRect(r, inside); !part.IsEmpty()) {
            Upload(frame, part);
        }
    }
    Show();
}

void TTexturePresenter::ShowAgain()
{
    if (filled_) {
        Show();
    }
}

// Band after band of whole rows, each converted into band_ and uploaded.
void TTexturePresenter::Upload(const TBitmap& frame, const TRect& r)
{
    const int width = r.Width() * scale_;
    const std::size_t blockRowBytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(scale_);
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, kBandBytes / blockRowBytes));
    for (int top = r.Top; top < r.Bottom; top += rowsPerBand) {
        const int bottom = std::min(r.Bottom, top + rowsPerBand);
        band_.resize(blockRowBytes * static_cast<std::size_t>(bottom - top));
        WriteScaledXrgb(frame, Rect(r.Left, top, r.Right, bottom), scale_, band_.data());
        const SDL_Rect to{r.Left * scale_, top * scale_, width, (bottom - top) * scale_};
        SDL_UpdateTexture(texture_, &to, band_.data(), width * 4);
    }
}

void TTexturePresenter::Show()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    const SDL_Rect whole{0, 0, frameSize_.cx * scale_, frameSize_.cy * scale_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
    SDL_RenderPresent(renderer_);
}
