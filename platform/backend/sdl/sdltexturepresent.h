// Shows frames in an SDL window through an SDL renderer and a streaming texture: the way SDL
// offers on window systems where it has no window surface of its own (Wayland in SDL 2.26,
// with the framebuffer's acceleration held off for X11).
//
// The texture keeps the last frame: a change uploads only its rectangles, converted a band
// at a time, and the window is then drawn again from the texture. SDL's own textured window
// surface would upload the whole window for every change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/sdl/sdlpresenter.h"
#include "platform/graphics/types.h"

class TBitmap;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

class TTexturePresenter : public TSDLPresenter {
public:
    TTexturePresenter() = default;
    ~TTexturePresenter() override;
    TTexturePresenter(const TTexturePresenter&) = delete;
    TTexturePresenter& operator=(const TTexturePresenter&) = delete;

    // False, with SDL's error set, where SDL can make no renderer for the window. Each frame
    // pixel becomes a scale x scale block.
    bool Attach(SDL_Window* window, int scale);
    // Shows the whole frame, black where it does not reach the window.
    void PutFrame(const TBitmap& frame) override;
    // Shows the parts of frame inside rects (frame pixels); the rest is the frame shown last.
    void PutRects(const TBitmap& frame, std::span<const TRect> rects) override;
    // The texture holds the frame shown last: it is shown again.
    void PutAgain(const TBitmap&) override { ShowAgain(); }
    void ShowLastFrame() override { ShowAgain(); }

private:
    void ShowAgain();
    bool Fits(const TBitmap& frame) const;
    bool MakeTexture(const TBitmap& frame);
    void Upload(const TBitmap& frame, const TRect& r);
    void Show();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    TSize frameSize_; // frame pixels the texture holds
    bool filled_ = false;
    int scale_ = 1;
    std::vector<std::uint8_t> band_; // the rows on their way, reused
};
