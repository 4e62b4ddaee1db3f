// Windows and presenting of TSDLBackend.
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/graphics/bitmap.h"

namespace {

Uint32 CreationFlags(const TWindowSpec& spec)
{
    // Windows start hidden; CreateWindow shows them as its last step if the spec asks for it.
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (spec.Topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (!spec.OnTaskBar) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    return flags;
}

// SDL refuses empty windows; a zero-sized form still needs a window to exist.
int AtLeastOne(int extent)
{
    return std::max(extent, 1);
}

} // namespace

TSDLBackend::TWindowData* TSDLBackend::Find(TWindowId window)
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const TSDLBackend::TWindowData* TSDLBackend::Find(TWindowId window) const
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// Events carry SDL's own window ids, which are not the keys of windows_, so the match goes through
// the SDL_Window pointer. SDL gives null for an id it no longer knows; that case, like a window
// not in the map, returns 0.
TWindowId TSDLBackend::IdOf(std::uint32_t sdlWindowId) const
{
    SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
    for (const auto& [id, data] : windows_) {
        if (data.Window == sdl && sdl != nullptr) {
            return id;
        }
    }
    return 0;
}

// Returns 0 when SDL makes no window. A missing renderer is not a failure here: the window is
// kept, and Present does nothing for it.
TWindowId TSDLBackend::CreateWindow(const TWindowSpec& spec)
{
    TWindowData data;
    data.Window = SDL_CreateWindow(spec.Title.c_str(), spec.Bounds.Left, spec.Bounds.Top,
                                   AtLeastOne(spec.Bounds.Width()), AtLeastOne(spec.Bounds.Height()),
                                   CreationFlags(spec));
    if (data.Window == nullptr) {
        return 0;
    }
    data.Renderer = SDL_CreateRenderer(data.Window, -1, SDL_RENDERER_SOFTWARE);
    display_.Attach(data.Window);
    const TWindowId id = nextWindow_++;
    windows_.emplace(id, data);
    // This has to follow the emplace, because SetWindowVisible looks the id up in windows_.
    if (spec.Visible) {
        SetWindowVisible(id, true);
    }
    return id;
}

// The order matters: destroying a renderer also frees its textures, so the texture goes first, and
// the renderer goes before the window it draws to. The handles are cleared at the end, so a second
// call finds nothing to free.
void TSDLBackend::DestroyWindowData(TWindowData& data)
{
    if (data.Texture != nullptr) {
        SDL_DestroyTexture(data.Texture);
    }
    if (data.Renderer != nullptr) {
        SDL_DestroyRenderer(data.Renderer);
    }
    if (data.Window != nullptr) {
        SDL_DestroyWindow(data.Window);
    }
    data = {};
}

void TSDLBackend::DestroyWindow(TWindowId window)
{
    TWindowData* data = Find(window);
    if (data == nullptr) {
        return;
    }
    // A drag left in place would keep naming a window that is gone.
    if (drag_.Window == window) {
        drag_ = {};
    }
    // SDL's objects are released before the erase, which ends the entry that data points to.
    DestroyWindowData(*data);
    windows_.erase(window);
    // Events already queued for the window would name an id that no longer exists.
    std::erase_if(pending_, [window](const TEvent& e) { return e.Window == window; });
}

// An empty size is passed on as 1 x 1, and WindowBounds reports what SDL holds, so bounds of 0 x 0
// need not read back as they were set. An unknown id is ignored, as in the other setters below.
void TSDLBackend::SetWindowBounds(TWindowId window, const TRect& bounds)
{
    if (TWindowData* data = Find(window)) {
        SDL_SetWindowSize(data->Window, AtLeastOne(bounds.Width()), AtLeastOne(bounds.Height()));
        SDL_SetWindowPosition(data->Window, bounds.Left, bounds.Top);
    }
}

TRect TSDLBackend::WindowBounds(TWindowId window) const
{
    const TWindowData* data = Find(window);
    if (data == nullptr) {
        return {};
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(data->Window, &x, &y);
    SDL_GetWindowSize(data->Window, &w, &h);
    return Bounds(x, y, w, h);
}

void TSDLBackend::SetWindowVisible(TWindowId window, bool visible)
{
    if (TWindowData* data = Find(window)) {
        if (visible) {
            SDL_ShowWindow(data->Window);
        } else {
            SDL_HideWindow(data->Window);
        }
    }
}

void TSDLBackend::SetWindowTitle(TWindowId window, const std::string& title)
{
    if (TWindowData* data = Find(window)) {
        SDL_SetWindowTitle(data->Window, title.c_str());
    }
}

void TSDLBackend::SetWindowTopmost(TWindowId window, bool topmost)
{
    if (TWindowData* data = Find(window)) {
        SDL_SetWindowAlwaysOnTop(data->Window, topmost ? SDL_TRUE : SDL_FALSE);
    }
}

void TSDLBackend::RaiseWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_RaiseWindow(data->Window);
    }
}

void TSDLBackend::MinimizeWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_MinimizeWindow(data->Window);
    }
}

void TSDLBackend::RestoreWindow(TWindowId window)
{
    if (TWindowData* data = Find(window)) {
        SDL_RestoreWindow(data->Window);
    }
}

// An unknown window counts as not minimized.
bool TSDLBackend::IsWindowMinimized(TWindowId window) const
{
    const TWindowData* data = Find(window);
    return data != nullptr && (SDL_GetWindowFlags(data->Window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Only records the start of a drag: which window, and where inside it the pointer holds it.
// Nothing moves here. The left button must still be down.
void TSDLBackend::BeginWindowDrag(TWindowId window)
{
    const TWindowData* data = Find(window);
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    // A release that came before the call leaves nothing to drag.
    if (data == nullptr || (buttons & SDL_BUTTON_LMASK) == 0) {
        return;
    }
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(data->Window, &left, &top);
    // Pointer and window position are both in desktop coordinates, so their difference is the grip
    // inside the window. With the pointer at (500, 300) and the window at (420, 260) it is (80,
    // 40); subtracting it from a later pointer position gives the window's new corner.
    drag_ = {window, {x - left, y - top}};
    // Moves must keep arriving once the pointer outruns the window.
    SDL_CaptureMouse(SDL_TRUE);
}

// Keeps the texture while the frame size stays the same and replaces it otherwise. A new texture
// has no defined content, so the caller must fill it before showing it, as Present does.
bool TSDLBackend::EnsureTexture(TWindowData& data, int width, int height)
{
    if (data.Texture != nullptr && data.TextureWidth == width && data.TextureHeight == height) {
        return true;
    }
    if (data.Texture != nullptr) {
        SDL_DestroyTexture(data.Texture);
    }
    // BGR24 is the byte order of TBitmap's rows, so a frame is copied without conversion.
    data.Texture = SDL_CreateTexture(data.Renderer, SDL_PIXELFORMAT_BGR24,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    // Zeros after a failure keep the recorded size in step with the missing texture.
    data.TextureWidth = data.Texture != nullptr ? width : 0;
    data.TextureHeight = data.Texture != nullptr ? height : 0;
    return data.Texture != nullptr;
}

// Copies the frame into the window's texture and draws that. The texture outlives the call, so
// ShowTexture can draw the same frame again without the bitmap. If any step before the copy fails,
// nothing new is shown.
void TSDLBackend::Present(TWindowId window, const TBitmap& frame)
{
    TWindowData* data = Find(window);
    if (data == nullptr || data->Renderer == nullptr || frame.Empty()
        || !EnsureTexture(*data, frame.Width(), frame.Height())) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(data->Texture, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    // Three bytes a pixel: a frame 640 wide has 1920 bytes to copy per row. The texture's pitch
    // may be larger than that, so rows are copied one at a time, each placed by pitch.
    const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * 3;
    auto* target = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < frame.Height(); ++y) {
        std::memcpy(target + static_cast<std::ptrdiff_t>(y) * pitch, frame.ScanLine(y), rowBytes);
    }
    // The unlock hands the written pixels to SDL and must come before the texture is drawn.
    SDL_UnlockTexture(data->Texture);
    ShowTexture(*data);
}

void TSDLBackend::ShowTexture(TWindowData& data)
{
    if (data.Renderer == nullptr || data.Texture == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(data.Window, &w, &h);
    // Clearing is needed only where the frame leaves part of the window bare. A 640 x 480 texture
    // in an 800 x 600 window leaves 160 columns on the right and 120 rows below, which turn black.
    // Otherwise the copy covers the whole window.
    if (w > data.TextureWidth || h > data.TextureHeight) {
        SDL_SetRenderDrawColor(data.Renderer, 0, 0, 0, 255);
        SDL_RenderClear(data.Renderer);
    }
    // One pixel of the frame is one pixel of the window: no scaling, ever.
    const SDL_Rect place{0, 0, data.TextureWidth, data.TextureHeight};
    // The null source rectangle means the whole texture; what reaches past the window's edge is
    // cut off.
    SDL_RenderCopy(data.Renderer, data.Texture, nullptr, &place);
    SDL_RenderPresent(data.Renderer);
}
