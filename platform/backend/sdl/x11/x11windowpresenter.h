// The presenter of an SDL window on X11: the frames go to the server straight (x11present.h).
// X drops what is put on a window that is not mapped; mapping it brings an expose, on which
// the owner presents again, so nothing is put while the window is hidden.
#pragma once

#include <string>

#include "platform/backend/sdl/sdlpresenter.h"
#include "platform/backend/sdl/x11/x11present.h"

class TDisplayWatch;
struct SDL_Window;

class TX11WindowPresenter : public TSDLPresenter {
public:
    // display: where it follows the root, the parts the server lost come through its filter.
    TX11WindowPresenter(SDL_Window* window, const TDisplayWatch& display) : window_(window), display_(display) {}
    bool Attach(const TX11Window& x11, int scale, TX11Wait& wait, std::string& refusal)
    {
        return x11_.Attach(x11, scale, wait, refusal);
    }

    void PutFrame(const TBitmap& frame) override;
    void PutRects(const TBitmap& frame, std::span<const TRect> changed) override;
    void PutAgain(const TBitmap& frame) override;
    bool NoteExposure(const SDL_SysWMmsg& message) override;
    bool MovesBlocksItself() const override;
    void KeepShown(const TBitmap& over, std::span<const TRect> parts) override;
    bool ShownKept() const override;
    void DropShown() override { x11_.DropShown(); }
    void PutMove(const TBitmap& frame, const TBlockMove& move, std::span<const TRect> changed,
                 std::span<const TRect> fromKept) override;

private:
    bool PutsAreLost() const;
    TSize WindowSize() const;

    SDL_Window* window_;
    const TDisplayWatch& display_;
    TX11Presenter x11_;
};
